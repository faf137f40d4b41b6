#pragma once
// JSON contracts: how each type of the client is read from and written to JSON.
//
// Every type has exactly one contract, fixed when the program is built, of one
// of three kinds:
//   - value:      bool, std::int32_t, std::int64_t, float, double, Decimal, Text
//                 (and std::string), std::optional<number> for the nullable numbers;
//   - collection: List<E>, Map<std::string|Text, V>, Set<E>, std::vector<E> (an
//                 array), and the untyped tree JsonElement;
//   - object:     a record, described by a JsonObjectContract built once.
// Ref<R> and std::optional<R> hold a record that may be missing (JSON null).
// Collections and records nest freely: List<Ref<TroopState>>,
// Map<std::string, Decimal>, Map<std::string, Ref<TroopDisplay>>, ...
//
// Declaring the contract of a record
// ----------------------------------
// In a header that the holders' contracts include, say that the type is a
// record; in a .cpp, build its contract. The contract is built on first use and
// kept for the life of the process.
//
//   // TroopStateJson.h
//   namespace Brindlemoor {
//   template <> struct JsonRecord<Quorvane::Domain::TroopState> {
//     static JsonObjectContract<Quorvane::Domain::TroopState> Create();
//   };
//   }
//
//   // TroopStateJson.cpp: made by the parameterless constructor, then filled
//   // property by property. Properties are listed in declaration order, which
//   // is also the order they are written in; the JSON name is the declared
//   // name with a lower-case first letter ("MaxHealth" -> "maxHealth").
//   JsonObjectContract<TroopState> JsonRecord<TroopState>::Create() {
//     return JsonObjectContract<TroopState>()
//         .Property("Id", &TroopState::Id, &TroopState::SetId)      // getter and setter
//         .Property("Name", &TroopState::Name)                       // data member
//         .Property("Effects", &TroopState::Effects)                 // List<Ref<CombatEffect>>
//         .Property("Power", &TroopState::Power)                     // computed: getter only, written, never read
//         .Property("Abilities", &TroopState::Abilities, JsonRecordDefault::Fill)  // see below
//         .Property("Note", &TroopState::Note, JsonIgnore::WhenNull)
//         .Property("Scratch", &TroopState::Scratch, JsonIgnore::Always);
//   }
//
//   // A constructor-bound record: read by calling its constructor with the
//   // parameters in position order; a parameter the JSON does not give takes its
//   // declared default, else its type's zero value (null, 0, false).
//   JsonObjectContract<GameEvent> JsonRecord<GameEvent>::Create() {
//     return JsonObjectContract<GameEvent>::Bound(
//         JsonParam("Tick", &GameEvent::Tick),
//         JsonParam("Message", &GameEvent::Message),
//         JsonParam("Category", &GameEvent::Category, Quorvane::Core::Text("Info")),
//         JsonParam("Subject", &GameEvent::Subject, Quorvane::Core::Text()),
//         JsonParam("Sequence", &GameEvent::Sequence, std::int64_t{0}));
//   }
//
// A getter or setter may be a data member, a member function or any callable
// (a lambda taking const R& / R&, value). Reading and writing:
//
//   Ref<CompanyState> state = JsonRead<Ref<CompanyState>>(body);   // null -> null Ref
//   std::optional<CommandResult> result = JsonRead<std::optional<CommandResult>>(text);
//   std::string text = JsonWrite(command);                            // compact JSON
//
// Reading rules (the same for every record and collection):
//   - property names match without regard to ASCII case; unknown members,
//     members without a setter and members ignored Always are skipped whole;
//     a member given twice is set twice (the later one stays);
//   - numbers come from a JSON number or from a string holding exactly a JSON
//     number; integers take no fraction or exponent and must fit; decimals are
//     exact with their scale; floats are read straight to 32 bits;
//   - null reads as a missing Text / List / Map / Set / Ref / optional, and is an
//     error for a number, a boolean or a record held by value;
//   - a collection read replaces the holder's, never merges into it; a map keeps
//     the first position of a repeated key with the later value, a set drops a
//     repeated element; map keys are exact (no case folding);
//   - the first failure throws JsonError (path and byte offset) and the whole
//     read fails: nothing partial is returned.
#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Brindlemoor/json/JsonDecoder.h"
#include "Brindlemoor/json/JsonElement.h"
#include "Brindlemoor/json/JsonError.h"
#include "Brindlemoor/json/JsonNumbers.h"
#include "Brindlemoor/json/JsonWriter.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Map.h"
#include "Quorvane.Core/Ref.h"
#include "Quorvane.Core/Set.h"
#include "Quorvane.Core/Text.h"

namespace Brindlemoor {

enum class JsonContractKind { Value, Collection, Object };

// When a property is left out. WhenDefault and WhenNull affect only writing: a
// present member is read like any other. Always: never written, never read.
enum class JsonIgnore { None, Always, WhenDefault, WhenNull };

// How a member that holds a record (Ref<R>) of a parameterless record reads
// an object. Replace: into a new record, as every member does. Fill: into the
// record that the holder's constructor made for the member, where it stands,
// the first time the member comes, so that a record the document nearly always
// gives (a troop's abilities) is not built twice. Only for a member that the
// constructor sets to a new record (`Ref<R>::New()`), which is what a new R
// would be: the result is then Replace's in every case (absent: the
// constructor's record; null: null; given twice: the later one, read into a new
// record; a failure: nothing). A record that something else holds too is never
// filled: it is read into a new one.
enum class JsonRecordDefault { Replace, Fill };

template <typename T>
class JsonObjectContract;

// Specialise for each record type with a static Create() returning its contract.
template <typename T>
struct JsonRecord;

// The contract of record type T, built on first use (thread-safe) and kept.
template <typename T>
const JsonObjectContract<T>& JsonContractOf() {
  static const JsonObjectContract<T> contract = JsonRecord<T>::Create();
  return contract;
}

// The JSON name of a declared name: its first letter in lower case.
std::string JsonNameOf(std::string_view declaredName);

namespace JsonDetail {

// Scalar reads with the rules above; each throws JsonError at the node.
bool ReadBoolean(JsonNode n);
std::int32_t ReadInt32(JsonNode n);
std::int64_t ReadInt64(JsonNode n);
float ReadSingle(JsonNode n);
double ReadDouble(JsonNode n);
Quorvane::Core::Decimal ReadDecimal(JsonNode n);
Quorvane::Core::Text ReadText(JsonNode n);
std::string ReadStdString(JsonNode n);
[[noreturn]] void FailExpected(JsonNode n, const char* expected);
inline void NeedArray(JsonNode n) {
  if (!n.IsArray()) FailExpected(n, "an array");
}
inline void NeedObject(JsonNode n) {
  if (!n.IsObject()) FailExpected(n, "an object");
}
void WriteTree(JsonWriter& w, JsonNode n);

// The same reads from the one-pass decoder's scalars.
bool DecodeBoolean(const JsonScalar& v);
std::int32_t DecodeInt32(const JsonScalar& v);
std::int64_t DecodeInt64(const JsonScalar& v);
float DecodeSingle(const JsonScalar& v);
double DecodeDouble(const JsonScalar& v);
Quorvane::Core::Decimal DecodeDecimal(const JsonScalar& v);
Quorvane::Core::Text DecodeText(const JsonScalar& v);
std::string DecodeStdString(const JsonScalar& v);
[[noreturn]] void FailExpected(const JsonScalar& v, const char* expected);

// What the frame of a value of type V builds and hands over: V itself, but a
// record is built in a shared block whoever holds it (Ref<R>, R, optional<R>).
template <typename V>
struct JsonBuilt;

template <typename V>
using BuiltOf = typename JsonBuilt<V>::Type;

// Byte equality of two names, compared a word at a time in place: names are
// short, and a call to memcmp costs more than the comparing.
inline bool SameBytes(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  auto word = [](const char* at) {
    std::uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
  };
  auto half = [](const char* at) {
    std::uint32_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
  };
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8)
      if (word(p + i) != word(q + i)) return false;
    return word(p + n - 8) == word(q + n - 8);  // the last eight, overlapping
  }
  if (n >= 4) return half(p) == half(q) && half(p + n - 4) == half(q + n - 4);
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != q[i]) return false;
  return true;
}

