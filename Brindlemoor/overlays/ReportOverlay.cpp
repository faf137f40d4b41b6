// The return report: the modal sheet that tells a returning player what
// happened while the client was closed and what is dangerous now.
//
// Nothing is kept between frames: every frame the sheet is open, the report is
// built afresh from State, World and ShownTick (ReportSystem::Build), so it
// follows new polls while the player reads.
//
// Layout (screen coordinates, offset zero):
//   backdrop, raised panel, title and period line
//   four figure boxes: ZONE, PHASE, NEW EVENTS, KILLS SINCE
//   dangers | history           (no dangers: a green banner, history full width)
//   rule, ACKNOWLEDGE ... AND CLOSE, CLOSE, KEEP UNREAD, two hint lines
//
// Every danger card, group header and event line is a link (OpenLink): its tab,
// maybe its troop, and the sheet closes without acknowledging anything. The
// acknowledgement builds its own order, since Command refuses every order
// while the sheet is open.
#include "Brindlemoor/overlays/ReportOverlay.h"

#include <algorithm>

#include "Brindlemoor/Navigation.h"
#include "Brindlemoor/ScreenContext.h"
#include "Brindlemoor/ZivurUvuvConstants.h"
#include "Brindlemoor/overlays/TextWrap.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/TextUtil.h"
#include "Quorvane.Domain/EventSubject.h"
#include "Quorvane.Domain/ReportSystem.h"

