// The commitment panel (tier lines, prepaid medicine, ENROLL filling the queue
// in list order), the shared advantages (funded amounts, FILL's amount and
// sentences, the donate order) and the last settled event.
#include <string>
#include <vector>

#include "FrontTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

// Feeds the front screen a nation as JSON and a company's depot and troops, then draws frames and
// compares texts, colours, tooltips and orders. Events replaces the whole world text, while depot
// and choices are set in the state and carry over between the steps of a test. Enrolling passes
// through a queue that later frames empty one soldier at a time, whereas a donation is sent at
// once. The line on the last event is also computed directly from the JSON.
class CommitmentTest : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    Events(R"([])");
  }
  // Both arguments are raw JSON pasted into the nation. The next event is always number 7, so an
  // entry with another number does not describe the event being funded.
  void Events(const std::string& events, const std::string& reports = "[]") {
    World(R"({"nation":{"name":"N","nextBattleTick":110000,"eventsScheduled":7,"events":)" + events + R"(,"reports":)" +
          reports + "}}");
  }
};

TEST_F(CommitmentTest, TierLines) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"low", "1 VALOR EACH / +1 ENEMIES PER SECTOR / NEEDS 50% HEALTH"},
      {"standard", "2 VALOR EACH / +2 ENEMIES PER SECTOR / NEEDS 75% HEALTH"},
      {"high", "4 VALOR EACH / +4 ENEMIES PER SECTOR / NEEDS 90% HEALTH, 20 XP"},
  };
  for (const auto& [tier, line] : cases) {
    // Two frames surround the click: the first records the tier's control and the second handles
    // the click.
    Front();
    ClickControl("front.tier." + tier);
    Front();
    EXPECT_EQ(front().RiskChoice, tier);
    const auto shown = Find(Front(), line);
    ASSERT_TRUE(shown) << tier;
    // Find also accepts the beginning of a text elsewhere in these tests, so the whole line is
    // compared here.
    EXPECT_EQ(shown->Text, line);
  }
}