// ASCII case-insensitive equality of two names.
inline bool NameEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (SameBytes(a, b)) return true;  // the usual case: the name as declared
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x == y) continue;
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// Finds name among names (case-insensitively), searching from `cursor` on and
// then from the start, since members usually come in declaration order with
// some left out. Names of one record never match each other, so the first
// match found is the only one. -1 when absent.
inline int FindName(const std::vector<std::string_view>& names, std::string_view name, std::size_t cursor) {
  const std::size_t n = names.size();
  for (std::size_t i = cursor; i < n; ++i)
    if (NameEquals(names[i], name)) return static_cast<int>(i);
  for (std::size_t i = 0; i < cursor && i < n; ++i)
    if (NameEquals(names[i], name)) return static_cast<int>(i);
  return -1;
}

// The member names of one record, each with what it stands for (a reader's
// position, or -1 for a member that is written but not read), found from a
// name as a document spells it, ASCII case ignored. The names are interned
// (they outlive the index).
class JsonNameIndex {
 public:
  // In the order the writer writes them. A name equal to one added already
  // (case aside) keeps the first that is read.
  void Add(std::string_view name, int value) {
    for (Entry& e : entries_) {
      if (NameEquals(e.name, name)) {
        if (e.value < 0) e.value = value;
        return;
      }
    }
    entries_.push_back(Entry{name, value});
    std::size_t size = 8;
    while (size < entries_.size() * 2) size *= 2;
    table_.assign(size, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      std::size_t at = Hash(entries_[i].name) & (size - 1);
      while (table_[at] != 0) at = (at + 1) & (size - 1);
      table_[at] = static_cast<std::uint16_t>(i + 1);
    }
  }
  // The value of `name`, or -1 when the record has no such member. `cursor`
  // is one past where the previous member was found: a document from the
  // writer lists the members in the order added, some left out, so the name
  // is mostly the next one or the one after, spelled as added.
  // The next one, nearly always, is looked at here, inline; the rest below.
  int Find(std::string_view name, std::size_t& cursor) const {
    if (cursor < entries_.size() && SameBytes(entries_[cursor].name, name)) return entries_[cursor++].value;
    return FindFurther(name, cursor);
  }

 private:
  [[gnu::noinline]] int FindFurther(std::string_view name, std::size_t& cursor) const {
    const std::size_t next = cursor + 1;
    if (next < entries_.size() && SameBytes(entries_[next].name, name)) {
      cursor = next + 1;
      return entries_[next].value;
    }
    if (table_.empty()) return -1;
    const std::size_t mask = table_.size() - 1;
    for (std::size_t at = Hash(name) & mask;; at = (at + 1) & mask) {
      const std::uint16_t slot = table_[at];
      if (slot == 0) return -1;
      if (NameEquals(entries_[slot - 1].name, name)) {
        cursor = slot;
        return entries_[slot - 1].value;
      }
    }
  }

  // FNV-1a over the name with its ASCII capitals made small.
  static std::size_t Hash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char ch : name) {
      unsigned char c = static_cast<unsigned char>(ch);
      if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
      h = (h ^ c) * 16777619u;
    }
    return h ^ (h >> 16);
  }
  struct Entry {
    std::string_view name;
    int value;
  };
  std::vector<Entry> entries_;
  std::vector<std::uint16_t> table_;  // entry + 1; 0: free
};

}  // namespace JsonDetail

namespace JsonDetail {
// The frames that read an open object or array into a value (below).
template <typename R>
class RecordFrame;
template <typename E, typename C>
class ListFrame;
template <typename E>
class SetFrame;
template <typename K, typename V>
class MapFrame;
template <typename R, typename V>
JsonFrame* BeginRecord(JsonDecoder& d, JsonValueKind kind, std::size_t offset, JsonTarget<std::shared_ptr<R>> target);
}  // namespace JsonDetail

// ---------------------------------------------------------------------------
// Value and collection contracts. The primary template is the object kind: any
// type without a contract of its own must be a record with a JsonRecord.
// Each contract has Kind, Read(JsonNode), Write(JsonWriter&, value) and
// IsNull(value) (for JsonIgnore::WhenNull).
// ---------------------------------------------------------------------------

template <typename T>
struct JsonValueContract {
  static constexpr JsonContractKind Kind = JsonContractKind::Object;
  // A record held by value has no none: null is an error.
  static T Read(JsonNode n) {
    if (n.IsNull()) JsonDetail::FailExpected(n, "an object");
    return JsonContractOf<T>().ReadValue(n);
  }
  static T Decode(const JsonDetail::JsonScalar& v) { JsonDetail::FailExpected(v, "an object"); }
  static JsonDetail::JsonFrame* Begin(JsonDetail::JsonDecoder& d, JsonValueKind kind, std::size_t offset,
                                      JsonDetail::JsonTarget<std::shared_ptr<T>> target) {
    return JsonDetail::BeginRecord<T, T>(d, kind, offset, target);
  }
  static void Write(JsonWriter& w, const T& v) { JsonContractOf<T>().Write(w, v); }
  static bool IsNull(const T&) { return false; }
};

template <typename R>
struct JsonValueContract<Quorvane::Core::Ref<R>> {
  static constexpr JsonContractKind Kind = JsonContractKind::Object;
  static Quorvane::Core::Ref<R> Read(JsonNode n) {
    if (n.IsNull()) return {};
    return Quorvane::Core::Ref<R>(JsonContractOf<R>().ReadShared(n));
  }
  static Quorvane::Core::Ref<R> Decode(const JsonDetail::JsonScalar& v) {
    if (v.IsNull()) return {};
    JsonDetail::FailExpected(v, "an object");
  }
  static JsonDetail::JsonFrame* Begin(JsonDetail::JsonDecoder& d, JsonValueKind kind, std::size_t offset,
                                      JsonDetail::JsonTarget<std::shared_ptr<R>> target) {
    return JsonDetail::BeginRecord<R, Quorvane::Core::Ref<R>>(d, kind, offset, target);
  }
  static void Write(JsonWriter& w, const Quorvane::Core::Ref<R>& v) {
    if (v.IsNull()) {
      w.Null();
    } else {
      JsonContractOf<R>().Write(w, *v);
    }
  }
  static bool IsNull(const Quorvane::Core::Ref<R>& v) { return v.IsNull(); }
};

// Nullable numbers (NullableInt32, NullableDouble, NullableDecimal) and
// nullable records held by value.
template <typename V>
struct JsonValueContract<std::optional<V>> {
  static constexpr JsonContractKind Kind = JsonValueContract<V>::Kind;
  static std::optional<V> Read(JsonNode n) {
    if (n.IsNull()) return std::nullopt;
    return JsonValueContract<V>::Read(n);
  }
  static std::optional<V> Decode(const JsonDetail::JsonScalar& v) {
    if (v.IsNull()) return std::nullopt;
    return JsonValueContract<V>::Decode(v);
  }
  static JsonDetail::JsonFrame* Begin(JsonDetail::JsonDecoder& d, JsonValueKind kind, std::size_t offset,
                                      JsonDetail::JsonTarget<JsonDetail::BuiltOf<V>> target) {
    return JsonValueContract<V>::Begin(d, kind, offset, target);
  }
  static void Write(JsonWriter& w, const std::optional<V>& v) {
    if (v) {
      JsonValueContract<V>::Write(w, *v);
    } else {
      w.Null();
    }
  }
  static bool IsNull(const std::optional<V>& v) { return !v.has_value(); }
};

template <>
struct JsonValueContract<bool> {
  static constexpr JsonContractKind Kind = JsonContractKind::Value;
  static constexpr const char* Expected = "true or false";
  static bool Decode(const JsonDetail::JsonScalar& v) { return JsonDetail::DecodeBoolean(v); }
  static JsonDetail::JsonFrame* Begin(JsonDetail::JsonDecoder& d, JsonValueKind kind, std::size_t offset,
                                      JsonDetail::JsonTarget<bool>) {
    d.FailOpen(kind, offset, Expected);
  }
  static bool Read(JsonNode n) { return JsonDetail::ReadBoolean(n); }
  static void Write(JsonWriter& w, bool v) { w.Bool(v); }
  static bool IsNull(bool) { return false; }
};

