#pragma once
// Helpers for value records (content definitions, messages, computed results):
// field equality and hashing as C# records compare, and the text form
// "TypeName { A = 1, B = x }".
//
// Field equality: strings ordinal; Text null equals only null; doubles by value
// with NaN equal to NaN; decimals by value (1.0 == 1.00); List, Map, Set and Ref
// fields by identity; optional numbers equal when both empty or both equal.
//
// Field text: booleans "True"/"False"; doubles and floats as C#'s ToString()
// ("0.1", "1E+20"); decimals with all their digits ("1.50"); null (Text, optional,
// Ref, List, Map, Set) as nothing; a collection would print as its C# type name,
// which is of no use, so lists and sets print as "[a, b, c]" and maps as
// "[k = v, k2 = v2]".
//
// A field whose type is itself a record (a struct with operator==, Hash() and
// ToString()) compares, hashes and prints through those members.
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/NumberFormat.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Set.h"
#include "Quorvane.Core/Text.h"

namespace Quorvane::Core {

// --- equality ---
// The generic forms come first, so that an optional<int64_t> field compares as an
// integer and not through the double overload.
template <typename T>
concept NonFloatingField = !std::is_floating_point_v<T>;
template <typename T>
requires NonFloatingField<T>
bool FieldEquals(const T& a, const T& b) { return a == b; }
inline bool FieldEquals(double a, double b) { return a == b || (a != a && b != b); }
inline bool FieldEquals(float a, float b) { return a == b || (a != a && b != b); }
template <typename T>
bool FieldEquals(const std::optional<T>& a, const std::optional<T>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a.has_value() || FieldEquals(*a, *b);
}

// --- hashing ---
// Equal fields hash alike: 0.0 and -0.0, every NaN, 1.0 and 1.00.
inline void HashCombine(std::size_t& seed, std::size_t h) {
  seed ^= h + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}
template <typename T>
requires NonFloatingField<T> std::size_t FieldHash(const T& v) { return std::hash<T>()(v); }
// A record field with its own Hash() (a nested record).
template <typename T>
requires NonFloatingField<T> && requires(const T& t) {
  { t.Hash() } -> std::convertible_to<std::size_t>;
}
std::size_t FieldHash(const T& v) { return v.Hash(); }
inline std::size_t FieldHash(double v) {
  if (v != v) return 0x7ff8u;
  if (v == 0) return 0;  // 0.0 and -0.0 are equal
  return std::hash<double>()(v);
}
inline std::size_t FieldHash(float v) { return FieldHash(static_cast<double>(v)); }
template <typename T>
std::size_t FieldHash(const List<T>& v) {
  return v.IdentityHash();
}
template <typename K, typename V>
std::size_t FieldHash(const Map<K, V>& v) {
  return v.IdentityHash();
}
template <typename T>
std::size_t FieldHash(const Set<T>& v) {
  return v.IdentityHash();
}
template <typename T>
std::size_t FieldHash(const Ref<T>& v) {
  return std::hash<const void*>()(v.Get());
}
template <typename T>
std::size_t FieldHash(const std::optional<T>& v) {
  return v ? FieldHash(*v) : 0x51u;
}
template <typename... Fields>
std::size_t RecordHash(const Fields&... fields) {
  std::size_t seed = 0;
  (HashCombine(seed, FieldHash(fields)), ...);
  return seed;
}

// --- text form ---
// The templates are declared first so that each can print the others' element types
// (a list of maps, a list of records from another namespace).
template <std::integral I>
requires(!std::is_same_v<I, bool>) std::string FieldText(I v);
template <typename T>
std::string FieldText(const std::optional<T>& v);
template <typename T>
std::string FieldText(const List<T>& v);
template <typename T>
std::string FieldText(const Set<T>& v);
template <typename K, typename V>
std::string FieldText(const Map<K, V>& v);
template <typename T>
std::string FieldText(const Ref<T>& v);
template <typename T>
requires requires(const T& t) {
  { t.ToString() } -> std::convertible_to<std::string>;
}
std::string FieldText(const T& v);

inline std::string FieldText(bool v) { return v ? "True" : "False"; }
inline std::string FieldText(double v) { return ToText(v); }
inline std::string FieldText(float v) { return ToTextFloat(v); }
inline std::string FieldText(const Decimal& v) { return v.ToString(); }
inline std::string FieldText(const std::string& v) { return v; }
inline std::string FieldText(std::string_view v) { return std::string(v); }
inline std::string FieldText(const char* v) { return v ? std::string(v) : std::string(); }
inline std::string FieldText(const Text& v) { return v.Get(); }
// Integers in decimal, the full range of every width (uint64 included).
template <std::integral I>
requires(!std::is_same_v<I, bool>) std::string FieldText(I v) {
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  (void)ec;  // 24 bytes hold any 64-bit integer
  return std::string(buffer, end);
}
template <typename T>
std::string FieldText(const std::optional<T>& v) {
  return v ? FieldText(*v) : std::string();
}
template <typename T>
std::string FieldText(const List<T>& v) {
  if (v.IsNull()) return std::string();
  std::string out = "[";
  bool first = true;
  for (const auto& item : v) {
    if (!first) out += ", ";
    first = false;
    out += FieldText(item);
  }
  return out + "]";
}
template <typename T>
std::string FieldText(const Set<T>& v) {
  if (v.IsNull()) return std::string();
  std::string out = "[";
  bool first = true;
  for (const auto& item : v) {
    if (!first) out += ", ";
    first = false;
    out += FieldText(item);
  }
  return out + "]";
}
template <typename K, typename V>
std::string FieldText(const Map<K, V>& v) {
  if (v.IsNull()) return std::string();
  std::string out = "[";
  bool first = true;
  for (const auto& [key, value] : v) {
    if (!first) out += ", ";
    first = false;
    out += FieldText(key);
    out += " = ";
    out += FieldText(value);
  }
  return out + "]";
}
template <typename T>
std::string FieldText(const Ref<T>& v) {
  return v.IsNull() ? std::string() : v->ToString();
}
// A record type with its own ToString().
template <typename T>
requires requires(const T& t) {
  { t.ToString() } -> std::convertible_to<std::string>;
}
std::string FieldText(const T& v) { return v.ToString(); }

// Builds "TypeName { A = 1, B = x }" ("TypeName { }" with no fields).
class RecordText {
 public:
  explicit RecordText(std::string_view typeName) : out_(typeName) { out_ += " { "; }
  template <typename T>
  RecordText& Field(std::string_view name, const T& value) {
    if (any_) out_ += ", ";
    any_ = true;
    out_ += name;
    out_ += " = ";
    out_ += FieldText(value);
    return *this;
  }
  std::string Done() {
    out_ += any_ ? " }" : "}";
    return std::move(out_);
  }

 private:
  std::string out_;
  bool any_ = false;
};

}  // namespace Quorvane::Core