TEST_F(CommitmentTest, EnrollQueuesTheChosenInListOrder) {
  auto texts = Front();
  EXPECT_TRUE(Has(texts, "Choose ready soldiers in the muster roll."));
  EXPECT_EQ(Find(texts, "Choose ready soldiers in the muster roll.")->Color, C::Dim);
  auto probe = TryFront("front.enroll");
  EXPECT_EQ(probe.Tip.value_or(""), "Choose ready soldiers in the muster roll.");

  state().Depot.Set("food", Decimal(100));
  state().Depot.Set("gold", Decimal(100));
  // 45 held less 15 in reserve leaves 30. Five soldiers at up to 20 each could take 100, so the
  // panel offers 30.
  state().Depot.Set("medical", Decimal(45));
  state().RecoveryProtected.Set("medical", Decimal(15));
  Soldier("p1");
  // Added between p1 and p2, so the queue also shows that a support soldier keeps its place among
  // the pikemen.
  AddTroop(state(), "archer", [](TroopState& t) { t.JobId = "archer"; });
  Wear(state(), "archer", "bow");
  for (int i = 0; i < 3; ++i) Soldier("p" + std::to_string(i + 2));
  // Chosen in another order than the troop list, so the queue can match only if it is built from
  // the list.
  for (const char* id : {"p4", "archer", "p1", "p2", "p3"}) front().ChosenTroops.Add(id);
  texts = Front();
  EXPECT_TRUE(Has(texts, "PREPAID 25 FOOD + 25 GOLD + UP TO 30 MEDICINE"));  // capped by what is left after the reserve
  EXPECT_TRUE(Has(texts, "BONUS +5 IF THEIR SECTORS WIN, UP TO +5 FOR CONTRIBUTION"));
  // Four frontline pikemen at 2 + 1 and one support archer at 2.
  EXPECT_TRUE(Find(texts, "COMMITTED VALOR 14   PAID WHEN TOURS END ("));
  // Four pikemen at 3 and one archer at 2 make 14.
  EXPECT_TRUE(Has(texts, "ENROLL 5 SOLDIERS / 14 VALOR"));
  probe = TryFront("front.enroll");
  EXPECT_FALSE(probe.Sent) << "ENROLL queues; the war room sends";
  // Queuing uses up the ticks, so a second press cannot enroll the same choice again.
  EXPECT_TRUE(front().ChosenTroops.empty());
  // The value joins the risk tier and the duty. The duty comes from the soldier's job and differs
  // within one queue.
  const std::vector<std::pair<std::string, std::string>> queued{{"p1", "standard:frontline"},
                                                                {"archer", "standard:support"},
                                                                {"p2", "standard:frontline"},
                                                                {"p3", "standard:frontline"},
                                                                {"p4", "standard:frontline"}};
  // Stops the test on a wrong size, because the loop below indexes both lists.
  ASSERT_EQ(front().EnrollQueue.size(), queued.size());
  for (std::size_t i = 0; i < queued.size(); ++i) EXPECT_EQ(front().EnrollQueue[i], queued[i]);
  // The next frame sends the first; the button counts what is left.
  EXPECT_TRUE(Has(Front(), "ENROLLING... 4 LEFT"));
  EXPECT_EQ(game->PendingCommand->TargetId, "p1");

  // One soldier by name; a depot that cannot prepay blocks in Danger.
  front().EnrollQueue.clear();
  // The order for p1 from the frame above is still pending; it and the rest of the queue must go
  // before a new choice is tested.
  game->PendingCommand.reset();
  // One food short of the five that a single tour takes. Gold is still ample, so food alone
  // blocks.
  state().Depot.Set("food", Decimal(4));
  front().ChosenTroops.Add("p1");
  texts = Front();
  EXPECT_TRUE(Has(texts, "ENROLL p1 / 3 VALOR"));
  EXPECT_TRUE(Has(texts, "PREPAID 5 FOOD + 5 GOLD + UP TO 20 MEDICINE"));
  EXPECT_EQ(Find(texts, "Tour requires five food and five gold prepaid.")->Color, C::Danger);
}

TEST_F(CommitmentTest, DonationsAndFill) {
  struct Case {
    std::string Funded;  // the palisade's funded timber (capacity 60)
    std::string Timber;  // in the home depot
    std::string FillTip;
    std::string FillValue;  // sent by FILL; "" when disabled
  };
  // FILL takes the smaller of the need and the donatable stock, in whole units. With 52.5 of 60
  // funded 7.5 are needed, but 3.9 held gives 3; 0.4 held gives nothing, and at 59.5 the need of
  // 0.5 is below one unit.
  const std::vector<Case> cases{
      {"52.5", "3.9", "Donate 3 timber. You can donate 3.9.", "palisade:timber:3"},
      {"52.5", "0.4", "You hold no donatable timber.", ""},
      {"59.5", "30", "Less than one timber is still needed for this event.", ""},
      {"60", "30", "Fully funded for this event.", ""},
      {"0", "100", "Donate 60 timber. You can donate 100.", "palisade:timber:60"},
  };
  for (const Case& c : cases) {
    Events(R"([{"number":7,"status":"open","funded":{"palisade":{"timber":)" + c.Funded + "}}}]");
    state().Depot.Set("timber", Decimal::Parse(c.Timber));
    const auto fill = TryFront("front.donate.palisade.timber.fill");
    EXPECT_EQ(fill.Tip.value_or(""), c.FillTip) << c.Funded << " " << c.Timber;
    // A disabled FILL sends nothing, which is compared as an empty value.
    EXPECT_EQ(fill.Sent ? fill.Sent->Value.Get() : "", c.FillValue) << c.Funded << " " << c.Timber;
    if (fill.Sent) {
      EXPECT_EQ(fill.Sent->Type, "donate");
      // The order targets the event by its number, as text.
      EXPECT_EQ(fill.Sent->TargetId, "7");
    }
  }
  // A full purpose shows Good; no entry for the next event counts as open and unfunded.
  Events(R"([{"number":7,"status":"open","funded":{"palisade":{"timber":60}}}])");
  EXPECT_EQ(Find(Front(), "60 / 60 TIMBER")->Color, C::Good);
  // Event 6 is settled, so its 60 timber must not count towards event 7.
  Events(R"([{"number":6,"status":"settled","funded":{"palisade":{"timber":60}}}])");
  const auto texts = Front();
  EXPECT_EQ(Find(texts, "0 / 60 TIMBER")->Color, C::Dim);
  EXPECT_TRUE(Has(texts, "0 / 2000 MEDICAL"));
  // The depot still holds the 100 timber of the last case, enough for the button of ten.
  const auto plus = TryFront("front.donate.palisade.timber.10");
  ASSERT_TRUE(plus.Sent);
  EXPECT_EQ(plus.Sent->Value, "palisade:timber:10");

  // Amounts at the edge of the decimal range draw rather than overflow.
  Events(R"([{"number":7,"status":"open","funded":{"palisade":{"timber":-79228162514264337593543950335}}}])");
  // Capacity less the lowest decimal, and the highest less the lowest, both leave the decimal
  // range, so plain subtraction would overflow.
  state().Depot.Set("medical", Decimal::MaxValue());
  state().RecoveryProtected.Set("medical", Decimal::MinValue());
  EXPECT_NO_THROW(Front());
  // The need is now far above the stock, so the 100 timber held set the amount.
  EXPECT_EQ(TryFront("front.donate.palisade.timber.fill").Tip.value_or(""), "Donate 100 timber. You can donate 100.");
}

