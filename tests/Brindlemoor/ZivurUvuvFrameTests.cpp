// The game frame: rates and stock colours (tables), the header's numbers and
// colours over a few states, the resource tooltip, the navigation tabs with the
// urgent count, the status line's cut, and where the pointer belongs to the field.
#include <cstdint>
#include <limits>

#include "Brindlemoor/CommandBar.h"
#include "Brindlemoor/HeaderTexts.h"
#include "Brindlemoor/field/PlotMenuScreen.h"
#include "Quorvane.Core/TextUtil.h"
#include "ZivurUvuvTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Core::Decimal;
using Quorvane::Core::Ref;
using Quorvane::Core::Text;
using Quorvane::Domain::CompanyState;
using Quorvane::Engine::Color;
using Quorvane::Engine::Rectangle;
using Quorvane::Engine::TextRun;

// Amounts are parsed from text so that a value such as 0.05 is exact. A binary double would
// already be off before the half-way rounding cases are reached.
Decimal D(const char* text) { return Decimal::Parse(text); }

// A forecast of one gain (positive net) or one loss (negative net).
Ref<Quorvane::Domain::ResourceForecast> Flow(const Decimal& net, const char* source = "Farms") {
  // The sign of net picks the list and is then dropped. Flow(-60) adds a line of 60 to Losses,
  // while 60 would go to Gains. Zero is not below zero, so it counts as a gain of 0.
  auto forecast = Ref<Quorvane::Domain::ResourceForecast>::New();
  auto line = Ref<Quorvane::Domain::FlowLine>::New(Text(source), net < Decimal() ? -net : net);
  (net < Decimal() ? forecast.Mut().Losses : forecast.Mut().Gains).Add(line);
  return forecast;
}

// Below ten the rate keeps one decimal and drops a trailing zero. From ten on it is a whole
// number. 9.96 becomes 10.0 and shows as +10, and 10.5 becomes +11, where rounding half to even
// would give 10. A rate that rounds to zero loses its sign, so -0.0499 is 0/h and not -0/h.
TEST(FrameRate, RatesPerHour) {
  for (const auto& [rate, text] : std::vector<std::pair<const char*, const char*>>{
           {"0.04", "0/h"},
           {"-0.0499", "0/h"},
           {"0", "0/h"},
           {"0.05", "+0.1/h"},  // halves away from zero
           {"2.5", "+2.5/h"},
           {"2.45", "+2.5/h"},
           {"-12", "-12/h"},
           {"9.96", "+10/h"},
           {"10.5", "+11/h"},
           {"-150", "-150/h"},
       }) {
    EXPECT_EQ(Rate(D(rate)), text) << rate;
  }
}

// The colour follows the hours left, stock / -net. 30 / 60 is half an hour and gives Accent, 30 /
// 150 is 0.2 hours and gives Danger. Both limits are strict: exactly one hour is still Ink and
// exactly 15 minutes still Accent. With no loss only a nearly empty stock matters. In the last
// case the quotient is far beyond the range of Decimal, and the answer must still be Ink and not
// an overflow error.
TEST(FrameRate, StockColours) {
  struct Case {
    const char* stock;
    const char* net;
    Color color;
  };
  for (const Case& c : std::vector<Case>{
           {"12.34", "0.04", ZivurUvuv::Ink},
           {"30", "-60", ZivurUvuv::Accent},   // 30 minutes left
           {"30", "-150", ZivurUvuv::Danger},  // 12 minutes
           {"0.5", "100", ZivurUvuv::Danger},  // almost empty whatever the rate
           {"100", "-100", ZivurUvuv::Ink},    // exactly an hour
           {"25", "-100", ZivurUvuv::Accent},  // exactly 15 minutes
           {"1", "0", ZivurUvuv::Ink},
           {"79228162514264337593543950335", "-0.0000000000000000000000000001", ZivurUvuv::Ink},  // beyond counting
       }) {
    EXPECT_EQ(StockColor(D(c.stock), D(c.net)), c.color) << c.stock << " " << c.net;
  }
}

