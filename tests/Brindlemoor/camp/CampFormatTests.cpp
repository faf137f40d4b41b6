// The camp formatters: durations as mm:ss with their clamp and the
// unavailable text, and amounts as "0.##".
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Brindlemoor/camp/CampFormat.h"

namespace Brindlemoor {
namespace {

using namespace Quorvane::Core::Literals;

TEST(CampFormatTest, WorkTime) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<std::pair<double, std::string>> cases{
      {0, "00:00"},
      {0.2, "00:01"},  // rounded up
      {59.5, "01:00"},
      {60, "01:00"},
      {61, "01:01"},
      {3600, "60:00"},  // minutes are not folded into hours
      {5400, "90:00"},
      {-5, "00:00"},
      {-0.0, "00:00"},
      {599999.1, "10000:00"},
      {864000000, "14400000:00"},
      {1e12, "14400000:00"},  // clamped
      {inf, "UNAVAILABLE"},
      {-inf, "UNAVAILABLE"},
      {std::numeric_limits<double>::quiet_NaN(), "UNAVAILABLE"},
      {std::numeric_limits<double>::denorm_min(), "00:01"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(WorkTime(seconds), text) << seconds;
}

TEST(CampFormatTest, Amount) {
  const std::vector<std::pair<Quorvane::Core::Decimal, std::string>> cases{
      {2.00_m, "2"},     {1234.5_m, "1234.5"}, {0.125_m, "0.13"},      {-3.456_m, "-3.46"}, {0_m, "0"},
      {0.005_m, "0.01"}, {0.004_m, "0"},       {1000000_m, "1000000"}, {19.999_m, "20"},    {12.10_m, "12.1"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(Amount(value), text) << value.ToString();
}

}  // namespace
}  // namespace Brindlemoor
