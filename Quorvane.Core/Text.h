#pragma once
// Text: a string that can be null. The state keeps "" and null apart (an absent
// name is not an empty one), but every read treats null as "": Get() of a null
// Text is the empty string, so drawing or comparing never fails on it.
#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Quorvane.Core/TextUtil.h"

namespace Quorvane::Core {

class Text {
 public:
  Text() = default;  // null
  Text(std::nullptr_t) {}
  Text(const char* s) {
    if (s != nullptr) value_.emplace(s);
  }
  Text(std::string s) : value_(std::move(s)) {}
  // Built in place from the view's bytes (no temporary string).
  Text(std::string_view s) : value_(std::in_place, s) {}

  // Sets the text to s (no longer null): in the room its string has when s
  // fits it, else in a string made for s alone (as large as one built from
  // s, not grown by doubling the room it had).
  Text& Assign(std::string_view s) {
    if (value_ && s.size() <= value_->capacity()) {
      value_->assign(s.data(), s.size());
    } else {
      value_.emplace(s);
    }
    return *this;
  }

  static Text Null() { return Text(); }

  bool IsNull() const { return !value_.has_value(); }
  // Null reads as "".
  const std::string& Get() const { return value_ ? *value_ : Empty(); }
  operator const std::string&() const { return Get(); }
  operator std::string_view() const { return Get(); }
  const char* c_str() const { return Get().c_str(); }
  bool empty() const { return Get().empty(); }
  std::size_t size() const { return Get().size(); }
  // C#'s string.IsNullOrEmpty.
  bool IsNullOrEmpty() const { return Get().empty(); }

  // Ordinal equality; null equals only null.
  friend bool operator==(const Text& a, const Text& b) { return a.value_ == b.value_; }
  friend bool operator==(const Text& a, std::string_view b) { return !a.IsNull() && a.Get() == b; }
  // A null pointer stands for null here, as in the constructor.
  friend bool operator==(const Text& a, const char* b) {
    return b == nullptr ? a.IsNull() : !a.IsNull() && a.Get() == b;
  }
  friend bool operator==(const Text& a, std::nullptr_t) { return a.IsNull(); }
  friend bool operator==(const Text& a, const std::string& b) { return !a.IsNull() && a.Get() == b; }
  // Ordinal order, null first.
  friend std::strong_ordering operator<=>(const Text& a, const Text& b) {
    if (a.IsNull() || b.IsNull()) return b.IsNull() <=> a.IsNull();
    return OrdinalCompare(a.Get(), b.Get()) <=> 0;
  }

  std::size_t Hash() const { return value_ ? std::hash<std::string>()(*value_) : 0x9e3779b9u; }

 private:
  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }
  std::optional<std::string> value_;
};

}  // namespace Quorvane::Core

template <>
struct std::hash<Quorvane::Core::Text> {
  std::size_t operator()(const Quorvane::Core::Text& t) const noexcept { return t.Hash(); }
};
