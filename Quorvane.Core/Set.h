#pragma once
// Set<T>: a shared, nullable, insertion-ordered set, as a C# HashSet field is.
// Adding a present element changes nothing. A null Set reads as empty;
// mutating it throws.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "Quorvane.Core/Errors.h"
#include "Quorvane.Core/OrderedMap.h"

namespace Quorvane::Core {

template <typename T>
class Set {
  struct Body {
    std::vector<T> items;
    OrderedDetail::PositionTable index;  // positions of items, once there are more than a few
  };

 public:
  using const_iterator = typename std::vector<T>::const_iterator;

  Set() = default;  // null
  Set(std::nullptr_t) {}
  Set(std::initializer_list<T> items) : body_(std::make_shared<Body>()) {
    Reserve(items.size());
    for (const auto& i : items) Add(i);
  }
  static Set New() {
    Set s;
    s.body_ = std::make_shared<Body>();
    return s;
  }

  bool IsNull() const { return body_ == nullptr; }
  std::size_t Count() const { return body_ ? body_->items.size() : 0; }
  std::size_t size() const { return Count(); }
  bool empty() const { return Count() == 0; }
  bool Contains(const T& item) const { return body_ && Find(*body_, item) != npos; }

  // True when the item was added (it was not there yet).
  bool Add(const T& item) { return Insert(item); }
  bool Add(T&& item) { return Insert(std::move(item)); }
  bool Remove(const T& item) {
    Body& b = Need();
    const std::size_t at = Find(b, item);
    if (at == npos) return false;
    b.items.erase(b.items.begin() + static_cast<std::ptrdiff_t>(at));
    b.index.template Renumber<T>(b.items.size(), ItemAt(b));
    return true;
  }
  void Clear() {
    Body& b = Need();
    b.items.clear();
    b.index.Clear();
  }
  // Room for `count` items in all, so that adding up to that many allocates
  // nothing more.
  void Reserve(std::size_t count) {
    Body& b = Need();
    b.index.template Reserve<T>(b.items.size(), count, ItemAt(b));
    b.items.reserve(count);
  }

  const_iterator begin() const { return body_ ? body_->items.cbegin() : EmptyItems().cbegin(); }
  const_iterator end() const { return body_ ? body_->items.cend() : EmptyItems().cend(); }
  const std::vector<T>& Items() const { return body_ ? body_->items : EmptyItems(); }

  // Whether the set exists, is empty and is referred to by this copy alone: a
  // reader may then fill it instead of making a new one, and nobody can tell.
  bool IsUnsharedEmpty() const { return body_ && body_.use_count() == 1 && body_->items.empty(); }

  bool SameAs(const Set& other) const { return body_ == other.body_; }
  friend bool operator==(const Set& a, const Set& b) { return a.body_ == b.body_; }
  friend bool operator==(const Set& a, std::nullptr_t) { return a.body_ == nullptr; }
  std::size_t IdentityHash() const { return std::hash<const void*>()(body_.get()); }

 private:
  static constexpr std::size_t npos = OrderedDetail::PositionTable::npos;
  static auto ItemAt(const Body& b) {
    return [&b](std::size_t i) -> const T& { return b.items[i]; };
  }
  static std::size_t Find(const Body& b, const T& item) {
    return b.index.Find(item, b.index.Indexed() ? std::hash<T>()(item) : 0, b.items.size(), ItemAt(b));
  }
  template <typename Item>
  bool Insert(Item&& item) {
    Body& b = Need();
    const bool hashed = b.index.Indexed() || b.items.size() >= OrderedDetail::PositionTable::kLinear;
    const std::size_t hash = hashed ? std::hash<T>()(item) : 0;
    if (b.index.Find(item, hash, b.items.size(), ItemAt(b)) != npos) return false;
    // The table first: if it cannot grow, the items are untouched.
    b.index.template Prepare<T>(b.items.size(), ItemAt(b));
    b.items.push_back(std::forward<Item>(item));
    b.index.Add(hash, b.items.size() - 1);
    return true;
  }
  Body& Need() {
    if (!body_) throw NullReferenceError("mutation of a null set");
    return *body_;
  }
  static const std::vector<T>& EmptyItems() {
    static const std::vector<T> empty;
    return empty;
  }
  std::shared_ptr<Body> body_;
};

}  // namespace Quorvane::Core
