// The return report sheet on the recording canvas: its tables, the sharing of
// the history column's height, the cut danger and event texts, the links, the
// collapse deadline read from the world document, and the order that the
// acknowledgement builds.
#include <gtest/gtest.h>

#include <algorithm>

#include "Brindlemoor/json/JsonElement.h"
#include "Quorvane.Core/TextUtil.h"
#include "ZivurUvuvTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Core::List;
using Quorvane::Core::Ref;
using Quorvane::Core::Text;
using Quorvane::Domain::GameEvent;
using Quorvane::Engine::DrawRecord;
using Quorvane::Engine::Point;
using Quorvane::Engine::TextRun;
using ReportDanger = ZivurUvuv::ReportDanger;
using ReportGroup = ZivurUvuv::ReportGroup;

// A port where nothing listens: a started poll fails at once.
const std::vector<std::string> NoServer = {"--server", "http://127.0.0.1:1/"};

class ReportTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Make(NoServer);
    game->State = StateWithTroops({"t-1", "t-2"});
    game->ReportView->ReportOpen = true;
    game->Canvas->Begin();
    ctx.emplace(game->Screens());
  }
  void TearDown() override {
    if (game && game->NetworkTask.valid()) game->NetworkTask.wait();
  }

  std::optional<ScreenContext> ctx;  // what the sheet draws from

  // The texts drawn by one call, upper-cased (the canvas rewrites the case of
  // texts that are not drawn in the accent colour).
  template <typename F>
  std::vector<TextRun> Drawn(F draw) {
    device.Records.clear();
    draw();
    std::vector<TextRun> out;
    for (const DrawRecord* r : device.Texts()) {
      TextRun run = r->Text;
      run.Text = Quorvane::Core::AsciiUpper(run.Text);
      out.push_back(run);
    }
    return out;
  }
  static bool Has(const std::vector<TextRun>& texts, const std::string& text) {
    return std::any_of(texts.begin(), texts.end(), [&](const TextRun& t) { return t.Text == text; });
  }
  static std::vector<std::string> Starting(const std::vector<TextRun>& texts, const std::string& prefix) {
    std::vector<std::string> out;
    for (const TextRun& t : texts) {
      if (t.Text.starts_with(prefix)) out.push_back(t.Text);
    }
    return out;
  }
  int W(const std::string& s) { return game->Canvas->TextWidth(s, 1, ZivurUvuv::Ink); }

  static Ref<GameEvent> Event(std::string message, Text category = "Info", Text subject = {}, std::int64_t tick = 0) {
    return Ref<GameEvent>::New(tick, Text(std::move(message)), std::move(category), std::move(subject));
  }
  static ReportGroup Group(Text category, std::int64_t count, std::vector<Ref<GameEvent>> lines) {
    auto list = List<Ref<GameEvent>>::New();
    for (auto& line : lines) list.Add(line);
    return ReportGroup(std::move(category), count, list);
  }
  static List<ReportGroup> Groups(std::vector<ReportGroup> groups) {
    auto list = List<ReportGroup>::New();
    for (auto& g : groups) list.Add(g);
    return list;
  }
  static List<ReportDanger> Dangers(std::vector<ReportDanger> dangers) {
    auto list = List<ReportDanger>::New();
    for (auto& d : dangers) list.Add(d);
    return list;
  }
};