template <>
struct JsonValueContract<std::int32_t> {
  static constexpr JsonContractKind Kind = JsonContractKind::Value;
  static constexpr const char* Expected = "a 32-bit integer";
  static std::int32_t Decode(const JsonDetail::JsonScalar& v) {
    // A plain number, the usual case, inline; anything else the general way.
    std::int32_t value;
    if (v.IsNumber() && JsonDetail::ParsePlainInt32(v.text, value)) return value;
    return JsonDetail::DecodeInt32(v);
  }
  static JsonDetail::JsonFrame* Begin(JsonDetail::JsonDecoder& d, JsonValueKind kind, std::size_t offset,
                                      JsonDetail::JsonTarget<std::int32_t>) {
    d.FailOpen(kind, offset, Expected);
  }
  static std::int32_t Read(JsonNode n) { return JsonDetail::ReadInt32(n); }
  static void Write(JsonWriter& w, std::int32_t v) { w.Int32(v); }
  static bool IsNull(std::int32_t) { return false; }
};

template <>
struct JsonValueContract<std::int64_t> {
  static constexpr JsonContractKind Kind = JsonContractKind::Value;
  static constexpr const char* Expected = "a 64-bit integer";
  static std::int64_t Decode(const JsonDetail::JsonScalar& v) {
    // A plain number, the usual case, inline; anything else the general way.
    std::int64_t value;
    if (v.IsNumber() && JsonDetail::ParsePlainInt64(v.text, value)) return value;
    return JsonDetail::DecodeInt64(v);
  }
  static JsonDetail::JsonFrame* Begin(JsonDetail::JsonDecoder& d, JsonValueKind kind, std::size_t offset,
                                      JsonDetail::JsonTarget<std::int64_t>) {
    d.FailOpen(kind, offset, Expected);
  }
  static std::int64_t Read(JsonNode n) { return JsonDetail::ReadInt64(n); }
  static void Write(JsonWriter& w, std::int64_t v) { w.Int64(v); }
  static bool IsNull(std::int64_t) { return false; }
};

template <>
struct JsonValueContract<float> {
  static constexpr JsonContractKind Kind = JsonContractKind::Value;
  static constexpr const char* Expected = "a number";
  static float Decode(const JsonDetail::JsonScalar& v) { return JsonDetail::DecodeSingle(v); }
  static JsonDetail::JsonFrame* Begin(JsonDetail::JsonDecoder& d, JsonValueKind kind, std::size_t offset,
                                      JsonDetail::JsonTarget<float>) {
    d.FailOpen(kind, offset, Expected);
  }
  static float Read(JsonNode n) { return JsonDetail::ReadSingle(n); }
  static void Write(JsonWriter& w, float v) { w.Float(v); }
  static bool IsNull(float) { return false; }
};

template <>
struct JsonValueContract<double> {
  static constexpr JsonContractKind Kind = JsonContractKind::Value;
  static constexpr const char* Expected = "a number";
  static double Decode(const JsonDetail::JsonScalar& v) {
    // A plain number, the usual case, inline; anything else the general way.
    double value;
    if (v.IsNumber() && JsonDetail::ParsePlainDouble(v.text, value)) return value;
    return JsonDetail::DecodeDouble(v);
  }
  static JsonDetail::JsonFrame* Begin(JsonDetail::JsonDecoder& d, JsonValueKind kind, std::size_t offset,
                                      JsonDetail::JsonTarget<double>) {
    d.FailOpen(kind, offset, Expected);
  }
  static double Read(JsonNode n) { return JsonDetail::ReadDouble(n); }
  static void Write(JsonWriter& w, double v) { w.Double(v); }
  static bool IsNull(double) { return false; }
};

template <>
struct JsonValueContract<Quorvane::Core::Decimal> {
  static constexpr JsonContractKind Kind = JsonContractKind::Value;
  static constexpr const char* Expected = "a decimal number";
  static Quorvane::Core::Decimal Decode(const JsonDetail::JsonScalar& v) {
    // A plain number, the usual case, inline; anything else the general way.
    Quorvane::Core::Decimal value;
    if (v.IsNumber() && JsonDetail::ParsePlainDecimal(v.text, value)) return value;
    return JsonDetail::DecodeDecimal(v);
  }
  static JsonDetail::JsonFrame* Begin(JsonDetail::JsonDecoder& d, JsonValueKind kind, std::size_t offset,
                                      JsonDetail::JsonTarget<Quorvane::Core::Decimal>) {
    d.FailOpen(kind, offset, Expected);
  }
  static Quorvane::Core::Decimal Read(JsonNode n) { return JsonDetail::ReadDecimal(n); }
  static void Write(JsonWriter& w, const Quorvane::Core::Decimal& v) { w.Decimal(v); }
  static bool IsNull(const Quorvane::Core::Decimal&) { return false; }
};

template <>
struct JsonValueContract<Quorvane::Core::Text> {
  static constexpr JsonContractKind Kind = JsonContractKind::Value;
  static constexpr const char* Expected = "a string";
  static Quorvane::Core::Text Decode(const JsonDetail::JsonScalar& v) {
    if (v.IsString()) return Quorvane::Core::Text(v.text);  // the usual case, inline
    return JsonDetail::DecodeText(v);
  }
  // The same into a Text that exists: a string's bytes go into its own room.
  static void DecodeInto(Quorvane::Core::Text& into, const JsonDetail::JsonScalar& v) {
    if (v.IsString()) {
      into.Assign(v.text);
    } else {
      into = JsonDetail::DecodeText(v);
    }
  }
  static JsonDetail::JsonFrame* Begin(JsonDetail::JsonDecoder& d, JsonValueKind kind, std::size_t offset,
                                      JsonDetail::JsonTarget<Quorvane::Core::Text>) {
    d.FailOpen(kind, offset, Expected);
  }
  static Quorvane::Core::Text Read(JsonNode n) { return JsonDetail::ReadText(n); }
  static void Write(JsonWriter& w, const Quorvane::Core::Text& v) { w.String(v); }
  static bool IsNull(const Quorvane::Core::Text& v) { return v.IsNull(); }
};

// A std::string field cannot be null: null reads as "".
template <>
struct JsonValueContract<std::string> {
  static constexpr JsonContractKind Kind = JsonContractKind::Value;
  static constexpr const char* Expected = "a string";
  static std::string Decode(const JsonDetail::JsonScalar& v) { return JsonDetail::DecodeStdString(v); }
  // The same into a string that exists: its own room when the bytes fit it,
  // else a string made for them alone.
  static void DecodeInto(std::string& into, const JsonDetail::JsonScalar& v) {
    if (v.IsString() && v.text.size() <= into.capacity()) {
      into.assign(v.text.data(), v.text.size());
    } else {
      into = JsonDetail::DecodeStdString(v);
    }
  }
  static JsonDetail::JsonFrame* Begin(JsonDetail::JsonDecoder& d, JsonValueKind kind, std::size_t offset,
                                      JsonDetail::JsonTarget<std::string>) {
    d.FailOpen(kind, offset, Expected);
  }
  static std::string Read(JsonNode n) { return JsonDetail::ReadStdString(n); }
  static void Write(JsonWriter& w, const std::string& v) { w.String(std::string_view(v)); }
  static bool IsNull(const std::string&) { return false; }
};

template <>
struct JsonValueContract<JsonElement> {
  static constexpr JsonContractKind Kind = JsonContractKind::Collection;
  // Any one JSON value, whole, as it came (no conversions, no naming rules).
  static JsonElement Read(JsonNode n) { return JsonElement::Of(n); }
  static JsonElement Decode(const JsonDetail::JsonScalar& v) { return JsonDetail::TreeOf(v); }
  static JsonDetail::JsonFrame* Begin(JsonDetail::JsonDecoder& d, JsonValueKind kind, std::size_t offset,
                                      JsonDetail::JsonTarget<JsonElement> target) {
    return JsonDetail::BeginTree(d, kind, offset, target);
  }
  static void Write(JsonWriter& w, const JsonElement& v) {
    if (v.IsUndefined()) {
      w.Null();
    } else {
      JsonDetail::WriteTree(w, v.Node());
    }
  }
  static bool IsNull(const JsonElement& v) { return v.IsUndefined() || v.IsNull(); }
};

