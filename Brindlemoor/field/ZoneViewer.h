#pragma once
// The zone viewer: which zone the FIELD tab shows. The company holds the zones
// from home up to its front; the viewer lets the player look at one behind the
// front (or home) and back. Its choice is view state only and never an order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Quorvane.Content/ZoneDefinition.h"
#include "Quorvane.Domain/CompanyState.h"

namespace Brindlemoor {

class ScreenContext;

class ZoneViewer {
 public:
  // The most rear zones listed (the road has far fewer).
  static constexpr std::int32_t MaxListed = 1000;

  // The zones the viewer may show, ascending: 0 to the front zone and the
  // company's own zone.
  static std::vector<std::int32_t> ViewableZones(const Quorvane::Domain::CompanyState& state);
  // The zone the field shows; a stale choice (the company's own zone, or one no
  // longer viewable) is dropped here.
  std::int32_t ViewedZone(const Quorvane::Domain::CompanyState& state);
  bool ViewingRear(const Quorvane::Domain::CompanyState& state);
  // Moves along the viewable zones by step (+1 towards the front, -1 home).
  void StepViewZone(const Quorvane::Domain::CompanyState& state, int step);
  // The selector in the defense strip, right-aligned at right; the x left of it.
  int DrawZoneSelector(ScreenContext& ctx, int right);
  // "ZONE 02 / <faction> / HELD / 4 BUILT / ... / FRONT ZONE 03: <phase>".
  static std::string RearZoneStatus(ScreenContext& ctx, const Quorvane::Domain::CompanyState& state, std::int32_t zone,
                                    const Quorvane::Content::ZoneDefinition& layout, const std::string& phase);

  // None: the company's own zone.
  std::optional<std::int32_t> ViewZone;
};

}  // namespace Brindlemoor