TEST_F(CommitmentTest, LastEventLine) {
  struct Case {
    std::string Events, Reports, Line, Report;
  };
  // The last settled entry counts: number 3 is open and is passed over for number 2. Amounts are
  // shown with one decimal, 12.25 as 12.3. The newest report is the last in its list, and reports
  // that are not a list show none.
  const std::vector<Case> cases{
      {"[]", "[]", "LAST EVENT: NONE SETTLED YET", ""},
      {R"([{"number":1,"status":"settled","completed":[],"acceptedTroops":3,"rejectedTroops":1,"consumed":12.25,"returned":4}])",
       R"([{"summary":"old"},{"summary":"Held the line."}])",
       "LAST EVENT: 3 ACCEPTED, 1 TURNED AWAY / NO ADVANTAGE BUILT / USED 12.3, RETURNED 4", "Held the line."},
      {R"([{"number":1,"status":"settled","completed":["palisade"],"acceptedTroops":1,"rejectedTroops":0,"consumed":1,"returned":0},)"
       R"({"number":2,"status":"settled","completed":["siege-battery","palisade"],"acceptedTroops":9,"rejectedTroops":2,"consumed":0.5,"returned":1},)"
       R"({"number":3,"status":"open"}])",
       "{}", "LAST EVENT: 9 ACCEPTED, 2 TURNED AWAY / BUILT SIEGE-BATTERY, PALISADE / USED 0.5, RETURNED 1", ""},
  };
  for (const Case& c : cases) {
    Events(c.Events, c.Reports);
    EXPECT_EQ(FrontScreen::LastEventLine(game->World->Get("nation").Get("events")), c.Line);
    const auto texts = Front();
    // Long lines may be cut at their width, so the first 40 characters have to do; the full
    // sentence was compared above.
    EXPECT_TRUE(Find(texts, c.Line.substr(0, 40)));
    bool report = false;
    // The report is recognised by its place as well as its text, so the same words elsewhere on
    // the screen do not count.
    for (const Shown& s : texts) report = report || (s.Y == 792 && s.X == 353 && s.Text == c.Report);
    EXPECT_EQ(report, !c.Report.empty()) << c.Report;
  }
}

}  // namespace
}  // namespace Brindlemoor::Testing
