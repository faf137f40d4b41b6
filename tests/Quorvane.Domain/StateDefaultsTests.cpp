// Constructor defaults of the state records: "" against none, a new sub-record
// against none, and the defaults that are not zero.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Quorvane.Domain/AbilityState.h"
#include "Quorvane.Domain/CompanyDisplay.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EnemyState.h"
#include "Quorvane.Domain/EvacuationState.h"
#include "Quorvane.Domain/LegacyState.h"
#include "Quorvane.Domain/NationalCompanyState.h"
#include "Quorvane.Domain/ProgressionState.h"
#include "Quorvane.Domain/RecruitCandidate.h"
#include "Quorvane.Domain/ReportState.h"
#include "Quorvane.Domain/SmithingState.h"
#include "Quorvane.Domain/TerritoryState.h"
#include "Quorvane.Domain/TroopState.h"

#include "tests/Quorvane.Domain/DefaultsChecks.h"

namespace {

using namespace Quorvane;
using Core::Text;
using namespace DefaultsChecks;

// These defaults decide what other rules see in an untouched company. The two default facilities
// are the list that SiteSystem::Count falls back on while there are no sites, and the missing
// WorkQueue and Gathering are cases that WorkQueueSystem::Orders and GatheringSystem::FreeSpace
// have to cope with.
TEST(StateDefaults, CompanyAndShipment) {
  Domain::CompanyState c;
  // Copied into plain strings so that one comparison covers the number of entries, their text and
  // their order.
  std::vector<std::string> facilities;
  for (const auto& f : c.Facilities) facilities.push_back(f.Get());
  // Each row pairs a label with the result of one check. A collection has to be present and empty,
  // which is not the same as null: code that adds to a new company's lists relies on it. Most
  // sub-states are created with the company, while Display, WorkQueue, PendingAreas and Gathering
  // start as none. A label ending in "none" marks a member that must be null.
  Expect({
      {"Id", EmptyText(c.Id)},
      {"Name", EmptyText(c.Name)},
      {"Allegiance", EmptyText(c.Allegiance)},
      {"Phase", Is(c.Phase, "Preparation")},
      {"Facilities", facilities == std::vector<std::string>{"depot", "training-area"}},
      {"ClearedZones", NewEmpty(c.ClearedZones)},
      {"PendingFinalAssaults", NewEmpty(c.PendingFinalAssaults)},
      {"Troops", NewEmpty(c.Troops)},
      {"Enemies", NewEmpty(c.Enemies)},
      {"Depot", NewEmpty(c.Depot)},
      {"Exchange", NewEmpty(c.Exchange)},
      {"Sites", NewEmpty(c.Sites)},
      {"Events", NewEmpty(c.Events)},
      {"CommandResults", NewEmpty(c.CommandResults)},
      {"AcceptedCommandPayloads", NewEmpty(c.AcceptedCommandPayloads)},
      {"CommandReceiptOrder", NewEmpty(c.CommandReceiptOrder)},
      {"Shipments", NewEmpty(c.Shipments)},
      {"Candidates", NewEmpty(c.Candidates)},
      {"RecoveryProtected", NewEmpty(c.RecoveryProtected)},
      {"ProvenMethods", NewEmpty(c.ProvenMethods)},
      {"Equipment", !c.Equipment.IsNull()},
      {"MedicalWork", !c.MedicalWork.IsNull()},
      {"MedicalLogistics", !c.MedicalLogistics.IsNull()},
      {"Construction", !c.Construction.IsNull()},
      {"Formation", !c.Formation.IsNull()},
      {"FinalStand", !c.FinalStand.IsNull()},
      {"Territory", !c.Territory.IsNull()},
      {"Report", !c.Report.IsNull()},
      {"Legacy", !c.Legacy.IsNull()},
      {"Transport", !c.Transport.IsNull()},
      {"Kennel", !c.Kennel.IsNull()},
      {"Withdrawal", !c.Withdrawal.IsNull()},
      {"National", !c.National.IsNull()},
      {"Evacuation", !c.Evacuation.IsNull()},
      {"Logistics", !c.Logistics.IsNull()},
      {"Display none", c.Display.IsNull()},
      {"WorkQueue none", c.WorkQueue.IsNull()},
      {"PendingAreas none", c.PendingAreas.IsNull()},
      {"Gathering none", c.Gathering.IsNull()},
      {"TroopIndexCache empty", c.TroopIndexCache.IsEmpty()},
      // The evacuation state does not create an old camp: that would recurse.
      {"Evacuation.OldCamp none", c.Evacuation->OldCamp.IsNull()},
  });

  // A missing display reads as an empty one.
  EXPECT_EQ(c.Display->Troops.Count(), 0u);
  // Display is null, as checked above, so this read goes through an empty reference and must give
  // the default value instead of failing.
  EXPECT_FALSE(c.Display->InContact);

  // Two states are distinct objects with their own collections.
  Domain::CompanyState other;
  // SameAs asks whether both are one object, not whether the contents are equal. Two empty lists
  // would pass an equality check even if shared, and a troop added to one company would then turn
  // up in the other.
  EXPECT_FALSE(other.Troops.SameAs(c.Troops));
  // Facilities is the list with default entries, so a single shared default list would be easy to
  // introduce here.
  EXPECT_FALSE(other.Facilities.SameAs(c.Facilities));

  // A new shipment carries food, but an amount of 0, and none of its three flags is set, so it
  // starts neither delivered nor stranded.
  Domain::ShipmentState s;
  Expect({
      {"Shipment.RunnerId", EmptyText(s.RunnerId)},
      {"Shipment.Resource", Is(s.Resource, "food")},
      {"Shipment.Amount", s.Amount == 0},
      {"Shipment.flags", !s.ToExchange && !s.Delivered && !s.StrandedAtExchange},
  });
}

// Covers the records for single fighters and recruits. Several defaults are working values and not
// blanks, so a test that creates a troop and sets only its id already has a living recruit of kind
// "Person".
TEST(StateDefaults, TroopsEnemiesCandidates) {
  Domain::TroopState t;
  // Health and MaxHealth both start at 60, so a new troop is alive and unhurt. Cell starts at -1,
  // not 0. Abilities and Progression are created with the troop and can be changed at once,
  // whereas Withdrawal, March and Gathering are null until something sets them. EnemyEffects is an
  // empty list but CareEffects is none, so the two cannot be treated alike.
  Expect({
      {"Id", EmptyText(t.Id())},
      {"Name", EmptyText(t.Name)},
      {"OwnerCompanyId", EmptyText(t.OwnerCompanyId)},
      {"Career", Is(t.Career, "Military")},
      {"JobId", Is(t.JobId, "recruit")},
      {"Trait", Is(t.Trait, "Steady")},
      {"Potential", Is(t.Potential, "Average")},
      {"Assessed", t.Assessed},
      {"Aptitudes none", t.Aptitudes.IsNull()},
      {"KnownAptitudes none", t.KnownAptitudes.IsNull()},
      {"Health", t.Health == 60 && t.MaxHealth == 60},
      {"Alive", t.Alive()},
      {"Cell", t.Cell == -1},
      {"Assignment", Is(t.Assignment, "idle")},
      {"TrainingJobId none", t.TrainingJobId.IsNull()},
      {"Abilities new", !t.Abilities.IsNull()},
      {"Progression new", !t.Progression.IsNull()},
      {"EnemyEffects", NewEmpty(t.EnemyEffects)},
      {"CareEffects none", t.CareEffects.IsNull()},
      {"Kind", Is(t.Kind, "Person")},
      {"HandlerId none", t.HandlerId.IsNull()},
      {"CasterId none", t.CasterId.IsNull()},
      {"SummonAbilityId none", t.SummonAbilityId.IsNull()},
      {"Withdrawal none", t.Withdrawal.IsNull()},
      {"March none", t.March.IsNull()},
      {"Gathering none", t.Gathering.IsNull()},
  });

  // An enemy starts at position 100, not 0, with "blightling" as its template. Its four
  // collections exist from the start, while FinalAssaultId is null and not "", so a test for no
  // assault has to ask for null.
  Domain::EnemyState e;
  Expect({
      {"Enemy.Id", EmptyText(e.Id)},
      {"Enemy.TemplateId", Is(e.TemplateId, "blightling")},
      {"Enemy.Position", e.Position == 100.0f},
      {"Enemy.FinalAssaultId none", e.FinalAssaultId.IsNull()},
      {"Enemy.Contributions", NewEmpty(e.Contributions)},
      {"Enemy.AbilityEffects", NewEmpty(e.AbilityEffects)},
      {"Enemy.RoleEffects", NewEmpty(e.RoleEffects)},
      {"Enemy.Threat", NewEmpty(e.Threat)},
  });

  // Cost 8 and the career "Military" are set by the constructor, while the name is left as an
  // empty text. Aptitudes are none, as they are in a new troop.
  Domain::RecruitCandidate r;
  Expect({
      {"Candidate.Cost", r.Cost == 8},
      {"Candidate.Career", Is(r.Career, "Military")},
      {"Candidate.Aptitudes none", r.Aptitudes.IsNull()},
      {"Candidate.Name", EmptyText(r.Name)},
  });

  // Each check builds a temporary record, reads one text from it and drops it. The ids start as
  // "", not as null.
  Expect({
      {"CombatEffect.Type", EmptyText(Domain::CombatEffect().Type)},
      {"CombatEffect.SourceId", EmptyText(Domain::CombatEffect().SourceId)},
      {"FinalAssault.Id", EmptyText(Domain::FinalAssaultState().Id)},
  });
}

// The comparison is strictly greater than zero, so 0 is dead and 0.001 is alive. Negative zero
// equals zero and counts as dead. Any comparison with NaN is false, so a troop whose health is not
// a number is dead too; writing the rule as "not (health <= 0)" would turn that case around.
TEST(StateDefaults, AliveIsHealthAboveZero) {
  const std::vector<std::pair<double, bool>> cases{{60, true},    {0.001, true}, {0, false},
                                                   {-0.0, false}, {-5, false},   {std::nan(""), false}};
  for (const auto& [health, alive] : cases) {
    // A new troop for each case, with only the health changed, so that the result cannot depend on
    // the case before.
    Domain::TroopState t;
    t.Health = health;
    EXPECT_EQ(t.Alive(), alive) << health;
  }
}

// Covers a troop's abilities, its orders, its training course and the small records around them,
// down to buffs, channels and area casts.
TEST(StateDefaults, AbilityRecords) {
  Domain::AbilityState a;
  Domain::AbilityOrder o;
  Domain::AbilityCourse course;
  Domain::ProgressionState p;
  // Stamina and Mana start at 100. LastRegenTick starts at -1 while ActionReadyTick and
  // LastActivityTick start at 0, so tick 0 is not mistaken for a tick already recorded there. A
  // new order is enabled, with priority 50 and friendly fire off. Channel, Routine and Course are
  // null until one exists, and the ids of optional targets are null where required ids such as
  // AbilityId are "".
  Expect({
      {"Known", NewEmpty(a.Known)},
      {"Active", NewEmpty(a.Active)},
      {"Passive", NewEmpty(a.Passive)},
      {"Orders", NewEmpty(a.Orders)},
      {"Cooldowns", NewEmpty(a.Cooldowns)},
      {"Buffs", NewEmpty(a.Buffs)},
      {"Stamina/Mana", a.Stamina == 100 && a.Mana == 100},
      {"LastRegenTick", a.LastRegenTick == -1},
      {"ActionReady/LastActivity", a.ActionReadyTick == 0 && a.LastActivityTick == 0},
      {"Channel none", a.Channel.IsNull()},
      {"Routine none", a.Routine.IsNull()},
      {"Order",
       o.Enabled && o.Priority == 50 && Is(o.Trigger, "pressure") && Is(o.Target, "nearest") && !o.FriendlyFire},
      {"Course", Is(course.Kind, "ability") && EmptyText(course.TargetId) && Is(course.Method, "national") &&
                     course.TeacherId.IsNull()},
      {"Progression", p.Discipline.IsNull() && NewEmpty(p.HeldJobs) && p.Course.IsNull() &&
                          p.PendingPromotionJobId.IsNull() && NewEmpty(p.RetainedCourseTicks)},
      {"Buff", EmptyText(Domain::AbilityBuff().AbilityId) && EmptyText(Domain::AbilityBuff().Effect) &&
                   Domain::AbilityBuff().TargetId.IsNull()},
      {"Channel", EmptyText(Domain::AbilityChannel().AbilityId) && Domain::AbilityChannel().TargetId.IsNull() &&
                      NewEmpty(Domain::AbilityChannel().Treated)},
      {"Threat", EmptyText(Domain::ThreatEntry().TroopId)},
      {"AreaCast", EmptyText(Domain::PendingAreaCast().AbilityId) && EmptyText(Domain::PendingAreaCast().CasterId) &&
                       EmptyText(Domain::PendingAreaCast().OwnerCompanyId)},
  });
}

// A display created on purpose has its lists and its Recovery record ready, unlike the display of
// a new company, which is none.
TEST(StateDefaults, DisplayAndReport) {
  Domain::CompanyDisplay d;
  Domain::TroopDisplay td;
  Domain::RecoveryDisplay rd;
  Domain::ReportState r;
  // The three TroopDisplay figures are optional values that start without one, so an unset figure
  // can be told from a figure of 0. Totals and AcknowledgedTotals are two separate maps, and both
  // start empty.
  Expect({
      {"Zones", NewEmpty(d.Zones)},
      {"Forecast", NewEmpty(d.Forecast)},
      {"EnemyKinds", NewEmpty(d.EnemyKinds)},
      {"ExceptionalItems", NewEmpty(d.ExceptionalItems)},
      {"Troops", NewEmpty(d.Troops)},
      {"Recovery new", !d.Recovery.IsNull()},
      {"Forecast lists", NewEmpty(Domain::ResourceForecast().Gains) && NewEmpty(Domain::ResourceForecast().Losses)},
      {"TroopDisplay optionals", !td.DamagePerSecond && !td.BaseOutputPerHour && !td.OutputPerHour},
      {"TroopDisplay.ExpectedWork none", td.ExpectedWork.IsNull()},
      {"TroopDisplay.Promotions", NewEmpty(td.Promotions)},
      {"Recovery.AttendantId none", rd.AttendantId.IsNull()},
      {"Report maps", NewEmpty(r.Totals) && NewEmpty(r.AcknowledgedTotals)},
      {"Report.Highlights", NewEmpty(r.Highlights)},
  });
  // The comparison is with a whole vector, so the order is fixed along with the names. Adding,
  // renaming or moving a category fails here.
  EXPECT_EQ(Domain::EventCategory::All(), (std::vector<std::string>{"Loss", "Territory", "Supply", "Combat", "National",
                                                                    "Completion", "Market", "Info"}));
}

// Covers the land a company holds, what it hands on, and its national duties with their tours and
// donations.
TEST(StateDefaults, TerritoryLegacyNational) {
  Domain::TerritoryState t;
  Domain::LegacyState l;
  Domain::Trophy trophy;
  Domain::NationalCompanyState n;
  Domain::TourEnrollment tour;
  // HeldZones is the list here that does not start empty: it holds one entry, zone 0.
  // BundleGeneration starts at -1, which keeps it apart from a generation 0. Trophies and Couriers
  // are none while Upgrades, Boosts, History, Tours and Donations are empty lists, so the first
  // two need a null check before use. A trophy brings its own Item record, but its LastWearer is
  // null.
  Expect({
      {"HeldZones [0]", t.HeldZones.Count() == 1 && t.HeldZones[0] == 0},
      {"LostZones", NewEmpty(t.LostZones)},
      {"LostZone.Cause", Is(Domain::LostZone().Cause, "Surrendered")},
      {"Upgrades", NewEmpty(l.Upgrades)},
      {"Boosts", NewEmpty(l.Boosts)},
      {"History", NewEmpty(l.History)},
      {"BundleGeneration", l.BundleGeneration == -1},
      {"Record new", !l.Record.IsNull()},
      {"Trophies none", l.Trophies.IsNull()},
      {"Trophy.Item new", !trophy.Item.IsNull()},
      {"Trophy.LastWearer none", trophy.LastWearer.IsNull()},
      {"Trophy ids", EmptyText(trophy.Id) && EmptyText(trophy.BenefitId)},
      {"Tours", NewEmpty(n.Tours)},
      {"Donations", NewEmpty(n.Donations)},
      {"Couriers none", n.Couriers.IsNull()},
      {"Tour", Is(tour.Tier, "standard") && Is(tour.Duty, "frontline") && Is(tour.Status, "enrolled") &&
                   tour.Reason.IsNull() && EmptyText(tour.TroopId)},
      {"Donation", EmptyText(Domain::NationalDonation().Purpose) && EmptyText(Domain::NationalDonation().Resource)},
  });
}

// Covers the evacuation with its convoys, and the smithing records.
TEST(StateDefaults, EvacuationAndSmithing) {
  Domain::EvacuationState e;
  Domain::EvacuationConvoy convoy;
  Domain::SmithingState s;
  // OldCamp is null in an evacuation state built by itself, just as it is inside a new company.
  // Destination, OldCampOutcome and Stage are "" and not null, so an evacuation that has not begun
  // shows as empty text. The Totals record exists from the start, and each convoy has its own
  // troop, cargo and item collections, with ProtectedCargo apart from Cargo. A new field patch is
  // not expired.
  Expect({
      {"Destination", EmptyText(e.Destination)},
      {"OldCampOutcome", EmptyText(e.OldCampOutcome)},
      {"OldCamp none", e.OldCamp.IsNull()},
      {"Convoys", NewEmpty(e.Convoys)},
      {"ArmyWithdrawal", NewEmpty(e.ArmyWithdrawal)},
      {"Totals new", !e.Totals.IsNull()},
      {"Convoy collections", NewEmpty(convoy.Troops) && NewEmpty(convoy.Cargo) && NewEmpty(convoy.ProtectedCargo) &&
                                 NewEmpty(convoy.ItemIds)},
      {"Convoy.Stage", EmptyText(convoy.Stage)},
      {"Smithing collections",
       NewEmpty(s.LastRecipe) && NewEmpty(s.RepairJobs) && NewEmpty(s.PatchKits) && NewEmpty(s.Patches)},
      {"RepairJob ids", EmptyText(Domain::RepairTechniqueJob().ArtisanId) &&
                            EmptyText(Domain::RepairTechniqueJob().ItemId) &&
                            EmptyText(Domain::RepairTechniqueJob().AbilityId)},
      {"FieldPatch", EmptyText(Domain::FieldPatch().ItemId) && !Domain::FieldPatch().Expired},
  });
}

}  // namespace
