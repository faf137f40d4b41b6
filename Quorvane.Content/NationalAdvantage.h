#pragma once
// NationalAdvantage: a shared advantage the companies of a nation fund with
// donations. A threshold advantage is built only when its whole cost is funded;
// any other is useful when partly funded.
#include <cstddef>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Record.h"

namespace Quorvane::Content {

struct NationalAdvantage {
  std::string Id;
  std::string Name;
  bool Threshold = false;
  Core::Map<std::string, Core::Decimal> Cost;  // resource -> amount the nation must donate
  double Power = 0;
  std::string Summary;

  friend bool operator==(const NationalAdvantage& a, const NationalAdvantage& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Id, b.Id) && FieldEquals(a.Name, b.Name) && FieldEquals(a.Threshold, b.Threshold) &&
           FieldEquals(a.Cost, b.Cost) && FieldEquals(a.Power, b.Power) && FieldEquals(a.Summary, b.Summary);
  }
  std::size_t Hash() const { return Core::RecordHash(Id, Name, Threshold, Cost, Power, Summary); }
  std::string ToString() const {
    return Core::RecordText("NationalAdvantage")
        .Field("Id", Id)
        .Field("Name", Name)
        .Field("Threshold", Threshold)
        .Field("Cost", Cost)
        .Field("Power", Power)
        .Field("Summary", Summary)
        .Done();
  }
};

}  // namespace Quorvane::Content
