#include "Quorvane.Domain/WornIndex.h"

#include "Quorvane.Domain/EquipmentState.h"
#include "Quorvane.Domain/SimulationIndexes.h"

namespace Quorvane::Domain {

namespace {

using ItemList = Core::List<Core::Ref<EquipmentItem>>;

// Returned for every troop that wears nothing; nobody adds to it.
const ItemList& NothingWorn() {
  static const ItemList empty = ItemList::New();
  return empty;
}

}  // namespace

ItemList SimulationIndexes::Worn(const EquipmentState& equipment, const Core::Text& troopId) {
  WornIndex& index = equipment.WornIndexCache.GetOrCreate();
  const std::int64_t version = WornItemVersion.load();
  const ItemList& items = equipment.Items;
  if (!index.SourceList.SameAs(items) || index.SourceListVersion != ListVersion(items) ||
      index.SourceChangeVersion != version) {
    // A rebuild makes new per-troop lists, so a list handed out earlier stays as
    // it was instead of changing under its reader.
    index.ByTroop.Clear();
    for (const auto& item : items) {
      if (!item || item->Location() != "Troop" || item->TroopId().IsNull()) continue;
      const std::string& wearer = item->TroopId().Get();
      if (ItemList* list = index.ByTroop.TryGetMut(wearer)) {
        list->Add(item);
      } else {
        index.ByTroop.Set(wearer, ItemList{item});
      }
    }
    index.SourceList = items;
    index.SourceListVersion = ListVersion(items);
    index.SourceChangeVersion = version;
  }
  if (!troopId.IsNull())
    if (const ItemList* worn = index.ByTroop.TryGet(troopId.Get())) return *worn;
  return NothingWorn();
}

}  // namespace Quorvane::Domain
