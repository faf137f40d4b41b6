// Constructor defaults of the equipment, construction, gathering, logistics,
// medical, transport, formation, withdrawal and kennel records, and the computed
// members of the plain records: "" against none, a new collection or record
// against none, and the defaults that are not zero.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Quorvane.Content/CompanionContent.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Domain/ConstructionState.h"
#include "Quorvane.Domain/EquipmentItem.h"
#include "Quorvane.Domain/EquipmentState.h"
#include "Quorvane.Domain/FacilitySite.h"
#include "Quorvane.Domain/FinalStandState.h"
#include "Quorvane.Domain/FormationState.h"
#include "Quorvane.Domain/GatheringCycle.h"
#include "Quorvane.Domain/GatheringSites.h"
#include "Quorvane.Domain/KennelState.h"
#include "Quorvane.Domain/LogisticsState.h"
#include "Quorvane.Domain/MedicalLogisticsState.h"
#include "Quorvane.Domain/MedicalWorkState.h"
#include "Quorvane.Domain/StockTransfer.h"
#include "Quorvane.Domain/TransportCustody.h"
#include "Quorvane.Domain/TransportState.h"
#include "Quorvane.Domain/TutorialGuide.h"
#include "Quorvane.Domain/WithdrawalLeg.h"
#include "Quorvane.Domain/WithdrawalState.h"
#include "Quorvane.Domain/WorkQueueState.h"

#include "tests/Quorvane.Domain/DefaultsChecks.h"

