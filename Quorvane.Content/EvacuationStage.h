#pragma once
// EvacuationStage: one stage an evacuation passes through as its deadline
// approaches, with what a convoy carries and loses on the march.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Record.h"

namespace Quorvane::Content {

struct EvacuationStage {
  std::string Id;
  std::string Name;
  // The stage holds once at most this many ticks remain before the deadline.
  std::int64_t StartsWithRemainingTicks = 0;
  Core::Decimal Capacity;  // share of a full convoy load
  double PersonnelLossChance = 0;
  Core::Decimal CargoLossFraction;
  std::string Summary;

  friend bool operator==(const EvacuationStage& a, const EvacuationStage& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Id, b.Id) && FieldEquals(a.Name, b.Name) &&
           FieldEquals(a.StartsWithRemainingTicks, b.StartsWithRemainingTicks) && FieldEquals(a.Capacity, b.Capacity) &&
           FieldEquals(a.PersonnelLossChance, b.PersonnelLossChance) &&
           FieldEquals(a.CargoLossFraction, b.CargoLossFraction) && FieldEquals(a.Summary, b.Summary);
  }
  std::size_t Hash() const {
    return Core::RecordHash(Id, Name, StartsWithRemainingTicks, Capacity, PersonnelLossChance, CargoLossFraction,
                            Summary);
  }
  std::string ToString() const {
    return Core::RecordText("EvacuationStage")
        .Field("Id", Id)
        .Field("Name", Name)
        .Field("StartsWithRemainingTicks", StartsWithRemainingTicks)
        .Field("Capacity", Capacity)
        .Field("PersonnelLossChance", PersonnelLossChance)
        .Field("CargoLossFraction", CargoLossFraction)
        .Field("Summary", Summary)
        .Done();
  }
};

}  // namespace Quorvane::Content
