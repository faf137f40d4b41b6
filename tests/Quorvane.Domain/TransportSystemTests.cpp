// Runners on the road: distances, custody, escorts, the breach and the gate.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "Quorvane.Domain/FinalStandSystem.h"
#include "Quorvane.Domain/TransportSystem.h"
#include "RuleStates.h"

namespace {

using namespace Quorvane;
using namespace Quorvane::Domain;
using namespace RuleStates;

// The returned Ref shares the leg with the company's list, so a test can go on filling it through
// Mut() after the call. EscortsTravelRunnersHaveLegs adds its escort that way and still finds it
// through the state.
Ref<TransportLeg> AddLeg(CompanyState& state, const char* kind, const char* runner) {
  auto leg = Ref<TransportLeg>::New();
  leg.Mut().Kind = kind;
  leg.Mut().RunnerId = runner;
  state.Transport.Mut().Legs.Add(leg);
  return leg;
}

// Distance turns a time into a place by the share of the trip's ticks that has passed, held
// between the two ends. Outward with Zone 2, tick 1300 is 300 of the 600 ticks from 1000 to 1600,
// so the carrier stands at 2 * 0.5 = 1.0. On the way back, tick 2300 is 300 of 600 ticks after
// ReturnStartTick, so half of TurnDistance 1.2 is still ahead: 0.6.
TEST(TransportSystem, OutwardAndReturningDistances) {
  TransportLeg out;
  out.Zone = 2;
  out.OutStartTick = 1000;
  TransportLeg ending = out;
  ending.To = 1.5;
  TransportLeg back;
  back.Returning = true;
  back.TurnDistance = 1.2;
  back.ReturnStartTick = 2000;
  struct Case {
    const char* name;
    // A reference, not a copy: the legs above must outlive the vector and stay unchanged until the
    // loop has run.
    const TransportLeg& leg;
    std::int64_t arrival;
    std::int64_t ret;
    // A double, while arrival and return are whole ticks, so a place between two ticks can be
    // asked for: at 1150.5 it is 150.5 / 600 * 2, about 0.5017.
    double now;
    double expected;
  };
  const std::vector<Case> cases = {
      {"before the start", out, 1600, 0, 900, 0.0},
      {"at the start", out, 1600, 0, 1000, 0.0},
      {"half way", out, 1600, 0, 1300, 1.0},
      {"gliding between ticks", out, 1600, 0, 1150.5, 0.5016666666666667},
      {"arrived", out, 1600, 0, 1600, 2.0},
      {"after arrival", out, 1600, 0, 5000, 2.0},
      {"ends at To", ending, 1600, 0, 1600, 1.5},
      {"arrival at the start: at the end at once", out, 1000, 0, 0, 2.0},
      {"arrival before the start", out, 10, 0, 1300, 2.0},
      {"walking back", back, 0, 2600, 2300, 0.6},
      {"back home", back, 0, 2600, 9000, 0.0},
      {"return at its start: at From", back, 0, 2000, 1000, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(TransportSystem::Distance(c.leg, c.arrival, c.ret, c.now), c.expected) << c.name;
  // Ticks far apart: the span wraps as the server's long does (to a huge
  // positive span here, so the carrier has barely left), never a fault.
  EXPECT_NEAR(TransportSystem::Distance(out, std::numeric_limits<std::int64_t>::min(), 0, 1300), 0.0, 1e-15);
  // A NaN time has to come out as NaN. Comparisons with NaN are false, so a clamp could easily
  // turn it into one of the ends and hide it.
  EXPECT_TRUE(std::isnan(TransportSystem::Distance(out, 1600, 0, std::nan(""))));
}

TEST(TransportSystem, EndAndOnRoute) {
  TransportLeg leg;
  leg.Zone = 3;
  EXPECT_EQ(TransportSystem::End(leg), 3.0);
  // To, once set, replaces the zone as the end of the leg, even when it is much shorter: 0.25
  // instead of 3.
  leg.To = 0.25;
  EXPECT_EQ(TransportSystem::End(leg), 0.25);

  TransportLeg exchange;
  exchange.Exchange = true;
  exchange.Returning = true;
  exchange.From = 0.5;
  // Off the route takes all three together: an exchange, returning, with a From above 0. The two
  // checks below each undo one of the last two conditions, and the leg is back on the route.
  EXPECT_FALSE(TransportSystem::OnRoute(exchange));
  exchange.From = 0;
  EXPECT_TRUE(TransportSystem::OnRoute(exchange));
  exchange.From = 0.5;
  exchange.Returning = false;
  EXPECT_TRUE(TransportSystem::OnRoute(exchange));
}

// Find chooses the list by the leg's kind and then the record by RunnerId. Each record here has
// its own runner and its own ticks, so a search in the wrong list shows up as a null or a wrong
// value.
TEST(TransportSystem, CustodyFollowsTheLegsKind) {
  auto state = Company("Defending");
  auto shipment = Ref<ShipmentState>::New();
  shipment.Mut().RunnerId = "s";
  shipment.Mut().ArrivalTick = 11;
  shipment.Mut().ReturnTick = 12;
  state.Mut().Shipments.Add(shipment);
  auto delivery = Ref<GearDelivery>::New();
  delivery.Mut().RunnerId = "g";
  delivery.Mut().ArrivalTick = 21;
  state.Mut().Equipment.Mut().Deliveries.Add(delivery);
  auto caravan = Ref<CaravanTrip>::New();
  caravan.Mut().RunnerId = "c";
  caravan.Mut().ArrivalTick = 31;
  state.Mut().Logistics.Mut().Caravans.Add(caravan);
  auto refill = Ref<MedicalRefillTrip>::New();
  refill.Mut().RunnerId = "m";
  refill.Mut().ArrivalTick = 41;
  refill.Mut().ReturnTick = 42;
  state.Mut().MedicalLogistics.Mut().Trips.Add(refill);

  auto find = [&](const char* kind, const char* runner) {
    TransportLeg leg;
    leg.Kind = kind;
    leg.RunnerId = runner;
    return TransportSystem::Custody::Find(*state, leg);
  };
  auto held = find("shipment", "s");
  ASSERT_TRUE(held);
  EXPECT_EQ(held->Shipment, shipment);
  EXPECT_TRUE(held->Delivery.IsNull() && held->Caravan.IsNull() && held->RefillTrip.IsNull());
  // Arrival and Return come from the held record, not from the leg, which stores only where and
  // when each direction starts.
  EXPECT_EQ(held->Arrival(), 11);
  EXPECT_EQ(held->Return(), 12);
  EXPECT_EQ(find("gear", "g")->Delivery, delivery);
  EXPECT_EQ(find("caravan", "c")->Caravan, caravan);
  EXPECT_EQ(find("medical", "m")->RefillTrip, refill) << "any other kind is a medical refill";
  EXPECT_EQ(find("Shipment", "m")->RefillTrip, refill) << "kinds compare case-sensitively";
  EXPECT_TRUE(find("shipment", "m").IsNull()) << "the runner has no shipment";
  EXPECT_TRUE(find("gear", "s").IsNull());
}

// CarrierDistance joins the leg with its custody record: the start tick 1000 comes from the leg,
// the arrival 1600 from the refill trip, so tick 1300 gives 1.0 as in the distance cases. It
// answers nullopt, not 0, when there is no place to give, because 0 is a real place on the road.
TEST(TransportSystem, CarrierDistanceNeedsAnOnRouteLegWithItsRecord) {
  auto state = Company("Defending");
  auto refill = Ref<MedicalRefillTrip>::New();
  refill.Mut().RunnerId = "m";
  refill.Mut().ArrivalTick = 1600;
  state.Mut().MedicalLogistics.Mut().Trips.Add(refill);
  auto leg = AddLeg(state.Mut(), "medical", "m");
  leg.Mut().Zone = 2;
  leg.Mut().OutStartTick = 1000;
  EXPECT_EQ(TransportSystem::CarrierDistance(*state, *leg, 1300), std::optional<double>(1.0));

  auto orphan = AddLeg(state.Mut(), "shipment", "m");
  EXPECT_EQ(TransportSystem::CarrierDistance(*state, *orphan, 1300), std::nullopt) << "no shipment of that runner";
  // Each flag is set through a member pointer on a fresh copy, so the two are tested apart and the
  // leg in the state stays on the route.
  for (auto flag : {&TransportLeg::Refuge, &TransportLeg::Orphaned}) {
    TransportLeg copy = *leg;
    copy.*flag = true;
    EXPECT_EQ(TransportSystem::CarrierDistance(*state, copy, 1300), std::nullopt);
  }
  TransportLeg offRoute = *leg;
  // The refill trip of this runner still exists, so the nullopt can only come from the route
  // check.
  offRoute.Exchange = offRoute.Returning = true;
  offRoute.From = 0.5;
  EXPECT_EQ(TransportSystem::CarrierDistance(*state, offRoute, 1300), std::nullopt);
}

// The two lookups read different fields: IsTraveling goes by the EscortIds of the legs, Leg by
// RunnerId. A runner is therefore not "traveling", and an escort has no leg of its own.
TEST(TransportSystem, EscortsTravelRunnersHaveLegs) {
  auto state = Company("Defending");
  auto leg = AddLeg(state.Mut(), "gear", "runner");
  leg.Mut().EscortIds.Add("soldier");
  AddLeg(state.Mut(), "gear", "runner");  // a second leg of the runner is never found
  EXPECT_TRUE(TransportSystem::IsTraveling(*state, "soldier"));
  EXPECT_FALSE(TransportSystem::IsTraveling(*state, "runner"));
  EXPECT_EQ(TransportSystem::Leg(*state, "runner"), leg);
  EXPECT_TRUE(TransportSystem::Leg(*state, "soldier").IsNull());
}

// The limit is inclusive and lies at 16: an enemy there breaches, one at 16.5 does not. Health
// must be above 0, which a NaN fails.
TEST(TransportSystem, BreachedByAFinalStandOrALivingEnemyAtTheGate) {
  struct Case {
    const char* name;
    bool finalStand;
    float position;
    double health;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"enemy at 16", false, 16.0f, 5, true},           {"enemy at 16.5", false, 16.5f, 5, false},
      {"dead enemy at home", false, 0.0f, 0, false},    {"final stand", true, 100.0f, 5, true},
      {"NaN health", false, 1.0f, std::nan(""), false},
  };
  for (const Case& c : cases) {
    auto state = Company("Defending");
    // In the final stand case the enemy is at 100, far from the gate, so only this flag can make
    // the result true.
    state.Mut().FinalStand.Mut().Active = c.finalStand;
    AddEnemy(state.Mut(), c.health, c.position);
    EXPECT_EQ(TransportSystem::Breached(*state), c.expected) << c.name;
  }
}

// With a final stand active, the road is exposed as soon as one living enemy is at home. The
// off-road route is exposed only when those enemies outnumber the line: 3 against 2 is, 3 against
// 3 is not.
TEST(TransportSystem, GateExposedDuringAFinalStand) {
  auto build = [](bool active, int homeEnemies, int lineTroops, int encounterEnemies) {
    auto state = Company("FinalStand");
    state.Mut().FinalStand.Mut().Active = active;
    for (int i = 0; i < homeEnemies; ++i) {
      auto enemy = Ref<EnemyState>::New();
      enemy.Mut().Health = 5;
      state.Mut().FinalStand.Mut().HomeEnemies.Add(enemy);
    }
    auto dead = Ref<EnemyState>::New();  // the dead never count
    state.Mut().FinalStand.Mut().HomeEnemies.Add(dead);
    for (int i = 0; i < lineTroops; ++i) {
      std::string id = "l" + std::to_string(i);
      AddTrainedTroop(state.Mut(), id.c_str(), "pikeman");
      state.Mut().FinalStand.Mut().LineIds.Add(Text(id));
    }
    auto leg = AddLeg(state.Mut(), "gear", "r");
    leg.Mut().Encounter = Ref<TransportEncounter>::New();
    // Home puts the encounter at the gate, so its living enemies add to those at home: 2 + 1 = 3
    // outnumber a line of 2.
    leg.Mut().Encounter.Mut().Home = true;
    for (int i = 0; i < encounterEnemies; ++i) {
      auto enemy = Ref<EnemyState>::New();
      enemy.Mut().Health = 5;
      leg.Mut().Encounter.Mut().Enemies.Add(enemy);
    }
    // With 3 at home and a line of 3, counting either this roadside enemy or the dead one would
    // make 4 against 3 and wrongly expose the off-road route.
    auto away = AddLeg(state.Mut(), "gear", "r2");  // an encounter out on the road is not at the gate
    away.Mut().Encounter = Ref<TransportEncounter>::New();
    auto roadside = Ref<EnemyState>::New();
    roadside.Mut().Health = 5;
    away.Mut().Encounter.Mut().Enemies.Add(roadside);
    return state;
  };
  struct Case {
    const char* name;
    bool active;
    int home, line, encounter;
    bool road, offRoad;
  };
  const std::vector<Case> cases = {
      {"no final stand", false, 3, 0, 2, false, false},
      {"3 at home, line of 2", true, 3, 2, 0, true, true},
      {"3 at home, line of 3", true, 3, 3, 0, true, false},
      {"2 at home and 1 at the gate, line of 2", true, 2, 2, 1, true, true},
      {"nobody living at home", true, 0, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    auto state = build(c.active, c.home, c.line, c.encounter);
    EXPECT_EQ(TransportSystem::GateExposed(*state, "road"), c.road) << c.name;
    EXPECT_EQ(TransportSystem::GateExposed(*state, "off-road"), c.offRoad) << c.name;
    EXPECT_EQ(TransportSystem::GateExposed(*state, Text()), c.road) << c.name << ": a null route is not off-road";
  }
}

}  // namespace