TEST_F(ReportTest, LabelsAndLinkTabs) {
  struct Case {
    std::string category;
    Text subject;
    std::string label;
    std::string tab;
  };
  for (const Case& c : std::vector<Case>{
           {"Loss", {}, "LOSSES", "PERSONNEL"},
           {"Territory", {}, "TERRITORY", "CAMPAIGN"},
           {"Supply", {}, "SUPPLY", "CAMP"},
           {"Combat", {}, "BATTLES", "DEFENSE"},
           {"National", {}, "NATIONAL", "CAMPAIGN"},
           {"Completion", {}, "COMPLETED", "PERSONNEL"},
           {"Market", {}, "MARKET", "EXCHANGE"},
           {"Info", {}, "ROUTINE", "DEFENSE"},
           {"Gear", {}, "GEAR", "GEAR"},
           {"Weather", {}, "WEATHER", "DEFENSE"},
           {"\xC3\xA9lan", {}, "\xC3\x89LAN", "DEFENSE"},  // invariant upper case, not ASCII only
           {"loss", {}, "LOSS", "DEFENSE"},                // ordinal: case counts
           // The subject's kind decides before the category.
           {"Loss", "item:i-9", "LOSSES", "GEAR"},
           {"Info", "facility:farm", "ROUTINE", "CAMP"},
           {"Combat", "listing:l-1", "BATTLES", "EXCHANGE"},
           {"Supply", "troop:t-1", "SUPPLY", "CAMP"},
           {"Combat", "Item:i-9", "BATTLES", "DEFENSE"},
       }) {
    EXPECT_EQ(ZivurUvuv::Label(c.category), c.label) << c.category;
    EXPECT_EQ(ZivurUvuv::LinkTab(c.category, c.subject), c.tab) << c.category << " " << c.subject.Get();
  }
}

TEST(ReportShares, EveryGroupFirstThenPassesWhileTheyFit) {
  struct Case {
    const char* name;
    std::vector<std::vector<int>> blocks;
    int bottom;
    std::vector<std::size_t> shown;
  };
  // The column starts at y 0: groups cost 38 each, lines start at 34.
  for (const Case& c : std::vector<Case>{
           {"nothing", {}, 100, {}},
           {"all fit", {{24, 24}, {48}}, 1000, {2, 1}},
           // 34 + 38 + 24 * 3 = 144: three of six lines fit in 150.
           {"three of six", {{24, 24, 24, 24, 24, 24}}, 150, {3}},
           // The first line shows even when it does not fit.
           {"first line always", {{48, 24}, {48}}, 50, {1, 1}},
           // Lines are handed out in turns: the first group does not take all.
           {"turns", {{24, 24, 24}, {24, 24, 24}}, 34 + 76 + 24 * 4, {2, 2}},
           // A group whose next line is too tall is passed over; the others still get theirs.
           {"passed over", {{24, 48}, {24, 24, 24}}, 34 + 76 + 24 * 3, {1, 2}},
           {"no kept lines", {{}, {24, 24}}, 34 + 76 + 48, {0, 2}},
       }) {
    EXPECT_EQ(HistoryShares(c.blocks, 0, c.bottom), c.shown) << c.name;
  }
}

TEST_F(ReportTest, HistoryNotesCountsAndCutsMessagesToTwoLines) {
  ZivurUvuv& g = *game;
  std::vector<Ref<GameEvent>> six;
  for (int i = 0; i < 6; ++i) six.push_back(Event("line"));
  const int width = 736;
  // Three of the six one-line events fit: the headers take 3 x 38, then 4 lines of 24.
  const int bottom = 232 + 34 + 3 * 38 + 24 * 4;
  const auto groups =
      Groups({Group("Loss", 40, six), Group("Combat", 5, {Event("aaa aaa aaa aaa")}), Group("Market", 2, {})});
  auto texts = Drawn([&] { g.ReportView->DrawHistory(*ctx, groups, 548, 232, width, bottom); });
  EXPECT_EQ(Starting(texts, "NEWEST "), (std::vector<std::string>{"NEWEST 3 OF 40", "NEWEST 1 OF 5"}));
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const TextRun& t) { return t.Text.ends_with(" AGO"); }), 4);
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const TextRun& t) { return t.Text == "LINE"; }), 3);
  EXPECT_TRUE(Has(texts, "LOSSES 40"));
  EXPECT_TRUE(Has(texts, "OPEN PERSONNEL >"));

  // A three-line message keeps two lines; a group with no kept line says why.
  const int narrow = 124 + W("aaa aaa");
  texts = Drawn([&] {
    g.ReportView->DrawHistory(*ctx,
                              Groups({Group("Combat", 1, {Event("aaa aaa aaa aaa aaa")}), Group("Market", 2, {})}), 548,
                              232, narrow, 742);
  });
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const TextRun& t) { return t.Text == "AAA AAA"; }), 2);
  EXPECT_FALSE(Has(texts, "AAA"));
  EXPECT_TRUE(Has(texts, "OLDER THAN THE KEPT LOG"));
  EXPECT_TRUE(Has(texts, "MARKET 2"));

  texts = Drawn([&] { g.ReportView->DrawHistory(*ctx, Groups({}), 548, 232, width, 742); });
  EXPECT_TRUE(Has(texts, "NO NEW EVENTS."));
}

