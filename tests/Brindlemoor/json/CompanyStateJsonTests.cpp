// The company state document: the reading rules, the defaults an absent
// property keeps, the change counters, whole-document failures with their
// paths, and the writer's omissions.
#include "Brindlemoor/json/CompanyStateJson.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Brindlemoor/json/ClientJson.h"
#include "Brindlemoor/json/JsonElement.h"
#include "Quorvane.Domain/SimulationIndexes.h"

using Brindlemoor::ClientJson;
using Brindlemoor::JsonElement;
using Brindlemoor::JsonError;
using Brindlemoor::JsonRead;
using Brindlemoor::JsonWrite;
using Quorvane::Core::Decimal;
using Quorvane::Core::Ref;
using Quorvane::Core::Text;
using namespace Quorvane::Domain;

namespace {

// Reads through ClientJson's own company entry, the same one for each test of a whole document,
// and lets JsonError pass through to the caller. A null root comes back as a null Ref, so callers
// check before they dereference.
Ref<CompanyState> Read(const std::string& json) { return ClientJson::Default().CompanyState().Read(json); }

// The member names of a written object, in written order.
std::vector<std::string> NamesOf(const std::string& json) {
  // Lists the top level alone: names inside nested records don't appear. Because the order of the
  // text is kept, a position in the result is a position in the written object.
  std::vector<std::string> names;
  for (const auto& member : JsonElement::Parse(json).EnumerateObject()) names.emplace_back(member.Name());
  return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
  for (const auto& n : names)
    if (n == name) return true;
  return false;
}

// Writing what "{}" reads must give what a fresh record writes: every absent
// property keeps its constructor default.
template <typename R>
void ExpectEmptyObjectReadsAsFresh(const char* name) {
  // Compares two written texts instead of the fields, so one helper serves each record type. A
  // default that the reader lost or changed shows up as a difference between the texts, as long as
  // the writer writes that member.
  Ref<R> read = JsonRead<Ref<R>>("{}");
  // A failed ASSERT leaves just this helper, not the calling test, so the record types after it
  // are still tried. The name is streamed because the message would not otherwise say which record
  // failed.
  ASSERT_FALSE(read.IsNull()) << name;
  EXPECT_EQ(JsonWrite(read), JsonWrite(Ref<R>::New())) << name;
}

}  // namespace

TEST(CompanyStateJson, EmptyObjectsKeepEveryConstructorDefault) {
  ExpectEmptyObjectReadsAsFresh<CompanyState>("CompanyState");
  ExpectEmptyObjectReadsAsFresh<TerritoryState>("TerritoryState");
  ExpectEmptyObjectReadsAsFresh<LostZone>("LostZone");
  ExpectEmptyObjectReadsAsFresh<ReportState>("ReportState");
  ExpectEmptyObjectReadsAsFresh<CompanyDisplay>("CompanyDisplay");
  ExpectEmptyObjectReadsAsFresh<ResourceForecast>("ResourceForecast");
  ExpectEmptyObjectReadsAsFresh<EnemyKindDisplay>("EnemyKindDisplay");
  ExpectEmptyObjectReadsAsFresh<TroopDisplay>("TroopDisplay");
  ExpectEmptyObjectReadsAsFresh<RecoveryDisplay>("RecoveryDisplay");
  ExpectEmptyObjectReadsAsFresh<TroopState>("TroopState");
  ExpectEmptyObjectReadsAsFresh<DeploymentMarch>("DeploymentMarch");
  ExpectEmptyObjectReadsAsFresh<CombatEffect>("CombatEffect");
  ExpectEmptyObjectReadsAsFresh<RecruitCandidate>("RecruitCandidate");
  ExpectEmptyObjectReadsAsFresh<EnemyState>("EnemyState");
  ExpectEmptyObjectReadsAsFresh<ThreatEntry>("ThreatEntry");
  ExpectEmptyObjectReadsAsFresh<FinalAssaultState>("FinalAssaultState");
  ExpectEmptyObjectReadsAsFresh<FormationState>("FormationState");
  ExpectEmptyObjectReadsAsFresh<SquadFormationState>("SquadFormationState");
  ExpectEmptyObjectReadsAsFresh<FinalStandState>("FinalStandState");
  ExpectEmptyObjectReadsAsFresh<BreakthroughEnemy>("BreakthroughEnemy");
  ExpectEmptyObjectReadsAsFresh<EquipmentState>("EquipmentState");
  ExpectEmptyObjectReadsAsFresh<EquipmentItem>("EquipmentItem");
  ExpectEmptyObjectReadsAsFresh<EquipmentAffix>("EquipmentAffix");
  ExpectEmptyObjectReadsAsFresh<CraftOrder>("CraftOrder");
  ExpectEmptyObjectReadsAsFresh<RepairOrder>("RepairOrder");
  ExpectEmptyObjectReadsAsFresh<GearDelivery>("GearDelivery");
  ExpectEmptyObjectReadsAsFresh<SmithingState>("SmithingState");
  ExpectEmptyObjectReadsAsFresh<RepairTechniqueJob>("RepairTechniqueJob");
  ExpectEmptyObjectReadsAsFresh<FieldPatch>("FieldPatch");
  ExpectEmptyObjectReadsAsFresh<AbilityState>("AbilityState");
  ExpectEmptyObjectReadsAsFresh<AbilityOrder>("AbilityOrder");
  ExpectEmptyObjectReadsAsFresh<AbilityBuff>("AbilityBuff");
  ExpectEmptyObjectReadsAsFresh<AbilityChannel>("AbilityChannel");
  ExpectEmptyObjectReadsAsFresh<TreatmentRoutine>("TreatmentRoutine");
  ExpectEmptyObjectReadsAsFresh<PendingAreaCast>("PendingAreaCast");
  ExpectEmptyObjectReadsAsFresh<ProgressionState>("ProgressionState");
  ExpectEmptyObjectReadsAsFresh<AbilityCourse>("AbilityCourse");
  ExpectEmptyObjectReadsAsFresh<LegacyState>("LegacyState");
  ExpectEmptyObjectReadsAsFresh<LegacyRecord>("LegacyRecord");
  ExpectEmptyObjectReadsAsFresh<ActiveBoost>("ActiveBoost");
  ExpectEmptyObjectReadsAsFresh<Trophy>("Trophy");
  ExpectEmptyObjectReadsAsFresh<KennelState>("KennelState");

  // A few of those defaults spelled out, where a wrong one would hurt most.
  Ref<CompanyState> s = Read("{}");
  // Literal values are needed here as well: the comparison above sets a read record against a
  // fresh one, so a default changed in the constructor would alter both sides and go unseen.
  EXPECT_EQ(s->Phase, "Preparation");
  // The count is asserted before indexing, so a shorter list ends the test and does not read past
  // its end.
  ASSERT_EQ(s->Facilities.Count(), 2u);
  EXPECT_EQ(s->Facilities[1], "training-area");
  ASSERT_EQ(s->Territory->HeldZones.Count(), 1u);
  EXPECT_EQ(s->Territory->HeldZones[0], 0);
  // These four start as null, not as empty records. They are the same four that the writer leaves
  // out when null, so "{}" and a fresh state agree on them.
  EXPECT_TRUE(s->Display.IsNull());
  EXPECT_TRUE(s->WorkQueue.IsNull());
  EXPECT_TRUE(s->PendingAreas.IsNull());
  EXPECT_TRUE(s->Gathering.IsNull());
  // The kennel's stock starts as a real map. The later case that reads a kennel without a "stock"
  // member relies on that map being kept.
  EXPECT_FALSE(s->Kennel->Stock.IsNull());
}

