/*
 * Builds company states by hand, hands them to ReportSystem at the fixed tick kNow and compares
 * what comes back; Duration and EventSubject get small table tests of their own. Company, Person,
 * Enemy and Event make the raw parts, a test then changes them, and DangersOf flattens the
 * resulting dangers into strings, so wording, severity, subject and order are asserted together.
 * Expected lists are complete, so a fixture has to keep unrelated dangers silent through its
 * phase, wave and stock. Many tests go on changing one state between assertions, so the order of
 * those steps matters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Domain/CompanyState.h"
#include "Quorvane.Domain/EventSubject.h"
#include "Quorvane.Domain/ReportSystem.h"
#include "RuleStates.h"

namespace {

using namespace Quorvane;
using namespace Quorvane::Core::Literals;
using Core::Decimal;
using Core::Ref;
using Domain::CompanyState;
using Domain::EventSubject;
using Domain::GameEvent;
using Domain::ReportSystem;
using Domain::TroopState;
using Lines = std::vector<std::string>;

// Deadlines and windows are written as offsets from this tick. Ten ticks make a second, so kNow +
// 600 reads as "1m 00s" in a danger text.
constexpr std::int64_t kNow = 1'000'000;

// One danger as "Severity Category [subject] text", so a whole list compares at once.
Lines Describe(const Core::List<Domain::ReportDanger>& dangers) {
  Lines out;
  for (const auto& d : dangers) {
    // A null subject prints as "-", so a danger without a subject can be told from one whose
    // subject is present but empty, which would print as "[]".
    out.push_back(d.Severity.Get() + " " + d.Category.Get() + " [" + (d.Subject.IsNull() ? "-" : d.Subject.Get()) +
                  "] " + d.Text.Get());
  }
  return out;
}

// Leaving out the deadline stands for a nation that has not fallen, so most tests get no National
// danger without having to say so.
Lines DangersOf(const CompanyState& company, std::optional<std::int64_t> deadline = std::nullopt) {
  return Describe(ReportSystem::Dangers(company, kNow, deadline));
}

// The result is at home: no cell is set, so it does not count as deployed until a test assigns
// one. Tests keep the returned Ref and change it after adding it to a company, relying on the list
// holding the same object and not a copy.
Ref<TroopState> Person(const char* id, const char* name, const char* job = "recruit") {
  auto t = Ref<TroopState>::New();
  t.Mut().SetId(id);
  t.Mut().Name = name;
  t.Mut().JobId = job;
  return t;
}

// A company in the given phase whose depot covers its upkeep for hours, so that
// only the danger under test shows.
CompanyState Company(const char* phase) {
  // The phase decides which checks run at all. Supply cover is judged in "Defending" but not in
  // "Preparation", so the choice of phase silences dangers just as the full depot does.
  CompanyState company;
  company.Phase = phase;
  company.Depot.Set("food", 1000_m);
  company.Depot.Set("gold", 1000_m);
  return company;
}

Ref<Domain::EnemyState> Enemy(float position, double health = 10) {
  auto e = Ref<Domain::EnemyState>::New();
  e.Mut().Position = position;
  e.Mut().Health = health;
  return e;
}

// The first argument is ten times the sequence so that the two numbers cannot pass for each other:
// if they were swapped, the group lines below would print 180 where 18 is expected.
Ref<GameEvent> Event(const char* category, std::int64_t sequence) {
  return Ref<GameEvent>::New(sequence * 10, std::string(category) + " " + std::to_string(sequence), category,
                             Core::Text(), sequence);
}

// Fractions are cut, never rounded up: 2470 ticks are 247 seconds, hence 4m 07s, and 9 ticks are
// still 0m 00s. From 36000 ticks on the format changes to hours and minutes and drops the seconds,
// so 38999 ticks (1h 04m 59s) give 1h 04m. Negative spans clamp to zero, and hours run past 24
// without turning into days.
TEST(ReportSystem, DurationUnderAndOverAnHour) {
  const std::vector<std::pair<std::int64_t, const char*>> cases{
      {0, "0m 00s"},      {-5, "0m 00s"},    {9, "0m 00s"},     {10, "0m 01s"},    {2470, "4m 07s"},
      {35999, "59m 59s"}, {36000, "1h 00m"}, {39000, "1h 05m"}, {38999, "1h 04m"}, {900000, "25h 00m"},
  };
  for (const auto& [ticks, text] : cases) EXPECT_EQ(ReportSystem::Duration(ticks), text) << ticks;
}

// Parse splits at the first colon only and leaves later ones in the second half, so "troop:a:b:c"
// keeps the id "a:b:c". Without a colon the whole text is the kind and the id is empty. A null
// text parses to two empty strings. Zone does not check its range, as -1 shows.
TEST(EventSubject, ZoneAndParse) {
  EXPECT_EQ(EventSubject::Zone(3), "zone:3");
  EXPECT_EQ(EventSubject::Zone(-1), "zone:-1");
  const std::vector<std::pair<Core::Text, std::pair<std::string, std::string>>> cases{
      {Core::Text(), {"", ""}},
      {"", {"", ""}},
      {"zone", {"zone", ""}},
      {"zone:3", {"zone", "3"}},
      {"troop:a:b:c", {"troop", "a:b:c"}},
      {":x", {"", "x"}},
      {"troop:", {"troop", ""}},
  };
  for (const auto& [text, parsed] : cases) EXPECT_EQ(EventSubject::Parse(text), parsed) << text.Get();
}

// Counts and lines come from different places. A group's count is its total minus its acknowledged
// total, while its lines are picked from stored events newer than AcknowledgedSequence, so the two
// numbers need not agree.
TEST(ReportSystem, BuildGroupsNewEventsByCategory) {
  CompanyState company = Company("Preparation");
  auto& report = company.Report.Mut();
  report.LastSequence = 30;
  report.AcknowledgedSequence = 10;
  report.LastAcknowledgedTick = 777;
  report.KillsAtAcknowledge = 4;
  company.Kills = 19;
  for (const auto& [category, total, acknowledged] : std::vector<std::tuple<const char*, std::int64_t, std::int64_t>>{
           {"Loss", 3, 3}, {"Supply", 5, 2}, {"gear", 1, 0}, {"Gear", 2, 0}, {"Info", 8, 0}, {"Alpha", 1, 0}}) {
    report.Totals.Set(category, total);
    // Categories with nothing acknowledged get no entry at all, which checks that a missing key
    // counts as zero.
    if (acknowledged > 0) report.AcknowledgedTotals.Set(category, acknowledged);
  }
  report.AcknowledgedTotals.Set("Market", 4);  // acknowledged but no longer counted: nothing new
  // Highlights, oldest first: an old and eight new supply events, a loss, an
  // info event (info lines come from the company's events only) and a gap.
  report.Highlights.Add(Event("Supply", 5));
  for (std::int64_t s = 11; s <= 18; ++s) report.Highlights.Add(Event("Supply", s));
  report.Highlights.Add(Event("Loss", 19));
  report.Highlights.Add(Event("Info", 20));
  // The null entry must be skipped without ending the scan: the Gear event added after it still
  // has to appear in its group.
  report.Highlights.Add(Ref<GameEvent>());
  report.Highlights.Add(Event("Gear", 21));
  company.Events.Add(Event("Info", 9));
  company.Events.Add(Event("Info", 12));
  company.Events.Add(Event("Combat", 13));
  company.Events.Add(Event("Info", 14));

  const auto built = ReportSystem::Build(company, kNow, std::nullopt);
  EXPECT_EQ(built.ThroughSequence, 30);
  EXPECT_EQ(built.SinceTick, 777);
  EXPECT_TRUE(built.EverAcknowledged);
  // 19 kills now less the 4 recorded at the last acknowledgement.
  EXPECT_EQ(built.KillsSince, 15);

  Lines groups;
  for (const auto& g : built.Groups) {
    std::string line = g.Category.Get() + " " + std::to_string(g.Count) + ":";
    // Only the sequence numbers are printed, which is enough to show which events were chosen and
    // that they run newest first.
    for (const auto& e : g.Lines) line += " " + std::to_string(e->Sequence);
    groups.push_back(line);
  }
  // Loss is absent because 3 - 3 leaves nothing new. Supply counts 5 - 2 = 3 yet lists six lines,
  // the cap, so 12 and 11 fall off and 5 is too old. Info takes 14 and 12 from the company's
  // events and ignores highlight 20. Alpha has a count but no stored event, and still gets a
  // group. Supply and Info come ahead of Alpha, while the last three stand in byte order, with
  // "Gear" before "gear" as separate categories.
  EXPECT_EQ(groups, (Lines{"Supply 3: 18 17 16 15 14 13", "Info 8: 14 12", "Alpha 1:", "Gear 2: 21", "gear 1:"}));
  EXPECT_EQ(built.Unacknowledged, 3 + 8 + 1 + 2 + 1);
  EXPECT_TRUE(built.Dangers.empty());

  // LastAcknowledgedTick is still 777 here, so EverAcknowledged must be decided by the sequence
  // alone.
  report.AcknowledgedSequence = 0;
  EXPECT_FALSE(ReportSystem::Build(company, kNow, std::nullopt).EverAcknowledged);
}

TEST(ReportSystem, BuildOfANullFilledStateIsEmpty) {
  CompanyState company;
  company.Report = nullptr;
  company.Events = nullptr;
  company.Troops = nullptr;
  company.Enemies = nullptr;
  company.Depot = nullptr;
  company.Sites = nullptr;
  company.Equipment = nullptr;
  company.Territory = nullptr;
  company.Construction = nullptr;
  company.FinalStand = nullptr;
  company.Evacuation = nullptr;
  // Phase is the one text set among the nulls. It makes the final stand check run against a null
  // FinalStand, Troops and Enemies, so the counts in the expected line must come out as 0.
  company.Phase = "FinalStand";
  const auto built = ReportSystem::Build(company, kNow, kNow + 600);
  EXPECT_TRUE(built.Groups.empty());
  EXPECT_FALSE(built.EverAcknowledged);
  EXPECT_EQ(Describe(built.Dangers),
            (Lines{"Critical National [-] Your nation has fallen. Commit to evacuation; the deadline is in 1m 00s.",
                   "Critical Combat [zone:0] FINAL STAND in progress: 0 breakthrough enemies remain; 0 on the home "
                   "line, 0 in reserve."}));
}

// Committing to the evacuation does not remove the danger but lowers it from Critical to Warning
// and changes its text. It goes away once the deadline is reached, when there is no deadline, or
// when DeadlineSettled is set even though the deadline is still ahead.
TEST(ReportSystem, NationDangersNeedADeadlineStillAhead) {
  CompanyState company = Company("Preparation");
  EXPECT_EQ(DangersOf(company, kNow + 39000),
            (Lines{"Critical National [-] Your nation has fallen. Commit to evacuation; the deadline is in 1h 05m."}));
  company.Evacuation.Mut().Committed = true;
  EXPECT_EQ(DangersOf(company, kNow + 2470),
            (Lines{"Warning National [-] Evacuation deadline in 4m 07s: personnel, cargo and exchange holdings still "
                   "in the fallen nation are lost then."}));
  EXPECT_TRUE(DangersOf(company, kNow).empty());  // the deadline has come
  EXPECT_TRUE(DangersOf(company).empty());        // the nation stands
  company.Evacuation.Mut().DeadlineSettled = true;
  EXPECT_TRUE(DangersOf(company, kNow + 600).empty());
}

// Dangers are ordered by severity first, and within one severity they keep the order in which the
// checks run: National, Loss, Combat, Territory. Adding or moving a check therefore changes the
// expected lists.
TEST(ReportSystem, CriticalDangersComeFirstInCheckOrder) {
  CompanyState company = Company("Defeated");
  auto lost = Ref<Domain::LostZone>::New();
  lost.Mut().Zone = 2;
  lost.Mut().Cause = "Overrun";
  lost.Mut().RecaptureUntilTick = kNow + 36000;
  company.Territory.Mut().LostZones.Add(lost);
  company.Enemies.Add(Enemy(20));
  // Defeated: no supply dangers even with an empty depot and hungry troops.
  company.Depot = Core::Map<std::string, Decimal>::New();
  company.Troops.Add(Person("a", "Ann"));
  EXPECT_EQ(DangersOf(company, kNow + 600),
            (Lines{"Critical National [-] Your nation has fallen. Commit to evacuation; the deadline is in 1m 00s.",
                   "Critical Loss [-] Home has fallen. Found a successor company to continue.",
                   "Warning Combat [zone:0] 1 enemies in contact with the line in zone 0; 1 on the lane.",
                   "Warning Territory [zone:2] Zone 2 overrun; its recapture window beyond the frontier closes in "
                   "1h 00m."}));

  // A committed evacuation is a warning: the defeat still comes first.
  company.Evacuation.Mut().Committed = true;
  company.Territory.Mut().LostZones.Clear();
  company.Enemies.Clear();
  EXPECT_EQ(DangersOf(company, kNow + 600),
            (Lines{"Critical Loss [-] Home has fallen. Found a successor company to continue.",
                   "Warning National [-] Evacuation deadline in 1m 00s: personnel, cargo and exchange holdings still "
                   "in the fallen nation are lost then."}));
}

// The final stand line gives two numbers. The home line counts usable LineIds entries, and the
// reserve counts people at home who are free and not on the line.
TEST(ReportSystem, FinalStandCountsTheHomeLineAndTheReserves) {
  CompanyState company = Company("FinalStand");
  company.FinalStand.Mut().Breakthrough.Add(Ref<Domain::BreakthroughEnemy>::New());
  company.FinalStand.Mut().Breakthrough.Add(Ref<Domain::BreakthroughEnemy>::New());
  auto dead = Person("d", "Dead");
  dead.Mut().Health = 0;
  auto runner = Person("r", "Runner");
  auto shipment = Ref<Domain::ShipmentState>::New();
  shipment.Mut().RunnerId = "r";
  company.Shipments.Add(shipment);
  auto posted = Person("p", "Posted");
  company.Logistics.Mut().Posts.Set("p", 2);
  auto escort = Person("e", "Escort");
  auto leg = Ref<Domain::TransportLeg>::New();
  leg.Mut().EscortIds.Add("e");
  company.Transport.Mut().Legs.Add(leg);
  auto onLane = Person("l", "Lane");
  onLane.Mut().Cell = 4;
  // Of the seven, only Ann and Ben are free: the others are dead, running a shipment, posted,
  // escorting a transport leg or deployed on the lane.
  for (const auto& t : {Person("a", "Ann"), Person("b", "Ben"), dead, runner, posted, escort, onLane})
    company.Troops.Add(t);
  // "ghost" matches no troop, "d" is dead and "r" is away with a shipment, so none of the three
  // may add to the line count.
  for (const char* id : {"a", "a", "ghost", "d", "r"}) company.FinalStand.Mut().LineIds.Add(id);
  // The line yields Ann twice; only Ben is in reserve.
  EXPECT_EQ(DangersOf(company), (Lines{"Critical Combat [zone:0] FINAL STAND in progress: 2 breakthrough enemies "
                                       "remain; 2 on the home line, 1 in reserve."}));

  // The two breakthrough enemies are still in the state, but the phase now selects the recovery
  // warning instead of the final stand one.
  company.Phase = "Recovering";
  company.FinalStand.Mut().RecoveryUntilTick = kNow + 39000;
  EXPECT_EQ(DangersOf(company),
            (Lines{"Warning Combat [zone:0] Recovering after a final stand; home waves resume in 1h 05m."}));
}

// Two separate dangers are at work. An unheld lane is critical during setup and defense and takes
// the place of the contact warning; otherwise only enemies that have come close enough are
// reported.
TEST(ReportSystem, LaneDangersDependOnWhoHoldsTheLaneAndOnContact) {
  CompanyState company = Company("Defending");
  company.Zone = 3;
  company.Wave = 1;
  company.Enemies.Add(Enemy(75));
  company.Enemies.Add(Enemy(40.5f));
  company.Enemies.Add(Enemy(10, 0));  // dead
  auto dog = Person("h", "Hound");
  dog.Mut().Kind = "Companion";
  dog.Mut().JobId = "hound";
  dog.Mut().Cell = 1;  // deployed, but an untrained companion holds nothing
  company.Troops.Add(dog);
  // The dead enemy at 10 is neither counted nor taken as the nearest. The nearest living one
  // stands at 40.5, which prints as 41, so a half rounds up.
  const std::string open =
      "Critical Combat [zone:3] 2 enemies on the lane and no troops deployed to hold it; the nearest is 41% of the "
      "road from home.";
  EXPECT_EQ(DangersOf(company), (Lines{open}));
  company.Phase = "Setup";
  EXPECT_EQ(DangersOf(company), (Lines{open}));

  // A deployed person holds the lane; then only contact is a danger.
  auto soldier = Person("s", "Sol");
  // Cell 0 is a real position and counts as deployed, so a test for a nonzero cell would miss this
  // soldier.
  soldier.Mut().Cell = 0;
  company.Troops.Add(soldier);
  EXPECT_TRUE(DangersOf(company).empty());
  company.Enemies.Add(Enemy(32.5f));
  EXPECT_TRUE(DangersOf(company).empty());
  // Contact begins between 32.5, which stays silent, and 32, which warns. The total of 4 is the
  // living enemies at 75, 40.5, 32.5 and 32.
  company.Enemies.Add(Enemy(32));
  EXPECT_EQ(DangersOf(company),
            (Lines{"Warning Combat [zone:3] 1 enemies in contact with the line in zone 3; 4 on the lane."}));

  // Outside setup and defense an unheld lane is only a contact warning.
  company.Phase = "Preparation";
  company.Troops.Clear();
  EXPECT_EQ(DangersOf(company),
            (Lines{"Warning Combat [zone:3] 1 enemies in contact with the line in zone 3; 4 on the lane."}));
}

// The warning appears when the next wave number is a multiple of four: 3, 7 and 11 lead to 4, 8
// and 12. Wave -1 would lead to 0, also a multiple, so it needs excluding separately. 1500 ticks
// give the 2m 30s.
TEST(ReportSystem, FinalAssaultWarningEveryFourthWave) {
  const std::vector<std::pair<std::int32_t, bool>> cases{{3, true},  {7, true},   {11, true}, {4, false},
                                                         {0, false}, {-1, false}, {2, false}};
  for (const auto& [wave, warned] : cases) {
    CompanyState company = Company("Defending");
    company.Wave = wave;
    company.NextWaveTick = kNow + 1500;
    const Lines expected =
        warned ? Lines{"Warning Combat [zone:0] The next arrival is a final assault, in 2m 30s."} : Lines{};
    EXPECT_EQ(DangersOf(company), expected) << wave;
  }
  // Wave 3 warns while defending, so the empty result here comes from the phase alone.
  CompanyState setup = Company("Setup");
  setup.Wave = 3;
  EXPECT_TRUE(DangersOf(setup).empty());
}

TEST(ReportSystem, TerritoryDangersForRecapturableZonesAndDamagedSites) {
  CompanyState company = Company("Defending");
  company.Zone = 3;
  company.Wave = 1;
  // Zone 1 has a single tick left, which still counts as open although it prints as 0m 00s. Zone 2
  // closes exactly at kNow and is already over. Zone 4 has time left, but it was surrendered and
  // not overrun, so no recapture is announced.
  for (const auto& [zone, cause, until] : std::vector<std::tuple<std::int32_t, const char*, std::int64_t>>{
           {1, "Overrun", kNow + 1}, {2, "Overrun", kNow}, {4, "Surrendered", kNow + 600}}) {
    auto lost = Ref<Domain::LostZone>::New();
    lost.Mut().Zone = zone;
    lost.Mut().Cause = cause;
    lost.Mut().RecaptureUntilTick = until;
    company.Territory.Mut().LostZones.Add(lost);
  }
  for (const auto& [facility, zone, plot, damaged] : std::vector<std::tuple<const char*, int, int, bool>>{
           {"food-plot", 2, 1, true},  // damaged within the front: reported
           {"food-plot", 4, 1, true},  // beyond the front zone
           {"mystery", 3, 0, true},    // unknown facility: named by its id
           {"food-plot", 1, 5, true},  // a repair project stands on its plot
           {"food-plot", 1, 6, false}})
    RuleStates::AddSite(company, facility, zone, plot, damaged);
  // The project matches the damaged site in zone 1 by facility, zone and plot, which suppresses
  // that site's warning because the repair is already under way.
  RuleStates::AddProject(company, "food-plot", 1, 5);
  const Lines expected{
      "Warning Territory [zone:1] Zone 1 overrun; its recapture window beyond the frontier closes in 0m 00s.",
      "Warning Territory [zone:2] Food plot at the zone 2 forward camp is damaged and out of use until a builder "
      "repairs it.",
      "Warning Territory [zone:3] mystery at the zone 3 forward camp is damaged and out of use until a builder "
      "repairs it."};
  EXPECT_EQ(DangersOf(company), expected);
  // A final stand pulls the front back to zone 0: no damaged site is in reach.
  company.FinalStand.Mut().Active = true;
  EXPECT_EQ(DangersOf(company), Lines{expected[0]});
}

TEST(ReportSystem, SupplyCoverOfFoodAndWageGold) {
  struct Case {
    const char* name;
    int shieldBearers;  // 1.5 food and 2 gold an hour each
    // An unset value leaves the key out of the depot, which must read the same as a stock of zero.
    std::optional<Decimal> food, gold;
    Lines expected;
  };
  // Cover is stock divided by hourly upkeep, and it warns only below one hour. 40 bearers eat 60
  // food an hour, so 30 food last 30 minutes; 79 gold at 80 an hour last 3555 seconds, or 59m 15s,
  // while 80 gold last exactly an hour and stay silent. With one bearer, 1 food at 1.5 an hour
  // lasts 40 minutes. An empty stock is critical, but only if there is upkeep to pay.
  const std::vector<Case> cases{
      {"30 food at 60 an hour; 80 gold at 80 an hour is an hour: no warning",
       40,
       30_m,
       80_m,
       {"Warning Supply [-] Home food covers about 30m 00s of upkeep (60/h), assuming no production or deliveries."}},
      {"79 gold at 80 an hour",
       40,
       1000_m,
       79_m,
       {"Warning Supply [-] Home wage gold covers about 59m 15s of upkeep (80/h), assuming no production or "
        "deliveries."}},
      {"fractional upkeep, both short",
       1,
       1_m,
       0.5_m,
       {"Warning Supply [-] Home food covers about 40m 00s of upkeep (1.5/h), assuming no production or deliveries.",
        "Warning Supply [-] Home wage gold covers about 15m 00s of upkeep (2/h), assuming no production or "
        "deliveries."}},
      {"depleted and missing",
       1,
       0_m,
       std::nullopt,
       {"Critical Supply [-] Home food is depleted; upkeep is unpaid and supply debt is growing.",
        "Critical Supply [-] Home wage gold is depleted; upkeep is unpaid and supply debt is growing."}},
      {"no upkeep, no danger", 0, 0_m, 0_m, {}},
      {"a cover beyond the decimal range is no danger", 1, Decimal::MaxValue(), 1000_m, {}},
  };
  for (const auto& c : cases) {
    CompanyState company = Company("Defending");
    company.Wave = 1;
    // Replaces the 1000 food and gold that Company put in, so a case without a value really has no
    // entry.
    company.Depot = Core::Map<std::string, Decimal>::New();
    if (c.food) company.Depot.Set("food", *c.food);
    if (c.gold) company.Depot.Set("gold", *c.gold);
    // The bearers share one id, so upkeep has to be summed over list entries and not over distinct
    // ids.
    for (int i = 0; i < c.shieldBearers; ++i) company.Troops.Add(Person("x", "X", "shield-bearer"));
    EXPECT_EQ(DangersOf(company), c.expected) << c.name;
    // Same troops and stock, but in preparation even the depleted case reports nothing.
    company.Phase = "Preparation";
    EXPECT_TRUE(DangersOf(company).empty()) << c.name;
  }
}

// The upkeep is rounded for display only. 1.25 + 2 = 3.25 prints as 3.3, but the cover is worked
// out from 3.25: 3600 / 3.25 is 1107 seconds, or 18m 27s. Using 3.3 would give 18m 10s. After the
// cut, 2.75 prints as 2.8 and lasts 1309 seconds, or 21m 49s.
TEST(ReportSystem, FoodCoverCountsWhatACompanionEatsLessItsHandlersCut) {
  CompanyState company = Company("Defending");
  company.Wave = 1;
  company.Depot.Set("food", 1_m);
  auto handler = Person("h", "Hal", "handler");  // 1.25 food an hour
  auto boar = Ref<TroopState>::New();            // 2 food an hour at home
  boar.Mut().SetId("c");
  boar.Mut().Kind = "Companion";
  boar.Mut().JobId = "war-boar";
  boar.Mut().HandlerId = "h";
  company.Troops.Add(handler);
  company.Troops.Add(boar);
  EXPECT_EQ(DangersOf(company), (Lines{"Warning Supply [-] Home food covers about 18m 27s of upkeep (3.3/h), assuming "
                                       "no production or deliveries."}));
  // "Field rations" cuts what the boar eats by a quarter: 1.25 + 1.5 an hour.
  handler.Mut().Abilities.Mut().Known.Add("field-rations");
  handler.Mut().Abilities.Mut().Passive.Add("field-rations");
  EXPECT_EQ(DangersOf(company), (Lines{"Warning Supply [-] Home food covers about 21m 49s of upkeep (2.8/h), assuming "
                                       "no production or deliveries."}));
}

// Each person may build up 43200 seconds of debt times their stagger before deserting, and the one
// with the least time left is named. Debt is kept in seconds, not ticks: Cara's 64800 - 61600 =
// 3200 seconds read as 53m 20s. Wage debt and food debt both make a troop count as indebted.
TEST(ReportSystem, SupplyDebtNamesTheTroopClosestToDeserting) {
  CompanyState company = Company("Setup");
  auto ann = Person("a", "Ann"), ben = Person("b", "Ben"), cara = Person("c", "Cara");
  // Staggers over the four persons in list order: 2.5, 2, 1.5 and 1.
  ann.Mut().WageDebtSeconds = 100;     // 2.5 * 43200 = 108000 seconds left
  ben.Mut().FoodDebtSeconds = 0;       // no debt
  cara.Mut().FoodDebtSeconds = 61600;  // 1.5 * 43200 - 61600 = 3200 seconds left
  auto away = Person("t", "Away");
  away.Mut().FoodDebtSeconds = 99999;  // on tour: not at hand
  away.Mut().TourUntilTick = kNow + 10;
  company.Troops.Add(ann);
  company.Troops.Add(ben);
  company.Troops.Add(cara);
  // Away is left out of the debt count and cannot be named, yet still takes a place in the
  // stagger, so dropping this entry would shift Cara's 1.5.
  company.Troops.Add(away);
  EXPECT_EQ(DangersOf(company),
            (Lines{"Warning Supply [troop:c] 2 troops carry supply debt; Cara would desert in about "
                   "53m 20s if left wholly unsupplied."}));

  cara.Mut().FoodDebtSeconds = 70000;  // past the point: reported as at once
  EXPECT_EQ(DangersOf(company),
            (Lines{"Warning Supply [troop:c] 2 troops carry supply debt; Cara would desert in about "
                   "0m 00s if left wholly unsupplied."}));

  // A tie goes to the first listed.
  ann.Mut().WageDebtSeconds = 0;
  // Ann's limit is 108000, so this leaves her the same 3200 seconds as Cara.
  ann.Mut().FoodDebtSeconds = 108000 - 3200;
  cara.Mut().FoodDebtSeconds = 61600;
  EXPECT_EQ(DangersOf(company), (Lines{"Warning Supply [troop:a] 2 troops carry supply debt; Ann would desert in about "
                                       "53m 20s if left wholly unsupplied."}));
}

TEST(ReportSystem, DeployedTroopsWithBrokenGear) {
  CompanyState company = Company("Preparation");
  auto ann = Person("a", "Ann"), ben = Person("b", "Ben");
  ann.Mut().Cell = 2;  // deployed; Ben stays at home
  company.Troops.Add(ann);
  company.Troops.Add(ben);
  // Adds an item straight to the company's equipment. The default location "Troop" together with
  // the troop id is what makes it worn; the pike below keeps its troop id but lies in "Repair", so
  // the id alone is not enough.
  auto wear = [&](const char* troop, const char* tmpl, double durability, const char* location = "Troop") {
    auto item = Ref<Domain::EquipmentItem>::New();
    item.Mut().TemplateId = tmpl;
    item.Mut().Durability = durability;
    item.Mut().SetLocation(location);
    item.Mut().SetTroopId(troop);
    company.Equipment.Mut().Items.Add(item);
  };
  wear("a", "sword", 0);
  wear("a", "bow", 50);            // works
  wear("a", "mystery-blade", 0);   // unknown template: named by its id
  wear("a", "pike", 0, "Repair");  // not worn
  wear("b", "sword", 0);           // Ben is at home
  // All of a troop's broken items share one danger, joined by commas in the order they were added.
  // A known template shows its display name, so "sword" becomes "Arming sword".
  EXPECT_EQ(DangersOf(company),
            (Lines{"Warning Gear [troop:a] Ann is deployed with broken Arming sword, mystery-blade."}));
}

}  // namespace
