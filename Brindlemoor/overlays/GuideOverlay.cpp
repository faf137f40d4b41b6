// The field guide: the card at the lower left, the briefing that opens on
// every new step, the pulsing highlight of the control the step wants, SHOW ME
// (the navigation done for the player) and the per-company choice to hide it,
// kept in "guide.json". The steps and their completion are game rules
// (TutorialSystem::Build), recomputed every frame; this file only shows them.
//
// What is drawn (DrawGuide), with the report closed and a guide present:
//   shown, card visible    highlight (not under the briefing, not when complete),
//                          card, briefing when open
//   hidden, not complete   the GUIDE button at the lower right
//   otherwise              nothing
//
// The briefing opens whenever the step key (a step id, "detour:" + phase, or
// "complete") changes while the guide is shown and not complete.
#include "Brindlemoor/overlays/GuideOverlay.h"

#include <algorithm>
#include <cmath>

#include "Brindlemoor/CommandBar.h"
#include "Brindlemoor/IClientStore.h"
#include "Brindlemoor/Navigation.h"
#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/camp/CampScreen.h"
#include "Brindlemoor/field/FieldLayout.h"
#include "Brindlemoor/field/FieldScreen.h"
#include "Brindlemoor/json/JsonWriter.h"
#include "Quorvane.Content/AbilityContent.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/NumberParse.h"
#include "Quorvane.Core/Numeric.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/CompanionSystem.h"
#include "Quorvane.Domain/TutorialSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Content = Quorvane::Content;
namespace Domain = Quorvane::Domain;
using C = ZivurUvuvConstants;
using Color = Quorvane::Engine::Color;
using Point = Quorvane::Engine::Point;
using Rectangle = Quorvane::Engine::Rectangle;
using Vector2 = Quorvane::Engine::Vector2;
using PixelCanvas = Quorvane::Engine::PixelCanvas;

namespace {

constexpr const char* GuideFile = "guide.json";

std::string Count(std::int64_t value) { return Core::FormatInteger(value, "0"); }

// The troop of the company with this id; null when there is none.
Core::Ref<Domain::TroopState> TroopOf(const Domain::CompanyState& state, const Core::Text& id) {
  if (id.IsNull()) return nullptr;
  for (const auto& troop : state.Troops) {
    if (troop->Id() == id.Get()) return troop;
  }
  return nullptr;
}

// The tab a step's place is done on.
GameTab WantedTab(std::string_view place) {
  if (place == "personnel") return GameTab::Personnel;
  if (place == "camp-facilities" || place == "camp-operations" || place == "camp-bags") return GameTab::Camp;
  return GameTab::Defense;
}

// The pouch quantity a "camp-bags" value asks for: its floor within 1..20, or
// none when the value is not digits with a decimal point.
std::optional<Core::Decimal> WantedPouch(const Core::Text& value) {
  if (value.IsNull()) return std::nullopt;
  const auto parsed = Core::TryParseDecimal(value.Get(), Core::NumberStyles::AllowDecimalPoint);
  if (!parsed) return std::nullopt;
  return std::clamp(Core::Decimal::Floor(*parsed), Core::Decimal(1), Core::Decimal(20));
}

}  // namespace

// --- The hidden set ---------------------------------------------------------------

const std::set<std::string>& GuideOverlay::HiddenGuides(const ScreenContext& ctx) const {
  if (HiddenGuideIds) return *HiddenGuideIds;
  HiddenGuideIds.emplace();
  try {
    IClientStore* store = ctx.Store();
    const std::optional<std::string> text = store ? store->Read(GuideFile) : std::nullopt;
    if (!text) return *HiddenGuideIds;
    const JsonElement root = JsonElement::Parse(*text);
    if (!root.IsArray()) return *HiddenGuideIds;
    std::set<std::string> ids;
    for (std::size_t i = 0; i < root.Count(); ++i) {
      std::string id;
      if (!root[i].TryGetString(id)) return *HiddenGuideIds;  // not an array of strings: nothing hidden
      ids.insert(std::move(id));
    }
    *HiddenGuideIds = std::move(ids);
  } catch (const std::exception&) {
    // Unreadable or not JSON: every guide is shown; the next hide rewrites the file.
  }
  return *HiddenGuideIds;
}