TEST(CompanyStateJson, TheLiteralNullIsNoStateAndOtherRootsFail) {
  // A null document is a valid answer meaning "no state", with or without white space around it,
  // so it must not be confused with a failure, which throws.
  EXPECT_TRUE(Read("null").IsNull());
  EXPECT_TRUE(Read(" null ").IsNull());
  // The list covers roots of the wrong type, an empty text, a second value after the first, a
  // trailing comma and a comment. Each has to throw; none may come back as null or as a default
  // state.
  for (const char* doc : {"[]", "3", "\"x\"", "true", "", "{} {}", "{\"zone\":1,}", "{/*c*/}"})
    EXPECT_THROW(Read(doc), JsonError) << doc;
}

// Documents that read: each with what it must give.
TEST(CompanyStateJson, ReadingRules) {
  // One document and a predicate over the state it gives. The loop below hands the predicate a
  // state that is not null, so the predicates dereference it freely.
  struct Case {
    const char* json;
    std::function<bool(const CompanyState&)> holds;
  };
  // Integers may come as quoted numbers. Member names match in any case, so "ZONE" sets Zone,
  // while "zones" is another name and is skipped. A repeated member keeps the later value: zone 1
  // and then 2 gives 2. The two ends of the 64-bit range must arrive exactly, which a detour
  // through a double would not allow: 9223372036854775807 would round up to 2 to the power of 63.
  const std::vector<Case> cases = {
      // Numbers, names, unmatched members.
      {R"({"zone":"3"})", [](const CompanyState& s) { return s.Zone == 3; }},
      {R"({"Zone":4})", [](const CompanyState& s) { return s.Zone == 4; }},
      {R"({"ZONE":5,"zones":7})", [](const CompanyState& s) { return s.Zone == 5; }},
      {R"({"zone":1,"zone":2})", [](const CompanyState& s) { return s.Zone == 2; }},
      {R"({"revision":9223372036854775807})", [](const CompanyState& s) { return s.Revision == INT64_MAX; }},
      {R"({"revision":"-9223372036854775808"})", [](const CompanyState& s) { return s.Revision == INT64_MIN; }},
      {R"({"unknown":{"a":[1,{"b":null,"c":[[[]]]}],"d":"x"},"kills":3})",
       [](const CompanyState& s) { return s.Kills == 3; }},
      // Sets drop repeats; lists keep them.
      {R"({"clearedZones":[2,2,"3"]})",
       [](const CompanyState& s) {
         // The quoted "3" goes in as the number 3 and the second 2 is dropped, so three entries in
         // the text leave two in the set.
         return s.ClearedZones.Count() == 2 && s.ClearedZones.Contains(2) && s.ClearedZones.Contains(3);
       }},
      {R"({"territory":{"heldZones":[0,0]}})",
       [](const CompanyState& s) { return s.Territory->HeldZones.Count() == 2; }},
      {R"({"provenMethods":["a","A","a"]})", [](const CompanyState& s) { return s.ProvenMethods.Count() == 2; }},
      // Map keys are exact; a repeated key keeps the later value; decimals keep their scale.
      {R"({"depot":{"food":1,"Food":2}})", [](const CompanyState& s) { return s.Depot.Count() == 2; }},
      {R"({"depot":{"food":1,"food":2}})",
       [](const CompanyState& s) { return s.Depot.Count() == 1 && s.Depot.GetOr("food") == Decimal(2); }},
      {R"({"depot":{"food":"1.50"}})",
       [](const CompanyState& s) { return s.Depot.GetOr("food").ToString() == "1.50"; }},
      {R"({"report":{"totals":{"Loss":1,"loss":2}}})",
       [](const CompanyState& s) { return s.Report->Totals.Count() == 2; }},
      // A read collection replaces the constructor's; null is null, not empty.
      {R"({"facilities":[]})",
       [](const CompanyState& s) { return !s.Facilities.IsNull() && s.Facilities.Count() == 0; }},
      {R"({"facilities":null})", [](const CompanyState& s) { return s.Facilities.IsNull(); }},
      {R"({"troops":null})", [](const CompanyState& s) { return s.Troops.IsNull(); }},
      {R"({"troops":[]})", [](const CompanyState& s) { return !s.Troops.IsNull() && s.Troops.Count() == 0; }},
      {R"({"troops":[null,{}]})",
       [](const CompanyState& s) { return s.Troops.Count() == 2 && s.Troops[0].IsNull() && !s.Troops[1].IsNull(); }},
      {R"({"commandReceiptOrder":["a",null]})",
       [](const CompanyState& s) { return s.CommandReceiptOrder.Count() == 2 && s.CommandReceiptOrder[1].IsNull(); }},
      {R"({"id":null,"allegiance":null})",
       [](const CompanyState& s) { return s.Id.IsNull() && s.Allegiance.IsNull(); }},
      {R"({"name":"a\"\u00e9\n"})", [](const CompanyState& s) { return s.Name == "a\"\xC3\xA9\n"; }},
      // Nested records: a present one is new, null is null, absent keeps the constructor's.
      {R"({"territory":{"lostZones":[{"zone":2}]}})",
       [](const CompanyState& s) {
         // Only "zone" is given, so Cause and LostTick show the constructor's values. The
         // territory itself is given without "heldZones", so its list still has the one zone it
         // was built with: absent members keep their defaults at each level of nesting.
         const auto& lost = s.Territory->LostZones;
         return lost.Count() == 1 && lost[0]->Zone == 2 && lost[0]->Cause == "Surrendered" && lost[0]->LostTick == 0 &&
                s.Territory->HeldZones.Count() == 1;
       }},
      {R"({"territory":null,"report":null,"equipment":null})",
       [](const CompanyState& s) { return s.Territory.IsNull() && s.Report.IsNull() && s.Equipment.IsNull(); }},
      {R"({"display":null})", [](const CompanyState& s) { return s.Display.IsNull(); }},
      {R"({"display":{}})",
       [](const CompanyState& s) {
         // An empty object makes a display where the default is null. Its own members are
         // constructed with it, which is why Recovery can be dereferenced here and why Zones is an
         // empty list, not a null one.
         const auto& d = *s.Display;
         return d.Zones.Count() == 0 && !d.Zones.IsNull() && !d.EconomyRunning && !d.InContact &&
                d.SpawnPosition == 0 && d.Recovery->AttendantId.IsNull();
       }},
      {R"({"display":{"recovery":null}})", [](const CompanyState& s) { return s.Display->Recovery.IsNull(); }},
      // Display values.
      {R"({"display":{"forecast":{"food":{"gains":[{"perHour":2.5},{"perHour":1.25}],"losses":[{"perHour":0.75}],
           "net":"anything"},"gold":{"net":null}}}})",
       [](const CompanyState& s) {
         // The net is computed from the flows: 2.5 + 1.25 - 0.75 is 3.00, with the two decimals of
         // the finer operands kept. Whatever the document holds under "net" is skipped, be it a
         // string or null. Gold has no flows, so its net is 0.
         const auto& f = s.Display->Forecast;
         return (*f.TryGet("food"))->Net().ToString() == "3.00" && (*f.TryGet("gold"))->Net() == Decimal(0) &&
                (*f.TryGet("gold"))->Gains.Count() == 0;
       }},
      {R"({"display":{"forecast":{"f":{"gains":[{"perHour":1},{"source":"mill"},{"PerHour":"2.0","SOURCE":"x"}]}}}})",
       [](const CompanyState& s) {
         // A flow line is built through its constructor, so a missing member takes the plain
         // default of its type: null for the source, 0 for the rate. Parameter names match in any
         // case too, and the quoted "2.0" keeps its one decimal.
         const auto& g = (*s.Display->Forecast.TryGet("f"))->Gains;
         return g[0]->Source.IsNull() && g[0]->PerHour == Decimal(1) && g[1]->Source == "mill" &&
                g[1]->PerHour == Decimal(0) && g[2]->PerHour.ToString() == "2.0" && g[2]->Source == "x";
       }},
      {R"({"display":{"zones":[{"depth":3,"name":"ignored"},{},{"buildSites":[4,5],"faction":"Hollow Host","seed":-1,
           "roadWidth":2}]}})",
       [](const CompanyState& s) {
         // Zone definitions are bound to their constructor as well, so a missing "buildSites" is
         // null and not an empty list. The member "name" matches no parameter and is skipped
         // without a fault.
         const auto& z = s.Display->Zones;
         return z[0]->Depth == 3 && z[0]->Seed == 0 && z[0]->BuildSites.IsNull() && z[1]->Depth == 0 &&
                z[2]->BuildSites.Count() == 2 && z[2]->Faction == "Hollow Host" && z[2]->Seed == -1 &&
                z[2]->RoadWidth == 2;
       }},
      {R"({"display":{"troops":{"t":{"damagePerSecond":null,"baseOutputPerHour":"12.5"},"u":{"damagePerSecond":"2.5",
           "outputPerHour":1}}}})",
       [](const CompanyState& s) {
         // TryGet gives a pointer to the stored Ref, hence the two dereferences: one for the map
         // slot, one for the record.
         const auto& t = **s.Display->Troops.TryGet("t");
         const auto& u = **s.Display->Troops.TryGet("u");
         // For an optional number, null and absent both give no value. A quoted number is accepted
         // as it is for a plain one, so "2.5" reads as 2.5.
         return !t.DamagePerSecond && !t.OutputPerHour && t.BaseOutputPerHour == Decimal::Parse("12.5") &&
                u.DamagePerSecond == 2.5 && u.OutputPerHour == 1.0 && !u.BaseOutputPerHour;
       }},
      // Troops: the computed "alive" is skipped whatever it holds.
      {R"({"troops":[{"health":0,"alive":true},{"health":"5.5","alive":{"x":[1]}},{"alive":"yes"}]})",
       [](const CompanyState& s) {
         // Alive() follows from the health. The first troop has health 0 and is dead although its
         // document says true; the second has 5.5 and lives; the third keeps its default health
         // and lives. An object or a string under "alive" is skipped and raises no type fault.
         return !s.Troops[0]->Alive() && s.Troops[1]->Health == 5.5 && s.Troops[1]->Alive() && s.Troops[2]->Alive();
       }},
      {R"({"troops":[{"march":{}},{"march":null,"withdrawal":null,"abilities":null}]})",
       [](const CompanyState& s) {
         // "{}" gives a march with zeroes where null gives no march at all, so code that tests for
         // null sees a difference between the two.
         const auto& m = s.Troops[0]->March;
         return !m.IsNull() && m->From == 0 && m->ToZone == 0 && m->ArriveTick == 0 && s.Troops[1]->March.IsNull() &&
                s.Troops[1]->Abilities.IsNull();
       }},
      {R"({"troops":[{"careEffects":null,"enemyEffects":null,"aptitudes":{"a":1,"A":"2"}}]})",
       [](const CompanyState& s) {
         // Null is accepted for these collections and stays null. The aptitude keys "a" and "A"
         // are two entries, since map keys, unlike member names, are compared exactly.
         const auto& t = *s.Troops[0];
         return t.CareEffects.IsNull() && t.EnemyEffects.IsNull() && t.Aptitudes.Count() == 2 &&
                t.Aptitudes.GetOr("A") == 2;
       }},
      // Enemies: "position" is a 32-bit float; "threat" is entries in an enemy, a number in a breakthrough.
      {R"({"enemies":[{"position":33.3,"threat":[{"troopId":"t","value":1.5}]},{"position":"7.25"}],
           "finalStand":{"breakthrough":[{"threat":2.5}],"homeEnemies":[{"threat":[]}]}})",
       [](const CompanyState& s) {
         // The literals carry an f because the field is a 32-bit float: 33.3 as a double is
         // another number, and the comparison would fail. The one name "threat" is read by the
         // type of the record around it, as a list of entries in an enemy and as a single number
         // in a breakthrough.
         return s.Enemies[0]->Position == 33.3f && s.Enemies[0]->Threat[0]->Value == 1.5 &&
                s.Enemies[1]->Position == 7.25f && s.FinalStand->Breakthrough[0]->Threat == 2.5 &&
                s.FinalStand->HomeEnemies[0]->Threat.Count() == 0;
       }},
      {R"({"enemies":[{"position":16777217}]})",  // rounds to the float, not kept as a double
       [](const CompanyState& s) { return static_cast<double>(s.Enemies[0]->Position) == 16777216.0; }},
      // Straight to 32 bits: through a double first this would round twice and give 1.
      {R"({"enemies":[{"position":1.000000059604644775390625000000001}]})",
       [](const CompanyState& s) { return s.Enemies[0]->Position == std::nextafter(1.0f, 2.0f); }},
      {R"({"formation":{},"finalStand":{}})",
       [](const CompanyState& s) {
         // Both records come from empty objects, so these are constructor values.
         // RecoveryAllowance is 6 and Ranks is 1, not 0, which shows that the constructor ran and
         // the record was not just zeroed.
         const auto& f = *s.FinalStand;
         return s.Formation->Ranks == 1 && s.Formation->Section == 0 && s.Formation->Squads.Count() == 0 && !f.Active &&
                f.RecoveryAllowance == 6 && f.StrongestTemplateId.IsNull() && f.LineIds.Count() == 0;
       }},
      {R"({"finalStand":{"homeEnemies":null},"formation":{"squads":[{"chosenCells":{}}]}})",
       [](const CompanyState& s) {
         // The two empty-looking members differ: "homeEnemies" was given as null and stays null,
         // while "chosenCells" was given as {} and is a map without entries.
         return s.FinalStand->HomeEnemies.IsNull() && s.Formation->Squads[0]->ChosenCells.Count() == 0 &&
                !s.Formation->Squads[0]->ChosenCells.IsNull();
       }},
      // Equipment.
      {R"({"equipment":{}})", [](const CompanyState& s) { return s.Equipment->Smithing.IsNull(); }},
      {R"({"equipment":{"smithing":{},"starterIssued":["a","a"]}})",
       [](const CompanyState& s) {
         // Smithing is null until the document holds it, and an empty object is enough to create
         // it with its own empty collections. StarterIssued is a set, so the repeated "a" counts
         // once.
         const auto& m = *s.Equipment->Smithing;
         return !m.RapidService && m.ExtraIronAllowance == Decimal(0) && m.LastRecipe.Count() == 0 &&
                m.Patches.Count() == 0 && s.Equipment->StarterIssued.Count() == 1;
       }},
      {R"({"equipment":{"items":[{"durability":100,"permanentWear":0,"location":"Repair","functional":true},
           {"functional":"yes"}]}})",
       [](const CompanyState& s) {
         // Functional() is worked out from the item. The first is undamaged but lies in "Repair",
         // so it does not function although its document says true. The second has default values
         // and functions, and its unusable "yes" is skipped.
         return !s.Equipment->Items[0]->Functional() && s.Equipment->Items[1]->Functional();
       }},
      {R"({"equipment":{"smithing":{"lastRecipe":{"a":null}}}})",
       [](const CompanyState& s) { return s.Equipment->Smithing->LastRecipe.TryGet("a")->IsNull(); }},
      // Candidates.
      {R"({"candidates":[{},{"aptitudes":null},{"aptitudes":{},"cost":"0.50"}]})",
       [](const CompanyState& s) {
         // The cost of a candidate defaults to 8, not 0, and aptitudes default to null. An
         // explicit {} must stay apart from that null, because the writer leaves out the null and
         // writes the empty map.
         const auto& c = s.Candidates;
         return c[0]->Cost == Decimal(8) && c[0]->Career == "Military" && c[0]->Aptitudes.IsNull() &&
                c[1]->Aptitudes.IsNull() && !c[2]->Aptitudes.IsNull() && c[2]->Cost.ToString() == "0.50";
       }},
      {R"({"candidates":null})", [](const CompanyState& s) { return s.Candidates.IsNull(); }},
      // Abilities and progression.
      {R"({"troops":[{"abilities":{"orders":{"Fire":{},"b":{"enabled":false}},"known":["x","x","X"]},
           "progression":{"course":{}}},{"progression":{"course":null}}]})",
       [](const CompanyState& s) {
         // Each order in the map is a full record: "b" sets just its enabled flag and keeps
         // priority 50. The key "Fire" is not found as "fire". Known drops the second "x" but
         // keeps "X", which leaves two.
         const auto& a = *s.Troops[0]->Abilities;
         const auto& fire = **a.Orders.TryGet("Fire");
         const auto& b = **a.Orders.TryGet("b");
         // An empty "course" object makes a course with the constructor's kind and method, while
         // the second troop's null leaves it without one.
         const auto& course = *s.Troops[0]->Progression->Course;
         return a.Orders.TryGet("fire") == nullptr && fire.Enabled && fire.Priority == 50 &&
                fire.Trigger == "pressure" && fire.Target == "nearest" && !fire.FriendlyFire && !b.Enabled &&
                b.Priority == 50 && a.Known.Count() == 2 && a.Channel.IsNull() && a.Stamina == 100 &&
                course.Kind == "ability" && course.Method == "national" && course.TargetId == "" &&
                s.Troops[1]->Progression->Course.IsNull();
       }},
      {R"({"troops":[{"abilities":{"buffs":[{"targetId":null},{},null]}}]})",
       [](const CompanyState& s) {
         // A null element is kept in its place, so the list has three entries and indexes still
         // line up with the document. An empty buff has the same null target as one that gives
         // null.
         const auto& b = s.Troops[0]->Abilities->Buffs;
         return b.Count() == 3 && b[0]->TargetId.IsNull() && b[1]->TargetId.IsNull() && b[2].IsNull();
       }},
      {R"({"pendingAreas":[{"center":0.1,"radius":"2.5","damage":0.1}]})",
       [](const CompanyState& s) {
         // Center and radius are 32-bit, damage is 64-bit. Widened to a double, 0.1f is no longer
         // equal to 0.1, which shows that the centre was really rounded to a float, while the
         // damage compares equal to the double 0.1.
         const auto& p = *s.PendingAreas[0];
         return p.Center == 0.1f && static_cast<double>(p.Center) != 0.1 && p.Radius == 2.5f && p.Damage == 0.1;
       }},
      // Legacy, receipts through their constructor, trophies and the kennel.
      {R"({"legacy":{"history":[{},{"cost":3,"LEVEL":2,"PurchaseId":"p","generation":1,"tick":"9","other":[1]}]}})",
       [](const CompanyState& s) {
         // Receipts are filled by name and not by position: the members come in mixed order and
         // case, yet land in the constructor's order of tick, generation, purchase id, level and
         // cost, here 9, 1, "p", 2, 3. The unmatched "other" is skipped.
         const auto& h = s.Legacy->History;
         return h[0]->Tick == 0 && h[0]->PurchaseId.IsNull() && h[0]->Cost == 0 &&
                *h[1] == ValorReceipt(9, 1, Text("p"), 2, 3);
       }},
      {R"({"legacy":{}})",
       [](const CompanyState& s) {
         // BundleGeneration starts at -1, so generation 0 stays distinct from "none yet". Trophies
         // is null until a document gives the list.
         const auto& l = *s.Legacy;
         return l.Trophies.IsNull() && l.BundleGeneration == -1 && l.Record->HighestZone == 0 && l.History.Count() == 0;
       }},
      {R"({"legacy":{"trophies":[{},{"item":null}]}})",
       [](const CompanyState& s) {
         // A trophy without an "item" keeps the item its constructor made, lying in the home depot
         // at durability 100. An explicit null takes that item away.
         const auto& t = s.Legacy->Trophies;
         return t[0]->Item->Location() == "HomeDepot" && t[0]->Item->Durability == 100 && t[1]->Item.IsNull();
       }},
      {R"({"legacy":{"upgrades":{"Rebuild":1}}})",
       [](const CompanyState& s) { return s.Legacy->Upgrades.TryGet("rebuild") == nullptr; }},
      {R"({"kennel":{"stock":{"only":2}}})",
       [](const CompanyState& s) { return s.Kennel->Stock.Count() == 1 && s.Kennel->Stock.GetOr("only") == 2; }},
      {R"({"kennel":{"purchased":1}})",
       [](const CompanyState& s) { return s.Kennel->Stock.Count() == KennelState().Stock.Count(); }},
  };
  for (const auto& c : cases) {
    // Adds the document to each message of this round, since the predicate itself can report no
    // more than true or false.
    SCOPED_TRACE(c.json);
    Ref<CompanyState> s;
    // The fault is caught here so that a document which wrongly fails is reported and the rest of
    // the table still runs.
    try {
      s = Read(c.json);
    } catch (const JsonError& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    // Ends the test on a null state, because the next line dereferences it.
    ASSERT_FALSE(s.IsNull());
    EXPECT_TRUE(c.holds(*s));
  }
}

