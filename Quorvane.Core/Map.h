#pragma once
// Map<K, V>: a shared, nullable, insertion-ordered dictionary, as a C#
// Dictionary field is. Copies refer to the same map object (identity is what
// record equality compares). A null Map reads as empty; mutating it throws.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "Quorvane.Core/Errors.h"
#include "Quorvane.Core/OrderedMap.h"

namespace Quorvane::Core {

template <typename K, typename V>
class Map {
 public:
  using Entry = typename OrderedMap<K, V>::Entry;
  using const_iterator = typename OrderedMap<K, V>::const_iterator;

  Map() = default;  // null
  Map(std::nullptr_t) {}
  Map(std::initializer_list<Entry> entries) : body_(std::make_shared<OrderedMap<K, V>>(entries)) {}

  static Map New() {
    Map m;
    m.body_ = std::make_shared<OrderedMap<K, V>>();
    return m;
  }

  bool IsNull() const { return body_ == nullptr; }
  std::size_t Count() const { return body_ ? body_->Count() : 0; }
  std::size_t size() const { return Count(); }
  bool empty() const { return Count() == 0; }

  const V* TryGet(const K& key) const { return body_ ? body_->TryGet(key) : nullptr; }
  bool Contains(const K& key) const { return body_ && body_->Contains(key); }
  // The value, or fallback (a default value) when the key or the map is absent.
  V GetOr(const K& key, V fallback = V{}) const {
    const V* v = TryGet(key);
    return v ? *v : std::move(fallback);
  }

  void Set(const K& key, V value) { Need().Set(key, std::move(value)); }
  void Set(K&& key, V value) { Need().Set(std::move(key), std::move(value)); }
  bool TryAdd(const K& key, V value) { return Need().TryAdd(key, std::move(value)); }
  bool TryAdd(K&& key, V value) { return Need().TryAdd(std::move(key), std::move(value)); }
  void Reserve(std::size_t count) { Need().Reserve(count); }
  bool Remove(const K& key) { return Need().Remove(key); }
  void Clear() { Need().Clear(); }
  V* TryGetMut(const K& key) { return body_ ? body_->TryGetMut(key) : nullptr; }

  const_iterator begin() const { return body_ ? body_->begin() : Empty().begin(); }
  const_iterator end() const { return body_ ? body_->end() : Empty().end(); }
  const OrderedMap<K, V>& Items() const { return body_ ? *body_ : Empty(); }

  // Whether the map exists, is empty and is referred to by this copy alone: a
  // reader may then fill it instead of making a new one, and nobody can tell.
  bool IsUnsharedEmpty() const { return body_ && body_.use_count() == 1 && body_->empty(); }

  bool SameAs(const Map& other) const { return body_ == other.body_; }
  friend bool operator==(const Map& a, const Map& b) { return a.body_ == b.body_; }
  friend bool operator==(const Map& a, std::nullptr_t) { return a.body_ == nullptr; }
  std::size_t IdentityHash() const { return std::hash<const void*>()(body_.get()); }

 private:
  OrderedMap<K, V>& Need() {
    if (!body_) throw NullReferenceError("mutation of a null map");
    return *body_;
  }
  static const OrderedMap<K, V>& Empty() {
    static const OrderedMap<K, V> empty;
    return empty;
  }
  std::shared_ptr<OrderedMap<K, V>> body_;
};

}  // namespace Quorvane::Core
