// [SECTION] Field guide: the card at the lower left, the briefing that opens on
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
#include <algorithm>
#include <cmath>

#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/camp/CampScreen.h"
#include "Brindlemoor/company/GearSection.h"
#include "Brindlemoor/field/FieldLayout.h"
#include "Brindlemoor/field/FieldScreen.h"
#include "Brindlemoor/json/JsonWriter.h"
#include "Brindlemoor/market/MarketScreen.h"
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

bool ZivurUvuv::Modal() const { return ReportOpen || BriefingOpen || FeedbackOpen; }

// --- The hidden set ---------------------------------------------------------------

const std::set<std::string>& ZivurUvuv::HiddenGuides() const {
  if (HiddenGuideIds) return *HiddenGuideIds;
  HiddenGuideIds.emplace();
  try {
    const std::optional<std::string> text = Host.Store ? Host.Store->Read(GuideFile) : std::nullopt;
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

bool ZivurUvuv::GuideHidden() const {
  if (State.IsNull()) return false;
  return HiddenGuides().count(State->Id.Get()) != 0;
}

bool ZivurUvuv::GuideCardVisible() const {
  return Guide && !GuideHidden() && (!Guide->Complete || GuideSeenIncomplete);
}

bool ZivurUvuv::GuideButtonShown() const { return Guide && GuideHidden() && !Guide->Complete; }

void ZivurUvuv::SetGuideHidden(bool hidden) {
  if (State.IsNull()) return;
  HiddenGuides();
  const std::string id = State->Id.Get();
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
    if (Host.Store) Host.Store->Write(GuideFile, w.Output());
  } catch (const std::exception& e) {
    Status = std::string("GUIDE PREFERENCE: ") + e.what();
  }
}

// --- Each frame -----------------------------------------------------------------------

void ZivurUvuv::UpdateGuide() {
  if (State.IsNull() || NoGuide) {
    Guide.reset();
    return;
  }
  Guide = Domain::TutorialSystem::Build(*State, ShownTick);
  const TutorialGuide& guide = *Guide;
  if (!guide.Complete) GuideSeenIncomplete = true;
  std::string key;
  if (guide.Detour) {
    key = "detour:" + State->Phase.Get();
  } else if (const auto step = guide.Step()) {
    key = step->Id.Get();
  } else {
    key = "complete";
  }
  if (LastGuideKey != key) {
    if (!GuideHidden() && !guide.Complete) BriefingOpen = true;
    LastGuideKey = key;
  }
  if (GuideHidden() || guide.Complete) BriefingOpen = false;
}

void ZivurUvuv::DrawGuide() {
  if (!Guide || ReportOpen) return;
  Canvas->Offset = {0, 0};
  const TutorialGuide guide = *Guide;
  if (!GuideHidden() && GuideCardVisible()) {
    if (!BriefingOpen && !guide.Complete) DrawGuideHighlight(guide);
    DrawGuideCard(guide);
    if (BriefingOpen) DrawBriefing(guide);
  } else if (GuideHidden() && !guide.Complete) {
    if (Canvas->Button("GUIDE", 1256, 830, 80, 24, !BriefingOpen)) SetGuideHidden(false);
  }
}

std::string ZivurUvuv::DetourTitle() const {
  const std::string_view phase = State.IsNull() ? std::string_view() : std::string_view(State->Phase.Get());
  if (phase == "Defeated") return "Found a successor";
  if (phase == "FinalStand") return "Hold the home line";
  return "Recover and redeploy";
}

void ZivurUvuv::DrawGuideCard(const TutorialGuide& guide) {
  PixelCanvas& c = *Canvas;
  c.Interactive = !BriefingOpen;
  c.Panel(TickerPanel.X, TickerPanel.Y, TickerPanel.Width, TickerPanel.Height, true);
  const std::string header = guide.Complete ? std::string("FIELD GUIDE COMPLETE")
                             : guide.Detour ? std::string("FIELD GUIDE / DETOUR")
                                            : "FIELD GUIDE " + Count(guide.Current + 1) + "/" +
                                                  Count(static_cast<std::int64_t>(guide.Steps.Count()));
  c.Text(header, 40, 678, Accent, 1);
  if (!guide.Complete && c.Button("MORE", 184, 674, 64, 22)) BriefingOpen = true;
  if (c.Button(guide.Complete ? "OK" : "HIDE", 252, 674, 64, 22)) SetGuideHidden(true);
  const auto step = guide.Step();
  const std::string title = guide.Complete ? std::string("Zone 0 cleared")
                            : guide.Detour ? DetourTitle()
                                           : (step ? step->Title.Get() : std::string());
  c.TextWithin(title, 40, 700, Ink, 2, 274);
  c.TextWithin(guide.Complete ? std::string("Your company holds the road beyond zone 0.") : GuidePath(guide.Action), 40,
               724, Dim, 1, 274);
  if (!guide.Progress.IsNull()) c.TextWithin(guide.Progress.Get(), 40, 746, Good, 1, guide.Action ? 168 : 274);
  if (guide.Action && c.Button("SHOW ME", 216, 740, 100, 22)) ShowMe(*guide.Action);
  c.Interactive = true;
}

void ZivurUvuv::DrawBriefing(const TutorialGuide& guide) {
  if (guide.Complete) return;
  PixelCanvas& c = *Canvas;
  c.Fill(0, 64, 1360, 708, Color(6, 10, 12, 170));
  c.Panel(BriefingPanel.X, BriefingPanel.Y, BriefingPanel.Width, BriefingPanel.Height, true);
  const std::int64_t steps = static_cast<std::int64_t>(guide.Steps.Count());
  c.Text(guide.Detour ? std::string("FIELD GUIDE / DETOUR")
                      : "FIELD GUIDE / STEP " + Count(guide.Current + 1) + " OF " + Count(steps),
         408, 194, Accent, 1);
  const auto step = guide.Step();
  c.TextWithin(guide.Detour ? DetourTitle() : (step ? step->Title.Get() : std::string()), 408, 216, Ink, 3, 544);
  int v = 260;
  for (const std::string& line : WrapWidth(guide.Instruction.Get(), 544, 1)) {
    c.Text(line, 408, v, Ink, 1);
    v += 19;
  }
  if (!guide.Progress.IsNull()) {
    c.Text(guide.Progress.Get(), 408, v + 4, Good, 1);
    v += 23;
  }
  c.TextWithin(GuidePath(guide.Action), 408, v + 4, Accent, 1, 544);
  c.Divider(408, 426, 544);

  // The steps in two columns, filled top to bottom.
  const std::int64_t rows = (steps + 1) / 2;
  for (std::int64_t i = 0; rows > 0 && i < steps; ++i) {
    const auto& each = guide.Steps[static_cast<std::size_t>(i)];
    const int x = 408 + 272 * static_cast<int>(i / rows);
    const int row = static_cast<int>(i % rows);
    const bool current = i == guide.Current;
    if (each.Done) {
      c.Fill(x, 444 + 20 * row, 10, 10, Good);
    } else {
      c.Border(x, 444 + 20 * row, 10, 10, current ? Accent : Dim * 0.7f);
    }
    c.TextWithin(each.Title.Get(), x + 18, 442 + 20 * row, each.Done ? Dim : current ? Accent : Ink, 1, 248);
  }

  if (guide.Action && c.Button("SHOW ME", 408, 578, 180, 36)) {
    ShowMe(*guide.Action);
    BriefingOpen = false;
  }
  if (c.Button("GOT IT", 600, 578, 150, 36)) BriefingOpen = false;
  if (c.Button("HIDE GUIDE", 782, 578, 170, 36)) SetGuideHidden(true);
}

// --- Breadcrumb -----------------------------------------------------------------------

std::string ZivurUvuv::GuidePath(const std::optional<TutorialAction>& action) const {
  if (!action) return "No order needed right now.";
  const TutorialAction& a = *action;
  std::string troop;
  if (!State.IsNull()) {
    const auto found = TroopOf(*State, a.TroopId);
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
std::optional<ZivurUvuv::GuideSpot> ZivurUvuv::GuideTarget(const TutorialGuide& guide) {
  if (!guide.Action || State.IsNull()) return std::nullopt;
  const TutorialAction& a = *guide.Action;
  const std::string& place = a.Place.Get();
  const std::string& control = a.Control.Get();
  // Recorded rectangles are in canvas coordinates.
  const auto drawn = [this](std::string_view id) -> std::optional<GuideSpot> {
    const std::optional<Rectangle> r = Controls.Find(id);
    if (!r) return std::nullopt;
    return GuideSpot{*r, false};
  };

  // 1. The tab.
  const GameTab wanted = WantedTab(place);
  if (Tab != wanted) {
    if (wanted == GameTab::Personnel && IsDossierTab(Tab)) return drawn("dossier.tab.personnel");
    return drawn("nav." + Core::InvariantLower(NavId(TabText(wanted))));
  }
  // 2. The camp's view.
  if (Tab == GameTab::Camp) {
    const CampView view = Camp->View();
    if (place == "camp-facilities" && view != CampView::Facilities) return drawn("camp.tab.facilities");
    if (place == "camp-operations" && view != CampView::Operations) return drawn("camp.tab.operations");
    if (place == "camp-bags" && view != CampView::MedicBags) return drawn("camp.tab.medic-bags");
  }
  // 3. The orders panel.
  if (place == "orders" && !FieldView->Orders.OrdersOpen) return drawn("field.orders.toggle");
  // 4. The troop: its row when the roster shows it, else the roster's header
  // (scroll to it) or, when the filter hides it, the ALL filter.
  if (!a.TroopId.IsNull() && a.TroopId.Get() != SelectedId) {
    if (Tab != GameTab::Defense || RosterOpen) {
      if (auto row = drawn("roster.row." + a.TroopId.Get())) return row;
      const auto list = RosterList();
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
    if (Camp->PouchQuantity < *quantity) return drawn("camp.medic-bags.quantity-up");
    if (Camp->PouchQuantity == *quantity) return drawn("camp.medic-bags.load");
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
    if (!cell || Camera.Zoom < 0.55f) return std::nullopt;
    const Vector2 point = SquadCellPoint(0, *cell, ZoneLayout(State->Zone)->RoadWidth);
    if (const auto square = CellSquare(point, Camera.Zoom)) return GuideSpot{*square, true};
  }
  return std::nullopt;
}

void ZivurUvuv::DrawGuideHighlight(const TutorialGuide& guide) {
  const auto target = GuideTarget(guide);
  if (!target) return;
  PixelCanvas& c = *Canvas;
  c.Offset = target->second ? ContentOffset : Point{0, 0};
  const Rectangle& r = target->first;
  const float p = static_cast<float>(0.8 + 0.2 * std::sin(6.0 * Now));
  if (r.Width < 48) c.Fill(r.X, r.Y, r.Width, r.Height, Accent * (0.3f * p));
  c.Border(r.X - 3, r.Y - 3, r.Width + 6, r.Height + 6, Accent * (0.45f * p));
  Brackets(r.X - 6, r.Y - 6, r.Width + 12, r.Height + 12, Accent * p, 10);
  Brackets(r.X - 7, r.Y - 7, r.Width + 14, r.Height + 14, Accent * p, 11);
  c.Offset = {0, 0};
}

// --- SHOW ME --------------------------------------------------------------------------

void ZivurUvuv::ShowMe(const TutorialAction& action) {
  const std::string& place = action.Place.Get();
  Destination to{.Tab = WantedTab(place)};
  // Every SHOW ME leaves the camp on exactly the view of its step.
  to.Camp = place == "camp-operations" ? CampView::Operations
            : place == "camp-bags"     ? CampView::MedicBags
                                       : CampView::Facilities;
  to.CampOnly = true;
  to.ClearBuildSite = place == "camp-facilities";
  if (!State.IsNull()) {
    const auto troop = TroopOf(*State, action.TroopId);
    if (!troop.IsNull()) to.TroopId = troop->Id().Get();  // the roster's filter and scroll follow
  }
  if (place == "camp-bags") to.PouchQuantity = WantedPouch(action.Value);
  if (place == "orders") to.Orders = true;
  if (place == "defense") to.Roster = action.Control == "cell";
  Navigate(to);
  if (place == "defense") {
    Camera.Zoom = 1.0f;
    Camera.Position = Vector2{770.0f, Bend(470.0f) + 460.0f} - FieldCenter;
    ClampCamera();
  }
}

}  // namespace Brindlemoor