// Any fault anywhere fails the whole document, and the error names its path.
TEST(CompanyStateJson, FaultsFailTheWholeDocumentWithTheirPath) {
  // A document with one fault, and the path the error must name. Paths start at "$", add ".name"
  // for a member or a map key, and "[n]" for a list index counted from 0.
  struct Case {
    const char* json;
    const char* path;
  };
  // Integers refuse fractions, null, booleans, a trailing space and an exponent, so 1e3 fails
  // although its value is whole. Ranges are those of the target type: 2147483648 is one above the
  // 32-bit maximum, "1e400" is beyond a double, and "1e39" is beyond a float though a double could
  // hold it. Null is refused for plain numbers and booleans and as a number in a list, set or map,
  // while strings, records and collections may be null elsewhere.
  const std::vector<Case> cases = {
      {R"({"zone":3.5})", "$.zone"},
      {R"({"zone":null})", "$.zone"},
      {R"({"zone":true})", "$.zone"},
      {R"({"zone":"three"})", "$.zone"},
      {R"({"zone":"3 "})", "$.zone"},
      {R"({"zone":2147483648})", "$.zone"},
      {R"({"qualified":null})", "$.qualified"},
      {R"({"qualified":"true"})", "$.qualified"},
      {R"({"revision":9223372036854775808})", "$.revision"},
      {R"({"revision":1e3})", "$.revision"},
      {R"({"name":5})", "$.name"},
      {R"({"troops":{}})", "$.troops"},
      {R"({"display":[]})", "$.display"},
      {R"({"depot":[]})", "$.depot"},
      {R"({"depot":{"food":null}})", "$.depot.food"},
      {R"({"clearedZones":[1,null]})", "$.clearedZones[1]"},
      {R"({"territory":{"heldZones":[0,0.5]}})", "$.territory.heldZones[1]"},
      {R"({"report":{"totals":{"Loss":"x"}}})", "$.report.totals.Loss"},
      {R"({"troops":[{},{"cell":1.5}]})", "$.troops[1].cell"},
      {R"({"troops":[{"health":null}]})", "$.troops[0].health"},
      {R"({"troops":[{"health":"nan"}]})", "$.troops[0].health"},
      {R"({"troops":[{"abilities":{"stamina":"1e400"}}]})", "$.troops[0].abilities.stamina"},
      {R"({"pendingAreas":[{"radius":"1e39"}]})", "$.pendingAreas[0].radius"},
      {R"({"troops":[{"knownAptitudes":{"a":null}}]})", "$.troops[0].knownAptitudes.a"},
      {R"({"troops":[{"march":{"toZone":1.5}}]})", "$.troops[0].march.toZone"},
      {R"({"troops":[{"abilities":{"cooldowns":{"a":null}}}]})", "$.troops[0].abilities.cooldowns.a"},
      {R"({"troops":[{"abilities":{"orders":{"a":{"priority":null}}}}]})", "$.troops[0].abilities.orders.a.priority"},
      {R"({"troops":[{"progression":{"retainedCourseTicks":{"a":1.5}}}]})",
       "$.troops[0].progression.retainedCourseTicks.a"},
      {R"({"troops":[{"enemyEffects":[{"power":null}]}]})", "$.troops[0].enemyEffects[0].power"},
      {R"({"enemies":[{"position":null}]})", "$.enemies[0].position"},
      {R"({"enemies":[{"contributions":{"t":null}}]})", "$.enemies[0].contributions.t"},
      {R"({"enemies":[{"threat":2}]})", "$.enemies[0].threat"},
      {R"({"finalStand":{"breakthrough":[{"threat":[]}]}})", "$.finalStand.breakthrough[0].threat"},
      {R"({"formation":{"squads":[{"emergencyCells":[1.5]}]}})", "$.formation.squads[0].emergencyCells[0]"},
      {R"({"formation":{"squads":[{"chosenCells":{"t":null}}]}})", "$.formation.squads[0].chosenCells.t"},
      {R"({"display":{"troops":{"t1":{"workCapacity":null}}}})", "$.display.troops.t1.workCapacity"},
      {R"({"display":{"zones":[{"depth":1.5}]}})", "$.display.zones[0].depth"},
      {R"({"display":{"zones":[{"buildSites":{}}]}})", "$.display.zones[0].buildSites"},
      {R"({"display":{"forecast":{"f":{"gains":[{"perHour":null}]}}}})", "$.display.forecast.f.gains[0].perHour"},
      {R"({"display":{"economyRunning":null}})", "$.display.economyRunning"},
      {R"({"equipment":{"smithSkill":{"a":null}}})", "$.equipment.smithSkill.a"},
      {R"({"equipment":{"items":[{"quality":1.5}]}})", "$.equipment.items[0].quality"},
      {R"({"equipment":{"crafts":[{"paidTimber":"lots"}]}})", "$.equipment.crafts[0].paidTimber"},
      {R"({"equipment":{"smithing":{"patchKits":{"k":null}}}})", "$.equipment.smithing.patchKits.k"},
      {R"({"candidates":[{"aptitudes":{"a":2147483648}}]})", "$.candidates[0].aptitudes.a"},
      {R"({"candidates":[{"unusual":null}]})", "$.candidates[0].unusual"},
      {R"({"pendingAreas":[{"center":true}]})", "$.pendingAreas[0].center"},
      {R"({"legacy":{"history":[{"cost":null}]}})", "$.legacy.history[0].cost"},
      {R"({"legacy":{"upgrades":{"u":null}}})", "$.legacy.upgrades.u"},
      {R"({"legacy":{"trophies":[{"item":{"durability":null}}]}})", "$.legacy.trophies[0].item.durability"},
      {R"({"kennel":{"stock":{"c":null}}})", "$.kennel.stock.c"},
      // Same names, other types: the parent record decides.
      {R"({"kennel":{"stock":{"c":1.5}}})", "$.kennel.stock.c"},
      {R"({"legacy":{"history":[{"cost":1.5}]}})", "$.legacy.history[0].cost"},
      {R"({"equipment":{"items":[{"affixes":[{"value":"x"}]}]}})", "$.equipment.items[0].affixes[0].value"},
      {R"({"evacuation":{"oldCamp":{"troops":[{"health":null}]}}})", "$.evacuation.oldCamp.troops[0].health"},
      {R"({"evacuation":{"oldCamp":{"evacuation":{"oldCamp":[]}}}})", "$.evacuation.oldCamp.evacuation.oldCamp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      // The result is dropped: returning at all is the failure. ADD_FAILURE records it and does
      // not throw, so the catch below is not entered by it.
      Read(c.json);
      ADD_FAILURE() << "read without error";
    } catch (const JsonError& e) {
      // The path is compared whole, so an error raised at the right value but reported for its
      // parent fails as well.
      EXPECT_EQ(e.Path(), c.path) << e.what();
    }
  }
}

