#pragma once
// The subject of an event or a danger: a kind, a colon and an id ("zone:3",
// "troop:" + a troop id). The report screen follows a subject to its screen.
#include <cstdint>
#include <string>
#include <utility>

#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class EventSubject {
 public:
  EventSubject() = delete;

  // "zone:" followed by the zone index in decimal.
  static std::string Zone(std::int32_t zone);
  // "troop:" followed by the troop id.
  static std::string Troop(const Core::Text& troopId);
  // (kind, id), never null: null or "" gives ("", ""); a text without a colon is
  // all kind; otherwise the kind ends at the first colon and the id is the rest,
  // colons included.
  static std::pair<std::string, std::string> Parse(const Core::Text& subject);
};

}  // namespace Quorvane::Domain
