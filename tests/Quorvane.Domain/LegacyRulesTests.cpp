// TerritorySystem, TrophySystem and ValorSystem over small states and the real
// trophy and valor tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "Quorvane.Content/ValorContent.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/TerritorySystem.h"
#include "Quorvane.Domain/TrophySystem.h"
#include "Quorvane.Domain/ValorSystem.h"

#include "tests/Quorvane.Domain/SmallStates.h"

namespace {

using namespace Quorvane;
using Core::Ref;
using Core::Text;
using Domain::ActiveBoost;
using Domain::CompanyState;
using Domain::LostZone;
using Domain::TerritorySystem;
using Domain::Trophy;
using Domain::TrophySystem;
using Domain::ValorSystem;

TEST(TerritorySystem, FrontZone) {
  struct Case {
    const char* phase;
    bool finalStand;
    std::int32_t zone;
    std::int32_t front;
  };
  // Defeat is tested first and gives -1, which stays distinct from home, zone 0. An active stand
  // comes next and gives 0, and otherwise the company's own zone is the front.
  const Case cases[] = {
      {"Preparation", false, 0, 0},                              // a new company
      {"Defending", false, 3, 3},   {"FinalStand", true, 3, 0},  // an active stand is fought at home
      {"Defeated", true, 3, -1},                                 // defeat wins over a stand still marked active
      {"Defeated", false, 0, -1},
  };
  for (const auto& c : cases) {
    CompanyState company;
    company.Phase = c.phase;
    company.FinalStand.Mut().Active = c.finalStand;
    company.Zone = c.zone;
    EXPECT_EQ(TerritorySystem::FrontZone(company), c.front) << c.phase << " " << c.zone;
  }
  CompanyState fresh;
  // A new company holds exactly one zone, home. The count is asserted, not merely expected,
  // because the next line reads element 0.
  ASSERT_EQ(fresh.Territory->HeldZones.Count(), 1u);
  EXPECT_EQ(fresh.Territory->HeldZones[0], 0);
  EXPECT_EQ(fresh.Territory->LostZones.Count(), 0u);
}

TEST(TerritorySystem, RecaptureOpenOnlyForOverrunZonesBeforeTheWindowCloses) {
  struct Case {
    Text cause;
    std::int64_t now;
    bool open;
  };
  // The first three rows test the time limit, which excludes its last tick: open at 999, closed at
  // 1000. The others use tick 10, well inside the window, so only the cause can refuse them.
  const Case cases[] = {
      {"Overrun", 999, true},   {"Overrun", 1000, false},                            // closes at RecaptureUntilTick
      {"Overrun", 5000, false}, {"Surrendered", 10, false}, {"overrun", 10, false},  // ordinal
      {Text(), 10, false},
  };
  for (const auto& c : cases) {
    LostZone zone;
    zone.Cause = c.cause;
    zone.RecaptureUntilTick = 1000;
    EXPECT_EQ(TerritorySystem::RecaptureOpen(zone, c.now), c.open) << c.cause.Get() << " " << c.now;
  }
}

Ref<Trophy> AddTrophy(CompanyState& company, const char* benefit, bool displayed) {
  // A new company has no trophy list at all, so one must be created before the first trophy can be
  // added.
  if (company.Legacy->Trophies.IsNull()) company.Legacy.Mut().Trophies = Core::List<Ref<Trophy>>::New();
  auto trophy = Ref<Trophy>::New();
  trophy.Mut().BenefitId = benefit;
  trophy.Mut().Displayed = displayed;
  company.Legacy.Mut().Trophies.Add(trophy);
  return trophy;
}

TEST(TrophySystem, AllIsNeverNull) {
  CompanyState company;
  ASSERT_TRUE(company.Legacy->Trophies.IsNull());
  const auto none = TrophySystem::All(company);
  EXPECT_FALSE(none.IsNull());
  EXPECT_EQ(none.Count(), 0u);
  // SameAs compares identity, not contents: repeated calls on a company without trophies return
  // the very same list object.
  EXPECT_TRUE(TrophySystem::All(company).SameAs(none));  // one shared empty list

  // With a trophy present, the company's own list comes back and not a copy.
  AddTrophy(company, "guard", true);
  EXPECT_TRUE(TrophySystem::All(company).SameAs(company.Legacy->Trophies));
}

TEST(TrophySystem, DisplayedTrophiesStackTheirBenefit) {
  CompanyState company;
  EXPECT_EQ(TrophySystem::Displayed(company), 0);
  EXPECT_EQ(TrophySystem::Bonus(company, "mending"), 0);

  AddTrophy(company, "mending", true);
  AddTrophy(company, "mending", true);
  AddTrophy(company, "mending", false);  // in store: gives nothing
  AddTrophy(company, "guard", true);
  AddTrophy(company, "no-such-benefit", true);
  company.Legacy.Mut().Trophies.Add(nullptr);

  // Two "mending", one "guard" and the unknown benefit make 4. The stored trophy and the null
  // entry are skipped, but an unknown benefit still counts as displayed although its bonus is 0.
  EXPECT_EQ(TrophySystem::Displayed(company), 4);
  EXPECT_DOUBLE_EQ(TrophySystem::Bonus(company, "mending"), 0.05 + 0.05);
  EXPECT_DOUBLE_EQ(TrophySystem::Bonus(company, "guard"), 0.01);
  EXPECT_EQ(TrophySystem::Bonus(company, "no-such-benefit"), 0);  // not in the table
  EXPECT_EQ(TrophySystem::Bonus(company, "Mending"), 0);          // ordinal
  EXPECT_EQ(TrophySystem::Bonus(company, Text()), 0);
}

// Appends at the end and returns the boost, so a test can check which of several equal ids was
// chosen. The order of calls matters, as lookup takes the first match.
Ref<ActiveBoost> AddBoost(CompanyState& company, const char* id, std::int64_t until) {
  auto boost = Ref<ActiveBoost>::New();
  boost.Mut().Id = id;
  boost.Mut().UntilTick = until;
  company.Legacy.Mut().Boosts.Add(boost);
  return boost;
}

TEST(ValorSystem, LevelsAndBoosts) {
  CompanyState company;
  company.Legacy.Mut().Upgrades.Set("production-lore", 2);
  EXPECT_EQ(ValorSystem::Level(company, "production-lore"), 2);
  EXPECT_EQ(ValorSystem::Level(company, "fallback-stores"), 0);
  EXPECT_EQ(ValorSystem::Level(company, Text()), 0);

  // The null entry takes index 0 and must be skipped by the lookup, which is why the first real
  // boost is read from index 1 below.
  company.Legacy.Mut().Boosts.Add(nullptr);
  AddBoost(company, "production-boost", 500);  // ends at 500
  const auto second = AddBoost(company, "production-boost", 900);
  const auto third = AddBoost(company, "production-boost", 950);
  // At tick 499 all three are running; the earliest in the list wins, not the one that lasts
  // longest.
  EXPECT_EQ(ValorSystem::Boost(company, "production-boost", 499), company.Legacy->Boosts[1]);
  EXPECT_EQ(ValorSystem::Boost(company, "production-boost", 500), second);  // the first is over; first running wins
  EXPECT_EQ(ValorSystem::Boost(company, "production-boost", 920), third);
  // The end tick is excluded for the last boost too, so at 950 nothing is running and the result
  // is null.
  EXPECT_TRUE(ValorSystem::Boost(company, "production-boost", 950).IsNull());
  EXPECT_TRUE(ValorSystem::Boost(company, "training-boost", 0).IsNull());
}

TEST(ValorSystem, EarnedAndHighestZone) {
  CompanyState company;
  company.Valor = 12;
  company.Legacy.Mut().ValorSpent = 30;
  // Valor in hand plus valor spent: 12 + 30 = 42, so buying something does not lower what was
  // earned.
  EXPECT_EQ(ValorSystem::Earned(company), 42);

  company.Zone = 3;
  // The larger of the record and the current zone counts: 5 against 3 gives 5, and after moving
  // on, 7 against 5 gives 7 without the record being updated here.
  company.Legacy.Mut().Record.Mut().HighestZone = 5;
  EXPECT_EQ(ValorSystem::HighestZone(company), 5);
  company.Zone = 7;
  EXPECT_EQ(ValorSystem::HighestZone(company), 7);
}

TEST(ValorSystem, NextCost) {
  const auto& purchases = Content::ValorContent::Purchases();
  const auto& lore = *purchases.TryGet("production-lore");  // upgrade costing 4, then 6
  const auto& boost = *purchases.TryGet("production-boost");
  struct Case {
    const Content::ValorPurchase* purchase;
    std::int32_t level;
    std::optional<std::int32_t> cost;
  };
  // The level already bought picks the next price: at 0 the upgrade costs 4, at 1 it costs 6, and
  // from 2 on there is no price, which is nullopt and not a cost of 0.
  const Case cases[] = {
      {&lore, 0, 4},
      {&lore, 1, 6},
      {&lore, 2, std::nullopt},  // every level bought
      {&lore, 9, std::nullopt},
      {&lore, -1, 4},  // a negative level counts as none bought
      {&boost, 0, 2},  // not an upgrade: always its first cost
      {&boost, 5, 2},
  };
  for (const auto& c : cases) {
    CompanyState company;
    company.Legacy.Mut().Upgrades.Set(c.purchase->Id, c.level);
    EXPECT_EQ(ValorSystem::NextCost(company, *c.purchase), c.cost) << c.purchase->Id << " " << c.level;
  }
  // A copy is changed so that the shared purchase table stays intact. A missing price list must
  // give no cost, even at level 0.
  Content::ValorPurchase noCosts = lore;
  noCosts.Costs = nullptr;
  EXPECT_EQ(ValorSystem::NextCost(CompanyState(), noCosts), std::nullopt);
}

}  // namespace