namespace {

using namespace Quorvane;
using Core::Text;
using namespace DefaultsChecks;

// A record's own ids start as "", while a link that may be missing, such as Slot or RecipeId,
// starts as none, so the two can be told apart. Location and TroopId are calls, not fields: an
// untouched item reports "HomeDepot" and no troop. Smithing starts null among new, empty
// collections, so readers must allow for that.
TEST(OperationsStateDefaults, Equipment) {
  Domain::EquipmentState s;
  Domain::EquipmentItem i;
  Domain::EquipmentAffix a;
  Domain::CraftOrder c;
  Domain::RepairOrder r;
  Domain::GearDelivery d;
  Expect({
      {"State.Items", NewEmpty(s.Items)},
      {"State.Crafts", NewEmpty(s.Crafts)},
      {"State.Repairs", NewEmpty(s.Repairs)},
      {"State.Deliveries", NewEmpty(s.Deliveries)},
      {"State.StarterIssued", NewEmpty(s.StarterIssued)},
      {"State.SmithSkill", NewEmpty(s.SmithSkill)},
      {"State.Smithing", s.Smithing.IsNull()},
      {"State.WornIndexCache", s.WornIndexCache.IsEmpty()},
      {"Item.Id", EmptyText(i.Id)},
      {"Item.TemplateId", EmptyText(i.TemplateId)},
      {"Item.OwnerId", EmptyText(i.OwnerId)},
      {"Item.Location", Is(i.Location(), "HomeDepot")},
      {"Item.TroopId", None(i.TroopId())},
      {"Item.Slot", None(i.Slot)},
      {"Item.StarterForTroopId", None(i.StarterForTroopId)},
      {"Item.RecipeId", None(i.RecipeId)},
      {"Item.Affixes", NewEmpty(i.Affixes)},
      {"Item.Durability", i.Durability == 100},
      {"Item.MaxDurability", i.MaxDurability == 100},
      {"Item.PermanentWear", i.PermanentWear == 0},
      {"Affix.Id", EmptyText(a.Id)},
      {"Craft.Id", EmptyText(c.Id)},
      {"Craft.SmithId", EmptyText(c.SmithId)},
      {"Craft.TemplateId", EmptyText(c.TemplateId)},
      {"Craft.Technique", None(c.Technique)},
      {"Craft.RecipeId", None(c.RecipeId)},
      {"Repair.ItemId", EmptyText(r.ItemId)},
      {"Delivery.ItemId", EmptyText(d.ItemId)},
      {"Delivery.RunnerId", EmptyText(d.RunnerId)},
      {"Delivery.TroopId", None(d.TroopId)},
      {"Delivery.Slot", None(d.Slot)},
      {"Delivery.ReturningItemId", None(d.ReturningItemId)},
      {"Delivery.Purpose", Is(d.Purpose, "Equip")},
  });
}

// Several defaults are not zero and would be lost under plain zeroing: a project's Site is -1, and
// WorkFactor, Yield, Factor and WearScale are 1.0. Two kinds of absence also differ: Techniques is
// a null reference, tested with IsNull, while DrawnPhases is an optional, tested with has_value.
TEST(OperationsStateDefaults, ConstructionSitesGatheringAndWorkQueue) {
  Domain::ConstructionState s;
  Domain::ConstructionProject p;
  Domain::ConstructionPhaseTechnique t;
  Domain::FacilitySite site;
  Domain::GatheringCycle g;
  Domain::GatheringSites gs;
  Domain::SiteBatch b;
  Domain::WorkQueueState q;
  Domain::QueuedWork w;
  Expect({
      {"Construction.Projects", NewEmpty(s.Projects)},
      {"Project.FacilityId", EmptyText(p.FacilityId)},
      {"Project.BuilderId", EmptyText(p.BuilderId)},
      {"Project.Site", p.Site == -1},
      {"Project.LastBuilderId", None(p.LastBuilderId)},
      {"Project.Techniques", p.Techniques.IsNull()},
      {"Project.DrawnPhases", !p.DrawnPhases.has_value()},
      {"Technique.AbilityId", EmptyText(t.AbilityId)},
      {"Technique.WorkFactor", t.WorkFactor == 1.0},
      {"Site.FacilityId", EmptyText(site.FacilityId)},
      {"Site.DamageCause", EmptyText(site.DamageCause)},
      {"Cycle.Site", EmptyText(g.Site)},
      {"Cycle.Yield", g.Yield == 1.0},
      {"Cycle.Factor", g.Factor == 1.0},
      {"Cycle.WearScale", g.WearScale == 1.0},
      {"Cycle.Technique", None(g.Technique)},
      {"Cycle.Pending", None(g.Pending)},
      {"Cycle.BatchId", None(g.BatchId)},
      {"Cycle.PendingBatchId", None(g.PendingBatchId)},
      {"Gathering.Batches", NewEmpty(gs.Batches)},
      {"Batch.Id", EmptyText(b.Id)},
      {"Batch.Kind", EmptyText(b.Kind)},
      {"Batch.Facility", EmptyText(b.Facility)},
      {"Batch.Assignment", EmptyText(b.Assignment)},
      {"Batch.Resource", EmptyText(b.Resource)},
      {"Batch.WorkerId", None(b.WorkerId)},
      {"Batch.CarrierId", None(b.CarrierId)},
      {"Batch.State", Is(b.State, "reserved")},
      {"WorkQueue.Orders", NewEmpty(q.Orders)},
      {"Work.Id", EmptyText(w.Id)},
      {"Work.Kind", EmptyText(w.Kind)},
      {"Work.Subject", EmptyText(w.Subject)},
      {"Work.WorkerId", None(w.WorkerId)},
      {"Work.Waiting", None(w.Waiting)},
  });
}

// Priority, Reserves and AutoRecall start null, unlike the state's other collections, which start
// new and empty. The order builders accept that null: without a Priority list the supply-priority
// builder works from a built-in order, medical first, and without an AutoRecall list the
// auto-recall builder offers "on".
TEST(OperationsStateDefaults, LogisticsAndTransfer) {
  Domain::LogisticsState s;
  Domain::ForwardDepotStock f;
  Domain::StockOrder o;
  Domain::CaravanTrip c;
  Domain::StockTransfer t;
  Expect({
      {"Logistics.Depots", NewEmpty(s.Depots)},
      {"Logistics.Orders", NewEmpty(s.Orders)},
      {"Logistics.Caravans", NewEmpty(s.Caravans)},
      {"Logistics.Posts", NewEmpty(s.Posts)},
      {"Logistics.Priority", s.Priority.IsNull()},
      {"Logistics.Reserves", s.Reserves.IsNull()},
      {"Logistics.AutoRecall", s.AutoRecall.IsNull()},
      {"Depot.Stock", NewEmpty(f.Stock)},
      {"Depot.Protected", NewEmpty(f.Protected)},
      {"Order.Route", Is(o.Route, "road")},
      {"Order.Enabled", !o.Enabled},
      {"Caravan.Id", EmptyText(c.Id)},
      {"Caravan.RunnerId", EmptyText(c.RunnerId)},
      {"Caravan.Kind", Is(c.Kind, "supply")},
      {"Caravan.Route", Is(c.Route, "road")},
      {"Caravan.Cargo", NewEmpty(c.Cargo)},
      {"Caravan.Protected", NewEmpty(c.Protected)},
      {"Caravan.Items", c.Items.IsNull()},
      {"Transfer.Items", t.Items.IsNull()},
      {"Transfer.Route", Is(t.Route, "road")},
  });
}

TEST(OperationsStateDefaults, StockOrderTarget) {
  using namespace Core::Literals;
  Domain::StockOrder o;
  o.Food = 1_m;
  o.Gold = 2_m;
  o.Medical = 3_m;
  o.Timber = 4_m;
  o.Iron = 5_m;
  // Five different amounts make swapped fields show up as a wrong number. The match is exact and
  // lower case: "food" gives 1, but "Food" and "" match nothing and give 0 instead of failing, so
  // a misspelt name looks like a target of zero.
  const std::pair<const char*, Core::Decimal> cases[] = {
      {"food", 1_m}, {"gold", 2_m}, {"medical", 3_m}, {"timber", 4_m}, {"iron", 5_m}, {"Food", 0_m}, {"", 0_m},
  };
  for (const auto& [resource, target] : cases) EXPECT_EQ(o.Target(resource), target) << resource;
}

// A refill policy starts with Enabled and Emergency both false, yet already carries Threshold 5,
// Load 20 and the route "road". One row covers both flags, so a failure there can come from
// either.
TEST(OperationsStateDefaults, MedicalLogisticsAndWork) {
  using namespace Core::Literals;
  Domain::MedicalLogisticsState s;
  Domain::MedicUsage u;
  Domain::MedicalRefillPolicy p;
  Domain::MedicalRefillTrip t;
  Domain::MedicalWorkState w;
  Domain::MedicalBatch b;
  Expect({
      {"Logistics.Policies", NewEmpty(s.Policies)},
      {"Logistics.Trips", NewEmpty(s.Trips)},
      {"Logistics.Usage", NewEmpty(s.Usage)},
      {"Usage.Level", u.Level == 0_m},
      {"Policy.Threshold", p.Threshold == 5_m},
      {"Policy.Load", p.Load == 20_m},
      {"Policy.Route", Is(p.Route, "road")},
      {"Policy.Enabled", !p.Enabled && !p.Emergency},
      {"Trip.Id", EmptyText(t.Id)},
      {"Trip.RunnerId", EmptyText(t.RunnerId)},
      {"Trip.MedicId", EmptyText(t.MedicId)},
      {"Trip.AdditionalMedicIds", NewEmpty(t.AdditionalMedicIds)},
      {"Work.Batches", NewEmpty(w.Batches)},
      {"Work.QuietRestAttendantId", None(w.QuietRestAttendantId)},
      {"Batch.WorkerId", EmptyText(b.WorkerId)},
      {"Batch.RemainingTicks", b.RemainingTicks == 36000},
      {"Batch.TechniqueId", None(b.TechniqueId)},
  });
}

TEST(OperationsStateDefaults, TransportAndCustody) {
  Domain::TransportState s;
  Domain::TransportLeg l;
  Domain::TransportEncounter e;
  Domain::TransportCustody none;
  Expect({
      {"Transport.DefaultResponse", Is(s.DefaultResponse, "continue")},
      {"Transport.Escorts", NewEmpty(s.Escorts)},
      {"Transport.Legs", NewEmpty(s.Legs)},
      {"Transport.EscortTarget", Is(s.EscortTarget, "nearest")},
      {"Leg.Id", EmptyText(l.Id)},
      {"Leg.Kind", Is(l.Kind, "gear")},
      {"Leg.RunnerId", EmptyText(l.RunnerId)},
      {"Leg.To", !l.To.has_value()},
      {"Leg.Route", Is(l.Route, "road")},
      {"Leg.Response", Is(l.Response, "continue")},
      {"Leg.EscortIds", NewEmpty(l.EscortIds)},
      {"Leg.Encounter", l.Encounter.IsNull()},
      {"Leg.ReturnedResource", None(l.ReturnedResource)},
      {"Encounter.Enemies", NewEmpty(e.Enemies)},
      {"Custody.Empty", none.Arrival() == 0 && none.Return() == 0},
  });

  Domain::TransportCustody custody;
  // With nothing set, Arrival and Return answer 0; once a caravan is set they read through to its
  // ticks. The two ticks differ, 1600 and 2200, so that an exchange of them would be caught.
  custody.Caravan = Core::Ref<Domain::CaravanTrip>::New();
  custody.Caravan.Mut().ArrivalTick = 1600;
  custody.Caravan.Mut().ReturnTick = 2200;
  EXPECT_EQ(custody.Arrival(), 1600);
  EXPECT_EQ(custody.Return(), 2200);
}

// Spelling counts in these defaults. The withdrawal-mode builder compares Mode exactly: "Staged"
// yields "simultaneous", while "staged" yields "staged". TriggerKind starts as "", not none, and
// the retreat-trigger builder turns that into "alive:3". An order's Stage is a number starting at
// 1, but a leg's Stage is a text.
TEST(OperationsStateDefaults, FormationFinalStandAndWithdrawal) {
  Domain::FormationState f;
  Domain::SquadFormationState q;
  Domain::FinalStandState s;
  Domain::BreakthroughEnemy b;
  Domain::WithdrawalState w;
  Domain::WithdrawalOrder o;
  Domain::WithdrawalLeg l;
  Expect({
      {"Formation.Ranks", f.Ranks == 1},
      {"Formation.Squads", NewEmpty(f.Squads)},
      {"Squad.ChosenCells", NewEmpty(q.ChosenCells)},
      {"Squad.OriginalFrontTroopIds", NewEmpty(q.OriginalFrontTroopIds)},
      {"Squad.EmergencyCells", NewEmpty(q.EmergencyCells)},
      {"FinalStand.Active", !s.Active},
      {"FinalStand.Breakthrough", NewEmpty(s.Breakthrough)},
      {"FinalStand.HomeEnemies", NewEmpty(s.HomeEnemies)},
      {"FinalStand.LineIds", NewEmpty(s.LineIds)},
      {"FinalStand.StrongestTemplateId", None(s.StrongestTemplateId)},
      {"FinalStand.RecoveryAllowance", s.RecoveryAllowance == 6},
      {"Breakthrough.Id", EmptyText(b.Id)},
      {"Breakthrough.TemplateId", EmptyText(b.TemplateId)},
      {"Withdrawal.Mode", Is(w.Mode, "Staged")},
      {"Withdrawal.Fallbacks", NewEmpty(w.Fallbacks)},
      {"Withdrawal.TriggerKind", EmptyText(w.TriggerKind)},
      {"Withdrawal.Stationed", NewEmpty(w.Stationed)},
      {"Withdrawal.Current", w.Current.IsNull()},
      {"Order.Mode", Is(o.Mode, "Staged")},
      {"Order.Stage", o.Stage == 1},
      {"Leg.Stage", Is(l.Stage, "Disengaging")},
  });
}

TEST(OperationsStateDefaults, SquadRecordFindsTheFirstEntryOfTheSquad) {
  Domain::FormationState f;
  auto make = [&](int squad) {
    auto r = Core::Ref<Domain::SquadFormationState>::New();
    r.Mut().Squad = squad;
    f.Squads.Add(r);
    return r;
  };
  // The null entry goes in ahead of the real ones, so the search for squad 4 has to step over it
  // before it reaches a record whose Squad can be read.
  f.Squads.Add(nullptr);
  auto first = make(4);
  make(4);
  EXPECT_TRUE(f.SquadRecord(4) == first);
  // No record has squad 0, and the null entry must not be taken for one.
  EXPECT_TRUE(f.SquadRecord(0).IsNull());
  // This removes the list itself, which differs from emptying it. The lookup then has to return
  // null without walking anything.
  f.Squads = nullptr;
  EXPECT_TRUE(f.SquadRecord(4).IsNull());
}

// The constructor fills Stock from the content table, one entry for each creature at its MaxStock,
// so a creature added to the table reaches new kennels and needs no edit here.
TEST(OperationsStateDefaults, KennelStartsFullFromTheCreatureTable) {
  Domain::KennelState k;
  const auto& creatures = Content::CompanionContent::Creatures();
  // Both asserts stop the test on failure, because the loop below advances a second iterator with
  // no end test of its own. Equal counts are what keep entry from running past the last stock
  // item.
  ASSERT_FALSE(k.Stock.IsNull());
  ASSERT_EQ(k.Stock.Count(), creatures.Count());
  // Walks the stock in step with the table, so the two must agree in order as well as in content.
  auto entry = k.Stock.begin();
  for (const auto& [id, creature] : creatures) {
    EXPECT_EQ(entry->first, id);
    EXPECT_EQ(entry->second, creature.MaxStock) << id;
    ++entry;
  }
  EXPECT_EQ(k.RestockedTick, 0);
  EXPECT_EQ(k.Purchased, 0);
  // Each kennel has its own stock map.
  EXPECT_FALSE(Domain::KennelState().Stock.SameAs(k.Stock));
}

// Phase compares Elapsed with running sums, and a boundary belongs to the later phase. With 100,
// 20 and 30 ticks, 99.9 is still "work", 100 is "loading" and 120 is "travel". Nothing follows
// travel, so 1000 gives "travel" too, though the total is 150. When all lengths are 0 the answer
// is "travel" at once.
TEST(GatheringCycle, TotalTicksAndPhase) {
  struct Case {
    double work, load, travel, elapsed;
    const char* phase;
  };
  const Case cases[] = {
      {100, 20, 30, 0, "work"},        {100, 20, 30, 99.9, "work"},  {100, 20, 30, 100, "loading"},
      {100, 20, 30, 119.9, "loading"}, {100, 20, 30, 120, "travel"}, {100, 20, 30, 1000, "travel"},
      {0, 0, 0, 0, "travel"},
  };
  for (const auto& c : cases) {
    Domain::GatheringCycle g;
    g.WorkTicks = c.work;
    g.LoadTicks = c.load;
    g.TravelTicks = c.travel;
    g.Elapsed = c.elapsed;
    EXPECT_EQ(g.Phase(), c.phase) << c.elapsed;
    // Exact comparison of doubles works because the lengths in the cases are small whole numbers.
    // The total does not depend on Elapsed.
    EXPECT_EQ(g.TotalTicks(), c.work + c.load + c.travel);
  }
}

TEST(TutorialGuide, StepAndValueEquality) {
  Domain::TutorialGuide guide;
  guide.Steps = Core::List<Domain::TutorialStep>{{"found", "Found", true}, {"build", "Build", false}};
  // Step reads Steps at a zero-based Current, so with two entries 1 means "build".
  guide.Current = 1;
  ASSERT_TRUE(guide.Step().has_value());
  EXPECT_TRUE(guide.Step()->Id == "build");
  // The nearest positions outside a list of two: one before the start and one past the end. Both
  // give no step instead of failing.
  for (int current : {-1, 2}) {
    guide.Current = current;
    EXPECT_FALSE(guide.Step().has_value()) << current;
  }

  // The step list compares by identity, the action by value.
  Domain::TutorialGuide same = guide;
  // Two separate but equal actions are built, so only a comparison by value can find the guides
  // equal. Current is 2 in both, left there by the loop before the copy was made.
  same.Action = Domain::TutorialAction{"defense", Text(), "cell", "6"};
  guide.Action = Domain::TutorialAction{"defense", Text(), "cell", "6"};
  EXPECT_EQ(same, guide);
  // The entries match the old ones, but this is a new list object, and that alone makes the guides
  // unequal. Code that rebuilds Steps on each update would see a change each time.
  same.Steps = Core::List<Domain::TutorialStep>{{"found", "Found", true}, {"build", "Build", false}};
  EXPECT_NE(same, guide);
  // The second text is null on one side and "" on the other; equality keeps the two apart.
  EXPECT_NE((Domain::TutorialAction{"defense", Text(), Text(), Text()}),
            (Domain::TutorialAction{"defense", "", Text(), Text()}));
}

}  // namespace