// The two change counters move exactly as the counting setters say.
TEST(CompanyStateJson, ChangeCounters) {
  // Pairs a document with the steps by which reading it must move each counter. Numbers are steps
  // and not totals, because the counters are static and carry on from whatever ran before.
  struct Case {
    const char* json;
    // Counts changes of a troop's id, including changes on the way to the final value.
    std::int64_t troopIds;
    // Counts changes of an item's location and of its troop id, each for itself, so one item that
    // sets both moves it by two.
    std::int64_t wornItems;
  };
  // A setter counts when the new value differs from the present one. A troop's id starts as "", so
  // "" counts nothing but null counts one. With "a" and then "b" both count; with "a" twice the
  // second doesn't. Items start at "HomeDepot" without a troop: "homedepot" differs by case and
  // counts, and t, u, u gives two. Items held by trophies and records inside an old camp count in
  // the same way.
  const std::vector<Case> cases = {
      {R"({"troops":[{}]})", 0, 0},
      {R"({"troops":[{"id":"a"},{"id":"b"},{"id":"c"}]})", 3, 0},
      {R"({"troops":[{"id":""}]})", 0, 0},
      {R"({"troops":[{"id":null}]})", 1, 0},
      {R"({"troops":[{"id":"a","id":"b"}]})", 2, 0},
      {R"({"troops":[{"id":"a","ID":"a"}]})", 1, 0},
      {R"({"equipment":{"items":[{}]}})", 0, 0},
      {R"({"equipment":{"items":[{"location":"Troop","troopId":"t"}]}})", 0, 2},
      {R"({"equipment":{"items":[{"location":"HomeDepot","troopId":null}]}})", 0, 0},
      {R"({"equipment":{"items":[{"location":"homedepot"}]}})", 0, 1},
      {R"({"equipment":{"items":[{"location":null,"troopId":""}]}})", 0, 2},
      {R"({"equipment":{"items":[{"troopId":"t","troopId":"u","troopId":"u"}]}})", 0, 2},
      {R"({"legacy":{"trophies":[{"item":{"location":"Retired","troopId":"t"}},{}]}})", 0, 2},
      // Other records with an "id" or a "troopId" count nothing.
      {R"({"enemies":[{"id":"e"}],"candidates":[{"id":"c"}],"equipment":{"deliveries":[{"troopId":"t"}]},
          "pendingFinalAssaults":[{"id":"f"}]})",
       0, 0},
      {R"({"finalStand":{"homeEnemies":[{"id":"e"}]},"legacy":{"boosts":[{"id":"b"}]}})", 0, 0},
      {R"({"evacuation":{"oldCamp":{"troops":[{"id":"a"}],"equipment":{"items":[{"location":"OldCamp"}]}}}})", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // Both counters are read just before the document, so the difference belongs to this read
    // alone. Another thread reading states at the same time would upset it.
    const std::int64_t troopBefore = SimulationIndexes::TroopIdVersion.load();
    const std::int64_t wornBefore = SimulationIndexes::WornItemVersion.load();
    Ref<CompanyState> s = Read(c.json);
    EXPECT_EQ(SimulationIndexes::TroopIdVersion.load() - troopBefore, c.troopIds);
    EXPECT_EQ(SimulationIndexes::WornItemVersion.load() - wornBefore, c.wornItems);
    // Writing moves neither counter.
    const std::int64_t troopAfter = SimulationIndexes::TroopIdVersion.load();
    // New starting points after the read, so that the checks below measure the write alone.
    const std::int64_t wornAfter = SimulationIndexes::WornItemVersion.load();
    (void)JsonWrite(s);
    EXPECT_EQ(SimulationIndexes::TroopIdVersion.load(), troopAfter);
    EXPECT_EQ(SimulationIndexes::WornItemVersion.load(), wornAfter);
  }
  // The ids read are the later ones; a failing document still leaves the counts of what it read.
  EXPECT_EQ(Read(R"({"troops":[{"id":"a","id":"b"}]})")->Troops[0]->Id(), "b");
  // Taken afresh, because the loop above has moved the counter.
  const std::int64_t wornBefore = SimulationIndexes::WornItemVersion.load();
  // Members are applied in document order: the item's location is set, and counted, before the
  // null zone makes the read throw. The half-read state is lost but the counter is not wound back,
  // which gives the 1 expected below.
  EXPECT_THROW(Read(R"({"equipment":{"items":[{"location":"Troop"}]},"zone":null})"), JsonError);
  EXPECT_EQ(SimulationIndexes::WornItemVersion.load() - wornBefore, 1);
}

