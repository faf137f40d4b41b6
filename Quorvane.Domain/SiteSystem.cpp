/*
 * Answers questions about facilities and build plots by scanning the company's site list.
 * Questions about whether a place is taken or a facility is present or on its way also scan the
 * construction projects, while questions about working or repairable facilities look at sites
 * alone and test for damage. Null sites and projects are skipped.
 */
#include "Quorvane.Domain/SiteSystem.h"

#include "Quorvane.Domain/TerritorySystem.h"

#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Domain/CompanyState.h"

namespace Quorvane::Domain {

namespace {}  // namespace

RepairableSites::Iterator RepairableSites::begin() const {
  // The iterator's constructor moves from index 0 to the first match. A defeated company has front
  // zone -1, so no site in zone 0 or beyond matches.
  return Iterator(state_->Sites, TerritorySystem::FrontZone(*state_), 0);
}

// Zone 0 is only a filler here: the index already equals the count, so nothing is skipped, and
// iterators compare by index alone.
RepairableSites::Iterator RepairableSites::end() const { return Iterator(state_->Sites, 0, state_->Sites.Count()); }

bool SiteSystem::Stackable(const std::string& facilityId) {
  return facilityId == "food-plot" || facilityId == "timber-worksite" || facilityId == "iron-worksite";
}

bool SiteSystem::InZone(const CompanyState& state, const std::string& facilityId, std::int32_t zone) {
  for (const auto& site : state.Sites)
    if (site && site->Zone == zone && site->FacilityId == facilityId) return true;
  for (const auto& project : state.Construction->Projects)
    if (project && project->Zone == zone && project->FacilityId == facilityId) return true;
  return false;
}

bool SiteSystem::Operational(const CompanyState& state, const std::string& facilityId, std::int32_t zone) {
  for (const auto& site : state.Sites)
    if (site && site->Zone == zone && site->FacilityId == facilityId && !site->Damaged) return true;
  return false;
}

std::int32_t SiteSystem::Count(const CompanyState& state, const std::string& facilityId) {
  // The legacy list counts only while there are no sites at all. One damaged site is enough to
  // make it ignored, so the result can then be 0.
  if (state.Sites.empty()) {
    for (const auto& facility : state.Facilities)
      if (facility == facilityId) return 1;
    return 0;
  }
  std::int32_t count = 0;
  for (const auto& site : state.Sites)
    if (site && site->FacilityId == facilityId && !site->Damaged) ++count;
  return count;
}

Core::Ref<FacilitySite> SiteSystem::At(const CompanyState& state, std::int32_t zone, std::int32_t plot) {
  for (const auto& site : state.Sites)
    if (site && site->Zone == zone && site->Site == plot) return site;
  return nullptr;
}

bool SiteSystem::Taken(const CompanyState& state, std::int32_t zone, std::int32_t plot) {
  // A damaged site still takes its plot, since At does not test for damage.
  if (At(state, zone, plot)) return true;
  for (const auto& project : state.Construction->Projects)
    if (project && project->Zone == zone && project->Site == plot) return true;
  return false;
}

RepairableSites SiteSystem::Repairable(const CompanyState& state) { return RepairableSites(state); }

std::string SiteSystem::Name(const std::string& facilityId) {
  const auto* facility = Content::GameContent::Facilities().TryGet(facilityId);
  return facility != nullptr ? facility->Name : facilityId;
}

}  // namespace Quorvane::Domain
