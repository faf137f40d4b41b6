// [SECTION] Game frame: what is drawn around every tab screen once a company
// state is loaded.
//
//   y 0..64     header: name, zone and phase, five resources (stock, rate,
//               tooltip), wave, connection light, REPORT, MENU (and its list)
//   y 64..772   the battlefield (dimmed under every tab but DEFENSE), the
//               content panel and the tab's screen, the roster
//   y 772..860  command bar: the five navigation tabs and the status line
//
// The field and the tab's screen draw in game-area coordinates (canvas offset
// ContentOffset); the header and the command bar draw with offset (0, 0).
#include <algorithm>
#include <limits>

#include "Brindlemoor/CommandBar.h"
#include "Brindlemoor/HeaderTexts.h"
#include "Brindlemoor/ZivurUvuv.h"
#include "Brindlemoor/company/DossierFrame.h"
#include "Brindlemoor/company/RosterScreen.h"
#include "Brindlemoor/field/FieldScreen.h"
#include "Brindlemoor/field/PlotMenuScreen.h"
#include "Brindlemoor/overlays/GuideOverlay.h"
#include "Brindlemoor/overlays/ReportOverlay.h"
#include "Quorvane.Core/Errors.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/ReportSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using Core::Decimal;
using Core::Ref;

namespace {

// A rectangle drawn under the canvas offset, in canvas coordinates.
ZivurUvuv::Rectangle Shifted(const ZivurUvuv::Rectangle& r, ZivurUvuv::Point offset) {
  return {r.X + offset.X, r.Y + offset.Y, r.Width, r.Height};
}

// The report events not yet acknowledged, over every category.
std::int64_t UnreadEvents(const Domain::CompanyState& state) {
  const Domain::ReportState& report = *state.Report;
  std::int64_t unread = 0;
  for (const auto& [category, count] : report.Totals) {
    const std::int64_t* acknowledged = report.AcknowledgedTotals.TryGet(category);
    // A category that was never acknowledged counts in full: totals of 5 and 3, with only the
    // first acknowledged up to 4, give 1 + 3 = 4 unread.
    unread += count - (acknowledged != nullptr ? *acknowledged : 0);
  }
  return unread;
}

}  // namespace

// --- The frame ----------------------------------------------------------------

void ZivurUvuv::DrawGame() {
  PixelCanvas& c = *Canvas;
  // Nothing under a modal sheet or under the chat panel reacts to the pointer.
  c.Interactive = !Modal() && !ChatCovers(c.Pointer);
  c.Offset = ContentOffset;
  FieldView->FieldHover.reset();
  // Last frame's rectangles are saved before the list is emptied, so a full set is at hand while
  // this frame's list is still being filled.
  LastFieldPanelRects = std::move(FieldPanelRects);
  FieldPanelRects.clear();

  // This copy keeps the company state alive for the whole frame. LOG OUT, handled inside
  // DrawHeader, sets State to null while the header still holds a reference to the state it draws.
  const Ref<Domain::CompanyState> state = State;
  const bool field = Tab == GameTab::Defense;
  // Every other tab draws over a dimmed field with its front pass; the field's
  // own tab draws its units before the front pass.
  DrawBattlefield(ViewedZone(state), !field, !field);
  const bool dossier = IsDossierTab(Tab);
  if (!field && Tab != GameTab::Exchange) c.Panel(338, 212, 1000, dossier ? 660 : 612, false);
  // Cleared on every frame spent on another tab, so the plot menu is not still open on the return
  // to DEFENSE.
  if (!field) PlotMenus->PlotMenu.reset();

  if (dossier) {
    DrawDossier();
  } else if (field) {
    DrawDefense();
    DrawFieldPanels(state);
  } else if (Tab == GameTab::Camp) {
    DrawCamp();
  } else if (Tab == GameTab::Campaign) {
    DrawFront();
  } else if (Tab == GameTab::Exchange) {
    DrawMarket();
  } else if (Tab == GameTab::Recruit) {
    DrawRecruitment();
  }
  if (RosterShown()) DrawRoster(state);

  c.Offset = {0, 0};
  DrawHeader(state);
  // Switched back on only after the header, so a modal sheet or the chat panel blocks the header's
  // buttons as well as the tab's screen.
  c.Interactive = true;
}

