#pragma once
// TerritorySystem: which zone the company fights for, and whether a lost zone
// can still be taken back. Stateless and read only.
#include <cstdint>

namespace Quorvane::Domain {

class CompanyState;
class LostZone;

class TerritorySystem {
 public:
  TerritorySystem() = delete;

  // -1 for a defeated company (even with a final stand still marked active);
  // 0 while a final stand is active; otherwise the company's Zone.
  static std::int32_t FrontZone(const CompanyState& company);
  // Only an overrun zone can be recaptured, and only before RecaptureUntilTick.
  static bool RecaptureOpen(const LostZone& zone, std::int64_t now);
};

}  // namespace Quorvane::Domain
