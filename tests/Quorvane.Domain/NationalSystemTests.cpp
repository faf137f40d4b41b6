// National service: duties, eligibility, departure, enrolment and donations.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Quorvane.Content/NationalContent.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Domain/NationalSystem.h"
#include "RuleStates.h"

namespace {

using namespace Quorvane;
using namespace Quorvane::Core::Literals;
using namespace Quorvane::Domain;
using namespace RuleStates;
using Content::NationalContent;
using Core::Decimal;

// The result of the lookup is dereferenced at once, so the id must be one that the content tables
// hold.
const Content::NationalTier& Tier(const char* id) { return *NationalContent::Tiers().TryGet(id); }
const Content::NationalDuty& Duty(const char* id) { return *NationalContent::Duties().TryGet(id); }

// One table row: a change to an otherwise passing state and the text it should lead to, where
// "(none)" means that nothing stands in the way. The change is a std::function because some rows
// are built by helpers whose lambdas capture values.
struct Change {
  const char* name;
  std::function<void(CompanyState&, TroopState&)> apply;
  const char* expected;
};

// A defending company with a ready archer "t" (80 of 100 health) wearing a bow.
Ref<CompanyState> ServiceState(Ref<TroopState>& troop) {
  auto state = Company("Defending");
  // The handle is passed out through the reference, so a row can alter the very troop the state
  // holds. 80 of 100 health clears the 75% of the standard tier but not the 90% of the high one.
  troop = AddTrainedTroop(state.Mut(), "t", "archer", 80);
  WearNamed(state.Mut(), "t", "bow");
  return state;
}

// A job that no duty lists falls back to frontline, and so does a default Text. The match respects
// case, which is why "Archer" lands on frontline while "archer" gets support.
TEST(NationalSystem, DefaultDutyIsTheFirstDutyListingTheJob) {
  const std::vector<std::pair<Text, const char*>> cases = {
      {"archer", "support"},   {"bulwark", "frontline"}, {"farmer", "frontline"},
      {"Archer", "frontline"}, {Text(), "frontline"},
  };
  for (const auto& [job, duty] : cases) EXPECT_EQ(NationalSystem::DefaultDuty(job), duty) << job.Get();
}

// The search passes over the off-hand shield, the broken bow and the bow of another troop before
// it settles on the crossbow, which comes ahead of the pike in the list.
TEST(NationalSystem, MainHandIsTheFirstFunctionalMainHandItem) {
  auto state = Company("Defending");
  auto troop = AddTrainedTroop(state.Mut(), "t");
  WearNamed(state.Mut(), "t", "shield", "off-hand");
  WearNamed(state.Mut(), "t", "bow").Mut().Durability = 0;
  WearNamed(state.Mut(), "u", "bow");
  auto working = WearNamed(state.Mut(), "t", "crossbow");
  WearNamed(state.Mut(), "t", "pike");
  EXPECT_EQ(NationalSystem::MainHand(*state, *troop), working);
  // An item that is away for repair is no longer in hand, so the next one that works takes its
  // place.
  working.Mut().SetLocation("Repair");
  EXPECT_EQ(NationalSystem::MainHand(*state, *troop)->TemplateId, "pike");
}

TEST(NationalSystem, IneligibleChecksInTurn) {
  const std::vector<Change> cases = {
      {"eligible", [](CompanyState&, TroopState&) {}, "(none)"},
      {"companion, dead",
       [](CompanyState&, TroopState& t) {
         // Being a companion is reported even though the troop is also dead, so kind is checked
         // before health.
         t.Kind = "Companion";
         t.Health = 0;
       },
       "Only people serve national tours."},
      {"dead", [](CompanyState&, TroopState& t) { t.Health = 0; }, "The troop is not available."},
      {"deserted, wrong job",
       [](CompanyState&, TroopState& t) {
         // Farmer is not on the duty either, but desertion answers first.
         t.Deserted = true;
         t.JobId = "farmer";
       },
       "The troop is not available."},
      {"job not on the duty", [](CompanyState&, TroopState& t) { t.JobId = "farmer"; },
       "Support duty requires one of: archer, field-medic, antidote-specialist, trauma-specialist, handler, "
       "bondwarden, conjurer, elemental-novice, frost-adept, crossbowman, arbalester."},
      {"no main-hand item", [](CompanyState& s, TroopState&) { s.Equipment.Mut().Items.Clear(); },
       "Requires a functional job-compatible main-hand item equipped."},
      {"broken bow", [](CompanyState& s, TroopState&) { s.Equipment.Mut().Items.At(0).Mut().PermanentWear = 100; },
       "Requires a functional job-compatible main-hand item equipped."},
      {"unknown template", [](CompanyState& s, TroopState&) { s.Equipment.Mut().Items.At(0).Mut().TemplateId = "x"; },
       "Requires a functional job-compatible main-hand item equipped."},
      {"template for every job",
       [](CompanyState& s, TroopState&) { s.Equipment.Mut().Items.At(0).Mut().TemplateId = "starter-weapon"; },
       "Requires a functional job-compatible main-hand item equipped."},
      {"another job's weapon",
       [](CompanyState& s, TroopState&) { s.Equipment.Mut().Items.At(0).Mut().TemplateId = "pike"; },
       "Requires a functional job-compatible main-hand item equipped."},
      {"NaN health is neither 0 or less nor below the share", [](CompanyState&, TroopState& t) { t.Health = NAN; },
       "(none)"},
      {"health at 75 of 100 passes", [](CompanyState&, TroopState& t) { t.Health = 75; }, "(none)"},
      {"health a hair below", [](CompanyState&, TroopState& t) { t.Health = 74.999999; },
       "Standard risk requires at least 75% health."},
      {"food debt 3599 s", [](CompanyState&, TroopState& t) { t.FoodDebtSeconds = 3599; }, "(none)"},
      {"food debt 3600 s", [](CompanyState&, TroopState& t) { t.FoodDebtSeconds = 3600; },
       "Not ready: the troop is suffering a food or wage shortage penalty."},
      {"wage debt 3600 s", [](CompanyState&, TroopState& t) { t.WageDebtSeconds = 3600; },
       "Not ready: the troop is suffering a food or wage shortage penalty."},
  };
  for (const auto& c : cases) {
    Ref<TroopState> troop;
    auto state = ServiceState(troop);
    c.apply(state.Mut(), troop.Mut());
    // The tier and the duty stay the same for all rows, so a different answer can come just from
    // the row's change.
    EXPECT_EQ(SaidOrNone(NationalSystem::Ineligible(*state, *troop, Tier("standard"), Duty("support"))), c.expected)
        << c.name;
  }
}

TEST(NationalSystem, IneligibleTierRequirementsWriteTheirNumbers) {
  struct Case {
    double experience;
    double health;
    const char* expected;
  };
  // The first two rows have health to spare, so experience alone refuses them. The text rounds to
  // one decimal and drops a trailing zero: 12.34 is written 12.3, and 19.96 is written 20 although
  // it is still short of the 20 required.
  const std::vector<Case> cases = {
      {12.34, 95, "High risk requires 20 experience (has 12.3)."},
      {19.96, 95, "High risk requires 20 experience (has 20)."},  // written rounded, compared exactly
      {20, 89.9, "High risk requires at least 90% health."},
      {20, 90, "(none)"},
  };
  for (const Case& c : cases) {
    Ref<TroopState> troop;
    auto state = ServiceState(troop);
    troop.Mut().Experience = c.experience;
    troop.Mut().Health = c.health;
    EXPECT_EQ(SaidOrNone(NationalSystem::Ineligible(*state, *troop, Tier("high"), Duty("support"))), c.expected);
  }
  Ref<TroopState> troop;
  auto state = ServiceState(troop);
  // The low tier does not loosen the job list of the duty.
  troop.Mut().JobId = "pikeman";
  // The first 40 characters are enough to recognize the refusal; the full job list is compared in
  // the test above.
  EXPECT_EQ(SaidOrNone(NationalSystem::Ineligible(*state, *troop, Tier("low"), Duty("support"))).substr(0, 40),
            "Support duty requires one of: archer, fi");
  // A duty that lists no jobs accepts none, and its text ends in an empty list.
  Content::NationalDuty empty;
  empty.Name = "Empty";
  EXPECT_EQ(SaidOrNone(NationalSystem::Ineligible(*state, *troop, Tier("low"), empty)),
            "Empty duty requires one of: .");
}

// The answers are phrases without a subject, to be completed with a troop's name. The rows follow
// the order of the checks, and two of them combine faults to show which one wins.
TEST(NationalSystem, DepartureBlockChecksInTurn) {
  // Wraps a change that needs just the company into the two-argument form a row expects.
  auto runs = [](auto add) { return [add](CompanyState& s, TroopState&) { add(s); }; };
  const std::vector<Change> cases = {
      {"free to go", [](CompanyState&, TroopState&) {}, "(none)"},
      {"dead, defeated",
       [](CompanyState& s, TroopState& t) {
         // The defeat would have its own answer, but the loss of the troop is reported first.
         t.Health = 0;
         s.Phase = "Defeated";
       },
       "is no longer with the company"},
      {"deserted", [](CompanyState&, TroopState& t) { t.Deserted = true; }, "is no longer with the company"},
      {"NaN health", [](CompanyState&, TroopState& t) { t.Health = NAN; }, "(none)"},
      {"defeated, final stand",
       [](CompanyState& s, TroopState&) {
         // Defeat is reported ahead of the final stand, which alone gives the answer of the next
         // row.
         s.Phase = "Defeated";
         s.FinalStand.Mut().Active = true;
       },
       "lost its home"},
      {"final stand", [](CompanyState& s, TroopState&) { s.FinalStand.Mut().Active = true; },
       "is holding the home line in a final stand"},
      {"on the lane", [](CompanyState&, TroopState& t) { t.Cell = 0; }, "was still deployed on the lane"},
      {"roadside post", [](CompanyState&, TroopState& t) { t.Assignment = "support"; },
       "was posted as roadside support"},
      {"training", [](CompanyState&, TroopState& t) { t.TrainingJobId = "pikeman"; },
       "was occupied by training, instruction or other work"},
      {"teaching", [](CompanyState&, TroopState& t) { t.Assignment = "teaching"; },
       "was occupied by training, instruction or other work"},
      {"withdrawing", [](CompanyState&, TroopState& t) { t.Withdrawal = Ref<WithdrawalLeg>::New(); },
       "was withdrawing or stationed at a fallback position"},
      {"stationed", [](CompanyState& s, TroopState&) { s.Withdrawal.Mut().Stationed.Set("t", 2); },
       "was withdrawing or stationed at a fallback position"},
      {"shipment runner", runs([](CompanyState& s) {
         // Running a shipment, smithing, a medical refill and escorting are kept in four separate
         // lists but share one answer. Each of these rows fills a single list, so a list that is
         // no longer consulted shows up by name.
         auto shipment = Ref<ShipmentState>::New();
         shipment.Mut().RunnerId = "t";
         s.Shipments.Add(shipment);
       }),
       "was away on another task"},
      {"smithing", runs([](CompanyState& s) {
         auto craft = Ref<CraftOrder>::New();
         craft.Mut().SmithId = "t";
         s.Equipment.Mut().Crafts.Add(craft);
       }),
       "was away on another task"},
      {"medical refill", runs([](CompanyState& s) {
         auto trip = Ref<MedicalRefillTrip>::New();
         trip.Mut().RunnerId = "t";
         s.MedicalLogistics.Mut().Trips.Add(trip);
       }),
       "was away on another task"},
      {"escorting", runs([](CompanyState& s) {
         auto leg = Ref<TransportLeg>::New();
         leg.Mut().EscortIds.Add("t");
         s.Transport.Mut().Legs.Add(leg);
       }),
       "was away on another task"},
      {"private pouch", [](CompanyState&, TroopState& t) { t.CarriedMedical = 0.5_m; },
       "still carried a private medical pouch"},
  };
  for (const auto& c : cases) {
    Ref<TroopState> troop;
    auto state = ServiceState(troop);
    c.apply(state.Mut(), troop.Mut());
    EXPECT_EQ(SaidOrNone(NationalSystem::DepartureBlock(*state, troop.Get())), c.expected) << c.name;
  }
  // A null troop is accepted and treated like a lost one. The company is defeated as well, so this
  // also shows that the troop is checked before the phase.
  auto state = Company("Defeated");
  EXPECT_EQ(SaidOrNone(NationalSystem::DepartureBlock(*state, nullptr)), "is no longer with the company");
}

// The gap between now and the cutoff must be at least 300 ticks, which is thirty seconds at ten
// ticks a second. 1300 - 1001 = 299 is refused, 1300 - 1000 = 300 passes, and a cutoff already in
// the past counts as too close.
TEST(NationalSystem, EnrollWindowBlock) {
  // The distance between these two does not fit in 64 signed bits. Wrapped around it would be -1,
  // and the farthest possible cutoff would be refused as too close.
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  const char* tooClose = "The next muster cutoff is too close for a thirty-second march.";
  struct Case {
    const char* phase;
    std::int64_t cutoff;
    std::int64_t now;
    const char* expected;
  };
  // The first two rows have a cutoff far enough away, so the phase alone refuses them.
  const std::vector<Case> cases = {
      {"Preparation", 10000, 0, "National enrollment begins with defense."},
      {"Defeated", 10000, 0, "National enrollment begins with defense."},
      {"Setup", 1300, 1001, tooClose},
      {"Setup", 1300, 1000, "(none)"},
      {"Defending", 900, 1000, tooClose},
      {"Recovering", kMax, kMin, "(none)"},  // the gap exceeds a tick's range: far away, not wrapped
      {"Recovering", kMin, kMax, tooClose},
  };
  for (const Case& c : cases) {
    auto state = Company(c.phase);
    EXPECT_EQ(SaidOrNone(NationalSystem::EnrollWindowBlock(*state, c.cutoff, c.now)), c.expected)
        << c.phase << " " << c.cutoff << " " << c.now;
  }
}

// Commitment to a tour and the medical pouch have texts of their own; the other reasons share the
// general request to pick another troop.
TEST(NationalSystem, TroopBlockChecksInTurn) {
  const char* select = "Select a trained military troop at home.";
  // Makes a change that enrolls the troop with the given status. The pointer is captured, not the
  // text, which works because the rows pass string literals that live as long as the program.
  auto enrol = [](const char* status) {
    return [status](CompanyState& s, TroopState&) {
      auto tour = Ref<TourEnrollment>::New();
      tour.Mut().TroopId = "t";
      tour.Mut().Status = status;
      s.National.Mut().Tours.Add(tour);
    };
  };
  // NaN health is refused here, because the rule asks for health above 0 and a comparison with NaN
  // is false. DepartureBlock and Ineligible ask whether health is 0 or less, so the same value
  // passes there. An enrollment with status "returned" still blocks, although Commitment no longer
  // counts it as active.
  const std::vector<Change> cases = {
      {"free", [](CompanyState&, TroopState&) {}, "(none)"},
      {"dead", [](CompanyState&, TroopState& t) { t.Health = 0; }, select},
      {"NaN health is not above 0", [](CompanyState&, TroopState& t) { t.Health = NAN; }, select},
      {"economic", [](CompanyState&, TroopState& t) { t.Career = "Economic"; }, select},
      {"recruit", [](CompanyState&, TroopState& t) { t.JobId = "recruit"; }, select},
      {"training", [](CompanyState&, TroopState& t) { t.TrainingJobId = "archer"; }, select},
      {"on tour, enrolled",
       [enrol](CompanyState& s, TroopState& t) {
         // The tour refuses first, so the general text appears and not the one about being
         // committed.
         t.TourUntilTick = 1;
         enrol("enrolled")(s, t);
       },
       select},
      {"enrolled", enrol("enrolled"), "This troop is already committed to a national tour."},
      {"any status counts", enrol("returned"), "This troop is already committed to a national tour."},
      {"pouch", [](CompanyState&, TroopState& t) { t.CarriedMedical = 1; },
       "Unload the private medical pouch at home before committing to national service."},
  };
  for (const auto& c : cases) {
    Ref<TroopState> troop;
    auto state = ServiceState(troop);
    c.apply(state.Mut(), troop.Mut());
    EXPECT_EQ(SaidOrNone(NationalSystem::TroopBlock(*state, troop.Get())), c.expected) << c.name;
  }
  // A null troop gets the same request as an unsuitable one.
  auto state = Company("Defending");
  EXPECT_EQ(SaidOrNone(NationalSystem::TroopBlock(*state, nullptr)), select);
}

// Each tour costs five food and five gold, and both must be in the depot. A single tour has its
// own wording; for other counts the totals are written out, such as 15 of each for three tours.
TEST(NationalSystem, PrepaidBlock) {
  struct Case {
    int food;
    int gold;
    std::int32_t tours;
    const char* expected;
  };
  // The rows fall short in one resource at a time: 9 gold where two tours need 10, or 14 food
  // where three need 15. No tours need nothing, so an empty depot passes.
  const std::vector<Case> cases = {
      {10, 9, 2, "2 tours require 10 food and 10 gold prepaid."},
      {5, 5, 1, "(none)"},
      {4, 50, 1, "Tour requires five food and five gold prepaid."},
      {50, 4, 1, "Tour requires five food and five gold prepaid."},
      {15, 15, 3, "(none)"},
      {0, 0, 0, "(none)"},
      {14, 15, 3, "3 tours require 15 food and 15 gold prepaid."},
  };
  for (const Case& c : cases) {
    auto state = Company("Defending");
    state.Mut().Depot.Set("food", c.food);
    state.Mut().Depot.Set("gold", c.gold);
    EXPECT_EQ(SaidOrNone(NationalSystem::PrepaidBlock(*state, c.tours)), c.expected) << c.tours;
  }
  auto bare = Company("Defending");
  // A missing depot counts as holding nothing and leads to the ordinary refusal.
  bare.Mut().Depot = nullptr;
  EXPECT_EQ(SaidOrNone(NationalSystem::PrepaidBlock(*bare, 1)), "Tour requires five food and five gold prepaid.");
}

// Finds the first enrollment of the troop whose status is still active. "returned" and "cancelled"
// are over, and "Enrolled" with a capital is not a known status, so the fourth entry, "served", is
// found ahead of "traveling".
TEST(NationalSystem, CommitmentIsTheFirstActiveEnrolment) {
  auto state = Company("Defending");
  std::vector<Ref<TourEnrollment>> tours;
  for (const char* status : {"returned", "cancelled", "Enrolled", "served", "traveling"}) {
    auto tour = Ref<TourEnrollment>::New();
    tour.Mut().TroopId = "t";
    tour.Mut().Status = status;
    state.Mut().National.Mut().Tours.Add(tour);
    // The handles are kept so that the loop below can change tours the state already holds.
    tours.push_back(tour);
  }
  EXPECT_EQ(NationalSystem::Commitment(*state, "t"), tours[3]);
  EXPECT_TRUE(NationalSystem::Commitment(*state, "u").IsNull());
  for (const char* status : {"enrolled", "traveling", "accepted", "served"}) {
    // Once the first entry has an active status it wins over the later ones, which proves the four
    // statuses one by one.
    tours[0].Mut().Status = status;
    EXPECT_EQ(NationalSystem::Commitment(*state, "t"), tours[0]) << status;
  }
}

TEST(NationalSystem, CapacityDonatableAndPurposeName) {
  // No value means that the purpose does not take the resource at all, which is different from a
  // capacity of zero. An unknown purpose or a different case also gives no value.
  const std::vector<std::tuple<const char*, const char*, std::optional<Decimal>>> capacities = {
      {"reserve", "medical", Decimal(2000)},  {"reserve", "food", std::nullopt},
      {"palisade", "timber", Decimal(60)},    {"palisade", "iron", std::nullopt},
      {"siege-battery", "iron", Decimal(30)}, {"field-hospital", "medical", Decimal(2000)},
      {"moat", "timber", std::nullopt},       {"Reserve", "medical", std::nullopt},
  };
  for (const auto& [purpose, resource, expected] : capacities)
    EXPECT_EQ(NationalSystem::Capacity(purpose, resource), expected) << purpose << " " << resource;

  // Donatable stock is what lies in the depot beyond the protected recovery supplies, and never
  // less than zero: 40 food with 50 protected leaves 0, and 12.5 medical with 2 protected leaves
  // 10.5.
  auto state = Company("Defending");
  state.Mut().Depot.Set("food", 40);
  state.Mut().RecoveryProtected.Set("food", 50);
  state.Mut().Depot.Set("medical", 12.5_m);
  state.Mut().RecoveryProtected.Set("medical", 2);
  EXPECT_EQ(NationalSystem::Donatable(*state, "food"), Decimal(0));
  EXPECT_EQ(NationalSystem::Donatable(*state, "medical"), 10.5_m);
  EXPECT_EQ(NationalSystem::Donatable(*state, "iron"), Decimal(0));
  // Subtracting the negative protected amount would double the largest decimal, so the result
  // stops at that maximum.
  state.Mut().Depot.Set("gold", Decimal::MaxValue());
  state.Mut().RecoveryProtected.Set("gold", -Decimal::MaxValue());
  EXPECT_EQ(NationalSystem::Donatable(*state, "gold"), Decimal::MaxValue());

  // The reserve and the palisade have wording of their own, and the two hyphenated ids read with a
  // space. An id that names no purpose, such as "moat", comes back unchanged.
  const std::vector<std::pair<const char*, const char*>> names = {{"reserve", "the army reserve"},
                                                                  {"palisade", "palisade line"},
                                                                  {"siege-battery", "siege battery"},
                                                                  {"field-hospital", "field hospital"},
                                                                  {"moat", "moat"},
                                                                  {"", ""}};
  for (const auto& [purpose, name] : names) EXPECT_EQ(NationalSystem::PurposeName(purpose), name);
}

// The rows fix the order of the checks: phase, cutoff, accepted resource, open event, funding
// already complete, amount left, and last the home stock. Most refused rows also break a later
// check, so a changed order would give a different text.
TEST(NationalSystem, DonateBlockChecksInTurn) {
  struct Case {
    const char* name;
    const char* phase;
    const char* purpose;
    const char* resource;
    Decimal amount;
    // What the purpose has already received for the event. Subtracted from the capacity, it gives
    // the amount still wanted.
    Decimal funded;
    bool accepts;
    std::int64_t cutoff;
    const char* expected;
  };
  // The passing row meets three limits exactly: 300 ticks to the cutoff, 2000 - 1987.5 = 12.5
  // still wanted, and 14 - 1.5 = 12.5 in free stock. With 1999.995 funded, the 0.005 left is
  // written as 0.01. In the last row 13 fits the capacity but exceeds the free stock.
  const std::vector<Case> cases = {
      {"exactly what is left", "Defending", "field-hospital", "medical", 12.5_m, 1987.5_m, true, 1300, "(none)"},
      {"preparation", "Preparation", "moat", "x", 1, 0, false, 0, "National donations begin with defense."},
      {"defeated", "Defeated", "field-hospital", "medical", 1, 0, true, 9000, "National donations begin with defense."},
      {"cutoff too close", "Defending", "moat", "x", 1, 0, false, 1299,
       "The next muster cutoff is too close to deliver donated goods."},
      {"wrong resource", "Defending", "reserve", "food", 1, 0, false, 9000,
       "That purpose does not accept this resource."},
      {"event closed", "Defending", "reserve", "medical", 1, 5000, false, 9000,
       "This event no longer accepts donations."},
      {"fully funded", "Defending", "reserve", "medical", 1, 2000, true, 9000,
       "This purpose is already fully funded for the event."},
      {"over funded", "Defending", "palisade", "timber", 1, 61, true, 9000,
       "This purpose is already fully funded for the event."},
      {"more than is left", "Defending", "field-hospital", "medical", 12.51_m, 1987.5_m, true, 9000,
       "Only 12.5 more medical can fund this purpose for the event."},
      {"left rounds to two decimals", "Defending", "field-hospital", "medical", 100, 1999.995_m, true, 9000,
       "Only 0.01 more medical can fund this purpose for the event."},
      {"not enough free stock", "Defending", "field-hospital", "medical", 13, 0, true, 9000,
       "Insufficient donatable home stock; fallback recovery supplies are reserved for home use."},
  };
  for (const Case& c : cases) {
    auto state = Company(c.phase);
    // Every row has 14 medical with 1.5 protected, so 12.5 can be given away.
    state.Mut().Depot.Set("medical", 14);
    state.Mut().RecoveryProtected.Set("medical", 1.5_m);
    EXPECT_EQ(SaidOrNone(NationalSystem::DonateBlock(*state, c.purpose, c.resource, c.amount, c.funded, c.accepts,
                                                     c.cutoff, 1000)),
              c.expected)
        << c.name;
  }
  // Taking the negative funding from the capacity would pass the largest decimal. The refusal over
  // home stock, the last check, shows that the funding checks before it were passed; no stock is
  // added here, so even an amount of 1 is too much.
  auto state = Company("Defending");
  EXPECT_EQ(
      SaidOrNone(NationalSystem::DonateBlock(*state, "reserve", "medical", 1, -Decimal::MaxValue(), true, 9000, 0)),
      "Insufficient donatable home stock; fallback recovery supplies are reserved for home use.")
      << "a funded amount below the decimal range leaves the whole capacity";
}

}  // namespace
