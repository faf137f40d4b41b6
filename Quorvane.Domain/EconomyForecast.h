#pragma once
// EconomyForecast: the hourly upkeep in food and gold of the company's living
// troops at home, which the return report and the home reserves compare with
// the stocks. Stateless.
#include <cstdint>
#include <string_view>

#include "Quorvane.Core/Decimal.h"

namespace Quorvane::Domain {

class CompanyState;

// Hourly upkeep and the troops it counts.
struct EconomyUpkeep {
  Core::Decimal PersonFood;
  Core::Decimal CompanionFood;
  Core::Decimal PersonGold;
  std::int32_t Persons = 0;
  std::int32_t Companions = 0;
};

class EconomyForecast {
 public:
  EconomyForecast() = delete;

  // Over the living troops not on national service: persons pay their job's
  // food and gold (1 and 1 for a job the table lacks); companions and summons
  // add what they eat at home, and count only when that is above 0.
  static EconomyUpkeep Upkeep(const CompanyState& state, std::int64_t now);
  // "food": person and companion food; "gold": person gold; anything else 0.
  static Core::Decimal UpkeepPerHour(const CompanyState& state, std::string_view resource, std::int64_t now);
};

}  // namespace Quorvane::Domain
