#pragma once
// Set<T>: a shared, nullable, insertion-ordered set, as a C# HashSet field is.
// Adding a present element changes nothing. A null Set reads as empty;
// mutating it throws.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Quorvane.Core/Errors.h"

namespace Quorvane::Core {

template <typename T>
class Set {
  struct Body {
    std::vector<T> items;
    std::unordered_map<T, std::size_t> index;
  };

 public:
  using const_iterator = typename std::vector<T>::const_iterator;

  Set() = default;  // null
  Set(std::nullptr_t) {}
  Set(std::initializer_list<T> items) : body_(std::make_shared<Body>()) {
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
  bool Contains(const T& item) const { return body_ && body_->index.count(item) != 0; }

  // True when the item was added (it was not there yet).
  bool Add(const T& item) {
    Body& b = Need();
    if (b.index.count(item)) return false;
    b.index.emplace(item, b.items.size());
    b.items.push_back(item);
    return true;
  }
  bool Remove(const T& item) {
    Body& b = Need();
    auto it = b.index.find(item);
    if (it == b.index.end()) return false;
    std::size_t at = it->second;
    b.index.erase(it);
    b.items.erase(b.items.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [k, i] : b.index)
      if (i > at) --i;
    return true;
  }
  void Clear() {
    Body& b = Need();
    b.items.clear();
    b.index.clear();
  }

  const_iterator begin() const { return body_ ? body_->items.cbegin() : EmptyItems().cbegin(); }
  const_iterator end() const { return body_ ? body_->items.cend() : EmptyItems().cend(); }
  const std::vector<T>& Items() const { return body_ ? body_->items : EmptyItems(); }

  bool SameAs(const Set& other) const { return body_ == other.body_; }
  friend bool operator==(const Set& a, const Set& b) { return a.body_ == b.body_; }
  friend bool operator==(const Set& a, std::nullptr_t) { return a.body_ == nullptr; }
  std::size_t IdentityHash() const { return std::hash<const void*>()(body_.get()); }

 private:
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
