// Every query of the logistics, transport, home-line and national rules over
// states the server left half empty: null sub-states, null lists and maps,
// null entries in lists and records whose texts are all null.
#include <gtest/gtest.h>

#include <limits>

#include "Quorvane.Content/NationalContent.h"
#include "Quorvane.Domain/FinalStandSystem.h"
#include "Quorvane.Domain/LogisticsSystem.h"
#include "Quorvane.Domain/MarketSystem.h"
#include "Quorvane.Domain/NationalSystem.h"
#include "Quorvane.Domain/SupportSystem.h"
#include "Quorvane.Domain/TransportSystem.h"
#include "RuleStates.h"

namespace {

using namespace Quorvane;
using namespace Quorvane::Domain;
using namespace RuleStates;
using Core::Decimal;

// Every nullable member of the root left null.
Ref<CompanyState> NullRoot() {
  // Members that cannot be null, such as Zone, keep their defaults. The roadside capacity of 7
  // expected further down depends on this state being in zone 0.
  auto state = Ref<CompanyState>::New();
  CompanyState& s = state.Mut();
  s.Id = nullptr;
  s.Name = nullptr;
  s.Phase = nullptr;
  s.ClearedZones = nullptr;
  s.Troops = nullptr;
  s.Enemies = nullptr;
  s.Depot = nullptr;
  s.Exchange = nullptr;
  s.Facilities = nullptr;
  s.Sites = nullptr;
  s.Shipments = nullptr;
  s.RecoveryProtected = nullptr;
  s.Equipment = nullptr;
  s.MedicalLogistics = nullptr;
  s.Construction = nullptr;
  s.FinalStand = nullptr;
  s.Transport = nullptr;
  s.Withdrawal = nullptr;
  s.National = nullptr;
  s.Logistics = nullptr;
  return state;
}

// A troop whose every nullable member is null.
Ref<TroopState> NullTroop() {
  // Health is left at its default, so this troop is alive. A refusal it meets in the tests
  // therefore comes from its null texts and not from being dead.
  auto troop = Ref<TroopState>::New();
  TroopState& t = troop.Mut();
  t.SetId(nullptr);
  t.Name = nullptr;
  t.Career = nullptr;
  t.JobId = nullptr;
  t.Assignment = nullptr;
  t.Kind = nullptr;
  t.Abilities = nullptr;
  t.Progression = nullptr;
  t.EnemyEffects = nullptr;
  return troop;
}

// Sub-states present, their lists and maps null or holding null entries and null texts.
Ref<CompanyState> NullInside() {
  // Starts from a filled company so that each query gets past the null checks on sub-states and
  // reaches the lists, entries and texts emptied below.
  auto state = Company("Defending", 1);
  CompanyState& s = state.Mut();
  s.Troops = {nullptr, NullTroop()};
  s.Enemies = {nullptr};
  s.Sites = {nullptr};
  s.Shipments = {nullptr, Ref<ShipmentState>::New()};
  // Slot 0 holds the null entry, so the record to blank out is at index 1. The same layout is used
  // for the items and depots below.
  s.Shipments.At(1).Mut().RunnerId = nullptr;
  s.Equipment.Mut().Items = {nullptr, Ref<EquipmentItem>::New()};
  s.Equipment.Mut().Items.At(1).Mut().Id = nullptr;
  s.Equipment.Mut().Items.At(1).Mut().OwnerId = nullptr;
  s.Equipment.Mut().Items.At(1).Mut().TemplateId = nullptr;
  s.Equipment.Mut().Items.At(1).Mut().SetLocation(nullptr);
  s.Equipment.Mut().Deliveries = nullptr;
  s.Equipment.Mut().Crafts = {nullptr};
  s.MedicalLogistics.Mut().Trips = nullptr;
  s.Construction.Mut().Projects = {nullptr};
  auto& logistics = s.Logistics.Mut();
  logistics.Depots = {nullptr, Ref<ForwardDepotStock>::New()};
  // The zone has to match the one the tests ask about. Held and DepotWeight for zone 1 then find
  // this record and meet its null stock, instead of stopping because there is no depot.
  logistics.Depots.At(1).Mut().Zone = 1;
  logistics.Depots.At(1).Mut().Stock = nullptr;
  logistics.Caravans = {nullptr};
  logistics.Posts = nullptr;
  logistics.Priority = {Text()};
  logistics.Reserves = nullptr;
  auto leg = Ref<TransportLeg>::New();
  leg.Mut().Kind = nullptr;
  // This null runner id is what lets Leg find the leg when it is asked for a null id.
  leg.Mut().RunnerId = nullptr;
  leg.Mut().EscortIds = nullptr;
  leg.Mut().Encounter = Ref<TransportEncounter>::New();
  leg.Mut().Encounter.Mut().Home = true;
  leg.Mut().Encounter.Mut().Enemies = {nullptr};
  s.Transport.Mut().Legs = {nullptr, leg};
  // Turning the final stand on makes Breached true and gives DepartureBlock its reason, so two
  // tests expect different answers from this state than from NullRoot.
  s.FinalStand.Mut().Active = true;
  s.FinalStand.Mut().HomeEnemies = nullptr;
  // One null id and one that belongs to nobody. The null troop above has a null id too, and the
  // home line must still come out empty.
  s.FinalStand.Mut().LineIds = {Text(), "nobody"};
  s.Withdrawal.Mut().Stationed = nullptr;
  s.National.Mut().Tours = {nullptr};
  return state;
}

TEST(RuleNullStates, LogisticsAndMarket) {
  for (const auto& state : {NullRoot(), NullInside()}) {
    const CompanyState& s = *state;
    // NullInside holds a shipment and a transport leg whose runner ids are null, so comparing ids
    // alone would call a null id busy. The expected answer is no.
    EXPECT_FALSE(LogisticsSystem::IsBusy(s, Text()));
    EXPECT_FALSE(LogisticsSystem::IsBusy(s, "t"));
    EXPECT_FALSE(LogisticsSystem::Operational(s, 1));
    EXPECT_EQ(LogisticsSystem::Held(s, 1, "food"), Decimal(0));
    EXPECT_TRUE(LogisticsSystem::DepotItems(s, 0).empty());
    EXPECT_EQ(LogisticsSystem::DepotWeight(s, 1), Decimal(0));
    // A missing depot and a depot with null stock both offer the full 400.
    EXPECT_EQ(LogisticsSystem::FreeWeight(s, 1), Decimal(400));
    EXPECT_GT(LogisticsSystem::Priority(s).Count(), 0u);
    // All five reserve entries are present even when nothing is needed, so callers get a complete
    // map and not an empty one.
    auto reserves = LogisticsSystem::HomeReserves(s, 0);
    EXPECT_EQ(reserves.Count(), 5u);
    EXPECT_FALSE(LogisticsSystem::DangerNear(s, 0));
    EXPECT_TRUE(LogisticsSystem::PostedAt(s, 1).IsNull());
    EXPECT_FALSE(LogisticsSystem::HasFrame(s, Text()));
  }
  EXPECT_TRUE(LogisticsSystem::Stock(*NullRoot(), 1).IsNull());
  // The null troop is not fed: its Kind is no "Person", and no creature matches a null job.
  EXPECT_EQ(LogisticsSystem::HomeReserves(*NullInside(), 0).GetOr("food"), Decimal(0));
  EXPECT_EQ(MarketSystem::Proceeds(Decimal()), Decimal(0));
}

TEST(RuleNullStates, Transport) {
  // Belongs to neither state, so the distance queries also see a leg that no list contains.
  const TransportLeg bareLeg;
  for (const auto& state : {NullRoot(), NullInside()}) {
    const CompanyState& s = *state;
    EXPECT_FALSE(TransportSystem::IsTraveling(s, Text()));
    EXPECT_EQ(TransportSystem::CarrierDistance(s, bareLeg, 0), std::nullopt);
    EXPECT_FALSE(TransportSystem::GateExposed(s, Text()));
    EXPECT_FALSE(TransportSystem::GateExposed(s, "off-road"));
    // In the null root this reads Legs through a null Transport, so the loop depends on Ref giving
    // an empty list there.
    for (const auto& leg : s.Transport->Legs) {
      // NullInside starts its legs with a null entry, and the call below needs an object to refer
      // to.
      if (leg) {
        EXPECT_EQ(TransportSystem::CarrierDistance(s, *leg, 0), std::nullopt);
      }
    }
  }
  EXPECT_FALSE(TransportSystem::Breached(*NullRoot()));
  EXPECT_TRUE(TransportSystem::Breached(*NullInside())) << "its final stand is on";
  EXPECT_TRUE(TransportSystem::Leg(*NullRoot(), Text()).IsNull());
  EXPECT_FALSE(TransportSystem::Leg(*NullInside(), Text()).IsNull()) << "a null runner id matches a null runner";
  // An infinite last argument must still give a plain 0.0 for a default leg, not infinity or NaN.
  EXPECT_EQ(TransportSystem::Distance(bareLeg, 0, 0, std::numeric_limits<double>::infinity()), 0.0);
}

TEST(RuleNullStates, HomeLineAndRoadsidePosts) {
  const auto nullTroop = NullTroop();
  for (const auto& state : {NullRoot(), NullInside()}) {
    const CompanyState& s = *state;
    EXPECT_FALSE(FinalStandSystem::Eligible(s, *nullTroop));
    EXPECT_TRUE(FinalStandSystem::Line(s).empty());
    EXPECT_TRUE(FinalStandSystem::Reserves(s).empty());
    EXPECT_EQ(FinalStandSystem::Tier(s, *nullTroop), 2);
    EXPECT_FALSE(FinalStandSystem::Armed(*nullTroop));
    // Only a lower bound is checked because the two states may differ; the exact figure for the
    // null root is asserted after the loop.
    EXPECT_GE(SupportSystem::Capacity(s), 0);
    EXPECT_EQ(SupportSystem::Count(s), 0);
    EXPECT_EQ(SupportSystem::Reach(s, *nullTroop), 0.0);
    EXPECT_FALSE(SupportSystem::PhaseBlock(s).IsNull());
    // A troop with null texts is refused with the same words as no troop at all.
    EXPECT_EQ(SaidOrNone(SupportSystem::TroopBlock(s, nullTroop.Get())), "Select a living soldier.");
    EXPECT_EQ(SaidOrNone(SupportSystem::TroopBlock(s, nullptr)), "Select a living soldier.");
    EXPECT_FALSE(SupportSystem::Block(s, nullTroop.Get()).IsNull());
    EXPECT_EQ(SaidOrNone(SupportSystem::LeaveBlock(s, nullTroop.Get())), "This soldier holds no roadside post.");
  }
  EXPECT_EQ(SaidOrNone(SupportSystem::PhaseBlock(*NullRoot())),
            "Roadside posts are held only during setup or defense.");
  EXPECT_EQ(SupportSystem::Capacity(*NullRoot()), 7) << "no sites and no legacy list in zone 0";
}

TEST(RuleNullStates, NationalService) {
  const auto nullTroop = NullTroop();
  const Content::NationalTier tier;
  const Content::NationalDuty duty;
  for (const auto& state : {NullRoot(), NullInside()}) {
    const CompanyState& s = *state;
    // A null job has no duty of its own and falls back to "frontline".
    EXPECT_EQ(NationalSystem::DefaultDuty(nullTroop->JobId), "frontline");
    EXPECT_TRUE(NationalSystem::MainHand(s, *nullTroop).IsNull());
    // Block queries answer with the reason for a refusal, or with a null text when nothing stands
    // in the way, which SaidOrNone turns into "(none)". Tier and duty are default objects here, so
    // the reason given must come from the troop's null Kind.
    EXPECT_EQ(SaidOrNone(NationalSystem::Ineligible(s, *nullTroop, tier, duty)), "Only people serve national tours.");
    EXPECT_EQ(SaidOrNone(NationalSystem::DepartureBlock(s, nullptr)), "is no longer with the company");
    EXPECT_FALSE(NationalSystem::EnrollWindowBlock(s, 0, 0).IsNull());
    EXPECT_EQ(SaidOrNone(NationalSystem::TroopBlock(s, nullTroop.Get())), "Select a trained military troop at home.");
    EXPECT_EQ(SaidOrNone(NationalSystem::PrepaidBlock(s, 1)), "Tour requires five food and five gold prepaid.");
    EXPECT_TRUE(NationalSystem::Commitment(s, Text()).IsNull());
    EXPECT_EQ(NationalSystem::Donatable(s, "food"), Decimal(0));
    EXPECT_FALSE(NationalSystem::DonateBlock(s, "", "", Decimal(), Decimal(), false, 0, 0).IsNull());
  }
  // A living troop with null texts is free to leave a company with nothing going on.
  EXPECT_EQ(SaidOrNone(NationalSystem::DepartureBlock(*NullRoot(), nullTroop.Get())), "(none)");
  // The same troop may leave the null root, so the refusal comes from the state, where the final
  // stand is active.
  EXPECT_EQ(SaidOrNone(NationalSystem::DepartureBlock(*NullInside(), nullTroop.Get())),
            "is holding the home line in a final stand");
  // The loop passes 0 as the first number and expects a refusal from both states; with 1000 the
  // null root lets the enrollment through.
  EXPECT_EQ(SaidOrNone(NationalSystem::EnrollWindowBlock(*NullRoot(), 1000, 0)), "(none)")
      << "a null phase is neither preparation nor defeat";
  EXPECT_EQ(NationalSystem::PurposeName(""), "");
  EXPECT_EQ(NationalSystem::Capacity("", ""), std::nullopt);
}

}  // namespace