bool GuideOverlay::GuideHidden(const ScreenContext& ctx) const {
  if (ctx.State().IsNull()) return false;
  return HiddenGuides(ctx).count(ctx.State()->Id.Get()) != 0;
}

bool GuideOverlay::GuideCardVisible(const ScreenContext& ctx) const {
  return Guide && !GuideHidden(ctx) && (!Guide->Complete || GuideSeenIncomplete);
}

bool GuideOverlay::GuideButtonShown(const ScreenContext& ctx) const {
  return Guide && GuideHidden(ctx) && !Guide->Complete;
}

void GuideOverlay::SetGuideHidden(const ScreenContext& ctx, bool hidden) {
  if (ctx.State().IsNull()) return;
  HiddenGuides(ctx);
  const std::string id = ctx.State()->Id.Get();
  if (hidden) {
    HiddenGuideIds->insert(id);
    BriefingOpen = false;
  } else {
    HiddenGuideIds->erase(id);
    BriefingOpen = Guide && !Guide->Complete;
  }
  JsonWriter w;
  w.StartArray();
  for (const std::string& each : *HiddenGuideIds) w.String(std::string_view(each));
  w.EndArray();
  try {
    if (IClientStore* store = ctx.Store()) store->Write(GuideFile, w.Output());
  } catch (const std::exception& e) {
    ctx.SetStatus(std::string("GUIDE PREFERENCE: ") + e.what());
  }
}

// --- Each frame -----------------------------------------------------------------------

void GuideOverlay::UpdateGuide(ScreenContext& ctx, bool noGuide) {
  if (ctx.State().IsNull() || noGuide) {
    Guide.reset();
    return;
  }
  Guide = Domain::TutorialSystem::Build(*ctx.State(), ctx.ShownTick());
  const TutorialGuide& guide = *Guide;
  if (!guide.Complete) GuideSeenIncomplete = true;
  std::string key;
  if (guide.Detour) {
    key = "detour:" + ctx.State()->Phase.Get();
  } else if (const auto step = guide.Step()) {
    key = step->Id.Get();
  } else {
    key = "complete";
  }
  if (LastGuideKey != key) {
    if (!GuideHidden(ctx) && !guide.Complete) BriefingOpen = true;
    LastGuideKey = key;
  }
  if (GuideHidden(ctx) || guide.Complete) BriefingOpen = false;
}

void GuideOverlay::DrawGuide(ScreenContext& ctx) {
  if (!Guide || ctx.ReportOpen()) return;
  ctx.Canvas().Offset = {0, 0};
  const TutorialGuide guide = *Guide;
  if (!GuideHidden(ctx) && GuideCardVisible(ctx)) {
    if (!BriefingOpen && !guide.Complete) DrawGuideHighlight(ctx, guide);
    DrawGuideCard(ctx, guide);
    if (BriefingOpen) DrawBriefing(ctx, guide);
  } else if (GuideHidden(ctx) && !guide.Complete) {
    if (ctx.Canvas().Button("GUIDE", 1256, 830, 80, 24, !BriefingOpen)) SetGuideHidden(ctx, false);
  }
}

std::string GuideOverlay::DetourTitle(const ScreenContext& ctx) const {
  const auto& state = ctx.State();
  const std::string_view phase = state.IsNull() ? std::string_view() : std::string_view(state->Phase.Get());
  if (phase == "Defeated") return "Found a successor";
  if (phase == "FinalStand") return "Hold the home line";
  return "Recover and redeploy";
}

