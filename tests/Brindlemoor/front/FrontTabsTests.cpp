// The FRONT tab's strip and the evacuation view: when the EVACUATION tab is
// offered, what a click opens in the same frame, the destinations and the
// commitment (a stale choice is dropped, never sent), the deadline, the convoy
// rule, the per-stage convoy figures and the NATIONS list.
#include <string>
#include <vector>

#include "FrontTestSupport.h"
#include "Quorvane.Domain/EvacuationState.h"

namespace Brindlemoor::Testing {
namespace {

using Quorvane::Domain::EvacuationConvoy;

// A world with a standing nation "north" and a collapsing "south" whose
// evacuees may go north or east.
std::string Collapse(const std::string& stage = "orderly", std::int64_t deadline = 200000) {
  // The default deadline lies 100000 ticks after the fixture's shown tick of 100000, so the
  // evacuation is still open. The stage is pasted into the JSON unescaped and must not contain
  // quotes.
  return R"({"nations":[{"id":"north","name":"North March","status":"standing","frontier":4},)"
         R"({"id":"south","name":"South Reach","status":"fallen","frontier":2,"collapse":{"deadlineTick":)" +
         std::to_string(deadline) + R"(,"stage":")" + stage +
         R"(","destinations":["north","east"]}},{"id":"east","name":"East Hold","status":"standing","frontier":6}]})";
}

// Any one of four things offers the tab: the view already being open, a commitment, an old camp,
// or a nation with a collapse object. The rows switch these on one at a time, after three rows
// where none holds.
TEST_F(FrontTest, EvacuationTabShownByItsFourConditions) {
  struct Case {
    bool Open, Committed, OldCamp;
    std::string World;
    bool Shown;
  };
  // A collapse object counts even with no destinations, whereas a null collapse, or a "nations"
  // member that is not an array, does not.
  const std::string emptyCollapse = R"({"nations":[{"id":"a","collapse":{"destinations":[]}}]})";
  const std::vector<Case> cases{
      {false, false, false, "{}", false},
      {false, false, false, R"({"nations":[{"id":"a","collapse":null}]})", false},
      {false, false, false, R"({"nations":{"id":"a","collapse":{}}})", false},
      {false, false, false, emptyCollapse, true},
      {true, false, false, "{}", true},
      {false, true, false, "{}", true},
      {false, false, true, "[]", true},
  };
  // State carries over between rows, so all three company and view conditions are written each
  // time, including the null OldCamp. AnyCollapse looks at the world alone, hence it is true for a
  // single row although four rows show the tab.
  for (const Case& c : cases) {
    front().EvacuationOpen = c.Open;
    state().Evacuation.Mut().Committed = c.Committed;
    state().Evacuation.Mut().OldCamp = c.OldCamp ? Ref<CompanyState>::New() : Ref<CompanyState>();
    World(c.World);
    Front();
    EXPECT_EQ(Control("front.tab.evacuation").has_value(), c.Shown) << c.World;
    EXPECT_EQ(FrontScreen::AnyCollapse(game->World.value()), c.World == emptyCollapse) << c.World;
  }
}

TEST_F(FrontTest, TabClickTakesEffectInTheSameFrame) {
  World(Collapse());
  struct Case {
    std::string Click;
    bool Evacuation, Legacy;
    std::string Heading;
  };
  const std::vector<Case> cases{
      {"front.tab.evacuation", true, false, "NATIONAL EVACUATION"},
      {"front.tab.legacy", false, true, "COMPANY LEGACY"},
      {"front.tab.war", false, false, "THE NATIONAL FRONT"},
  };
  // Both flags start opposite to the expected result, so a click has to set the one and clear the
  // other. For the war tab both start true and both must end false.
  for (const Case& c : cases) {
    front().EvacuationOpen = !c.Evacuation;
    front().LegacyOpen = !c.Legacy;
    // This frame lays out the tabs that ClickControl looks up by id. The next Front() is the frame
    // that must already draw the new view's heading.
    Front();
    ClickControl(c.Click);
    const auto texts = Front();
    EXPECT_EQ(front().EvacuationOpen, c.Evacuation) << c.Click;
    EXPECT_EQ(front().LegacyOpen, c.Legacy) << c.Click;
    EXPECT_TRUE(Has(texts, c.Heading)) << c.Click;
  }
  // The recording canvas's glyphs are wide: the label is cut to the tab's width.
  state().Valor = 17;
  // The escapes are the UTF-8 bytes of a middle dot. With a valor of 17, the first digit is as
  // much as the check asks for.
  EXPECT_TRUE(Find(Front(), "LEGACY \xC2\xB7 1"));
}