TEST(CompanyStateJson, RootWrittenInOrderWithTheFourOptionalMembersLeftOutWhenNull) {
  // The order matters as much as the names: the comparison below is between whole vectors, so a
  // member moved, added or dropped in the writer has to be changed here too.
  const std::vector<std::string> expected = {"id",
                                             "name",
                                             "revision",
                                             "generation",
                                             "phase",
                                             "zone",
                                             "wave",
                                             "qualified",
                                             "clearedZones",
                                             "pendingFinalAssaults",
                                             "nextWaveTick",
                                             "setupUntilTick",
                                             "kills",
                                             "losses",
                                             "desertions",
                                             "valor",
                                             "lastCombatTick",
                                             "troops",
                                             "enemies",
                                             "depot",
                                             "exchange",
                                             "facilities",
                                             "sites",
                                             "events",
                                             "commandResults",
                                             "acceptedCommandPayloads",
                                             "commandReceiptOrder",
                                             "shipments",
                                             "candidates",
                                             "nextCandidateTick",
                                             "recoveryProtected",
                                             "equipment",
                                             "medicalWork",
                                             "medicalLogistics",
                                             "construction",
                                             "formation",
                                             "display",
                                             "provenMethods",
                                             "finalStand",
                                             "territory",
                                             "report",
                                             "legacy",
                                             "transport",
                                             "kennel",
                                             "withdrawal",
                                             "national",
                                             "allegiance",
                                             "evacuation",
                                             "logistics",
                                             "workQueue",
                                             "pendingAreas",
                                             "gathering"};
  // Guards the list itself, so that a name lost from it by accident is not taken for a change in
  // the writer.
  ASSERT_EQ(expected.size(), 52u);
  // Fills the four members that are null in a fresh state. With them set nothing is left out, and
  // all 52 names have to appear.
  auto full = Ref<CompanyState>::New();
  full.Mut().Display = Ref<CompanyDisplay>::New();
  full.Mut().WorkQueue = Ref<WorkQueueState>::New();
  full.Mut().PendingAreas = Quorvane::Core::List<Ref<PendingAreaCast>>::New();
  full.Mut().Gathering = Ref<GatheringSites>::New();
  EXPECT_EQ(NamesOf(JsonWrite(full)), expected);

  // Null everywhere that may be null: the four optional members go, the rest are written as null.
  auto bare = Ref<CompanyState>::New();
  // Takes away three members that are not among the four optional ones. They have to be written as
  // null, since leaving them out would make the reader put the constructor's values back.
  bare.Mut().Troops = nullptr;
  bare.Mut().Equipment = nullptr;
  bare.Mut().Id = Text();
  const std::string text = JsonWrite(bare);
  std::vector<std::string> names = NamesOf(text);
  // The 52 names less the four left out.
  EXPECT_EQ(names.size(), 48u);
  for (const char* gone : {"display", "workQueue", "pendingAreas", "gathering"}) EXPECT_FALSE(Has(names, gone)) << gone;
  EXPECT_NE(text.find(R"("id":null,)"), std::string::npos);
  EXPECT_NE(text.find(R"("troops":null,)"), std::string::npos);
  EXPECT_NE(text.find(R"("equipment":null,)"), std::string::npos);
  // The search covers string values as well, so it also depends on the defaults of a fresh state
  // holding no space.
  EXPECT_EQ(text.find(' '), std::string::npos);  // compact
}

