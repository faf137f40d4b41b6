/*
 * Resolves which zone the field tab shows and draws the selector and status line for it. The
 * stored choice is an optional that is emptied whenever it would name the company's own zone, so
 * an empty value follows the company as it moves. Stepping and drawing both ask for the viewed
 * zone first, which drops a stale choice, and then find its place in the sorted list of viewable
 * zones.
 */
#include "Brindlemoor/field/ZoneViewer.h"

#include <algorithm>

#include "Brindlemoor/ScreenContext.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Domain/TerritorySystem.h"

namespace Brindlemoor {

using C = ZivurUvuvConstants;
using Quorvane::Core::Format;
using Quorvane::Core::ToText;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::TerritorySystem;
using Quorvane::Engine::PixelCanvas;

std::vector<std::int32_t> ZoneViewer::ViewableZones(const CompanyState& state) {
  std::vector<std::int32_t> zones;
  // The front zone is the company's zone or below it (0 in a final stand, -1
  // after a defeat); a negative zone of a broken state adds nothing, and an
  // absurd one lists no more than MaxListed zones behind its own.
  const std::int32_t front = std::min(TerritorySystem::FrontZone(state), state.Zone);
  for (std::int32_t z = 0; z <= front && z < MaxListed; ++z) zones.push_back(z);
  // Added unconditionally, so the list is never empty, even with a front of -1. With zone 3 and
  // front 3 the list is 0,1,2,3,3 and the duplicate goes below; with front 0 it is 0,3.
  zones.push_back(state.Zone);
  std::sort(zones.begin(), zones.end());
  zones.erase(std::unique(zones.begin(), zones.end()), zones.end());
  return zones;
}

std::int32_t ZoneViewer::ViewedZone(const CompanyState& state) {
  if (ViewZone) {
    const auto zones = ViewableZones(state);
    // A choice equal to the company's zone must go too: if it stayed at 2 after the company fell
    // back to 2, the view would stick there once the company moved on.
    if (*ViewZone == state.Zone || std::find(zones.begin(), zones.end(), *ViewZone) == zones.end()) ViewZone.reset();
  }
  return ViewZone.value_or(state.Zone);
}

bool ZoneViewer::ViewingRear(const CompanyState& state) { return ViewedZone(state) != state.Zone; }

void ZoneViewer::StepViewZone(const CompanyState& state, int step) {
  const auto zones = ViewableZones(state);
  const auto at = std::find(zones.begin(), zones.end(), ViewedZone(state));
  // Signed arithmetic, so a step of -1 from the first zone gives -1 and is refused instead of
  // wrapping. The viewed zone is always in the list, so the search cannot miss.
  const std::ptrdiff_t i = (at - zones.begin()) + step;
  if (i < 0 || i >= static_cast<std::ptrdiff_t>(zones.size())) return;
  const std::int32_t z = zones[static_cast<std::size_t>(i)];
  if (z != state.Zone) {
    ViewZone = z;
  } else {
    ViewZone.reset();
  }
}

int ZoneViewer::DrawZoneSelector(ScreenContext& ctx, int right) {
  const auto& stateRef = ctx.State();
  if (!stateRef) return right;
  const CompanyState& state = *stateRef;
  const auto zones = ViewableZones(state);
  if (zones.size() < 2) return right;
  PixelCanvas& c = ctx.Canvas();
  const std::int32_t v = ViewedZone(state);
  const std::size_t idx = static_cast<std::size_t>(std::find(zones.begin(), zones.end(), v) - zones.begin());

  ctx.Control("field.zone.next", {right - 28, 187, 28, 24});
  if (c.Button(">", right - 28, 187, 28, 24, idx + 1 < zones.size())) StepViewZone(state, +1);

  c.Panel(right - 132, 187, 100, 24, false);
  const bool own = v == state.Zone;
  // The own zone is tested first, so a company standing in zone 0 reads "ZONE 00 FRONT" and not
  // "HOME".
  const std::string label = own ? "ZONE " + Format(v, "00") + " FRONT" : v > 0 ? "ZONE " + Format(v, "00") : "HOME";
  const C::Color colour = own ? C::Ink : C::Accent;
  const int tw = c.TextWidth(label, 1, colour);
  c.TextWithin(label, right - 132 + (100 - tw) / 2, 195, colour, 1, 96);

  ctx.Control("field.zone.previous", {right - 164, 187, 28, 24});
  if (c.Button("<", right - 164, 187, 28, 24, idx > 0)) StepViewZone(state, -1);

  // The returned x leaves a 12 px gap: the selector takes 164 px, or 296 px with the TO FRONT
  // button.
  if (own) return right - 176;
  ctx.Control("field.zone.front", {right - 296, 187, 128, 24});
  if (c.Button("TO FRONT", right - 296, 187, 128, 24, true, true)) ViewZone.reset();
  return right - 308;
}

std::string ZoneViewer::RearZoneStatus(ScreenContext& ctx, const CompanyState& state, std::int32_t zone,
                                       const Quorvane::Content::ZoneDefinition& layout, const std::string& phase) {
  std::int64_t built = 0;
  if (!state.Sites.empty()) {
    for (const auto& s : state.Sites)
      if (s && s->Zone == zone) ++built;
  } else if (zone == 0) {
    // An older state lists the home camp's facilities instead of sites.
    built = static_cast<std::int64_t>(state.Facilities.Count());
  }
  std::int64_t building = 0;
  for (const auto& p : state.Construction->Projects)
    if (p && p->Zone == zone) ++building;
  const int workers = ctx.WorkersIn(zone);

  std::string line =
      zone == 0 ? std::string("HOME") : "ZONE " + Format(zone, "00") + " / " + layout.Faction.Get() + " / HELD";
  line += " / " + ToText(built) + " BUILT";
  if (building > 0) line += " / " + ToText(building) + " UNDER CONSTRUCTION";
  line += " / " + ToText(workers) + " WORKING / FRONT ZONE " + Format(state.Zone, "00") + ": " + phase;
  return line;
}

}  // namespace Brindlemoor
