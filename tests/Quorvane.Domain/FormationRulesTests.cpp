/*
 * Checks where a troop stands on the road and whether it counts as standing there, by comparing
 * rule queries with tables of expected values. Squad and cell numbers give the depth; road width,
 * the ranks in use and the withdrawal stage then decide whether the place is valid, and a
 * deployment march stops a troop from fitting at all. The remaining tests cover march progress,
 * contact range and the withdrawal queries. Each table row builds its own objects, so no row
 * depends on an earlier one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Quorvane.Domain/FormationSystem.h"
#include "Quorvane.Domain/WithdrawalSystem.h"
#include "RuleStates.h"

namespace {

using namespace Quorvane;
using namespace RuleStates;
using Domain::CompanyState;
using Domain::FormationSystem;
using Domain::TroopState;
using Domain::WithdrawalSystem;

TEST(FormationSystem, DepthByRankAndCell) {
  struct Case {
    std::int32_t squad, cell, depth;
  };
  // The values fit three cells to a row and a rank of (squad % 4) / 2. Squad 2, cell 7 is rank 1,
  // row 2, so 1 * 3 + 2 = 5; squad 4 is back in rank 0. Summon cells 9 and 10 give -1, but a
  // negative squad or cell gives 0, so a depth of 0 does not prove a troop is placed.
  const std::vector<Case> cases{{2, 7, 5}, {0, 0, 0},  {0, 8, 2},   {3, 0, 3},  {4, 5, 1},
                                {6, 2, 3}, {0, 9, -1}, {6, 10, -1}, {0, -1, 0}, {-1, 0, 0}};
  for (const auto& c : cases) {
    TroopState troop;
    troop.Squad = c.squad;
    troop.Cell = c.cell;
    EXPECT_EQ(FormationSystem::Depth(troop), c.depth) << c.squad << "/" << c.cell;
  }
}

TEST(FormationSystem, RoadSlotLateral) {
  // The three points lie on one line, two units per slot with slot 9 in the centre: (0 - 9) * 2 =
  // -18.
  EXPECT_EQ(FormationSystem::RoadSlotLateral(9), 0);
  EXPECT_EQ(FormationSystem::RoadSlotLateral(0), -18);
  EXPECT_EQ(FormationSystem::RoadSlotLateral(18), 18);
}

TEST(FormationSystem, PlacedChecksCellSquadLaneRankAndWithdrawal) {
  struct Case {
    const char* kind;
    std::int32_t squad, cell, width, ranks;
    const char* withdrawalStage;  // nullptr: no withdrawal leg
    bool placed;
  };
  const std::vector<Case> cases{
      {"Person", 0, 0, 1, 1, nullptr, true},
      {"Person", 1, 0, 1, 1, nullptr, false},  // lane 1 on a one-lane road
      {"Person", 1, 0, 2, 1, nullptr, true},
      {"Person", 2, 4, 2, 1, nullptr, false},  // rank 1 while one rank is in use
      {"Person", 2, 4, 2, 2, nullptr, true},
      {"Person", 12, 0, 2, 2, nullptr, false},  // no squad 12
      {"Person", -1, 0, 2, 2, nullptr, false},
      {"Person", 0, -1, 2, 2, nullptr, false},  // off the lane
      {"Person", 0, 9, 2, 2, nullptr, false},   // a person in a summon cell
      {"Summon", 4, 10, 1, 1, nullptr, true},   // front-rank summon
      {"Summon", 6, 10, 2, 2, nullptr, false},  // rank 1 squad
      {"Summon", 4, 11, 2, 2, nullptr, false},
      {"Summon", 8, 3, 1, 1, nullptr, true},  // a summon may stand in a troop cell too
      {"Companion", 0, 9, 1, 1, nullptr, false},
      {"Person", 0, 0, 1, 1, "Covering", true},
      {"Person", 0, 0, 1, 1, "Disengaging", true},
      {"Person", 0, 0, 1, 1, "Traveling", false},
      {"Person", 0, 0, 1, 1, "Arrived", false},
  };
  for (const auto& c : cases) {
    CompanyState state;
    state.Formation.Mut().Ranks = c.ranks;
    auto troop = Troop("t", c.kind);
    troop.Mut().Squad = c.squad;
    troop.Mut().Cell = c.cell;
    if (c.withdrawalStage != nullptr) {
      troop.Mut().Withdrawal = Core::Ref<Domain::WithdrawalLeg>::New();
      troop.Mut().Withdrawal.Mut().Stage = c.withdrawalStage;
    }
    EXPECT_EQ(FormationSystem::Placed(state, *troop, c.width), c.placed)
        << c.kind << " squad " << c.squad << " cell " << c.cell << " width " << c.width << " ranks " << c.ranks;
    // Without a march Fits must agree with Placed, so both are compared before the march is added
    // below.
    EXPECT_EQ(FormationSystem::Fits(state, *troop, c.width), c.placed);
    troop.Mut().March = Core::Ref<Domain::DeploymentMarch>::New();
    EXPECT_FALSE(FormationSystem::Fits(state, *troop, c.width));  // on a deployment march
  }
}

TEST(FormationSystem, MarchDistanceIsClampedProgress) {
  struct Case {
    double from;
    std::int32_t to;
    std::int64_t start, arrive;
    double now, distance;
  };
  // Progress is linear and held between the two ends: from 2.5 to 0 over 100 ticks, tick 40 gives
  // 2.5 - 2.5 * 0.4 = 1.5. When arrival is not after the start, the target is returned even at
  // tick 0, which also avoids dividing by zero.
  const std::vector<Case> cases{
      {1, 3, 100, 200, 150, 2},  {1, 3, 100, 200, 50, 1}, {1, 3, 100, 200, 500, 3}, {1, 3, 100, 200, 125, 1.5},
      {2.5, 0, 0, 100, 40, 1.5}, {1, 3, 200, 200, 0, 3},  {1, 3, 300, 200, 0, 3},
  };
  for (const auto& c : cases) {
    Domain::DeploymentMarch march;
    march.From = c.from;
    march.ToZone = c.to;
    march.StartTick = c.start;
    march.ArriveTick = c.arrive;
    EXPECT_DOUBLE_EQ(FormationSystem::MarchDistance(march, c.now), c.distance)
        << c.from << "->" << c.to << " at " << c.now;
  }
  // A NaN tick must come out as NaN; clamping must not turn it into one of the end points.
  Domain::DeploymentMarch march;
  march.ArriveTick = 10;
  EXPECT_TRUE(std::isnan(FormationSystem::MarchDistance(march, std::numeric_limits<double>::quiet_NaN())));
}

TEST(FormationSystem, InContactAtThirtyTwoAliveOrNot) {
  CompanyState state;
  EXPECT_FALSE(FormationSystem::InContact(state));
  // Health comes before position in this helper. An enemy at 32.5 is just out of range, and the
  // null entry added next must be skipped.
  AddEnemy(state, 10, 32.5f);
  state.Enemies.Add(nullptr);
  EXPECT_FALSE(FormationSystem::InContact(state));
  AddEnemy(state, 10, 32);
  EXPECT_TRUE(FormationSystem::InContact(state));

  // A separate company is needed because the first one is already in contact through a living
  // enemy.
  CompanyState dead;
  AddEnemy(dead, 0, 10);
  EXPECT_TRUE(FormationSystem::InContact(dead));
}

TEST(WithdrawalSystem, LeftLineAndStationed) {
  TroopState troop;
  EXPECT_FALSE(WithdrawalSystem::HasLeftLine(troop));
  troop.Withdrawal = Core::Ref<Domain::WithdrawalLeg>::New();
  // Stage names are case-sensitive: "traveling" does not count as having left.
  for (const char* stage : {"Covering", "Disengaging", "traveling", ""}) {
    troop.Withdrawal.Mut().Stage = stage;
    EXPECT_FALSE(WithdrawalSystem::HasLeftLine(troop)) << stage;
  }
  for (const char* stage : {"Traveling", "Arrived"}) {
    troop.Withdrawal.Mut().Stage = stage;
    EXPECT_TRUE(WithdrawalSystem::HasLeftLine(troop)) << stage;
  }

  CompanyState state;
  auto stationed = AddTroop(state, "a");
  auto other = AddTroop(state, "b");
  state.Withdrawal.Mut().Stationed.Set("a", 2);
  EXPECT_TRUE(WithdrawalSystem::IsStationed(state, *stationed));
  EXPECT_FALSE(WithdrawalSystem::IsStationed(state, *other));
  // Losing the whole withdrawal record must give false, even for the troop that was stationed a
  // moment ago.
  state.Withdrawal = nullptr;
  EXPECT_FALSE(WithdrawalSystem::IsStationed(state, *stationed));
}

}  // namespace