void GuideOverlay::DrawGuideCard(ScreenContext& ctx, const TutorialGuide& guide) {
  PixelCanvas& c = ctx.Canvas();
  c.Interactive = !BriefingOpen;
  c.Panel(C::TickerPanel.X, C::TickerPanel.Y, C::TickerPanel.Width, C::TickerPanel.Height, true);
  const std::string header = guide.Complete ? std::string("FIELD GUIDE COMPLETE")
                             : guide.Detour ? std::string("FIELD GUIDE / DETOUR")
                                            : "FIELD GUIDE " + Count(guide.Current + 1) + "/" +
                                                  Count(static_cast<std::int64_t>(guide.Steps.Count()));
  c.Text(header, 40, 678, C::Accent, 1);
  if (!guide.Complete && c.Button("MORE", 184, 674, 64, 22)) BriefingOpen = true;
  if (c.Button(guide.Complete ? "OK" : "HIDE", 252, 674, 64, 22)) SetGuideHidden(ctx, true);
  const auto step = guide.Step();
  const std::string title = guide.Complete ? std::string("Zone 0 cleared")
                            : guide.Detour ? DetourTitle(ctx)
                                           : (step ? step->Title.Get() : std::string());
  c.TextWithin(title, 40, 700, C::Ink, 2, 274);
  c.TextWithin(
      guide.Complete ? std::string("Your company holds the road beyond zone 0.") : GuidePath(ctx, guide.Action), 40,
      724, C::Dim, 1, 274);
  if (!guide.Progress.IsNull()) c.TextWithin(guide.Progress.Get(), 40, 746, C::Good, 1, guide.Action ? 168 : 274);
  if (guide.Action && c.Button("SHOW ME", 216, 740, 100, 22)) ShowMe(ctx, *guide.Action);
  c.Interactive = true;
}

void GuideOverlay::DrawBriefing(ScreenContext& ctx, const TutorialGuide& guide) {
  if (guide.Complete) return;
  PixelCanvas& c = ctx.Canvas();
  c.Fill(0, 64, 1360, 708, Color(6, 10, 12, 170));
  c.Panel(C::BriefingPanel.X, C::BriefingPanel.Y, C::BriefingPanel.Width, C::BriefingPanel.Height, true);
  const std::int64_t steps = static_cast<std::int64_t>(guide.Steps.Count());
  c.Text(guide.Detour ? std::string("FIELD GUIDE / DETOUR")
                      : "FIELD GUIDE / STEP " + Count(guide.Current + 1) + " OF " + Count(steps),
         408, 194, C::Accent, 1);
  const auto step = guide.Step();
  c.TextWithin(guide.Detour ? DetourTitle(ctx) : (step ? step->Title.Get() : std::string()), 408, 216, C::Ink, 3, 544);
  int v = 260;
  for (const std::string& line : ctx.WrapWidth(guide.Instruction.Get(), 544, 1)) {
    c.Text(line, 408, v, C::Ink, 1);
    v += 19;
  }
  if (!guide.Progress.IsNull()) {
    c.Text(guide.Progress.Get(), 408, v + 4, C::Good, 1);
    v += 23;
  }
  c.TextWithin(GuidePath(ctx, guide.Action), 408, v + 4, C::Accent, 1, 544);
  c.Divider(408, 426, 544);

  // The steps in two columns, filled top to bottom.
  const std::int64_t rows = (steps + 1) / 2;
  for (std::int64_t i = 0; rows > 0 && i < steps; ++i) {
    const auto& each = guide.Steps[static_cast<std::size_t>(i)];
    const int x = 408 + 272 * static_cast<int>(i / rows);
    const int row = static_cast<int>(i % rows);
    const bool current = i == guide.Current;
    if (each.Done) {
      c.Fill(x, 444 + 20 * row, 10, 10, C::Good);
    } else {
      c.Border(x, 444 + 20 * row, 10, 10, current ? C::Accent : C::Dim * 0.7f);
    }
    c.TextWithin(each.Title.Get(), x + 18, 442 + 20 * row, each.Done ? C::Dim : current ? C::Accent : C::Ink, 1, 248);
  }

  if (guide.Action && c.Button("SHOW ME", 408, 578, 180, 36)) {
    ShowMe(ctx, *guide.Action);
    BriefingOpen = false;
  }
  if (c.Button("GOT IT", 600, 578, 150, 36)) BriefingOpen = false;
  if (c.Button("HIDE GUIDE", 782, 578, 170, 36)) SetGuideHidden(ctx, true);
}

// --- Breadcrumb -----------------------------------------------------------------------

