// [SECTION] Field: the plot menu and the ruin menu. Clicking an empty plot opens
// a panel beside it with every facility that can go there: icon, name and
// count, the start cost, what the later phases draw, and BUILD with the chosen
// builder (or, in its tooltip, why not). OPEN CAMP hands the site to the CAMP
// tab's construction panel. A damaged site opens the ruin menu instead: the
// repair's cost and base work, REPAIR, and CLEAR RUINS on a second click.
//
// The menu closes itself once its site no longer takes a build: a zone ahead of
// the company's, a project started there, a sound facility standing there, or a
// ruin of a facility this client does not know.
#include "Brindlemoor/field/PlotMenuScreen.h"

#include <algorithm>

#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/camp/CampFormat.h"
#include "Brindlemoor/camp/ConstructionCosts.h"
#include "Brindlemoor/field/FieldArt.h"
#include "Brindlemoor/field/FieldPixels.h"
#include "Quorvane.Content/ConstructionContent.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/SiteSystem.h"

namespace Brindlemoor {

using FieldPixels::Trunc;
using Quorvane::Content::ConstructionContent;
using Quorvane::Content::FacilityDefinition;
using Quorvane::Content::GameContent;
using Quorvane::Core::CsClamp;
using Quorvane::Core::InvariantLower;
using Quorvane::Core::InvariantUpper;
using Quorvane::Core::Ref;
using Quorvane::Core::ToText;
using Quorvane::Domain::CompanyState;
using Quorvane::Domain::SiteSystem;
using Quorvane::Domain::TroopState;
using Quorvane::Engine::PixelCanvas;
using Quorvane::Engine::Point;
using Palette = ZivurUvuvConstants;

namespace {

// The width of both the plot and the ruin panel. The bound in PanelX and the button offsets are
// written to suit it.
constexpr int Width = 420;
// Placement keeps the plot panel between these two rows where it fits; RuinPlacement shares the
// top one.
constexpr int BandTop = 220;
constexpr int BandBottom = 818;

// The panel's left edge: right of the anchor, kept on the canvas.
int PanelX(float anchorX) {
  // The panel starts 16 pixels right of the anchor. At the upper bound its right edge is 932 + 420
  // = 1352, so a new Width needs a new bound. An anchor at 1000 asks for 1016 and gets 932.
  return Trunc(static_cast<float>(CsClamp(static_cast<double>(anchorX) + 16.0, 8.0, 932.0)));
}

bool Defeated(const CompanyState& state) { return state.Phase == "Defeated"; }

// Neither zone nor site is compared, so a project for the facility anywhere counts.
bool AnyProjectOf(const CompanyState& state, const std::string& facilityId) {
  for (const auto& p : state.Construction->Projects)
    if (p && p->FacilityId.Get() == facilityId) return true;
  return false;
}

// The form in which commands and the confirmation key name a site: zone 2, site 0 gives "2:0". The
// site stays zero-based here, while the panel titles show site + 1.
std::string Value(int zone, int site) { return ToText(zone) + ":" + ToText(site); }

}  // namespace

std::vector<std::string> PlotMenuScreen::Offered(int zone) {
  std::vector<std::string> ids;
  for (const auto& [id, definition] : GameContent::Facilities()) {
    // The forward depot is not offered at home, which is zone 0. The number of ids returned also
    // sets the panel's height.
    if (zone == 0 && id == "forward-depot") continue;
    ids.push_back(id);
  }
  return ids;
}

Point PlotMenuScreen::Placement(Vector2 anchor, int rows) {
  // 60 pixels a row and 146 for header and footer, the same sum as in Draw; the two must change
  // together. Four rows give 386, so the lowest top is 818 - 386 = 432: an anchor at 700 asks for
  // 700 - 193 = 507 and gets 432.
  const int height = rows * 60 + 146;
  // With more rows than the band holds the lowest top would lie above the
  // band's top: the panel then starts at the band's top and runs past its foot.
  const int lowest = std::max(BandTop, BandBottom - height);
  const double y = CsClamp(static_cast<double>(anchor.Y) - static_cast<double>(height / 2), BandTop, lowest);
  return {PanelX(anchor.X), Trunc(static_cast<float>(y))};
}

Point PlotMenuScreen::RuinPlacement(Vector2 anchor) {
  // All three numbers depend on the ruin panel's height of 258, which DrawRuin draws: 129 is half
  // of it, and 560 + 258 reaches BandBottom at 818.
  const double y = CsClamp(static_cast<double>(anchor.Y) - 129.0, BandTop, 560.0);
  return {PanelX(anchor.X), Trunc(static_cast<float>(y))};
}

// Prefers the selected troop, then takes the first available one in the order of Troops, and gives
// null when there is none. Both panels show this troop's name and send its id, so the builder
// named is the one the command carries.
Ref<TroopState> PlotMenuScreen::Builder(const CompanyState& state, const Ref<TroopState>& selected) {
  if (selected && !BuilderUnavailable(state, selected)) return selected;
  for (const auto& t : state.Troops)
    if (t && !BuilderUnavailable(state, t)) return t;
  return nullptr;
}

// Works out the tests first and then returns the first failure, so the order of the returns picks
// the message: defeat hides all the others, and a missing builder is named before a shortage.
std::optional<std::string> PlotMenuScreen::BuildReason(const CompanyState& state, const std::string& facilityId,
                                                       int zone, bool hasBuilder) {
  const bool forwardDepot = facilityId == "forward-depot";
  const auto* facility = GameContent::Facilities().TryGet(facilityId);
  const std::string name = facility ? facility->Name : facilityId;
  // Three limits: a forward depot once per zone, a stackable facility without limit, and any other
  // only while the company counts none of it.
  const bool allowed = forwardDepot ? !SiteSystem::InZone(state, facilityId, zone)
                                    : SiteSystem::Count(state, facilityId) == 0 || SiteSystem::Stackable(facilityId);
  // Depots are exempt, so several zones can each have one under way. Stackable facilities are not:
  // a second one waits until the first project is gone.
  const bool underway = !forwardDepot && AnyProjectOf(state, facilityId);
  // An unknown facility has no costs to compare and counts as not affordable, so it can never come
  // out without a reason.
  const bool affordable = facility && CanStart(state, facility->Timber, facility->Iron, facility->Gold);
  if (Defeated(state)) return "The company is defeated.";
  if (!allowed && forwardDepot) {
    return "Zone " + ToText(zone) + " already has a " + InvariantLower(name) + "; one per zone.";
  }
  if (!allowed) return "Already built here or elsewhere; only worksites stack.";
  if (underway) return "This building is already under construction.";
  if (!hasBuilder) return "No idle builder with functional builder's tools.";
  if (!affordable) return "Not enough gold or staging timber and iron in the home depot to start.";
  return std::nullopt;
}

std::optional<std::string> PlotMenuScreen::RepairReason(const CompanyState& state, const std::string& facilityId,
                                                        bool hasBuilder) {
  const auto* facility = GameContent::Facilities().TryGet(facilityId);
  if (Defeated(state)) return "The company is defeated.";
  bool blocked = false;
  // A facility that may exist only once is blocked by a counted one or, when none is counted, by a
  // project for it. Stackable facilities and forward depots skip the test.
  if (!SiteSystem::Stackable(facilityId) && facilityId != "forward-depot") {
    blocked = SiteSystem::Count(state, facilityId) < 1 ? AnyProjectOf(state, facilityId) : true;
  }
  if (blocked) {
    return "Another " + (facility ? facility->Name : facilityId) +
           " is already built or under construction; clear these ruins instead.";
  }
  if (!hasBuilder) return "No idle builder with functional builder's tools.";
  // Uses the same RepairCost figures as DrawRuin shows, so the price on the panel and this test
  // agree.
  const bool affordable = facility && CanStart(state, ConstructionContent::RepairCost(facility->Timber),
                                               ConstructionContent::RepairCost(facility->Iron),
                                               ConstructionContent::RepairCost(facility->Gold));
  if (!affordable) return "Not enough gold or staging timber and iron in the home depot to start.";
  return std::nullopt;
}

void PlotMenuScreen::Draw(ScreenContext& ctx) {
  const Ref<CompanyState> shown = ctx.State();
  if (!PlotMenu || !shown) return;
  const CompanyState& state = *shown;
  // A copy, so the zone, site and anchor stay usable whatever happens to PlotMenu below.
  const PlotMenuState menu = *PlotMenu;
  const int zone = menu.Zone;
  const int site = menu.Site;

  if (zone > state.Zone) {
    PlotMenu.reset();
    return;
  }
  // Projects are checked before the site records, so a damaged site with a project on it closes
  // the menu instead of opening the ruin panel.
  for (const auto& p : state.Construction->Projects) {
    if (p && p->Zone == zone && p->Site == site) {
      PlotMenu.reset();
      return;
    }
  }
  for (const auto& record : state.Sites) {
    if (record && record->Zone == zone && record->Site == site) {
      if (record->Damaged) {
        DrawRuin(ctx, zone, site, menu.Anchor, *record);
      } else {
        PlotMenu.reset();
      }
      return;
    }
  }

  PixelCanvas& c = ctx.Canvas();
  const std::vector<std::string> offered = Offered(zone);
  const int height = static_cast<int>(offered.size()) * 60 + 146;
  const Point at = Placement(menu.Anchor, static_cast<int>(offered.size()));
  const int x = at.X;
  const int y = at.Y;
  c.Panel(x, y, Width, height, true);
  ctx.AddFieldPanel({x, y, Width, height});

  const std::string title = zone == 0 ? "BUILD ON HOME SITE " + ToText(site + 1)
                                      : "BUILD ON ZONE " + ToText(zone) + " SITE " + ToText(site + 1);
  c.TextWithin(title, x + 16, y + 16, Palette::Accent, 1, PixelCanvas::Unlimited, false);
  ctx.Control("field.plot.close", {x + 324, y + 8, 84, 28});
  if (c.Button("CLOSE", x + 324, y + 8, 84, 28)) {
    PlotMenu.reset();
    return;
  }

  const Ref<TroopState> builder = Builder(state, ctx.Selected());
  if (builder) {
    c.TextWithin("Builder: " + builder->Name.Get(), x + 16, y + 40, Palette::Good, 1, 388, false);
  } else {
    c.TextWithin("No ready builder: train one, equip builder's tools and keep them idle.", x + 16, y + 40,
                 Palette::Danger, 1, 388, false);
  }
  if (zone > 0) {
    c.TextWithin("Forward site: lost with the zone; the builder travels first.", x + 16, y + 60, Palette::Accent, 1,
                 388, false);
  }

  const int phases = static_cast<int>(ConstructionContent::Phases().size());
  int row = 0;
  for (const std::string& id : offered) {
    // Dereferenced without a test, as Offered takes its ids from this same table.
    const FacilityDefinition& f = *GameContent::Facilities().TryGet(id);
    // Rows begin 84 pixels below the panel's top, so the third one starts at y + 204. The other 62
    // of the 146 extra pixels lie below the last row, for the footer.
    const int top = y + 84 + 60 * row++;
    const std::int32_t count = SiteSystem::Count(state, id);
    const bool affordable = CanStart(state, f.Timber, f.Iron, f.Gold);

    // The icon is optional: without art or a sprite the text keeps its place at x + 76 and the row
    // still works.
    if (c.Art) {
      if (const auto* icon = c.Art->Sprite("buildings/" + BuildingArt(id) + ".png", 30)) {
        c.Sprite(icon, {static_cast<float>(x + 42), static_cast<float>(top + 36)}, 1.0f);
      }
    }
    c.TextWithin(f.Name + (count >= 1 ? " (" + ToText(count) + " built)" : ""), x + 76, top + 6, Palette::Ink, 1, 210,
                 false);
    // Gold is shown in full, timber and iron only as the share of phase 0; the loop below lists
    // the shares of the later phases.
    const auto start = PhaseShare(f.Timber, f.Iron, 0);
    c.TextWithin("Start: " + Amount(f.Gold) + " gold, " + InvariantLower(Stack(start, ", ")), x + 76, top + 25,
                 affordable ? Palette::Dim : Palette::Danger, 1, 210, false);
    std::string later;
    // Begins at 1 because phase 0 is already in the start line. Commas part the phases, spaces the
    // materials within one.
    for (int phase = 1; phase < phases; ++phase) {
      if (phase > 1) later += ", ";
      later += InvariantLower(Stack(PhaseShare(f.Timber, f.Iron, phase), " "));
    }
    c.TextWithin("Then " + later + " as phases begin", x + 76, top + 43, Palette::Dim, 1, 328, false);

    // The same reason serves as the tooltip and, by its absence, as what enables the button.
    const auto reason = BuildReason(state, id, zone, static_cast<bool>(builder));
    ctx.Control("field.plot.build." + id, {x + 308, top + 2, 96, 36});
    if (ctx.Btn("BUILD", x + 308, top + 2, 96, !reason, false, false, reason, !reason)) {
      // builder is not null here: BuildReason gives a reason when there is none, and the button is
      // enabled only without a reason. Dropping that test from BuildReason would break this line.
      ctx.Command("build", builder->Id(), id + ":" + Value(zone, site));
      // Closing at once keeps the menu from sending a second build for the same site.
      PlotMenu.reset();
      return;
    }
  }

  ctx.Control("field.plot.open-camp", {x + 16, y + height - 46, 180, 34});
  if (c.Button("OPEN CAMP", x + 16, y + height - 46, 180, 34)) {
    Destination to;
    to.Tab = GameTab::Camp;
    to.Camp = CampView::Facilities;
    // Passed zero-based, as in Value, and not as the title numbers it.
    to.BuildSite = std::pair<std::int32_t, std::int32_t>{zone, site};
    ctx.Navigate(to);
    PlotMenu.reset();
  }
  c.TextWithin("Short stock: later phases wait.", x + 212, y + height - 34, Palette::Dim, 1, 192, false);
}

// Relies on Draw having checked that a state is shown, and so dereferences it without a test.
void PlotMenuScreen::DrawRuin(ScreenContext& ctx, int zone, int site, Vector2 anchor,
                              const Quorvane::Domain::FacilitySite& record) {
  const auto* facility = GameContent::Facilities().TryGet(record.FacilityId.Get());
  if (!facility) {
    // A ruin of a facility this client does not know has nothing to describe
    // or repair: the menu closes rather than guess its costs.
    PlotMenu.reset();
    return;
  }
  const CompanyState& state = *ctx.State();
  PixelCanvas& c = ctx.Canvas();
  const Point at = RuinPlacement(anchor);
  const int x = at.X;
  const int y = at.Y;
  c.Panel(x, y, Width, 258, true);
  ctx.AddFieldPanel({x, y, Width, 258});

  c.TextWithin("DAMAGED " + InvariantUpper(facility->Name), x + 16, y + 16, Palette::Danger, 1, PixelCanvas::Unlimited,
               false);
  ctx.Control("field.ruin.close", {x + 324, y + 8, 84, 28});
  if (c.Button("CLOSE", x + 324, y + 8, 84, 28)) {
    PlotMenu.reset();
    return;
  }
  // Any cause other than "Overrun" reads as a surrender.
  const std::string cause =
      record.DamageCause == "Overrun" ? "wrecked when the zone was overrun" : "looted when the zone was surrendered";
  c.TextWithin("Zone " + ToText(zone) + " site " + ToText(site + 1) + ": " + cause + ".", x + 16, y + 40, Palette::Dim,
               1, 388, false);
  c.TextWithin("Out of use: no seats or service until repaired.", x + 16, y + 60, Palette::Dim, 1, 388, false);

  const Ref<TroopState> builder = Builder(state, ctx.Selected());
  if (builder) {
    c.TextWithin("Builder: " + builder->Name.Get() + " (travels to the zone first)", x + 16, y + 92, Palette::Good, 1,
                 388, false);
  } else {
    c.TextWithin("No ready builder: train one, equip builder's tools and keep them idle.", x + 16, y + 92,
                 Palette::Danger, 1, 388, false);
  }

  // Worked out once for the stock test, the start line and the remainder below, so the three rest
  // on the same figures.
  const auto timber = ConstructionContent::RepairCost(facility->Timber);
  const auto iron = ConstructionContent::RepairCost(facility->Iron);
  const auto gold = ConstructionContent::RepairCost(facility->Gold);
  const bool affordable = CanStart(state, timber, iron, gold);
  const auto start = PhaseShare(timber, iron, 0);
  c.TextWithin("Repair start: " + Amount(gold) + " gold, " + InvariantLower(Stack(start, ", ")) + ".", x + 16, y + 126,
               affordable ? Palette::Ink : Palette::Danger, 1, 388, false);
  // Adds up the work of all phases, the first included. The sum is divided by ten for WorkTime, so
  // 600 ticks are passed on as 60.
  double ticks = 0;
  const int phases = static_cast<int>(ConstructionContent::Phases().size());
  for (int phase = 0; phase < phases; ++phase) ticks += ConstructionContent::WorkTicks(phase, true);
  // The remainder is the whole repair cost less the share of phase 0, so both lines add up to the
  // full cost however the shares are rounded: 40 timber with 10 at the start leaves 30.
  c.TextWithin("Then " + InvariantLower(Stack(timber - start.Timber, iron - start.Iron, ", ")) +
                   " as phases begin; about " + WorkTime(ticks / 10.0) + " of base work.",
               x + 16, y + 146, Palette::Dim, 1, 388, false);

  const auto reason = RepairReason(state, facility->Id, static_cast<bool>(builder));
  ctx.Control("field.ruin.repair", {x + 16, y + 208, 180, 36});
  if (ctx.Btn("REPAIR", x + 16, y + 208, 180, !reason, false, false, reason, !reason)) {
    // As with BUILD, the enabled button implies a builder, because RepairReason names a missing
    // one.
    ctx.Command("repair-facility", builder->Id(), Value(zone, site));
    PlotMenu.reset();
    return;
  }
  // The key holds zone and site, so a first click on one ruin does not confirm the clearing of
  // another.
  const std::string key = "clear-ruins:" + Value(zone, site);
  ctx.Control("field.ruin.clear", {x + 224, y + 208, 180, 36});
  // Clearing needs neither builder nor stock, so only defeat disables it, and the command below
  // names no troop.
  if (ctx.Btn(ctx.ConfirmLabel(key, "CLEAR RUINS"), x + 224, y + 208, 180, !Defeated(state), false, true,
              std::string("Frees the site; nothing is recovered."), false) &&
      ctx.Confirmed(key)) {
    ctx.Command("clear-ruins", {}, Value(zone, site));
    PlotMenu.reset();
  }
}

// The state argument is not used: Draw reads the state from the context made here.
void ZivurUvuv::DrawPlotMenu(const Ref<CompanyState>&) {
  ScreenContext ctx = Screens();
  PlotMenus->Draw(ctx);
}

}  // namespace Brindlemoor
