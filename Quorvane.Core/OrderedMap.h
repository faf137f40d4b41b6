#pragma once
// OrderedMap<K, V>: a dictionary that enumerates in insertion order. Setting a
// key that is present replaces its value and keeps its first position; removing
// a key closes the gap. Lookups hash with std::hash<K> and compare with ==, so
// string keys are ordinal and case-sensitive.
#include <cstddef>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quorvane::Core {

template <typename K, typename V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) Set(e.first, e.second);
  }

  std::size_t Count() const { return entries_.size(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  const V* TryGet(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  V* TryGetMut(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool Contains(const K& key) const { return index_.count(key) != 0; }
  // The value, or fallback when the key is absent.
  V GetOr(const K& key, V fallback) const {
    const V* v = TryGet(key);
    return v ? *v : std::move(fallback);
  }

  void Set(const K& key, V value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      entries_[it->second].second = std::move(value);
      return;
    }
    entries_.emplace_back(key, std::move(value));
    try {
      index_.emplace(key, entries_.size() - 1);
    } catch (...) {
      entries_.pop_back();  // keep the index and the entries in step
      throw;
    }
  }
  // Adds a new key; false (and no change) when it is already present.
  bool TryAdd(const K& key, V value) {
    if (Contains(key)) return false;
    Set(key, std::move(value));
    return true;
  }
  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    std::size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [k, i] : index_)
      if (i > at) --i;
    return true;
  }
  void Clear() {
    entries_.clear();
    index_.clear();
  }

  const_iterator begin() const { return entries_.cbegin(); }
  const_iterator end() const { return entries_.cend(); }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<K, std::size_t> index_;
};

}  // namespace Quorvane::Core
