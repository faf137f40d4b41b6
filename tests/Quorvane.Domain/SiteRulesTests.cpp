/*
 * Checks the rules for a company's sites, the stores of its worksites and its work queue against
 * small states built in code. Sites and projects are added through the RuleStates helpers, then
 * flags such as Damaged, Zone or Phase are changed in place and the same query is asked again. The
 * queries take the state as it is at that moment, so the order of changes and expectations within
 * a test matters. Store capacity depends on the usable sites, and free space is that capacity less
 * what the gathering batches take up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Quorvane.Domain/GatheringSystem.h"
#include "Quorvane.Domain/SiteSystem.h"
#include "Quorvane.Domain/WorkQueueSystem.h"
#include "RuleStates.h"

namespace {

using namespace Quorvane;
using namespace Quorvane::Core::Literals;
using namespace RuleStates;
using Domain::CompanyState;
using Domain::GatheringSystem;
using Domain::SiteSystem;

// The phases are half-open ranges: work below WorkTicks, loading from there to WorkTicks plus
// LoadTicks, and travel from that sum on. With 100 and 20, tick 100 is already loading and tick
// 120 already travel. A phase of zero length is skipped, so 100 and 0 goes from work straight to
// travel, and a negative elapsed time still reads as work.
TEST(GatheringCycle, PhaseFollowsTheElapsedTicks) {
  struct Case {
    double work, load, elapsed;
    const char* phase;
  };
  const std::vector<Case> cases{{100, 20, 99.9, "work"},  {100, 20, 100, "loading"}, {100, 20, 119.9, "loading"},
                                {100, 20, 120, "travel"}, {0, 0, 0, "travel"},       {100, 20, -1, "work"},
                                {100, 0, 100, "travel"}};
  for (const auto& c : cases) {
    Domain::GatheringCycle cycle;
    cycle.WorkTicks = c.work;
    cycle.LoadTicks = c.load;
    cycle.TravelTicks = 30;
    cycle.Elapsed = c.elapsed;
    EXPECT_EQ(cycle.Phase(), c.phase) << c.work << "/" << c.load << " at " << c.elapsed;
    EXPECT_EQ(cycle.TotalTicks(), c.work + c.load + 30);
  }
}

// The match is exact, so "Food-plot" with a capital is refused like an unknown id.
TEST(SiteSystem, StackableOnlyForTheThreeWorksites) {
  for (const char* id : {"food-plot", "timber-worksite", "iron-worksite"}) EXPECT_TRUE(SiteSystem::Stackable(id)) << id;
  for (const char* id : {"depot", "workshop", "Food-plot", "", "nope"}) EXPECT_FALSE(SiteSystem::Stackable(id)) << id;
}

TEST(SiteSystem, CountUsesTheLegacyListOnlyWithoutSites) {
  CompanyState state;  // Facilities: depot, training-area
  EXPECT_EQ(SiteSystem::Count(state, "depot"), 1);
  EXPECT_EQ(SiteSystem::Count(state, "workshop"), 0);

  // The new site is a workshop, yet it also ends the count for the depot, which is still in
  // Facilities. The two sources are never added together.
  AddSite(state, "workshop", 0, 1);
  EXPECT_EQ(SiteSystem::Count(state, "depot"), 0);  // as soon as a site exists, only sites count
  EXPECT_EQ(SiteSystem::Count(state, "workshop"), 1);
}

// Capacity of the food plot is 2 for each undamaged site, but not below one site's worth. With one
// of two sites damaged it is 2, with both damaged it stays 2, and with both repaired it is 4.
TEST(SiteSystem, DamagedSitesCountNothingButTheStoreStays) {
  CompanyState state;
  AddSite(state, "food-plot", 0, 0);
  auto second = AddSite(state, "food-plot", 1, 2, true);
  EXPECT_EQ(SiteSystem::Count(state, "food-plot"), 1);
  EXPECT_EQ(GatheringSystem::Capacity(state, "food-plot"), 2_m);

  state.Sites[0].Mut().Damaged = true;
  EXPECT_EQ(SiteSystem::Count(state, "food-plot"), 0);
  EXPECT_EQ(GatheringSystem::Capacity(state, "food-plot"), 2_m);

  state.Sites[0].Mut().Damaged = false;
  second.Mut().Damaged = false;
  EXPECT_EQ(GatheringSystem::Capacity(state, "food-plot"), 4_m);
}

TEST(SiteSystem, InZoneOperationalAtAndTaken) {
  CompanyState state;
  AddSite(state, "workshop", 0, 3);
  AddSite(state, "iron-worksite", 2, 1, true);
  AddProject(state, "forward-depot", 2, 4);
  // Taken before the second site on the plot is added, so that the comparison with At below names
  // the earlier one.
  const auto first = state.Sites[0];
  AddSite(state, "depot", 0, 3);  // a second site on the same plot: At finds the first

  EXPECT_TRUE(SiteSystem::InZone(state, "workshop", 0));
  EXPECT_FALSE(SiteSystem::InZone(state, "workshop", 1));
  EXPECT_TRUE(SiteSystem::InZone(state, "iron-worksite", 2));  // damaged still stands
  EXPECT_TRUE(SiteSystem::InZone(state, "forward-depot", 2));  // being built there
  EXPECT_FALSE(SiteSystem::InZone(state, "forward-depot", 0));

  EXPECT_TRUE(SiteSystem::Operational(state, "workshop", 0));
  EXPECT_FALSE(SiteSystem::Operational(state, "iron-worksite", 2));
  EXPECT_FALSE(SiteSystem::Operational(state, "forward-depot", 2));

  EXPECT_EQ(SiteSystem::At(state, 0, 3), first);
  EXPECT_TRUE(SiteSystem::At(state, 2, 4).IsNull());  // a project is no site...
  EXPECT_TRUE(SiteSystem::Taken(state, 2, 4));        // ...but takes the plot
  EXPECT_TRUE(SiteSystem::Taken(state, 0, 3));
  EXPECT_FALSE(SiteSystem::Taken(state, 0, 4));
  // Plot 4 is taken in zone 2 only, so zone and plot have to match together.
  EXPECT_FALSE(SiteSystem::Taken(state, 3, 4));
}

// Enumerates the range into a vector, so that whole results can be compared, order included.
std::vector<Core::Ref<Domain::FacilitySite>> Repairable(const CompanyState& state) {
  std::vector<Core::Ref<Domain::FacilitySite>> sites;
  for (const auto& site : SiteSystem::Repairable(state)) sites.push_back(site);
  return sites;
}

TEST(SiteSystem, RepairableUpToTheFrontZoneInListOrder) {
  CompanyState state;
  auto far = AddSite(state, "workshop", 3, 0, true);
  AddSite(state, "depot", 0, 0);
  auto home = AddSite(state, "food-plot", 0, 1, true);
  // A null entry in the list has to be passed over and must not appear in the result.
  state.Sites.Add(nullptr);

  // Made before Zone is set to 3, and still yields the site in zone 3 further down. The range
  // reads the state while it is walked, so the state has to outlive it.
  const auto sites = SiteSystem::Repairable(state);  // nothing read until enumerated
  state.Zone = 3;
  // The order is that of the list, not of the zones: far in zone 3 comes before home in zone 0.
  // The undamaged depot is left out.
  EXPECT_EQ(Repairable(state), (std::vector{far, home}));
  std::vector<Core::Ref<Domain::FacilitySite>> lazily(sites.begin(), sites.end());
  EXPECT_EQ(lazily, (std::vector{far, home}));
  // The site in zone 3 now lies beyond the front and drops out, although it is still damaged.
  state.Zone = 2;
  EXPECT_EQ(Repairable(state), (std::vector{home}));
  state.Zone = 5;
  state.FinalStand.Mut().Active = true;  // the front falls back home
  EXPECT_EQ(Repairable(state), (std::vector{home}));
  // A defeated company repairs nothing, not even the home site that was repairable a line earlier.
  state.Phase = "Defeated";
  EXPECT_TRUE(Repairable(state).empty());
}

TEST(SiteSystem, NameFromTheFacilityTableOrTheIdItself) {
  EXPECT_EQ(SiteSystem::Name("workshop"), "Equipment workshop");
  EXPECT_EQ(SiteSystem::Name("food-plot"), "Food plot");
  EXPECT_EQ(SiteSystem::Name("moon-base"), "moon-base");
}

// Amount is what the batch holds and Reserved the space set aside for it. The stage decides which
// of the two counts in FreeSpace.
Core::Ref<Domain::SiteBatch> Batch(const char* facility, const char* stage, Core::Decimal amount,
                                   Core::Decimal reserved) {
  auto batch = Core::Ref<Domain::SiteBatch>::New();
  batch.Mut().Facility = facility;
  batch.Mut().State = stage;
  batch.Mut().Amount = amount;
  batch.Mut().Reserved = reserved;
  return batch;
}

// Timber has no store at all, so even two sites give 0, and so does an unknown facility. Only a
// facility with a store gets the minimum of one site.
TEST(GatheringSystem, CapacityPerFacility) {
  CompanyState state;
  AddSite(state, "timber-worksite", 0, 0);
  AddSite(state, "timber-worksite", 0, 1);
  AddSite(state, "iron-worksite", 1, 0);
  EXPECT_EQ(GatheringSystem::Capacity(state, "timber-worksite"), 0_m);
  EXPECT_EQ(GatheringSystem::Capacity(state, "iron-worksite"), 1_m);
  EXPECT_EQ(GatheringSystem::Capacity(state, "food-plot"), 2_m);  // no site: still one site's worth
  EXPECT_EQ(GatheringSystem::Capacity(state, "unknown"), 0_m);
}

TEST(GatheringSystem, FreeSpaceTakesHeldOrReservedSpaceAndMayGoNegative) {
  CompanyState state;
  AddSite(state, "iron-worksite", 1, 0);
  EXPECT_EQ(GatheringSystem::FreeSpace(state, "iron-worksite"), 1_m);  // no gathering state

  state.Gathering = Core::Ref<Domain::GatheringSites>::New();
  auto& batches = state.Gathering.Mut().Batches;
  batches.Add(Batch("iron-worksite", "gathering", 0.3_m, 1_m));
  batches.Add(Batch("iron-worksite", "waiting", 0.5_m, 1_m));
  batches.Add(Batch("food-plot", "reserved", 0_m, 1_m));  // another facility's store
  batches.Add(nullptr);
  // The capacity is 1. The gathering batch takes its reserved 1, and the waiting batch takes only
  // the 0.5 it holds: 1 - 1 - 0.5 = -0.5.
  EXPECT_EQ(GatheringSystem::FreeSpace(state, "iron-worksite"), -0.5_m);

  batches.Add(Batch("iron-worksite", "reserved", 1.25_m, 1_m));  // holds more than it reserved
  // The larger of held and reserved counts for this batch, so 1.25 more is taken: -0.5 - 1.25 =
  // -1.75.
  EXPECT_EQ(GatheringSystem::FreeSpace(state, "iron-worksite"), -1.75_m);
  // The food plot has 2, less the 1 reserved by a batch that holds nothing yet.
  EXPECT_EQ(GatheringSystem::FreeSpace(state, "food-plot"), 1_m);
}

// Two waiting batches of the largest decimal add up to more than the type can hold. The result has
// to settle at the lowest value instead of overflowing.
TEST(GatheringSystem, FreeSpaceOfAnAbsurdStoreIsTheLowestDecimal) {
  CompanyState state;
  state.Gathering = Core::Ref<Domain::GatheringSites>::New();
  for (int i = 0; i < 2; ++i)
    state.Gathering.Mut().Batches.Add(Batch("food-plot", "waiting", Core::Decimal::MaxValue(), 0_m));
  EXPECT_EQ(GatheringSystem::FreeSpace(state, "food-plot"), Core::Decimal::MinValue());
}

TEST(WorkQueueSystem, OrdersNeverNull) {
  CompanyState state;
  auto orders = Domain::WorkQueueSystem::Orders(state);
  EXPECT_FALSE(orders.IsNull());
  EXPECT_EQ(orders.Count(), 0u);
  orders.Add(Core::Ref<Domain::QueuedWork>::New());  // a fresh list each time, not shared
  EXPECT_EQ(Domain::WorkQueueSystem::Orders(state).Count(), 0u);

  // A queue state may be present while its list is null. Callers still get a usable list.
  state.WorkQueue = Core::Ref<Domain::WorkQueueState>::New();
  state.WorkQueue.Mut().Orders = nullptr;
  EXPECT_FALSE(Domain::WorkQueueSystem::Orders(state).IsNull());

  state.WorkQueue.Mut().Orders = Core::List<Core::Ref<Domain::QueuedWork>>::New();
  // When the state has a list, the very same object is handed out, so orders added through the
  // result land in the state. In the cases above they would be lost.
  EXPECT_TRUE(Domain::WorkQueueSystem::Orders(state).SameAs(state.WorkQueue->Orders));
}

}  // namespace
