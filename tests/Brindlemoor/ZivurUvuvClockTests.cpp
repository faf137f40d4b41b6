// The world clock (extrapolation, hold-back, view time), the snapshot list,
// the interpolated enemies and the readers of the shown state.
#include <cmath>
#include <limits>

#include "ZivurUvuvTestSupport.h"

namespace Brindlemoor::Testing {
namespace {

namespace Core = Quorvane::Core;
namespace Domain = Quorvane::Domain;
using Core::Ref;

Ref<Domain::EnemyState> Enemy(const std::string& id, float position, double health = 10) {
  auto enemy = Ref<Domain::EnemyState>::New();
  enemy.Mut().Id = id;
  enemy.Mut().Position = position;
  enemy.Mut().Health = health;
  return enemy;
}

Ref<Domain::CompanyState> Company(const std::string& id, std::vector<Ref<Domain::EnemyState>> enemies = {}) {
  auto state = Ref<Domain::CompanyState>::New();
  state.Mut().Id = id;
  for (auto& e : enemies) state.Mut().Enemies.Add(e);
  return state;
}

class Clock : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Make({});
  }
  // One frame's clock step at this game time.
  double Step(double now, std::optional<std::int64_t> tick = std::nullopt) {
    game->Now = now;
    return game->AdvanceClock(tick);
  }
  // (id, position) of each enemy shown, in order.
  std::vector<std::pair<std::string, float>> Shown(const Ref<Domain::CompanyState>& state) const {
    std::vector<std::pair<std::string, float>> out;
    for (const auto& e : game->ViewEnemies(state)) out.emplace_back(e.Enemy->Id.Get(), e.Position);
    return out;
  }
};

TEST_F(Clock, RunsTenTicksASecondForAtMostOneSecondPastTheLastTick) {
  ZivurUvuv& g = *game;
  // No tick yet: nothing moves.
  EXPECT_EQ(Step(5.0), 0);
  EXPECT_EQ(g.ShownTick, 0);
  EXPECT_EQ(g.ReportedAt, -1);

  // Polls every 0.5 s, each reply 5 ticks on; frames at 60 a second.
  std::int64_t lastShown = 0;
  std::int64_t lastTick = 0;
  double lastRise = -1;
  for (int frame = 0; frame <= 300; ++frame) {
    const double now = 10.0 + frame / 60.0;
    std::optional<std::int64_t> tick;
    if (frame % 30 == 0) tick = lastTick = 1000 + frame / 6;
    Step(now, tick);
    ASSERT_GE(g.ShownTick, lastShown) << "frame " << frame;
    ASSERT_LE(g.ShownTick, lastTick + 10);
    if (g.ShownTick > lastShown) {
      // After the first reply the shown tick rises by one about every 0.1 s.
      if (lastRise >= 0) {
        EXPECT_NEAR(now - lastRise, 0.1, 0.02) << "frame " << frame;
      }
      EXPECT_LE(g.ShownTick - lastShown, frame == 0 ? 1000 : 1);
      lastRise = now;
    }
    lastShown = g.ShownTick;
  }
  EXPECT_EQ(g.ShownTick, 1050);

  // The server goes quiet: the clock stops 10 ticks past the last tick.
  Step(20.0);
  EXPECT_EQ(g.ShownTick, 1060);
  Step(40.0);
  EXPECT_EQ(g.WorldTick, 1060);
}

TEST_F(Clock, SmallStepsBackHoldStillLargeOnesAreTakenAtOnce) {
  ZivurUvuv& g = *game;
  Step(1.0, 500);
  Step(1.5);
  EXPECT_EQ(g.ShownTick, 505);
  // 3 lower than shown: the world tick holds until the estimate catches up.
  Step(1.5, 502);
  EXPECT_EQ(g.WorldTick, 505);
  Step(1.7);
  EXPECT_EQ(g.WorldTick, 505);
  Step(1.85);
  EXPECT_NEAR(g.WorldTick, 505.5, 1e-9);
  // 25 lower: back at once.
  Step(2.0, 481);
  EXPECT_EQ(g.ShownTick, 481);
}

