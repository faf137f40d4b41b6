// [SECTION] Field: who stands at the build sites. Troops at a kind of work are
// dealt round-robin over every sound site of their workplace in every zone (so
// each zone sees the same dealing), up to four at a site; a builder stands at
// his project's site once he has arrived; soldiers posted to support stand on
// the free plots of the company's zone, part way between the road and the plot.
// Nothing is drawn here: the camp items draw the pairs.
#include <algorithm>

#include "Brindlemoor/ZivurUvuv.h"
#include "Quorvane.Core/TextUtil.h"

namespace Brindlemoor {

using Quorvane::Core::Ref;
using Quorvane::Domain::TroopState;

namespace {

bool ById(const Ref<TroopState>& a, const Ref<TroopState>& b) {
  return Quorvane::Core::OrdinalCompare(a->Id().Get(), b->Id().Get()) < 0;
}

}  // namespace

std::vector<std::pair<ZivurUvuv::Vector2, Ref<TroopState>>> ZivurUvuv::WorkersIn(int zone) {
  std::vector<std::pair<Vector2, Ref<TroopState>>> out;
  if (!State) return out;
  const auto& offsets = WorkerSpots();
  const int siteCount = static_cast<int>(SiteFeet().size());

  auto sites = KnownSites(*State);
  std::stable_sort(sites.begin(), sites.end(), [](const auto& a, const auto& b) {
    return a->Zone != b->Zone ? a->Zone < b->Zone : a->Site < b->Site;
  });

  // Groups by workplace, in the order their workplace first occurs.
  std::vector<std::pair<std::string, std::vector<Ref<TroopState>>>> groups;
  for (const auto& t : State->Troops) {
    if (!t || !(t->Health > 0) || t->Cell >= 0 || t->TourUntilTick != 0) continue;
    const auto workplace = WorkplaceOf(t->Assignment.Get());
    if (!workplace) continue;
    auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == *workplace; });
    if (group == groups.end()) {
      groups.push_back({*workplace, {}});
      group = groups.end() - 1;
    }
    group->second.push_back(t);
  }
  for (auto& [workplace, troops] : groups) {
    std::vector<Ref<Quorvane::Domain::FacilitySite>> places;
    for (const auto& s : sites)
      if (s->FacilityId.Get() == workplace && !s->Damaged) places.push_back(s);
    if (places.empty()) continue;
    std::stable_sort(troops.begin(), troops.end(), ById);
    const std::size_t n = places.size();
    for (std::size_t k = 0; k < troops.size(); ++k) {
      const auto& place = places[k % n];
      const std::size_t slot = k / n;
      if (place->Zone == zone && place->Site >= 0 && place->Site < siteCount && slot < offsets.size()) {
        out.emplace_back(SiteFoot(place->Site) + offsets[slot], troops[k]);
      }
    }
  }

  for (const auto& project : State->Construction->Projects) {
    if (!project || project->Zone != zone || project->Site < 0 || project->Site >= siteCount) continue;
    for (const auto& t : State->Troops) {
      if (t && t->Id().Get() == project->BuilderId.Get()) {
        if (t->Health > 0 && project->ArrivalTick <= ShownTick)
          out.emplace_back(SiteFoot(project->Site) + offsets[0], t);
        break;
      }
    }
  }
  return out;
}

std::vector<std::pair<ZivurUvuv::Vector2, Ref<TroopState>>> ZivurUvuv::SupportersIn(int zone) {
  std::vector<std::pair<Vector2, Ref<TroopState>>> out;
  if (!State || zone != State->Zone) return out;
  std::vector<int> free;
  const int siteCount = static_cast<int>(SiteFeet().size());
  for (int site = 0; site < siteCount; ++site)
    if (!FacilityOn(zone, site)) free.push_back(site);
  std::vector<Ref<TroopState>> supporters;
  for (const auto& t : State->Troops)
    if (t && t->Health > 0 && t->Assignment.Get() == "support") supporters.push_back(t);
  std::stable_sort(supporters.begin(), supporters.end(), ById);
  for (std::size_t k = 0; k < supporters.size() && k < free.size(); ++k) {
    const Vector2 offset = SiteFeet()[static_cast<std::size_t>(free[k])];
    out.emplace_back(Vector2{offset.X, Bend(offset.X) + offset.Y * 0.55f + 466.0f}, supporters[k]);
  }
  return out;
}

}  // namespace Brindlemoor
