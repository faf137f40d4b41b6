#pragma once
// TrophySystem: the line's trophies, how many are on display, and what a
// displayed benefit adds. Stateless and read only.
#include <cstdint>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"
#include "Quorvane.Domain/LegacyState.h"

namespace Quorvane::Domain {

class CompanyState;

class TrophySystem {
 public:
  TrophySystem() = delete;

  // Legacy.Trophies, or a shared empty list when the line has none: never null.
  static Core::List<Core::Ref<Trophy>> All(const CompanyState& company);
  // The number of trophies on display.
  static std::int32_t Displayed(const CompanyState& company);
  // The Power of the benefit for each displayed trophy giving it (duplicates
  // stack); 0 for a benefit id missing from the benefit table.
  static double Bonus(const CompanyState& company, const Core::Text& benefitId);
};

}  // namespace Quorvane::Domain