TEST_F(ReportTest, DangersKeepFourLinesAndSayWhenMoreDoNotFit) {
  ZivurUvuv& g = *game;
  const int width = 8 + W("aaa");
  const ReportDanger six("Critical", "Loss", "aaa aaa aaa aaa aaa aaa", {});
  auto texts = Drawn([&] { g.ReportView->DrawDangers(*ctx, Dangers({six}), 76, 232, width, 742); });
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const TextRun& t) { return t.Text == "AAA"; }), 4);
  EXPECT_TRUE(Has(texts, "CRITICAL / LOSSES"));

  // Cards of 4 x 22 + 36 = 124 px and 10 apart from 266: two end at 524, the third does not fit.
  texts = Drawn([&] {
    g.ReportView->DrawDangers(*ctx, Dangers({six, six, ReportDanger("Warning", "Gear", "x", {})}), 76, 232, width, 524);
  });
  EXPECT_EQ(Starting(texts, "CRITICAL").size(), 2u);
  EXPECT_FALSE(Has(texts, "WARNING / GEAR"));
  EXPECT_TRUE(Has(texts, "MORE DANGERS NOT SHOWN; RESOLVE THE ABOVE FIRST."));
}

TEST_F(ReportTest, TheSheetsFiguresPeriodAndButton) {
  ZivurUvuv& g = *game;
  auto& state = g.State.Mut();
  state.Zone = 0;
  // Never acknowledged, nothing new.
  auto texts = Drawn([&] { g.DrawReport(); });
  EXPECT_TRUE(Has(texts, "SINCE THE COMPANY WAS FOUNDED"));
  EXPECT_TRUE(Has(texts, "ACKNOWLEDGE 0 EVENTS AND CLOSE"));
  EXPECT_TRUE(Has(texts, "NO NEW EVENTS."));
  EXPECT_TRUE(Has(texts, "PREPARATION"));

  // Acknowledged 2 h 0 m 5 s of world time ago, one event since.
  auto& report = state.Report.Mut();
  report.LastAcknowledgedTick = 1000;
  report.AcknowledgedSequence = 3;
  report.LastSequence = 4;
  report.Totals.Set("Info", 1);
  auto event = Event("A quiet day.", "Info", {}, 1000);
  event.Mut().Sequence = 4;
  state.Events.Add(event);
  g.ShownTick = 1000 + 72050;
  texts = Drawn([&] { g.DrawReport(); });
  EXPECT_TRUE(Has(texts, "SINCE YOUR LAST ACKNOWLEDGEMENT 2H 00M AGO (WORLD TIME)"));
  EXPECT_TRUE(Has(texts, "ACKNOWLEDGE 1 EVENT AND CLOSE"));
  EXPECT_TRUE(Has(texts, "ROUTINE 1"));

  // CLOSE, KEEP UNREAD closes and sends nothing.
  Click({600, 780});
  Drawn([&] { g.DrawReport(); });
  EXPECT_FALSE(g.ReportView->ReportOpen);
  EXPECT_FALSE(g.PendingCommand);
}