// Slots start at x 24 and repeat every 262 px, a width of 252 plus a gap of 10. GEAR and RECRUIT
// share the COMPANY slot at 24 + 262 = 286. An unknown name falls back to the first slot but keeps
// its own text as its id.
TEST(FrameNav, RectanglesAndIds) {
  for (const auto& [tab, x, id] : std::vector<std::tuple<const char*, int, const char*>>{
           {"DEFENSE", 24, "DEFENSE"},
           {"GEAR", 286, "COMPANY"},
           {"RECRUIT", 286, "COMPANY"},
           {"CAMP", 548, "CAMP"},
           {"CAMPAIGN", 810, "CAMPAIGN"},
           {"EXCHANGE", 1072, "EXCHANGE"},
           {"ELSEWHERE", 24, "ELSEWHERE"},
       }) {
    EXPECT_EQ(ZivurUvuv::NavRect(tab), (Rectangle{x, 784, 252, 38})) << tab;
    EXPECT_EQ(NavId(tab), id) << tab;
  }
}

// The tests call single draw methods instead of running a whole frame, so SetUp does what the
// frame would: it supplies a company state and opens the canvas batch. Display is filled because
// several tests write forecasts into it.
class Frame : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Make({});
    auto state = Ref<CompanyState>::New();
    state.Mut().Id = Text("c1");
    state.Mut().Name = Text("The Lantern Company");
    state.Mut().Phase = Text("Defending");
    state.Mut().Display = Ref<Quorvane::Domain::CompanyDisplay>::New();
    game->State = state;
    game->Canvas->Begin();
  }
  CompanyState& S() { return game->State.Mut(); }
  // Clearing the records first limits the result to what this one call drew. The runs are copied
  // out, so an earlier list stays usable after the next call clears the records. Drawing also
  // handles a pending click, which is why tests call this after Click and ignore the result.
  std::vector<TextRun> Drawn(const std::function<void()>& draw) {
    device.Records.clear();
    draw();
    std::vector<TextRun> out;
    for (const auto* r : device.Texts()) out.push_back(r->Text);
    return out;
  }
  // The first text drawn at (x, y).
  static const TextRun* At(const std::vector<TextRun>& texts, int x, int y) {
    // The match is exact to the pixel, so moving a text in the layout makes this return null. The
    // pointer refers into the list passed in, which must outlive it. Callers therefore keep the
    // list in a variable.
    for (const auto& t : texts) {
      if (t.X == x && t.Y == y) return &t;
    }
    return nullptr;
  }
};

