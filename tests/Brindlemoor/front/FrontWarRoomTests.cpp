// The war room: the enrolment queue sent one order a frame (waiting while an
// order is pending, dropped when a send is refused), the defaults without a
// "nation" member, the status chip's place and text, the frontier row, and the
// short labels of block sentences.
#include <string>
#include <vector>

#include "FrontTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

// The battle tick is absolute, so callers add their offset to ShownTick. The name goes into the
// JSON unescaped.
std::string Nation(const std::string& name, std::int64_t battleTick, int frontier = 3) {
  return R"({"nation":{"name":")" + name + R"(","frontier":)" + std::to_string(frontier) + R"(,"nextBattleTick":)" +
         std::to_string(battleTick) + R"(,"eventsScheduled":4}})";
}

// Drawing the war room is what sends the orders: each frame moves at most the front entry of
// EnrollQueue into PendingCommand. The test clears PendingCommand by hand to stand for an order
// that has finished.
TEST_F(FrontTest, EnrollQueueDrainsOneOrderAFrame) {
  World(Nation("North March", game->ShownTick + 6000));
  front().EnrollQueue = {{"a", "standard:frontline"}, {"b", "high:support"}, {"c", "low:frontline"}};

  // One order a frame, in queue order; the queue waits while one is pending.
  Front();
  // Stops the test if nothing was sent, since the next lines read through the optional.
  ASSERT_TRUE(game->PendingCommand);
  EXPECT_EQ(game->PendingCommand->Type, "enroll");
  EXPECT_EQ(game->PendingCommand->TargetId, "a");
  EXPECT_EQ(game->PendingCommand->Value, "standard:frontline");
  // With "a" still pending, this frame must neither replace it nor take "b" off the queue, so two
  // entries remain.
  Front();
  EXPECT_EQ(game->PendingCommand->TargetId, "a");
  EXPECT_EQ(front().EnrollQueue.size(), 2u);
  game->PendingCommand.reset();
  Front();
  EXPECT_EQ(game->PendingCommand->TargetId, "b");
  EXPECT_EQ(game->PendingCommand->Value, "high:support");

  // The queue waits on the other views and resumes on the war room.
  game->PendingCommand.reset();
  front().LegacyOpen = true;
  Front();
  EXPECT_FALSE(game->PendingCommand);
  front().LegacyOpen = false;
  Front();
  EXPECT_EQ(game->PendingCommand->TargetId, "c");

  // A refused send (offline, or under the return report) drops the whole queue.
  for (const bool report : {false, true}) {
    // Each pass has one cause of refusal. The first is offline with the report closed, the second
    // online with the report open. PendingCommand is cleared first, because a pending order would
    // make the queue wait rather than be dropped.
    game->PendingCommand.reset();
    game->Online = report;
    game->ReportView->ReportOpen = report;
    front().EnrollQueue = {{"a", "standard:frontline"}, {"b", "standard:frontline"}};
    const auto texts = Front();
    EXPECT_FALSE(game->PendingCommand) << report;
    // Both entries must go, not just the one whose send was refused.
    EXPECT_TRUE(front().EnrollQueue.empty()) << report;
  }
  game->ReportView->ReportOpen = false;
  game->Online = true;
  // With the connection back and the report closed, a leftover entry would show as enrolment still
  // in progress.
  EXPECT_FALSE(Contains(Front(), "ENROLLING..."));
}

// A missing battle tick counts as the shown tick, so the battle is 0 ticks away and enrolment is
// closed. The missing frontier counts as 0.
TEST_F(FrontTest, DefaultsWithoutANationMember) {
  World("{}");
  const auto texts = Front();
  EXPECT_TRUE(Has(texts, "THE NATIONAL FRONT"));
  EXPECT_TRUE(Has(texts, "ENROLLMENT CLOSED: BATTLE BEGINS IN 00:00"));
  // The timeline counts from the shown tick: DEPART and BATTLE read 00:00, TOURS END 21 minutes on.
  std::vector<std::string> values;
  for (const Shown& s : texts) {
    // Picks the timeline's value row by its height on the screen. The limit on X keeps out texts
    // further right, where the frontier row starts at 923.
    if (s.Y == 346 && s.X < 900) values.push_back(s.Text);
  }
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[0], "ENROLL");
  EXPECT_EQ(values[1], "00:00");
  EXPECT_EQ(values[2], "00:00");
  EXPECT_EQ(values[3], "21:00");
  EXPECT_TRUE(Has(texts, "FRONTLINE: ADVANCE ALLOWED TO ZONE 0"));
}

// The phase is checked ahead of the clock: Preparation and Defeated give their own text even with
// 6000 ticks, ten minutes, to go. While defending, 100 ticks left reads as closed with 00:10 on
// the clock, and 6000 as open.
TEST_F(FrontTest, StatusChipTextAndPlace) {
  struct Case {
    std::string Phase;
    std::int64_t BattleIn;
    std::string Text;
    Quorvane::Engine::Color Color;
  };
  const std::vector<Case> cases{
      {"Preparation", 6000, "ENROLLMENT OPENS WHEN YOUR DEFENSE BEGINS", C::Dim},
      {"Defeated", 6000, "HOME LOST: NO NEW ENROLLMENT", C::Danger},
      {"Defending", 100, "ENROLLMENT CLOSED: BATTLE BEGINS IN 00:10", C::Accent},
      {"Defending", 6000, "ENROLLMENT OPEN FOR THE NEXT EVENT", C::Good},
  };
  for (const Case& c : cases) {
    state().Phase = c.Phase;
    World(Nation("Ny", game->ShownTick + c.BattleIn));
    const auto chip = Find(Front(), c.Text);
    ASSERT_TRUE(chip) << c.Text;
    EXPECT_EQ(chip->Color, c.Color);
    // The name starts at 353 and is given at least 140, which puts the chip at 493; its text is
    // inset by 9 across and 7 down.
    EXPECT_EQ(chip->X, 493 + 9) << "a short name leaves the chip at 493";
    EXPECT_EQ(chip->Y, 266 + 7);
  }
  const std::string wide = "The Very Long Name Of The Northern March";
  World(Nation(wide, game->ShownTick + 6000));
  const auto texts = Front();
  const int width = game->Canvas->TextWidth(wide, 1);
  // Makes sure the name with its gap of 16 really exceeds the minimum of 140. Otherwise the chip
  // would stay at 493 and the check below would not test the wide case.
  ASSERT_GT(width + 16, 140);
  EXPECT_EQ(Find(texts, "ENROLLMENT OPEN FOR THE NEXT EVENT")->X, 353 + width + 16 + 9);
}