// --- Header -------------------------------------------------------------------

void ZivurUvuv::DrawHeaderFrame() {
  if (!Canvas->Frame("header", {0, 0, 1360, 64})) Canvas->Fill(0, 0, 1360, 64, Shade);
}

void ZivurUvuv::DrawHeader(const Ref<Domain::CompanyState>& state) {
  PixelCanvas& c = *Canvas;
  DrawHeaderFrame();
  c.TextWithin(state->Name.Get(), 24, 15, Ink, 3, 400);
  c.Text("ZONE " + Core::Format(state->Zone, "00") + " / " + state->Phase.Get(), 24, 44, Accent, 1);

  const auto& resources = HeaderResources();
  for (std::size_t i = 0; i < resources.size(); ++i) {
    const std::string& resource = resources[i];
    // Columns start at 440, 552, 664, 776 and 888. The last one ends at 888 + 106 = 994, just left
    // of the wave text at 1012, so a sixth would run into it.
    const int x = 440 + 112 * static_cast<int>(i);
    const Decimal* held = state->Depot.TryGet(resource);
    const Decimal stock = held != nullptr ? *held : Decimal();
    const Ref<Domain::ResourceForecast> forecast = ForecastOf(resource);
    const Decimal net = forecast->Net();

    const Quorvane::Engine::Texture2D* icon = c.Art ? c.Art->Sprite("resources/" + resource + ".png", 24) : nullptr;
    if (icon != nullptr) {
      c.Sprite(icon, Vector2{static_cast<float>(x + 12), 45.0f}, 1.0f);
    } else {
      c.Text(Core::AsciiUpper(resource.substr(0, 1)), x + 6, 25, Dim, 2);
    }
    // One decimal is shown below 100 and whole units from there on: 42.5 stays 42.5, while 1250.4
    // becomes 1250. The text starts 30 in and may be 76 wide, which ends it at the 106 width of
    // the tooltip area.
    c.TextWithin(Core::Format(stock, stock < Decimal(100) ? "0.#" : "0"), x + 30, 14, StockColor(stock, net), 2, 76);
    // A net rate smaller than one RateStep in either direction stays Dim, so tiny drifts are not
    // coloured as a gain or a loss.
    const Color rateColor = net >= RateStep() ? Good : net <= -RateStep() ? Danger : Dim;
    c.TextWithin(Rate(net), x + 30, 40, rateColor, 1, 76);
    Tip({x, 8, 106, 48}, ResourceTip(*state, resource, stock, forecast));
  }

  c.Text("WAVE " + Core::Format(state->Wave, "00"), 1012, 18, Ink, 2);
  c.Fill(1013, 45, 6, 6, Online ? Good : Danger);
  c.Text(Online ? "CONNECTED" : "CONNECTION LOST", 1024, 42, Online ? Dim : Danger, 1);

  const std::int64_t unread = UnreadEvents(*state);
  if (c.Button(ReportLabel(unread), 1132, 14, 124, 36, !ReportView->ReportOpen, false, false, unread > 0)) {
    ReportView->ReportOpen = true;
  }
  if (c.Button("MENU", 1264, 14, 80, 36, !ReportView->ReportOpen, MenuOpen)) MenuOpen = !MenuOpen;

  // Tested after the MENU button has been handled, so a click shows or hides the list within the
  // same frame.
  if (MenuOpen) {
    // Plain canvas buttons: they work offline too.
    c.Panel(1150, 66, 194, 104, true);
    const ScreenContext ctx = Screens();
    const bool hidden = GuideView->GuideHidden(ctx);
    if (c.Button(hidden ? "SHOW GUIDE" : "HIDE GUIDE", 1162, 78, 170, 34, GuideView->Guide.has_value())) {
      GuideView->SetGuideHidden(ctx, !hidden);
      MenuOpen = false;
    }
    // Logout discards PendingCommand, so the button depends on no order waiting for its answer.
    if (c.Button("LOG OUT", 1162, 120, 170, 34, !PendingCommand && !ReportView->ReportOpen)) {
      MenuOpen = false;
      // Logout sets State to null and drops the guide, so code added after this call must not rely
      // on either.
      Logout("SIGNED OUT. YOUR COMPANY CONTINUES ON THE SERVER.");
    }
  }
}

