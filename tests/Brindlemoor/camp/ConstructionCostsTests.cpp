// The shared construction figures: phase shares, whether a build can start,
// the material stacks and cost lines of the catalogue, the next draw of a
// project, and why a troop cannot build, in the order the checks run.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Brindlemoor/camp/ConstructionCosts.h"
#include "CampTestSupport.h"
#include "Quorvane.Content/GameContent.h"
#include "Quorvane.Domain/EquipmentState.h"

namespace Brindlemoor::Testing {
namespace {

using namespace Quorvane::Core::Literals;
using Quorvane::Domain::ConstructionMaterials;
using Quorvane::Domain::ConstructionProject;

// The shares are 10, 70 and 20 percent of each total: 20 timber splits into 2, 14 and 4, and 10
// iron into 1, 7 and 2. The three shares add up to the full amount again, so no material is lost
// or gained by the split.
TEST(ConstructionCostsTest, PhaseShareOfEachPhase) {
  EXPECT_EQ(PhaseShare(20_m, 10_m, 0), (ConstructionMaterials{2_m, 1_m}));
  EXPECT_EQ(PhaseShare(20_m, 10_m, 1), (ConstructionMaterials{14_m, 7_m}));
  EXPECT_EQ(PhaseShare(20_m, 10_m, 2), (ConstructionMaterials{4_m, 2_m}));
  // Outside the phase list nothing is drawn (and nothing is read out of range).
  EXPECT_EQ(PhaseShare(20_m, 10_m, 3), (ConstructionMaterials{}));
  // A negative index would slip past a check of the upper end alone, so the lower end has its own
  // line.
  EXPECT_EQ(PhaseShare(20_m, 10_m, -1), (ConstructionMaterials{}));
}

// Stack decides whether an amount is listed before it rounds it to two decimals. So 0.004 iron
// counts as above 0 and is listed, yet prints as 0. 0.125 becomes 0.13, where rounding half to
// even would give 0.12. The separator appears just between two listed materials.
TEST(ConstructionCostsTest, Stack) {
  struct Case {
    Decimal Timber, Iron;
    std::string Separator, Expected;
  };
  const std::vector<Case> cases{
      {4_m, 2_m, " ", "4 TIMBER 2 IRON"},
      {0_m, 0_m, " ", "NO MATERIALS"},
      {2.5_m, 0_m, " ", "2.5 TIMBER"},
      {0_m, 1_m, " ", "1 IRON"},
      {4_m, 2_m, " + ", "4 TIMBER + 2 IRON"},
      {-1_m, -2_m, " ", "NO MATERIALS"},  // only amounts above 0 are listed
      {0.125_m, 0.004_m, " ", "0.13 TIMBER 0 IRON"},
  };
  for (const Case& c : cases) EXPECT_EQ(Stack(c.Timber, c.Iron, c.Separator), c.Expected);
}

TEST(ConstructionCostsTest, PhaseCostsOfTheCatalogue) {
  const auto& facilities = Quorvane::Content::GameContent::Facilities();
  // These texts tie the catalogue's figures to the phase shares. The recovery tent costs 15
  // timber, 5 iron and 15 gold, which gives 1.5 and 0.5 at the start, then 10.5 and 3.5, then 3
  // and 1. Gold is not split but asked for in full at the start. Changing one of these costs in
  // the catalogue means changing its line here.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"food-plot", "START 10 GOLD + 2 TIMBER / THEN 14 TIMBER, 4 TIMBER"},
      {"recovery-tent", "START 15 GOLD + 1.5 TIMBER 0.5 IRON / THEN 10.5 TIMBER 3.5 IRON, 3 TIMBER 1 IRON"},
      {"iron-worksite", "START 20 GOLD + 2 TIMBER 1 IRON / THEN 14 TIMBER 7 IRON, 4 TIMBER 2 IRON"},
  };
  for (const auto& [id, line] : cases) {
    const auto* f = facilities.TryGet(id);
    // ASSERT ends the test when the id is unknown, because the next line reads through the
    // pointer.
    ASSERT_NE(f, nullptr) << id;
    EXPECT_EQ(PhaseCosts(f->Timber, f->Iron, f->Gold), line);
  }
  // Zero gold is still written as a number, while zero materials turn into words in each of the
  // three phases.
  EXPECT_EQ(PhaseCosts(0_m, 0_m, 0_m), "START 0 GOLD + NO MATERIALS / THEN NO MATERIALS, NO MATERIALS");
}

TEST(ConstructionCostsTest, CanStartNeedsTheFirstShareAndAllTheGold) {
  CompanyState state;
  // Food plot: 20 timber, 10 gold; phase 0 takes 2 timber.
  EXPECT_FALSE(CanStart(state, 20_m, 0_m, 10_m));  // nothing in the depot counts as 0
  state.Depot = {{"timber", 2_m}, {"gold", 10_m}};
  // Holding exactly the first share is enough: 2 timber is 10 percent of 20, and the other 18 are
  // not needed yet. With 1.99 the start is refused.
  EXPECT_TRUE(CanStart(state, 20_m, 0_m, 10_m));
  state.Depot = {{"timber", 1.99_m}, {"gold", 10_m}};
  EXPECT_FALSE(CanStart(state, 20_m, 0_m, 10_m));
  // Timber is plentiful here, so the refusal can come only from the gold, which is 0.01 short.
  state.Depot = {{"timber", 100_m}, {"gold", 9.99_m}};
  EXPECT_FALSE(CanStart(state, 20_m, 0_m, 10_m));
  // Iron: the recovery tent's first share is 0.5 iron.
  state.Depot = {{"timber", 1.5_m}, {"gold", 15_m}, {"iron", 0.49_m}};
  // Timber and gold sit exactly at their limits of 1.5 and 15, which leaves the missing 0.01 iron
  // as the cause.
  EXPECT_FALSE(CanStart(state, 15_m, 5_m, 15_m));
  state.Depot = {{"timber", 1.5_m}, {"gold", 15_m}, {"iron", 0.5_m}};
  EXPECT_TRUE(CanStart(state, 15_m, 5_m, 15_m));
}

// The count of drawn phases doubles as the index of the next share. While it is not above the
// phase index, the current phase still has to draw; once it is above, the text speaks of the next
// draw. With phase 0 and one share drawn, share 1 is next, 14 timber. No count at all gives an
// empty text, and a phase or count past the list reads as all drawn.
TEST(ConstructionCostsTest, NextDraw) {
  struct Case {
    std::int32_t PhaseIndex;
    std::optional<std::int32_t> Drawn;
    std::string Expected;
  };
  // Food plot: 20 timber in shares 2, 14 and 4.
  const std::vector<Case> cases{
      {0, std::nullopt, ""},
      {0, 0, " / DRAWS 2 TIMBER"},
      {0, 1, " / NEXT DRAWS 14 TIMBER"},
      {1, 1, " / DRAWS 14 TIMBER"},
      {1, 2, " / NEXT DRAWS 4 TIMBER"},
      {2, 3, " / ALL MATERIALS DRAWN"},
      {0, 3, " / ALL MATERIALS DRAWN"},
      {5, 0, " / ALL MATERIALS DRAWN"},
  };
  for (const Case& c : cases) {
    ConstructionProject p;
    p.FacilityId = "food-plot";
    p.PhaseIndex = c.PhaseIndex;
    p.DrawnPhases = c.Drawn;
    EXPECT_EQ(NextDraw(p), c.Expected) << c.PhaseIndex;
  }
}

// The checks run from defeat, over a missing, dead or untrained troop, to an occupied one, and end
// with the tools. The "before" cases break two rules at once and expect the message of the earlier
// one, so reordering the checks fails here.
TEST(ConstructionCostsTest, BuilderUnavailableInCheckOrder) {
  const std::string required = "TRAINED LIVING BUILDER REQUIRED";
  const std::string occupied = "BUILDER OCCUPIED / PAUSE CURRENT PROJECT TO REASSIGN";
  const std::string tools = "FUNCTIONAL BUILDER TOOLS REQUIRED";
  struct Case {
    std::string Name;
    std::function<void(CompanyState&, TroopState&)> Change;
    std::optional<std::string> Expected;
    // Tools are worn unless a case says otherwise, so that a case about something else does not
    // end in the tools message.
    bool Tools = true;
  };
  // NaN health needs its own case because comparisons with NaN are false: a test for health at or
  // below 0 would let it through as living. Cell 0 and tour tick 1 are the smallest values that
  // must already count as occupied.
  const std::vector<Case> cases{
      {"ready", {}, std::nullopt},
      {"defeated before everything", [](CompanyState& s, TroopState& t) { s.Phase = "Defeated", t.Health = 0; },
       "COMPANY DEFEATED"},
      {"dead", [](CompanyState&, TroopState& t) { t.Health = 0; }, required},
      {"health NaN", [](CompanyState&, TroopState& t) { t.Health = std::nan(""); }, required},
      {"not a builder", [](CompanyState&, TroopState& t) { t.JobId = "farmer"; }, required},
      {"not a builder before assignment",
       [](CompanyState&, TroopState& t) { t.JobId = "farmer", t.Assignment = "food"; }, required},
      {"assigned", [](CompanyState&, TroopState& t) { t.Assignment = "construction"; }, occupied},
      {"on the lane", [](CompanyState&, TroopState& t) { t.Cell = 0; }, occupied},
      {"training", [](CompanyState&, TroopState& t) { t.TrainingJobId = "smith"; }, occupied},
      {"on tour", [](CompanyState&, TroopState& t) { t.TourUntilTick = 1; }, occupied},
      {"in a course",
       [](CompanyState&, TroopState& t) { t.Progression.Mut().Course = Ref<Quorvane::Domain::AbilityCourse>::New(); },
       occupied},
      {"carrying a shipment",
       [](CompanyState& s, TroopState&) {
         auto sh = Ref<Quorvane::Domain::ShipmentState>::New();
         sh.Mut().RunnerId = "b";
         s.Shipments.Add(Ref<Quorvane::Domain::ShipmentState>());  // a null entry is skipped
         s.Shipments.Add(sh);
       },
       occupied},
      {"building another project",
       [](CompanyState& s, TroopState&) {
         auto p = Ref<ConstructionProject>::New();
         p.Mut().BuilderId = "b";
         // The null project stands before the real one, so the search has to get past it and still
         // find the one that names this builder.
         s.Construction.Mut().Projects.Add(Ref<ConstructionProject>());
         s.Construction.Mut().Projects.Add(p);
       },
       occupied},
      {"smithing a craft",
       [](CompanyState& s, TroopState&) {
         auto craft = Ref<Quorvane::Domain::CraftOrder>::New();
         craft.Mut().SmithId = "b";
         s.Equipment.Mut().Crafts.Add(craft);
       },
       occupied},
      {"occupied before tools", [](CompanyState&, TroopState& t) { t.Cell = 3; }, occupied, false},
      {"no tools", {}, tools, false},
  };
  for (const Case& c : cases) {
    CompanyState state;
    state.Id = "co";
    state.Phase = "Defending";
    auto troop = AddTroop(state, "b", [](TroopState& t) { t.JobId = "builder"; });
    if (c.Tools) Wear(state, "b", "builders-tools");
    // A case without a change holds an empty std::function, and calling that would throw.
    if (c.Change) c.Change(state, troop.Mut());
    EXPECT_EQ(BuilderUnavailable(state, troop), c.Expected) << c.Name;
  }
  CompanyState state;
  // A null troop gets the same answer as an untrained one, and must not be read through.
  EXPECT_EQ(BuilderUnavailable(state, Ref<TroopState>()), required);
}

// Each case starts from tools that would satisfy the check and spoils one property of the item, so
// it shows that this property alone is enough to refuse.
TEST(ConstructionCostsTest, ToolsMustBeTheCompanysFunctionalToolsInTheMainHand) {
  struct Case {
    std::string Name;
    std::function<void(EquipmentItem&)> Change;
  };
  const std::vector<Case> cases{
      {"another owner", [](EquipmentItem& i) { i.OwnerId = "other"; }},
      {"off hand", [](EquipmentItem& i) { i.Slot = "off-hand"; }},
      {"worn out", [](EquipmentItem& i) { i.Durability = 0; }},
      {"another template", [](EquipmentItem& i) { i.TemplateId = "spear"; }},
      {"in the depot", [](EquipmentItem& i) { i.SetLocation("HomeDepot"); }},
      {"another wearer", [](EquipmentItem& i) { i.SetTroopId("x"); }},
  };
  for (const Case& c : cases) {
    CompanyState state;
    state.Id = "co";
    auto troop = AddTroop(state, "b", [](TroopState& t) { t.JobId = "builder"; });
    Wear(state, "b", "builders-tools", c.Change);
    EXPECT_EQ(BuilderUnavailable(state, troop), "FUNCTIONAL BUILDER TOOLS REQUIRED") << c.Name;
  }
}

}  // namespace
}  // namespace Brindlemoor::Testing
