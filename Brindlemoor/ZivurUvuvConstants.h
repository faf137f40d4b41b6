#pragma once
// The client's fixed layout numbers, its palette and the small lookup tables of
// its screens. ZivurUvuv inherits this struct publicly, so every screen reads
// them by name (ZivurUvuv::Accent, ZivurUvuv::NavTabs()).
//
// Colours, points and rectangles are constexpr values; every table is a static
// function returning a const reference, built on first use in a function-local
// static (thread-safe, exactly once, no global with dynamic initialisation).
// Positions and sizes are canvas pixels on the 1360 x 860 canvas.
#include <cstdint>
#include <string>
#include <vector>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/OrderedMap.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/CompanyDisplay.h"
#include "Quorvane.Engine/Color.h"
#include "Quorvane.Engine/Geometry.h"

namespace Brindlemoor {

// How a figure's animation frames are laid out: the stored frame height, the
// ground point in stored pixels and the idle body height that sets the scale.
struct FrameSet {
  std::int32_t CanvasHeight = 0;
  std::int32_t AnchorX = 0;
  std::int32_t AnchorY = 0;
  std::int32_t IdleBody = 0;

  friend constexpr bool operator==(const FrameSet&, const FrameSet&) = default;
};

// A command-bar tab: the tab id it selects and the label it shows.
struct NavTab {
  std::string Id;
  std::string Label;
};

// A category of the feedback form: its id, tab label and the empty text box's placeholder.
struct FeedbackCategory {
  std::string Id;
  std::string Label;
  std::string Placeholder;
};

// A depot resource with its label and the step of its steppers.
struct DepotResource {
  std::string Id;
  std::string Label;
  Quorvane::Core::Decimal Amount;
};

// A gear category of the market with its label and icon path in the art folder.
struct GearCategory {
  std::string Id;
  std::string Label;
  std::string Icon;
};

struct RosterFilter {
  std::string Id;
  std::string Label;
  std::string Explanation;
};

struct ZivurUvuvConstants {
  using Color = Quorvane::Engine::Color;
  using Point = Quorvane::Engine::Point;
  using Rectangle = Quorvane::Engine::Rectangle;
  using Vector2 = Quorvane::Engine::Vector2;
  using FrameSet = Brindlemoor::FrameSet;
  using NavTab = Brindlemoor::NavTab;
  using FeedbackCategory = Brindlemoor::FeedbackCategory;
  using DepotResource = Brindlemoor::DepotResource;
  using GearCategory = Brindlemoor::GearCategory;
  using RosterFilter = Brindlemoor::RosterFilter;

  // [SECTION] Palette (opaque RGB)
  static constexpr Color Accent{201, 168, 112};       // headings, emphasis, selection
  static constexpr Color Ink{229, 220, 198};          // main text
  static constexpr Color Dim{176, 182, 170};          // secondary text; window caption text
  static constexpr Color Good{126, 170, 146};         // positive states
  static constexpr Color Danger{214, 132, 116};       // warnings, losses, the offline status line
  static constexpr Color Shade{14, 18, 20};           // dark panel fills; window caption
  static constexpr Color FieldLabel{206, 214, 198};   // texts drawn on the battlefield
  static constexpr Color FieldMuted{184, 194, 174};   // secondary battlefield texts
  static constexpr Color CampTint{92, 80, 70};        // camp items on the field
  static constexpr Color MarketGold{236, 205, 150};   // price history and category rows
  static constexpr Color MarketSteel{134, 168, 201};  // gear and resource listings
  static constexpr Color Night{8, 10, 11};            // market hero panel, steppers, price history

  // [SECTION] Points and rectangles (x, y, width, height)
  // Canvas offset of the tab panels: they draw in game-area coordinates.
  static constexpr Point ContentOffset{0, -120};
  // Centre of the field view: camera start, zoom anchor without a pointer.
  static constexpr Vector2 FieldCenter{680.0f, 538.0f};
  // Origin of the camp's items: (-175, Bend(-175) + 631).
  static const Vector2& CampOrigin();
  static constexpr Rectangle DetailPanel{353, 340, 465, 262};
  static constexpr Rectangle GroundArea{0, 184, 1360, 708};
  static constexpr Rectangle ChatPanel{16, 460, 330, 300};
  static constexpr Rectangle FeedbackPanel{360, 150, 640, 430};
  static constexpr Rectangle MarketPanel{28, 212, 1310, 656};
  static constexpr Rectangle RosterPanel{28, 214, 298, 570};
  static constexpr Rectangle OrdersPanel{1038, 214, 294, 570};
  static constexpr Rectangle TickerPanel{28, 668, 298, 100};
  static constexpr Rectangle BriefingPanel{380, 170, 600, 460};

  // [SECTION] Road shape
  // The road's downward ramp at the home end: 0 from road position -450 on.
  static float HomeCurve(float x);
  // The road's vertical offset at road position x: the home ramp plus a gentle
  // S and a tilt that makes the road climb towards the front end.
  static float Bend(float x);

  // [SECTION] Field geometry (offsets relative to the zone's field origin)
  // Foot points of the 8 build sites in site order (road position, height from
  // the road centre line): sites 0-3 below the road, 4-7 above it.
  static const std::vector<Vector2>& SiteFeet();
  // Worker positions around a worksite.
  static const std::vector<Vector2>& WorkerSpots();
  // Offsets of the 3 road sections and their labels.
  static const std::vector<float>& SectionOffsets();
  static const std::vector<std::string>& SectionLabels();
  // The build sites of a zone without a layout.
  static const std::vector<std::int32_t>& DefaultBuildSites();
  // Animation frame names by action step.
  static const std::vector<std::string>& ActionFrames();

  // [SECTION] Frame sets by art id (a unit whose art id has no entry is not animated)
  static const Quorvane::Core::OrderedMap<std::string, FrameSet>& TroopFrames();
  static const Quorvane::Core::OrderedMap<std::string, FrameSet>& EnemyFrames();
  static const Quorvane::Core::OrderedMap<std::string, FrameSet>& WorkerFrames();

  // [SECTION] Screen tables
  static const std::vector<NavTab>& NavTabs();
  static const std::vector<std::string>& DossierSections();
  static const std::vector<std::string>& DossierLabels();
  static const std::vector<FeedbackCategory>& FeedbackCategories();
  static const std::vector<DepotResource>& DepotResources();
  static const std::vector<std::string>& DepotSections();
  // DepotSections entry -> its help line.
  static const Quorvane::Core::OrderedMap<std::string, std::string>& DepotSectionHelp();
  static const std::vector<std::string>& MarketViews();
  static const std::vector<std::string>& MarketResources();
  static const std::vector<GearCategory>& GearCategories();
  static const std::vector<RosterFilter>& RosterFilters();
  // The roster's sort orders ("ROSTER" keeps the state's order).
  static const std::vector<std::string>& RosterColumns();
  // The header's resource strip, in this order.
  static const std::vector<std::string>& HeaderResources();

  // [SECTION] Shared defaults, shown when the state has no display values
  static const Quorvane::Core::Ref<Quorvane::Domain::CompanyDisplay>& EmptyDisplay();
  static const Quorvane::Core::Ref<Quorvane::Domain::TroopDisplay>& DefaultTroopDisplay();
};

}  // namespace Brindlemoor
