// Worked numbers from the game's texts and rules whose result depends only on
// the number kit: decimal results with their scale, pattern texts, rounding of
// doubles and saturating casts. The inputs of each row are written out (table
// values included), so a fault here is a fault of the kit, not of a rule.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Numeric.h"

namespace Quorvane::Core {
namespace {

using namespace Literals;

// Brings a double into the decimal rows where a rule first computes in double, as with CsClamp.
// The scale must survive the step: 0.25 has to arrive with two decimals for 8 * (1 - 0.25) to read
// 6.00.
Decimal FromD(double v) { return Decimal::FromDouble(v); }

// An empty pattern is the plain text with every digit the decimal holds, so
// those rows check the scale that C#'s decimal arithmetic leaves.
struct DecimalExample {
  // Printed only when a row fails. It need not be unique: some inputs appear twice, once with the
  // plain text and once with a pattern.
  const char* what;
  // Evaluated while the table is being built, so the loop below does nothing but format and
  // compare.
  Decimal value;
  const char* pattern;
  const char* expected;
};

// Each expected text follows from how scale travels: a product adds the scales of its factors, a
// sum or difference takes the larger one, and Ceiling, Floor or a division can shorten it.
// Comparing text rather than value is what makes 1.00 and 1 different results.
TEST(GameExampleTest, DecimalResults) {
  // The depot weight shows the scale rule: 10 + 10 + 6 + 0.50 + 1.00 gives 27.50, because the two
  // products with 0.01 bring two decimals into the sum. The repair iron is 40 * 0.05 = 2.00, times
  // 0.8 = 1.600, which the pattern 0.### shortens to 1.6. The market rows cut to whole hundredths
  // before dividing: 0.99 * 0.95 * 100 = 94.05, floored to 94, divided to 0.94.
  const DecimalExample cases[] = {
      {"repair cost of 20, half rounded up", Decimal::Ceiling(20_m * 0.5_m), "", "10"},
      {"repair cost of 25, half rounded up", Decimal::Ceiling(25_m * 0.5_m), "", "13"},
      {"repair cost of 5, half rounded up", Decimal::Ceiling(5_m * 0.5_m), "", "3"},
      {"repair cost of 0", Decimal::Ceiling(0_m * 0.5_m), "", "0"},
      {"weight of 10 food, 5 timber, 2 iron, 50 gold and 100 medical",
       10_m * 1_m + 5_m * 2_m + 2_m * 3_m + 50_m * 0.01_m + 100_m * 0.01_m, "", "27.50"},
      {"100 gold weigh as much as 1 food", 100_m * 0.01_m, "", "1.00"},
      {"free weight of a depot with 100 food and 50 iron", 400_m - (100_m * 1_m + 50_m * 3_m), "", "150"},
      {"free weight of a depot with 150 iron", 400_m - 150_m * 3_m, "", "-50"},
      {"market proceeds of 10", Decimal::Floor(10_m * 0.95_m * 100_m) / 100_m, "", "9.5"},
      {"market proceeds of 0.99 (0.9405 cut down)", Decimal::Floor(0.99_m * 0.95_m * 100_m) / 100_m, "", "0.94"},
      {"market proceeds of 0.01", Decimal::Floor(0.01_m * 0.95_m * 100_m) / 100_m, "", "0"},
      {"leather armour of weight 8 with weight reduction 0.25", 8_m * (1_m - FromD(CsClamp(0.25, -0.5, 0.9))), "",
       "6.00"},
      {"leather armour with weight reduction 1.5, clamped to 0.9", 8_m * (1_m - FromD(CsClamp(1.5, -0.5, 0.9))), "",
       "0.8"},
      {"leather armour with weight reduction -2, clamped to -0.5", 8_m * (1_m - FromD(CsClamp(-2.0, -0.5, 0.9))), "",
       "12.0"},
      {"production with 7200 s food debt and 30000 s wage debt", 0.75_m * 0.75_m, "", "0.5625"},
      {"production with 3600 s food debt and no wage debt", 0.75_m * 1_m, "", "0.75"},
      {"production with the worst food and wage debt", 0.5_m * 0.75_m, "", "0.375"},
      {"forecast net of gains 3.5 and 1 and a loss of 6", 3.5_m + 1_m - 6_m, "", "-1.5"},
      {"repair iron for 40 points with efficiency 0.2", FromD(40) * 0.05_m * (1_m - FromD(0.2)), "", "1.600"},
      {"repair iron for 40 points with efficiency 0.2", FromD(40) * 0.05_m * (1_m - FromD(0.2)), "0.###", "1.6"},
      {"rough repair iron: 1.6 shown as 2", Decimal::Ceiling(1.6_m * 2_m) / 2_m, "0.#", "2"},
      {"rough repair iron: 0.4 shown as 0.5", Decimal::Ceiling(0.4_m * 2_m) / 2_m, "0.#", "0.5"},
      {"timber still missing in phase 1 of a 100 timber build, 50 at home", Decimal::Max(0_m, 100_m * 0.7_m - 50_m), "",
       "20.0"},
      {"timber still missing in phase 1 of a 100 timber build, 50 at home", Decimal::Max(0_m, 100_m * 0.7_m - 50_m),
       "0.##", "20"},
      {"iron still missing in phase 1 of a 20 iron build, none at home", Decimal::Max(0_m, 20_m * 0.7_m - 0_m), "0.##",
       "14"},
      {"phase 0 draw of a repair of a 15 timber facility", Decimal::Ceiling(15_m * 0.5_m) * 0.1_m, "0.##", "0.8"},
      {"a shortfall of 5 iron", 5_m, "0.##", "5"},
      {"a shortfall of 2.5 timber", 2.5_m, "0.##", "2.5"},
      {"a construction amount of 12", 12_m, "0.##", "12"},
      {"a construction amount of a third", 1_m / 3_m, "0.##", "0.33"},
      {"an order amount of 10.256 doses", 10.256_m, "0.##", "10.26"},
      {"an order amount of 2.50", 2.50_m, "0.##", "2.5"},
      {"an order amount of 10.00", 10.00_m, "0.##", "10"},
      {"worksite space after a gathering batch of 0.3 reserving 1 and a batch of 0.5",
       1_m - Decimal::Max(0.3_m, 1_m) - Decimal::Max(0.5_m, 0_m), "", "-0.5"},
      {"companion eating 2 per hour, handler upkeep 0.8 clamped to 0.5", 2_m * (1_m - FromD(CsClamp(0.8, 0.0, 0.5))),
       "", "1.0"},
      {"companion eating 2 per hour, negative handler upkeep", 2_m * (1_m - FromD(CsClamp(-0.3, 0.0, 0.5))), "", "2"},
      {"donatable food: 40 at home, 50 protected", Decimal::Max(0_m, 40_m - 50_m), "", "0"},
      {"medic pouch load with 100 doses at home", Decimal::Min(20_m - 0_m, 100_m), "", "20"},
      {"medic pouch load with 100 doses at home", Decimal::Min(20_m - 0_m, 100_m), "0.##", "20"},
      {"medic pouch load with 3 doses at home", Decimal::Min(20_m - 0_m, 3_m), "0.##", "3"},
      {"an empty depot's doses", 0_m, "0.##", "0"},
      {"minutes of food cover: 30 food at 60 per hour", 30_m / 60_m * 60_m, "", "30.0"},
      {"food upkeep of 60 per hour", 60_m, "0.#", "60"},
      {"the amount a donation can still fund", 12.5_m, "0.##", "12.5"},
  };
  // EXPECT lets the remaining rows run after a mismatch, so one run lists every row that differs.
  for (const DecimalExample& c : cases) EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.what;
  // The cover minutes become a tick count: 30.0 minutes are 18000 ticks.
  EXPECT_EQ(Decimal::Truncate(30_m / 60_m * 60_m * 600_m).ToInt64(), 18000);
}

// Doubles are cut to 15 significant digits before they are rounded, so the
// binary noise of 0.05 * 100 or 0.4 * 40 * 0.02 never shows.
struct DoubleExample {
  const char* what;
  // Holds the unrounded result of binary arithmetic, noise included, since removing that noise is
  // the formatter's part of the work.
  double value;
  const char* pattern;
  const char* expected;
};

TEST(GameExampleTest, DoubleTexts) {
  // Comes to 75 seconds, which is 1.25 minutes and therefore rounds to 1 in the rough repair row.
  const double repairSeconds = 37.5 / (1.0 * 0.5);
  // Comes to 99.25 / 100 * 45 days = 44.6625. The exact row shows 44.7, while the rough row starts
  // again from the unrounded value: 44.6625 / 5 = 8.93, floored to 8, times 5 = 40.
  const double serviceDays = (100.0 - 0.0 - 0.75) / 100.0 * 3888000.0 / 1.0 / 86400.0;
  // The patterns round as well as pad: 40 / 0.35 = 114.29 reads 114 and 40 / 0.75 = 53.33 reads
  // 53. For the 20 second repair the lower bound matters, because 20 / 60 rounds to 0 and CsMax
  // lifts it to 1.
  const DoubleExample cases[] = {
      {"attribute line: handling 0.05 in percent", 0.05 * 100, "0.#", "5"},
      {"attribute line: protection 0.4", 0.4, "0.00", "0.40"},
      {"attribute line: weight reduction 0.1 in percent", 0.1 * 100, "0.#", "10"},
      {"attribute line: maximum durability 110", 110.0, "0.#", "110"},
      {"attribute line: protection -0.5", -0.5, "0.00", "-0.50"},
      {"attribute line: weight reduction -0.2 in percent", std::abs(-0.2) * 100, "0.#", "20"},
      {"affix: keen 0.5", 0.5, "0.00", "0.50"},
      {"affix: durable 0.12 in percent", 0.12 * 100, "0", "12"},
      {"affix: venomous 0.3", 0.3, "0.00", "0.30"},
      {"affix: regenerating 0.1", 0.1, "0.00", "0.10"},
      {"an unknown affix id with 1.5", 1.5, "0.00", "1.50"},
      {"careful repair of 40 points: seconds", 40 / (0.7 * 0.5), "0", "114"},
      {"careful repair of 40 points: permanent wear", 0.4 * 40 * 0.02, "0.##", "0.32"},
      {"rapid service on 40 points: seconds", 40 / (1.5 * 0.5), "0", "53"},
      {"rapid service on 40 points: permanent wear", 2.0 * 40 * 0.02, "0.##", "1.6"},
      {"rough repair time: 20 seconds read as 1 minute", CsMax(1.0, RoundHalfEven(20.0 / 60)), "0", "1"},
      {"rough repair time of a 62.5 durability item (75 s)", CsMax(1.0, RoundHalfEven(repairSeconds / 60)), "0", "1"},
      {"days of use left of a 62.5 durability item", serviceDays, "0.0", "44.7"},
      {"rough days of use: 44.7 read as 40", std::floor(serviceDays / 5) * 5, "0", "40"},
  };
  for (const DoubleExample& c : cases) EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.what;
}

// A recipe's minutes: its work ticks / 600, halves to the even neighbour, as an int.
TEST(GameExampleTest, RecipeMinutesRoundHalvesToEvenAndSaturate) {
  struct Case {
    // Needs 64 bits: the last row holds 2^31 * 600 = 1288490188800 ticks.
    std::int64_t workTicks;
    int minutes;
  };
  // The two half rows belong together. 1.5 goes up to 2 and 2.5 goes down to 2, so rounding halves
  // upwards would fail the second and truncating would fail the first.
  const Case cases[] = {
      {6000, 10},
      {7200, 12},
      {8400, 14},
      {12000, 20},
      {900, 2},                                     // 1.5 minutes
      {1500, 2},                                    // 2.5 minutes
      {(std::int64_t{1} << 31) * 600, 2147483647},  // 2^31 minutes: the largest int
  };
  // The order of the steps matters. Dividing as integers would lose the half before it could be
  // rounded (900 / 600 = 1), and the cast must saturate because 2^31 is one more than an int can
  // hold, where a plain C++ conversion from double is undefined.
  for (const Case& c : cases)
    EXPECT_EQ(SaturateCast<int>(RoundHalfEven(static_cast<double>(c.workTicks) / 600)), c.minutes) << c.workTicks;
}

// Integer division in C++ truncates toward zero, so -35 / 10 is -3 and not -4. The pattern +0;-0
// has one section for positive and one for negative numbers, each writing its own sign.
TEST(GameExampleTest, WholeNumberTexts) {
  // A technique's work time in whole seconds, truncated, with its sign.
  EXPECT_EQ(Format(-35 / 10, "+0;-0") + " s work, ", "-3 s work, ");
  // Without the explicit plus in the first section a gain would read 2 instead of +2.
  EXPECT_EQ(Format(25 / 10, "+0;-0") + " s work, ", "+2 s work, ");
  // Two tours need five food and five gold each.
  EXPECT_EQ(Format(5 * 2, "0") + " food and " + Format(5 * 2, "0") + " gold prepaid.", "10 food and 10 gold prepaid.");
  // Mixes a double and an integer in one text: the double is padded to 0.30, the integer stays 4.
  EXPECT_EQ("VENOMOUS " + Format(0.3, "0.00") + " POISON PER SEC FOR " + Format(4, "0") + " SEC",
            "VENOMOUS 0.30 POISON PER SEC FOR 4 SEC");
}

// The return report's duration: minutes and seconds under an hour, hours and
// minutes from an hour, with two-digit minutes and seconds.
std::string ReportDuration(std::int64_t ticks) {
  // Ten ticks make a second. Zero and negative counts become 0 here, so they can only reach the
  // minutes and seconds line below.
  const std::int64_t s = ticks > 0 ? ticks / 10 : 0;
  // Minutes are the total minutes less those already counted as hours: 39000 ticks are 65 minutes,
  // less 1 * 60, which leaves 05. Leftover seconds are dropped, and hours run on past a day, so
  // 900000 ticks read 25h 00m.
  if (s >= 3600) return Format(ticks / 36000, "0") + "h " + Format(ticks / 600 - ticks / 36000 * 60, "00") + "m";
  // 2470 ticks are 247 seconds: 247 / 60 = 4 and 247 % 60 = 7, padded to 07.
  return Format(s / 60, "0") + "m " + Format(s % 60, "00") + "s";
}

// A summon's or a delivery's clock: minutes with at least two digits, ':', seconds.
std::string Clock(std::int64_t ticks) {
  std::int64_t seconds = ticks / 10;
  // Must come before the split, since the remainder of a negative number is negative in C++: -40
  // ticks would otherwise carry -4 into the seconds.
  if (seconds < 1) seconds = 0;
  // Two zeros set a least width, not a limit. 1234 ticks give 123 seconds and 02:03, while 75000
  // ticks give 7500 seconds and 125:00.
  return Format(seconds / 60, "00") + ":" + Format(seconds % 60, "00");
}

TEST(GameExampleTest, DurationsUseTwoDigitPatterns) {
  struct Case {
    const char* what;
    std::string text;
    const char* expected;
  };
  // 35999 and 36000 ticks sit on either side of the switch to hours: 3599 whole seconds still read
  // as 59m 59s, one tick more reads 1h 00m.
  const Case cases[] = {
      {"just under an hour", ReportDuration(35999), "59m 59s"},
      {"one hour", ReportDuration(36000), "1h 00m"},
      {"an hour and five minutes", ReportDuration(39000), "1h 05m"},
      {"a day and an hour", ReportDuration(900000), "25h 00m"},
      {"four minutes and seven seconds", ReportDuration(2470), "4m 07s"},
      {"nothing left", ReportDuration(0), "0m 00s"},
      {"a negative count", ReportDuration(-50), "0m 00s"},
      {"30 food at 60 per hour", ReportDuration(18000), "30m 00s"},
      {"a debtor already past the desertion point", ReportDuration(SaturateCast<std::int64_t>(0.0 * 10)), "0m 00s"},
      {"a summon with 1234 ticks left", "SUMMON " + Clock(1234), "SUMMON 02:03"},
      {"a summon past its expiry", "SUMMON " + Clock(-40), "SUMMON 00:00"},
      {"307 seconds", Clock(3070), "05:07"},
      {"7500 seconds", Clock(75000), "125:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.what;
}

}  // namespace
}  // namespace Quorvane::Core
