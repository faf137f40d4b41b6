#pragma once
// National service: the risk tiers and duties of national tours, the shared
// advantages the companies of a nation fund, the national medical reserve and
// the values these rules work with.
#include <string>
#include <vector>

#include "Quorvane.Content/NationalAdvantage.h"
#include "Quorvane.Content/NationalDuty.h"
#include "Quorvane.Content/NationalTier.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/OrderedMap.h"

namespace Quorvane::Content {

class NationalContent {
 public:
  NationalContent() = delete;

  // The decimal constants in declaration order: 5 (food prepaid per tour), 5
  // (gold prepaid per tour), 20, 50, 5, 0.1, 2000 (capacity of the national
  // reserve for an accepted resource). ConstantN is the N-th, carried as data: no
  // rule of the client reads it.
  static Core::Decimal TourFood();
  static Core::Decimal TourGold();
  static Core::Decimal Constant3();
  // Carried as data.
  static const Core::OrderedMap<std::string, Core::Decimal>& ResourceValues();
  static Core::Decimal Constant4();
  // What the national reserve accepts: "medical" alone.
  static const std::vector<std::string>& ReserveResources();
  static Core::Decimal Constant5();
  static Core::Decimal Constant6();
  static const Core::OrderedMap<std::string, NationalTier>& Tiers();   // low, standard, high
  static const Core::OrderedMap<std::string, NationalDuty>& Duties();  // frontline, support
  static const Core::OrderedMap<std::string, NationalAdvantage>&
  Advantages();  // palisade, siege-battery, field-hospital
  static Core::Decimal ReserveCapacity();
};

}  // namespace Quorvane::Content
