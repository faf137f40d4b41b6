#pragma once
// List<T>: a shared, nullable, growable list, as a C# List<T> field is. Copies of
// a List refer to the same list object, so identity can be tested (SameAs, ==),
// which is what record equality compares for list fields. A null List reads as
// empty: Count() is 0 and iterating yields nothing. Mutating a null List throws.
// Every mutation increases Version(), so a cache built over the list can tell
// that it is stale. Indexing is checked as in C#: a null list throws
// NullReferenceError, an index out of range std::out_of_range.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Quorvane.Core/Errors.h"

namespace Quorvane::Core {

template <typename T>
class List {
  struct Body {
    std::vector<T> items;
    std::uint64_t version = 0;
  };

 public:
  using value_type = T;
  // const T& (a plain bool for List<bool>, whose std::vector hands out no references).
  using const_reference = typename std::vector<T>::const_reference;
  using const_iterator = typename std::vector<T>::const_iterator;
  using iterator = typename std::vector<T>::iterator;

  List() = default;  // null
  List(std::nullptr_t) {}
  List(std::initializer_list<T> items) : body_(std::make_shared<Body>()) { body_->items.assign(items); }

  // A new, empty list.
  static List New() {
    List list;
    list.body_ = std::make_shared<Body>();
    return list;
  }
  static List From(std::vector<T> items) {
    List list = New();
    list.body_->items = std::move(items);
    return list;
  }

  bool IsNull() const { return body_ == nullptr; }
  std::size_t Count() const { return body_ ? body_->items.size() : 0; }
  std::size_t size() const { return Count(); }
  bool empty() const { return Count() == 0; }
  // Modification count; 0 for a null list.
  std::uint64_t Version() const { return body_ ? body_->version : 0; }

  const_reference operator[](std::size_t i) const { return At(i); }
  // Element read; throws NullReferenceError on a null list, std::out_of_range past the end.
  const_reference At(std::size_t i) const {
    if (!body_) throw NullReferenceError("index into a null list");
    return body_->items.at(i);
  }

  const_iterator begin() const { return body_ ? body_->items.cbegin() : EmptyItems().cbegin(); }
  const_iterator end() const { return body_ ? body_->items.cend() : EmptyItems().cend(); }

  // Read-only view of the items (empty for null).
  const std::vector<T>& Items() const { return body_ ? body_->items : EmptyItems(); }

  // --- mutation (the list must exist) ---
  void Add(T item) {
    Need().items.push_back(std::move(item));
    ++body_->version;
  }
  void Insert(std::size_t index, T item) {
    Body& b = Need();
    if (index > b.items.size()) throw std::out_of_range("list insert index out of range");
    b.items.insert(b.items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    ++b.version;
  }
  void RemoveAt(std::size_t index) {
    Body& b = Need();
    if (index >= b.items.size()) throw std::out_of_range("list index out of range");
    b.items.erase(b.items.begin() + static_cast<std::ptrdiff_t>(index));
    ++b.version;
  }
  // Removes the first element equal to item; true when one was removed.
  bool Remove(const T& item) {
    Body& b = Need();
    auto it = std::find(b.items.begin(), b.items.end(), item);
    if (it == b.items.end()) return false;
    b.items.erase(it);
    ++b.version;
    return true;
  }
  // Removes every element that matches; the list changes (and Version() moves) only
  // when something was removed.
  template <typename Pred>
  std::size_t RemoveAll(Pred pred) {
    Body& b = Need();
    auto it = std::remove_if(b.items.begin(), b.items.end(), pred);
    std::size_t removed = static_cast<std::size_t>(b.items.end() - it);
    if (removed == 0) return 0;
    b.items.erase(it, b.items.end());
    ++b.version;
    return removed;
  }
  void Clear() {
    Need().items.clear();
    ++body_->version;
  }
  void Set(std::size_t index, T item) {
    Need().items.at(index) = std::move(item);
    ++body_->version;
  }
  void Reserve(std::size_t n) { Need().items.reserve(n); }
  // Takes `items` as this list's items, as From() would make a list of them,
  // when the list exists, is referred to by this copy alone and is still as
  // New() made it (empty, never changed): a reader fills a record's own list
  // this way, and nobody can tell. False (items untouched) otherwise.
  bool TryFillUnsharedEmpty(std::vector<T>& items) {
    if (!body_ || body_.use_count() != 1 || !body_->items.empty() || body_->version != 0) return false;
    body_->items = std::move(items);
    return true;
  }

  // Identity.
  bool SameAs(const List& other) const { return body_ == other.body_; }
  friend bool operator==(const List& a, const List& b) { return a.body_ == b.body_; }
  friend bool operator==(const List& a, std::nullptr_t) { return a.body_ == nullptr; }
  std::size_t IdentityHash() const { return std::hash<const void*>()(body_.get()); }

 private:
  Body& Need() {
    if (!body_) throw NullReferenceError("mutation of a null list");
    return *body_;
  }
  static const std::vector<T>& EmptyItems() {
    static const std::vector<T> empty;
    return empty;
  }
  std::shared_ptr<Body> body_;
};

}  // namespace Quorvane::Core