// A frontier of 40 draws the same row as 12, so the cap holds for both the sentence and the bar.
TEST_F(FrontTest, FrontierRowCapsAtTwelve) {
  for (const auto& [frontier, shown] : std::vector<std::pair<int, int>>{{3, 3}, {12, 12}, {40, 12}}) {
    World(Nation("N", game->ShownTick + 6000, frontier));
    const auto texts = Front();
    EXPECT_TRUE(Has(texts, "FRONTLINE: ADVANCE ALLOWED TO ZONE " + std::to_string(shown))) << frontier;
    // The end bar stands between the last open cell and the next.
    bool bar = false;
    // The bar is recognised by its size, 2 by 22, and its place. Cells are 30 apart and zones 0 to
    // shown are open, so shown + 1 cells come before it: for 3 it stands at 923 + 120 = 1043.
    // Sprites are recorded with the content offset added.
    for (const auto* r : device.Sprites()) {
      const auto& q = r->Sprite;
      bar = bar || (q.Position.X == static_cast<float>(923 + 30 * (shown + 1) + ZivurUvuv::ContentOffset.X) &&
                    q.Size.X == 2 && q.Size.Y == 22);
    }
    EXPECT_TRUE(bar) << frontier;
  }
}

// The label is picked from the wording of the reason, so rewording a block sentence can change its
// label. A sentence that matches nothing gets BLOCKED in the danger colour, as the last row does.
TEST(FrontHelpersTest, ShortBlockLabels) {
  struct Case {
    std::string Reason, Label;
    Quorvane::Engine::Color Color;
  };
  const std::vector<Case> cases{
      {"High risk requires at least 90% health.", "LOW HEALTH", C::Danger},
      {"The troop's HEALTH is poor", "BLOCKED", C::Danger},  // health without '%' falls through
      {"High risk requires 20 experience (has 3).", "NEEDS XP", C::Danger},
      {"Requires a functional job-compatible main-hand item equipped.", "NO WEAPON", C::Danger},
      {"Unload the private medical pouch at home before committing.", "UNLOAD POUCH", C::Accent},
      {"Not ready: the troop is suffering a food or wage shortage penalty.", "UNFED / UNPAID", C::Danger},
      {"Frontline duty requires one of: pikeman.", "NO DUTY", C::Dim},
      {"Select a trained military troop at home.", "UNAVAILABLE", C::Dim},
      {"This troop is already committed to a national tour.", "BLOCKED", C::Danger},
  };
  for (const Case& c : cases) {
    const auto [label, color] = FrontScreen::ShortBlock(c.Reason);
    EXPECT_EQ(label, c.Label) << c.Reason;
    EXPECT_EQ(color, c.Color) << c.Reason;
  }
}

// Each row changes one thing on a new troop and company, so the tag can have no other cause. The
// final stand is set on the company, yet it makes an otherwise idle troop not free. The phrases
// have no subject and read on from a troop's name.
TEST_F(FrontTest, NotFreeTagsAndPhrases) {
  struct Case {
    std::function<void(CompanyState&, TroopState&)> Set;
    std::string Tag, Phrase;
  };
  const std::vector<Case> cases{
      {[](CompanyState&, TroopState& t) { t.Cell = 2; }, "ON LANE", "is still deployed on the lane"},
      {[](CompanyState&, TroopState& t) { t.Assignment = "support"; }, "ROADSIDE", "is posted as roadside support"},
      {[](CompanyState&, TroopState& t) { t.TrainingJobId = "archer"; }, "OCCUPIED",
       "is occupied by training, instruction or other work"},
      {[](CompanyState& s, TroopState&) { s.FinalStand.Mut().Active = true; }, "FINAL STAND",
       "is holding the home line in a final stand"},
      {[](CompanyState&, TroopState& t) { t.CarriedMedical = Decimal(2); }, "BUSY",
       "still carried a private medical pouch"},
  };
  for (const Case& c : cases) {
    auto troop = Ref<TroopState>::New();
    CompanyState s;
    c.Set(s, troop.Mut());
    const auto freedom = FrontScreen::NotFree(s, *troop);
    EXPECT_TRUE(freedom.NotFree) << c.Tag;
    EXPECT_EQ(freedom.Tag, c.Tag);
    EXPECT_EQ(freedom.Phrase, c.Phrase);
  }
  CompanyState s;
  // An untouched troop in an untouched company is free, which shows that the defaults did not
  // cause the results above.
  EXPECT_FALSE(FrontScreen::NotFree(s, TroopState()).NotFree);
}

}  // namespace
}  // namespace Brindlemoor::Testing
