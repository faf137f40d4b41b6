/*
 * Checks the rules for companions and summons on small hand-built troops: who blocks, who eats,
 * what a kennel can offer and which status line is shown. A troop's JobId selects the creature
 * whose table entry supplies appetite, maximum stock and the ability to hold. Handler and
 * companion are linked by HandlerId within the company's troop list, so the handler must be in
 * that list before a food cut can apply. The current tick is passed in, so deadlines are tested by
 * moving plain numbers around a fixed now.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Quorvane.Domain/CompanionSystem.h"
#include "Quorvane.Domain/KennelState.h"
#include "RuleStates.h"

namespace {

using namespace Quorvane;
using namespace Quorvane::Core::Literals;
using namespace RuleStates;
using Domain::CompanionSystem;
using Domain::CompanyState;
using Domain::TroopState;

// A companion of that creature (hound: cannot hold, eats 1; war-boar: can hold, eats 2).
Core::Ref<TroopState> Companion(const char* id, const char* creature) {
  auto troop = Troop(id, "Companion");
  troop.Mut().JobId = creature;
  return troop;
}

// A person blocks whatever the health. A companion blocks only if it is trained to hold and its
// creature can hold, so a trained hound does not, nor does a creature missing from the table.
// Summons do not block, and the kind is compared with its exact case.
TEST(CompanionSystem, WhoBlocks) {
  struct Case {
    const char* kind;
    const char* job;
    bool holdingTrained;
    double health;
    bool blocks;
  };
  const std::vector<Case> cases{
      {"Person", "recruit", false, 60, true},     {"Person", "recruit", false, 0, true},  // alive or not
      {"Companion", "war-boar", true, 60, true},  {"Companion", "war-boar", false, 60, false},
      {"Companion", "hound", true, 60, false},    {"Companion", "dragon", true, 60, false},
      {"Summon", "bound-shade", true, 60, false}, {"person", "recruit", false, 60, false},
  };
  for (const auto& c : cases) {
    auto troop = Troop("t", c.kind);
    troop.Mut().JobId = c.job;
    troop.Mut().HoldingTrained = c.holdingTrained;
    troop.Mut().Health = c.health;
    EXPECT_EQ(CompanionSystem::Blocks(*troop), c.blocks) << c.kind << " " << c.job;
    // A blocking person is not a holding companion, so the expected value needs the kind as well.
    EXPECT_EQ(CompanionSystem::IsHoldingCompanion(*troop), c.blocks && troop->Kind == "Companion")
        << c.kind << " " << c.job;
  }
}

TEST(CompanionSystem, EatsAtHomeCompanionOfAndBeastBonder) {
  auto boar = Companion("c1", "war-boar");
  EXPECT_TRUE(CompanionSystem::EatsAtHome(*boar));
  // A companion still on its way from the kennel does not eat from the home stores yet.
  boar.Mut().Assignment = "kennel-delivery";
  EXPECT_FALSE(CompanionSystem::EatsAtHome(*boar));
  EXPECT_FALSE(CompanionSystem::EatsAtHome(*Troop("p")));

  CompanyState state;
  auto handler = AddTroop(state, "h");
  auto dead = Companion("c0", "hound");
  // The dead companion comes first in the list, so CompanionOf must pass over it to reach the
  // living one. The later war-boar shows that the first living match wins.
  dead.Mut().HandlerId = "h";
  dead.Mut().Health = 0;
  state.Troops.Add(dead);
  auto person = AddTroop(state, "p");
  person.Mut().HandlerId = "h";  // not a companion
  auto living = Companion("c2", "hound");
  living.Mut().HandlerId = "h";
  state.Troops.Add(living);
  auto second = Companion("c3", "war-boar");
  second.Mut().HandlerId = "h";
  state.Troops.Add(second);
  EXPECT_EQ(CompanionSystem::CompanionOf(state, *handler), living);
  EXPECT_TRUE(CompanionSystem::CompanionOf(state, *person).IsNull());

  for (const char* job : {"handler", "bondwarden"}) {
    auto bonder = Troop("b");
    bonder.Mut().JobId = job;
    EXPECT_TRUE(CompanionSystem::IsBeastBonder(*bonder)) << job;
    // The job alone is not enough: the same job on a companion does not make a beast bonder.
    bonder.Mut().Kind = "Companion";
    EXPECT_FALSE(CompanionSystem::IsBeastBonder(*bonder)) << job;
  }
  EXPECT_FALSE(CompanionSystem::IsBeastBonder(*Troop("r")));
}

// One animal is added per full 18000 ticks, up to the creature's maximum: 1 in stock plus 5
// periods would be 6, but 3 is the limit for hounds. A missing entry counts as 0, a restock tick
// in the future takes nothing away, and a creature outside the table gives 0.
TEST(CompanionSystem, AvailableRestocksOnePerHalfHour) {
  struct Case {
    const char* creature;
    std::int32_t stock;  // -1: no entry
    std::int64_t sinceRestock;
    std::int32_t available;
  };
  // hound: MaxStock 3; war-boar: MaxStock 2.
  const std::vector<Case> cases{
      {"hound", 0, 17999, 0},     {"hound", 0, 18000, 1}, {"hound", 1, 5 * 18000, 3},
      {"hound", 2, -18000, 2},    {"hound", 2, -1, 2},    {"hound", -1, 36000, 2},
      {"war-boar", 0, 900000, 2}, {"wolf", 5, 900000, 0}, {"hound", 7, 0, 3},
  };
  for (const auto& c : cases) {
    Domain::KennelState kennel;
    // A start other than 0 shows that the elapsed time is counted from RestockedTick and not from
    // tick 0.
    kennel.RestockedTick = 1000;
    if (c.stock < 0)
      kennel.Stock.Remove(c.creature);
    else
      kennel.Stock.Set(c.creature, c.stock);
    EXPECT_EQ(CompanionSystem::Available(kennel, c.creature, 1000 + c.sinceRestock), c.available)
        << c.creature << " stock " << c.stock << " after " << c.sinceRestock;
  }
  // A kennel nobody has touched starts with full stock.
  const Domain::KennelState fresh;
  EXPECT_EQ(CompanionSystem::Available(fresh, "hound", 0), 3);
  EXPECT_EQ(CompanionSystem::Available(fresh, "war-boar", 0), 2);
}

// A handler with "field-rations" (companion-upkeep 0.25) slotted and known.
void GiveRations(TroopState& handler, int times) {
  handler.Abilities.Mut().Known.Add("field-rations");
  for (int i = 0; i < times; ++i) handler.Abilities.Mut().Passive.Add("field-rations");
}

// Buffs are appended, not replaced, so their powers add up over successive calls within a test.
void AddUpkeepBuff(TroopState& handler, double power, std::int64_t until, const char* ability = "field-rations") {
  auto buff = Core::Ref<Domain::AbilityBuff>::New();
  buff.Mut().AbilityId = ability;
  buff.Mut().Effect = "companion-upkeep";
  buff.Mut().Power = power;
  buff.Mut().UntilTick = until;
  handler.Abilities.Mut().Buffs.Add(buff);
}

// The cut is the sum of slotted passives and running buffs, held between 0 and 0.5. A boar eats 2:
// a cut of 0.25 leaves 1.5, 0.25 + 0.55 is held at 0.5 and leaves 1, and a sum of -2.2 counts as 0
// and leaves 2.
TEST(CompanionSystem, FoodPerHourLessTheHandlersUpkeepCut) {
  CompanyState state;
  auto handler = AddTroop(state, "h");
  handler.Mut().JobId = "handler";
  auto boar = Companion("c", "war-boar");
  boar.Mut().HandlerId = "h";
  state.Troops.Add(boar);
  const std::int64_t now = 500;

  EXPECT_EQ(CompanionSystem::FoodPerHour(state, *boar, now), 2_m);
  GiveRations(handler.Mut(), 2);  // a passive counts once however often it is slotted
  EXPECT_EQ(CompanionSystem::FoodPerHour(state, *boar, now), 1.5_m);
  AddUpkeepBuff(handler.Mut(), 0.55, now + 1);  // 0.8 in all: cut to half
  EXPECT_EQ(CompanionSystem::FoodPerHour(state, *boar, now), 1_m);
  AddUpkeepBuff(handler.Mut(), -3, now + 1);  // negative in all: no cut
  EXPECT_EQ(CompanionSystem::FoodPerHour(state, *boar, now), 2_m);

  // A fresh ability state drops the passive and the earlier buffs. Of the three buffs added next
  // only the last counts, so 2 times 0.9 gives 1.8.
  handler.Mut().Abilities = Core::Ref<Domain::AbilityState>::New();
  AddUpkeepBuff(handler.Mut(), 0.1, now);                 // ended
  AddUpkeepBuff(handler.Mut(), 0.1, now + 1, "nothing");  // not an ability of the table
  AddUpkeepBuff(handler.Mut(), 0.1, now + 1);
  EXPECT_EQ(CompanionSystem::FoodPerHour(state, *boar, now), 1.8_m);

  handler.Mut().Health = 0;  // a dead handler cuts nothing
  EXPECT_EQ(CompanionSystem::FoodPerHour(state, *boar, now), 2_m);
  handler.Mut().Health = 60;
  boar.Mut().HandlerId = "someone-else";
  EXPECT_EQ(CompanionSystem::FoodPerHour(state, *boar, now), 2_m);

  boar.Mut().Assignment = "kennel-delivery";
  EXPECT_EQ(CompanionSystem::FoodPerHour(state, *boar, now), 0_m);
  // A creature without a table entry has no appetite to look up, so it costs nothing.
  auto stray = Companion("s", "dragon");
  EXPECT_EQ(CompanionSystem::FoodPerHour(state, *stray, now), 0_m);
  EXPECT_EQ(CompanionSystem::FoodPerHour(state, *handler, now), 0_m);  // a person
}

TEST(CompanionSystem, FoodPerHourIgnoresAValueThatIsNotANumber) {
  CompanyState state;
  auto handler = AddTroop(state, "h");
  auto hound = Companion("c", "hound");
  hound.Mut().HandlerId = "h";
  state.Troops.Add(hound);
  // The buff runs until tick 10 and is still active at 0, so its NaN does reach the sum. It must
  // count as no cut, leaving the hound's full 1.
  AddUpkeepBuff(handler.Mut(), std::numeric_limits<double>::quiet_NaN(), 10);
  EXPECT_EQ(CompanionSystem::FoodPerHour(state, *hound, 0), 1_m);
}

// Ticks are turned into seconds by dropping tenths: 1234 ticks are 123 s and read 02:03. A passed
// deadline reads 00:00, and minutes run on past 59, so 7500 s read 125:00. A summon shows its
// timer even when dead, and a companion lost with its handler is told apart from a fallen one.
TEST(CompanionSystem, StatusLines) {
  struct Case {
    const char* kind;
    const char* job;
    double health;
    const char* assignment;
    bool bonded, holdingTrained;
    std::int64_t ticks;  // ExpiresAtTick or CompanionReadyTick, with now = 10000
    const char* status;
  };
  const std::int64_t now = 10000;
  const std::vector<Case> cases{
      {"Summon", "bound-shade", 60, "idle", false, false, now + 1234, "SUMMON 02:03"},
      {"Summon", "bound-shade", 60, "idle", false, false, now - 50, "SUMMON 00:00"},
      {"Summon", "bound-shade", 0, "lost", false, false, now + 9, "SUMMON 00:00"},
      {"Summon", "bound-shade", 60, "idle", false, false, now + 75000, "SUMMON 125:00"},
      {"Summon", "bound-shade", 60, "idle", false, false, now + 3070, "SUMMON 05:07"},
      {"Companion", "war-boar", 60, "kennel-delivery", false, false, now + 600, "WAR BOAR ARRIVING 01:00"},
      {"Companion", "war-boar", 60, "bonding", false, false, now + 5999, "WAR BOAR BONDING 09:59"},
      {"Companion", "hound", 60, "companion-training", true, false, now, "HOUND TRAINING 00:00"},
      {"Companion", "hound", 60, "idle", false, false, now, "HOUND UNBONDED"},
      {"Companion", "war-boar", 60, "defense", true, true, now, "WAR BOAR BONDED / HOLDS"},
      {"Companion", "war-boar", 60, "defense", true, false, now, "WAR BOAR BONDED"},
      {"Companion", "hound", 60, "defense", true, true, now, "HOUND BONDED"},
      {"Companion", "griffin", 60, "idle", true, false, now, "griffin BONDED"},
      {"Companion", "war-boar", 0, "lost", true, true, now, "LOST WITH HANDLER"},
      {"Companion", "war-boar", -5, "defense", true, true, now, "FALLEN"},
      {"Person", "recruit", 0, "idle", false, false, now, "FALLEN"},
  };
  for (const auto& c : cases) {
    auto troop = Troop("t", c.kind);
    troop.Mut().JobId = c.job;
    troop.Mut().Health = c.health;
    troop.Mut().Assignment = c.assignment;
    troop.Mut().Bonded = c.bonded;
    troop.Mut().HoldingTrained = c.holdingTrained;
    // Both deadlines get the same value so that one table column serves summons and companions
    // alike.
    troop.Mut().ExpiresAtTick = c.ticks;
    troop.Mut().CompanionReadyTick = c.ticks;
    EXPECT_EQ(CompanionSystem::Status(*troop, now), c.status);
  }
}

}  // namespace
