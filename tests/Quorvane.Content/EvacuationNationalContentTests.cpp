/*
 * Checks the tables for evacuation stages and convoys, and those for national tiers, duties,
 * advantages and resource values. Two local helpers, ShownStage and DefaultDuty, pick an entry
 * from the tables and fall back to a default, so the tests cover how the data behaves in a lookup
 * as well as its values. Job and resource names are checked against GameContent, which both groups
 * of tables depend on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "Quorvane.Content/EvacuationContent.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Content/NationalContent.h"
#include "tests/Quorvane.Content/ContentTestSupport.h"

namespace {

using namespace Quorvane::Content;
using namespace Quorvane::Core::Literals;
using ContentTests::Contains;
using ContentTests::Ids;
using ContentTests::Keys;
using Quorvane::Core::Decimal;
using Quorvane::Core::Text;

// How the evacuation screen reads the stage the world document names: by id,
// the first stage when the id matches none.
const EvacuationStage& ShownStage(const Text& id) {
  // The null test has to come before Get(), so that a null id matches no stage and reaches the
  // fallback.
  for (const auto& stage : EvacuationContent::Stages())
    if (!id.IsNull() && stage.Id == id.Get()) return stage;
  // Relies on the list having at least one stage and on the mildest one standing first.
  return EvacuationContent::Stages().front();
}

// A troop's default duty: the first duty listing its job, "frontline" when none does.
std::string DefaultDuty(const std::string& jobId) {
  // Table order decides if a job were listed twice: frontline is searched before support.
  for (const auto& [id, duty] : NationalContent::Duties())
    if (Contains(duty.Jobs, jobId)) return id;
  // Also the answer for jobs that are in no duty at all, such as farmer, and for miscased names.
  return "frontline";
}

// Pins the three stages and then their direction: from one to the next the remaining time and the
// capacity fall while both losses rise, strictly, so two stages with an equal value fail.
TEST(EvacuationContent, StagesTightenAsTheDeadlineNears) {
  const auto& stages = EvacuationContent::Stages();
  EXPECT_EQ(Ids(stages), (std::vector<std::string>{"orderly", "strained", "desperate"}));
  // The largest 64-bit value as threshold means that no remaining time is too long for the first
  // stage.
  EXPECT_EQ(stages[0].StartsWithRemainingTicks, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(stages[1].ToString(),
            "EvacuationStage { Id = strained, Name = Strained, StartsWithRemainingTicks = 2592000, Capacity = 0.75, "
            "PersonnelLossChance = 0.05, CargoLossFraction = 0.10, Summary = Three days or less remain: convoys "
            "carry 75% and risk 5% of personnel and 10% of cargo. }");
  // At 864000 ticks a day, the 2592000 of the strained stage are the three days its summary names.
  EXPECT_EQ(stages[2].StartsWithRemainingTicks, 864000);  // one day
  EXPECT_EQ(stages[2].Summary,
            "One day or less remains: convoys carry half and risk 15% of personnel and 25% of cargo.");
  EXPECT_EQ(stages[0].Summary, "Full convoy capacity and no march losses.");
  // Starts at 1 because each stage is compared with the one before it.
  for (std::size_t i = 1; i < stages.size(); ++i) {
    EXPECT_LT(stages[i].StartsWithRemainingTicks, stages[i - 1].StartsWithRemainingTicks);
    EXPECT_LT(stages[i].Capacity, stages[i - 1].Capacity);
    EXPECT_GT(stages[i].PersonnelLossChance, stages[i - 1].PersonnelLossChance);
    EXPECT_GT(stages[i].CargoLossFraction, stages[i - 1].CargoLossFraction);
  }
}

TEST(EvacuationContent, ShownStageAndConvoyLoads) {
  EXPECT_EQ(ShownStage("desperate").Id, "desperate");
  EXPECT_EQ(ShownStage("strained").Id, "strained");
  // An unknown, miscased, empty or null id shows the first stage.
  for (const Text& other : {Text("collapsed"), Text("Desperate"), Text(""), Text()}) {
    EXPECT_EQ(ShownStage(other).Id, "orderly") << other.Get();
  }
  struct Case {
    const char* stage;
    int people;
    Decimal weight;
    int items;
  };
  const Case cases[] = {{"orderly", 10, 400_m, 12}, {"strained", 7, 300_m, 9}, {"desperate", 5, 200_m, 6}};
  for (const Case& c : cases) {
    const Decimal capacity = ShownStage(c.stage).Capacity;
    EXPECT_EQ(Decimal::Truncate(10_m * capacity).ToInt32(), c.people) << c.stage;
    EXPECT_EQ(EvacuationContent::ConvoyWeight() * capacity, c.weight) << c.stage;
    EXPECT_EQ(Decimal::Truncate(12_m * capacity).ToInt32(), c.items) << c.stage;
  }
}

// The amounts and the resource order list the same resources in different sequences. Both orders
// are pinned, so neither can be replaced by the other.
TEST(EvacuationContent, DataTables) {
  EXPECT_EQ(EvacuationContent::ConvoyWeight(), 400_m);
  EXPECT_EQ(EvacuationContent::StayUpkeepHours(), 24_m);
  EXPECT_EQ(EvacuationContent::Constant3(), 0.75_m);
  const auto& amounts = EvacuationContent::ResourceAmounts();
  EXPECT_EQ(Keys(amounts), (std::vector<std::string>{"food", "gold", "timber", "iron", "medical"}));
  EXPECT_EQ(*amounts.TryGet("medical"), 600_m);
  EXPECT_EQ(*amounts.TryGet("iron"), 20_m);
  EXPECT_EQ(EvacuationContent::ResourceOrder(),
            (std::vector<std::string>{"gold", "medical", "food", "iron", "timber"}));
  // Both name the five resources of the game.
  for (const auto& resource : EvacuationContent::ResourceOrder()) {
    EXPECT_TRUE(amounts.Contains(resource)) << resource;
    EXPECT_TRUE(GameContent::ResourceWeights().Contains(resource)) << resource;
  }
  EXPECT_EQ(EvacuationContent::Destinations(),
            (std::vector<std::string>{"The Verdant Reach", "The Iron Coast", "The Lantern Isles"}));
}

// Covers three tables that refer to one another little but share the job and resource names of
// GameContent. Summaries repeat figures from the fields, such as 0.9 readiness as 90% health, so a
// changed figure has to be changed in both places.
TEST(NationalContent, TiersDutiesAndAdvantages) {
  const auto& tiers = NationalContent::Tiers();
  EXPECT_EQ(Keys(tiers), (std::vector<std::string>{"low", "standard", "high"}));
  EXPECT_EQ(tiers.TryGet("high")->ToString(),
            "NationalTier { Id = high, Name = High risk, CompletionValor = 4, MinExperience = 20, MinReadiness = 0.9, "
            "EnemyMargin = 4, Summary = SPEARHEAD: +4 ENEMIES PER SECTOR. 4 VALOR PER TROOP. 90% HEALTH, 20 "
            "EXPERIENCE. }");
  EXPECT_EQ(tiers.TryGet("standard")->MinReadiness, 0.75);
  EXPECT_EQ(tiers.TryGet("low")->Summary, "REAR SECTORS: +1 ENEMY PER SECTOR. 1 VALOR PER TROOP. 50% HEALTH.");
  EXPECT_FALSE(tiers.Contains("Low"));

  const auto& duties = NationalContent::Duties();
  EXPECT_EQ(Keys(duties), (std::vector<std::string>{"frontline", "support"}));
  EXPECT_EQ(duties.TryGet("frontline")->ToString(),
            "NationalDuty { Id = frontline, Name = Frontline, Jobs = [shield-bearer, pikeman, sentinel, rearguard, "
            "bulwark, armor-breaker], CompletionBonus = 1, Summary = HOLD THE ROAD. +1 VALOR PER TROOP. MELEE JOBS "
            "WITH A WORKING WEAPON. }");
  EXPECT_EQ(duties.TryGet("support")->Jobs.Count(), 11u);
  // Every soldier job serves in exactly one duty; no economic job serves in any.
  std::multiset<std::string> serving;
  // A multiset keeps repeats, so a job listed in both duties counts 2 and fails the comparison
  // with 1 below.
  for (const auto& [id, duty] : duties) serving.insert(duty.Jobs.begin(), duty.Jobs.end());
  for (const auto& [id, job] : GameContent::Jobs()) {
    EXPECT_EQ(serving.count(id), job.Career == "Military" ? 1u : 0u) << id;
  }
  // The 6 frontline and 11 support jobs. The loop above walks the game's jobs and would miss a
  // duty entry that names no job; together with this total it would show.
  EXPECT_EQ(serving.size(), 17u);

  struct Case {
    const char* job;
    const char* duty;
  };
  // Farmer, recruit and the miscased "Archer" are listed in no duty and come out as frontline
  // through the fallback, whereas bulwark is found in the frontline list itself.
  const Case cases[] = {{"archer", "support"},  {"bulwark", "frontline"}, {"farmer", "frontline"},
                        {"handler", "support"}, {"recruit", "frontline"}, {"Archer", "frontline"}};
  for (const Case& c : cases) EXPECT_EQ(DefaultDuty(c.job), c.duty) << c.job;

  const auto& advantages = NationalContent::Advantages();
  EXPECT_EQ(Keys(advantages), (std::vector<std::string>{"palisade", "siege-battery", "field-hospital"}));
  EXPECT_TRUE(advantages.TryGet("palisade")->Threshold);
  EXPECT_TRUE(advantages.TryGet("siege-battery")->Threshold);
  EXPECT_FALSE(advantages.TryGet("field-hospital")->Threshold);  // useful when partly funded
  EXPECT_EQ(advantages.TryGet("siege-battery")->ToString(),
            "NationalAdvantage { Id = siege-battery, Name = Siege battery, Threshold = True, "
            "Cost = [timber = 40, iron = 30], Power = 0.15, Summary = 40 TIMBER + 30 IRON. OPENING BOMBARDMENT "
            "REMOVES 15% OF EVERY SECTOR ENEMY'S HEALTH. }");
  EXPECT_EQ(Keys(advantages.TryGet("palisade")->Cost), (std::vector<std::string>{"timber"}));
  EXPECT_EQ(advantages.TryGet("field-hospital")->Cost.GetOr("medical"), 2000_m);
  EXPECT_EQ(advantages.TryGet("field-hospital")->Summary,
            "MEDICINE, UP TO 2000 DOSES. HEALS WOUNDED FIELDED TROOPS 0.5 HP/S FOR 0.1 DOSE PER HP.");
  // Each advantage has a cost map of its own, in resources of the game.
  std::set<const void*> costs;
  for (const auto& [id, advantage] : advantages) {
    // Collects the addresses of the cost maps; a failed insert means two advantages share one map,
    // so a change to one cost would reach the other.
    EXPECT_TRUE(costs.insert(&advantage.Cost.Items()).second) << id;
    for (const auto& [resource, amount] : advantage.Cost) {
      EXPECT_TRUE(GameContent::ResourceWeights().Contains(resource)) << id << " " << resource;
    }
  }
  const NationalAdvantage& palisade = *advantages.TryGet("palisade");
  // The copy shares the cost map of its source and is equal to it. Assigning a newly built map
  // ends that sharing, and the records then differ.
  NationalAdvantage sameCost = palisade;
  EXPECT_EQ(sameCost, palisade);
  sameCost.Cost = Quorvane::Core::Map<std::string, Decimal>{{"timber", 60_m}};
  EXPECT_NE(sameCost, palisade);
}

// Pins the tour costs, the numbered constants, the reserve and the value of each resource.
// Fractions are compared as text so that their scale is fixed too, not just their value.
TEST(NationalContent, ValuesAndReserve) {
  EXPECT_EQ(NationalContent::TourFood(), 5_m);
  EXPECT_EQ(NationalContent::TourGold(), 5_m);
  EXPECT_EQ(NationalContent::Constant3(), 20_m);
  EXPECT_EQ(NationalContent::Constant4(), 50_m);
  EXPECT_EQ(NationalContent::Constant5(), 5_m);
  EXPECT_EQ(NationalContent::Constant6().ToString(), "0.1");
  // The same 2000 as the medical cost of the field hospital, so a full reserve of medicine covers
  // that advantage completely.
  EXPECT_EQ(NationalContent::ReserveCapacity(), 2000_m);
  EXPECT_EQ(NationalContent::ReserveResources(), (std::vector<std::string>{"medical"}));
  const auto& values = NationalContent::ResourceValues();
  EXPECT_EQ(Keys(values), (std::vector<std::string>{"food", "timber", "iron", "gold", "medical"}));
  EXPECT_EQ(values.TryGet("medical")->ToString(), "0.05");
  EXPECT_EQ(*values.TryGet("iron"), 2_m);
}

}  // namespace
