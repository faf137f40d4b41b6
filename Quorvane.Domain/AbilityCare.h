#pragma once
// AbilityCare: the quiet rest a medical attendant grants, under which a troop
// may start resting sooner than the usual ten quiet seconds.
#include <cstdint>

namespace Quorvane::Domain {

class CompanyState;
class TroopState;

class AbilityCare {
 public:
  AbilityCare() = delete;

  // True when a quiet rest is in force at home during setup or defense, the
  // troop is not on tour, has been quiet for the quiet-rest length, is not the
  // attendant, and is either off the lane or in the front rows with no enemy alive.
  static bool QuietRest(std::int64_t now, const CompanyState& company, const TroopState& troop);
};

}  // namespace Quorvane::Domain
