#pragma once
// ZoneDefinition: the layout of one zone of the road. The only content record
// that also arrives from the server (in the company's display values). All
// five members are given at construction and stored unchanged, without checks.
// BuildSites compares by identity: two layouts with equal numbers but separate
// site lists are different values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Record.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Content {

struct ZoneDefinition {
  std::int32_t Depth = 0;  // the zone number the layout describes
  std::int32_t Seed = 0;   // seed of the zone's scenery
  std::int32_t RoadWidth = 0;
  // "Blighted Brood" or "Hollow Host"; none when the server's layout leaves it out.
  Core::Text Faction;
  Core::List<std::int32_t> BuildSites;

  friend bool operator==(const ZoneDefinition& a, const ZoneDefinition& b) {
    using Core::FieldEquals;
    return FieldEquals(a.Depth, b.Depth) && FieldEquals(a.Seed, b.Seed) && FieldEquals(a.RoadWidth, b.RoadWidth) &&
           FieldEquals(a.Faction, b.Faction) && FieldEquals(a.BuildSites, b.BuildSites);
  }
  std::size_t Hash() const { return Core::RecordHash(Depth, Seed, RoadWidth, Faction, BuildSites); }
  std::string ToString() const {
    return Core::RecordText("ZoneDefinition")
        .Field("Depth", Depth)
        .Field("Seed", Seed)
        .Field("RoadWidth", RoadWidth)
        .Field("Faction", Faction)
        .Field("BuildSites", BuildSites)
        .Done();
  }
};

}  // namespace Quorvane::Content