TEST_F(ReportTest, LinksOpenTheirTabAndTroop) {
  ZivurUvuv& g = *game;
  g.SelectedId = "t-2";
  g.Market->View = MarketView::Browse;
  g.GearView->GearTrade = true;
  g.Camp->MedicBagsOpen = g.Camp->DepotsOpen = true;

  g.ReportView->OpenLink(*ctx, "Supply", "troop:t-1");
  EXPECT_EQ(g.Tab, GameTab::Camp);
  EXPECT_TRUE(g.Camp->OperationsOpen);
  EXPECT_FALSE(g.Camp->MedicBagsOpen || g.Camp->DepotsOpen);
  EXPECT_EQ(g.SelectedId, "t-1");
  EXPECT_FALSE(g.ReportView->ReportOpen);

  g.ReportView->OpenLink(*ctx, "Info", "facility:farm");
  EXPECT_EQ(g.Tab, GameTab::Camp);
  EXPECT_FALSE(g.Camp->OperationsOpen);                // FACILITIES for any other category
  g.ReportView->OpenLink(*ctx, "Loss", "troop:gone");  // a troop that no longer exists: the selection stays
  EXPECT_EQ(g.Tab, GameTab::Personnel);
  EXPECT_EQ(g.SelectedId, "t-1");
  g.ReportView->OpenLink(*ctx, "Market", {});
  EXPECT_EQ(g.Market->View, MarketView::Mine);
  g.ReportView->OpenLink(*ctx, "Combat", "item:i-1");
  EXPECT_EQ(g.Tab, GameTab::Gear);
  EXPECT_FALSE(g.GearView->GearTrade);

  // A click on a group header follows its category and closes the sheet.
  g.ReportView->ReportOpen = true;
  Click({600, 232 + 34 + 5});
  Drawn([&] { g.ReportView->DrawHistory(*ctx, Groups({Group("Combat", 1, {Event("x")})}), 548, 232, 736, 742); });
  EXPECT_EQ(g.Tab, GameTab::Defense);
  EXPECT_FALSE(g.ReportView->ReportOpen);
  // A click on an event line follows the event's own subject.
  g.ReportView->ReportOpen = true;
  Click({600, 232 + 34 + 32 + 2});
  Drawn([&] {
    g.ReportView->DrawHistory(*ctx, Groups({Group("Combat", 1, {Event("x", "Combat", "troop:t-2")})}), 548, 232, 736,
                              742);
  });
  EXPECT_EQ(g.SelectedId, "t-2");
  EXPECT_FALSE(g.ReportView->ReportOpen);
}

TEST_F(ReportTest, EvacuationDeadlineFromTheWorldDocument) {
  ZivurUvuv& g = *game;
  auto& state = g.State.Mut();
  struct Case {
    const char* world;  // nullptr: no world document
    std::string allegiance;
    bool committed;
    std::optional<std::int64_t> deadline;
  };
  const char* one = R"({"nations":[{"id":"north"},{"id":"south","collapse":{"deadlineTick":900}}]})";
  for (const Case& c : std::vector<Case>{
           {nullptr, "south", false, std::nullopt},
           {R"({"elapsedTicks":1})", "south", false, std::nullopt},
           {one, "south", false, 900},
           {one, "", false, 900},
           {one, "north", false, std::nullopt},
           {one, "north", true, 900},
           {R"({"nations":{"id":"south"}})", "south", false, std::nullopt},
           {R"({"nations":[{"id":"south","collapse":null},{"id":"x","collapse":{"deadlineTick":5}}]})", "", false, 5},
           {R"({"nations":[{"id":7,"collapse":{"deadlineTick":5}}]})", "south", false, std::nullopt},
           {R"({"nations":[{"id":"south","collapse":{"deadlineTick":"soon"}}]})", "south", false, std::nullopt},
           {R"({"nations":[{"id":"south","collapse":{"deadlineTick":1.5}}]})", "south", false, std::nullopt},
       }) {
    g.World.reset();
    if (c.world) g.World = JsonElement::Parse(c.world);
    state.Allegiance = Text(c.allegiance);
    state.Evacuation.Mut().Committed = c.committed;
    EXPECT_EQ(EvacuationDeadline(g.Screens().World(), state), c.deadline)
        << (c.world ? c.world : "none") << " " << c.allegiance;
    // The sheet draws whatever the document holds.
    Drawn([&] { g.DrawReport(); });
  }
}

TEST_F(ReportTest, AcknowledgeBuildsItsOwnOrder) {
  ZivurUvuv& g = *game;
  g.State.Mut().Revision = 17;
  g.CurrentSession = ZivurUvuv::Session{};
  g.CurrentSession->CompanyId = "c-1";
  g.Online = true;

  g.Acknowledge(42);
  ASSERT_TRUE(g.PendingCommand);
  const auto& order = *g.PendingCommand;
  EXPECT_EQ(order.Type, "acknowledge-report");
  EXPECT_EQ(order.Value, "42");
  EXPECT_TRUE(order.TargetId.IsNull());
  EXPECT_EQ(order.ExpectedRevision, 17);
  EXPECT_EQ(order.Id.size(), 32u);
  EXPECT_TRUE(std::all_of(order.Id.Get().begin(), order.Id.Get().end(),
                          [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }));
  EXPECT_EQ(g.Status, "ACKNOWLEDGING REPORT. THE COMPANY KEEPS RUNNING.");
  EXPECT_FALSE(g.ReportView->ReportOpen);
  EXPECT_TRUE(g.NetworkTask.valid());
}