TEST_F(Clock, ShownTickSaturatesAtTheLargestTick) {
  ZivurUvuv& g = *game;
  Step(0.0, std::numeric_limits<std::int64_t>::max());
  Step(3.0);
  EXPECT_EQ(g.ShownTick, std::numeric_limits<std::int64_t>::max());
}

TEST_F(Clock, ViewTimeTrailsOneSnapshotIntervalBehindAndNeverPastTheNewest) {
  ZivurUvuv& g = *game;
  // Without snapshots the enemies are shown at the world tick.
  EXPECT_EQ(Step(1.0, 100), 100);
  g.ForgetClock();
  auto state = Company("c");
  g.RecordSnapshot(100, state);
  g.RecordSnapshot(105, state);
  EXPECT_DOUBLE_EQ(g.SnapshotInterval, 5.7);
  // min(world - interval - 1, newest snapshot's tick)
  EXPECT_DOUBLE_EQ(Step(1.0, 105), 105 - 5.7 - 1);
  EXPECT_DOUBLE_EQ(Step(1.5), 110 - 5.7 - 1);
  EXPECT_DOUBLE_EQ(Step(2.5), 105);  // the world runs on; the view waits for the next snapshot
}

TEST_F(Clock, SnapshotListRules) {
  ZivurUvuv& g = *game;
  auto a1 = Company("a");
  auto a2 = Company("a");
  g.RecordSnapshot(10, a1);
  g.RecordSnapshot(10, a2);  // the same tick: the later state replaces the newest
  ASSERT_EQ(g.Snapshots.size(), 1u);
  EXPECT_EQ(g.Snapshots[0].State, a2);
  EXPECT_EQ(g.SnapshotInterval, 6);

  for (std::int64_t tick : {15, 20, 25, 30, 35}) g.RecordSnapshot(tick, a1);
  ASSERT_EQ(g.Snapshots.size(), ZivurUvuv::MaxSnapshots);
  EXPECT_EQ(g.Snapshots.front().Tick, 20);  // oldest dropped
  EXPECT_EQ(g.Snapshots.back().Tick, 35);

  // Steps are clamped to 1..30 ticks in the smoothing.
  const double before = g.SnapshotInterval;
  g.RecordSnapshot(1035, a1);
  EXPECT_DOUBLE_EQ(g.SnapshotInterval, before + (30 - before) * 0.3);

  // An older tick, or another company, starts the list again.
  g.RecordSnapshot(40, a1);
  ASSERT_EQ(g.Snapshots.size(), 1u);
  EXPECT_EQ(g.Snapshots[0].Tick, 40);
  g.RecordSnapshot(45, Company("b"));
  ASSERT_EQ(g.Snapshots.size(), 1u);
  EXPECT_EQ(g.Snapshots[0].State->Id, "b");
}

TEST_F(Clock, EnemiesGlideBetweenSnapshots) {
  ZivurUvuv& g = *game;
  auto a = Company("c", {Enemy("e1", 40), Enemy("gone", 80), Enemy("dies", 60), Enemy("dead", 10, 0), nullptr});
  auto b = Company("c", {Enemy("new", 99), Enemy("dies", 50, 0), Enemy("e1", 30)});
  g.RecordSnapshot(100, a);
  g.RecordSnapshot(105, b);
  g.ViewTime = 102.5;
  // A's living enemies in A's order: e1 halfway from 40 to 30; one that B no
  // longer holds alive stays put; one only B holds is not shown yet.
  const auto shown = Shown(b);
  const std::vector<std::pair<std::string, float>> expected{{"e1", 35.0f}, {"gone", 80.0f}, {"dies", 60.0f}};
  EXPECT_EQ(shown, expected);

  // Before the older snapshot: A's places (t clamped at 0).
  g.ViewTime = 90;
  EXPECT_EQ(Shown(b).front(), (std::pair<std::string, float>{"e1", 40.0f}));
  // At the newest snapshot: its own living enemies.
  g.ViewTime = 105;
  const std::vector<std::pair<std::string, float>> newest{{"new", 99.0f}, {"e1", 30.0f}};
  EXPECT_EQ(Shown(b), newest);
  // Another company's state than the snapshots': its own living enemies.
  auto other = Company("other", {Enemy("x", 7), Enemy("y", 8, -1)});
  EXPECT_EQ(Shown(other), (std::vector<std::pair<std::string, float>>{{"x", 7.0f}}));
  // No state at all draws nothing and does not crash.
  g.Snapshots.clear();
  EXPECT_TRUE(Shown(nullptr).empty());
}

