#pragma once
// The field's plot menu: the panel beside a build site that lists what can be
// built there, or, for a damaged site, the ruin menu that repairs or clears it.
// It holds the open menu; it draws from the screen context.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Engine/PixelCanvas.h"

namespace Brindlemoor {

class ScreenContext;

// The open menu: the zone and site it is for and where it is anchored (canvas
// point in game-area coordinates).
struct PlotMenuState {
  std::int32_t Zone = 0;
  std::int32_t Site = 0;
  Quorvane::Engine::Vector2 Anchor;

  friend bool operator==(const PlotMenuState&, const PlotMenuState&) = default;
};

class PlotMenuScreen {
 public:
  using Vector2 = Quorvane::Engine::Vector2;

  // Draws the open menu for the state and handles its clicks; closes it when
  // its site no longer takes a build (a zone ahead of the company's, a project
  // on it, a sound facility on it).
  void Draw(ScreenContext& ctx);
  // The ruin menu of a damaged site.
  void DrawRuin(ScreenContext& ctx, int zone, int site, Vector2 anchor, const Quorvane::Domain::FacilitySite& record);

  // The facilities offered on a site of this zone, in the content's order
  // (the forward depot only beyond the home zone).
  static std::vector<std::string> Offered(int zone);
  // The panel's top-left corner for an anchor and a number of rows: right of
  // the site, centred on it, inside the field band; with more rows than fit
  // the panel keeps its top at the band's top.
  static Quorvane::Engine::Point Placement(Vector2 anchor, int rows);
  // The ruin menu's top-left corner.
  static Quorvane::Engine::Point RuinPlacement(Vector2 anchor);
  // The builder the menus name: the selected troop when it may build, else the
  // first troop of the state that may, else none.
  static Quorvane::Core::Ref<Quorvane::Domain::TroopState> Builder(
      const Quorvane::Domain::CompanyState& state, const Quorvane::Core::Ref<Quorvane::Domain::TroopState>& selected);
  // Why BUILD is refused for a facility on (zone, site), or none.
  static std::optional<std::string> BuildReason(const Quorvane::Domain::CompanyState& state,
                                                const std::string& facilityId, int zone, bool hasBuilder);
  // Why REPAIR is refused for a ruin of the facility, or none.
  static std::optional<std::string> RepairReason(const Quorvane::Domain::CompanyState& state,
                                                 const std::string& facilityId, bool hasBuilder);

  // none: no menu open.
  std::optional<PlotMenuState> PlotMenu;
};

}  // namespace Brindlemoor