TEST_F(ReportTest, AcknowledgeRefusesAndTheSheetStays) {
  ZivurUvuv& g = *game;
  g.CurrentSession = ZivurUvuv::Session{};
  struct Case {
    const char* name;
    bool online;
    bool pending;
    bool running;
    bool state;
  };
  for (const Case& c : std::vector<Case>{
           {"offline", false, false, false, true},
           {"order pending", true, true, false, true},
           {"poll in flight", true, false, true, true},
           {"no state", true, false, false, false},
       }) {
    g.Online = c.online;
    g.PendingCommand.reset();
    if (c.pending) g.PendingCommand = Quorvane::Domain::GameCommand("id", 1, "equip");
    std::promise<void> running;
    g.NetworkTask = c.running ? running.get_future() : std::future<void>();
    const auto state = g.State;
    if (!c.state) g.State = nullptr;
    g.ReportView->ReportOpen = true;
    g.Acknowledge(5);
    EXPECT_TRUE(g.ReportView->ReportOpen) << c.name;
    EXPECT_EQ(g.PendingCommand.has_value(), c.pending) << c.name;
    running.set_value();
    g.State = state;
  }
  g.NetworkTask = std::future<void>();
}

// The footer's acknowledge button at the edge of its enablement: with nothing
// unacknowledged a click sends nothing and the sheet stays; with one event it
// sends the order and closes.
TEST_F(ReportTest, AcknowledgeButtonSendsOnlyWhenSomethingIsUnacknowledged) {
  ZivurUvuv& g = *game;
  g.CurrentSession = ZivurUvuv::Session{};
  g.CurrentSession->CompanyId = "c-1";
  g.Online = true;
  auto& report = g.State.Mut().Report.Mut();
  report.AcknowledgedSequence = 3;
  report.LastSequence = 3;
  Click({90, 780});
  Drawn([&] { g.DrawReport(); });
  EXPECT_TRUE(g.ReportView->ReportOpen);
  EXPECT_FALSE(g.PendingCommand);
  EXPECT_FALSE(g.NetworkTask.valid());

  report.LastSequence = 4;
  report.Totals.Set("Info", 1);
  auto event = Event("A quiet day.", "Info");
  event.Mut().Sequence = 4;
  g.State.Mut().Events.Add(event);
  Click({90, 780});
  Drawn([&] { g.DrawReport(); });
  EXPECT_FALSE(g.ReportView->ReportOpen);
  ASSERT_TRUE(g.PendingCommand);
  EXPECT_EQ(g.PendingCommand->Type, "acknowledge-report");
  EXPECT_EQ(g.PendingCommand->Value, "4");
}

TEST_F(ReportTest, WrapToStopsAtItsLineCount) {
  ZivurUvuv& g = *game;
  const int width = W("aaa aaa");
  EXPECT_EQ(g.WrapTo("aaa aaa aaa aaa aaa", width, 1), (std::vector<std::string>{"aaa aaa", "aaa aaa", "aaa"}));
  EXPECT_EQ(g.WrapTo("aaa aaa aaa aaa aaa", width, 1, 2), (std::vector<std::string>{"aaa aaa", "aaa aaa"}));
  EXPECT_EQ(g.WrapTo("aaa aaa aaa aaa aaa", width, 1), g.WrapWidth("aaa aaa aaa aaa aaa", width, 1));
  EXPECT_EQ(g.WrapTo("", width, 1), std::vector<std::string>{});
  EXPECT_EQ(g.WrapTo("aaaaaaaaaaaa b", width, 1), (std::vector<std::string>{"aaaaaaaaaaaa", "b"}));
}

}  // namespace
}  // namespace Brindlemoor::Testing
