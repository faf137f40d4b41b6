/*
 * Serves three fixed word lists from one table, built on the first request and then shared
 * read-only by the accessors.
 */
#include "Quorvane.Content/TransportContent.h"

namespace Quorvane::Content {

namespace {

struct Tables {
  std::vector<std::string> routes{"road", "off-road"};
  std::vector<std::string> responses{"continue", "return", "reroute"};
  std::vector<std::string> escortTargets{"nearest", "lowest-health", "strongest"};
};

const Tables& Data() {
  // Initialised once, even with concurrent first callers; returned references stay valid until
  // static destruction.
  static const Tables tables;
  return tables;
}

}  // namespace

const std::vector<std::string>& TransportContent::Routes() { return Data().routes; }
const std::vector<std::string>& TransportContent::Responses() { return Data().responses; }
const std::vector<std::string>& TransportContent::EscortTargets() { return Data().escortTargets; }

}  // namespace Quorvane::Content