template <typename E>
struct JsonValueContract<Quorvane::Core::List<E>> {
  static constexpr JsonContractKind Kind = JsonContractKind::Collection;
  static Quorvane::Core::List<E> Read(JsonNode n) {
    if (n.IsNull()) return {};
    JsonDetail::NeedArray(n);
    std::vector<E> items;
    items.reserve(n.Count());
    for (JsonNode item : n.Items()) items.push_back(JsonValueContract<E>::Read(item));
    return Quorvane::Core::List<E>::From(std::move(items));
  }
  static Quorvane::Core::List<E> Decode(const JsonDetail::JsonScalar& v) {
    if (v.IsNull()) return {};
    JsonDetail::FailExpected(v, "an array");
  }
  // holder: the list the value replaces, filled instead when nothing else
  // holds it and it is still empty (a record's own new list).
  static JsonDetail::JsonFrame* Begin(JsonDetail::JsonDecoder& d, JsonValueKind kind, std::size_t offset,
                                      JsonDetail::JsonTarget<Quorvane::Core::List<E>> target,
                                      Quorvane::Core::List<E>* holder = nullptr) {
    if (kind != JsonValueKind::Array) d.FailOpen(kind, offset, "an array");
    return d.Make<JsonDetail::ListFrame<E, Quorvane::Core::List<E>>>(d, target, holder);
  }
  static void Write(JsonWriter& w, const Quorvane::Core::List<E>& v) {
    if (v.IsNull()) {
      w.Null();
      return;
    }
    w.StartArray();
    for (const E& item : v) JsonValueContract<E>::Write(w, item);
    w.EndArray();
  }
  static bool IsNull(const Quorvane::Core::List<E>& v) { return v.IsNull(); }
};

// An array contract (Int32Array, StringArray) held as a std::vector, which
// cannot be missing: null reads as an empty vector.
template <typename E>
struct JsonValueContract<std::vector<E>> {
  static constexpr JsonContractKind Kind = JsonContractKind::Collection;
  static std::vector<E> Read(JsonNode n) {
    std::vector<E> items;
    if (n.IsNull()) return items;
    JsonDetail::NeedArray(n);
    items.reserve(n.Count());
    for (JsonNode item : n.Items()) items.push_back(JsonValueContract<E>::Read(item));
    return items;
  }
  static std::vector<E> Decode(const JsonDetail::JsonScalar& v) {
    if (v.IsNull()) return {};
    JsonDetail::FailExpected(v, "an array");
  }
  static JsonDetail::JsonFrame* Begin(JsonDetail::JsonDecoder& d, JsonValueKind kind, std::size_t offset,
                                      JsonDetail::JsonTarget<std::vector<E>> target) {
    if (kind != JsonValueKind::Array) d.FailOpen(kind, offset, "an array");
    return d.Make<JsonDetail::ListFrame<E, std::vector<E>>>(d, target, nullptr);
  }
  static void Write(JsonWriter& w, const std::vector<E>& v) {
    w.StartArray();
    for (const E& item : v) JsonValueContract<E>::Write(w, item);
    w.EndArray();
  }
  static bool IsNull(const std::vector<E>&) { return false; }
};

template <typename E>
struct JsonValueContract<Quorvane::Core::Set<E>> {
  static constexpr JsonContractKind Kind = JsonContractKind::Collection;
  static Quorvane::Core::Set<E> Read(JsonNode n) {
    if (n.IsNull()) return {};
    JsonDetail::NeedArray(n);
    auto set = Quorvane::Core::Set<E>::New();
    set.Reserve(n.Count());
    for (JsonNode item : n.Items()) set.Add(JsonValueContract<E>::Read(item));
    return set;
  }
  static Quorvane::Core::Set<E> Decode(const JsonDetail::JsonScalar& v) {
    if (v.IsNull()) return {};
    JsonDetail::FailExpected(v, "an array");
  }
  static JsonDetail::JsonFrame* Begin(JsonDetail::JsonDecoder& d, JsonValueKind kind, std::size_t offset,
                                      JsonDetail::JsonTarget<Quorvane::Core::Set<E>> target,
                                      Quorvane::Core::Set<E>* holder = nullptr) {
    if (kind != JsonValueKind::Array) d.FailOpen(kind, offset, "an array");
    return d.Make<JsonDetail::SetFrame<E>>(d, target, holder);
  }
  static void Write(JsonWriter& w, const Quorvane::Core::Set<E>& v) {
    if (v.IsNull()) {
      w.Null();
      return;
    }
    w.StartArray();
    for (const E& item : v) JsonValueContract<E>::Write(w, item);
    w.EndArray();
  }
  static bool IsNull(const Quorvane::Core::Set<E>& v) { return v.IsNull(); }
};

// Maps with string keys (std::string or Text), keys exact as written.
template <typename K, typename V>
requires std::same_as<K, std::string> || std::same_as<K, Quorvane::Core::Text>
struct JsonValueContract<Quorvane::Core::Map<K, V>> {
  static constexpr JsonContractKind Kind = JsonContractKind::Collection;
  static Quorvane::Core::Map<K, V> Read(JsonNode n) {
    if (n.IsNull()) return {};
    JsonDetail::NeedObject(n);
    auto map = Quorvane::Core::Map<K, V>::New();
    map.Reserve(n.Count());
    for (auto it = n.Members().begin(), end = n.Members().end(); it != end; ++it)
      map.Set(K(std::string(it.Name())), JsonValueContract<V>::Read(it.Value()));
    return map;
  }
  static Quorvane::Core::Map<K, V> Decode(const JsonDetail::JsonScalar& v) {
    if (v.IsNull()) return {};
    JsonDetail::FailExpected(v, "an object");
  }
  static JsonDetail::JsonFrame* Begin(JsonDetail::JsonDecoder& d, JsonValueKind kind, std::size_t offset,
                                      JsonDetail::JsonTarget<Quorvane::Core::Map<K, V>> target,
                                      Quorvane::Core::Map<K, V>* holder = nullptr) {
    if (kind != JsonValueKind::Object) d.FailOpen(kind, offset, "an object");
    return d.Make<JsonDetail::MapFrame<K, V>>(d, target, holder);
  }
  static void Write(JsonWriter& w, const Quorvane::Core::Map<K, V>& v) {
    if (v.IsNull()) {
      w.Null();
      return;
    }
    w.StartObject();
    for (const auto& [key, value] : v) {
      w.Key(std::string_view(key));
      JsonValueContract<V>::Write(w, value);
    }
    w.EndObject();
  }
  static bool IsNull(const Quorvane::Core::Map<K, V>& v) { return v.IsNull(); }
};

namespace JsonDetail {
// Decodes a scalar into a value that exists: in place where the contract
// can (DecodeInto), else by assigning the decoded value. One function per
// value type, never inlined: every member of that type, of every record,
// runs the same code (a record's members each have a reader of their own,
// which only finds the member and calls this).
template <typename V>
[[gnu::noinline]] void DecodeInto(V& into, const JsonScalar& v) {
  if constexpr (requires { JsonValueContract<V>::DecodeInto(into, v); }) {
    JsonValueContract<V>::DecodeInto(into, v);
  } else {
    into = JsonValueContract<V>::Decode(v);
  }
}
}  // namespace JsonDetail

// ---------------------------------------------------------------------------
// Object contracts
// ---------------------------------------------------------------------------

struct JsonPropertyInfo {
  std::string DeclaredName;
  std::string JsonName;
  JsonContractKind ValueKind;
  bool HasSetter;    // false: computed, written but never read
  bool IsParameter;  // bound through the constructor (constructor-bound records)
  JsonIgnore Ignore;
};

struct JsonParameterInfo {
  std::string Name;  // declared name; bound to the member of the same JSON name
  std::size_t Position;
  bool HasDefault;
};

// Marks a constructor parameter without a declared default.
struct JsonNoDefault {};

template <typename G, typename D>
struct JsonParamSpec {
  std::string_view name;
  G getter;
  D defaultValue;
};

// One constructor parameter of a constructor-bound record: its declared name,
// the getter that writes the matching property, and optionally its default.
template <typename G>
JsonParamSpec<G, JsonNoDefault> JsonParam(std::string_view name, G getter) {
  return {name, getter, {}};
}
template <typename G, typename D>
JsonParamSpec<G, D> JsonParam(std::string_view name, G getter, const D& defaultValue) {
  return {name, getter, defaultValue};
}

