#pragma once
// WornIndex (SimulationIndexes::WornIndex): the items each troop wears, kept in
// EquipmentState::WornIndexCache and rebuilt by SimulationIndexes::Worn when the
// Items list object, its modification count or WornItemVersion differ from what
// it was built from.
#include <cstdint>
#include <string>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Domain/EquipmentItem.h"

namespace Quorvane::Domain {

struct WornIndex {
  // The EquipmentState::Items list object the index was built from; null before the first build.
  Core::List<Core::Ref<EquipmentItem>> SourceList;
  // Items worn by each troop (ordinal ids), in Items order.
  Core::Map<std::string, Core::List<Core::Ref<EquipmentItem>>> ByTroop =
      Core::Map<std::string, Core::List<Core::Ref<EquipmentItem>>>::New();
  // WornItemVersion at the last build.
  std::int64_t SourceChangeVersion = 0;
  // Modification count of SourceList at the last build.
  std::uint64_t SourceListVersion = 0;
};

}  // namespace Quorvane::Domain