std::string GuideOverlay::GuidePath(const ScreenContext& ctx, const std::optional<TutorialAction>& action) const {
  if (!action) return "No order needed right now.";
  const TutorialAction& a = *action;
  std::string troop;
  if (!ctx.State().IsNull()) {
    const auto found = TroopOf(*ctx.State(), a.TroopId);
    if (!found.IsNull()) troop = " / " + found->Name.Get();
  }
  const std::string& place = a.Place.Get();
  const std::string& control = a.Control.Get();
  if (place == "personnel") {
    std::string path = "Company / Profile" + troop;
    if (const auto* job = Content::GameContent::Jobs().TryGet(control); job && !a.Control.IsNull()) {
      path += " / " + job->Name;
    }
    return path;
  }
  if (place == "camp-facilities") {
    std::string path = "Camp / Facilities" + troop;
    if (const auto* facility = Content::GameContent::Facilities().TryGet(control); facility && !a.Control.IsNull()) {
      path += " / Queue " + Core::InvariantLower(facility->Name);
    }
    return path;
  }
  if (place == "camp-bags") return "Camp / Medic bags" + troop + (a.Value.IsNull() ? "" : " / Load " + a.Value.Get());
  if (place == "camp-operations") return "Camp / Operations" + troop + (a.Control.IsNull() ? "" : " / " + control);
  if (place == "orders") {
    std::string name;
    if (control == "start-defense") name = "Start defense";
    if (control == "advance") name = "Advance";
    if (control == "restart") name = "Found successor";
    if (control == "move-off-lane") name = "Send home";
    return "Field / Orders" + troop + " / " + name;
  }
  if (a.Control == "cell") return "Field / Roster" + troop + " / Cell " + a.Value.Get();
  return "Field / Watch the road";
}

// --- Where the highlight goes ---------------------------------------------------------

// The first rule that applies: the wrong tab (its section tab or command-bar
// tab), the camp's view tabs, the closed ORDERS panel, another troop than the
// one selected (its roster row, the filter chip, the roster's header or the
// ROSTER toggle), then the control itself. Every control is found by its id
// where its screen drew it last frame, so a screen's layout stays its own; a
// control its screen did not draw gets no highlight.
std::optional<GuideOverlay::GuideSpot> GuideOverlay::GuideTarget(const ScreenContext& ctx,
                                                                 const TutorialGuide& guide) const {
  if (!guide.Action || ctx.State().IsNull()) return std::nullopt;
  const TutorialAction& a = *guide.Action;
  const std::string& place = a.Place.Get();
  const std::string& control = a.Control.Get();
  // Recorded rectangles are in canvas coordinates.
  const auto drawn = [&ctx](std::string_view id) -> std::optional<GuideSpot> {
    const std::optional<Rectangle> r = ctx.Controls().Find(id);
    if (!r) return std::nullopt;
    return GuideSpot{*r, false};
  };

  // 1. The tab.
  const GameTab wanted = WantedTab(place);
  const GameTab tab = ctx.Tab();
  if (tab != wanted) {
    if (wanted == GameTab::Personnel && IsDossierTab(tab)) return drawn("dossier.tab.personnel");
    return drawn("nav." + Core::InvariantLower(NavId(TabText(wanted))));
  }
  // 2. The camp's view.
  if (tab == GameTab::Camp) {
    const CampView view = ctx.Camp().View();
    if (place == "camp-facilities" && view != CampView::Facilities) return drawn("camp.tab.facilities");
    if (place == "camp-operations" && view != CampView::Operations) return drawn("camp.tab.operations");
    if (place == "camp-bags" && view != CampView::MedicBags) return drawn("camp.tab.medic-bags");
  }
  // 3. The orders panel.
  if (place == "orders" && !ctx.Field().Orders.OrdersOpen) return drawn("field.orders.toggle");
  // 4. The troop: its row when the roster shows it, else the roster's header
  // (scroll to it) or, when the filter hides it, the ALL filter.
  if (!a.TroopId.IsNull() && a.TroopId.Get() != ctx.SelectedId()) {
    if (tab != GameTab::Defense || ctx.RosterOpen()) {
      if (auto row = drawn("roster.row." + a.TroopId.Get())) return row;
      const auto list = ctx.RosterList();
      const bool listed =
          std::any_of(list.begin(), list.end(), [&](const auto& t) { return t->Id() == a.TroopId.Get(); });
      return drawn(listed ? "roster.header" : "roster.filter.all");
    }
    return drawn("field.roster.toggle");
  }
  // 5. The control (a null control names none).
  if (place == "personnel") return drawn("company.profile.job." + control);
  if (place == "camp-facilities") return drawn("camp.facility." + control + ".build");
  if (place == "camp-operations") return drawn("camp.assign." + control);
  if (place == "camp-bags") {
    const auto quantity = WantedPouch(a.Value);
    if (!quantity) return std::nullopt;
    if (ctx.Camp().PouchQuantity < *quantity) return drawn("camp.medic-bags.quantity-up");
    if (ctx.Camp().PouchQuantity == *quantity) return drawn("camp.medic-bags.load");
    return drawn("camp.medic-bags.quantity-down");
  }
  if (place == "orders") {
    if (control == "start-defense" || control == "advance" || control == "restart") {
      return drawn("field.orders." + control);
    }
    if (control == "move-off-lane") return drawn("field.orders.send-home");
    return std::nullopt;
  }
  if (place == "defense" && control == "cell" && !a.Value.IsNull()) {
    const auto cell = Core::TryParseInt32(a.Value.Get());
    const float zoom = ctx.CameraZoom();
    if (!cell || zoom < 0.55f) return std::nullopt;
    const Vector2 point = ctx.SquadCellPoint(0, *cell, ctx.ZoneLayout(ctx.State()->Zone)->RoadWidth);
    if (const auto square = CellSquare(point, zoom)) return GuideSpot{*square, true};
  }
  return std::nullopt;
}