namespace JsonDetail {

template <typename T, typename G>
using GetterValue = std::remove_cvref_t<std::invoke_result_t<const G&, const T&>>;

template <typename V>
bool IsDefault(const V& v) {
  if constexpr (std::equality_comparable<V> && std::is_default_constructible_v<V>) {
    return v == V{};
  } else {
    return false;
  }
}

template <typename T>
struct PropertyBase;

// Whether the contract of V can fill the container a member holds already.
template <typename V>
concept JsonFillsHolder = requires(JsonDecoder& d, JsonTarget<V> target, V* holder) {
  JsonValueContract<V>::Begin(d, JsonValueKind::Array, std::size_t{0}, target, holder);
};

// The member being read of a record under construction: where a member value
// that is a container goes when its frame hands it over.
template <typename T>
struct PropertySlot {
  const PropertyBase<T>* property = nullptr;
  T* obj = nullptr;
  std::uint64_t filled = 0;  // the fill bits of the members given so far (JsonRecordDefault::Fill)
};

// The frame that reads an object into the record `held` holds, where it
// stands, when nothing else holds that record (else null: read it into a new
// one). Below, after RecordFrame.
template <typename R>
JsonFrame* BeginFill(JsonDecoder& d, const Quorvane::Core::Ref<R>& held, JsonValueKind kind, std::size_t offset);

template <typename T>
struct PropertyBase {
  virtual ~PropertyBase() = default;
  virtual void Write(JsonWriter& w, const T& obj) const = 0;
  virtual void Read(T& obj, JsonNode value) const = 0;
  // A member read with JsonRecordDefault::Fill: its own bit of PropertySlot::filled; else 0.
  std::uint64_t fillBit = 0;
};

// How the one-pass decoder reads one member of a record: its value as a
// scalar, or a container whose frame sets the member when it closes. Plain
// functions beside the property they read, all in one place, so that a
// member's value is one call away from its name.
template <typename T>
struct MemberReader {
  void (*decode)(const PropertyBase<T>& property, T& obj, const JsonScalar& value);
  JsonFrame* (*begin)(const PropertyBase<T>& property, JsonDecoder& d, PropertySlot<T>& slot, JsonValueKind kind,
                      std::size_t offset);
  const PropertyBase<T>* property;
};

template <typename V>
inline constexpr bool JsonIsRecordRef = false;
template <typename R>
inline constexpr bool JsonIsRecordRef<Quorvane::Core::Ref<R>> = true;

// Setter: a data member pointer, or a callable (member function, lambda).
template <typename T, typename G, typename S>
struct Property final : PropertyBase<T> {
  using Value = GetterValue<T, G>;
  Property(JsonEncodedName n, JsonIgnore i, G g, S s)
      : name(n), ignore(i), getter(std::move(g)), setter(std::move(s)) {}
  JsonEncodedName name;
  JsonIgnore ignore;
  G getter;
  S setter;

  void Write(JsonWriter& w, const T& obj) const override {
    decltype(auto) value = std::invoke(getter, obj);
    if (ignore == JsonIgnore::WhenDefault && IsDefault<Value>(value)) return;
    if (ignore == JsonIgnore::WhenNull && JsonValueContract<Value>::IsNull(value)) return;
    w.Name(name);
    JsonValueContract<Value>::Write(w, value);
  }
  void Read(T& obj, JsonNode node) const override {
    if constexpr (std::is_same_v<S, std::nullptr_t>) {
      (void)obj, (void)node;
    } else if constexpr (std::is_member_object_pointer_v<S>) {
      obj.*setter = JsonValueContract<Value>::Read(node);
    } else {
      std::invoke(setter, obj, JsonValueContract<Value>::Read(node));
    }
  }
  void Set(T& obj, Value&& value) const {
    if constexpr (std::is_same_v<S, std::nullptr_t>) {
      (void)obj, (void)value;
    } else if constexpr (std::is_member_object_pointer_v<S>) {
      obj.*setter = std::move(value);
    } else {
      std::invoke(setter, obj, std::move(value));
    }
  }
  // Only properties with a setter are read.
  void Decode(T& obj, const JsonScalar& value) const {
    if constexpr (IsDataMember<S>()) {
      DecodeInto(obj.*setter, value);
    } else if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      Set(obj, JsonValueContract<Value>::Decode(value));
    }
  }
  JsonFrame* Begin(JsonDecoder& d, PropertySlot<T>& slot, JsonValueKind kind, std::size_t offset) const {
    if constexpr (std::is_same_v<S, std::nullptr_t>) {
      (void)d, (void)slot, (void)kind, (void)offset;
      return nullptr;
    } else {
      if constexpr (std::is_member_object_pointer_v<S> && JsonIsRecordRef<Value>) {
        // The first object of a member read with JsonRecordDefault::Fill.
        if (this->fillBit != 0 && (slot.filled & this->fillBit) == 0) {
          slot.filled |= this->fillBit;
          if (JsonFrame* frame = BeginFill(d, slot.obj->*setter, kind, offset)) return frame;
        }
      }
      slot.property = this;
      const JsonTarget<BuiltOf<Value>> target{&slot, &Deliver};
      if constexpr (FillsHolder<S>()) {
        // A data member that is a list, map or set: its value may go into the
        // member's own container (see the contracts' Begin).
        return JsonValueContract<Value>::Begin(d, kind, offset, target, &(slot.obj->*setter));
      } else {
        return JsonValueContract<Value>::Begin(d, kind, offset, target);
      }
    }
  }
  // Whether the setter is a data member of the getter's type.
  template <typename Setter>
  static constexpr bool IsDataMember() {
    if constexpr (std::is_member_object_pointer_v<Setter>) {
      using Member = std::remove_cvref_t<decltype(std::declval<T&>().*std::declval<Setter>())>;
      return std::is_same_v<Member, Value>;
    } else {
      return false;
    }
  }
  template <typename Setter>
  static constexpr bool FillsHolder() {
    return IsDataMember<Setter>() && JsonFillsHolder<Value>;
  }
  static void Deliver(void* context, BuiltOf<Value>&& built) {
    auto& slot = *static_cast<PropertySlot<T>*>(context);
    static_cast<const Property*>(slot.property)->Set(*slot.obj, JsonBuilt<Value>::Finish(std::move(built)));
  }
  // This property's MemberReader.
  MemberReader<T> ForDecoder() const { return {&DecodeMember, &BeginMember, this}; }
  static void DecodeMember(const PropertyBase<T>& p, T& obj, const JsonScalar& value) {
    static_cast<const Property&>(p).Decode(obj, value);
  }
  static JsonFrame* BeginMember(const PropertyBase<T>& p, JsonDecoder& d, PropertySlot<T>& slot, JsonValueKind kind,
                                std::size_t offset) {
    return static_cast<const Property&>(p).Begin(d, slot, kind, offset);
  }
};

template <typename T>
struct CreatorBase {
  virtual ~CreatorBase() = default;
  virtual T Construct(JsonNode obj) const = 0;
  // The frame that reads the record's members from the one-pass decoder.
  virtual JsonFrame* Begin(JsonDecoder& d, JsonTarget<std::shared_ptr<T>> target) const = 0;
};

template <typename T, typename... Ps>
struct ConstructorCreator final : CreatorBase<T> {
  using Args = std::tuple<GetterValue<T, decltype(Ps::getter)>...>;
  static constexpr std::size_t N = sizeof...(Ps);

  explicit ConstructorCreator(const Ps&... ps) : defaults(MakeDefaults(ps...)) {
    names.reserve(N);
    (names.push_back(JsonEncodedName::Of(JsonNameOf(ps.name)).Name()), ...);
    for (std::size_t i = 0; i < N; ++i) index.Add(names[i], static_cast<int>(i));
  }

  std::vector<std::string_view> names;  // interned JSON names, in position order
  JsonNameIndex index;                  // the same, for the one-pass decoder
  Args defaults;

  static Args MakeDefaults(const Ps&... ps) { return Args(DefaultOf<GetterValue<T, decltype(Ps::getter)>>(ps)...); }
  template <typename V, typename P>
  static V DefaultOf(const P& p) {
    if constexpr (std::is_same_v<decltype(p.defaultValue), JsonNoDefault>) {
      return V{};
    } else {
      return V(p.defaultValue);
    }
  }

