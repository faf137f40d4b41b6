#pragma once
// JsonWriter: compact JSON output (no whitespace between tokens) with the
// client's exact escaping of strings:
//   - backslash as "\\"; backspace, form feed, line feed, carriage return and
//     tab as \b \f \n \r \t; other control characters as \u00XX;
//   - the double quote, & ' + < > and ` as \u0022 \u0026 \u0027 \u002B \u003C
//     \u003E \u0060;
//   - every character outside printable ASCII (DEL included) as \uXXXX with
//     upper-case hex digits, a character beyond U+FFFF as its surrogate pair
//     ("\uD83D\uDE00"); bytes that are not valid UTF-8 as \uFFFD.
// Numbers are always JSON numbers: integers in digits, doubles and floats in the
// shortest text that reads back to the same value, decimals with every digit
// they hold ("2.50"); a NaN or an infinity throws JsonError.
// Commas between items and members are placed by the writer itself. Objects and
// arrays nest at most JsonMaxDepth deep, as the reader takes them: opening one
// more throws JsonError rather than write what could not be read back.
#include <cstdint>
#include <string>
#include <string_view>

#include "Brindlemoor/json/JsonError.h"
#include "Quorvane.Core/Decimal.h"
#include "Quorvane.Core/Text.h"

namespace Brindlemoor {

// A member name encoded once for writing: the escaped name in quotes and the
// colon ("\"expectedRevision\":"). Names are interned: every contract that
// writes "message" shares one copy.
class JsonEncodedName {
 public:
  JsonEncodedName() = default;
  static JsonEncodedName Of(std::string_view jsonName);
  std::string_view Encoded() const { return encoded_; }
  // The name without quotes and colon.
  std::string_view Name() const {
    return encoded_.size() >= 3 ? encoded_.substr(1, encoded_.size() - 3) : std::string_view();
  }
  // How many distinct names have been encoded in this process.
  static std::size_t InternedCount();

 private:
  explicit JsonEncodedName(std::string_view encoded) : encoded_(encoded) {}
  std::string_view encoded_;
};

class JsonWriter {
 public:
  JsonWriter() { out_.reserve(256); }

  void Null() { Raw("null"); }
  void Bool(bool value) { Raw(value ? std::string_view("true") : std::string_view("false")); }
  void Int64(std::int64_t value);
  void Int32(std::int32_t value) { Int64(value); }
  void Double(double value);  // throws JsonError for NaN and infinities
  void Float(float value);    // throws JsonError for NaN and infinities
  void Decimal(const Quorvane::Core::Decimal& value);
  void String(std::string_view value);
  // A null Text as null.
  void String(const Quorvane::Core::Text& value) {
    if (value.IsNull()) {
      Null();
    } else {
      String(std::string_view(value.Get()));
    }
  }
  void String(const char* value) { String(std::string_view(value)); }
  // A number text that is already in JSON form (as a parsed tree keeps it).
  void RawNumber(std::string_view text) { Raw(text); }

  void StartObject() {
    Open();
    out_ += '{';
    needComma_ = false;
  }
  void EndObject() {
    out_ += '}';
    --depth_;
    needComma_ = true;
  }
  void StartArray() {
    Open();
    out_ += '[';
    needComma_ = false;
  }
  void EndArray() {
    out_ += ']';
    --depth_;
    needComma_ = true;
  }
  // A member name of a record (pre-encoded).
  void Name(const JsonEncodedName& name) {
    Separate();
    out_ += name.Encoded();
    needComma_ = false;
  }
  // A map key, written exactly as stored (escaped like any string).
  void Key(std::string_view key) {
    String(key);
    out_ += ':';
    needComma_ = false;
  }

  const std::string& Output() const { return out_; }
  std::string Take() { return std::move(out_); }

  // Appends value escaped, between quotes.
  static void AppendQuoted(std::string& out, std::string_view value);

 private:
  void Separate() {
    if (needComma_) out_ += ',';
  }
  void Open() {
    if (depth_ >= JsonMaxDepth) throw JsonError("Nesting deeper than 64 levels.");
    ++depth_;
    Separate();
  }
  void Raw(std::string_view token) {
    Separate();
    out_ += token;
    needComma_ = true;
  }
  std::string out_;
  bool needComma_ = false;
  std::size_t depth_ = 0;  // objects and arrays open
};

}  // namespace Brindlemoor
