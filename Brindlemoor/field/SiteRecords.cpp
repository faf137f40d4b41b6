// [SECTION] Field: the built sites as records, and the workplaces of the kinds
// of work (SiteRecords.h).
#include "Brindlemoor/field/SiteRecords.h"

namespace Brindlemoor {

using Quorvane::Core::Ref;
using Quorvane::Domain::CompanyState;
using FacilitySiteRecord = Quorvane::Domain::FacilitySite;

// The two branches differ in ownership: existing records are shared with the state, while the
// fallback builds new ones on every call.
std::vector<Ref<FacilitySiteRecord>> KnownSites(const CompanyState& state) {
  std::vector<Ref<FacilitySiteRecord>> sites;
  // A list holding nothing but null entries still counts as present, so the result is empty and
  // Facilities is not consulted.
  if (!state.Sites.empty()) {
    for (const auto& s : state.Sites)
      if (s) sites.push_back(s);
    return sites;
  }
  std::int32_t index = 0;
  for (const auto& id : state.Facilities) {
    auto record = Ref<FacilitySiteRecord>::New();
    auto& r = record.Mut();
    r.FacilityId = id;
    r.Zone = 0;
    r.Site = index++;
    r.Damaged = false;
    r.DamageCause = "";
    sites.push_back(record);
  }
  return sites;
}

// Matching is exact and case-sensitive, so "Food" has no workplace. A new kind of work needs a
// line here before it gets one.
std::optional<std::string> WorkplaceOf(std::string_view assignment) {
  if (assignment == "food") return "food-plot";
  if (assignment == "timber") return "timber-worksite";
  if (assignment == "iron") return "iron-worksite";
  if (assignment == "medical") return "medical-workshop";
  if (assignment == "crafting") return "workshop";
  if (assignment == "teaching") return "training-area";
  return std::nullopt;
}

}  // namespace Brindlemoor
