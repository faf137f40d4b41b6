#pragma once
// ValorPurchase: one entry of the valor shop. A "bundle" is one delivery to the
// home depot, a "boost" lasts DurationTicks, an "upgrade" is bought in levels,
// Costs holding the price of each level in turn.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Record.h"

namespace Quorvane::Content {

struct ValorPurchase {
  std::string Id;
  std::string Name;
  std::string Kind;  // "bundle", "boost" or "upgrade"
  Core::List<std::int32_t> Costs;
  double Power = 0;                // of the boost, or of one level of the upgrade
  std::int64_t DurationTicks = 0;  // 0 for bundles and upgrades
  std::string Summary;

  friend bool operator==(const ValorPurchase& a, const ValorPurchase& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Id, b.Id) && FieldEquals(a.Name, b.Name) && FieldEquals(a.Kind, b.Kind) &&
           FieldEquals(a.Costs, b.Costs) && FieldEquals(a.Power, b.Power) &&
           FieldEquals(a.DurationTicks, b.DurationTicks) && FieldEquals(a.Summary, b.Summary);
  }
  std::size_t Hash() const { return Core::RecordHash(Id, Name, Kind, Costs, Power, DurationTicks, Summary); }
  std::string ToString() const {
    return Core::RecordText("ValorPurchase")
        .Field("Id", Id)
        .Field("Name", Name)
        .Field("Kind", Kind)
        .Field("Costs", Costs)
        .Field("Power", Power)
        .Field("DurationTicks", DurationTicks)
        .Field("Summary", Summary)
        .Done();
  }
};

}  // namespace Quorvane::Content
