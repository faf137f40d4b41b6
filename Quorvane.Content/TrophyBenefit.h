#pragma once
// TrophyBenefit: the benefit that retired items of some templates give when
// displayed among the company's trophies.
#include <cstddef>
#include <string>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Record.h"

namespace Quorvane::Content {

struct TrophyBenefit {
  std::string Id;
  std::string Name;
  double Power = 0;                   // for one displayed trophy
  Core::List<std::string> Templates;  // equipment templates whose retired items give it
  std::string Summary;

  friend bool operator==(const TrophyBenefit& a, const TrophyBenefit& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Id, b.Id) && FieldEquals(a.Name, b.Name) && FieldEquals(a.Power, b.Power) &&
           FieldEquals(a.Templates, b.Templates) && FieldEquals(a.Summary, b.Summary);
  }
  std::size_t Hash() const { return Core::RecordHash(Id, Name, Power, Templates, Summary); }
  std::string ToString() const {
    return Core::RecordText("TrophyBenefit")
        .Field("Id", Id)
        .Field("Name", Name)
        .Field("Power", Power)
        .Field("Templates", Templates)
        .Field("Summary", Summary)
        .Done();
  }
};

}  // namespace Quorvane::Content
