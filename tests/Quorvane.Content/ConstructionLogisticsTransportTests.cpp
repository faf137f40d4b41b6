/*
 * Checks the construction, logistics and transport rules: how work and materials are split into
 * phases, what a repair costs, how long a transfer takes and how much a stock weighs. The
 * functions run through case tables with values far outside the normal range, to show that inputs
 * are clamped and that unknown or absent stock adds nothing. The word lists are pinned together
 * with their order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Quorvane.Content/ConstructionContent.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Content/LogisticsContent.h"
#include "Quorvane.Content/TransportContent.h"
#include "tests/Quorvane.Content/ContentTestSupport.h"

namespace {

using namespace Quorvane::Content;
using namespace Quorvane::Core::Literals;
using ContentTests::Ids;
using Quorvane::Core::Decimal;

// The two extremes show up arithmetic done before a clamp, where a 32-bit value could overflow.
constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();

TEST(ConstructionContent, PhasesShareTheWholeProject) {
  const auto& phases = ConstructionContent::Phases();
  EXPECT_EQ(Ids(phases), (std::vector<std::string>{"handling", "building", "finishing"}));
  EXPECT_EQ(phases[0].ToString(),
            "ConstructionPhaseDefinition { Id = handling, Name = Stage delivered materials, WorkTicks = 200, "
            "MaterialShare = 0.1 }");
  EXPECT_EQ(phases[1].Name, "Build structure");
  EXPECT_EQ(phases[2].Name, "Finish and commission");
  Decimal shares;
  std::int32_t work = 0;
  // Adds up both columns: 200 + 900 + 100 ticks, and material shares that must reach exactly one.
  // The shares are decimals, so no rounding tolerance is needed.
  for (const auto& phase : phases) {
    shares += phase.MaterialShare;
    work += phase.WorkTicks;
  }
  EXPECT_EQ(shares, 1_m);
  EXPECT_EQ(work, 1200);  // two minutes of work for a new building
  EXPECT_EQ(ConstructionContent::RepairShare().ToString(), "0.5");
}

TEST(ConstructionContent, WorkTicksClampsThePhaseAndHalvesARepair) {
  struct Case {
    std::int32_t phase;
    bool repair;
    double ticks;
  };
  // A phase below 0 counts as the first and one above 2 as the last, so -3 gives 200 and 7 gives
  // 100. A repair halves the result after that: phase 9 becomes the last phase and takes 50.
  const Case cases[] = {{0, false, 200},  {1, false, 900},      {2, false, 100},      {7, false, 100},
                        {-3, false, 200}, {IntMax, false, 100}, {IntMin, false, 200}, {0, true, 100},
                        {1, true, 450},   {2, true, 50},        {9, true, 50}};
  for (const Case& c : cases) {
    EXPECT_EQ(ConstructionContent::WorkTicks(c.phase, c.repair), c.ticks) << c.phase << (c.repair ? " repair" : "");
  }
}

TEST(ConstructionContent, RepairCostIsHalfRoundedUp) {
  struct Case {
    const char* cost;
    const char* repair;
  };
  // Half the cost goes up to the next whole number: 25 gives 12.5 and then 13, and 0.5 gives 0.25
  // and then 1. Up means towards the larger number, so -5 gives -2.5 and then -2.
  const Case cases[] = {{"20", "10"}, {"25", "13"}, {"5", "3"},      {"0", "0"},
                        {"0.5", "1"}, {"1.2", "1"}, {"30.00", "15"}, {"-5", "-2"}};
  for (const Case& c : cases) {
    EXPECT_EQ(ConstructionContent::RepairCost(Decimal::Parse(c.cost)), Decimal::Parse(c.repair)) << c.cost;
  }
  // Whole numbers, as the repair screen writes them.
  EXPECT_EQ(ConstructionContent::RepairCost(25_m).ToString(), "13");
}

TEST(LogisticsContent, TransferTicks) {
  struct Case {
    std::int32_t zones;
    std::int32_t ticks;
  };
  // Each zone takes 100 ticks, with the zone count held between 1 and 3. Thus 2 gives 200, while 0
  // and -4 still cost one zone and 12 costs three.
  const Case cases[] = {{0, 100}, {1, 100}, {2, 200}, {3, 300}, {12, 300}, {-4, 100}, {IntMax, 300}, {IntMin, 100}};
  for (const Case& c : cases) EXPECT_EQ(LogisticsContent::TransferTicks(c.zones), c.ticks) << c.zones;
}

TEST(LogisticsContent, WeightOfAStock) {
  Quorvane::Core::OrderedMap<std::string, Decimal> stock;
  EXPECT_EQ(LogisticsContent::Weight(stock), 0_m);
  // The expected sum implies the weight of one unit: food 1, timber 2, iron 3, and gold and
  // medical 0.01 each.
  stock.Set("food", 10_m);
  stock.Set("timber", 5_m);
  stock.Set("iron", 2_m);
  stock.Set("gold", 50_m);
  stock.Set("medical", 100_m);
  EXPECT_EQ(LogisticsContent::Weight(stock), 27.5_m);  // 10 + 10 + 6 + 0.5 + 1
  // Neither key has a weight, the second because of its capital letter. Both are passed over
  // without an error, so the total stays at 27.5.
  stock.Set("gear", 1000_m);
  stock.Set("Food", 1000_m);
  EXPECT_EQ(LogisticsContent::Weight(stock), 27.5_m);

  // The same sum over the other map type: 1.5 x 3 + 1 x 0.01 = 4.51.
  auto shared = Quorvane::Core::Map<std::string, Decimal>::New();
  shared.Set("iron", 1.5_m);
  shared.Set("gold", 1_m);
  EXPECT_EQ(LogisticsContent::Weight(shared), 4.51_m);
  EXPECT_EQ(LogisticsContent::Weight(Quorvane::Core::Map<std::string, Decimal>()), 0_m);  // a null stock
}

TEST(LogisticsContent, PriorityAndConstants) {
  EXPECT_EQ(LogisticsContent::Priority(), (std::vector<std::string>{"medical", "food", "gold", "timber", "iron"}));
  // The priority names every resource that has a weight, and only those.
  ASSERT_EQ(LogisticsContent::Priority().size(), GameContent::ResourceWeights().Count());
  for (const auto& resource : LogisticsContent::Priority()) {
    EXPECT_TRUE(GameContent::ResourceWeights().Contains(resource)) << resource;
  }
  // Both reserve resources also appear in the priority list, though in a list of their own with
  // its own order.
  EXPECT_EQ(LogisticsContent::ReserveResources(), (std::vector<std::string>{"food", "gold"}));
  EXPECT_EQ(LogisticsContent::Constant1(), 1000000_m);
  EXPECT_EQ(LogisticsContent::ForwardDepotCapacity(), 400_m);
  EXPECT_EQ(LogisticsContent::Constant3(), 0.5_m);
  EXPECT_EQ(LogisticsContent::HomeReserveHours(), 2_m);
}

// These words are plain strings, so a changed spelling would not be caught by the compiler.
// Comparing whole lists also catches a changed order or an added word.
TEST(TransportContent, Vocabularies) {
  EXPECT_EQ(TransportContent::Routes(), (std::vector<std::string>{"road", "off-road"}));
  EXPECT_EQ(TransportContent::Responses(), (std::vector<std::string>{"continue", "return", "reroute"}));
  EXPECT_EQ(TransportContent::EscortTargets(), (std::vector<std::string>{"nearest", "lowest-health", "strongest"}));
}

}  // namespace
