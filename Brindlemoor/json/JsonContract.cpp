#include "Brindlemoor/json/JsonContract.h"

#include "Brindlemoor/json/JsonNumbers.h"

namespace Brindlemoor {

std::string JsonNameOf(std::string_view declaredName) {
  std::string name(declaredName);
  if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z') name[0] = static_cast<char>(name[0] + ('a' - 'A'));
  return name;
}

namespace JsonDetail {

namespace {

// "a string \"abc\"", "the number 1.5", "null", ...
std::string Describe(JsonNode n) {
  constexpr std::size_t kShown = 40;
  auto shown = [&](std::string_view t) {
    return t.size() > kShown ? std::string(t.substr(0, kShown)) + "..." : std::string(t);
  };
  switch (n.Kind()) {
    case JsonValueKind::String:
      return "the string \"" + shown(n.Text()) + "\"";
    case JsonValueKind::Number:
      return "the number " + shown(n.Text());
    default:
      return JsonKindName(n.Kind());
  }
}

// The text of a number given as a JSON number or as a string holding one.
std::string_view NumberText(JsonNode n, const char* expected) {
  if (n.IsNumber()) return n.Text();
  if (n.IsString() && IsJsonNumber(n.Text())) return n.Text();
  FailExpected(n, expected);
}

[[noreturn]] void FailRange(JsonNode n, const char* what) {
  n.Fail("Expected " + std::string(what) + ", found " + Describe(n) + ", which does not fit.");
}

}  // namespace

void FailExpected(JsonNode n, const char* expected) {
  n.Fail("Expected " + std::string(expected) + ", found " + Describe(n) + ".");
}

bool ReadBoolean(JsonNode n) {
  if (n.Kind() == JsonValueKind::True) return true;
  if (n.Kind() == JsonValueKind::False) return false;
  FailExpected(n, "true or false");
}

namespace {
bool HasFractionOrExponent(std::string_view t) { return t.find_first_of(".eE") != std::string_view::npos; }
}  // namespace

std::int32_t ReadInt32(JsonNode n) {
  std::string_view text = NumberText(n, "a 32-bit integer");
  std::int32_t value = 0;
  if (ParseInt32(text, value)) return value;
  if (HasFractionOrExponent(text)) FailExpected(n, "a 32-bit integer without fraction or exponent");
  FailRange(n, "a 32-bit integer");
}

std::int64_t ReadInt64(JsonNode n) {
  std::string_view text = NumberText(n, "a 64-bit integer");
  std::int64_t value = 0;
  if (ParseInt64(text, value)) return value;
  if (HasFractionOrExponent(text)) FailExpected(n, "a 64-bit integer without fraction or exponent");
  FailRange(n, "a 64-bit integer");
}

// A double or a single also reads from the JSON strings "NaN", "Infinity" and
// "-Infinity". A bare number beyond a single's range reads as the infinity of
// its sign; one inside a string does not fit, nor does a number beyond the
// range of a double.
float ReadSingle(JsonNode n) {
  float value = 0;
  if (n.IsString() && ParseNamedFloating(n.Text(), value)) return value;
  std::string_view text = NumberText(n, "a number");
  if (!ParseFloat(text, value, n.IsNumber())) FailRange(n, "a single-precision number");
  return value;
}

double ReadDouble(JsonNode n) {
  double value = 0;
  if (n.IsString() && ParseNamedFloating(n.Text(), value)) return value;
  std::string_view text = NumberText(n, "a number");
  if (!ParseDouble(text, value)) FailRange(n, "a double-precision number");
  return value;
}

Quorvane::Core::Decimal ReadDecimal(JsonNode n) {
  std::string_view text = NumberText(n, "a decimal number");
  Quorvane::Core::Decimal value;
  if (!ParseDecimal(text, value)) FailRange(n, "a decimal number");
  return value;
}

Quorvane::Core::Text ReadText(JsonNode n) {
  if (n.IsString()) return Quorvane::Core::Text(n.Text());
  if (n.IsNull()) return Quorvane::Core::Text();
  FailExpected(n, "a string");
}

std::string ReadStdString(JsonNode n) {
  if (n.IsString()) return std::string(n.Text());
  if (n.IsNull()) return std::string();
  FailExpected(n, "a string");
}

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

// --- the same reads, from the one-pass decoder's scalars ---

namespace {

std::string Describe(const JsonScalar& v) {
  constexpr std::size_t kShown = 40;
  auto shown = [&](std::string_view t) {
    return t.size() > kShown ? std::string(t.substr(0, kShown)) + "..." : std::string(t);
  };
  switch (v.kind) {
    case JsonValueKind::String:
      return "the string \"" + shown(v.text) + "\"";
    case JsonValueKind::Number:
      return "the number " + shown(v.text);
    default:
      return JsonKindName(v.kind);
  }
}

std::string_view NumberText(const JsonScalar& v, const char* expected) {
  if (v.IsNumber()) return v.text;
  if (v.IsString() && IsJsonNumber(v.text)) return v.text;
  FailExpected(v, expected);
}

[[noreturn]] void FailRange(const JsonScalar& v, const char* what) {
  v.Fail("Expected " + std::string(what) + ", found " + Describe(v) + ", which does not fit.");
}

}  // namespace

void FailExpected(const JsonScalar& v, const char* expected) {
  v.Fail("Expected " + std::string(expected) + ", found " + Describe(v) + ".");
}

bool DecodeBoolean(const JsonScalar& v) {
  if (v.kind == JsonValueKind::True) return true;
  if (v.kind == JsonValueKind::False) return false;
  FailExpected(v, "true or false");
}

std::int32_t DecodeInt32(const JsonScalar& v) {
  std::string_view text = NumberText(v, "a 32-bit integer");
  std::int32_t value = 0;
  if (ParseInt32(text, value)) return value;
  if (HasFractionOrExponent(text)) FailExpected(v, "a 32-bit integer without fraction or exponent");
  FailRange(v, "a 32-bit integer");
}

std::int64_t DecodeInt64(const JsonScalar& v) {
  std::string_view text = NumberText(v, "a 64-bit integer");
  std::int64_t value = 0;
  if (ParseInt64(text, value)) return value;
  if (HasFractionOrExponent(text)) FailExpected(v, "a 64-bit integer without fraction or exponent");
  FailRange(v, "a 64-bit integer");
}

float DecodeSingle(const JsonScalar& v) {
  float value = 0;
  if (v.IsString() && ParseNamedFloating(v.text, value)) return value;
  std::string_view text = NumberText(v, "a number");
  if (!ParseFloat(text, value, v.IsNumber())) FailRange(v, "a single-precision number");
  return value;
}

double DecodeDouble(const JsonScalar& v) {
  double value = 0;
  if (v.IsString() && ParseNamedFloating(v.text, value)) return value;
  std::string_view text = NumberText(v, "a number");
  if (!ParseDouble(text, value)) FailRange(v, "a double-precision number");
  return value;
}

Quorvane::Core::Decimal DecodeDecimal(const JsonScalar& v) {
  std::string_view text = NumberText(v, "a decimal number");
  Quorvane::Core::Decimal value;
  if (!ParseDecimal(text, value)) FailRange(v, "a decimal number");
  return value;
}

Quorvane::Core::Text DecodeText(const JsonScalar& v) {
  if (v.IsString()) return Quorvane::Core::Text(v.text);
  if (v.IsNull()) return Quorvane::Core::Text();
  FailExpected(v, "a string");
}

std::string DecodeStdString(const JsonScalar& v) {
  if (v.IsString()) return std::string(v.text);
  if (v.IsNull()) return std::string();
  FailExpected(v, "a string");
}

}  // namespace JsonDetail

}  // namespace Brindlemoor