std::string ZivurUvuv::ResourceTip(const Domain::CompanyState& state, std::string_view resource, const Decimal& stock,
                                   const Ref<Domain::ResourceForecast>& forecast) const {
  std::string name(resource);
  if (!name.empty()) name = Core::AsciiUpper(name.substr(0, 1)) + name.substr(1);
  const Decimal* atExchange = state.Exchange.TryGet(std::string(resource));
  std::string tip = name + ": " + Amount(stock) + " in the home depot, " +
                    Amount(atExchange != nullptr ? *atExchange : Decimal()) + " at the exchange.";

  const Domain::CompanyDisplay& display = state.Display ? *state.Display : *EmptyDisplay();
  if (display.EconomyRunning) {
    std::string flows;
    for (const auto& gain : forecast->Gains) {
      if (gain) flows += "\n" + Rate(gain->PerHour) + " " + gain->Source.Get();
    }
    for (const auto& loss : forecast->Losses) {
      // PerHour is negated for losses, so a loss of 3 is written as a rate of -3 beside the gains.
      if (loss) flows += "\n" + Rate(-loss->PerHour) + " " + loss->Source.Get();
    }
    if (flows.empty()) {
      tip += "\nNo steady income or upkeep.";
    } else {
      const Decimal net = forecast->Net();
      tip += flows + "\nNet " + Rate(net);
      // Only a shrinking stock that is not yet empty gets a duration. The test also keeps the
      // divisor below above zero.
      if (net < Decimal() && stock > Decimal()) {
        try {
          // Stock divided by the hourly loss gives hours, and 36000 turns them into ticks: 50 in
          // stock at -20 an hour lasts 2.5 hours, or 90000 ticks. The text is appended only once
          // this has worked, so an overflow leaves the sentence whole.
          const std::int64_t ticks = Decimal::Truncate(stock / -net * Decimal(36000)).ToInt64();
          tip += ", lasts about " + Domain::ReportSystem::Duration(ticks);
        } catch (const Core::OverflowError&) {
          // Lasts beyond any span a duration can name: no figure.
        }
      }
      tip += ".";
    }
  } else {
    tip += "\nUpkeep and production start with defense.";
  }

  Decimal coming;
  std::int64_t first = std::numeric_limits<std::int64_t>::max();
  bool any = false;
  for (const auto& shipment : state.Shipments) {
    // Goods bound for the exchange, already delivered or stranded there are not on their way to
    // the depot.
    if (!shipment || shipment->ToExchange || shipment->Delivered || shipment->StrandedAtExchange) continue;
    if (!(shipment->Resource == resource)) continue;
    // A sum too large for Decimal must not cost the player the tooltip. The shipment still counts
    // towards the earliest arrival.
    try {
      coming += shipment->Amount;
    } catch (const Core::OverflowError&) {
    }
    first = std::min(first, shipment->ArrivalTick);
    any = true;
  }
  // Without this check first would still hold the largest possible tick when nothing is coming.
  // Arrivals at ticks 900 and 400 leave it at 400.
  if (any) tip += "\n" + Amount(coming) + " more on the way home, first in " + Remaining(first) + ".";
  tip +=
      "\nDeliveries, bounties and purchases are not in the rate. Only depot stock pays wages, feeds troops and builds.";
  return tip;
}

// --- Command bar --------------------------------------------------------------

