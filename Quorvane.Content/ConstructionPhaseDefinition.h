#pragma once
// ConstructionPhaseDefinition: one phase of a building project, with the work it
// needs and the share of the facility's timber and iron it draws.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Record.h"

namespace Quorvane::Content {

struct ConstructionPhaseDefinition {
  std::string Id;
  std::string Name;
  std::int32_t WorkTicks = 0;
  Core::Decimal MaterialShare;

  friend bool operator==(const ConstructionPhaseDefinition& a, const ConstructionPhaseDefinition& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Id, b.Id) && FieldEquals(a.Name, b.Name) && FieldEquals(a.WorkTicks, b.WorkTicks) &&
           FieldEquals(a.MaterialShare, b.MaterialShare);
  }
  std::size_t Hash() const { return Core::RecordHash(Id, Name, WorkTicks, MaterialShare); }
  std::string ToString() const {
    return Core::RecordText("ConstructionPhaseDefinition")
        .Field("Id", Id)
        .Field("Name", Name)
        .Field("WorkTicks", WorkTicks)
        .Field("MaterialShare", MaterialShare)
        .Done();
  }
};

}  // namespace Quorvane::Content