TEST_F(Frame, HeaderNumbersAndColours) {
  // Gold is left unset on purpose, to show that a missing resource reads as 0. Medical gets stock
  // but no forecast.
  S().Depot.Set("food", D("12.34"));
  S().Depot.Set("timber", Decimal(30));
  S().Depot.Set("iron", D("0.5"));
  S().Depot.Set("medical", D("149.5"));
  S().Zone = 4;
  S().Wave = 7;
  S().Display.Mut().Forecast.Set("food", Flow(D("0.04")));
  S().Display.Mut().Forecast.Set("timber", Flow(Decimal(-60)));
  S().Display.Mut().Forecast.Set("iron", Flow(Decimal(3)));
  auto texts = Drawn([&] { game->DrawHeader(game->State); });
  struct Expect {
    int x, y;
    const char* text;
    Color color;
  };
  // The resource columns are 112 px apart from x 470, with the stock at y 14 and the rate at y 40.
  // Stock and rate are coloured separately: timber has 30 / 60 = half an hour left, so the stock
  // is Accent, while its falling rate is Danger. Iron is the reverse, a stock of 0.5 in Danger
  // beside a rising rate in Good.
  for (const Expect& e : std::vector<Expect>{
           {470, 14, "12.3", ZivurUvuv::Ink},
           {470, 40, "0/h", ZivurUvuv::Dim},
           {582, 14, "0", ZivurUvuv::Danger},  // no gold at all
           {694, 14, "30", ZivurUvuv::Accent},
           {694, 40, "-60/h", ZivurUvuv::Danger},
           {806, 14, "0.5", ZivurUvuv::Danger},
           {806, 40, "+3/h", ZivurUvuv::Good},
           {918, 14, "150", ZivurUvuv::Ink},  // from 100 on, whole numbers
       }) {
    // The null check is an ASSERT because the next lines dereference the result.
    const TextRun* t = At(texts, e.x, e.y);
    ASSERT_NE(t, nullptr) << e.text;
    EXPECT_EQ(t->Text, e.text);
    EXPECT_EQ(t->Tint, e.color) << e.text;
  }
  // Without icons the first letters stand in.
  ASSERT_NE(At(texts, 446, 25), nullptr);
  EXPECT_EQ(At(texts, 446, 25)->Text, "F");
  EXPECT_EQ(Quorvane::Core::AsciiUpper(At(texts, 24, 44)->Text), "ZONE 04 / DEFENDING");
  EXPECT_EQ(Quorvane::Core::AsciiUpper(At(texts, 1012, 18)->Text), "WAVE 07");
  EXPECT_EQ(At(texts, 1024, 42)->Tint, ZivurUvuv::Danger);  // not online: CONNECTION LOST
  game->Online = true;
  texts = Drawn([&] { game->DrawHeader(game->State); });
  EXPECT_EQ(At(texts, 1024, 42)->Tint, ZivurUvuv::Dim);
}

// The count around its cap: the label must neither stop short of 999 nor pass it.
TEST(FrameLabels, ReportLabelCapsTheUnreadCountAt999) {
  // Zero and negative counts give the bare word. The largest 64-bit value checks that the cap is
  // applied without overflowing on the way.
  const std::vector<std::pair<std::int64_t, std::string>> cases{
      {-5, "REPORT"},
      {0, "REPORT"},
      {1, "REPORT 1"},
      {998, "REPORT 998"},
      {999, "REPORT 999"},
      {1000, "REPORT 999"},
      {std::numeric_limits<std::int64_t>::max(), "REPORT 999"}};
  for (const auto& [unread, label] : cases) EXPECT_EQ(ReportLabel(unread), label) << unread;
}

TEST_F(Frame, ReportButtonCountsUnreadEventsUpTo999) {
  // Each call draws the header again and so sees the totals as they are now. If no text starts
  // with REPORT, the empty result fails the comparison.
  const auto label = [&] {
    for (const auto& t : Drawn([&] { game->DrawHeader(game->State); })) {
      if (Quorvane::Core::AsciiUpper(t.Text).starts_with("REPORT")) return Quorvane::Core::AsciiUpper(t.Text);
    }
    return std::string();
  };
  EXPECT_EQ(label(), "REPORT");
  // Unread is the total less the acknowledged part, summed over the kinds: 1200 + (40 - 6) = 1234,
  // which the cap turns into REPORT 999. Cut to eight characters, that leaves a single 9.
  S().Report.Mut().Totals.Set("Combat", 1200);
  S().Report.Mut().Totals.Set("Loss", 40);
  S().Report.Mut().AcknowledgedTotals.Set("Loss", 6);
  // The recording canvas's wide fallback glyphs cut the label after eight characters.
  EXPECT_EQ(label(), "REPORT 9");
  // With all of Combat acknowledged, 40 - 6 = 34 remain. REPORT 34 is cut to REPORT 3.
  S().Report.Mut().AcknowledgedTotals.Set("Combat", 1200);
  EXPECT_EQ(label(), "REPORT 3");
  // A click opens the report; MENU then LOG OUT signs out.
  Click({1140, 20});
  Drawn([&] { game->DrawHeader(game->State); });
  EXPECT_TRUE(game->ReportView->ReportOpen);
  game->ReportView->ReportOpen = false;
  Click({1270, 20});
  Drawn([&] { game->DrawHeader(game->State); });
  EXPECT_TRUE(game->MenuOpen);
  // LOG OUT exists only while the menu is open, so this click depends on the one on MENU before
  // it.
  Click({1170, 130});
  Drawn([&] { game->DrawHeader(game->State); });
  EXPECT_FALSE(game->MenuOpen);
  EXPECT_TRUE(game->State.IsNull());
  EXPECT_EQ(game->Status, "SIGNED OUT. YOUR COMPANY CONTINUES ON THE SERVER.");
}

