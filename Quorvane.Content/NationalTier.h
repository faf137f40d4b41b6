#pragma once
// NationalTier: a risk tier of a national tour, what a troop needs for it and
// the valor a completed tour earns.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Quorvane.Core/Record.h"

namespace Quorvane::Content {

struct NationalTier {
  std::string Id;
  std::string Name;
  std::int32_t CompletionValor = 0;  // per troop for a completed tour
  double MinExperience = 0;
  double MinReadiness = 0;       // fraction of its maximum health a troop needs
  std::int32_t EnemyMargin = 0;  // enemies added per sector
  std::string Summary;

  friend bool operator==(const NationalTier& a, const NationalTier& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Id, b.Id) && FieldEquals(a.Name, b.Name) &&
           FieldEquals(a.CompletionValor, b.CompletionValor) && FieldEquals(a.MinExperience, b.MinExperience) &&
           FieldEquals(a.MinReadiness, b.MinReadiness) && FieldEquals(a.EnemyMargin, b.EnemyMargin) &&
           FieldEquals(a.Summary, b.Summary);
  }
  std::size_t Hash() const {
    return Core::RecordHash(Id, Name, CompletionValor, MinExperience, MinReadiness, EnemyMargin, Summary);
  }
  std::string ToString() const {
    return Core::RecordText("NationalTier")
        .Field("Id", Id)
        .Field("Name", Name)
        .Field("CompletionValor", CompletionValor)
        .Field("MinExperience", MinExperience)
        .Field("MinReadiness", MinReadiness)
        .Field("EnemyMargin", EnemyMargin)
        .Field("Summary", Summary)
        .Done();
  }
};

}  // namespace Quorvane::Content
