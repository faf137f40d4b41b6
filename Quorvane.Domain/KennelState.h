#pragma once
// KennelState (CompanyState::Kennel): the companion kennel's stock. A new kennel
// is full: its constructor fills Stock from the creature table, so it may be the
// first user of that table (on the network task while a reply is decoded).
#include <cstdint>
#include <string>

#include "Quorvane.Core/Map.h"

namespace Quorvane::Domain {

class KennelState {
 public:
  KennelState();

  // Creature id -> creatures in stock; one entry per kennel creature at its MaxStock.
  Core::Map<std::string, std::int32_t> Stock;
  std::int64_t RestockedTick = 0;  // restocking counts from here
  std::int32_t Purchased = 0;
};

}  // namespace Quorvane::Domain