TEST_F(Frame, ResourceTipLines) {
  const std::string tail =
      "\nDeliveries, bounties and purchases are not in the rate. Only depot stock pays wages, feeds troops and builds.";
  // With the economy not running, the tip replaces the flow lines by one sentence, even though a
  // loss of 60 is passed in.
  S().Exchange.Set("timber", D("4.5"));
  EXPECT_EQ(game->ResourceTip(*game->State, "timber", Decimal(30), Flow(Decimal(-60))),
            "Timber: 30 in the home depot, 4.5 at the exchange.\nUpkeep and production start with defense." + tail);

  S().Display.Mut().EconomyRunning = true;
  auto forecast = Flow(Decimal(-60), "Builders");
  // The gain is added after the loss, yet the tip lists it first: gains come before losses
  // whatever the order of adding.
  forecast.Mut().Gains.Add(Ref<Quorvane::Domain::FlowLine>::New(Text("Lumberjacks"), D("2.5")));
  auto home = Ref<Quorvane::Domain::ShipmentState>::New();
  home.Mut().Resource = Text("timber");
  home.Mut().Amount = D("7.25");
  // 650 ticks are shown as 01:05, that is 65 seconds at ten ticks a second. The later shipment
  // adds to the sum, 7.25 + 7.25 = 14.5, but only the earliest arrival is named.
  home.Mut().ArrivalTick = game->ShownTick + 650;
  auto later = Ref<Quorvane::Domain::ShipmentState>::New(*home);
  later.Mut().ArrivalTick = game->ShownTick + 9000;
  auto out = Ref<Quorvane::Domain::ShipmentState>::New(*home);
  // A shipment bound for the exchange is not on its way home, so its 7.25 must stay out of the
  // 14.5.
  out.Mut().ToExchange = true;
  for (const auto& s : {home, later, out}) S().Shipments.Add(s);
  // The net is 2.5 - 60 = -57.5, shown as -58. The time left comes from the unrounded value: 30 /
  // 57.5 hours is 31m 18s, while 58 would give 31m 02s.
  EXPECT_EQ(game->ResourceTip(*game->State, "timber", Decimal(30), forecast),
            "Timber: 30 in the home depot, 4.5 at the exchange.\n+2.5/h Lumberjacks\n-60/h Builders\n"
            "Net -58/h, lasts about 31m 18s.\n14.5 more on the way home, first in 01:05." +
                tail);
  EXPECT_EQ(game->ResourceTip(*game->State, "iron", Decimal(0), Ref<Quorvane::Domain::ResourceForecast>::New()),
            "Iron: 0 in the home depot, 0 at the exchange.\nNo steady income or upkeep." + tail);
  // With nothing in stock the net line ends after the rate, since there is no time left to state.
  EXPECT_EQ(game->ResourceTip(*game->State, "gold", Decimal(0), Flow(Decimal(-5))),
            "Gold: 0 in the home depot, 0 at the exchange.\n-5/h Farms\nNet -5/h." + tail);
}

