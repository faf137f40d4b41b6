#pragma once
// The preview of a company repair of one item. An immutable value: doubles
// equal by value with NaN equal to NaN, the decimal by value, the text ordinal.
#include <cstddef>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Record.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

struct RepairPreview {
  double Points = 0;  // durability restored
  Core::Decimal Iron;
  double Seconds = 0;
  double PermanentWearAdded = 0;  // percentage points
  double ServiceSeconds = 0;      // seconds of use left after the repair
  Core::Text Technique;           // display name; null for a plain repair
  bool Precise = false;           // exact figures can be shown

  friend bool operator==(const RepairPreview& a, const RepairPreview& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Points, b.Points) && FieldEquals(a.Iron, b.Iron) && FieldEquals(a.Seconds, b.Seconds) &&
           FieldEquals(a.PermanentWearAdded, b.PermanentWearAdded) && FieldEquals(a.ServiceSeconds, b.ServiceSeconds) &&
           FieldEquals(a.Technique, b.Technique) && FieldEquals(a.Precise, b.Precise);
  }
  std::size_t Hash() const {
    return Core::RecordHash(Points, Iron, Seconds, PermanentWearAdded, ServiceSeconds, Technique, Precise);
  }
  std::string ToString() const {
    return Core::RecordText("RepairPreview")
        .Field("Points", Points)
        .Field("Iron", Iron)
        .Field("Seconds", Seconds)
        .Field("PermanentWearAdded", PermanentWearAdded)
        .Field("ServiceSeconds", ServiceSeconds)
        .Field("Technique", Technique)
        .Field("Precise", Precise)
        .Done();
  }
};

}  // namespace Quorvane::Domain