void ZivurUvuv::DrawCommandBar() {
  PixelCanvas& c = *Canvas;
  if (!c.Frame("command-bar", {0, 772, 1360, 88})) c.Fill(0, 772, 1360, 88, Shade);
  const bool loaded = !State.IsNull();
  if (loaded) {
    // Unlike DrawGame, this looks only at modal sheets and not at the chat panel.
    c.Interactive = !Modal();
    DrawNav(State);
    c.Interactive = true;
  }
  // The status line stops short of the FEEDBACK button (or of the chat and
  // guide buttons on the sign-in screen).
  const int n = loaded ? (FeedbackToggle().X - 40) / 6 : GuideButtonShown() ? 180 : 195;
  // The width is n steps of 6, at least one. With FEEDBACK at x 1000, n is (1000 - 40) / 6 = 160,
  // so the line may run from 28 to 988 and stops 12 short of the button.
  c.TextWithin(Status, 28, 834, Offline ? Danger : Dim, 1, 6 * std::max(1, n));
}

void ZivurUvuv::DrawNav(const Ref<Domain::CompanyState>& state) {
  const auto items = Attention(state);
  const auto urgent = std::count_if(items.begin(), items.end(), [](const AttentionItem& i) { return i.Urgent; });
  // Several tabs can share one command bar entry, so the open tab is mapped to its entry's id
  // before comparing.
  const std::string current = NavId(TabText(Tab));
  for (const NavTab& tab : NavTabs()) {
    const Rectangle r = NavRect(tab.Id);
    // Urgent items of every kind are counted on the DEFENSE entry: two of them add "  (2)" to its
    // label and a red mark.
    const bool alarm = tab.Id == "DEFENSE" && urgent > 0;
    const std::string label =
        alarm ? tab.Label + "  (" + Core::ToText(static_cast<std::int64_t>(urgent)) + ")" : tab.Label;
    if (Canvas->Tab(label, r.X, r.Y, r.Width, r.Height, current == tab.Id)) {
      // COMPANY stands for a group of tabs and leads to the one held in CompanyTab. An id that
      // names no tab falls back to DEFENSE.
      Navigate(Destination{.Tab = tab.Id == "COMPANY" ? Dossier->CompanyTab
                                                      : TabFromText(tab.Id).value_or(GameTab::Defense)});
    }
    // GuideTarget finds the entry under this key to highlight it, so the prefix and the lower case
    // must match on both sides.
    Controls.Record("nav." + Core::InvariantLower(tab.Id), Shifted(r, Canvas->Offset));
    if (alarm) Canvas->Fill(r.X + r.Width - 18, r.Y + 16, 7, 7, Danger);
  }
}

ZivurUvuv::Rectangle ZivurUvuv::NavRect(std::string_view tab) { return Brindlemoor::NavRect(tab); }

// --- Queries --------------------------------------------------------------------

Ref<Domain::TroopState> ZivurUvuv::Selected() const {
  if (!State) return nullptr;
  for (const auto& troop : State->Troops) {
    // The selection is kept as an id, not a reference, so it survives the replacement of State by
    // each poll. The result is null without a company or a matching troop.
    if (troop && troop->Id() == SelectedId) return troop;
  }
  return nullptr;
}

bool ZivurUvuv::RosterShown() const {
  // On DEFENSE the roster is a panel the player can close; elsewhere it is part of the screen.
  if (Tab == GameTab::Defense) return Roster->RosterOpen;
  return Tab != GameTab::Exchange;
}

bool ZivurUvuv::FieldPointerFree() const {
  if (Tab != GameTab::Defense) return false;
  // The panels tested with p are laid out in game-area coordinates, while ChatCovers takes the raw
  // canvas pointer.
  const Point p = Canvas->Pointer - Canvas->Offset;
  if (p.Y < 214 || p.Y > 891 || p.X < 0 || p.X > 1359) return false;
  if (ChatCovers(Canvas->Pointer)) return false;
  // The guide card is laid out in canvas coordinates, so 120 is taken off again: a p.Y of 820 is
  // tested as 700.
  if (GuideCardVisible() && TickerPanel.Contains({p.X, p.Y - 120})) return false;
  if (Roster->RosterOpen && RosterPanel.Contains(p)) return false;
  if (FieldView->Orders.OrdersOpen && OrdersPanel.Contains(p)) return false;
  // The remaining field panels have the last word; the roster and orders panels above block the
  // field only while open.
  return !OverFieldPanel(p);
}

}  // namespace Brindlemoor