TEST_F(Clock, ForgettingTheClockKeepsTheLastShownTick) {
  ZivurUvuv& g = *game;
  Step(1.0, 700);
  g.RecordSnapshot(700, Company("c"));
  g.ForgetClock();
  EXPECT_TRUE(g.Snapshots.empty());
  EXPECT_EQ(g.ReportedAt, -1);
  EXPECT_EQ(g.WorldTick, 0);
  EXPECT_EQ(g.ViewTime, 0);
  EXPECT_EQ(g.ShownTick, 700);
  EXPECT_EQ(g.BaseTick, 700);
  // The next tick starts the clock again, from there, even far below.
  Step(2.0, 5);
  EXPECT_EQ(g.ShownTick, 5);
}

// --- The shown state ------------------------------------------------------------

TEST_F(Clock, ShownReadersNeverGiveNone) {
  ZivurUvuv& g = *game;
  auto troop = Ref<Domain::TroopState>::New();
  troop.Mut().SetId("t1");
  auto item = Ref<Domain::EquipmentItem>::New();
  item.Mut().Id = "i1";
  const auto check = [&] {
    EXPECT_EQ(&g.Shown(), ZivurUvuv::EmptyDisplay().Get());
    EXPECT_EQ(&g.TroopShown(troop), ZivurUvuv::DefaultTroopDisplay().Get());
    EXPECT_EQ(&g.TroopShown(nullptr), ZivurUvuv::DefaultTroopDisplay().Get());
    EXPECT_FALSE(g.Exceptional(item));
    EXPECT_FALSE(g.Exceptional(nullptr));
    auto forecast = g.ForecastOf("food");
    ASSERT_TRUE(forecast);
    EXPECT_TRUE(forecast->Gains.empty());
    EXPECT_NE(forecast, g.ForecastOf("food"));  // a new one each time
  };
  check();  // no state
  g.State = Company("c");
  check();  // a state without display values
  auto display = Ref<Domain::CompanyDisplay>::New();
  display.Mut().Zones = nullptr;
  display.Mut().Forecast = nullptr;
  display.Mut().Troops = nullptr;
  display.Mut().ExceptionalItems = nullptr;
  g.State.Mut().Display = display;
  EXPECT_EQ(&g.Shown(), display.Get());
  EXPECT_EQ(g.ZoneLayout(2)->RoadWidth, 1);
  EXPECT_EQ(&g.TroopShown(troop), ZivurUvuv::DefaultTroopDisplay().Get());
  EXPECT_FALSE(g.Exceptional(item));
  EXPECT_TRUE(g.ForecastOf("food"));
}

