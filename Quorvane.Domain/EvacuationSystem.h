#pragma once
// EvacuationSystem: what a company still stands to lose in a fallen nation, and
// spans of world time in days, hours and minutes for the evacuation panel.
// Stateless; reads the state and changes nothing.
#include <cstdint>
#include <string>

#include "Quorvane.Domain/EvacuationRisk.h"

namespace Quorvane::Domain {

class CompanyState;

class EvacuationSystem {
 public:
  EvacuationSystem() = delete;

  // Everything is 0 once the deadline is settled. Before relocation the
  // company's own troops, depot and "HomeDepot" items are at risk; after it,
  // those of the old camp and the "OldCamp" items (no personnel and no stock
  // without an old-camp state). Items at the exchange or listed on the market,
  // people in convoys and the exchange holdings count either way.
  static EvacuationRisk AtRisk(const CompanyState& company);

  // "1 days 1 hours", "1 hours 5 minutes", "59 minutes": whole minutes of the
  // ticks (truncated), no singular forms; under a day with hours, minutes are
  // shown, from a day on only whole hours.
  static std::string Duration(std::int64_t ticks);
};

}  // namespace Quorvane::Domain
