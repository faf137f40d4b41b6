#pragma once
// SimulationIndexes: the process-wide change counters and the cached lookup
// indexes that live beside the company state they index.
//
// Two counters are the only data shared between the network task (which decodes
// a new state and runs the setters) and the main thread (which queries the
// installed state):
//  - TroopIdVersion: increased by TroopState::SetId when a troop's id changes.
//  - WornItemVersion: increased by the setters of an equipment item's location
//    and wearer when they change.
// Increments are atomic read-modify-writes, reads atomic 64-bit loads. A counter
// never decreases and is never reset; only whether it changed means anything.
// A bump caused by decoding another state only makes the current state's index
// rebuild once more.
//
// The indexes themselves are used by the main thread only and are not locked.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Domain {

class CompanyState;
class TroopState;
class EquipmentState;
class EquipmentItem;
struct WornIndex;

// A slot for a lazily built cache that lives beside the data it indexes. It is
// no part of the record's value: copying or assigning the holder leaves the
// slot empty, so a copy never answers from an index built over another object.
// The slot can be filled through a const holder (the main thread fills it while
// it only reads the state).
template <typename T>
class CacheSlot {
 public:
  CacheSlot() = default;
  CacheSlot(const CacheSlot&) {}
  CacheSlot& operator=(const CacheSlot&) {
    value_.reset();
    return *this;
  }

  bool IsEmpty() const { return value_ == nullptr; }
  T* Get() const { return value_.get(); }
  T& GetOrCreate() const {
    if (!value_) value_ = std::make_unique<T>();
    return *value_;
  }
  void Reset() const { value_.reset(); }

 private:
  mutable std::unique_ptr<T> value_;
};

// The troop index of one company state (CompanyState::TroopIndexCache). It is
// stale when the troop list object, the list's modification count or the
// troop-id counter differ from what it was built from.
struct TroopIndex {
  // The CompanyState::Troops list object the index was built from; null before the first build.
  Core::List<Core::Ref<TroopState>> SourceList;
  // Troop by id (ordinal).
  Core::Map<std::string, Core::Ref<TroopState>> ById = Core::Map<std::string, Core::Ref<TroopState>>::New();
  // TroopIdVersion at the last build.
  std::int64_t SourceChangeVersion = 0;
  // Modification count of SourceList at the last build.
  std::uint64_t SourceListVersion = 0;
};

class SimulationIndexes {
 public:
  using TroopIndex = Quorvane::Domain::TroopIndex;
  using WornIndex = Quorvane::Domain::WornIndex;

  // Constant-initialised (no dynamic initialisation), 0 at start.
  static inline std::atomic<std::int64_t> TroopIdVersion{0};
  static inline std::atomic<std::int64_t> WornItemVersion{0};

  // The modification count of a list (0 for a null list).
  template <typename T>
  static std::uint64_t ListVersion(const Core::List<T>& list) {
    return list.Version();
  }

  // The troop with that id, through the company's cached index; null when none
  // has it. A null id finds the first troop whose id is null, without touching
  // the index.
  static Core::Ref<TroopState> FindTroop(const CompanyState& company, const Core::Text& troopId);
  // The first troop in list order whose Id equals the id ordinally (a null id
  // matches a troop whose Id is null), or null.
  static Core::Ref<TroopState> Scan(const Core::List<Core::Ref<TroopState>>& troops, const Core::Text& troopId);

  // Items worn by the troop, in Items order, through the equipment state's
  // worn-item index; a shared empty list when none. Never null.
  static Core::List<Core::Ref<EquipmentItem>> Worn(const EquipmentState& equipment, const Core::Text& troopId);
};

}  // namespace Quorvane::Domain