// Each block below builds its own record, so none depends on another. The searches run over the
// written text, where a fragment with its neighbours also fixes the order of the members.
TEST(CompanyStateJson, RecordWriteConditions) {
  // A fresh troop: 40 properties, the five optional ones left out.
  {
    const std::string text = JsonWrite(Ref<TroopState>::New());
    const auto names = NamesOf(text);
    // With the five left out, a troop has 45 properties. A new member changes this count unless it
    // is left out by default.
    EXPECT_EQ(names.size(), 40u);
    for (const char* gone : {"aptitudes", "knownAptitudes", "careEffects", "march", "gathering"})
      EXPECT_FALSE(Has(names, gone)) << gone;
    EXPECT_EQ(names.front(), "id");
    // Pins where the computed "alive" goes: directly after the muster tick and not at the end of
    // the record.
    EXPECT_EQ(names[28], "musterArrivalTick");
    EXPECT_EQ(names[29], "alive");
    EXPECT_NE(text.find(R"("alive":true)"), std::string::npos);
    EXPECT_NE(text.find(R"("cell":-1)"), std::string::npos);
    // Unlike "march", a missing withdrawal is written as null. Which of the two applies is settled
    // member by member, so it can't be told from the value's type.
    EXPECT_NE(text.find(R"("withdrawal":null)"), std::string::npos);
  }
  {
    auto troop = Ref<TroopState>::New();
    // The two effect lists differ on null: enemyEffects is written as null, while careEffects,
    // null in a fresh troop, is left out.
    troop.Mut().EnemyEffects = nullptr;
    troop.Mut().Health = 0;
    // An empty map is not null, so it is written as {}. That keeps "known to be empty" apart from
    // "not given" on the way back.
    troop.Mut().Aptitudes = Quorvane::Core::Map<std::string, std::int32_t>::New();
    const std::string text = JsonWrite(troop);
    EXPECT_NE(text.find(R"("enemyEffects":null)"), std::string::npos);
    EXPECT_EQ(text.find("careEffects"), std::string::npos);
    EXPECT_NE(text.find(R"("aptitudes":{})"), std::string::npos);
    EXPECT_NE(text.find(R"("alive":false)"), std::string::npos);
  }
  // Items: four properties left out at zero or null, "" still written; "functional" from the getter.
  {
    auto item = Ref<EquipmentItem>::New();
    // Negative zero equals zero in a numeric comparison, so the member is left out. A comparison
    // of bits or of text would have written it.
    item.Mut().Protection = -0.0;
    // The location goes through its setter, the counting one. It also turns the computed
    // "functional" to false.
    item.Mut().SetLocation("Lost");
    std::string text = JsonWrite(item);
    for (const char* gone : {"handling", "protection", "weightReduction", "depotZone", "recipeId"})
      EXPECT_EQ(text.find(gone), std::string::npos) << gone;
    EXPECT_NE(text.find(R"("functional":false)"), std::string::npos);
    // An empty string is a value and is written, where the null it replaces was left out.
    item.Mut().RecipeId = "";
    item.Mut().DepotZone = 2;
    item.Mut().Handling = 0.5;
    text = JsonWrite(item);
    // One unbroken run up to the closing brace: it shows that protection and weight reduction are
    // still missing and that "functional" comes last.
    EXPECT_NE(text.find(R"("maxDurability":100,"handling":0.5,"depotZone":2,"recipeId":"","functional":false})"),
              std::string::npos)
        << text;
  }
  // Craft orders: gold left out when numerically zero, any scale; timber always written.
  {
    auto craft = Ref<CraftOrder>::New();
    // The two decimals matter: 0.00 has to be seen as zero although its scale differs from that of
    // a plain 0. The 0.01 further down is the nearest amount of that scale that must be written.
    craft.Mut().PaidGold = Decimal::Parse("0.00");
    std::string text = JsonWrite(craft);
    EXPECT_EQ(text.find("paidGold"), std::string::npos);
    EXPECT_EQ(text.find("protectedGold"), std::string::npos);
    EXPECT_EQ(text.find("recipeId"), std::string::npos);
    // Timber has no such condition and is written even at 0, so the two costs of one order follow
    // different rules.
    EXPECT_NE(text.find(R"("paidTimber":0,)"), std::string::npos);
    craft.Mut().PaidGold = Decimal::Parse("0.01");
    text = JsonWrite(craft);
    EXPECT_NE(text.find(R"("paidGold":0.01)"), std::string::npos);
  }
  // Abilities: "channel" and "routine" only when present, right after "lastRegenTick".
  {
    auto abilities = Ref<AbilityState>::New();
    std::string text = JsonWrite(abilities);
    EXPECT_EQ(text.find("channel"), std::string::npos);
    EXPECT_EQ(text.find("routine"), std::string::npos);
    // Reading the text back shows that the left-out channel returns as null and not as an empty
    // one, which would look like a channel under way.
    Ref<AbilityState> back = JsonRead<Ref<AbilityState>>(text);
    EXPECT_TRUE(back->Channel.IsNull());
    abilities.Mut().Channel = Ref<AbilityChannel>::New();
    text = JsonWrite(abilities);
    // The fragment starts with the member before it, which fixes the place of "channel", and ends
    // inside the new record, which shows that its members are written even when empty.
    EXPECT_NE(text.find(R"("lastRegenTick":-1,"channel":{"abilityId":"")"), std::string::npos) << text;
  }
  // Legacy: no trophy list, no "trophies".
  {
    const std::string text = JsonWrite(Ref<LegacyState>::New());
    EXPECT_EQ(text.find("trophies"), std::string::npos);
    // The null has to survive the round trip. A reader that made an empty list of the absent
    // member would cause "trophies" to appear at the next write.
    EXPECT_TRUE(JsonRead<Ref<LegacyState>>(text)->Trophies.IsNull());
  }
  // Candidates: aptitudes only when present; cost 0 written.
  {
    auto candidate = Ref<RecruitCandidate>::New();
    // Zero has to be written here, because a candidate read without a cost gets the default of 8:
    // a free candidate would come back costing 8.
    candidate.Mut().Cost = Decimal(0);
    std::string text = JsonWrite(candidate);
    EXPECT_EQ(text.find("aptitudes"), std::string::npos);
    EXPECT_NE(text.find(R"("cost":0,)"), std::string::npos);
    candidate.Mut().Aptitudes = Quorvane::Core::Map<std::string, std::int32_t>::New();
    EXPECT_NE(JsonWrite(candidate).find(R"("aptitudes":{})"), std::string::npos);
  }
  // A fresh final stand writes all 15 properties.
  {
    const std::string text = JsonWrite(Ref<FinalStandState>::New());
    // Nothing is conditional in this record, so its empty lists and its null template id are all
    // in the text.
    EXPECT_EQ(NamesOf(text).size(), 15u);
    EXPECT_NE(text.find(R"("breakthrough":[],"homeEnemies":[],"lineIds":[])"), std::string::npos);
    EXPECT_NE(text.find(R"("strongestTemplateId":null)"), std::string::npos);
    EXPECT_NE(text.find(R"("recoveryAllowance":6)"), std::string::npos);
  }
  // Forecasts never write their computed net; receipts and flow lines write in constructor order.
  {
    auto forecast = Ref<ResourceForecast>::New();
    // The amount is given with two decimals to show that the writer keeps the scale: 2.50 must not
    // become 2.5.
    forecast.Mut().Gains.Add(Ref<FlowLine>::New(Text("mill"), Decimal::Parse("2.50")));
    // Compared as a whole, since just a full comparison shows that no "net" was added anywhere.
    EXPECT_EQ(JsonWrite(forecast), R"({"gains":[{"source":"mill","perHour":2.50}],"losses":[]})");
    // The null purchase id is written and not left out, and the members follow the constructor's
    // parameters, not the alphabet.
    EXPECT_EQ(JsonWrite(Ref<ValorReceipt>::New(5, 2, Text(), 1, 30)),
              R"({"tick":5,"generation":2,"purchaseId":null,"level":1,"cost":30})");
  }
  // A 32-bit position is written in its shortest form.
  {
    auto enemy = Ref<EnemyState>::New();
    // Widened to a double, this float is about 33.2999992. The writer has to format it as a float
    // to get 33.3, the shortest text that reads back to the same 32 bits.
    enemy.Mut().Position = 33.3f;
    EXPECT_NE(JsonWrite(enemy).find(R"("position":33.3,)"), std::string::npos);
  }
}

