#pragma once
// OrderedMap<K, V>: a dictionary that enumerates in insertion order. Setting a
// key that is present replaces its value and keeps its first position; removing
// a key closes the gap. Lookups hash with std::hash<K> and compare with ==, so
// string keys are ordinal and case-sensitive.
//
// The entries lie in one vector in their order. A map of a few entries is
// searched along that vector and keeps nothing else; a larger one keeps a
// table of positions besides (open addressing), so that a key is held once,
// in its entry, and adding one allocates nothing but the vectors' growth.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Quorvane::Core {

namespace OrderedDetail {

// The positions of the keys of an insertion-ordered vector, by their hash.
// Holds no keys: `keyAt(i)` gives the key at position i. Up to kLinear keys
// the table stays empty and a search walks the positions in order.
class PositionTable {
 public:
  static constexpr std::size_t kLinear = 8;
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  template <typename K, typename KeyAt>
  std::size_t Find(const K& key, std::size_t hash, std::size_t count, const KeyAt& keyAt) const {
    if (slots_.empty()) {
      for (std::size_t i = 0; i < count; ++i)
        if (keyAt(i) == key) return i;
      return npos;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = Home(hash);; at = (at + 1) & mask) {
      const std::uint32_t slot = slots_[at];
      if (slot == 0) return npos;
      if (keyAt(slot - 1) == key) return slot - 1;
    }
  }

  // Makes room for one more key while `count` are held. May throw (then nothing
  // has changed); afterwards Add of the next position cannot throw.
  template <typename K, typename KeyAt>
  void Prepare(std::size_t count, const KeyAt& keyAt) {
    if (count + 1 <= kLinear && slots_.empty()) return;
    if ((count + 1) * 2 <= slots_.size()) return;
    Rebuild<K>(count, count + 1, keyAt);
  }
  // Records position `at` (the entry just appended) under `hash`.
  void Add(std::size_t hash, std::size_t at) noexcept {
    if (slots_.empty()) return;
    Place(hash, at);
  }
  // Sizes the table for `expected` keys at once (may throw; nothing changes then).
  template <typename K, typename KeyAt>
  void Reserve(std::size_t count, std::size_t expected, const KeyAt& keyAt) {
    if (expected <= kLinear || expected * 2 <= slots_.size()) return;
    Rebuild<K>(count, expected, keyAt);
  }
  // After positions moved (a removal): the table again from the keys.
  template <typename K, typename KeyAt>
  void Renumber(std::size_t count, const KeyAt& keyAt) {
    if (slots_.empty()) return;
    std::fill(slots_.begin(), slots_.end(), 0u);
    for (std::size_t i = 0; i < count; ++i) Place(std::hash<K>()(keyAt(i)), i);
  }
  void Clear() noexcept { slots_.clear(); }
  bool Indexed() const noexcept { return !slots_.empty(); }

 private:
  // Fibonacci hashing spreads keys whose hashes differ only in high bits (a
  // plain integer's hash is the integer).
  std::size_t Home(std::size_t hash) const noexcept {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  void Place(std::size_t hash, std::size_t at) noexcept {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = Home(hash);
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = static_cast<std::uint32_t>(at + 1);
  }
  template <typename K, typename KeyAt>
  void Rebuild(std::size_t count, std::size_t expected, const KeyAt& keyAt) {
    if (expected >= 0x7FFFFFFFu) throw std::length_error("ordered collection too large");
    unsigned bits = 4;
    while ((std::size_t{1} << bits) < expected * 2) ++bits;
    std::vector<std::uint32_t> bigger(std::size_t{1} << bits, 0u);
    slots_.swap(bigger);
    shift_ = 64 - bits;
    for (std::size_t i = 0; i < count; ++i) Place(std::hash<K>()(keyAt(i)), i);
  }

  std::vector<std::uint32_t> slots_;  // position + 1; 0: free
  unsigned shift_ = 64;
};

}  // namespace OrderedDetail

template <typename K, typename V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<Entry> entries) {
    Reserve(entries.size());
    for (const auto& e : entries) Set(e.first, e.second);
  }

  std::size_t Count() const { return entries_.size(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  const V* TryGet(const K& key) const {
    const std::size_t at = Find(key);
    return at == npos ? nullptr : &entries_[at].second;
  }
  V* TryGetMut(const K& key) {
    const std::size_t at = Find(key);
    return at == npos ? nullptr : &entries_[at].second;
  }
  bool Contains(const K& key) const { return Find(key) != npos; }
  // The value, or fallback when the key is absent.
  V GetOr(const K& key, V fallback) const {
    const V* v = TryGet(key);
    return v ? *v : std::move(fallback);
  }

  void Set(const K& key, V value) { Put(key, std::move(value)); }
  // The same, keeping the key itself when it is new.
  void Set(K&& key, V value) { Put(std::move(key), std::move(value)); }
  // Adds a new key; false (and no change) when it is already present.
  bool TryAdd(const K& key, V value) { return Add(key, std::move(value)); }
  bool TryAdd(K&& key, V value) { return Add(std::move(key), std::move(value)); }
  bool Remove(const K& key) {
    const std::size_t at = Find(key);
    if (at == npos) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    index_.template Renumber<K>(entries_.size(), KeyAt());
    return true;
  }
  void Clear() {
    entries_.clear();
    index_.Clear();
  }
  // Room for `count` entries in all, so that adding up to that many allocates
  // nothing more.
  void Reserve(std::size_t count) {
    index_.template Reserve<K>(entries_.size(), count, KeyAt());
    entries_.reserve(count);
  }

  const_iterator begin() const { return entries_.cbegin(); }
  const_iterator end() const { return entries_.cend(); }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  static constexpr std::size_t npos = OrderedDetail::PositionTable::npos;
  static std::size_t Hash(const K& key) { return std::hash<K>()(key); }
  auto KeyAt() const {
    return [this](std::size_t i) -> const K& { return entries_[i].first; };
  }
  // A small map is searched along its entries: no hash is needed.
  std::size_t Find(const K& key) const { return Find(key, index_.Indexed() ? Hash(key) : 0); }
  std::size_t Find(const K& key, std::size_t hash) const { return index_.Find(key, hash, entries_.size(), KeyAt()); }
  // The hash a new key needs: only once the map keeps its table.
  std::size_t HashToAdd(const K& key) const {
    return index_.Indexed() || entries_.size() >= OrderedDetail::PositionTable::kLinear ? Hash(key) : 0;
  }
  template <typename Key>
  void Put(Key&& key, V&& value) {
    const std::size_t hash = HashToAdd(key);
    const std::size_t at = Find(key, hash);
    if (at != npos) {
      entries_[at].second = std::move(value);
      return;
    }
    Append(std::forward<Key>(key), std::move(value), hash);
  }
  template <typename Key>
  bool Add(Key&& key, V&& value) {
    const std::size_t hash = HashToAdd(key);
    if (Find(key, hash) != npos) return false;
    Append(std::forward<Key>(key), std::move(value), hash);
    return true;
  }
  template <typename Key>
  void Append(Key&& key, V&& value, std::size_t hash) {
    // The table first: if it cannot grow, the entries are untouched.
    index_.template Prepare<K>(entries_.size(), KeyAt());
    entries_.emplace_back(std::forward<Key>(key), std::move(value));
    index_.Add(hash, entries_.size() - 1);
  }

  std::vector<Entry> entries_;
  OrderedDetail::PositionTable index_;
};

}  // namespace Quorvane::Core