TEST_F(FrontTest, DestinationsAndCommitment) {
  World(Collapse());
  front().EvacuationOpen = true;
  auto texts = Front();
  EXPECT_TRUE(Has(texts,
                  "NOT COMMITTED. NOTHING EVACUATES AUTOMATICALLY, EVEN WHILE YOU ARE AWAY. CHOOSE A DESTINATION "
                  "(STARTING FRONTIER 4):"));
  // Buttons follow the order of the destinations array. Each is 300 wide with a gap of 10, so the
  // second starts at 353 + 300 + 10 = 663.
  EXPECT_EQ(Control("front.evacuation.destination.north"), (Quorvane::Engine::Rectangle{353, 376, 300, 32}));
  EXPECT_EQ(Control("front.evacuation.destination.east"), (Quorvane::Engine::Rectangle{663, 376, 300, 32}));
  EXPECT_FALSE(TryFront("front.evacuation.commit").Sent);  // nothing chosen yet

  // Choosing works while an order is pending; committing sends the choice.
  game->PendingCommand = Quorvane::Domain::GameCommand{};
  // The first frame places the button and the second takes the click, both with an order still
  // pending. The pending order is then cleared, because the commitment itself has to be sent.
  Front();
  ClickControl("front.evacuation.destination.east");
  Front();
  EXPECT_EQ(front().EvacuationChoice, "east");
  game->PendingCommand.reset();
  auto probe = TryFront("front.evacuation.commit");
  ASSERT_TRUE(probe.Sent);
  EXPECT_EQ(probe.Sent->Type, "commit-evacuation");
  // The chosen nation travels in Value; TargetId stays null for this order.
  EXPECT_TRUE(probe.Sent->TargetId.IsNull());
  EXPECT_EQ(probe.Sent->Value, "east");

  // A defeated company may choose but not commit.
  state().Phase = "Defeated";
  EXPECT_FALSE(TryFront("front.evacuation.commit").Sent);
  // Back to a phase that may commit, so that the refusal below can come from the stale choice
  // alone.
  state().Phase = "Defending";

  // A choice no longer offered is dropped rather than committed.
  front().EvacuationChoice = "west";
  // "west" is not among the offered "north" and "east". Drawing the view clears the choice, so the
  // commit has nothing to send.
  probe = TryFront("front.evacuation.commit");
  EXPECT_FALSE(probe.Sent);
  EXPECT_EQ(front().EvacuationChoice, "");
}

// The evacuation is open while the deadline is greater than the shown tick. With 0 ticks left it
// has passed, the line turns dim and committing is refused; with 1 tick left the countdown is back
// in the danger colour.
TEST_F(FrontTest, DeadlineEqualToTheShownTickHasPassed) {
  World(Collapse("strained", game->ShownTick));
  front().EvacuationOpen = true;
  // A valid choice is set, so that the deadline is the one reason for the refused commit.
  front().EvacuationChoice = "north";
  const auto texts = Front();
  const auto line = Find(texts, "SOUTH REACH HAS FALLEN / THE EVACUATION DEADLINE HAS PASSED");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->Color, C::Dim);
  EXPECT_FALSE(Contains(texts, "THE CLOCK PAUSES ONLY WHILE THE SERVER IS STOPPED."));
  EXPECT_FALSE(TryFront("front.evacuation.commit").Sent);

  World(Collapse("strained", game->ShownTick + 1));
  const auto before = Front();
  ASSERT_TRUE(Find(before, "SOUTH REACH HAS FALLEN / DEADLINE IN "));
  EXPECT_EQ(Find(before, "SOUTH REACH HAS FALLEN / DEADLINE IN ")->Color, C::Danger);
  EXPECT_TRUE(Contains(before, "STAGE: STRAINED"));
}

// A convoy may leave when fewer than two are on the road and at least 9000 ticks remain. At ten
// ticks to a second that is the 15 minutes of the march, so 9000 passes and 8999 fails.
TEST_F(FrontTest, ConvoyRuleAndStageFigures) {
  front().EvacuationOpen = true;
  state().Evacuation.Mut().Committed = true;
  // No nation in the world has this id, so the commitment line below shows the id itself in
  // capitals.
  state().Evacuation.Mut().Destination = "west";
  struct Case {
    int Convoys;
    std::int64_t TicksLeft;
    bool Allowed;
  };
  const std::vector<Case> cases{
      {0, 9000, true}, {1, 20000, true}, {2, 20000, false}, {0, 8999, false}, {0, 0, false},
  };
  for (const Case& c : cases) {
    World(Collapse("orderly", game->ShownTick + c.TicksLeft));
    auto& convoys = state().Evacuation.Mut().Convoys;
    // A fresh list each time, or convoys from earlier rows would add to the count.
    convoys = Quorvane::Core::List<Ref<EvacuationConvoy>>::New();
    for (int i = 0; i < c.Convoys; ++i) convoys.Add(Ref<EvacuationConvoy>::New());
    const auto cargo = TryFront("front.evacuation.convoy.cargo");
    const auto people = TryFront("front.evacuation.convoy.people");
    EXPECT_EQ(cargo.Sent.has_value(), c.Allowed) << c.Convoys << " " << c.TicksLeft;
    EXPECT_EQ(people.Sent.has_value(), c.Allowed) << c.Convoys << " " << c.TicksLeft;
    EXPECT_FALSE(cargo.Tip) << "no reason is shown";
    // Sent is empty when the rule refuses, so it may be read only in this branch. Both buttons
    // send the same order type and target; the Value tells them apart, "auto" for cargo and "none"
    // for people.
    if (c.Allowed) {
      EXPECT_EQ(cargo.Sent->Type, "send-evacuation-convoy");
      EXPECT_EQ(cargo.Sent->TargetId, "auto");
      EXPECT_EQ(cargo.Sent->Value, "auto");
      EXPECT_EQ(people.Sent->Value, "none");
    }
  }
  EXPECT_TRUE(Has(Front(),
                  "COMMITTED TO WEST. OLD-LANE SPAWNS STOPPED; THE FIRST ARRIVAL ESTABLISHES THE NEW HOME "
                  "(10 MIN SETUP)."));

  // Strained carries three quarters of the orderly load, with 7.5 people cut to 7, and desperate
  // carries half. An unknown stage gets the orderly figures.
  const std::vector<std::pair<std::string, std::string>> stages{
      {"orderly", "10 PERSONNEL / 400 WEIGHT / 12 STORED ITEMS"},
      {"strained", "7 PERSONNEL / 300 WEIGHT / 9 STORED ITEMS"},
      {"desperate", "5 PERSONNEL / 200 WEIGHT / 6 STORED ITEMS"},
      {"unheard-of", "10 PERSONNEL / 400 WEIGHT / 12 STORED ITEMS"},
  };
  for (const auto& [stage, figures] : stages) {
    World(Collapse(stage, game->ShownTick + 50000));
    EXPECT_TRUE(Has(Front(), "PER CONVOY: " + figures + " / 15 MINUTES MARCH / 2 ON THE ROAD AT ONCE.")) << stage;
  }
}