TEST(CompanyStateJson, RecordsBoundToTheirConstructorsListTheirParameters) {
  using Brindlemoor::JsonContractOf;
  // Looks at the contract that reader and writer work from and reads no document. A
  // constructor-bound record collects its members first and is then built in one call, so it needs
  // no setters.
  const auto& zone = JsonContractOf<Quorvane::Content::ZoneDefinition>();
  ASSERT_TRUE(zone.IsConstructorBound());
  ASSERT_EQ(zone.Parameters().size(), 5u);
  // Parameters are listed in the order of the constructor and under its own spelling, with a
  // capital. Documents may use another case because the match ignores it.
  EXPECT_EQ(zone.Parameters()[3].Name, "Faction");
  // Without declared defaults, a missing member falls back to the plain default of its type, as
  // the empty zone in the reading rules shows.
  for (const auto& p : zone.Parameters()) EXPECT_FALSE(p.HasDefault) << p.Name;
  EXPECT_TRUE(JsonContractOf<FlowLine>().IsConstructorBound());
  const auto& receipt = JsonContractOf<ValorReceipt>();
  ASSERT_TRUE(receipt.IsConstructorBound());
  EXPECT_EQ(receipt.Parameters().size(), 5u);
  // The contrast: a troop is default-constructed and then filled through setters, which is what
  // lets absent members keep their defaults.
  EXPECT_FALSE(JsonContractOf<TroopState>().IsConstructorBound());
  // The computed members are listed without a setter; "net" is not read or written.
  for (const auto& p : JsonContractOf<TroopState>().Properties()) {
    // Reads as "if the name is alive, there is no setter". Other properties pass at once. Without
    // a setter the reader has nowhere to put the value and skips it.
    EXPECT_TRUE(p.JsonName != "alive" || !p.HasSetter);
  }
  for (const auto& p : JsonContractOf<ResourceForecast>().Properties()) {
    // The same form for "net": being ignored both ways is stronger than lacking a setter, since
    // "alive" is still written and "net" is not.
    EXPECT_TRUE(p.JsonName != "net" || p.Ignore == Brindlemoor::JsonIgnore::Always);
  }
}

