/*
 * Turns a subject into text and back again with plain string operations and no stored state.
 */
#include "Quorvane.Domain/EventSubject.h"

#include "Quorvane.Core/NumberFormat.h"

namespace Quorvane::Domain {

std::string EventSubject::Zone(std::int32_t zone) { return "zone:" + Core::ToText(zone); }

std::string EventSubject::Troop(const Core::Text& troopId) { return "troop:" + troopId.Get(); }

std::pair<std::string, std::string> EventSubject::Parse(const Core::Text& subject) {
  const std::string& text = subject.Get();
  // Only the first colon splits, so "troop:a:b" gives "troop" and "a:b".
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return {text, std::string()};
  return {text.substr(0, colon), text.substr(colon + 1)};
}

}  // namespace Quorvane::Domain