void GuideOverlay::DrawGuideHighlight(ScreenContext& ctx, const TutorialGuide& guide) {
  const auto target = GuideTarget(ctx, guide);
  if (!target) return;
  PixelCanvas& c = ctx.Canvas();
  c.Offset = target->second ? C::ContentOffset : Point{0, 0};
  const Rectangle& r = target->first;
  const float p = static_cast<float>(0.8 + 0.2 * std::sin(6.0 * ctx.Now()));
  if (r.Width < 48) c.Fill(r.X, r.Y, r.Width, r.Height, C::Accent * (0.3f * p));
  c.Border(r.X - 3, r.Y - 3, r.Width + 6, r.Height + 6, C::Accent * (0.45f * p));
  ctx.Brackets(r.X - 6, r.Y - 6, r.Width + 12, r.Height + 12, C::Accent * p, 10);
  ctx.Brackets(r.X - 7, r.Y - 7, r.Width + 14, r.Height + 14, C::Accent * p, 11);
  c.Offset = {0, 0};
}

// --- SHOW ME --------------------------------------------------------------------------

void GuideOverlay::ShowMe(ScreenContext& ctx, const TutorialAction& action) {
  const std::string& place = action.Place.Get();
  Destination to{.Tab = WantedTab(place)};
  // Every SHOW ME leaves the camp on exactly the view of its step.
  to.Camp = place == "camp-operations" ? CampView::Operations
            : place == "camp-bags"     ? CampView::MedicBags
                                       : CampView::Facilities;
  to.CampOnly = true;
  to.ClearBuildSite = place == "camp-facilities";
  if (!ctx.State().IsNull()) {
    const auto troop = TroopOf(*ctx.State(), action.TroopId);
    if (!troop.IsNull()) to.TroopId = troop->Id().Get();  // the roster's filter and scroll follow
  }
  if (place == "camp-bags") to.PouchQuantity = WantedPouch(action.Value);
  if (place == "orders") to.Orders = true;
  if (place == "defense") to.Roster = action.Control == "cell";
  ctx.Navigate(to);
  if (place == "defense") ctx.MoveCamera(1.0f, Vector2{770.0f, C::Bend(470.0f) + 460.0f} - C::FieldCenter);
}

}  // namespace Brindlemoor