  template <std::size_t I>
  static void ReadArg(Args& args, JsonNode v) {
    std::get<I>(args) = JsonValueContract<std::tuple_element_t<I, Args>>::Read(v);
  }
  template <std::size_t... Is>
  static constexpr std::array<void (*)(Args&, JsonNode), N> Readers(std::index_sequence<Is...>) {
    return {&ReadArg<Is>...};
  }

  template <std::size_t I>
  static void DecodeArg(Args& args, const JsonScalar& v) {
    DecodeInto(std::get<I>(args), v);
  }
  template <std::size_t I>
  static void StoreArg(void* context, BuiltOf<std::tuple_element_t<I, Args>>&& built) {
    *static_cast<std::tuple_element_t<I, Args>*>(context) =
        JsonBuilt<std::tuple_element_t<I, Args>>::Finish(std::move(built));
  }
  template <std::size_t I>
  static JsonFrame* BeginArg(JsonDecoder& d, Args& args, JsonValueKind kind, std::size_t offset) {
    using A = std::tuple_element_t<I, Args>;
    return JsonValueContract<A>::Begin(d, kind, offset, JsonTarget<BuiltOf<A>>{&std::get<I>(args), &StoreArg<I>});
  }
  struct ArgReaders {
    std::array<void (*)(Args&, const JsonScalar&), N> decode;
    std::array<JsonFrame* (*)(JsonDecoder&, Args&, JsonValueKind, std::size_t), N> begin;
  };
  template <std::size_t... Is>
  static constexpr ArgReaders MakeArgReaders(std::index_sequence<Is...>) {
    return {{&DecodeArg<Is>...}, {&BeginArg<Is>...}};
  }

  // Reads the parameters' members as they come, then calls the constructor.
  class Frame final : public JsonFrame {
   public:
    Frame(const ConstructorCreator& c, JsonTarget<std::shared_ptr<T>> t) : creator_(c), target_(t), args_(c.defaults) {}
    void Key(std::string_view name) override { at_ = creator_.index.Find(name, cursor_); }
    void Scalar(const JsonScalar& v) override {
      static constexpr ArgReaders readers = MakeArgReaders(std::index_sequence_for<Ps...>{});
      if (at_ >= 0) readers.decode[static_cast<std::size_t>(at_)](args_, v);
    }
    JsonFrame* Open(JsonDecoder& d, JsonValueKind kind, std::size_t offset) override {
      static constexpr ArgReaders readers = MakeArgReaders(std::index_sequence_for<Ps...>{});
      if (at_ < 0) return nullptr;
      return readers.begin[static_cast<std::size_t>(at_)](d, args_, kind, offset);
    }
    void Close() override { target_(MakeShared(std::move(args_))); }

   private:
    const ConstructorCreator& creator_;
    JsonTarget<std::shared_ptr<T>> target_;
    Args args_;
    int at_ = -1;
    std::size_t cursor_ = 0;
  };

  JsonFrame* Begin(JsonDecoder& d, JsonTarget<std::shared_ptr<T>> target) const override {
    return d.Make<Frame>(*this, target);
  }

  // The record built in its shared block straight from the arguments, with no
  // temporary record moved in.
  static std::shared_ptr<T> MakeShared(Args&& args) {
    if constexpr (std::is_aggregate_v<T>) {
      return std::make_shared<T>(Make(std::move(args)));
    } else {
      return std::apply([](auto&&... a) { return std::make_shared<T>(std::forward<decltype(a)>(a)...); },
                        std::move(args));
    }
  }
  static T Make(Args&& args) {
    if constexpr (std::is_aggregate_v<T>) {
      // A record without constructors of its own: its members in declaration
      // order (clang 14 cannot make an aggregate from parentheses).
      return std::apply([](auto&&... a) { return T{std::forward<decltype(a)>(a)...}; }, std::move(args));
    } else {
      return std::make_from_tuple<T>(std::move(args));
    }
  }

  T Construct(JsonNode obj) const override {
    static constexpr auto readers = Readers(std::index_sequence_for<Ps...>{});
    Args args = defaults;
    std::size_t cursor = 0;
    for (auto it = obj.Members().begin(), end = obj.Members().end(); it != end; ++it) {
      int at = FindName(names, it.Name(), cursor);
      if (at < 0) continue;
      readers[static_cast<std::size_t>(at)](args, it.Value());
      cursor = static_cast<std::size_t>(at) + 1;
    }
    if constexpr (std::is_aggregate_v<T>) {
      // A record without constructors of its own: its members in declaration
      // order (clang 14 cannot make an aggregate from parentheses).
      return std::apply([](auto&&... a) { return T{std::forward<decltype(a)>(a)...}; }, std::move(args));
    } else {
      return std::make_from_tuple<T>(std::move(args));
    }
  }
};

}  // namespace JsonDetail

template <typename T>
class JsonObjectContract {
 public:
  // A record made by its parameterless constructor; add properties with Property().
  JsonObjectContract() = default;
  JsonObjectContract(JsonObjectContract&&) noexcept = default;
  JsonObjectContract& operator=(JsonObjectContract&&) noexcept = default;

  // A constructor-bound record: one JsonParam per constructor parameter, in
  // position order; each is also a property, written through its getter in
  // this order. Properties added afterwards are written only.
  template <typename... Ps>
  static JsonObjectContract Bound(Ps... params) {
    JsonObjectContract c;
    c.creator_ = std::make_unique<JsonDetail::ConstructorCreator<T, Ps...>>(params...);
    std::size_t position = 0;
    (c.AddParameter(params, position++), ...);
    return c;
  }

  // A data member: read and written.
  template <typename M>
  requires(!std::is_function_v<M>) JsonObjectContract &&
      Property(std::string_view name, M T::*member, JsonIgnore ignore = JsonIgnore::None) && {
    Add(name, member, member, ignore);
    return std::move(*this);
  }
  // A data member holding a record, read as `fill` says.
  template <typename R>
  JsonObjectContract&& Property(std::string_view name, Quorvane::Core::Ref<R> T::*member, JsonRecordDefault fill,
                                JsonIgnore ignore = JsonIgnore::None) && {
    Add(name, member, member, ignore, fill);
    return std::move(*this);
  }
  // A getter only: a computed property, written but never read.
  template <typename G>
  JsonObjectContract&& Property(std::string_view name, G getter, JsonIgnore ignore = JsonIgnore::None) && {
    Add(name, getter, nullptr, ignore);
    return std::move(*this);
  }
  // A getter and a setter (member functions or callables).
  template <typename G, typename S>
  requires(!std::is_same_v<S, JsonIgnore> && !std::is_same_v<S, JsonRecordDefault>) JsonObjectContract &&
      Property(std::string_view name, G getter, S setter, JsonIgnore ignore = JsonIgnore::None) && {
    Add(name, getter, setter, ignore);
    return std::move(*this);
  }
  // The same, on a named contract.
  template <typename... A>
  JsonObjectContract& Property(A&&... args) & {
    std::move(*this).Property(std::forward<A>(args)...);
    return *this;
  }

  // --- the one-pass decoder's view ---
  const JsonDetail::CreatorBase<T>* Creator() const { return creator_.get(); }
  // The reader of a member's name, or null; cursor: see JsonNameIndex::Find.
  const JsonDetail::MemberReader<T>* FindMember(std::string_view name, std::size_t& cursor) const {
    const int at = names_.Find(name, cursor);
    return at < 0 ? nullptr : &members_[static_cast<std::size_t>(at)];
  }

  // --- what the contract holds ---
  const std::vector<JsonPropertyInfo>& Properties() const { return info_; }
  const std::vector<JsonParameterInfo>& Parameters() const { return parameters_; }
  bool IsConstructorBound() const { return creator_ != nullptr; }

