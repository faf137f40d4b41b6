#pragma once
// Fixed vocabularies of transport: the routes, the answers a runner can give to
// an encounter on the road and the targets escorts can prefer.
#include <string>
#include <vector>

namespace Quorvane::Content {

class TransportContent {
 public:
  TransportContent() = delete;

  // "road", "off-road"; carried as data.
  static const std::vector<std::string>& Routes();
  // "continue", "return", "reroute": the soldier-duty screen steps through them in this order.
  static const std::vector<std::string>& Responses();
  // "nearest", "lowest-health", "strongest"; carried as data.
  static const std::vector<std::string>& EscortTargets();
};

}  // namespace Quorvane::Content
