#pragma once
// FacilityDefinition: a facility that can be built on a site, with what the
// building costs. Sites and construction projects name it by Id.
#include <cstddef>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Record.h"

namespace Quorvane::Content {

struct FacilityDefinition {
  std::string Id;
  std::string Name;
  Core::Decimal Timber;
  Core::Decimal Iron;
  Core::Decimal Gold;

  friend bool operator==(const FacilityDefinition& a, const FacilityDefinition& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Id, b.Id) && FieldEquals(a.Name, b.Name) && FieldEquals(a.Timber, b.Timber) &&
           FieldEquals(a.Iron, b.Iron) && FieldEquals(a.Gold, b.Gold);
  }
  std::size_t Hash() const { return Core::RecordHash(Id, Name, Timber, Iron, Gold); }
  std::string ToString() const {
    return Core::RecordText("FacilityDefinition")
        .Field("Id", Id)
        .Field("Name", Name)
        .Field("Timber", Timber)
        .Field("Iron", Iron)
        .Field("Gold", Gold)
        .Done();
  }
};

}  // namespace Quorvane::Content
