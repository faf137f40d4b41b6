#pragma once
// NationalDuty: a duty on a national tour and the jobs that serve in it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Record.h"

namespace Quorvane::Content {

struct NationalDuty {
  std::string Id;
  std::string Name;
  Core::List<std::string> Jobs;
  std::int32_t CompletionBonus = 0;  // valor per troop added for a completed tour
  std::string Summary;

  friend bool operator==(const NationalDuty& a, const NationalDuty& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Id, b.Id) && FieldEquals(a.Name, b.Name) && FieldEquals(a.Jobs, b.Jobs) &&
           FieldEquals(a.CompletionBonus, b.CompletionBonus) && FieldEquals(a.Summary, b.Summary);
  }
  std::size_t Hash() const { return Core::RecordHash(Id, Name, Jobs, CompletionBonus, Summary); }
  std::string ToString() const {
    return Core::RecordText("NationalDuty")
        .Field("Id", Id)
        .Field("Name", Name)
        .Field("Jobs", Jobs)
        .Field("CompletionBonus", CompletionBonus)
        .Field("Summary", Summary)
        .Done();
  }
};

}  // namespace Quorvane::Content