  // --- reading and writing ---
  // The node must be an object (else JsonError); null is the holder's concern.
  std::shared_ptr<T> ReadShared(JsonNode n) const {
    JsonDetail::NeedObject(n);
    if (creator_) return std::make_shared<T>(creator_->Construct(n));
    if constexpr (std::is_default_constructible_v<T>) {
      auto obj = std::make_shared<T>();
      Fill(*obj, n);
      return obj;
    } else {
      throw JsonError("No creator for this record.");
    }
  }
  T ReadValue(JsonNode n) const {
    JsonDetail::NeedObject(n);
    if (creator_) return creator_->Construct(n);
    if constexpr (std::is_default_constructible_v<T>) {
      T obj{};
      Fill(obj, n);
      return obj;
    } else {
      throw JsonError("No creator for this record.");
    }
  }
  // Sets every known member of the object n on obj (parameterless records).
  void Fill(T& obj, JsonNode n) const {
    std::size_t cursor = 0;
    for (auto it = n.Members().begin(), end = n.Members().end(); it != end; ++it) {
      int at = JsonDetail::FindName(readNames_, it.Name(), cursor);
      if (at < 0) continue;
      readers_[static_cast<std::size_t>(at)]->Read(obj, it.Value());
      cursor = static_cast<std::size_t>(at) + 1;
    }
  }
  // The direct writer: {, each property in order with its pre-encoded name, }.
  void Write(JsonWriter& w, const T& obj) const {
    w.StartObject();
    for (const auto& p : writers_) p->Write(w, obj);
    w.EndObject();
  }

 private:
  template <typename G, typename S>
  void Add(std::string_view name, G getter, S setter, JsonIgnore ignore,
           JsonRecordDefault fill = JsonRecordDefault::Replace) {
    using Value = JsonDetail::GetterValue<T, G>;
    constexpr bool settable = !std::is_same_v<S, std::nullptr_t>;
    std::string jsonName = JsonNameOf(name);
    info_.push_back(JsonPropertyInfo{std::string(name), jsonName, JsonValueContract<Value>::Kind,
                                     settable && creator_ == nullptr, false, ignore});
    if (ignore == JsonIgnore::Always) return;  // neither written nor read: no encoded name either
    auto prop = std::make_shared<JsonDetail::Property<T, G, S>>(JsonEncodedName::Of(jsonName), ignore, getter, setter);
    writers_.push_back(prop);
    if (settable && creator_ == nullptr) {
      if (fill == JsonRecordDefault::Fill) {
        if (fills_ == 64)
          throw std::logic_error("At most 64 members of a record are read with JsonRecordDefault::Fill.");
        prop->fillBit = std::uint64_t{1} << fills_++;
      }
      names_.Add(prop->name.Name(), static_cast<int>(readers_.size()));
      readers_.push_back(prop);
      members_.push_back(prop->ForDecoder());
      readNames_.push_back(prop->name.Name());
    } else {
      names_.Add(prop->name.Name(), -1);
    }
  }
  template <typename P>
  void AddParameter(const P& p, std::size_t position) {
    using Value = JsonDetail::GetterValue<T, decltype(p.getter)>;
    std::string jsonName = JsonNameOf(p.name);
    info_.push_back(
        JsonPropertyInfo{std::string(p.name), jsonName, JsonValueContract<Value>::Kind, false, true, JsonIgnore::None});
    parameters_.push_back(
        JsonParameterInfo{std::string(p.name), position, !std::is_same_v<decltype(p.defaultValue), JsonNoDefault>});
    writers_.push_back(std::make_shared<JsonDetail::Property<T, decltype(p.getter), std::nullptr_t>>(
        JsonEncodedName::Of(jsonName), JsonIgnore::None, p.getter, nullptr));
  }

  std::vector<JsonPropertyInfo> info_;
  std::vector<JsonParameterInfo> parameters_;
  std::vector<std::shared_ptr<const JsonDetail::PropertyBase<T>>> writers_;
  std::vector<std::shared_ptr<const JsonDetail::PropertyBase<T>>> readers_;
  // The readers as the one-pass decoder calls them, parallel to readers_.
  std::vector<JsonDetail::MemberReader<T>> members_;
  std::vector<std::string_view> readNames_;  // interned, parallel to readers_
  JsonDetail::JsonNameIndex names_;          // every written name, for the one-pass decoder
  unsigned fills_ = 0;                       // members read with JsonRecordDefault::Fill
  std::unique_ptr<const JsonDetail::CreatorBase<T>> creator_;
};

// ---------------------------------------------------------------------------
// The one-pass decoder's frames: each reads one open object or array of the
// document into the value it builds, and hands it over when it closes.
// ---------------------------------------------------------------------------

namespace JsonDetail {

template <typename V>
struct JsonBuilt {
  using Type = V;
  static V Finish(V&& v) { return std::move(v); }
};
// A record held by value: built in a shared block like any record.
template <typename V>
requires(JsonValueContract<V>::Kind == JsonContractKind::Object) struct JsonBuilt<V> {
  using Type = std::shared_ptr<V>;
  static V Finish(std::shared_ptr<V>&& p) { return std::move(*p); }
};
template <typename R>
struct JsonBuilt<Quorvane::Core::Ref<R>> {
  using Type = std::shared_ptr<R>;
  static Quorvane::Core::Ref<R> Finish(std::shared_ptr<R>&& p) { return Quorvane::Core::Ref<R>(std::move(p)); }
};
template <typename V>
struct JsonBuilt<std::optional<V>> {
  using Type = BuiltOf<V>;
  static std::optional<V> Finish(Type&& b) { return std::optional<V>(JsonBuilt<V>::Finish(std::move(b))); }
};

// A record made by its parameterless constructor, then set member by member.
// Or, made with a record that the holder keeps (BeginFill), set member by
// member where it stands, with nothing to hand over.
template <typename R>
class RecordFrame final : public JsonFrame {
 public:
  RecordFrame(const JsonObjectContract<R>& contract, JsonTarget<std::shared_ptr<R>> target)
      : contract_(contract), target_(target), owned_(std::make_shared<R>()), obj_(owned_.get()) {
    slot_.obj = obj_;
  }
  RecordFrame(const JsonObjectContract<R>& contract, R* kept)
      : contract_(contract), target_{nullptr, nullptr}, obj_(kept) {
    slot_.obj = obj_;
  }
  void Key(std::string_view name) override { member_ = contract_.FindMember(name, cursor_); }
  void Scalar(const JsonScalar& v) override {
    if (member_ != nullptr) member_->decode(*member_->property, *obj_, v);
  }
  JsonFrame* Open(JsonDecoder& d, JsonValueKind kind, std::size_t offset) override {
    if (member_ == nullptr) return nullptr;
    return member_->begin(*member_->property, d, slot_, kind, offset);
  }
  void Close() override {
    if (owned_) target_(std::move(owned_));
  }

 private:
  const JsonObjectContract<R>& contract_;
  JsonTarget<std::shared_ptr<R>> target_;
  std::shared_ptr<R> owned_;  // null: the holder's own record
  R* obj_;
  PropertySlot<R> slot_;
  const MemberReader<R>* member_ = nullptr;  // of the member being read; null: skipped
  std::size_t cursor_ = 0;
};

template <typename R, typename V>
JsonFrame* BeginRecord(JsonDecoder& d, JsonValueKind kind, std::size_t offset, JsonTarget<std::shared_ptr<R>> target) {
  if (kind != JsonValueKind::Object) d.FailOpen(kind, offset, "an object");
  const JsonObjectContract<R>& contract = JsonContractOf<R>();
  if (const CreatorBase<R>* creator = contract.Creator()) return creator->Begin(d, target);
  if constexpr (std::is_default_constructible_v<R>) {
    return d.Make<RecordFrame<R>>(contract, target);
  } else {
    throw JsonError("No creator for this record.");
  }
}

template <typename R>
JsonFrame* BeginFill(JsonDecoder& d, const Quorvane::Core::Ref<R>& held, JsonValueKind kind, std::size_t offset) {
  if constexpr (std::is_default_constructible_v<R>) {
    const std::shared_ptr<R>& record = held.Shared();
    if (!record || record.use_count() != 1) return nullptr;
    const JsonObjectContract<R>& contract = JsonContractOf<R>();
    if (contract.Creator() != nullptr) return nullptr;
    if (kind != JsonValueKind::Object) d.FailOpen(kind, offset, "an object");
    return d.Make<RecordFrame<R>>(contract, record.get());
  } else {
    (void)d, (void)held, (void)kind, (void)offset;
    return nullptr;
  }
}

// A list or an array (C: List<E> or std::vector<E>): the items gather on the
// decoder's scratch list of E and move into a list of their exact size (or,
// for a large list, take the scratch's room: JsonScratch::HandOver): the
// holder's own when it may be filled (List::TryFillUnsharedEmpty), else a new
// one handed to the target.
template <typename E, typename C>
class ListFrame final : public JsonFrame {
 public:
  ListFrame(JsonDecoder& d, JsonTarget<C> target, C* holder)
      : scratch_(d.ScratchOf<E>()), items_(scratch_.items), base_(items_.size()), target_(target), holder_(holder) {}
  void Scalar(const JsonScalar& v) override { items_.push_back(JsonValueContract<E>::Decode(v)); }
  JsonFrame* Open(JsonDecoder& d, JsonValueKind kind, std::size_t offset) override {
    return JsonValueContract<E>::Begin(d, kind, offset, JsonTarget<BuiltOf<E>>{this, &Append});
  }
  void Close() override {
    std::vector<E> items;
    if (!scratch_.HandOver(base_, items)) {
      items.reserve(items_.size() - base_);
      const auto first = items_.begin() + static_cast<std::ptrdiff_t>(base_);
      items.insert(items.end(), std::make_move_iterator(first), std::make_move_iterator(items_.end()));
      // The scratch is the holder's stack again before the value goes up.
      items_.erase(first, items_.end());
    }
    if constexpr (std::is_same_v<C, std::vector<E>>) {
      target_(std::move(items));
    } else {
      if (holder_ != nullptr && holder_->TryFillUnsharedEmpty(items)) return;
      target_(C::From(std::move(items)));
    }
  }

