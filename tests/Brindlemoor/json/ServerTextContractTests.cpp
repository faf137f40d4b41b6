// Every member of every record of the company document, read from text
// shaped as the server writes it (the members' own names in camelCase) with a
// value distinct from its default and from its neighbours (a number or text
// of its own; a one-entry list or map; null for a record that starts out
// present, an empty object for one that starts out absent), and compared field
// by field. The round-trip tests cannot see a misspelt member name or a member
// bound to its neighbour's field (both read and write back consistently); this
// table does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Brindlemoor/json/ClientJson.h"
#include "Brindlemoor/json/CompanyStateJson.h"
#include "Brindlemoor/json/OperationsStateJson.h"

namespace {

using namespace Quorvane::Domain;
using Brindlemoor::JsonRead;
using Quorvane::Core::Decimal;
using Quorvane::Core::Ref;

// Reads a JSON text for one record type after another and checks that the values land in the
// fields they belong to. Server ties a record type, its text and a field check into a ServerCase,
// Cases builds the table of them on first use, and the test walks that table and runs each check
// on its text. Check takes a plain string view, so cases for unrelated record types fit in one
// vector and the loop need not know which type it is reading. No case uses the result of another,
// so cases can be added or reordered freely.
struct ServerCase {
  // Used in the failure trace alone. Nothing ties this name to the template argument given to
  // Server, so a case copied for a new record type needs both changed.
  std::string Name;
  // Serves twice: it is the document Check parses, and it is printed in the trace, where it shows
  // which member a wrong value was given to.
  std::string Text;
  // Does the reading as well as the comparing, with the record type hidden inside the closure. An
  // empty function would throw std::bad_function_call when the test calls it, so build cases
  // through Server, which fills it.
  std::function<void(std::string_view)> Check;
};

// R has to be written out at the call, as in Server<AbilityBuff>: a lambda is not a std::function,
// so the compiler could not deduce R from the check argument. Once R is given, the lambda converts
// to the std::function parameter by itself. The same R picks the type JsonRead builds, so the
// record read and the record checked are of one type.
template <typename R>
ServerCase Server(std::string name, std::string text, std::function<void(const Ref<R>&)> check) {
  ServerCase c;
  c.Name = std::move(name);
  c.Text = std::move(text);
  // The closure must own check, because Server's parameter is gone by the time the test runs the
  // case; moving it in saves a copy. The closure is not mutable, so the captured function is const
  // when called, which std::function permits, and a case can be run more than once.
  c.Check = [check = std::move(check)](std::string_view json) {
    // The text is parsed anew on each call. A value of the wrong kind or broken text makes
    // JsonRead throw JsonError, which is not caught here: it leaves the test's loop, and the cases
    // after this one are not read in that run.
    const Ref<R> r = JsonRead<Ref<R>>(json);
    // The checks dereference r without looking, so a null result has to stop here. ASSERT_FALSE
    // returns from the function it stands in, which must return void; that is this lambda and not
    // the test, so the loop goes on with the next case.
    ASSERT_FALSE(r.IsNull());
    // The checks use EXPECT rather than ASSERT, so one wrong field does not hide the others and a
    // single run shows the full set of mismatches in the record.
    check(r);
  };
  return c;
}

// Hands out the table by reference. The vector is const and lives until the program ends, so a
// reference to one of its cases stays good after the call.
const std::vector<ServerCase>& Cases() {
  // The lambda is called on the spot, which makes the whole filling one initializer: the vector
  // can be const although it is grown case by case. C++ initializes a function-local static once,
  // on the first call, even when threads meet here. Building the table parses no JSON; that waits
  // until Check is called.
  static const std::vector<ServerCase> all = [] {
    // Cases are added in the order of their type names, with capitals sorted before small letters,
    // which is why MedicUsage stands ahead of MedicalBatch. The order helps in finding a record
    // and has no effect on the test.
    std::vector<ServerCase> cases;
    // The values carry the member's place in the text. Member n is "v" and n when it is text, 1000
    // + n for a plain integer, 5000000000 + n for a 64-bit one, n.25 for a double and n.75 for a
    // Decimal. Here power is fourth and reads 4.25, and untilTick is fifth and reads 5000000005. A
    // wrong value in a failure therefore tells which member it came from. A member inserted in the
    // middle shifts the numbers after it, in the text and in the checks.
    cases.push_back(Server<AbilityBuff>(
        "AbilityBuff", R"({"abilityId":"v1","targetId":"v2","effect":"v3","power":4.25,"untilTick":5000000005})",
        [](const Ref<AbilityBuff>& r) {
          // The checks follow the order of the text, and the name streamed at the end says which
          // field failed. If the contract misspelt abilityId, the member would be passed over as
          // unknown and the field would keep its starting value, so the fault shows as a mismatch
          // here and not as a failed read.
          EXPECT_EQ(r->AbilityId, "v1") << "AbilityId";
          EXPECT_EQ(r->TargetId, "v2") << "TargetId";
          EXPECT_EQ(r->Effect, "v3") << "Effect";
          // 4.25 is a sum of powers of two, so the double read from the text equals the literal
          // exactly and EXPECT_EQ needs no tolerance. The other endings used in the table, .5 and
          // .75, have the same property. A new value such as 4.1 would not: held in a float, it no
          // longer equals the double 4.1.
          EXPECT_EQ(r->Power, 4.25) << "Power";
          // 5000000005 lies above 4294967295, the largest unsigned 32-bit value, so a field or a
          // reading step narrowed to 32 bits could not bring it through intact. A small tick value
          // would pass even then.
          EXPECT_EQ(r->UntilTick, 5000000005LL) << "UntilTick";
        }));
    // nextStepTick sits between two plain integers. Its 5000000005 keeps it apart from the 1004 of
    // stepsLeft and the 1006 of cell not only by the last digit but by size, since neither of
    // those needs more than 32 bits.
    cases.push_back(Server<AbilityChannel>(
        "AbilityChannel",
        R"({"abilityId":"v1","effect":"v2","targetId":"v3","stepsLeft":1004,"nextStepTick":5000000005,"cell":1006,"squad":1007,"treated":["e8"]})",
        [](const Ref<AbilityChannel>& r) {
          EXPECT_EQ(r->AbilityId, "v1") << "AbilityId";
          EXPECT_EQ(r->Effect, "v2") << "Effect";
          EXPECT_EQ(r->TargetId, "v3") << "TargetId";
          EXPECT_EQ(r->StepsLeft, 1004) << "StepsLeft";
          EXPECT_EQ(r->NextStepTick, 5000000005LL) << "NextStepTick";
          EXPECT_EQ(r->Cell, 1006) << "Cell";
          EXPECT_EQ(r->Squad, 1007) << "Squad";
          // Containers are checked by their entry count. One entry is enough to tell a list that
          // was read from one left empty. The entry's text, e8, names the eighth member for
          // whoever reads the trace; it is not compared here.
          EXPECT_EQ(r->Treated.Count(), 1u) << "Treated";
        }));
    // Four of the five members are text, so only the digits in v1, v2, v4 and v5 keep them apart.
    // The sequence skips v3 because the third place belongs to completesTick, which has 5000000003
    // instead.
    cases.push_back(Server<AbilityCourse>(
        "AbilityCourse", R"({"kind":"v1","targetId":"v2","completesTick":5000000003,"teacherId":"v4","method":"v5"})",
        [](const Ref<AbilityCourse>& r) {
          EXPECT_EQ(r->Kind, "v1") << "Kind";
          EXPECT_EQ(r->TargetId, "v2") << "TargetId";
          EXPECT_EQ(r->CompletesTick, 5000000003LL) << "CompletesTick";
          EXPECT_EQ(r->TeacherId, "v4") << "TeacherId";
          EXPECT_EQ(r->Method, "v5") << "Method";
        }));
    cases.push_back(Server<AbilityOrder>(
        "AbilityOrder", R"({"enabled":false,"priority":1002,"trigger":"v3","target":"v4","friendlyFire":true})",
        [](const Ref<AbilityOrder>& r) {
          // enabled is given as false here, while StockOrder and MedicalRefillPolicy give theirs
          // as true. The value must differ from the one a new record starts with, or a member that
          // is never read would pass. The only other false in the table is assessed in TroopState.
          // If such a starting value changes, turn the text and the check round together.
          EXPECT_EQ(r->Enabled, false) << "Enabled";
          EXPECT_EQ(r->Priority, 1002) << "Priority";
          EXPECT_EQ(r->Trigger, "v3") << "Trigger";
          EXPECT_EQ(r->Target, "v4") << "Target";
          EXPECT_EQ(r->FriendlyFire, true) << "FriendlyFire";
        }));
    // Nested records are written as empty objects. {} is enough to create the record, with its
    // members left at their starting values, so this text stays independent of what those records
    // contain: orders maps k4 to one, buffs lists one, and channel and routine are one each.
    cases.push_back(Server<AbilityState>(
        "AbilityState",
        R"({"known":["e1"],"active":["e2"],"passive":["e3"],"orders":{"k4":{}},"cooldowns":{"k5":7005},"buffs":[{}],"stamina":7.25,"mana":8.25,"actionReadyTick":5000000009,"lastActivityTick":5000000010,"lastRegenTick":5000000011,"channel":{},"routine":{},"blockRefundSecond":5000000014,"blockRefundInSecond":15.25})",
        [](const Ref<AbilityState>& r) {
          EXPECT_EQ(r->Known.Count(), 1u) << "Known";
          EXPECT_EQ(r->Active.Count(), 1u) << "Active";
          EXPECT_EQ(r->Passive.Count(), 1u) << "Passive";
          EXPECT_EQ(r->Orders.Count(), 1u) << "Orders";
          // Map entries are numbered like members: the key is k5 for the fifth place, and a
          // whole-number value is 7000 plus the place, here 7005. Maps of fractions use n.5
          // instead, such as 6.5 under k6 in CaravanTrip.
          EXPECT_EQ(r->Cooldowns.Count(), 1u) << "Cooldowns";
          EXPECT_EQ(r->Buffs.Count(), 1u) << "Buffs";
          EXPECT_EQ(r->Stamina, 7.25) << "Stamina";
          EXPECT_EQ(r->Mana, 8.25) << "Mana";
          EXPECT_EQ(r->ActionReadyTick, 5000000009LL) << "ActionReadyTick";
          EXPECT_EQ(r->LastActivityTick, 5000000010LL) << "LastActivityTick";
          EXPECT_EQ(r->LastRegenTick, 5000000011LL) << "LastRegenTick";
          // Channel and Routine are null in a new record, so only a {} that was really read can
          // make them non-null. A null in the text would match the starting state and prove
          // nothing.
          EXPECT_FALSE(r->Channel.IsNull()) << "Channel";
          EXPECT_FALSE(r->Routine.IsNull()) << "Routine";
          // BlockRefundSecond and BlockRefundInSecond differ by two letters in the name and also
          // by type: place 14 is a 64-bit whole number, place 15 a fraction. With the two names
          // exchanged in the contract, 15.25 would be offered to the field that expects
          // 5000000014.
          EXPECT_EQ(r->BlockRefundSecond, 5000000014LL) << "BlockRefundSecond";
          EXPECT_EQ(r->BlockRefundInSecond, 15.25) << "BlockRefundInSecond";
        }));
    // The two ticks differ by one, 5000000002 against 5000000003. A 64-bit integer, or a double,
    // keeps that difference; a 32-bit float would round both to the same value, so this also shows
    // that the ticks do not pass through one.
    cases.push_back(Server<ActiveBoost>("ActiveBoost", R"({"id":"v1","startedTick":5000000002,"untilTick":5000000003})",
                                        [](const Ref<ActiveBoost>& r) {
                                          EXPECT_EQ(r->Id, "v1") << "Id";
                                          EXPECT_EQ(r->StartedTick, 5000000002LL) << "StartedTick";
                                          EXPECT_EQ(r->UntilTick, 5000000003LL) << "UntilTick";
                                        }));
    cases.push_back(Server<ArmyWithdrawalEntry>(
        "ArmyWithdrawalEntry",
        R"({"troopId":"v1","name":"v2","survived":true,"arrivalTick":5000000004,"reunited":true})",
        [](const Ref<ArmyWithdrawalEntry>& r) {
          EXPECT_EQ(r->TroopId, "v1") << "TroopId";
          EXPECT_EQ(r->Name, "v2") << "Name";
          // A flag has no room for a place number. true tells that the field left a starting value
          // of false, which is as much as one boolean can show.
          EXPECT_EQ(r->Survived, true) << "Survived";
          EXPECT_EQ(r->ArrivalTick, 5000000004LL) << "ArrivalTick";
          EXPECT_EQ(r->Reunited, true) << "Reunited";
        }));
    // threat is a single number here, 3.25, while the member of the same name in EnemyState is a
    // list. The records share the JSON name and nothing else, so a check copied from one does not
    // fit the other.
    cases.push_back(Server<BreakthroughEnemy>("BreakthroughEnemy", R"({"id":"v1","templateId":"v2","threat":3.25})",
                                              [](const Ref<BreakthroughEnemy>& r) {
                                                EXPECT_EQ(r->Id, "v1") << "Id";
                                                EXPECT_EQ(r->TemplateId, "v2") << "TemplateId";
                                                EXPECT_EQ(r->Threat, 3.25) << "Threat";
                                              }));
    // The JSON name is the field's name with a small first letter, so the text can hold words that
    // C++ reserves: protected and auto are keywords, while the fields Protected and Auto are
    // ordinary identifiers.
    cases.push_back(Server<CaravanTrip>(
        "CaravanTrip",
        R"({"id":"v1","runnerId":"v2","kind":"v3","zone":1004,"route":"v5","cargo":{"k6":6.5},"protected":{"k7":7.5},"loadedWeight":8.75,"arrivalTick":5000000009,"returnTick":5000000010,"delivered":true,"refuge":true,"sourceZone":1013,"items":["e14"],"auto":true})",
        [](const Ref<CaravanTrip>& r) {
          EXPECT_EQ(r->Id, "v1") << "Id";
          EXPECT_EQ(r->RunnerId, "v2") << "RunnerId";
          EXPECT_EQ(r->Kind, "v3") << "Kind";
          EXPECT_EQ(r->Zone, 1004) << "Zone";
          EXPECT_EQ(r->Route, "v5") << "Route";
          EXPECT_EQ(r->Cargo.Count(), 1u) << "Cargo";
          EXPECT_EQ(r->Protected.Count(), 1u) << "Protected";
          // LoadedWeight is a Decimal. The expected value is parsed from text instead of being
          // written as the double 8.75, so both sides have the same type and no binary fraction
          // enters the comparison. In a new case, use the .75 ending and Parse for a Decimal, and
          // .25 with a plain literal for a double.
          EXPECT_EQ(r->LoadedWeight, Decimal::Parse("8.75")) << "LoadedWeight";
          EXPECT_EQ(r->ArrivalTick, 5000000009LL) << "ArrivalTick";
          EXPECT_EQ(r->ReturnTick, 5000000010LL) << "ReturnTick";
          EXPECT_EQ(r->Delivered, true) << "Delivered";
          EXPECT_EQ(r->Refuge, true) << "Refuge";
          EXPECT_EQ(r->SourceZone, 1013) << "SourceZone";
          EXPECT_EQ(r->Items.Count(), 1u) << "Items";
          EXPECT_EQ(r->Auto, true) << "Auto";
        }));
    // Close in shape to AbilityBuff, yet the places differ: power is third here and fourth there,
    // so 3.25 is expected and not 4.25. The two contracts are separate, and one being right says
    // nothing about the other.
    cases.push_back(Server<CombatEffect>("CombatEffect",
                                         R"({"type":"v1","sourceId":"v2","power":3.25,"untilTick":5000000004})",
                                         [](const Ref<CombatEffect>& r) {
                                           EXPECT_EQ(r->Type, "v1") << "Type";
                                           EXPECT_EQ(r->SourceId, "v2") << "SourceId";
                                           EXPECT_EQ(r->Power, 3.25) << "Power";
                                           EXPECT_EQ(r->UntilTick, 5000000004LL) << "UntilTick";
                                         }));
    // revision is 64-bit here as it is in CompanyState. It happens to be the third member in both,
    // so the same 5000000003 is expected in the two cases.
    cases.push_back(Server<CommandResult>("CommandResult", R"({"accepted":true,"message":"v2","revision":5000000003})",
                                          [](const Ref<CommandResult>& r) {
                                            EXPECT_EQ(r->Accepted, true) << "Accepted";
                                            EXPECT_EQ(r->Message, "v2") << "Message";
                                            EXPECT_EQ(r->Revision, 5000000003LL) << "Revision";
                                          }));
    cases.push_back(Server<CompanyDisplay>(
        "CompanyDisplay",
        R"({"zones":[{}],"economyRunning":true,"inContact":true,"spawnPosition":4.25,"exceptionalItems":["e5"],"troops":{"k6":{}},"medicalWorkRate":7.25,"recovery":null})",
        [](const Ref<CompanyDisplay>& r) {
          EXPECT_EQ(r->Zones.Count(), 1u) << "Zones";
          EXPECT_EQ(r->EconomyRunning, true) << "EconomyRunning";
          EXPECT_EQ(r->InContact, true) << "InContact";
          // SpawnPosition is a double, hence 4.25 and no suffix, whereas Position in EnemyState is
          // a float and is compared with 5.5f.
          EXPECT_EQ(r->SpawnPosition, 4.25) << "SpawnPosition";
          EXPECT_EQ(r->ExceptionalItems.Count(), 1u) << "ExceptionalItems";
          EXPECT_EQ(r->Troops.Count(), 1u) << "Troops";
          EXPECT_EQ(r->MedicalWorkRate, 7.25) << "MedicalWorkRate";
          // A new CompanyDisplay already holds a Recovery record. The null in the text has to
          // replace it, so IsNull holds only if the member was found and its null was stored.
          EXPECT_TRUE(r->Recovery.IsNull()) << "Recovery";
        }));
    // With fifty members this is the longest text in the table. A null or an empty object uses up
    // a place just as a value does: finalStand is 37 and national is 44, both null, and allegiance
    // follows as v45. Count these too when placing a new member.
    cases.push_back(Server<CompanyState>(
        "CompanyState",
        R"({"id":"v1","name":"v2","revision":5000000003,"generation":1004,"phase":"v5","zone":1006,"wave":1007,"qualified":true,"clearedZones":[7009],"pendingFinalAssaults":[{}],"nextWaveTick":5000000011,"setupUntilTick":5000000012,"kills":1013,"losses":1014,"desertions":1015,"valor":1016,"lastCombatTick":5000000017,"troops":[{}],"enemies":[{}],"depot":{"k20":20.5},"exchange":{"k21":21.5},"facilities":["e22"],"sites":[{}],"events":[{}],"commandReceiptOrder":["e25"],"shipments":[{}],"candidates":[{}],"nextCandidateTick":5000000028,"recoveryProtected":{"k29":29.5},"equipment":null,"medicalWork":null,"medicalLogistics":null,"construction":null,"formation":null,"display":{},"provenMethods":["e36"],"finalStand":null,"territory":null,"report":null,"legacy":null,"transport":null,"kennel":null,"withdrawal":null,"national":null,"allegiance":"v45","evacuation":null,"logistics":null,"workQueue":{},"pendingAreas":[{}],"gathering":{}})",
        [](const Ref<CompanyState>& r) {
          EXPECT_EQ(r->Id, "v1") << "Id";
          EXPECT_EQ(r->Name, "v2") << "Name";
          EXPECT_EQ(r->Revision, 5000000003LL) << "Revision";
          EXPECT_EQ(r->Generation, 1004) << "Generation";
          EXPECT_EQ(r->Phase, "v5") << "Phase";
          EXPECT_EQ(r->Zone, 1006) << "Zone";
          EXPECT_EQ(r->Wave, 1007) << "Wave";
          EXPECT_EQ(r->Qualified, true) << "Qualified";
          // Whole numbers inside a list use the 7000 range, so the ninth member holds 7009. That
          // sets a list entry apart from a single integer such as the 1007 of wave when reading
          // the trace.
          EXPECT_EQ(r->ClearedZones.Count(), 1u) << "ClearedZones";
          EXPECT_EQ(r->PendingFinalAssaults.Count(), 1u) << "PendingFinalAssaults";
          EXPECT_EQ(r->NextWaveTick, 5000000011LL) << "NextWaveTick";
          EXPECT_EQ(r->SetupUntilTick, 5000000012LL) << "SetupUntilTick";
          // Kills, Losses, Desertions and Valor are four plain integers side by side, given as
          // 1013 to 1016. Zeros or equal numbers here would let two of them trade places unseen.
          EXPECT_EQ(r->Kills, 1013) << "Kills";
          EXPECT_EQ(r->Losses, 1014) << "Losses";
          EXPECT_EQ(r->Desertions, 1015) << "Desertions";
          EXPECT_EQ(r->Valor, 1016) << "Valor";
          EXPECT_EQ(r->LastCombatTick, 5000000017LL) << "LastCombatTick";
          EXPECT_EQ(r->Troops.Count(), 1u) << "Troops";
          EXPECT_EQ(r->Enemies.Count(), 1u) << "Enemies";
          EXPECT_EQ(r->Depot.Count(), 1u) << "Depot";
          EXPECT_EQ(r->Exchange.Count(), 1u) << "Exchange";
          EXPECT_EQ(r->Facilities.Count(), 1u) << "Facilities";
          EXPECT_EQ(r->Sites.Count(), 1u) << "Sites";
          EXPECT_EQ(r->Events.Count(), 1u) << "Events";
          EXPECT_EQ(r->CommandReceiptOrder.Count(), 1u) << "CommandReceiptOrder";
          EXPECT_EQ(r->Shipments.Count(), 1u) << "Shipments";
          EXPECT_EQ(r->Candidates.Count(), 1u) << "Candidates";
          EXPECT_EQ(r->NextCandidateTick, 5000000028LL) << "NextCandidateTick";
          EXPECT_EQ(r->RecoveryProtected.Count(), 1u) << "RecoveryProtected";
          // Each of these records exists in a new CompanyState, so the null is what shows that the
          // member was read. Had the text said {}, a contract that missed the name would leave the
          // original record standing, and a check for a non-null field would pass all the same.
          EXPECT_TRUE(r->Equipment.IsNull()) << "Equipment";
          EXPECT_TRUE(r->MedicalWork.IsNull()) << "MedicalWork";
          EXPECT_TRUE(r->MedicalLogistics.IsNull()) << "MedicalLogistics";
          EXPECT_TRUE(r->Construction.IsNull()) << "Construction";
          EXPECT_TRUE(r->Formation.IsNull()) << "Formation";
          // Display goes the other way from the records around it: it is absent until the text
          // supplies one, so it is given as {} and must come out non-null. WorkQueue and Gathering
          // further down are of the same kind.
          EXPECT_FALSE(r->Display.IsNull()) << "Display";
          EXPECT_EQ(r->ProvenMethods.Count(), 1u) << "ProvenMethods";
          EXPECT_TRUE(r->FinalStand.IsNull()) << "FinalStand";
          EXPECT_TRUE(r->Territory.IsNull()) << "Territory";
          EXPECT_TRUE(r->Report.IsNull()) << "Report";
          EXPECT_TRUE(r->Legacy.IsNull()) << "Legacy";
          EXPECT_TRUE(r->Transport.IsNull()) << "Transport";
          EXPECT_TRUE(r->Kennel.IsNull()) << "Kennel";
          // The company's withdrawal is null in the text, and a troop's withdrawal in TroopState
          // is {}. One name sits in two records with opposite starting states; carrying the value
          // from one case to the other would make the check hold without the member being read.
          EXPECT_TRUE(r->Withdrawal.IsNull()) << "Withdrawal";
          EXPECT_TRUE(r->National.IsNull()) << "National";
          EXPECT_EQ(r->Allegiance, "v45") << "Allegiance";
          EXPECT_TRUE(r->Evacuation.IsNull()) << "Evacuation";
          EXPECT_TRUE(r->Logistics.IsNull()) << "Logistics";
          EXPECT_FALSE(r->WorkQueue.IsNull()) << "WorkQueue";
          EXPECT_EQ(r->PendingAreas.Count(), 1u) << "PendingAreas";
          EXPECT_FALSE(r->Gathering.IsNull()) << "Gathering";
        }));
    // phase is a whole number here, 1001, while the phase of CompanyState is text. WorkFactor is a
    // double and the two savings after it are Decimals, so only the last two checks go through
    // Parse.
    cases.push_back(Server<ConstructionPhaseTechnique>(
        "ConstructionPhaseTechnique",
        R"({"phase":1001,"abilityId":"v2","workFactor":3.25,"savedTimber":4.75,"savedIron":5.75})",
        [](const Ref<ConstructionPhaseTechnique>& r) {
          EXPECT_EQ(r->Phase, 1001) << "Phase";
          EXPECT_EQ(r->AbilityId, "v2") << "AbilityId";
          EXPECT_EQ(r->WorkFactor, 3.25) << "WorkFactor";
          EXPECT_EQ(r->SavedTimber, Decimal::Parse("4.75")) << "SavedTimber";
          EXPECT_EQ(r->SavedIron, Decimal::Parse("5.75")) << "SavedIron";
        }));
    // Members named for ticks come in two forms. arrivalTick is a 64-bit whole number, but
    // completedPhaseTicks and setupTicks hold fractions, 4.25 and 9.25. In CraftOrder setupTicks
    // is whole, 5000000013. A whole number in this text would not show that the fraction survives
    // the read.
    cases.push_back(Server<ConstructionProject>(
        "ConstructionProject",
        R"({"facilityId":"v1","builderId":"v2","phaseIndex":1003,"completedPhaseTicks":4.25,"zone":1005,"site":1006,"arrivalTick":5000000007,"repair":true,"setupTicks":9.25,"lastBuilderId":"v10","techniques":[{}],"drawnPhases":1012})",
        [](const Ref<ConstructionProject>& r) {
          EXPECT_EQ(r->FacilityId, "v1") << "FacilityId";
          EXPECT_EQ(r->BuilderId, "v2") << "BuilderId";
          EXPECT_EQ(r->PhaseIndex, 1003) << "PhaseIndex";
          EXPECT_EQ(r->CompletedPhaseTicks, 4.25) << "CompletedPhaseTicks";
          EXPECT_EQ(r->Zone, 1005) << "Zone";
          EXPECT_EQ(r->Site, 1006) << "Site";
          EXPECT_EQ(r->ArrivalTick, 5000000007LL) << "ArrivalTick";
          EXPECT_EQ(r->Repair, true) << "Repair";
          EXPECT_EQ(r->SetupTicks, 9.25) << "SetupTicks";
          EXPECT_EQ(r->LastBuilderId, "v10") << "LastBuilderId";
          EXPECT_EQ(r->Techniques.Count(), 1u) << "Techniques";
          // DrawnPhases is optional. A missing value falls back to 0, which cannot equal 1012, so
          // a member that was not read shows up as an ordinary mismatch. Dereferencing an empty
          // optional would be undefined behaviour instead.
          EXPECT_EQ(r->DrawnPhases.value_or(0), 1012) << "DrawnPhases";
        }));
    // The two overtime amounts have one type and differ by one, so a failure that shows 3.75 where
    // 2.75 is expected points straight at timber and iron being crossed.
    cases.push_back(
        Server<ConstructionState>("ConstructionState", R"({"projects":[{}],"overtimeTimber":2.75,"overtimeIron":3.75})",
                                  [](const Ref<ConstructionState>& r) {
                                    EXPECT_EQ(r->Projects.Count(), 1u) << "Projects";
                                    EXPECT_EQ(r->OvertimeTimber, Decimal::Parse("2.75")) << "OvertimeTimber";
                                    EXPECT_EQ(r->OvertimeIron, Decimal::Parse("3.75")) << "OvertimeIron";
                                  }));
    // Ten of the nineteen members are Decimals with closely related names. The numbers follow the
    // order of the text and not the grouping by meaning: the gold pair comes after recipeId, at
    // 18.75 and 19.75, well away from paidTimber at 6.75 and protectedTimber at 8.75.
    cases.push_back(Server<CraftOrder>(
        "CraftOrder",
        R"({"id":"v1","smithId":"v2","templateId":"v3","completesTick":5000000004,"workAdjustment":5.25,"paidTimber":6.75,"paidIron":7.75,"protectedTimber":8.75,"protectedIron":9.75,"timberSavings":10.75,"ironSavings":11.75,"technique":"v12","setupTicks":5000000013,"techniqueTicks":5000000014,"extraTimber":15.75,"extraIron":16.75,"recipeId":"v17","paidGold":18.75,"protectedGold":19.75})",
        [](const Ref<CraftOrder>& r) {
          EXPECT_EQ(r->Id, "v1") << "Id";
          EXPECT_EQ(r->SmithId, "v2") << "SmithId";
          EXPECT_EQ(r->TemplateId, "v3") << "TemplateId";
          EXPECT_EQ(r->CompletesTick, 5000000004LL) << "CompletesTick";
          EXPECT_EQ(r->WorkAdjustment, 5.25) << "WorkAdjustment";
          EXPECT_EQ(r->PaidTimber, Decimal::Parse("6.75")) << "PaidTimber";
          EXPECT_EQ(r->PaidIron, Decimal::Parse("7.75")) << "PaidIron";
          EXPECT_EQ(r->ProtectedTimber, Decimal::Parse("8.75")) << "ProtectedTimber";
          EXPECT_EQ(r->ProtectedIron, Decimal::Parse("9.75")) << "ProtectedIron";
          EXPECT_EQ(r->TimberSavings, Decimal::Parse("10.75")) << "TimberSavings";
          EXPECT_EQ(r->IronSavings, Decimal::Parse("11.75")) << "IronSavings";
          EXPECT_EQ(r->Technique, "v12") << "Technique";
          EXPECT_EQ(r->SetupTicks, 5000000013LL) << "SetupTicks";
          EXPECT_EQ(r->TechniqueTicks, 5000000014LL) << "TechniqueTicks";
          EXPECT_EQ(r->ExtraTimber, Decimal::Parse("15.75")) << "ExtraTimber";
          EXPECT_EQ(r->ExtraIron, Decimal::Parse("16.75")) << "ExtraIron";
          EXPECT_EQ(r->RecipeId, "v17") << "RecipeId";
          EXPECT_EQ(r->PaidGold, Decimal::Parse("18.75")) << "PaidGold";
          EXPECT_EQ(r->ProtectedGold, Decimal::Parse("19.75")) << "ProtectedGold";
        }));
    // from is a double and toZone an integer, so the two ends are not given in the same terms. The
    // ticks that follow are named startTick and arriveTick, where the trips in other records use
    // arrivalTick; the spelling has to match the record's own field.
    cases.push_back(Server<DeploymentMarch>(
        "DeploymentMarch", R"({"from":1.25,"toZone":1002,"startTick":5000000003,"arriveTick":5000000004})",
        [](const Ref<DeploymentMarch>& r) {
          EXPECT_EQ(r->From, 1.25) << "From";
          EXPECT_EQ(r->ToZone, 1002) << "ToZone";
          EXPECT_EQ(r->StartTick, 5000000003LL) << "StartTick";
          EXPECT_EQ(r->ArriveTick, 5000000004LL) << "ArriveTick";
        }));
    cases.push_back(Server<EnemyKindDisplay>("EnemyKindDisplay", R"({"attackSeconds":1.25,"ranged":true})",
                                             [](const Ref<EnemyKindDisplay>& r) {
                                               EXPECT_EQ(r->AttackSeconds, 1.25) << "AttackSeconds";
                                               EXPECT_EQ(r->Ranged, true) << "Ranged";
                                             }));
    cases.push_back(Server<EnemyState>(
        "EnemyState",
        R"({"id":"v1","templateId":"v2","health":3.25,"maxHealth":4.25,"position":5.5,"attackReadyTick":5000000006,"contributions":{"k7":7.5},"isFinalAssault":true,"finalAssaultId":"v9","abilityEffects":[{}],"elite":true,"roleReadyTick":5000000012,"roleEffects":[{}],"threat":[{}],"threatTick":5000000015,"contactTick":5000000016})",
        [](const Ref<EnemyState>& r) {
          EXPECT_EQ(r->Id, "v1") << "Id";
          EXPECT_EQ(r->TemplateId, "v2") << "TemplateId";
          EXPECT_EQ(r->Health, 3.25) << "Health";
          EXPECT_EQ(r->MaxHealth, 4.25) << "MaxHealth";
          // Position is a float, and 5.5f keeps both sides of the comparison in that type. A float
          // holds 5.5 exactly. Floats take the .5 ending in the table, as Center and Radius do in
          // PendingAreaCast, which sets them apart from the doubles at .25.
          EXPECT_EQ(r->Position, 5.5f) << "Position";
          EXPECT_EQ(r->AttackReadyTick, 5000000006LL) << "AttackReadyTick";
          EXPECT_EQ(r->Contributions.Count(), 1u) << "Contributions";
          EXPECT_EQ(r->IsFinalAssault, true) << "IsFinalAssault";
          EXPECT_EQ(r->FinalAssaultId, "v9") << "FinalAssaultId";
          EXPECT_EQ(r->AbilityEffects.Count(), 1u) << "AbilityEffects";
          EXPECT_EQ(r->Elite, true) << "Elite";
          EXPECT_EQ(r->RoleReadyTick, 5000000012LL) << "RoleReadyTick";
          EXPECT_EQ(r->RoleEffects.Count(), 1u) << "RoleEffects";
          EXPECT_EQ(r->Threat.Count(), 1u) << "Threat";
          EXPECT_EQ(r->ThreatTick, 5000000015LL) << "ThreatTick";
          EXPECT_EQ(r->ContactTick, 5000000016LL) << "ContactTick";
        }));
    cases.push_back(
        Server<EquipmentAffix>("EquipmentAffix", R"({"id":"v1","value":2.25})", [](const Ref<EquipmentAffix>& r) {
          EXPECT_EQ(r->Id, "v1") << "Id";
          EXPECT_EQ(r->Value, 2.25) << "Value";
        }));
    cases.push_back(Server<EquipmentItem>(
        "EquipmentItem",
        R"({"id":"v1","templateId":"v2","ownerId":"v3","location":"v4","troopId":"v5","slot":"v6","starterForTroopId":"v7","homeUseOnly":true,"durability":9.25,"permanentWear":10.25,"quality":1011,"affixes":[{}],"maxDurability":13.25,"handling":14.25,"protection":15.25,"weightReduction":16.25,"depotZone":1017,"recipeId":"v18"})",
        [](const Ref<EquipmentItem>& r) {
          EXPECT_EQ(r->Id, "v1") << "Id";
          EXPECT_EQ(r->TemplateId, "v2") << "TemplateId";
          EXPECT_EQ(r->OwnerId, "v3") << "OwnerId";
          // Location and TroopId are reached through methods, so these two checks run through the
          // accessors as well as the contract. Id in TroopState is the only other member in the
          // table compared this way; the rest are plain fields.
          EXPECT_EQ(r->Location(), "v4") << "Location";
          EXPECT_EQ(r->TroopId(), "v5") << "TroopId";
          EXPECT_EQ(r->Slot, "v6") << "Slot";
          EXPECT_EQ(r->StarterForTroopId, "v7") << "StarterForTroopId";
          EXPECT_EQ(r->HomeUseOnly, true) << "HomeUseOnly";
          // The numbers are markers and not sensible gear, with quality at 1011 and a maximum
          // durability of 13.25. The read has to store them as given, and a contract that clamped
          // or rounded them would fail here.
          EXPECT_EQ(r->Durability, 9.25) << "Durability";
          EXPECT_EQ(r->PermanentWear, 10.25) << "PermanentWear";
          EXPECT_EQ(r->Quality, 1011) << "Quality";
          EXPECT_EQ(r->Affixes.Count(), 1u) << "Affixes";
          EXPECT_EQ(r->MaxDurability, 13.25) << "MaxDurability";
          EXPECT_EQ(r->Handling, 14.25) << "Handling";
          EXPECT_EQ(r->Protection, 15.25) << "Protection";
          EXPECT_EQ(r->WeightReduction, 16.25) << "WeightReduction";
          EXPECT_EQ(r->DepotZone, 1017) << "DepotZone";
          EXPECT_EQ(r->RecipeId, "v18") << "RecipeId";
        }));
    // Four lists of records come first and each gets one empty object. starterIssued lists texts
    // and smithSkill maps to fractions, so they need an entry of their own form, e5 and 6.5: an
    // empty object there would be a value of the wrong kind and the read would throw.
    cases.push_back(Server<EquipmentState>(
        "EquipmentState",
        R"({"items":[{}],"crafts":[{}],"repairs":[{}],"deliveries":[{}],"starterIssued":["e5"],"smithSkill":{"k6":6.5},"smithing":{}})",
        [](const Ref<EquipmentState>& r) {
          EXPECT_EQ(r->Items.Count(), 1u) << "Items";
          EXPECT_EQ(r->Crafts.Count(), 1u) << "Crafts";
          EXPECT_EQ(r->Repairs.Count(), 1u) << "Repairs";
          EXPECT_EQ(r->Deliveries.Count(), 1u) << "Deliveries";
          EXPECT_EQ(r->StarterIssued.Count(), 1u) << "StarterIssued";
          EXPECT_EQ(r->SmithSkill.Count(), 1u) << "SmithSkill";
          EXPECT_FALSE(r->Smithing.IsNull()) << "Smithing";
        }));
    // stage is text here and in WithdrawalLeg but a whole number in WithdrawalOrder, where it
    // reads 1006. The JSON name does not settle the type; the record it sits in does.
    cases.push_back(Server<EvacuationConvoy>(
        "EvacuationConvoy",
        R"({"id":"v1","departedTick":5000000002,"arrivalTick":5000000003,"stage":"v4","troops":[{}],"cargo":{"k6":6.5},"protectedCargo":{"k7":7.5},"itemIds":["e8"]})",
        [](const Ref<EvacuationConvoy>& r) {
          EXPECT_EQ(r->Id, "v1") << "Id";
          EXPECT_EQ(r->DepartedTick, 5000000002LL) << "DepartedTick";
          EXPECT_EQ(r->ArrivalTick, 5000000003LL) << "ArrivalTick";
          EXPECT_EQ(r->Stage, "v4") << "Stage";
          EXPECT_EQ(r->Troops.Count(), 1u) << "Troops";
          EXPECT_EQ(r->Cargo.Count(), 1u) << "Cargo";
          EXPECT_EQ(r->ProtectedCargo.Count(), 1u) << "ProtectedCargo";
          EXPECT_EQ(r->ItemIds.Count(), 1u) << "ItemIds";
        }));
    // Both directions of a nested record meet in this case. oldCamp is null to begin with and has
    // to become a record, while totals is present to begin with and has to become null. That is
    // why one is given as {} and the other as null.
    cases.push_back(Server<EvacuationState>(
        "EvacuationState",
        R"({"committed":true,"destination":"v2","committedTick":5000000003,"relocated":true,"establishedTick":5000000005,"convoys":[{}],"oldCamp":{},"oldCampOutcome":"v8","armyWithdrawal":[{}],"deadlineSettled":true,"totals":null})",
        [](const Ref<EvacuationState>& r) {
          EXPECT_EQ(r->Committed, true) << "Committed";
          EXPECT_EQ(r->Destination, "v2") << "Destination";
          EXPECT_EQ(r->CommittedTick, 5000000003LL) << "CommittedTick";
          EXPECT_EQ(r->Relocated, true) << "Relocated";
          EXPECT_EQ(r->EstablishedTick, 5000000005LL) << "EstablishedTick";
          EXPECT_EQ(r->Convoys.Count(), 1u) << "Convoys";
          EXPECT_FALSE(r->OldCamp.IsNull()) << "OldCamp";
          EXPECT_EQ(r->OldCampOutcome, "v8") << "OldCampOutcome";
          EXPECT_EQ(r->ArmyWithdrawal.Count(), 1u) << "ArmyWithdrawal";
          EXPECT_EQ(r->DeadlineSettled, true) << "DeadlineSettled";
          EXPECT_TRUE(r->Totals.IsNull()) << "Totals";
        }));
    // Integers and Decimals take turns: places 1 to 4 are whole, 5 to 7 are fractions, and
    // itemsLost at the end is whole again with 1008. The form of the number follows the field's
    // type, while its place keeps counting through.
    cases.push_back(Server<EvacuationTotals>(
        "EvacuationTotals",
        R"({"personnelArrived":1001,"personnelLostOnMarch":1002,"personnelLostAtDeadline":1003,"armyLosses":1004,"cargoArrived":5.75,"cargoLostOnMarch":6.75,"goodsLostAtDeadline":7.75,"itemsLost":1008})",
        [](const Ref<EvacuationTotals>& r) {
          EXPECT_EQ(r->PersonnelArrived, 1001) << "PersonnelArrived";
          EXPECT_EQ(r->PersonnelLostOnMarch, 1002) << "PersonnelLostOnMarch";
          EXPECT_EQ(r->PersonnelLostAtDeadline, 1003) << "PersonnelLostAtDeadline";
          EXPECT_EQ(r->ArmyLosses, 1004) << "ArmyLosses";
          EXPECT_EQ(r->CargoArrived, Decimal::Parse("5.75")) << "CargoArrived";
          EXPECT_EQ(r->CargoLostOnMarch, Decimal::Parse("6.75")) << "CargoLostOnMarch";
          EXPECT_EQ(r->GoodsLostAtDeadline, Decimal::Parse("7.75")) << "GoodsLostAtDeadline";
          EXPECT_EQ(r->ItemsLost, 1008) << "ItemsLost";
        }));
    // site is an integer here and in ConstructionProject, but text in GatheringCycle, where v1 is
    // expected.
    cases.push_back(Server<FacilitySite>(
        "FacilitySite", R"({"facilityId":"v1","zone":1002,"site":1003,"damaged":true,"damageCause":"v5"})",
        [](const Ref<FacilitySite>& r) {
          EXPECT_EQ(r->FacilityId, "v1") << "FacilityId";
          EXPECT_EQ(r->Zone, 1002) << "Zone";
          EXPECT_EQ(r->Site, 1003) << "Site";
          EXPECT_EQ(r->Damaged, true) << "Damaged";
          EXPECT_EQ(r->DamageCause, "v5") << "DamageCause";
        }));
    cases.push_back(Server<FieldPatch>(
        "FieldPatch", R"({"itemId":"v1","artisanId":"v2","points":3.25,"untilTick":5000000004,"expired":true})",
        [](const Ref<FieldPatch>& r) {
          EXPECT_EQ(r->ItemId, "v1") << "ItemId";
          EXPECT_EQ(r->ArtisanId, "v2") << "ArtisanId";
          EXPECT_EQ(r->Points, 3.25) << "Points";
          EXPECT_EQ(r->UntilTick, 5000000004LL) << "UntilTick";
          EXPECT_EQ(r->Expired, true) << "Expired";
        }));
    cases.push_back(Server<FinalAssaultState>("FinalAssaultState", R"({"id":"v1","zone":1002,"wave":1003})",
                                              [](const Ref<FinalAssaultState>& r) {
                                                EXPECT_EQ(r->Id, "v1") << "Id";
                                                EXPECT_EQ(r->Zone, 1002) << "Zone";
                                                EXPECT_EQ(r->Wave, 1003) << "Wave";
                                              }));
    cases.push_back(Server<FinalStandState>(
        "FinalStandState",
        R"({"active":true,"startedTick":5000000002,"startZone":1003,"overrunZones":1004,"breakthrough":[{}],"homeEnemies":[{}],"lineIds":["e7"],"homeCasualties":1008,"reservesCommitted":1009,"strongestThreat":10.25,"strongestTemplateId":"v11","recoveryUntilTick":5000000012,"recoveryAllowance":1013,"standsWon":1014,"lastValorAwarded":1015})",
        [](const Ref<FinalStandState>& r) {
          EXPECT_EQ(r->Active, true) << "Active";
          EXPECT_EQ(r->StartedTick, 5000000002LL) << "StartedTick";
          EXPECT_EQ(r->StartZone, 1003) << "StartZone";
          EXPECT_EQ(r->OverrunZones, 1004) << "OverrunZones";
          EXPECT_EQ(r->Breakthrough.Count(), 1u) << "Breakthrough";
          EXPECT_EQ(r->HomeEnemies.Count(), 1u) << "HomeEnemies";
          EXPECT_EQ(r->LineIds.Count(), 1u) << "LineIds";
          EXPECT_EQ(r->HomeCasualties, 1008) << "HomeCasualties";
          EXPECT_EQ(r->ReservesCommitted, 1009) << "ReservesCommitted";
          EXPECT_EQ(r->StrongestThreat, 10.25) << "StrongestThreat";
          EXPECT_EQ(r->StrongestTemplateId, "v11") << "StrongestTemplateId";
          // RecoveryUntilTick and RecoveryAllowance are neighbours of different widths. If the two
          // were crossed, 5000000012 would be offered to the field that expects 1013, a number
          // that a 32-bit integer cannot hold.
          EXPECT_EQ(r->RecoveryUntilTick, 5000000012LL) << "RecoveryUntilTick";
          EXPECT_EQ(r->RecoveryAllowance, 1013) << "RecoveryAllowance";
          EXPECT_EQ(r->StandsWon, 1014) << "StandsWon";
          EXPECT_EQ(r->LastValorAwarded, 1015) << "LastValorAwarded";
        }));
    // perHour is a Decimal, while outputPerHour in TroopDisplay is an optional double. The first
    // needs Parse on the expected side, the second value_or and a plain literal.
    cases.push_back(Server<FlowLine>("FlowLine", R"({"source":"v1","perHour":2.75})", [](const Ref<FlowLine>& r) {
      EXPECT_EQ(r->Source, "v1") << "Source";
      EXPECT_EQ(r->PerHour, Decimal::Parse("2.75")) << "PerHour";
    }));
    cases.push_back(Server<FormationState>("FormationState", R"({"ranks":1001,"section":1002,"squads":[{}]})",
                                           [](const Ref<FormationState>& r) {
                                             EXPECT_EQ(r->Ranks, 1001) << "Ranks";
                                             EXPECT_EQ(r->Section, 1002) << "Section";
                                             EXPECT_EQ(r->Squads.Count(), 1u) << "Squads";
                                           }));
    // stock maps to fractions here and to whole numbers in KennelState, where k1 holds 7001. The
    // entry's form goes with the record's map type and not with the member's name.
    cases.push_back(Server<ForwardDepotStock>("ForwardDepotStock",
                                              R"({"zone":1001,"stock":{"k2":2.5},"protected":{"k3":3.5}})",
                                              [](const Ref<ForwardDepotStock>& r) {
                                                EXPECT_EQ(r->Zone, 1001) << "Zone";
                                                EXPECT_EQ(r->Stock.Count(), 1u) << "Stock";
                                                EXPECT_EQ(r->Protected.Count(), 1u) << "Protected";
                                              }));
    // tick and sequence are the first and last members and have the same 64-bit type, so a crossed
    // pair would read without complaint. Only 5000000001 against 5000000005 tells them apart.
    cases.push_back(Server<GameEvent>(
        "GameEvent", R"({"tick":5000000001,"message":"v2","category":"v3","subject":"v4","sequence":5000000005})",
        [](const Ref<GameEvent>& r) {
          EXPECT_EQ(r->Tick, 5000000001LL) << "Tick";
          EXPECT_EQ(r->Message, "v2") << "Message";
          EXPECT_EQ(r->Category, "v3") << "Category";
          EXPECT_EQ(r->Subject, "v4") << "Subject";
          EXPECT_EQ(r->Sequence, 5000000005LL) << "Sequence";
        }));
    // Eight doubles run from elapsed at 3.25 to staminaDraw at 10.25, and the three members named
    // for ticks are among them. completed, just ahead, is a 64-bit whole number although its name
    // does not mention ticks, so it gets 5000000002.
    cases.push_back(Server<GatheringCycle>(
        "GatheringCycle",
        R"({"site":"v1","completed":5000000002,"elapsed":3.25,"workTicks":4.25,"loadTicks":5.25,"travelTicks":6.25,"yield":7.25,"factor":8.25,"wearScale":9.25,"staminaDraw":10.25,"technique":"v11","pending":"v12","batchId":"v13","pendingBatchId":"v14","standCycles":1015,"standActive":true,"sizedLoads":1017,"loadsActive":true})",
        [](const Ref<GatheringCycle>& r) {
          EXPECT_EQ(r->Site, "v1") << "Site";
          EXPECT_EQ(r->Completed, 5000000002LL) << "Completed";
          EXPECT_EQ(r->Elapsed, 3.25) << "Elapsed";
          EXPECT_EQ(r->WorkTicks, 4.25) << "WorkTicks";
          EXPECT_EQ(r->LoadTicks, 5.25) << "LoadTicks";
          EXPECT_EQ(r->TravelTicks, 6.25) << "TravelTicks";
          EXPECT_EQ(r->Yield, 7.25) << "Yield";
          EXPECT_EQ(r->Factor, 8.25) << "Factor";
          EXPECT_EQ(r->WearScale, 9.25) << "WearScale";
          EXPECT_EQ(r->StaminaDraw, 10.25) << "StaminaDraw";
          EXPECT_EQ(r->Technique, "v11") << "Technique";
          // Pending, BatchId and PendingBatchId are separate texts whose names overlap. A contract
          // entry copied from one of them and left bound to another brings v12, v13 or v14 to the
          // wrong field, and the digit shows which entry it was.
          EXPECT_EQ(r->Pending, "v12") << "Pending";
          EXPECT_EQ(r->BatchId, "v13") << "BatchId";
          EXPECT_EQ(r->PendingBatchId, "v14") << "PendingBatchId";
          // StandCycles and SizedLoads are each followed by a flag of their own. The flags take
          // places 16 and 18, so the numbers step from 1015 to 1017.
          EXPECT_EQ(r->StandCycles, 1015) << "StandCycles";
          EXPECT_EQ(r->StandActive, true) << "StandActive";
          EXPECT_EQ(r->SizedLoads, 1017) << "SizedLoads";
          EXPECT_EQ(r->LoadsActive, true) << "LoadsActive";
        }));
    // One list is the whole record. If its name were missed, the record would still come out
    // non-null, so it is the count and not the null test in Server that shows whether batches was
    // read. WorkQueueState at the end of the table is the same.
    cases.push_back(Server<GatheringSites>("GatheringSites", R"({"batches":[{}]})", [](const Ref<GatheringSites>& r) {
      EXPECT_EQ(r->Batches.Count(), 1u) << "Batches";
    }));
    cases.push_back(Server<GearDelivery>(
        "GearDelivery",
        R"({"itemId":"v1","runnerId":"v2","troopId":"v3","slot":"v4","returningItemId":"v5","arrivalTick":5000000006,"returnTick":5000000007,"delivered":true,"strandedAtExchange":true,"purpose":"v10"})",
        [](const Ref<GearDelivery>& r) {
          EXPECT_EQ(r->ItemId, "v1") << "ItemId";
          EXPECT_EQ(r->RunnerId, "v2") << "RunnerId";
          EXPECT_EQ(r->TroopId, "v3") << "TroopId";
          EXPECT_EQ(r->Slot, "v4") << "Slot";
          EXPECT_EQ(r->ReturningItemId, "v5") << "ReturningItemId";
          EXPECT_EQ(r->ArrivalTick, 5000000006LL) << "ArrivalTick";
          EXPECT_EQ(r->ReturnTick, 5000000007LL) << "ReturnTick";
          EXPECT_EQ(r->Delivered, true) << "Delivered";
          EXPECT_EQ(r->StrandedAtExchange, true) << "StrandedAtExchange";
          EXPECT_EQ(r->Purpose, "v10") << "Purpose";
        }));
    cases.push_back(Server<KennelState>("KennelState",
                                        R"({"stock":{"k1":7001},"restockedTick":5000000002,"purchased":1003})",
                                        [](const Ref<KennelState>& r) {
                                          EXPECT_EQ(r->Stock.Count(), 1u) << "Stock";
                                          EXPECT_EQ(r->RestockedTick, 5000000002LL) << "RestockedTick";
                                          EXPECT_EQ(r->Purchased, 1003) << "Purchased";
                                        }));
    // Six integers and nothing else, 1001 to 1006. The types give no help here: any two of them
    // could be crossed and the text would still read, so the values alone have to show it.
    cases.push_back(Server<LegacyRecord>(
        "LegacyRecord",
        R"({"finalStandsWon":1001,"finalStandsLost":1002,"highestZone":1003,"toursCompleted":1004,"bundlesBought":1005,"boostsBought":1006})",
        [](const Ref<LegacyRecord>& r) {
          EXPECT_EQ(r->FinalStandsWon, 1001) << "FinalStandsWon";
          EXPECT_EQ(r->FinalStandsLost, 1002) << "FinalStandsLost";
          EXPECT_EQ(r->HighestZone, 1003) << "HighestZone";
          EXPECT_EQ(r->ToursCompleted, 1004) << "ToursCompleted";
          EXPECT_EQ(r->BundlesBought, 1005) << "BundlesBought";
          EXPECT_EQ(r->BoostsBought, 1006) << "BoostsBought";
        }));
    // record and history stand side by side and are treated differently. record exists in a new
    // LegacyState and is cleared by null, while history is a list and gets one empty record, so
    // its count becomes 1.
    cases.push_back(Server<LegacyState>(
        "LegacyState",
        R"({"upgrades":{"k1":7001},"boosts":[{}],"bundleGeneration":1003,"valorSpent":1004,"record":null,"history":[{}],"trophies":[{}]})",
        [](const Ref<LegacyState>& r) {
          EXPECT_EQ(r->Upgrades.Count(), 1u) << "Upgrades";
          EXPECT_EQ(r->Boosts.Count(), 1u) << "Boosts";
          EXPECT_EQ(r->BundleGeneration, 1003) << "BundleGeneration";
          EXPECT_EQ(r->ValorSpent, 1004) << "ValorSpent";
          EXPECT_TRUE(r->Record.IsNull()) << "Record";
          EXPECT_EQ(r->History.Count(), 1u) << "History";
          EXPECT_EQ(r->Trophies.Count(), 1u) << "Trophies";
        }));
    cases.push_back(Server<LogisticsState>(
        "LogisticsState",
        R"({"depots":[{}],"orders":[{}],"caravans":[{}],"posts":{"k4":7004},"caravansDelivered":1005,"stockWeightLost":6.75,"priority":["e7"],"reserves":{"k8":8.5},"autoRecall":[7009],"autoRecalls":1010,"transfersDelivered":1011})",
        [](const Ref<LogisticsState>& r) {
          EXPECT_EQ(r->Depots.Count(), 1u) << "Depots";
          EXPECT_EQ(r->Orders.Count(), 1u) << "Orders";
          EXPECT_EQ(r->Caravans.Count(), 1u) << "Caravans";
          EXPECT_EQ(r->Posts.Count(), 1u) << "Posts";
          EXPECT_EQ(r->CaravansDelivered, 1005) << "CaravansDelivered";
          EXPECT_EQ(r->StockWeightLost, Decimal::Parse("6.75")) << "StockWeightLost";
          EXPECT_EQ(r->Priority.Count(), 1u) << "Priority";
          EXPECT_EQ(r->Reserves.Count(), 1u) << "Reserves";
          // AutoRecall is a list of whole numbers and AutoRecalls a plain integer, one letter
          // apart. With the names exchanged, the array [7009] would be offered to the integer
          // field, which is a value of the wrong kind and makes the read throw instead of reaching
          // these checks.
          EXPECT_EQ(r->AutoRecall.Count(), 1u) << "AutoRecall";
          EXPECT_EQ(r->AutoRecalls, 1010) << "AutoRecalls";
          EXPECT_EQ(r->TransfersDelivered, 1011) << "TransfersDelivered";
        }));
    cases.push_back(Server<LostZone>(
        "LostZone", R"({"zone":1001,"cause":"v2","lostTick":5000000003,"recaptureUntilTick":5000000004})",
        [](const Ref<LostZone>& r) {
          EXPECT_EQ(r->Zone, 1001) << "Zone";
          EXPECT_EQ(r->Cause, "v2") << "Cause";
          EXPECT_EQ(r->LostTick, 5000000003LL) << "LostTick";
          EXPECT_EQ(r->RecaptureUntilTick, 5000000004LL) << "RecaptureUntilTick";
        }));
    // level is a Decimal and rate a double, two types that share one JSON syntax: 1.75 and 2.25
    // would be valid for either. The text cannot show the difference except by the ending; the
    // expected side does, with Parse for one and a plain literal for the other. RecoveryDisplay
    // mixes the two types in the same way.
    cases.push_back(Server<MedicUsage>("MedicUsage", R"({"level":1.75,"rate":2.25})", [](const Ref<MedicUsage>& r) {
      EXPECT_EQ(r->Level, Decimal::Parse("1.75")) << "Level";
      EXPECT_EQ(r->Rate, 2.25) << "Rate";
    }));
    // remainingTicks holds a fraction here, 2.25. In WithdrawalLeg the same name belongs to a
    // 64-bit whole number, 5000000002.
    cases.push_back(Server<MedicalBatch>(
        "MedicalBatch",
        R"({"workerId":"v1","remainingTicks":2.25,"protectedOutput":3.75,"extraOutput":4.75,"techniqueId":"v5"})",
        [](const Ref<MedicalBatch>& r) {
          EXPECT_EQ(r->WorkerId, "v1") << "WorkerId";
          EXPECT_EQ(r->RemainingTicks, 2.25) << "RemainingTicks";
          EXPECT_EQ(r->ProtectedOutput, Decimal::Parse("3.75")) << "ProtectedOutput";
          EXPECT_EQ(r->ExtraOutput, Decimal::Parse("4.75")) << "ExtraOutput";
          EXPECT_EQ(r->TechniqueId, "v5") << "TechniqueId";
        }));
    cases.push_back(Server<MedicalLogisticsState>("MedicalLogisticsState", R"({"trips":[{}],"usage":{"k2":{}}})",
                                                  [](const Ref<MedicalLogisticsState>& r) {
                                                    EXPECT_EQ(r->Trips.Count(), 1u) << "Trips";
                                                    EXPECT_EQ(r->Usage.Count(), 1u) << "Usage";
                                                  }));
    cases.push_back(Server<MedicalRefillPolicy>(
        "MedicalRefillPolicy", R"({"enabled":true,"threshold":2.75,"load":3.75,"route":"v4","emergency":true})",
        [](const Ref<MedicalRefillPolicy>& r) {
          EXPECT_EQ(r->Enabled, true) << "Enabled";
          EXPECT_EQ(r->Threshold, Decimal::Parse("2.75")) << "Threshold";
          EXPECT_EQ(r->Load, Decimal::Parse("3.75")) << "Load";
          EXPECT_EQ(r->Route, "v4") << "Route";
          EXPECT_EQ(r->Emergency, true) << "Emergency";
        }));
    // Three Decimals with related names stand together, 6.75 to 8.75. The two zones are further
    // apart: sourceZone is fifth, 1005, and zone is ninth, 1009, with the amounts between them, so
    // their numbers are not consecutive.
    cases.push_back(Server<MedicalRefillTrip>(
        "MedicalRefillTrip",
        R"({"id":"v1","runnerId":"v2","medicId":"v3","additionalMedicIds":["e4"],"sourceZone":1005,"amount":6.75,"protectedAmount":7.75,"originalAmount":8.75,"zone":1009,"arrivalTick":5000000010,"returnTick":5000000011,"delivered":true,"refuge":true})",
        [](const Ref<MedicalRefillTrip>& r) {
          EXPECT_EQ(r->Id, "v1") << "Id";
          EXPECT_EQ(r->RunnerId, "v2") << "RunnerId";
          EXPECT_EQ(r->MedicId, "v3") << "MedicId";
          EXPECT_EQ(r->AdditionalMedicIds.Count(), 1u) << "AdditionalMedicIds";
          EXPECT_EQ(r->SourceZone, 1005) << "SourceZone";
          EXPECT_EQ(r->Amount, Decimal::Parse("6.75")) << "Amount";
          EXPECT_EQ(r->ProtectedAmount, Decimal::Parse("7.75")) << "ProtectedAmount";
          EXPECT_EQ(r->OriginalAmount, Decimal::Parse("8.75")) << "OriginalAmount";
          EXPECT_EQ(r->Zone, 1009) << "Zone";
          EXPECT_EQ(r->ArrivalTick, 5000000010LL) << "ArrivalTick";
          EXPECT_EQ(r->ReturnTick, 5000000011LL) << "ReturnTick";
          EXPECT_EQ(r->Delivered, true) << "Delivered";
          EXPECT_EQ(r->Refuge, true) << "Refuge";
        }));
    cases.push_back(Server<MedicalWorkState>(
        "MedicalWorkState",
        R"({"batches":[{}],"packagedDoses":2.75,"compoundingTimber":3.75,"compoundingGold":4.75,"quietRestUntilTick":5000000005,"quietRestTicks":5000000006,"quietRestAttendantId":"v7"})",
        [](const Ref<MedicalWorkState>& r) {
          EXPECT_EQ(r->Batches.Count(), 1u) << "Batches";
          EXPECT_EQ(r->PackagedDoses, Decimal::Parse("2.75")) << "PackagedDoses";
          EXPECT_EQ(r->CompoundingTimber, Decimal::Parse("3.75")) << "CompoundingTimber";
          EXPECT_EQ(r->CompoundingGold, Decimal::Parse("4.75")) << "CompoundingGold";
          // QuietRestUntilTick and QuietRestTicks have the same 64-bit type, though one is named
          // as a moment and the other as a length. The read cannot tell them apart; the last
          // digits 5 and 6 do.
          EXPECT_EQ(r->QuietRestUntilTick, 5000000005LL) << "QuietRestUntilTick";
          EXPECT_EQ(r->QuietRestTicks, 5000000006LL) << "QuietRestTicks";
          EXPECT_EQ(r->QuietRestAttendantId, "v7") << "QuietRestAttendantId";
        }));
    cases.push_back(Server<NationalCompanyState>("NationalCompanyState",
                                                 R"({"tours":[{}],"donations":[{}],"couriers":[{}]})",
                                                 [](const Ref<NationalCompanyState>& r) {
                                                   EXPECT_EQ(r->Tours.Count(), 1u) << "Tours";
                                                   EXPECT_EQ(r->Donations.Count(), 1u) << "Donations";
                                                   EXPECT_EQ(r->Couriers.Count(), 1u) << "Couriers";
                                                 }));
    cases.push_back(Server<NationalCourierTrip>(
        "NationalCourierTrip",
        R"({"id":"v1","sectorId":"v2","medicId":"v3","tourDoses":4.75,"reserveDoses":5.75,"dispatchTick":5000000006,"arrivalTick":5000000007,"returnTick":5000000008,"delivered":true,"deliveredDoses":10.75})",
        [](const Ref<NationalCourierTrip>& r) {
          EXPECT_EQ(r->Id, "v1") << "Id";
          EXPECT_EQ(r->SectorId, "v2") << "SectorId";
          EXPECT_EQ(r->MedicId, "v3") << "MedicId";
          EXPECT_EQ(r->TourDoses, Decimal::Parse("4.75")) << "TourDoses";
          EXPECT_EQ(r->ReserveDoses, Decimal::Parse("5.75")) << "ReserveDoses";
          EXPECT_EQ(r->DispatchTick, 5000000006LL) << "DispatchTick";
          EXPECT_EQ(r->ArrivalTick, 5000000007LL) << "ArrivalTick";
          EXPECT_EQ(r->ReturnTick, 5000000008LL) << "ReturnTick";
          EXPECT_EQ(r->Delivered, true) << "Delivered";
          EXPECT_EQ(r->DeliveredDoses, Decimal::Parse("10.75")) << "DeliveredDoses";
        }));
    // The amounts are not meant to balance: consumed, 7.75, is larger than amount, 6.75, because
    // the numbers only count places. The read is expected to take the record as given, so a sum
    // check added to the contract would make this case fail.
    cases.push_back(Server<NationalDonation>(
        "NationalDonation",
        R"({"id":"v1","sequence":5000000002,"event":1003,"purpose":"v4","resource":"v5","amount":6.75,"consumed":7.75,"returned":8.75,"settled":true})",
        [](const Ref<NationalDonation>& r) {
          EXPECT_EQ(r->Id, "v1") << "Id";
          EXPECT_EQ(r->Sequence, 5000000002LL) << "Sequence";
          EXPECT_EQ(r->Event, 1003) << "Event";
          EXPECT_EQ(r->Purpose, "v4") << "Purpose";
          EXPECT_EQ(r->Resource, "v5") << "Resource";
          EXPECT_EQ(r->Amount, Decimal::Parse("6.75")) << "Amount";
          EXPECT_EQ(r->Consumed, Decimal::Parse("7.75")) << "Consumed";
          EXPECT_EQ(r->Returned, Decimal::Parse("8.75")) << "Returned";
          EXPECT_EQ(r->Settled, true) << "Settled";
        }));
    // Two floating types share one record. center and radius are floats and end in .5, damage and
    // slowPower are doubles and end in .25, and the f suffix on the expected side goes with the
    // first pair only.
    cases.push_back(Server<PendingAreaCast>(
        "PendingAreaCast",
        R"({"abilityId":"v1","casterId":"v2","ownerCompanyId":"v3","center":4.5,"radius":5.5,"maxTargets":1006,"damage":7.25,"slowPower":8.25,"slowTicks":5000000009,"resolveTick":5000000010})",
        [](const Ref<PendingAreaCast>& r) {
          EXPECT_EQ(r->AbilityId, "v1") << "AbilityId";
          EXPECT_EQ(r->CasterId, "v2") << "CasterId";
          EXPECT_EQ(r->OwnerCompanyId, "v3") << "OwnerCompanyId";
          EXPECT_EQ(r->Center, 4.5f) << "Center";
          EXPECT_EQ(r->Radius, 5.5f) << "Radius";
          EXPECT_EQ(r->MaxTargets, 1006) << "MaxTargets";
          EXPECT_EQ(r->Damage, 7.25) << "Damage";
          EXPECT_EQ(r->SlowPower, 8.25) << "SlowPower";
          EXPECT_EQ(r->SlowTicks, 5000000009LL) << "SlowTicks";
          EXPECT_EQ(r->ResolveTick, 5000000010LL) << "ResolveTick";
        }));
    cases.push_back(Server<ProgressionState>(
        "ProgressionState",
        R"({"discipline":"v1","heldJobs":["e2"],"course":{},"pendingPromotionJobId":"v4","retainedCourseTicks":{"k5":7005},"workExperience":6.25})",
        [](const Ref<ProgressionState>& r) {
          EXPECT_EQ(r->Discipline, "v1") << "Discipline";
          EXPECT_EQ(r->HeldJobs.Count(), 1u) << "HeldJobs";
          EXPECT_FALSE(r->Course.IsNull()) << "Course";
          EXPECT_EQ(r->PendingPromotionJobId, "v4") << "PendingPromotionJobId";
          // The name speaks of ticks, but this is a map, so its value follows the rule for
          // entries, 7005, and not the 5000000000 range used for single tick members.
          EXPECT_EQ(r->RetainedCourseTicks.Count(), 1u) << "RetainedCourseTicks";
          EXPECT_EQ(r->WorkExperience, 6.25) << "WorkExperience";
        }));
    cases.push_back(Server<QueuedWork>(
        "QueuedWork",
        R"({"id":"v1","kind":"v2","workerId":"v3","subject":"v4","remaining":5.75,"total":6.75,"waiting":"v7","nextAttemptTick":5000000008})",
        [](const Ref<QueuedWork>& r) {
          EXPECT_EQ(r->Id, "v1") << "Id";
          EXPECT_EQ(r->Kind, "v2") << "Kind";
          EXPECT_EQ(r->WorkerId, "v3") << "WorkerId";
          EXPECT_EQ(r->Subject, "v4") << "Subject";
          EXPECT_EQ(r->Remaining, Decimal::Parse("5.75")) << "Remaining";
          EXPECT_EQ(r->Total, Decimal::Parse("6.75")) << "Total";
          EXPECT_EQ(r->Waiting, "v7") << "Waiting";
          EXPECT_EQ(r->NextAttemptTick, 5000000008LL) << "NextAttemptTick";
        }));
    cases.push_back(Server<RecoveryDisplay>(
        "RecoveryDisplay", R"({"attendantId":"v1","bonusHealthPerSecond":2.25,"medicalPerBonusHealth":3.75})",
        [](const Ref<RecoveryDisplay>& r) {
          EXPECT_EQ(r->AttendantId, "v1") << "AttendantId";
          EXPECT_EQ(r->BonusHealthPerSecond, 2.25) << "BonusHealthPerSecond";
          EXPECT_EQ(r->MedicalPerBonusHealth, Decimal::Parse("3.75")) << "MedicalPerBonusHealth";
        }));
    // name, career, trait, potential and aptitudes occur in TroopState as well, at other places:
    // trait is fourth here and seventh there, so v4 is expected in one case and v7 in the other.
    // Each record binds these names in its own contract.
    cases.push_back(Server<RecruitCandidate>(
        "RecruitCandidate",
        R"({"id":"v1","name":"v2","career":"v3","trait":"v4","potential":"v5","cost":6.75,"unusual":true,"aptitudes":{"k8":7008}})",
        [](const Ref<RecruitCandidate>& r) {
          EXPECT_EQ(r->Id, "v1") << "Id";
          EXPECT_EQ(r->Name, "v2") << "Name";
          EXPECT_EQ(r->Career, "v3") << "Career";
          EXPECT_EQ(r->Trait, "v4") << "Trait";
          EXPECT_EQ(r->Potential, "v5") << "Potential";
          EXPECT_EQ(r->Cost, Decimal::Parse("6.75")) << "Cost";
          EXPECT_EQ(r->Unusual, true) << "Unusual";
          EXPECT_EQ(r->Aptitudes.Count(), 1u) << "Aptitudes";
        }));
    cases.push_back(Server<RepairOrder>("RepairOrder", R"({"itemId":"v1","completesTick":5000000002})",
                                        [](const Ref<RepairOrder>& r) {
                                          EXPECT_EQ(r->ItemId, "v1") << "ItemId";
                                          EXPECT_EQ(r->CompletesTick, 5000000002LL) << "CompletesTick";
                                        }));
    // artisanId comes before itemId here, while FieldPatch has them the other way round. v1 is
    // therefore the artisan in this case and the item in that one.
    cases.push_back(Server<RepairTechniqueJob>("RepairTechniqueJob",
                                               R"({"artisanId":"v1","itemId":"v2","abilityId":"v3"})",
                                               [](const Ref<RepairTechniqueJob>& r) {
                                                 EXPECT_EQ(r->ArtisanId, "v1") << "ArtisanId";
                                                 EXPECT_EQ(r->ItemId, "v2") << "ItemId";
                                                 EXPECT_EQ(r->AbilityId, "v3") << "AbilityId";
                                               }));
    // lastSequence, acknowledgedSequence and lastAcknowledgedTick share parts of their names and
    // have one type, so 1, 2 and 3 as last digits are what separates them. totals is a map here,
    // unlike the nested record of that name in EvacuationState, so it gets an entry and not null.
    cases.push_back(Server<ReportState>(
        "ReportState",
        R"({"lastSequence":5000000001,"acknowledgedSequence":5000000002,"lastAcknowledgedTick":5000000003,"killsAtAcknowledge":1004,"totals":{"k5":7005},"acknowledgedTotals":{"k6":7006},"highlights":[{}]})",
        [](const Ref<ReportState>& r) {
          EXPECT_EQ(r->LastSequence, 5000000001LL) << "LastSequence";
          EXPECT_EQ(r->AcknowledgedSequence, 5000000002LL) << "AcknowledgedSequence";
          EXPECT_EQ(r->LastAcknowledgedTick, 5000000003LL) << "LastAcknowledgedTick";
          EXPECT_EQ(r->KillsAtAcknowledge, 1004) << "KillsAtAcknowledge";
          EXPECT_EQ(r->Totals.Count(), 1u) << "Totals";
          EXPECT_EQ(r->AcknowledgedTotals.Count(), 1u) << "AcknowledgedTotals";
          EXPECT_EQ(r->Highlights.Count(), 1u) << "Highlights";
        }));
    cases.push_back(Server<ResourceForecast>("ResourceForecast", R"({"gains":[{}],"losses":[{}]})",
                                             [](const Ref<ResourceForecast>& r) {
                                               EXPECT_EQ(r->Gains.Count(), 1u) << "Gains";
                                               EXPECT_EQ(r->Losses.Count(), 1u) << "Losses";
                                             }));
    cases.push_back(Server<ShipmentState>(
        "ShipmentState",
        R"({"runnerId":"v1","resource":"v2","amount":3.75,"toExchange":true,"arrivalTick":5000000005,"returnTick":5000000006,"delivered":true,"strandedAtExchange":true})",
        [](const Ref<ShipmentState>& r) {
          EXPECT_EQ(r->RunnerId, "v1") << "RunnerId";
          EXPECT_EQ(r->Resource, "v2") << "Resource";
          EXPECT_EQ(r->Amount, Decimal::Parse("3.75")) << "Amount";
          EXPECT_EQ(r->ToExchange, true) << "ToExchange";
          EXPECT_EQ(r->ArrivalTick, 5000000005LL) << "ArrivalTick";
          EXPECT_EQ(r->ReturnTick, 5000000006LL) << "ReturnTick";
          EXPECT_EQ(r->Delivered, true) << "Delivered";
          EXPECT_EQ(r->StrandedAtExchange, true) << "StrandedAtExchange";
        }));
    // Eight of the twelve members are texts, in two runs: v1 to v5, then v8 to v10 after the two
    // Decimals. A failure that shows v9 for WorkerId means the value of carrierId arrived in its
    // place.
    cases.push_back(Server<SiteBatch>(
        "SiteBatch",
        R"({"id":"v1","kind":"v2","facility":"v3","assignment":"v4","resource":"v5","amount":6.75,"reserved":7.75,"workerId":"v8","carrierId":"v9","state":"v10","lastWorkTick":5000000011,"dueTick":5000000012})",
        [](const Ref<SiteBatch>& r) {
          EXPECT_EQ(r->Id, "v1") << "Id";
          EXPECT_EQ(r->Kind, "v2") << "Kind";
          EXPECT_EQ(r->Facility, "v3") << "Facility";
          EXPECT_EQ(r->Assignment, "v4") << "Assignment";
          EXPECT_EQ(r->Resource, "v5") << "Resource";
          EXPECT_EQ(r->Amount, Decimal::Parse("6.75")) << "Amount";
          EXPECT_EQ(r->Reserved, Decimal::Parse("7.75")) << "Reserved";
          EXPECT_EQ(r->WorkerId, "v8") << "WorkerId";
          EXPECT_EQ(r->CarrierId, "v9") << "CarrierId";
          EXPECT_EQ(r->State, "v10") << "State";
          EXPECT_EQ(r->LastWorkTick, 5000000011LL) << "LastWorkTick";
          EXPECT_EQ(r->DueTick, 5000000012LL) << "DueTick";
        }));
    cases.push_back(Server<SmithingState>(
        "SmithingState",
        R"({"rapidService":true,"extraTimberAllowance":2.75,"extraIronAllowance":3.75,"lastRecipe":{"k4":"e4"},"repairJobs":[{}],"patchKits":{"k6":6.5},"patches":[{}]})",
        [](const Ref<SmithingState>& r) {
          EXPECT_EQ(r->RapidService, true) << "RapidService";
          EXPECT_EQ(r->ExtraTimberAllowance, Decimal::Parse("2.75")) << "ExtraTimberAllowance";
          EXPECT_EQ(r->ExtraIronAllowance, Decimal::Parse("3.75")) << "ExtraIronAllowance";
          // LastRecipe maps text to text, so its entry is e4 under k4 and no number is involved.
          // The letter e marks an entry in a container, v a single text member. Escorts in
          // TransportState and Promotions in TroopDisplay have the same form.
          EXPECT_EQ(r->LastRecipe.Count(), 1u) << "LastRecipe";
          EXPECT_EQ(r->RepairJobs.Count(), 1u) << "RepairJobs";
          EXPECT_EQ(r->PatchKits.Count(), 1u) << "PatchKits";
          EXPECT_EQ(r->Patches.Count(), 1u) << "Patches";
        }));
    // chosenCells is a map and emergencyCells a list, both of whole numbers. Their entries use the
    // same 7000 range, 7002 and 7005, and only the brackets in the text show which container is
    // expected.
    cases.push_back(Server<SquadFormationState>(
        "SquadFormationState",
        R"({"squad":1001,"chosenCells":{"k2":7002},"originalFrontTroopIds":["e3"],"emergencyReshaped":true,"emergencyCells":[7005]})",
        [](const Ref<SquadFormationState>& r) {
          EXPECT_EQ(r->Squad, 1001) << "Squad";
          EXPECT_EQ(r->ChosenCells.Count(), 1u) << "ChosenCells";
          EXPECT_EQ(r->OriginalFrontTroopIds.Count(), 1u) << "OriginalFrontTroopIds";
          EXPECT_EQ(r->EmergencyReshaped, true) << "EmergencyReshaped";
          EXPECT_EQ(r->EmergencyCells.Count(), 1u) << "EmergencyCells";
        }));
    // timber and iron follow route here, but in StockTransfer the five goods stand together ahead
    // of it. So food is 3.75 here and 2.75 there, and timber is 7.75 here and 5.75 there; the
    // expected values of the two cases are not interchangeable.
    cases.push_back(Server<StockOrder>(
        "StockOrder",
        R"({"zone":1001,"enabled":true,"food":3.75,"gold":4.75,"medical":5.75,"route":"v6","timber":7.75,"iron":8.75})",
        [](const Ref<StockOrder>& r) {
          EXPECT_EQ(r->Zone, 1001) << "Zone";
          EXPECT_EQ(r->Enabled, true) << "Enabled";
          EXPECT_EQ(r->Food, Decimal::Parse("3.75")) << "Food";
          EXPECT_EQ(r->Gold, Decimal::Parse("4.75")) << "Gold";
          EXPECT_EQ(r->Medical, Decimal::Parse("5.75")) << "Medical";
          EXPECT_EQ(r->Route, "v6") << "Route";
          EXPECT_EQ(r->Timber, Decimal::Parse("7.75")) << "Timber";
          EXPECT_EQ(r->Iron, Decimal::Parse("8.75")) << "Iron";
        }));
    cases.push_back(Server<StockTransfer>(
        "StockTransfer",
        R"({"to":1001,"food":2.75,"gold":3.75,"medical":4.75,"timber":5.75,"iron":6.75,"items":["e7"],"route":"v8"})",
        [](const Ref<StockTransfer>& r) {
          // To is a plain integer in this record, while the To of TransportLeg is an optional
          // double.
          EXPECT_EQ(r->To, 1001) << "To";
          EXPECT_EQ(r->Food, Decimal::Parse("2.75")) << "Food";
          EXPECT_EQ(r->Gold, Decimal::Parse("3.75")) << "Gold";
          EXPECT_EQ(r->Medical, Decimal::Parse("4.75")) << "Medical";
          EXPECT_EQ(r->Timber, Decimal::Parse("5.75")) << "Timber";
          EXPECT_EQ(r->Iron, Decimal::Parse("6.75")) << "Iron";
          EXPECT_EQ(r->Items.Count(), 1u) << "Items";
          EXPECT_EQ(r->Route, "v8") << "Route";
        }));
    // heldZones lists whole numbers and lostZones lists records, so one gets 7001 and the other an
    // empty object. The entry must be of the kind the list holds, or the read throws before the
    // counts are looked at.
    cases.push_back(Server<TerritoryState>("TerritoryState",
                                           R"({"heldZones":[7001],"lostZones":[{}],"recaptures":1003})",
                                           [](const Ref<TerritoryState>& r) {
                                             EXPECT_EQ(r->HeldZones.Count(), 1u) << "HeldZones";
                                             EXPECT_EQ(r->LostZones.Count(), 1u) << "LostZones";
                                             EXPECT_EQ(r->Recaptures, 1003) << "Recaptures";
                                           }));
    cases.push_back(
        Server<ThreatEntry>("ThreatEntry", R"({"troopId":"v1","value":2.25})", [](const Ref<ThreatEntry>& r) {
          EXPECT_EQ(r->TroopId, "v1") << "TroopId";
          EXPECT_EQ(r->Value, 2.25) << "Value";
        }));
    // legacy is a flag in this record, while CompanyState has a nested record under the same name,
    // given as null. Near the end contribution is a double and courierDelivered a Decimal, so
    // 16.25 and 17.75 end differently although they stand side by side.
    cases.push_back(Server<TourEnrollment>(
        "TourEnrollment",
        R"({"id":"v1","troopId":"v2","event":1003,"tier":"v4","duty":"v5","status":"v6","prepaidFood":7.75,"prepaidGold":8.75,"protectedFood":9.75,"protectedGold":10.75,"startTick":5000000011,"returnTick":5000000012,"legacy":true,"sectorWon":true,"fallen":true,"contribution":16.25,"courierDelivered":17.75,"reason":"v18"})",
        [](const Ref<TourEnrollment>& r) {
          EXPECT_EQ(r->Id, "v1") << "Id";
          EXPECT_EQ(r->TroopId, "v2") << "TroopId";
          EXPECT_EQ(r->Event, 1003) << "Event";
          EXPECT_EQ(r->Tier, "v4") << "Tier";
          EXPECT_EQ(r->Duty, "v5") << "Duty";
          EXPECT_EQ(r->Status, "v6") << "Status";
          EXPECT_EQ(r->PrepaidFood, Decimal::Parse("7.75")) << "PrepaidFood";
          EXPECT_EQ(r->PrepaidGold, Decimal::Parse("8.75")) << "PrepaidGold";
          EXPECT_EQ(r->ProtectedFood, Decimal::Parse("9.75")) << "ProtectedFood";
          EXPECT_EQ(r->ProtectedGold, Decimal::Parse("10.75")) << "ProtectedGold";
          EXPECT_EQ(r->StartTick, 5000000011LL) << "StartTick";
          EXPECT_EQ(r->ReturnTick, 5000000012LL) << "ReturnTick";
          EXPECT_EQ(r->Legacy, true) << "Legacy";
          EXPECT_EQ(r->SectorWon, true) << "SectorWon";
          EXPECT_EQ(r->Fallen, true) << "Fallen";
          EXPECT_EQ(r->Contribution, 16.25) << "Contribution";
          EXPECT_EQ(r->CourierDelivered, Decimal::Parse("17.75")) << "CourierDelivered";
          EXPECT_EQ(r->Reason, "v18") << "Reason";
        }));
    cases.push_back(Server<TransportEncounter>(
        "TransportEncounter", R"({"startedTick":5000000001,"escapeTick":5000000002,"enemies":[{}],"home":true})",
        [](const Ref<TransportEncounter>& r) {
          EXPECT_EQ(r->StartedTick, 5000000001LL) << "StartedTick";
          EXPECT_EQ(r->EscapeTick, 5000000002LL) << "EscapeTick";
          EXPECT_EQ(r->Enemies.Count(), 1u) << "Enemies";
          EXPECT_EQ(r->Home, true) << "Home";
        }));
    cases.push_back(Server<TransportLeg>(
        "TransportLeg",
        R"({"id":"v1","kind":"v2","runnerId":"v3","zone":1004,"from":5.25,"to":6.25,"legTicks":5000000007,"route":"v8","response":"v9","escortIds":["e10"],"outStartTick":5000000011,"returning":true,"returnStartTick":5000000013,"turnDistance":14.25,"threatened":true,"escaped":true,"refuge":true,"orphaned":true,"escortReturnTick":5000000019,"encounter":{},"exchange":true,"holding":true,"returnedResource":"v23","returnedAmount":24.75})",
        [](const Ref<TransportLeg>& r) {
          EXPECT_EQ(r->Id, "v1") << "Id";
          EXPECT_EQ(r->Kind, "v2") << "Kind";
          EXPECT_EQ(r->RunnerId, "v3") << "RunnerId";
          EXPECT_EQ(r->Zone, 1004) << "Zone";
          EXPECT_EQ(r->From, 5.25) << "From";
          // From is a plain double and To an optional one. The fallback of 0 differs from 6.25, so
          // a missing value fails the comparison cleanly.
          EXPECT_EQ(r->To.value_or(0), 6.25) << "To";
          EXPECT_EQ(r->LegTicks, 5000000007LL) << "LegTicks";
          EXPECT_EQ(r->Route, "v8") << "Route";
          EXPECT_EQ(r->Response, "v9") << "Response";
          EXPECT_EQ(r->EscortIds.Count(), 1u) << "EscortIds";
          EXPECT_EQ(r->OutStartTick, 5000000011LL) << "OutStartTick";
          EXPECT_EQ(r->Returning, true) << "Returning";
          EXPECT_EQ(r->ReturnStartTick, 5000000013LL) << "ReturnStartTick";
          EXPECT_EQ(r->TurnDistance, 14.25) << "TurnDistance";
          // Four flags stand in a row, from Threatened to Orphaned, in places 15 to 18. They carry
          // no number, but they still count, which is why the tick after them ends in 19.
          EXPECT_EQ(r->Threatened, true) << "Threatened";
          EXPECT_EQ(r->Escaped, true) << "Escaped";
          EXPECT_EQ(r->Refuge, true) << "Refuge";
          EXPECT_EQ(r->Orphaned, true) << "Orphaned";
          EXPECT_EQ(r->EscortReturnTick, 5000000019LL) << "EscortReturnTick";
          EXPECT_FALSE(r->Encounter.IsNull()) << "Encounter";
          EXPECT_EQ(r->Exchange, true) << "Exchange";
          EXPECT_EQ(r->Holding, true) << "Holding";
          EXPECT_EQ(r->ReturnedResource, "v23") << "ReturnedResource";
          EXPECT_EQ(r->ReturnedAmount, Decimal::Parse("24.75")) << "ReturnedAmount";
        }));
    // escorts is a map and gets an entry, escortTarget is a single text and gets v8. The four
    // integers between them, 1004 to 1007, are counters of one type that only their values keep
    // apart.
    cases.push_back(Server<TransportState>(
        "TransportState",
        R"({"defaultResponse":"v1","escorts":{"k2":"e2"},"legs":[{}],"interceptions":1004,"escapes":1005,"crewsCaught":1006,"encountersWon":1007,"escortTarget":"v8"})",
        [](const Ref<TransportState>& r) {
          EXPECT_EQ(r->DefaultResponse, "v1") << "DefaultResponse";
          EXPECT_EQ(r->Escorts.Count(), 1u) << "Escorts";
          EXPECT_EQ(r->Legs.Count(), 1u) << "Legs";
          EXPECT_EQ(r->Interceptions, 1004) << "Interceptions";
          EXPECT_EQ(r->Escapes, 1005) << "Escapes";
          EXPECT_EQ(r->CrewsCaught, 1006) << "CrewsCaught";
          EXPECT_EQ(r->EncountersWon, 1007) << "EncountersWon";
          EXPECT_EQ(r->EscortTarget, "v8") << "EscortTarget";
        }));
    cases.push_back(Server<TreatmentRoutine>("TreatmentRoutine", R"({"squad":1001,"count":1002,"lastTick":5000000003})",
                                             [](const Ref<TreatmentRoutine>& r) {
                                               EXPECT_EQ(r->Squad, 1001) << "Squad";
                                               EXPECT_EQ(r->Count, 1002) << "Count";
                                               EXPECT_EQ(r->LastTick, 5000000003LL) << "LastTick";
                                             }));
    cases.push_back(Server<TroopDisplay>(
        "TroopDisplay",
        R"({"damagePerSecond":1.25,"veteranDamage":2.25,"veteranHealth":3.25,"expectedWork":"v4","workCapacity":1005,"baseOutputPerHour":6.75,"outputPerHour":7.25,"promotions":{"k8":"e8"}})",
        [](const Ref<TroopDisplay>& r) {
          EXPECT_EQ(r->DamagePerSecond.value_or(0), 1.25) << "DamagePerSecond";
          EXPECT_EQ(r->VeteranDamage, 2.25) << "VeteranDamage";
          EXPECT_EQ(r->VeteranHealth, 3.25) << "VeteranHealth";
          EXPECT_EQ(r->ExpectedWork, "v4") << "ExpectedWork";
          EXPECT_EQ(r->WorkCapacity, 1005) << "WorkCapacity";
          // The fallback is spelt Decimal() so that it has the optional's own type. OutputPerHour
          // on the next line is an optional double with almost the same name, and there a plain 0
          // will do.
          EXPECT_EQ(r->BaseOutputPerHour.value_or(Decimal()), Decimal::Parse("6.75")) << "BaseOutputPerHour";
          EXPECT_EQ(r->OutputPerHour.value_or(0), 7.25) << "OutputPerHour";
          EXPECT_EQ(r->Promotions.Count(), 1u) << "Promotions";
        }));
    cases.push_back(Server<TroopState>(
        "TroopState",
        R"({"id":"v1","name":"v2","career":"v3","ownerCompanyId":"v4","jobId":"v5","introEligible":true,"trait":"v7","potential":"v8","aptitudes":{"k9":7009},"knownAptitudes":{"k10":7010},"assessed":false,"assessmentUntilTick":5000000012,"health":13.25,"maxHealth":14.25,"cell":1015,"assignment":"v16","trainingJobId":"v17","trainingUntilTick":5000000018,"attackReadyTick":5000000019,"experience":20.25,"foodDebtSeconds":21.25,"wageDebtSeconds":22.25,"deserted":true,"abilities":null,"progression":null,"tourUntilTick":5000000026,"squad":1027,"tourMedical":28.75,"carriedMedical":29.75,"protectedCarriedMedical":30.75,"musterArrivalTick":5000000031,"enemyEffects":[{}],"careEffects":[{}],"kind":"v34","handlerId":"v35","bonded":true,"holdingTrained":true,"companionReadyTick":5000000038,"casterId":"v39","summonAbilityId":"v40","expiresAtTick":5000000041,"withdrawal":{},"march":{},"gathering":{}})",
        [](const Ref<TroopState>& r) {
          EXPECT_EQ(r->Id(), "v1") << "Id";
          EXPECT_EQ(r->Name, "v2") << "Name";
          EXPECT_EQ(r->Career, "v3") << "Career";
          EXPECT_EQ(r->OwnerCompanyId, "v4") << "OwnerCompanyId";
          EXPECT_EQ(r->JobId, "v5") << "JobId";
          EXPECT_EQ(r->IntroEligible, true) << "IntroEligible";
          EXPECT_EQ(r->Trait, "v7") << "Trait";
          EXPECT_EQ(r->Potential, "v8") << "Potential";
          EXPECT_EQ(r->Aptitudes.Count(), 1u) << "Aptitudes";
          EXPECT_EQ(r->KnownAptitudes.Count(), 1u) << "KnownAptitudes";
          EXPECT_EQ(r->Assessed, false) << "Assessed";
          EXPECT_EQ(r->AssessmentUntilTick, 5000000012LL) << "AssessmentUntilTick";
          EXPECT_EQ(r->Health, 13.25) << "Health";
          EXPECT_EQ(r->MaxHealth, 14.25) << "MaxHealth";
          EXPECT_EQ(r->Cell, 1015) << "Cell";
          EXPECT_EQ(r->Assignment, "v16") << "Assignment";
          EXPECT_EQ(r->TrainingJobId, "v17") << "TrainingJobId";
          EXPECT_EQ(r->TrainingUntilTick, 5000000018LL) << "TrainingUntilTick";
          EXPECT_EQ(r->AttackReadyTick, 5000000019LL) << "AttackReadyTick";
          EXPECT_EQ(r->Experience, 20.25) << "Experience";
          EXPECT_EQ(r->FoodDebtSeconds, 21.25) << "FoodDebtSeconds";
          EXPECT_EQ(r->WageDebtSeconds, 22.25) << "WageDebtSeconds";
          EXPECT_EQ(r->Deserted, true) << "Deserted";
          // Abilities and Progression exist in a new troop and are cleared by null; Withdrawal,
          // March and Gathering at the end are absent and are created by {}. If the starting state
          // of one of these changes in the record, turn round its value in the text and the TRUE
          // or FALSE of its check together, or the case no longer shows that the member was read.
          EXPECT_TRUE(r->Abilities.IsNull()) << "Abilities";
          EXPECT_TRUE(r->Progression.IsNull()) << "Progression";
          EXPECT_EQ(r->TourUntilTick, 5000000026LL) << "TourUntilTick";
          EXPECT_EQ(r->Squad, 1027) << "Squad";
          EXPECT_EQ(r->TourMedical, Decimal::Parse("28.75")) << "TourMedical";
          EXPECT_EQ(r->CarriedMedical, Decimal::Parse("29.75")) << "CarriedMedical";
          EXPECT_EQ(r->ProtectedCarriedMedical, Decimal::Parse("30.75")) << "ProtectedCarriedMedical";
          EXPECT_EQ(r->MusterArrivalTick, 5000000031LL) << "MusterArrivalTick";
          EXPECT_EQ(r->EnemyEffects.Count(), 1u) << "EnemyEffects";
          EXPECT_EQ(r->CareEffects.Count(), 1u) << "CareEffects";
          EXPECT_EQ(r->Kind, "v34") << "Kind";
          EXPECT_EQ(r->HandlerId, "v35") << "HandlerId";
          EXPECT_EQ(r->Bonded, true) << "Bonded";
          EXPECT_EQ(r->HoldingTrained, true) << "HoldingTrained";
          EXPECT_EQ(r->CompanionReadyTick, 5000000038LL) << "CompanionReadyTick";
          EXPECT_EQ(r->CasterId, "v39") << "CasterId";
          EXPECT_EQ(r->SummonAbilityId, "v40") << "SummonAbilityId";
          EXPECT_EQ(r->ExpiresAtTick, 5000000041LL) << "ExpiresAtTick";
          EXPECT_FALSE(r->Withdrawal.IsNull()) << "Withdrawal";
          EXPECT_FALSE(r->March.IsNull()) << "March";
          EXPECT_FALSE(r->Gathering.IsNull()) << "Gathering";
        }));
    // item is a nested record that is present at the start, so it is given as null and uses up the
    // second place. benefitId is therefore v3, not v2.
    cases.push_back(Server<Trophy>(
        "Trophy",
        R"({"id":"v1","item":null,"benefitId":"v3","retiredTick":5000000004,"generation":1005,"lastWearer":"v6","displayed":true})",
        [](const Ref<Trophy>& r) {
          EXPECT_EQ(r->Id, "v1") << "Id";
          EXPECT_TRUE(r->Item.IsNull()) << "Item";
          EXPECT_EQ(r->BenefitId, "v3") << "BenefitId";
          EXPECT_EQ(r->RetiredTick, 5000000004LL) << "RetiredTick";
          EXPECT_EQ(r->Generation, 1005) << "Generation";
          EXPECT_EQ(r->LastWearer, "v6") << "LastWearer";
          EXPECT_EQ(r->Displayed, true) << "Displayed";
        }));
    // level and cost are integers here, 1004 and 1005. Elsewhere the same names belong to
    // Decimals: level in MedicUsage is 1.75 and cost in RecruitCandidate is 6.75.
    cases.push_back(Server<ValorReceipt>(
        "ValorReceipt", R"({"tick":5000000001,"generation":1002,"purchaseId":"v3","level":1004,"cost":1005})",
        [](const Ref<ValorReceipt>& r) {
          EXPECT_EQ(r->Tick, 5000000001LL) << "Tick";
          EXPECT_EQ(r->Generation, 1002) << "Generation";
          EXPECT_EQ(r->PurchaseId, "v3") << "PurchaseId";
          EXPECT_EQ(r->Level, 1004) << "Level";
          EXPECT_EQ(r->Cost, 1005) << "Cost";
        }));
    cases.push_back(Server<WithdrawalLeg>(
        "WithdrawalLeg",
        R"({"stage":"v1","remainingTicks":5000000002,"delayedTicks":5000000003,"carry":4.25,"impairedTicks":5000000005})",
        [](const Ref<WithdrawalLeg>& r) {
          EXPECT_EQ(r->Stage, "v1") << "Stage";
          EXPECT_EQ(r->RemainingTicks, 5000000002LL) << "RemainingTicks";
          EXPECT_EQ(r->DelayedTicks, 5000000003LL) << "DelayedTicks";
          EXPECT_EQ(r->Carry, 4.25) << "Carry";
          EXPECT_EQ(r->ImpairedTicks, 5000000005LL) << "ImpairedTicks";
        }));
    cases.push_back(Server<WithdrawalOrder>(
        "WithdrawalOrder",
        R"({"fromZone":1001,"destination":1002,"automatic":true,"mode":"v4","startedTick":5000000005,"stage":1006})",
        [](const Ref<WithdrawalOrder>& r) {
          EXPECT_EQ(r->FromZone, 1001) << "FromZone";
          EXPECT_EQ(r->Destination, 1002) << "Destination";
          EXPECT_EQ(r->Automatic, true) << "Automatic";
          EXPECT_EQ(r->Mode, "v4") << "Mode";
          EXPECT_EQ(r->StartedTick, 5000000005LL) << "StartedTick";
          EXPECT_EQ(r->Stage, 1006) << "Stage";
        }));
    // mode is first here and fourth in WithdrawalOrder, so the expected text is v1 and not v4.
    // fallbacks lists whole numbers and stationed maps to them, both in the 7000 range, and
    // current is absent until the empty object creates it.
    cases.push_back(Server<WithdrawalState>(
        "WithdrawalState",
        R"({"mode":"v1","fallbacks":[7002],"triggerKind":"v3","triggerThreshold":1004,"stationed":{"k5":7005},"current":{}})",
        [](const Ref<WithdrawalState>& r) {
          EXPECT_EQ(r->Mode, "v1") << "Mode";
          EXPECT_EQ(r->Fallbacks.Count(), 1u) << "Fallbacks";
          EXPECT_EQ(r->TriggerKind, "v3") << "TriggerKind";
          EXPECT_EQ(r->TriggerThreshold, 1004) << "TriggerThreshold";
          EXPECT_EQ(r->Stationed.Count(), 1u) << "Stationed";
          EXPECT_FALSE(r->Current.IsNull()) << "Current";
        }));
    cases.push_back(Server<WorkQueueState>("WorkQueueState", R"({"orders":[{}]})", [](const Ref<WorkQueueState>& r) {
      EXPECT_EQ(r->Orders.Count(), 1u) << "Orders";
    }));

    // Returned by name, the local vector is moved or built in place, so the cases and their
    // closures are not copied. It is const only from the static onwards, which is what allows the
    // push_back calls above.
    return cases;
  }();
  return all;
}

// One test covers the whole table, and a wrong field does not end it, so mismatches from several
// records can appear in a single run. A new record type needs another push_back in Cases and no
// change here.
TEST(ServerTextContracts, EveryMemberReadsIntoItsOwnField) {
  for (const ServerCase& c : Cases()) {
    // The trace lasts for one pass of the loop, and gtest adds it to the failures raised inside
    // Check. The checks print only a field name, and names such as Id or Zone occur in many
    // records, so the trace is what tells which record a failure belongs to.
    SCOPED_TRACE(c.Name + " " + c.Text);
    // The string converts to a view without a copy. The static table owns the string and c refers
    // into that table, so the view holds for the whole call.
    c.Check(c.Text);
  }
}

}  // namespace
