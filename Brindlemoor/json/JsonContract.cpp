#include "Brindlemoor/json/JsonContract.h"

#include "Brindlemoor/json/JsonNumbers.h"

namespace Brindlemoor {

std::string JsonNameOf(std::string_view declaredName) {
  std::string name(declaredName);
  if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z') name[0] = static_cast<char>(name[0] + ('a' - 'A'));
  return name;
}

namespace JsonDetail {

// Each scalar read is written once, for either kind of value: a node of the
// parsed tree (JsonNode) or a scalar of the one-pass decoder (JsonScalar),
// seen alike through these accessors.
namespace {

JsonValueKind KindOfValue(JsonNode n) { return n.Kind(); }
JsonValueKind KindOfValue(const JsonScalar& v) { return v.kind; }
std::string_view TextOfValue(JsonNode n) { return n.Text(); }
std::string_view TextOfValue(const JsonScalar& v) { return v.text; }

// "a string \"abc\"", "the number 1.5", "null", ...
template <typename V>
std::string DescribeValue(const V& v) {
  constexpr std::size_t kShown = 40;
  auto shown = [&](std::string_view t) {
    return t.size() > kShown ? std::string(t.substr(0, kShown)) + "..." : std::string(t);
  };
  switch (KindOfValue(v)) {
    case JsonValueKind::String:
      return "the string \"" + shown(TextOfValue(v)) + "\"";
    case JsonValueKind::Number:
      return "the number " + shown(TextOfValue(v));
    default:
      return JsonKindName(KindOfValue(v));
  }
}

template <typename V>
[[noreturn]] void FailExpectedValue(const V& v, const char* expected) {
  v.Fail("Expected " + std::string(expected) + ", found " + DescribeValue(v) + ".");
}

// The text of a number given as a JSON number or as a string holding one.
template <typename V>
std::string_view NumberTextOf(const V& v, const char* expected) {
  if (v.IsNumber()) return TextOfValue(v);
  if (v.IsString() && IsJsonNumber(TextOfValue(v))) return TextOfValue(v);
  FailExpectedValue(v, expected);
}

template <typename V>
[[noreturn]] void FailOutOfRange(const V& v, const char* what) {
  v.Fail("Expected " + std::string(what) + ", found " + DescribeValue(v) + ", which does not fit.");
}

bool HasFractionOrExponent(std::string_view t) { return t.find_first_of(".eE") != std::string_view::npos; }

template <typename V>
bool BooleanOf(const V& v) {
  if (KindOfValue(v) == JsonValueKind::True) return true;
  if (KindOfValue(v) == JsonValueKind::False) return false;
  FailExpectedValue(v, "true or false");
}

// A 32- or 64-bit integer: `what` names it ("a 32-bit integer").
template <typename I, typename V>
I IntegerOf(const V& v, const char* what, const char* whole) {
  std::string_view text = NumberTextOf(v, what);
  I value = 0;
  bool parsed;
  if constexpr (sizeof(I) == 4) {
    parsed = ParseInt32(text, value);
  } else {
    parsed = ParseInt64(text, value);
  }
  if (parsed) return value;
  if (HasFractionOrExponent(text)) FailExpectedValue(v, whole);
  FailOutOfRange(v, what);
}

// A double or a single also reads from the JSON strings "NaN", "Infinity" and
// "-Infinity". A bare number beyond a single's range reads as the infinity of
// its sign; one inside a string does not fit, nor does a number beyond the
// range of a double.
template <typename V>
float SingleOf(const V& v) {
  float value = 0;
  if (v.IsString() && ParseNamedFloating(TextOfValue(v), value)) return value;
  std::string_view text = NumberTextOf(v, "a number");
  if (!ParseFloat(text, value, v.IsNumber())) FailOutOfRange(v, "a single-precision number");
  return value;
}

template <typename V>
double DoubleOf(const V& v) {
  double value = 0;
  if (v.IsString() && ParseNamedFloating(TextOfValue(v), value)) return value;
  std::string_view text = NumberTextOf(v, "a number");
  if (!ParseDouble(text, value)) FailOutOfRange(v, "a double-precision number");
  return value;
}

template <typename V>
Quorvane::Core::Decimal DecimalOf(const V& v) {
  std::string_view text = NumberTextOf(v, "a decimal number");
  Quorvane::Core::Decimal value;
  if (!ParseDecimal(text, value)) FailOutOfRange(v, "a decimal number");
  return value;
}

// A string, or null: S is Text (null kept) or std::string (null reads as "").
template <typename S, typename V>
S StringOf(const V& v) {
  if (v.IsString()) return S(TextOfValue(v));
  if (v.IsNull()) return S();
  FailExpectedValue(v, "a string");
}

}  // namespace

void FailExpected(JsonNode n, const char* expected) { FailExpectedValue(n, expected); }
void FailExpected(const JsonScalar& v, const char* expected) { FailExpectedValue(v, expected); }

bool ReadBoolean(JsonNode n) { return BooleanOf(n); }
bool DecodeBoolean(const JsonScalar& v) { return BooleanOf(v); }

std::int32_t ReadInt32(JsonNode n) {
  return IntegerOf<std::int32_t>(n, "a 32-bit integer", "a 32-bit integer without fraction or exponent");
}
std::int32_t DecodeInt32(const JsonScalar& v) {
  return IntegerOf<std::int32_t>(v, "a 32-bit integer", "a 32-bit integer without fraction or exponent");
}
std::int64_t ReadInt64(JsonNode n) {
  return IntegerOf<std::int64_t>(n, "a 64-bit integer", "a 64-bit integer without fraction or exponent");
}
std::int64_t DecodeInt64(const JsonScalar& v) {
  return IntegerOf<std::int64_t>(v, "a 64-bit integer", "a 64-bit integer without fraction or exponent");
}

float ReadSingle(JsonNode n) { return SingleOf(n); }
float DecodeSingle(const JsonScalar& v) { return SingleOf(v); }
double ReadDouble(JsonNode n) { return DoubleOf(n); }
double DecodeDouble(const JsonScalar& v) { return DoubleOf(v); }
Quorvane::Core::Decimal ReadDecimal(JsonNode n) { return DecimalOf(n); }
Quorvane::Core::Decimal DecodeDecimal(const JsonScalar& v) { return DecimalOf(v); }

Quorvane::Core::Text ReadText(JsonNode n) { return StringOf<Quorvane::Core::Text>(n); }
Quorvane::Core::Text DecodeText(const JsonScalar& v) { return StringOf<Quorvane::Core::Text>(v); }
std::string ReadStdString(JsonNode n) { return StringOf<std::string>(n); }
std::string DecodeStdString(const JsonScalar& v) { return StringOf<std::string>(v); }

void WriteTree(JsonWriter& w, JsonNode n) {
  switch (n.Kind()) {
    case JsonValueKind::Object:
      w.StartObject();
      for (auto it = n.Members().begin(), end = n.Members().end(); it != end; ++it) {
        w.Key(it.Name());
        WriteTree(w, it.Value());
      }
      w.EndObject();
      return;
    case JsonValueKind::Array:
      w.StartArray();
      for (JsonNode item : n.Items()) WriteTree(w, item);
      w.EndArray();
      return;
    case JsonValueKind::String:
      w.String(n.Text());
      return;
    case JsonValueKind::Number:
      w.RawNumber(n.Text());
      return;
    case JsonValueKind::True:
      w.Bool(true);
      return;
    case JsonValueKind::False:
      w.Bool(false);
      return;
    case JsonValueKind::Null:
    case JsonValueKind::Undefined:
      w.Null();
      return;
  }
}

}  // namespace JsonDetail

}  // namespace Brindlemoor