namespace Brindlemoor {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using C = ZivurUvuvConstants;
using Color = Quorvane::Engine::Color;
using Rectangle = Quorvane::Engine::Rectangle;
using PixelCanvas = Quorvane::Engine::PixelCanvas;

namespace {

constexpr Color SheetLine{73, 75, 70};

std::string Decimal(std::int64_t value) { return Core::FormatInteger(value, "0"); }

// The heading colour of a category in the history column.
Color GroupColour(std::string_view category) {
  if (category == "Loss") return C::Danger;
  if (category == "Supply") return C::Accent;
  return C::Ink;
}

bool Inside(const PixelCanvas& c, const Rectangle& r) { return c.Interactive && r.Contains(c.Pointer - c.Offset); }

}  // namespace

// --- Tables -----------------------------------------------------------------------

std::string Label(std::string_view category) {
  static const std::vector<std::pair<std::string_view, std::string_view>> labels = {
      {"Loss", "LOSSES"},    {"Territory", "TERRITORY"}, {"Supply", "SUPPLY"},
      {"Combat", "BATTLES"}, {"National", "NATIONAL"},   {"Completion", "COMPLETED"},
      {"Market", "MARKET"},  {"Info", "ROUTINE"},        {"Gear", "GEAR"},
  };
  for (const auto& [id, label] : labels) {
    if (id == category) return std::string(label);
  }
  return Core::InvariantUpper(category);
}

std::string LinkTab(std::string_view category, const Core::Text& subject) {
  const std::string kind = Domain::EventSubject::Parse(subject).first;
  if (kind == "item") return "GEAR";
  if (kind == "facility") return "CAMP";
  if (kind == "listing") return "EXCHANGE";
  static const std::vector<std::pair<std::string_view, std::string_view>> tabs = {
      {"Loss", "PERSONNEL"},  {"Territory", "CAMPAIGN"}, {"Supply", "CAMP"},
      {"Combat", "DEFENSE"},  {"National", "CAMPAIGN"},  {"Completion", "PERSONNEL"},
      {"Market", "EXCHANGE"}, {"Info", "DEFENSE"},       {"Gear", "GEAR"},
  };
  for (const auto& [id, tab] : tabs) {
    if (id == category) return std::string(tab);
  }
  return "DEFENSE";
}

// --- World document ---------------------------------------------------------------

// "nations" that is not an array gives no deadline; a collapsing nation whose
// "id" is not a string counts as the id "" (it is the company's only through an
// empty allegiance or a committed evacuation); the first nation that is the
// company's decides, and a "deadlineTick" that is not a 64-bit integer there
// gives no deadline.
std::optional<std::int64_t> EvacuationDeadline(const JsonElement& world, const Domain::CompanyState& state) {
  if (!world.IsObject()) return std::nullopt;
  const JsonElement nations = world.Get("nations");
  if (!nations.IsArray()) return std::nullopt;
  const std::string allegiance(state.Allegiance.Get());
  const bool committed = state.Evacuation->Committed;
  for (std::size_t i = 0; i < nations.Count(); ++i) {
    const JsonElement nation = nations[i];
    if (!nation.IsObject()) continue;
    const JsonElement collapse = nation.Get("collapse");
    if (!collapse.IsObject()) continue;
    std::string id;
    if (!nation.Get("id").TryGetString(id)) id.clear();
    if (!(allegiance.empty() || allegiance == id || committed)) continue;
    std::int64_t deadline = 0;
    const JsonElement tick = collapse.Get("deadlineTick");
    if (tick.IsNumber() && tick.TryGetInt64(deadline)) return deadline;
    return std::nullopt;
  }
  return std::nullopt;
}

// --- The sheet -----------------------------------------------------------------------

void ReportOverlay::Draw(ScreenContext& ctx) {
  if (ctx.State().IsNull()) return;
  PixelCanvas& c = ctx.Canvas();
  c.Offset = {0, 0};
  c.Interactive = true;
  const Domain::CompanyState& state = *ctx.State();
  const std::int64_t shownTick = ctx.ShownTick();
  const Domain::ReturnReport report =
      Domain::ReportSystem::Build(state, shownTick, EvacuationDeadline(ctx.World(), state));

  // Frame and heading.
  c.Fill(0, 75, 1360, 752, Color(6, 10, 12, 235));
  c.Panel(48, 88, 1264, 730, true);
  c.Text("COMPANY RETURN REPORT", 76, 110, C::Accent, 3);
  const std::string period =
      report.EverAcknowledged ? "SINCE YOUR LAST ACKNOWLEDGEMENT " +
                                    Domain::ReportSystem::Duration(shownTick - report.SinceTick) + " AGO (WORLD TIME)"
                              : std::string("SINCE THE COMPANY WAS FOUNDED");
  c.Text(period, 1284 - c.TextWidth(period, 2, C::Ink), 114, C::Ink, 2);

  // The figures.
  const std::pair<std::string, std::string> figures[] = {
      {"ZONE", Decimal(state.Zone)},
      {"PHASE", std::string(state.Phase.Get())},
      {"NEW EVENTS", Decimal(report.Unacknowledged)},
      {"KILLS SINCE", Decimal(report.KillsSince)},
  };
  int bx = 76;
  for (const auto& [label, value] : figures) {
    const int w = std::max(150, c.TextWidth(value, 3, C::Ink) + 36);
    c.Fill(bx, 150, w, 58, Color(24, 31, 34));
    c.Border(bx, 150, w, 58, SheetLine);
    c.Text(label, bx + 14, 160, C::Dim, 1);
    c.Text(value, bx + 14, 182, C::Ink, 3);
    bx += w + 12;
  }

  // The body. A link closes the sheet: the rest of this frame draws nothing more.
  if (!report.Dangers.empty()) {
    DrawDangers(ctx, report.Dangers, 76, 232, 440, 742);
    if (!ReportOpen) return;
    DrawHistory(ctx, report.Groups, 548, 232, 736, 742);
  } else {
    c.Fill(76, 224, 1208, 36, Color(26, 40, 34));
    c.Fill(76, 224, 3, 36, C::Good);
    c.Text("NO CURRENT DANGER IN LIVE STATE. HISTORY BELOW MAY STILL NEED ACTION.", 92, 235, C::Good, 2);
    DrawHistory(ctx, report.Groups, 76, 280, 1208, 742);
  }
  if (!ReportOpen) return;

  // The footer.
  c.Fill(76, 750, 1208, 1, SheetLine);
  const std::string acknowledge = "ACKNOWLEDGE " + Decimal(report.Unacknowledged) + " EVENT" +
                                  (report.Unacknowledged == 1 ? "" : "S") + " AND CLOSE";
  if (ctx.Btn(acknowledge, 76, 764, 440, report.Unacknowledged > 0, false, false, std::nullopt, true)) {
    ctx.Acknowledge(report.ThroughSequence);
  }
  if (ReportOpen && c.Button("CLOSE, KEEP UNREAD", 532, 764, 260, 36)) ReportOpen = false;
  c.Text("SELECT A LINE TO OPEN ITS TAB AND TROOP.\nTHE SERVER KEEPS RUNNING WHILE YOU READ; NOTHING PAUSES.", 816, 765,
         C::Dim, 1);
}

void ReportOverlay::DrawDangers(ScreenContext& ctx, const Core::List<ReportDanger>& dangers, int x, int y, int width,
                                int bottom) {
  PixelCanvas& c = ctx.Canvas();
  c.Text("CURRENT DANGER", x, y, C::Danger, 2);
  c.Text("LIVE STATE NOW", x + width - c.TextWidth("LIVE STATE NOW", 1, C::Dim), y + 4, C::Dim, 1);
  int t = y + 34;
  for (const ReportDanger& danger : dangers) {
    const std::vector<std::string> lines = WrapTo(c, danger.Text.Get(), width - 8, 1, 4);
    const int h = static_cast<int>(lines.size()) * 22 + 36;
    if (t + h > bottom) {
      c.Text("MORE DANGERS NOT SHOWN; RESOLVE THE ABOVE FIRST.", x, t, C::Dim, 1);
      return;
    }
    const Rectangle card{x - 8, t - 6, width + 8, h};
    c.Fill(card.X, card.Y, card.Width, card.Height, Inside(c, card) ? Color(42, 52, 56) : Color(26, 33, 36));
    const bool critical = danger.Severity.Get() == "Critical";
    const Color stripe = critical ? C::Danger : C::Accent;
    c.Fill(x - 8, t - 6, 3, h, stripe);
    c.Text(std::string(critical ? "CRITICAL" : "WARNING") + " / " + Label(danger.Category.Get()), x + 4, t, stripe, 1);
    const std::string link = "OPEN " + LinkTab(danger.Category.Get(), danger.Subject) + " >";
    c.Text(link, x + width - 6 - c.TextWidth(link, 1, C::Dim), t, C::Dim, 1);
    for (std::size_t n = 0; n < lines.size(); ++n) {
      c.Text(lines[n], x + 4, t + 26 + 22 * static_cast<int>(n), C::Ink, 1);
    }
    if (c.Hit(card)) {
      OpenLink(ctx, danger.Category.Get(), danger.Subject);
      return;
    }
    t += h + 10;
  }
}

std::vector<std::size_t> HistoryShares(const std::vector<std::vector<int>>& blocks, int y, int bottom) {
  std::vector<std::size_t> shown(blocks.size(), 0);
  std::int64_t used = 38 * static_cast<std::int64_t>(blocks.size());
  for (std::size_t g = 0; g < blocks.size(); ++g) {
    if (blocks[g].empty()) continue;
    shown[g] = 1;
    used += blocks[g][0];
  }
  for (bool added = true; added;) {
    added = false;
    for (std::size_t g = 0; g < blocks.size(); ++g) {
      if (shown[g] >= blocks[g].size()) continue;
      const int h = blocks[g][shown[g]];
      if (y + 34 + used + h > bottom) continue;
      ++shown[g];
      used += h;
      added = true;
    }
  }
  return shown;
}

void ReportOverlay::DrawHistory(ScreenContext& ctx, const Core::List<ReportGroup>& groups, int x, int y, int width,
                                int bottom) {
  PixelCanvas& c = ctx.Canvas();
  c.Text("SINCE LAST ACKNOWLEDGED", x, y, C::Accent, 2);
  c.Text("HISTORY", x + width - c.TextWidth("HISTORY", 1, C::Dim), y + 4, C::Dim, 1);
  if (groups.empty()) {
    c.Text("NO NEW EVENTS.", x, y + 34, C::Dim, 2);
    return;
  }
  // Every event's message, cut to its first two lines.
  std::vector<std::vector<std::vector<std::string>>> wrapped;
  std::vector<std::vector<int>> blocks;
  for (const ReportGroup& group : groups) {
    auto& lines = wrapped.emplace_back();
    auto& heights = blocks.emplace_back();
    for (const auto& event : group.Lines) {
      lines.push_back(WrapTo(c, event->Message.Get(), width - 124, 1, 2));
      heights.push_back(24 * static_cast<int>(lines.back().size()));
    }
  }
  const std::vector<std::size_t> shares = HistoryShares(blocks, y, bottom);

  int t = y + 34;
  for (std::size_t g = 0; g < groups.Count(); ++g) {
    const ReportGroup& group = groups[g];
    if (t + 32 > bottom) return;
    const Rectangle bar{x - 8, t - 4, width + 8, 28};
    c.Fill(bar.X, bar.Y, bar.Width, bar.Height, Inside(c, bar) ? Color(58, 68, 68) : Color(35, 44, 48));
    const std::string heading = Label(group.Category.Get()) + " " + Decimal(group.Count);
    c.Text(heading, x, t, GroupColour(group.Category.Get()), 2);
    const std::size_t shown = shares[g];
    if (static_cast<std::int64_t>(shown) < group.Count) {
      const std::string note =
          shown == 0 ? std::string("OLDER THAN THE KEPT LOG")
                     : "NEWEST " + Decimal(static_cast<std::int64_t>(shown)) + " OF " + Decimal(group.Count);
      c.Text(note, x + c.TextWidth(heading, 2, GroupColour(group.Category.Get())) + 16, t + 3, C::Dim, 1);
    }
    const std::string link = "OPEN " + LinkTab(group.Category.Get(), Core::Text()) + " >";
    c.Text(link, x + width - 6 - c.TextWidth(link, 1, C::Dim), t + 3, C::Dim, 1);
    if (c.Hit(bar)) {
      OpenLink(ctx, group.Category.Get(), Core::Text());
      return;
    }

    int r = t + 32;
    for (std::size_t i = 0; i < shown; ++i) {
      const auto& event = group.Lines[i];
      const std::vector<std::string>& lines = wrapped[g][i];
      const int h = blocks[g][i];
      if (r + h > bottom) break;
      const Rectangle row{x - 8, r - 4, width + 8, h};
      const bool hover = Inside(c, row);
      if (hover) c.Fill(row.X, row.Y, row.Width, row.Height, Color(30, 38, 41));
      c.Text(Domain::ReportSystem::Duration(ctx.ShownTick() - event->Tick) + " AGO", x, r, C::Dim, 1);
      for (std::size_t n = 0; n < lines.size(); ++n) {
        c.TextWithin(lines[n], x + 116, r + 24 * static_cast<int>(n), hover ? C::Accent : C::Ink, 1, width - 124);
      }
      if (c.Hit(row)) {
        OpenLink(ctx, event->Category.Get(), event->Subject);
        return;
      }
      r += h;
    }
    t = r + 6;
  }
}

// --- Links and the acknowledgement ------------------------------------------------------

void ReportOverlay::OpenLink(ScreenContext& ctx, std::string_view category, const Core::Text& subject) {
  const auto [kind, subjectId] = Domain::EventSubject::Parse(subject);
  const auto& id = subjectId;  // a lambda cannot capture a structured binding under every compiler
  Destination to{.Tab = TabFromText(LinkTab(category, subject)).value_or(GameTab::Defense)};
  if (kind == "troop" && !ctx.State().IsNull()) {
    const auto& troops = ctx.State()->Troops;
    if (std::any_of(troops.begin(), troops.end(), [&](const auto& troop) { return troop->Id() == id; })) {
      to.TroopId = id;
      to.KeepRoster = true;
    }
  }
  if (to.Tab == GameTab::Camp) {
    to.Camp = category == "Supply" ? CampView::Operations : CampView::Facilities;
    to.CampOnly = true;
  } else if (to.Tab == GameTab::Exchange) {
    to.Market = MarketView::Mine;
  } else if (to.Tab == GameTab::Gear) {
    to.GearTrade = false;
  }
  ctx.Navigate(to);
  ReportOpen = false;
}

}  // namespace Brindlemoor