// Follows the view from top to bottom: whose side the company is on, the army's withdrawal, then
// the NATIONS list, whose height depends on what stands above it.
TEST_F(FrontTest, AllegianceWithdrawalAndNationList) {
  front().EvacuationOpen = true;
  World("{}");
  auto texts = Front();
  EXPECT_TRUE(Has(texts, "ALLEGIANCE: THE PRIMARY NATION"));
  EXPECT_TRUE(Has(texts,
                  "YOUR NATION STANDS. A NATION FALLS ONLY IN A CONTROLLED SCENARIO IN THIS VERSION; NOTHING "
                  "NEEDS EVACUATING."));
  EXPECT_EQ(Find(texts, "NATIONS")->Y, 356);

  World(Collapse());
  state().Allegiance = "east";
  texts = Front();
  // The allegiance holds the id "east"; the name shown comes from the matching nation in the
  // world.
  EXPECT_TRUE(Has(texts, "ALLEGIANCE: EAST HOLD"));
  EXPECT_EQ(Find(texts, "NATIONS")->Y, 700);  // a short section still starts the list at 700
  const auto row = Find(texts, "SOUTH REACH / FALLEN / FRONTIER 2");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->Color, C::Dim);
  EXPECT_EQ(row->Y, 700 + 36);
  EXPECT_EQ(Find(texts, "NORTH MARCH / STANDING / FRONTIER 4")->Color, C::Ink);

  // Seven withdrawal entries: six lines, and the list pushed below 700.
  auto& withdrawal = state().Evacuation.Mut().ArmyWithdrawal;
  // Entry 1 is lost, entry 2 reunited, and entry 3 arrives in 600 ticks, one minute. The others
  // survived but have arrival tick 0, which reads as waiting for a destination home. Entry 6 goes
  // past the six lines and is not drawn.
  for (int i = 0; i < 7; ++i) {
    auto entry = Ref<Quorvane::Domain::ArmyWithdrawalEntry>::New();
    entry.Mut().Name = "unit " + std::to_string(i);
    entry.Mut().Survived = i != 1;
    entry.Mut().Reunited = i == 2;
    entry.Mut().ArrivalTick = i == 3 ? game->ShownTick + 600 : 0;
    withdrawal.Add(entry);
  }
  texts = Front();
  EXPECT_TRUE(Has(texts, "UNIT 0: WAITING FOR A DESTINATION HOME"));
  EXPECT_EQ(Find(texts, "UNIT 1: LOST DURING THE WITHDRAWAL")->Color, C::Danger);
  EXPECT_TRUE(Has(texts, "UNIT 2: REUNITED"));
  EXPECT_TRUE(Find(texts, "UNIT 3: WITHDRAWING / REACHES THE DESTINATION IN "));
  EXPECT_TRUE(Has(texts, "UNIT 5: WAITING FOR A DESTINATION HOME"));
  EXPECT_FALSE(Find(texts, "UNIT 6"));
  const int heading = Find(texts, "NATIONAL ARMY WITHDRAWAL")->Y;
  EXPECT_EQ(heading, 468 + 114);
  // The heading is at 582, followed by 20 for itself, six lines of 18 and a gap of 8. That gives
  // 718, past the usual 700, so the list moves down.
  EXPECT_EQ(Find(texts, "NATIONS")->Y, heading + 20 + 18 * 6 + 8);
}

}  // namespace
}  // namespace Brindlemoor::Testing