TEST_F(Clock, ShownReadersFindTheServersValues) {
  ZivurUvuv& g = *game;
  auto display = Ref<Domain::CompanyDisplay>::New();
  auto zone3 = Ref<Quorvane::Content::ZoneDefinition>::New();
  zone3.Mut().Depth = 3;
  zone3.Mut().RoadWidth = 2;
  display.Mut().Zones.Add(nullptr);
  display.Mut().Zones.Add(zone3);
  auto troopDisplay = Ref<Domain::TroopDisplay>::New();
  display.Mut().Troops.Set("t1", troopDisplay);
  display.Mut().Troops.Set("t2", nullptr);
  display.Mut().ExceptionalItems.Add(nullptr);
  display.Mut().ExceptionalItems.Add("i1");
  auto food = Ref<Domain::ResourceForecast>::New();
  display.Mut().Forecast.Set("food", food);
  g.State = Company("c");
  g.State.Mut().Display = display;

  EXPECT_EQ(g.ZoneLayout(3), zone3);
  const auto fallback = g.ZoneLayout(7);
  EXPECT_EQ(fallback->Depth, 7);
  EXPECT_EQ(fallback->Seed, 7);
  EXPECT_EQ(fallback->RoadWidth, 1);
  EXPECT_EQ(fallback->Faction, "");
  EXPECT_EQ(fallback->BuildSites.Items(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));

  auto t1 = Ref<Domain::TroopState>::New();
  t1.Mut().SetId("t1");
  auto t2 = Ref<Domain::TroopState>::New();
  t2.Mut().SetId("t2");
  EXPECT_EQ(&g.TroopShown(t1), troopDisplay.Get());
  EXPECT_EQ(&g.TroopShown(t2), ZivurUvuv::DefaultTroopDisplay().Get());  // a null entry

  auto i1 = Ref<Domain::EquipmentItem>::New();
  i1.Mut().Id = "i1";
  auto i2 = Ref<Domain::EquipmentItem>::New();
  i2.Mut().Id = "I1";  // ordinal
  EXPECT_TRUE(g.Exceptional(i1));
  EXPECT_FALSE(g.Exceptional(i2));
  EXPECT_EQ(g.ForecastOf("food"), food);
}

TEST_F(Clock, TerritoryStatusTexts) {
  ZivurUvuv& g = *game;
  g.ShownTick = 1000;
  struct Lost {
    std::int32_t Zone;
    const char* Cause;
    std::int64_t Until;
  };
  struct Case {
    std::vector<std::int32_t> Held;
    std::vector<Lost> LostZones;
    std::string Expected;
  };
  const std::vector<Case> cases{
      {{}, {}, "TERRITORY: NONE HELD"},
      {{0}, {}, "HOLDING HOME ONLY"},
      // 2H 05M = 7500 s = 75000 ticks past the shown tick
      {{0, 1, 2, 3}, {{4, "Overrun", 76000}}, "HOLDING ZONES 0-3 / Z4 OVERRUN, RECAPTURE 2H 05M"},
      {{0, 1},
       {{2, "Overrun", 1000}, {3, "Surrendered", 0}, {5, "Lost", 99999}},
       "HOLDING ZONES 0-1 / Z2 OVERRUN, WINDOW EXPIRED / Z3 SURRENDERED / Z5 OVERRUN, WINDOW EXPIRED"},
  };
  for (const Case& c : cases) {
    auto state = Company("c");
    state.Mut().Territory.Mut().HeldZones = Core::List<std::int32_t>::From(c.Held);
    for (const Lost& l : c.LostZones) {
      auto lost = Ref<Domain::LostZone>::New();
      lost.Mut().Zone = l.Zone;
      lost.Mut().Cause = l.Cause;
      lost.Mut().RecaptureUntilTick = l.Until;
      state.Mut().Territory.Mut().LostZones.Add(lost);
    }
    state.Mut().Territory.Mut().LostZones.Add(nullptr);  // skipped
    EXPECT_EQ(g.TerritoryStatus(state), c.Expected);
  }
  // Nothing there at all reads as the home zone alone, or none held.
  EXPECT_EQ(g.TerritoryStatus(nullptr), "HOLDING HOME ONLY");
  auto bare = Company("c");
  bare.Mut().Territory = nullptr;
  EXPECT_EQ(g.TerritoryStatus(bare), "HOLDING HOME ONLY");
  bare.Mut().Territory = Ref<Domain::TerritoryState>::New();
  bare.Mut().Territory.Mut().HeldZones = nullptr;
  EXPECT_EQ(g.TerritoryStatus(bare), "TERRITORY: NONE HELD");
}

}  // namespace
}  // namespace Brindlemoor::Testing