// "oldCamp" holds a whole company document again: reading recurses as deep as
// the JSON nests, up to the parser's 64 levels and no further.
TEST(CompanyStateJson, OldCampRecursionIsBoundedByTheNestingLimit) {
  // k nested old camps put the innermost company at depth 1 + 2k; its
  // "clearedZones" array adds one more level.
  auto nested = [](int camps, const std::string& innermost) {
    std::string doc;
    for (int i = 0; i < camps; ++i) doc += R"({"zone":)" + std::to_string(i) + R"(,"evacuation":{"oldCamp":)";
    doc += innermost;
    for (int i = 0; i < camps; ++i) doc += "}}";
    return doc;
  };
  const std::string at64 = nested(31, R"({"clearedZones":[7]})");  // 63 + 1 levels
  Ref<CompanyState> s = Read(at64);
  int depth = 0;
  // The evacuation can be dereferenced at each step because the constructor makes one even where
  // the document has none. The innermost company ends the walk: its evacuation has no old camp.
  for (Ref<CompanyState> at = s; !at.IsNull(); at = at->Evacuation->OldCamp) {
    if (at->Evacuation->OldCamp.IsNull()) {
      EXPECT_TRUE(at->ClearedZones.Contains(7));
    }
    // The innermost company, at depth 31, has no "zone" in its text and shows the default 0, while
    // those around it show their own depth.
    EXPECT_EQ(at->Zone, depth < 31 ? depth : 0);
    ++depth;
  }
  // The 31 wrapping companies and the innermost one.
  EXPECT_EQ(depth, 32);
  // The deepest document also reads on a thread with a small stack (256 KiB):
  // the nesting limit, not the call stack, bounds the recursion.
  struct Job {
    // Points at the text of the test without copying it. That holds because the thread is joined
    // before the text goes out of scope.
    const std::string* text;
    // Written by the thread and looked at after the join, which orders the two accesses, so no
    // lock is needed. It stays false if the read throws.
    bool read = false;
  } job{&at64};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // Has to be set before the thread is created, as the attributes are taken over at that moment.
  pthread_attr_setstacksize(&attr, 256 * 1024);
  pthread_t thread;
  // An ASSERT, because joining a thread that was not started would be undefined.
  ASSERT_EQ(pthread_create(
                &thread, &attr,
                [](void* arg) -> void* {
                  auto* j = static_cast<Job*>(arg);
                  // An exception that left the thread's function would end the whole process.
                  // Caught here, it just leaves the flag false, and the test reports that.
                  try {
                    j->read = !Read(*j->text).IsNull();
                  } catch (const JsonError&) {
                  }
                  return nullptr;
                },
                &job),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  EXPECT_TRUE(job.read);
  // The 31 camps end at level 63, the array is level 64 and the array inside it level 65.
  EXPECT_THROW(Read(nested(31, R"({"clearedZones":[[7]]})")), JsonError);  // 65 levels
  // Here no array is needed: 32 camps put the innermost object itself at 1 + 64 = 65.
  EXPECT_THROW(Read(nested(32, "{}")), JsonError);                         // 65 levels
}

// A written state is deeper than the document it was read from (every record
// writes all its members): the writer refuses a state the reader would refuse
// as too deep, and what it does write reads back to the same write.
TEST(CompanyStateJson, WhatTheWriterWritesTheReaderReads) {
  // Built like the text in the test above, but with an empty innermost company, so the documents
  // themselves stay within the limit: at 31 camps the deepest level is 63.
  auto nested = [](int camps) {
    std::string doc;
    for (int i = 0; i < camps; ++i) doc += R"({"zone":)" + std::to_string(i) + R"(,"evacuation":{"oldCamp":)";
    doc += "{}";
    for (int i = 0; i < camps; ++i) doc += "}}";
    return doc;
  };
  int written = 0;
  // Covers each number of camps the reader accepts with this shape, so the point at which the
  // writer starts to refuse need not be known here and may move as records gain members.
  for (int camps = 0; camps <= 31; ++camps) {
    const Ref<CompanyState> s = Read(nested(camps));
    std::string text;
    try {
      text = JsonWrite(s);
    } catch (const JsonError& e) {
      // Any other reason would mean the writer failed for another cause, so the text is compared.
      // There is no place to name, since a write has no document position.
      EXPECT_EQ(e.Reason(), "Nesting deeper than 64 levels.");
      EXPECT_FALSE(e.HasPlace());
      continue;
    }
    ++written;
    // Texts are compared because they cover the whole state. Equal texts mean the second write,
    // made from what was read back, lost and added nothing.
    EXPECT_EQ(JsonWrite(Read(text)), text) << camps << " old camps";
  }
  // Without this, a writer that refused each state would pass the loop.
  EXPECT_GT(written, 0);
  // The other end: the deepest state has to be refused. The same document was read without error
  // in the last round of the loop, so it is the write that throws here.
  EXPECT_THROW(JsonWrite(Read(nested(31))), JsonError);
}

// The typed collection entries of the first half's records.
TEST(CompanyStateJson, CollectionEntriesOfTheStateRecords) {
  // The typed entries are asked for directly, so lists and maps are read as roots of their own and
  // not as members of a company.
  const ClientJson& json = ClientJson::Default();
  // Null and empty stay apart in both directions: "null" gives a null list and "[]" an empty one,
  // and each is written back as it was read.
  EXPECT_TRUE(json.ListTroopState().Read("null").IsNull());
  const auto empty = json.ListTroopState().Read("[]");
  EXPECT_FALSE(empty.IsNull());
  EXPECT_EQ(empty.Count(), 0u);
  EXPECT_EQ(json.ListTroopState().Write(nullptr), "null");
  EXPECT_EQ(json.ListTroopState().Write(empty), "[]");

  // A missing map value writes as null after its key and reads back missing.
  auto figures = json.DictionaryStringTroopDisplay().Read(R"({"b":{"workCapacity":1},"a":null,"b":null})");
  // The second "b" replaces the value of the first and adds no entry, so three members in the text
  // give two.
  ASSERT_EQ(figures.Count(), 2u);
  EXPECT_EQ(figures.Items().begin()->first, "b");  // first position kept, later value
  // The key is there and its value is null, so TryGet returns a pointer to a null Ref. For a key
  // that is absent the pointer itself would be null.
  EXPECT_TRUE(figures.TryGet("b")->IsNull());
  // The order of first appearance is written back, b before a, and not the order of the alphabet.
  EXPECT_EQ(json.DictionaryStringTroopDisplay().Write(figures), R"({"b":null,"a":null})");

  // The null line is kept as an element. The rate is accepted as a quoted number here and written
  // as a bare one below, so the text changes while the value does not.
  const auto lines = json.ListFlowLine().Read(R"([{"perHour":"12.5"},null])");
  ASSERT_EQ(lines.Count(), 2u);
  EXPECT_TRUE(lines[1].IsNull());
  EXPECT_EQ(json.ListFlowLine().Write(lines), R"([{"source":null,"perHour":12.5},null])");
  // An object is no list, even an empty one: it must not pass for a list without entries.
  EXPECT_THROW(json.ListValorReceipt().Read(R"({})"), JsonError);
  // The map key stays "Fire" as written, and the empty order behind it has the constructor's
  // priority.
  EXPECT_EQ(json.DictionaryStringAbilityOrder().Read(R"({"Fire":{}})").TryGet("Fire")->Get()->Priority, 50);
}
