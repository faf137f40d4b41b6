#pragma once
// Evacuation of a company when its nation collapses: the three stages an
// evacuation passes through as its deadline approaches, with their convoy
// capacity and march losses, and the data of automatic convoys.
#include <string>
#include <vector>

#include "Quorvane.Content/EvacuationStage.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/OrderedMap.h"

namespace Quorvane::Content {

class EvacuationContent {
 public:
  EvacuationContent() = delete;

  // 400: the weight a convoy carries at full capacity.
  static Core::Decimal ConvoyWeight();
  // 24: the hours of upkeep an automatic convoy leaves for those who stay.
  static Core::Decimal StayUpkeepHours();
  // 0.75, the class's third decimal constant; carried as data.
  static Core::Decimal Constant3();
  // Carried as data.
  static const Core::OrderedMap<std::string, Core::Decimal>& ResourceAmounts();
  static const std::vector<std::string>& ResourceOrder();
  // orderly, strained, desperate.
  static const std::vector<EvacuationStage>& Stages();
  static const std::vector<std::string>& Destinations();
};

}  // namespace Quorvane::Content