TEST_F(Frame, UrgentCountOnTheFieldTabAndTheCompanyFamily) {
  // Five entries, three of them urgent: final stand, unfed, unread; pool, zone held.
  S().FinalStand.Mut().Active = true;
  S().Report.Mut().Totals.Set("Info", 2);
  S().Depot.Set("food", Decimal(100));
  S().Depot.Set("gold", Decimal(100));
  S().Qualified = true;
  auto troop = Ref<Quorvane::Domain::TroopState>::New();
  troop.Mut().JobId = Text("pikeman");
  troop.Mut().Cell = 0;
  // One second of food debt is enough to make the troop count as unfed.
  troop.Mut().FoodDebtSeconds = 1;
  S().Troops.Add(troop);
  for (int i = 0; i < 4; ++i) S().Candidates.Add(Ref<Quorvane::Domain::RecruitCandidate>::New());
  const auto items = game->Attention(game->State);
  // The count is exact, so anything added to this state that raises another entry also changes the
  // result here.
  ASSERT_EQ(items.size(), 5u);
  auto texts = Drawn([&] { game->DrawNav(game->State); });
  EXPECT_EQ(Quorvane::Core::AsciiUpper(texts.at(0).Text), "FIELD  (3)");
  game->Canvas->End();  // the quads are recorded when the batch ends
  // The urgent marker is a 7 px square near the right end of the first tab: x 24 + 252 - 18 = 258,
  // y 784 + 16 = 800.
  const auto square = std::find_if(device.Records.begin(), device.Records.end(), [](const auto& r) {
    return r.Type == Quorvane::Engine::DrawRecord::Kind::Sprite && r.Sprite.Position.X == 24 + 252 - 18 &&
           r.Sprite.Position.Y == 784 + 16 && r.Sprite.Size.X == 7 && r.Sprite.Tint == ZivurUvuv::Danger;
  });
  EXPECT_NE(square, device.Records.end());
  game->Canvas->Begin();

  // The open tab and the remembered company tab differ on purpose. A click on COMPANY must lead to
  // the remembered Gear, not stay on Recruit.
  game->Tab = GameTab::Recruit;
  game->Dossier->CompanyTab = GameTab::Gear;
  Click({300, 800});
  Drawn([&] { game->DrawNav(game->State); });
  EXPECT_EQ(game->Tab, GameTab::Gear);
  Click({820, 800});
  Drawn([&] { game->DrawNav(game->State); });
  EXPECT_EQ(game->Tab, GameTab::Campaign);
}

TEST_F(Frame, StatusLineStopsShortOfTheFeedbackButton) {
  // 400 characters are far more than the line can hold, so the text must be cut. Offline turns it
  // to Danger.
  game->Status = std::string(400, 'W');
  game->Offline = true;
  auto texts = Drawn([&] { game->DrawCommandBar(); });
  const auto status = std::find_if(texts.begin(), texts.end(), [](const TextRun& t) { return t.Y == 834; });
  ASSERT_NE(status, texts.end());
  EXPECT_EQ(status->Tint, ZivurUvuv::Danger);
  // The width is reckoned at 6 px a character. A line starting at x 24, for example, could hold at
  // most (1084 - 24) / 6 = 176 characters before reaching the button.
  EXPECT_LE(status->X + 6 * static_cast<int>(status->Text.size()), game->FeedbackToggle().X);
  EXPECT_EQ(game->FeedbackToggle(), (Rectangle{1084, 828, 120, 26}));
}

