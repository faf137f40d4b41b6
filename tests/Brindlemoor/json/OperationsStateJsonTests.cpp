// The contracts of the company state's second half, record by record: member
// names, order and write conditions, the constructor defaults an absent member
// keeps, the reading rules on small documents, faults, and the stock-transfer
// order text byte for byte.
#include "Brindlemoor/json/OperationsStateJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Brindlemoor/json/ClientJson.h"

namespace {

using namespace Quorvane::Domain;
using Brindlemoor::ClientJson;
using Brindlemoor::JsonError;
using Brindlemoor::JsonRead;
using Brindlemoor::JsonWrite;
using Quorvane::Core::Decimal;
using Quorvane::Core::List;
using Quorvane::Core::Ref;
using Quorvane::Core::Text;

// R is the record type itself, and the Ref is added here, so a test names only the record. A
// JsonError from JsonRead passes through uncaught, which WrongValuesFailAtTheirPath relies on. In
// calls such as Read<X>("{}")->Member the returned Ref is a temporary that lives to the end of the
// statement, so a member needed later has to be copied out first.
template <typename R>
Ref<R> Read(std::string_view json) {
  return JsonRead<Ref<R>>(json);
}

// One record type: its written form when new, and a fully populated document
// in the written form (every member present, none at its default).
struct RecordCase {
  // Printed with each failure, since the loops run every record through the same few lines and the
  // texts alone may not tell which one failed.
  const char* name;
  // Writes a record straight from its constructor without reading anything, so a wrong default or
  // write condition shows here even if the reader is at fault too.
  std::function<std::string()> writeNew;
  // Reads a text and writes the result back. The std::function hides the record type, so records
  // of different types can stand in one vector.
  std::function<std::string(std::string_view)> readWrite;
  // The exact text of a new record. A member that is left out while at its default must be missing
  // here: ConstructionProject, for one, has no "techniques" or "drawnPhases" in this text.
  std::string fresh;
  // Compared as a string after one read and write, so it has to be in the writer's own form:
  // members in contract order, no spaces, and decimals with the digits that come back, such as
  // 1.50 and not 1.5.
  std::string full;
};

// R appears in no parameter, so it can't be deduced and each call must spell it out. The two
// lambdas capture nothing: R is fixed when the template is instantiated, and that alone ties them
// to their record.
template <typename R>
RecordCase Case(const char* name, std::string fresh, std::string full) {
  // The braces fill RecordCase by position, so this order must follow the order of its fields.
  // Swapping the two strings would still compile, as both have the same type.
  return {name, [] { return JsonWrite(Ref<R>::New()); },
          [](std::string_view json) { return JsonWrite(JsonRead<Ref<R>>(json)); }, std::move(fresh), std::move(full)};
}

// Built once, on the first call, and shared by the two tests that loop over it. A new record needs
// an entry with both texts. Long texts are split into adjacent raw strings that the compiler
// joins, so each piece must close right after its last character: a space or line break inside the
// parentheses would become part of the expected text. Nested records mostly stand as null
// elements, because their own members are checked by their own entries.
const std::vector<RecordCase>& Records() {
  static const std::vector<RecordCase> cases = {
      // --- works ---
      Case<ConstructionState>("ConstructionState", R"({"projects":[]})",
                              R"({"projects":[null],"overtimeTimber":1.50,"overtimeIron":-2})"),
      Case<ConstructionProject>(
          "ConstructionProject",
          R"({"facilityId":"","builderId":"","phaseIndex":0,"completedPhaseTicks":0,"zone":0,"site":-1,)"
          R"("arrivalTick":0,"repair":false})",
          R"({"facilityId":"barracks","builderId":"t1","phaseIndex":2,"completedPhaseTicks":12.5,"zone":3,"site":0,)"
          R"("arrivalTick":9000,"repair":true,"setupTicks":40,"lastBuilderId":"t2","techniques":[],"drawnPhases":0})"),
      Case<ConstructionPhaseTechnique>(
          "ConstructionPhaseTechnique", R"({"phase":0,"abilityId":"","workFactor":1,"savedTimber":0,"savedIron":0})",
          R"({"phase":1,"abilityId":"quick-frame","workFactor":0.75,"savedTimber":2.5,"savedIron":0.10})"),
      Case<FacilitySite>("FacilitySite", R"({"facilityId":"","zone":0,"site":0,"damaged":false,"damageCause":""})",
                         R"({"facilityId":"forge","zone":2,"site":4,"damaged":true,"damageCause":"raid"})"),
      Case<GatheringSites>("GatheringSites", R"({"batches":[]})", R"({"batches":[null]})"),
      Case<SiteBatch>("SiteBatch",
                      R"({"id":"","kind":"","facility":"","assignment":"","resource":"","amount":0,"reserved":0,)"
                      R"("workerId":null,"carrierId":null,"state":"reserved","lastWorkTick":0,"dueTick":0})",
                      R"({"id":"b1","kind":"wood","facility":"lumber-camp","assignment":"woodcutting",)"
                      R"("resource":"timber","amount":12.5,"reserved":15,"workerId":"t3","carrierId":"t4",)"
                      R"("state":"gathering","lastWorkTick":100,"dueTick":200})"),
      Case<GatheringCycle>(
          "GatheringCycle",
          R"({"site":"","completed":0,"elapsed":0,"workTicks":0,"loadTicks":0,"travelTicks":0,"yield":1,)"
          R"("factor":1,"wearScale":1,"staminaDraw":0,"technique":null,"pending":null,"batchId":null,)"
          R"("pendingBatchId":null,"standCycles":0,"standActive":false,"sizedLoads":0,"loadsActive":false})",
          R"({"site":"quarry","completed":7,"elapsed":3.5,"workTicks":600,"loadTicks":50,"travelTicks":120,)"
          R"("yield":1.25,"factor":0.9,"wearScale":2,"staminaDraw":0.3,"technique":"steady","pending":"swift",)"
          R"("batchId":"b1","pendingBatchId":"b2","standCycles":2,"standActive":true,"sizedLoads":3,)"
          R"("loadsActive":true})"),
      Case<WorkQueueState>("WorkQueueState", R"({"orders":[]})", R"({"orders":[null]})"),
      Case<QueuedWork>("QueuedWork",
                       R"({"id":"","kind":"","workerId":null,"subject":"","remaining":0,"total":0,"waiting":null,)"
                       R"("nextAttemptTick":0})",
                       R"({"id":"w1","kind":"craft","workerId":"t5","subject":"spear","remaining":3,"total":4.0,)"
                       R"("waiting":"no iron","nextAttemptTick":77})"),
      Case<MedicalWorkState>("MedicalWorkState", R"({"batches":[]})",
                             R"({"batches":[null],"packagedDoses":3.25,"compoundingTimber":1,"compoundingGold":0.5,)"
                             R"("quietRestUntilTick":500,"quietRestTicks":300,"quietRestAttendantId":"t6"})"),
      Case<MedicalBatch>("MedicalBatch", R"({"workerId":"","remainingTicks":36000,"protectedOutput":0})",
                         R"({"workerId":"t7","remainingTicks":1200.5,"protectedOutput":2,"extraOutput":0.5,)"
                         R"("techniqueId":"tincture"})"),
      // --- logistics ---
      Case<LogisticsState>(
          "LogisticsState",
          R"({"depots":[],"orders":[],"caravans":[],"posts":{},"caravansDelivered":0,"stockWeightLost":0})",
          R"({"depots":[null],"orders":[null],"caravans":[null],"posts":{"t1":3},"caravansDelivered":4,)"
          R"("stockWeightLost":12.00,"priority":["iron","food"],"reserves":{"food":10},"autoRecall":[2,5],)"
          R"("autoRecalls":1,"transfersDelivered":2})"),
      Case<ForwardDepotStock>("ForwardDepotStock", R"({"zone":0,"stock":{},"protected":{}})",
                              R"({"zone":3,"stock":{"food":12.50,"Food":1},"protected":{"food":2}})"),
      Case<StockOrder>("StockOrder", R"({"zone":0,"enabled":false,"food":0,"gold":0,"medical":0,"route":"road"})",
                       R"({"zone":2,"enabled":true,"food":40,"gold":1.5,"medical":5,"route":"off-road",)"
                       R"("timber":10,"iron":3})"),
      Case<CaravanTrip>("CaravanTrip",
                        R"({"id":"","runnerId":"","kind":"supply","zone":0,"route":"road","cargo":{},"protected":{},)"
                        R"("loadedWeight":0,"arrivalTick":0,"returnTick":0,"delivered":false,"refuge":false})",
                        R"({"id":"c1","runnerId":"t8","kind":"transfer","zone":4,"route":"off-road",)"
                        R"("cargo":{"food":20},"protected":{"food":5},"loadedWeight":20.0,"arrivalTick":10,)"
                        R"("returnTick":20,"delivered":true,"refuge":true,"sourceZone":2,"items":["i1","i2"],)"
                        R"("auto":true})"),
      Case<MedicalLogisticsState>("MedicalLogisticsState", R"({"policies":{},"trips":[],"usage":{}})",
                                  R"({"policies":{"t9":null},"trips":[null],"usage":{"t9":null}})"),
      Case<MedicalRefillPolicy>("MedicalRefillPolicy",
                                R"({"enabled":false,"threshold":5,"load":20,"route":"road","emergency":false})",
                                R"({"enabled":true,"threshold":2.5,"load":30,"route":"off-road","emergency":true})"),
      Case<MedicalRefillTrip>(
          "MedicalRefillTrip",
          R"({"id":"","runnerId":"","medicId":"","additionalMedicIds":[],"sourceZone":0,"amount":0,)"
          R"("protectedAmount":0,"originalAmount":0,"zone":0,"arrivalTick":0,"returnTick":0,"delivered":false,)"
          R"("refuge":false})",
          R"({"id":"m1","runnerId":"t10","medicId":"t11","additionalMedicIds":["t12"],"sourceZone":1,)"
          R"("amount":4.5,"protectedAmount":1,"originalAmount":6,"zone":3,"arrivalTick":30,)"
          R"("returnTick":9223372036854775807,"delivered":true,"refuge":true})"),
      Case<MedicUsage>("MedicUsage", R"({"level":0,"rate":0})", R"({"level":7.5,"rate":0.25})"),
      // --- transport and shipments ---
      Case<ShipmentState>("ShipmentState",
                          R"({"runnerId":"","resource":"food","amount":0,"toExchange":false,"arrivalTick":0,)"
                          R"("returnTick":0,"delivered":false,"strandedAtExchange":false})",
                          R"({"runnerId":"t13","resource":"iron","amount":8.25,"toExchange":true,"arrivalTick":40,)"
                          R"("returnTick":80,"delivered":true,"strandedAtExchange":true})"),
      Case<TransportState>("TransportState",
                           R"({"defaultResponse":"continue","escorts":{},"legs":[],"interceptions":0,"escapes":0,)"
                           R"("crewsCaught":0,"encountersWon":0,"escortTarget":"nearest"})",
                           R"({"defaultResponse":"reroute","escorts":{"s1":"t13"},"legs":[null],"interceptions":1,)"
                           R"("escapes":2,"crewsCaught":3,"encountersWon":4,"escortTarget":"strongest"})"),
      Case<TransportLeg>(
          "TransportLeg",
          R"({"id":"","kind":"gear","runnerId":"","zone":0,"from":0,"to":null,"legTicks":0,"route":"road",)"
          R"("response":"continue","escortIds":[],"outStartTick":0,"returning":false,"returnStartTick":0,)"
          R"("turnDistance":0,"threatened":false,"escaped":false,"refuge":false,"orphaned":false,)"
          R"("escortReturnTick":0,"encounter":null,"exchange":false,"holding":false,"returnedResource":null,)"
          R"("returnedAmount":0})",
          R"({"id":"l1","kind":"caravan","runnerId":"t8","zone":4,"from":1.5,"to":3.25,"legTicks":300,)"
          R"("route":"off-road","response":"return","escortIds":["s1"],"outStartTick":5,"returning":true,)"
          R"("returnStartTick":60,"turnDistance":2.75,"threatened":true,"escaped":true,"refuge":true,)"
          R"("orphaned":true,"escortReturnTick":90,"encounter":{"startedTick":55,"escapeTick":65,"enemies":[null],)"
          R"("home":true},"exchange":true,"holding":true,"returnedResource":"food","returnedAmount":2.75})"),
      Case<TransportEncounter>("TransportEncounter", R"({"startedTick":0,"escapeTick":0,"enemies":[],"home":false})",
                               R"({"startedTick":1,"escapeTick":2,"enemies":[null],"home":true})"),
      // --- national ---
      Case<NationalCompanyState>("NationalCompanyState", R"({"tours":[],"donations":[]})",
                                 R"({"tours":[null],"donations":[null],"couriers":[]})"),
      Case<TourEnrollment>(
          "TourEnrollment",
          R"({"id":"","troopId":"","event":0,"tier":"standard","duty":"frontline","status":"enrolled",)"
          R"("prepaidFood":0,"prepaidGold":0,"protectedFood":0,"protectedGold":0,"startTick":0,"returnTick":0,)"
          R"("legacy":false,"sectorWon":false,"fallen":false,"contribution":0,"reason":null})",
          R"({"id":"e1","troopId":"t14","event":12,"tier":"high","duty":"medic","status":"served",)"
          R"("prepaidFood":5,"prepaidGold":2.50,"protectedFood":1,"protectedGold":0.5,"startTick":100,)"
          R"("returnTick":200,"legacy":true,"sectorWon":true,"fallen":true,"contribution":0.1,)"
          R"("courierDelivered":3,"reason":"wounded"})"),
      Case<NationalDonation>("NationalDonation",
                             R"({"id":"","sequence":0,"event":0,"purpose":"","resource":"","amount":0,"consumed":0,)"
                             R"("returned":0,"settled":false})",
                             R"({"id":"d1","sequence":4294967296,"event":3,"purpose":"reserve","resource":"gold",)"
                             R"("amount":0.1,"consumed":0.05,"returned":0,"settled":true})"),
      Case<NationalCourierTrip>(
          "NationalCourierTrip",
          R"({"id":"","sectorId":"","medicId":"","tourDoses":0,"reserveDoses":0,"dispatchTick":0,"arrivalTick":0,)"
          R"("returnTick":0,"delivered":false,"deliveredDoses":0})",
          R"({"id":"k1","sectorId":"north","medicId":"t15","tourDoses":4,"reserveDoses":2,"dispatchTick":10,)"
          R"("arrivalTick":20,"returnTick":30,"delivered":true,"deliveredDoses":6})"),
      // --- evacuation and withdrawal ---
      Case<EvacuationState>(
          "EvacuationState",
          R"({"committed":false,"destination":"","committedTick":0,"relocated":false,"establishedTick":0,)"
          R"("convoys":[],"oldCamp":null,"oldCampOutcome":"","armyWithdrawal":[],"deadlineSettled":false,)"
          R"("totals":{"personnelArrived":0,"personnelLostOnMarch":0,"personnelLostAtDeadline":0,"armyLosses":0,)"
          R"("cargoArrived":0,"cargoLostOnMarch":0,"goodsLostAtDeadline":0,"itemsLost":0}})",
          R"({"committed":true,"destination":"aurel","committedTick":10,"relocated":true,"establishedTick":20,)"
          R"("convoys":[null],"oldCamp":null,"oldCampOutcome":"overrun","armyWithdrawal":[null],)"
          R"("deadlineSettled":true,"totals":null})"),
      Case<EvacuationConvoy>("EvacuationConvoy",
                             R"({"id":"","departedTick":0,"arrivalTick":0,"stage":"","troops":[],"cargo":{},)"
                             R"("protectedCargo":{},"itemIds":[]})",
                             R"({"id":"v1","departedTick":5,"arrivalTick":50,"stage":"marching","troops":[null],)"
                             R"("cargo":{"food":3,"FOOD":4},"protectedCargo":{"gold":1},"itemIds":["i1",null]})"),
      Case<EvacuationTotals>(
          "EvacuationTotals",
          R"({"personnelArrived":0,"personnelLostOnMarch":0,"personnelLostAtDeadline":0,"armyLosses":0,)"
          R"("cargoArrived":0,"cargoLostOnMarch":0,"goodsLostAtDeadline":0,"itemsLost":0})",
          R"({"personnelArrived":1,"personnelLostOnMarch":2,"personnelLostAtDeadline":3,"armyLosses":4,)"
          R"("cargoArrived":5.5,"cargoLostOnMarch":6,"goodsLostAtDeadline":7.25,"itemsLost":8})"),
      Case<ArmyWithdrawalEntry>("ArmyWithdrawalEntry",
                                R"({"troopId":"","name":"","survived":false,"arrivalTick":0,"reunited":false})",
                                R"({"troopId":"t16","name":"Ada","survived":true,"arrivalTick":9,"reunited":true})"),
      Case<WithdrawalState>("WithdrawalState",
                            R"({"mode":"Staged","fallbacks":[],"triggerKind":"","triggerThreshold":0,)"
                            R"("stationed":{},"current":null})",
                            R"({"mode":"AllAtOnce","fallbacks":[3,1],"triggerKind":"health","triggerThreshold":40,)"
                            R"("stationed":{"t17":3},"current":{"fromZone":4,"destination":3,"automatic":true,)"
                            R"("mode":"Staged","startedTick":70,"stage":2}})"),
      Case<WithdrawalOrder>("WithdrawalOrder",
                            R"({"fromZone":0,"destination":0,"automatic":false,"mode":"Staged","startedTick":0,)"
                            R"("stage":1})",
                            R"({"fromZone":5,"destination":2,"automatic":true,"mode":"Direct","startedTick":8,)"
                            R"("stage":0})"),
      Case<WithdrawalLeg>(
          "WithdrawalLeg", R"({"stage":"Disengaging","remainingTicks":0,"delayedTicks":0,"carry":0,"impairedTicks":0})",
          R"({"stage":"Traveling","remainingTicks":30,"delayedTicks":4,"carry":1.5,"impairedTicks":2})"),
  };
  // The vector is static, so the reference stays valid for as long as the tests run.
  return cases;
}

// A new record and the empty object both give the constructor defaults, written
// with every member in declaration order but those left out at their defaults.
TEST(OperationsStateJson, NewRecordsAndEmptyObjectsWriteTheDefaults) {
  // Nothing here catches a JsonError, so a record that can't be read ends the loop and the records
  // after it go unchecked. A plain mismatch is only noted and the loop goes on.
  for (const RecordCase& c : Records()) {
    // No reading takes part, so a failure on this line alone points to the constructor or the
    // writing side of the contract.
    EXPECT_EQ(c.writeNew(), c.fresh) << c.name;
    // With no member given, the reader must leave each field as the constructor set it. A
    // SiteBatch read from {} still writes "state":"reserved", not an empty or null state.
    EXPECT_EQ(c.readWrite("{}"), c.fresh) << c.name;
    // Now the defaults are given outright, nulls and empty lists included, and must lead to the
    // same text. Members that were left out must stay out after the round trip.
    EXPECT_EQ(c.readWrite(c.fresh), c.fresh) << c.name;
  }
}

// Every member is read into its field and written back: the members left out at
// their defaults are written once they hold something else.
TEST(OperationsStateJson, EveryMemberReadsAndWritesBack) {
  // One pass over the same records as above, this time with the full texts.
  for (const RecordCase& c : Records()) {
    // The try stands inside the loop, so a record that fails to read is reported and the ones
    // after it are still checked.
    try {
      // Comparing whole strings checks member order and digits as well as values. In
      // LogisticsState, "stockWeightLost":12.00 must not come back as 12, and in ForwardDepotStock
      // the keys "food" and "Food" must both survive, in that order.
      EXPECT_EQ(c.readWrite(c.full), c.full) << c.name;
    } catch (const JsonError& e) {
      // The error is turned into a failure that carries its text; without this the record's name
      // would be lost with the exception.
      ADD_FAILURE() << c.name << ": " << e.what();
    }
  }
}

// Member names match without regard to case (map keys do not: see below).
TEST(OperationsStateJson, MemberNamesIgnoreCase) {
  // Three spellings in one document: all capitals, a capital first letter, and all small letters.
  // The amount is also given as a string, so both rules have to work together.
  auto leg = Read<TransportLeg>(R"({"ESCORTRETURNTICK":5,"EscortIds":["a"],"returnedamount":"1.50"})");
  EXPECT_EQ(leg->EscortReturnTick, 5);
  EXPECT_EQ(leg->EscortIds.Count(), 1u);
  // Compared as text so that the trailing zero counts: 1.50 has to keep two decimals.
  EXPECT_EQ(leg->ReturnedAmount.ToString(), "1.50");
  // The rule has to hold below the top level too: "Zone" belongs to a record inside the "Depots"
  // list.
  auto logistics = Read<LogisticsState>(R"({"Depots":[{"Zone":2}],"CARAVANSDELIVERED":3})");
  EXPECT_EQ(logistics->Depots[0]->Zone, 2);
  EXPECT_EQ(logistics->CaravansDelivered, 3);
}

// Each rule gets its own small document, so a failure points to one rule. Null, absent and empty
// are kept apart throughout, because they are written back differently: a null techniques list is
// left out, while an empty one is written as [].
TEST(OperationsStateJson, WorksEdgeCases) {
  // Techniques: absent and null leave no list, [] an empty one.
  EXPECT_TRUE(Read<ConstructionProject>("{}")->Techniques.IsNull());
  // An explicit null has to end in the same state as an absent member.
  EXPECT_TRUE(Read<ConstructionProject>(R"({"techniques":null})")->Techniques.IsNull());
  // The list is copied out of the temporary record, so it can still be used in the checks below
  // after that record is gone.
  auto empty = Read<ConstructionProject>(R"({"techniques":[]})")->Techniques;
  EXPECT_FALSE(empty.IsNull());
  // Being non-null is not enough: the list must also hold nothing.
  EXPECT_EQ(empty.Count(), 0u);
  // drawnPhases: absent and null give no value, 0 is a value.
  EXPECT_FALSE(Read<ConstructionProject>("{}")->DrawnPhases.has_value());
  // Null leaves the optional without a value; it must not turn into 0.
  EXPECT_FALSE(Read<ConstructionProject>(R"({"drawnPhases":null})")->DrawnPhases.has_value());
  // Compared with an optional that holds 0, so an optional without a value would fail here.
  EXPECT_EQ(Read<ConstructionProject>(R"({"drawnPhases":0})")->DrawnPhases, std::optional<std::int32_t>(0));
  // Numbers from strings, decimals exact.
  EXPECT_EQ(Read<ConstructionProject>(R"({"phaseIndex":"2"})")->PhaseIndex, 2);
  // The digits of a quoted decimal must survive as they do for a bare number.
  EXPECT_EQ(Read<SiteBatch>(R"({"amount":"12.5"})")->Amount.ToString(), "12.5");
  // A null string stores null, also where the default is "".
  EXPECT_TRUE(Read<ConstructionProject>(R"({"facilityId":null})")->FacilityId.IsNull());
  // The computed members of a gathering cycle are skipped, whatever they hold.
  auto cycle = Read<GatheringCycle>(R"({"workTicks":10,"TotalTicks":"x","phase":{"a":[1]},"PHASE":null})");
  // The skipped members hold a string, an object and a null, which couldn't all fit one field
  // type. The read gets through only if they are passed over whole, nested array included, and the
  // member before them still arrives.
  EXPECT_EQ(cycle->WorkTicks, 10);
  // The result comes from the stored ticks and not from the "x" in the document. Of the tick
  // members only workTicks is set, so the total is 10.
  EXPECT_EQ(cycle->TotalTicks(), 10);
  // The document gave "phase" as an object and then as null, and neither has any effect on the
  // answer.
  EXPECT_EQ(cycle->Phase(), "work");
  // A null element of a list of records stays a null entry.
  auto state = Read<ConstructionState>(R"({"projects":[null,{"zone":1}]})");
  // An ASSERT, because the next lines index into the list and must not run if it is shorter than
  // two.
  ASSERT_EQ(state->Projects.Count(), 2u);
  EXPECT_TRUE(state->Projects[0].IsNull());
  // An element that is given only in part keeps its other defaults. Here the default is -1, so a
  // field that was merely zeroed would be noticed.
  EXPECT_EQ(state->Projects[1]->Site, -1);
}

// Covers the three collections that start as null, exact map keys, and numbers whose digits must
// not change on the way in.
TEST(OperationsStateJson, LogisticsEdgeCases) {
  // These three members are null in a new record, and the text of a new LogisticsState leaves them
  // out. A default of an empty list or map would be a different state.
  auto fresh = Read<LogisticsState>("{}");
  EXPECT_TRUE(fresh->Priority.IsNull());
  EXPECT_TRUE(fresh->Reserves.IsNull());
  EXPECT_TRUE(fresh->AutoRecall.IsNull());
  EXPECT_TRUE(Read<LogisticsState>(R"({"priority":null})")->Priority.IsNull());
  // Once given, the member becomes a real list although the constructor made none.
  EXPECT_EQ(Read<LogisticsState>(R"({"priority":["gold"]})")->Priority[0].Get(), "gold");
  // Decimals keep their digits, from numbers and from strings.
  auto depot = Read<ForwardDepotStock>(R"({"zone":"3","stock":{"food":"12.50","iron":0.50}})");
  EXPECT_EQ(depot->Zone, 3);
  EXPECT_EQ(depot->Stock.GetOr("food").ToString(), "12.50");
  // This one is a bare number in the document. Passing it through a double would lose the last
  // zero and give 0.5, so the digits must be taken from the text.
  EXPECT_EQ(depot->Stock.GetOr("iron").ToString(), "0.50");
  // Map keys are exact: a key that differs in case is another key.
  auto posts = Read<LogisticsState>(R"({"posts":{"Runner-1":2,"runner-1":3,"runner-1":4}})")->Posts;
  // Three entries but two keys: "Runner-1" stands apart, and the second "runner-1" replaces the
  // first, so its value is 4 and not 3.
  EXPECT_EQ(posts.Count(), 2u);
  EXPECT_EQ(posts.GetOr("Runner-1"), 2);
  EXPECT_EQ(posts.GetOr("runner-1"), 4);
  // The largest tick, a time not yet known, reads exactly.
  EXPECT_EQ(Read<MedicalRefillTrip>(R"({"returnTick":9223372036854775807})")->ReturnTick,
            std::numeric_limits<std::int64_t>::max());
  // The same number as a string. It is 2^63 - 1, and a double has only 53 bits of precision: on
  // the way through one it would round up to 2^63, which no longer fits a 64-bit signed integer.
  EXPECT_EQ(Read<MedicalRefillTrip>(R"({"returnTick":"9223372036854775807"})")->ReturnTick,
            std::numeric_limits<std::int64_t>::max());
  // A member given twice keeps the later value.
  EXPECT_EQ(Read<StockOrder>(R"({"route":"off-road","route":"road"})")->Route.Get(), "road");
}

// Mostly about telling "no value" from zero or an empty string, in an optional number, a nested
// record and a map value.
TEST(OperationsStateJson, TransportEdgeCases) {
  EXPECT_FALSE(Read<TransportLeg>("{}")->To.has_value());
  EXPECT_FALSE(Read<TransportLeg>(R"({"to":null})")->To.has_value());
  // Zero is a real position and must not be taken for a missing one.
  EXPECT_EQ(Read<TransportLeg>(R"({"to":0})")->To, std::optional<double>(0.0));
  EXPECT_EQ(Read<TransportLeg>(R"({"legTicks":"300"})")->LegTicks, 300);
  // The same digits go into two kinds of number: turnDistance is checked as floating point and
  // returnedAmount as a Decimal. 2.75 is exact in binary, so the plain equality below is sound for
  // the first.
  auto leg = Read<TransportLeg>(R"({"turnDistance":2.75,"returnedAmount":2.75,"returnedResource":null})");
  EXPECT_EQ(leg->TurnDistance, 2.75);
  EXPECT_EQ(leg->ReturnedAmount, Decimal::Parse("2.75"));
  EXPECT_TRUE(leg->ReturnedResource.IsNull());
  EXPECT_TRUE(Read<TransportLeg>(R"({"encounter":null})")->Encounter.IsNull());
  // Two keys that differ only in case, one of them with a null value. A null text is a value here,
  // so the entry has to be kept and not dropped.
  auto escorts = Read<TransportState>(R"({"escorts":{"S1":"r1","s1":null}})")->Escorts;
  EXPECT_EQ(escorts.Count(), 2u);
  // The fallback "x" makes this check meaningful: if the key were missing, "x" would come back, so
  // a null result shows that the entry exists and holds null.
  EXPECT_TRUE(escorts.GetOr("s1", Text("x")).IsNull());
  EXPECT_EQ(Read<TransportEncounter>(R"({"enemies":[]})")->Enemies.Count(), 0u);
}

// Couriers starts as null, and the full text in Records shows that an empty list is written as
// "couriers":[]. That is why null and empty are checked apart.
TEST(OperationsStateJson, NationalEdgeCases) {
  EXPECT_TRUE(Read<NationalCompanyState>("{}")->Couriers.IsNull());
  EXPECT_TRUE(Read<NationalCompanyState>(R"({"couriers":null})")->Couriers.IsNull());
  // The empty list must not collapse into null, or the member would vanish when the record is
  // written.
  EXPECT_FALSE(Read<NationalCompanyState>(R"({"couriers":[]})")->Couriers.IsNull());
  // The screens' view of the couriers is no member: it never fills Couriers.
  EXPECT_TRUE(Read<NationalCompanyState>(R"({"CourierTrips":[{"id":"k"}]})")->Couriers.IsNull());
  // Mixes quoted and bare numbers with a null. "12" is accepted for the event number, while "12.0"
  // is refused, as the table of wrong values shows.
  auto tour = Read<TourEnrollment>(R"({"prepaidFood":"5","event":"12","contribution":0.1,"status":null})");
  EXPECT_EQ(tour->PrepaidFood, Decimal(5));
  EXPECT_EQ(tour->Event, 12);
  // An exact comparison is intended: the reader must give the same double that the compiler gives
  // for 0.1, so a result that is off by one unit in the last place fails.
  EXPECT_EQ(tour->Contribution, 0.1);
  // The null replaces the default "enrolled"; it does not mean "keep what the constructor set".
  EXPECT_TRUE(tour->Status.IsNull());
  // Parse takes the expected value from text, so both sides are decimal and no binary rounding of
  // 0.1 comes in.
  EXPECT_EQ(Read<NationalDonation>(R"({"amount":0.1})")->Amount, Decimal::Parse("0.1"));
}

// Two nested records start differently, OldCamp as null and Totals as a made record, and null must
// be accepted for both.
TEST(OperationsStateJson, EvacuationAndWithdrawalEdgeCases) {
  auto fresh = Read<EvacuationState>("{}");
  EXPECT_TRUE(fresh->OldCamp.IsNull());
  ASSERT_FALSE(fresh->Totals.IsNull());
  // The constructor's Totals record has to give way to an explicit null, not stay in place.
  EXPECT_TRUE(Read<EvacuationState>(R"({"totals":null})")->Totals.IsNull());
  EXPECT_TRUE(Read<EvacuationState>(R"({"oldCamp":null})")->OldCamp.IsNull());
  // One cargo amount is quoted and one has a decimal point, under keys that differ only in case;
  // the null item id must stay in the list as an entry.
  auto convoy = Read<EvacuationConvoy>(R"({"cargo":{"food":"3","Food":1.0},"itemIds":[null]})");
  EXPECT_EQ(convoy->Cargo.Count(), 2u);
  EXPECT_EQ(convoy->Cargo.GetOr("food"), Decimal(3));
  EXPECT_TRUE(convoy->ItemIds[0].IsNull());
  // "t1" is given twice, so one entry remains with the later value 6. The fallback list mixes a
  // number and a quoted number, and both become integers.
  auto withdrawal = Read<WithdrawalState>(R"({"stationed":{"t1":4,"t1":6},"fallbacks":[3,"2"]})");
  EXPECT_EQ(withdrawal->Stationed.Count(), 1u);
  EXPECT_EQ(withdrawal->Stationed.GetOr("t1"), 6);
  // The whole vector is compared, so the order counts too: 3 comes before 2, as in the document.
  EXPECT_EQ(withdrawal->Fallbacks.Items(), (std::vector<std::int32_t>{3, 2}));
  // Only the destination is given, so the stage and the mode checked below come from the
  // constructor. The stage starts at 1, not 0.
  auto order = Read<WithdrawalOrder>(R"({"destination":"3"})");
  EXPECT_EQ(order->Destination, 3);
  EXPECT_EQ(order->Stage, 1);
  EXPECT_EQ(order->Mode.Get(), "Staged");
  EXPECT_EQ(Read<WithdrawalLeg>("{}")->Stage.Get(), "Disengaging");
}

// A value the record cannot take fails the read, naming where it stands.
TEST(OperationsStateJson, WrongValuesFailAtTheirPath) {
  // Local to the test. The lambdas drop the record they read, as only the error matters, so one
  // signature serves them all.
  struct Bad {
    std::function<void()> read;
    // The root is "$", a member adds ".name", a map entry adds ".key", and a list element adds its
    // index in brackets, counted from 0.
    const char* path;
  };
  // Each document holds a single wrong value, so only one path can be right. In [1,null] the null
  // is the second element, hence "$.autoRecall[1]". 2147483648 is 2^31, one more than a 32-bit
  // signed integer holds. Quoting helps numbers only: "true" in quotes is refused for a boolean.
  // The documents spell member names as the contracts do, so the table doesn't tell which spelling
  // a path takes when the case differs.
  const std::vector<Bad> cases = {
      {[] { Read<ConstructionState>(R"({"overtimeTimber":null})"); }, "$.overtimeTimber"},
      {[] { Read<ConstructionState>(R"({"projects":{}})"); }, "$.projects"},
      {[] { Read<ConstructionState>(R"({"projects":[{"phaseIndex":2.5}]})"); }, "$.projects[0].phaseIndex"},
      {[] { Read<ConstructionState>(R"({"projects":[1]})"); }, "$.projects[0]"},
      {[] { Read<ConstructionProject>(R"({"techniques":[{"workFactor":"fast"}]})"); }, "$.techniques[0].workFactor"},
      {[] { Read<SiteBatch>(R"({"workerId":7})"); }, "$.workerId"},
      {[] { Read<ForwardDepotStock>(R"({"zone":3.5})"); }, "$.zone"},
      {[] { Read<ForwardDepotStock>(R"({"stock":{"food":null}})"); }, "$.stock.food"},
      {[] { Read<ForwardDepotStock>(R"({"stock":[]})"); }, "$.stock"},
      {[] { Read<LogisticsState>(R"({"autoRecall":[1,null]})"); }, "$.autoRecall[1]"},
      {[] { Read<LogisticsState>(R"({"posts":{"t":"north"}})"); }, "$.posts.t"},
      {[] { Read<CaravanTrip>(R"({"auto":"true"})"); }, "$.auto"},
      {[] { Read<TransportLeg>(R"({"legTicks":300.5})"); }, "$.legTicks"},
      {[] { Read<TransportLeg>(R"({"returning":null})"); }, "$.returning"},
      {[] { Read<TransportLeg>(R"({"to":"far"})"); }, "$.to"},
      {[] { Read<TransportState>(R"({"escorts":{"s":1}})"); }, "$.escorts.s"},
      {[] { Read<TransportState>(R"({"interceptions":2147483648})"); }, "$.interceptions"},
      {[] { Read<NationalDonation>(R"({"settled":null})"); }, "$.settled"},
      {[] { Read<NationalCompanyState>(R"({"tours":[{"event":"12.0"}]})"); }, "$.tours[0].event"},
      {[] { Read<EvacuationState>(R"({"destination":3})"); }, "$.destination"},
      {[] { Read<EvacuationState>(R"({"totals":[]})"); }, "$.totals"},
      {[] { Read<EvacuationState>(R"({"convoys":[{"cargo":{"food":"x"}}]})"); }, "$.convoys[0].cargo.food"},
      {[] { Read<WithdrawalState>(R"({"fallbacks":[null]})"); }, "$.fallbacks[0]"},
      {[] { Read<WithdrawalState>(R"({"stationed":{"t":null}})"); }, "$.stationed.t"},
      {[] { Read<WithdrawalState>(R"({"current":{"stage":"2nd"}})"); }, "$.current.stage"},
      {[] { Read<WithdrawalLeg>("[]"); }, "$"},
  };
  // A wrong path is noted without ending the loop, so one run shows all the mismatches.
  for (const Bad& c : cases) {
    try {
      c.read();
      // Reached only if the read did not throw. Without this line a value that is wrongly accepted
      // would pass unnoticed.
      ADD_FAILURE() << c.path << ": read without error";
    } catch (const JsonError& e) {
      // Only JsonError is caught. An exception of another kind leaves the loop and fails the test,
      // which is right, since callers are given the path through JsonError.
      EXPECT_EQ(e.Path(), c.path) << e.what();
    }
  }
}

// The value of the "transfer-stock" order, byte for byte.
TEST(OperationsStateJson, StockTransferText) {
  // Amounts come in as text so that a case can choose the digits as well as the value: "0" and
  // "0.00" are equal but must be written differently. It also allows
  // 79228162514264337593543950335, which is 2^96 - 1 and has far more digits than a double can
  // hold.
  auto transfer = [](std::int32_t to, const char* food, const char* gold, const char* medical, const char* timber,
                     const char* iron, List<Text> items, Text route) {
    // Each member of the order is set below, so the texts show how it is written and don't depend
    // on its defaults.
    StockTransfer t;
    t.To = to;
    t.Food = Decimal::Parse(food);
    t.Gold = Decimal::Parse(gold);
    t.Medical = Decimal::Parse(medical);
    t.Timber = Decimal::Parse(timber);
    t.Iron = Decimal::Parse(iron);
    // The list and the route are taken by value and moved in, so a null list or a null text
    // reaches the writer unchanged.
    t.Items = std::move(items);
    t.Route = std::move(route);
    // Goes through the typed entry of ClientJson and not through JsonWrite directly, so this also
    // checks that the entry leads to the right contract.
    return ClientJson::Default().StockTransfer().Write(t);
  };
  // The plain case: zero amounts and an empty list are written out, where some of the state
  // records leave members out at their defaults.
  EXPECT_EQ(transfer(3, "40", "0", "2.5", "0", "0", List<Text>::New(), "road"),
            R"({"to":3,"food":40,"gold":0,"medical":2.5,"timber":0,"iron":0,"items":[],"route":"road"})");
  // Digits are kept as given: 2.50 and 0.00 keep their zeros, a negative amount is written as it
  // stands, and 1000000.125 gets neither an exponent nor separators.
  EXPECT_EQ(transfer(12, "2.50", "0.05", "0.00", "-1.5", "1000000.125", {Text("gear-a"), Text("gear-b")}, "off-road"),
            R"({"to":12,"food":2.50,"gold":0.05,"medical":0.00,"timber":-1.5,"iron":1000000.125,)"
            R"("items":["gear-a","gear-b"],"route":"off-road"})");
  // Equipment alone: every amount is still written, as 0.
  EXPECT_EQ(transfer(-1, "0", "0", "0", "0", "0", {Text("x")}, "road"),
            R"({"to":-1,"food":0,"gold":0,"medical":0,"timber":0,"iron":0,"items":["x"],"route":"road"})");
  // No list and no route are written as null; strings are escaped.
  EXPECT_EQ(
      transfer(0, "79228162514264337593543950335", "0.0000000000000000000000000001", "0", "0", "0", nullptr, Text()),
      R"({"to":0,"food":79228162514264337593543950335,"gold":0.0000000000000000000000000001,"medical":0,)"
      R"("timber":0,"iron":0,"items":null,"route":null})");
  EXPECT_EQ(transfer(1, "1", "1", "1", "1", "1", {Text("a\"b")}, "road"),
            R"({"to":1,"food":1,"gold":1,"medical":1,"timber":1,"iron":1,"items":["a\u0022b"],"route":"road"})");
}

// The typed entries of ClientJson read the collections of these records.
TEST(OperationsStateJson, ClientJsonCollectionEntries) {
  // The entries below go through one shared ClientJson object, held by reference.
  const ClientJson& json = ClientJson::Default();
  auto sites = json.ListFacilitySite().Read(R"([{"facilityId":"forge"},null])");
  // Stops the test before the indexing below if an element was dropped.
  ASSERT_EQ(sites.Count(), 2u);
  EXPECT_EQ(sites[0]->FacilityId.Get(), "forge");
  EXPECT_TRUE(sites[1].IsNull());
  // A document that is just null gives a null list, not an empty one.
  EXPECT_TRUE(json.ListShipmentState().Read("null").IsNull());
  // The keys differ only in case, and the second policy is null, so the two entries must not be
  // merged.
  auto policies = json.DictionaryStringMedicalRefillPolicy().Read(R"({"Medic":{"load":25},"medic":null})");
  EXPECT_EQ(policies.GetOr("Medic")->Load, Decimal(25));
  // The load was given but the threshold was not, so a record inside a map also keeps its
  // constructor default of 5.
  EXPECT_EQ(policies.GetOr("Medic")->Threshold, Decimal(5));
  EXPECT_TRUE(policies.GetOr("medic").IsNull());
  // Read and written in one step: the quoted "2" comes back as the bare number 2, and the level
  // that was not given is written as 0.
  EXPECT_EQ(json.DictionaryStringMedicUsage().Write(json.DictionaryStringMedicUsage().Read(R"({"m":{"rate":"2"}})")),
            R"({"m":{"level":0,"rate":2}})");
  // An empty object inside a list still makes a full record, with the constructor's kind.
  EXPECT_EQ(json.ListTransportLeg().Read("[{}]")[0]->Kind.Get(), "gear");
}

}  // namespace