 private:
  static void Append(void* self, BuiltOf<E>&& built) {
    static_cast<ListFrame*>(self)->items_.push_back(JsonBuilt<E>::Finish(std::move(built)));
  }
  JsonScratch<E>& scratch_;
  std::vector<E>& items_;
  std::size_t base_;
  JsonTarget<C> target_;
  C* holder_;
};

// A set: the items gather on the scratch list of E, then go into a set made
// for their count (the holder's own when it is unshared and empty), a
// repeated item dropped.
template <typename E>
class SetFrame final : public JsonFrame {
 public:
  using S = Quorvane::Core::Set<E>;
  SetFrame(JsonDecoder& d, JsonTarget<S> target, S* holder)
      : items_(d.Scratch<E>()), base_(items_.size()), target_(target), holder_(holder) {}
  void Scalar(const JsonScalar& v) override { items_.push_back(JsonValueContract<E>::Decode(v)); }
  JsonFrame* Open(JsonDecoder& d, JsonValueKind kind, std::size_t offset) override {
    return JsonValueContract<E>::Begin(d, kind, offset, JsonTarget<BuiltOf<E>>{this, &Add});
  }
  void Close() override {
    const bool inPlace = holder_ != nullptr && holder_->IsUnsharedEmpty();
    S set = inPlace ? S() : S::New();
    S& into = inPlace ? *holder_ : set;
    const auto first = items_.begin() + static_cast<std::ptrdiff_t>(base_);
    into.Reserve(static_cast<std::size_t>(items_.end() - first));
    for (auto it = first; it != items_.end(); ++it) into.Add(std::move(*it));
    items_.erase(first, items_.end());
    if (!inPlace) target_(std::move(set));
  }

 private:
  static void Add(void* self, BuiltOf<E>&& built) {
    static_cast<SetFrame*>(self)->items_.push_back(JsonBuilt<E>::Finish(std::move(built)));
  }
  std::vector<E>& items_;
  std::size_t base_;
  JsonTarget<S> target_;
  S* holder_;
};

// A map: the members gather, with their names as keys, on the scratch list
// of (key, value), then go into a map made for their count (the holder's own
// when it is unshared and empty): a repeated key keeps its first position and
// takes the later value.
template <typename K, typename V>
class MapFrame final : public JsonFrame {
 public:
  using M = Quorvane::Core::Map<K, V>;
  MapFrame(JsonDecoder& d, JsonTarget<M> target, M* holder)
      : items_(d.Scratch<std::pair<K, V>>()), base_(items_.size()), target_(target), holder_(holder) {}
  void Key(std::string_view name) override { key_.assign(name); }
  void Scalar(const JsonScalar& v) override {
    V value = JsonValueContract<V>::Decode(v);
    items_.emplace_back(TakeKey(), std::move(value));
  }
  JsonFrame* Open(JsonDecoder& d, JsonValueKind kind, std::size_t offset) override {
    return JsonValueContract<V>::Begin(d, kind, offset, JsonTarget<BuiltOf<V>>{this, &Put});
  }
  void Close() override {
    const bool inPlace = holder_ != nullptr && holder_->IsUnsharedEmpty();
    M map = inPlace ? M() : M::New();
    M& into = inPlace ? *holder_ : map;
    const auto first = items_.begin() + static_cast<std::ptrdiff_t>(base_);
    into.Reserve(static_cast<std::size_t>(items_.end() - first));
    for (auto it = first; it != items_.end(); ++it) into.Set(std::move(it->first), std::move(it->second));
    items_.erase(first, items_.end());
    if (!inPlace) target_(std::move(map));
  }

 private:
  static void Put(void* self, BuiltOf<V>&& built) {
    auto* frame = static_cast<MapFrame*>(self);
    V value = JsonBuilt<V>::Finish(std::move(built));
    frame->items_.emplace_back(frame->TakeKey(), std::move(value));
  }
  // The member name as the map's key.
  K TakeKey() {
    if constexpr (std::is_same_v<K, std::string>) {
      return std::move(key_);
    } else {
      return K(std::move(key_));
    }
  }
  std::vector<std::pair<K, V>>& items_;
  std::size_t base_;
  std::string key_;
  JsonTarget<M> target_;
  M* holder_;
};

// The document's root value.
template <typename T>
class RootFrame final : public JsonFrame {
 public:
  void Scalar(const JsonScalar& v) override { value.emplace(JsonValueContract<T>::Decode(v)); }
  JsonFrame* Open(JsonDecoder& d, JsonValueKind kind, std::size_t offset) override {
    return JsonValueContract<T>::Begin(d, kind, offset, JsonTarget<BuiltOf<T>>{this, &Put});
  }
  void Close() override {}
  std::optional<T> value;

 private:
  static void Put(void* self, BuiltOf<T>&& built) {
    static_cast<RootFrame*>(self)->value.emplace(JsonBuilt<T>::Finish(std::move(built)));
  }
};

}  // namespace JsonDetail

// ---------------------------------------------------------------------------
// Reading and writing whole documents
// ---------------------------------------------------------------------------

// Reads one whole JSON text (UTF-8) as T, in one pass. Throws JsonError.
template <typename T>
T JsonRead(std::string_view utf8) {
  if constexpr (std::is_same_v<T, JsonElement>) {
    return JsonElement::Parse(utf8);
  } else {
    JsonDetail::RootFrame<T> root;
    JsonDetail::JsonDecoder::Decode(utf8, root);
    return std::move(*root.value);
  }
}
// The same read through the parsed tree.
template <typename T>
T JsonReadTree(std::string_view utf8) {
  std::shared_ptr<const JsonDocument> doc = JsonDocument::Parse(utf8);
  return JsonValueContract<T>::Read(JsonNode(doc.get(), 0));
}
// Reads a tree already parsed.
template <typename T>
T JsonRead(const JsonElement& element) {
  if (element.IsUndefined()) throw JsonError("There is no JSON value to read.", "$", 0);
  return JsonValueContract<T>::Read(element.Node());
}

// Writes value as compact JSON text. Throws JsonError for a non-finite number.
template <typename T>
std::string JsonWrite(const T& value) {
  JsonWriter w;
  JsonValueContract<T>::Write(w, value);
  return w.Take();
}

// A typed entry of ClientJson: the contract of one type, with its reads and
// writes. T is the type as held: Ref<R> or std::optional<R> for a record that
// may be missing, or a value or collection type.
template <typename T>
class JsonTypeInfo {
 public:
  using Type = T;
  static constexpr JsonContractKind Kind = JsonValueContract<T>::Kind;

  T Read(std::string_view utf8) const { return JsonRead<T>(utf8); }
  T Read(const JsonElement& element) const { return JsonRead<T>(element); }
  std::string Write(const T& value) const { return JsonWrite(value); }
};

}  // namespace Brindlemoor