TEST_F(Frame, RosterShownAndFieldPointerFree) {
  ZivurUvuv& g = *game;
  // The open flag counts only on the field. CAMP and GEAR show the roster even when it is closed,
  // and EXCHANGE does not show it even when it is open.
  for (const auto& [tab, open, shown] : std::vector<std::tuple<const char*, bool, bool>>{
           {"DEFENSE", false, false},
           {"DEFENSE", true, true},
           {"EXCHANGE", true, false},
           {"CAMP", false, true},
           {"GEAR", false, true},
       }) {
    g.Tab = *TabFromText(tab);
    g.Roster->RosterOpen = open;
    EXPECT_EQ(g.RosterShown(), shown) << tab;
  }

  // Panel rectangles are in the coordinates of the game area, the pointer in those of the canvas.
  // The pointer at y 150 is above the panel's top of 224 as written and meets it only once the
  // offset is taken into account.
  g.Canvas->Offset = ZivurUvuv::ContentOffset;
  g.LastFieldPanelRects = {{1046, 224, 300, 100}};
  struct Case {
    const char* name;
    const char* tab;
    Quorvane::Engine::Point pointer;  // canvas point
    bool roster, orders, chat, free;
  };
  // Cases come in pairs that differ in one thing: y 93 and 94 straddle the top edge, and the point
  // (100, 400) is blocked or free depending only on whether the roster is open.
  for (const Case& c : std::vector<Case>{
           {"open field", "DEFENSE", {700, 400}, false, false, false, true},
           {"another tab", "CAMP", {700, 400}, false, false, false, false},
           {"above the field", "DEFENSE", {700, 93}, false, false, false, false},
           {"top edge of the field", "DEFENSE", {700, 94}, false, false, false, true},
           {"over the roster", "DEFENSE", {100, 400}, true, false, false, false},
           {"where the roster would be", "DEFENSE", {100, 400}, false, false, false, true},
           {"over the orders panel", "DEFENSE", {1100, 600}, false, true, false, false},
           {"over last frame's panel", "DEFENSE", {1100, 150}, false, false, false, false},
           {"under the chat", "DEFENSE", {100, 500}, false, false, true, false},
       }) {
    // Every flag is set anew for each case, so nothing carries over from the one before.
    g.Tab = *TabFromText(c.tab);
    g.Roster->RosterOpen = c.roster;
    g.FieldView->Orders.OrdersOpen = c.orders;
    g.Chat->ChatOpen = c.chat;
    g.Canvas->Pointer = c.pointer;
    EXPECT_EQ(g.FieldPointerFree(), c.free) << c.name;
  }
}

TEST_F(Frame, DrawGameSwapsThePanelListsAndClosesThePlotMenuOffTheField) {
  ZivurUvuv& g = *game;
  // A rectangle that no panel would have makes the swap visible: it must turn up in the last
  // frame's list, while the current list starts empty and stays so on Camp.
  g.FieldPanelRects = {{1, 2, 3, 4}};
  g.PlotMenus->PlotMenu = PlotMenuState{};
  g.Tab = GameTab::Camp;
  g.DrawGame();
  EXPECT_EQ(g.LastFieldPanelRects, (std::vector<Rectangle>{{1, 2, 3, 4}}));
  EXPECT_TRUE(g.FieldPanelRects.empty());
  EXPECT_FALSE(g.PlotMenus->PlotMenu);
  // The content is drawn with an offset. It must be back at zero, and the canvas interactive, or
  // whatever is drawn next would be shifted or deaf to clicks.
  EXPECT_EQ(g.Canvas->Offset, (Quorvane::Engine::Point{0, 0}));
  EXPECT_TRUE(g.Canvas->Interactive);
  // On the field the wave bar and the attention panel are this frame's field panels.
  g.Tab = GameTab::Defense;
  // The menu is opened again because the pass over Camp closed it. On the field it must survive
  // the draw.
  g.PlotMenus->PlotMenu = PlotMenuState{};
  g.DrawGame();
  EXPECT_TRUE(g.PlotMenus->PlotMenu);
  // The wave bar, the attention panel, then the plot menu drawn over them.
  ASSERT_EQ(g.FieldPanelRects.size(), 3u);
  EXPECT_EQ(g.FieldPanelRects[0], (Rectangle{350, 752, 660, 58}));
  // The attention panel is 300 px wide with its right edge at 1346, so it starts at 1046.
  EXPECT_EQ(g.FieldPanelRects[1].X, 1346 - 300);
}

}  // namespace
}  // namespace Brindlemoor::Testing
