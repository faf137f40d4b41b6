/*
 * Turns values into escaped, comma-separated JSON tokens in the writer's buffer and keeps a
 * process-wide table of member names that are already escaped. Strings go through AppendQuoted,
 * which copies stretches of plain ASCII whole and escapes the rest; numbers are formatted first
 * and handed to Raw as one token. Both paths place the pending comma before the token and leave
 * needComma_ set for the next one. Encoded names are views into the table, so its entries are
 * added under the mutex and stay.
 */
#include "Brindlemoor/json/JsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <mutex>
#include <unordered_set>

#include "Brindlemoor/json/JsonError.h"
#include "Quorvane.Core/NumberFormat.h"

namespace Brindlemoor {

namespace {

// JsonEncodedName holds a view into one of these strings. A short string may keep its characters
// inside the object itself, so a container that moved its elements on growth would leave such
// views dangling, as would erasing an entry.
struct NameTable {
  std::mutex mutex;
  std::unordered_set<std::string> names;  // node-based: entries never move
};

NameTable& Names() {
  static NameTable table;
  return table;
}

// 0: copied as it is; 1: needs an escape (ASCII); 2: starts a multi-byte sequence.
constexpr std::array<std::uint8_t, 256> MakeClasses() {
  std::array<std::uint8_t, 256> c{};
  for (int i = 0; i < 0x20; ++i) c[i] = 1;
  for (char ch : {'"', '\\', '&', '\'', '+', '<', '>', '`'}) c[static_cast<unsigned char>(ch)] = 1;
  c[0x7F] = 1;
  for (int i = 0x80; i < 0x100; ++i) c[i] = 2;
  return c;
}
constexpr std::array<std::uint8_t, 256> kClass = MakeClasses();

// Writes the low 16 bits of unit, highest hex digit first: 0x2B gives 0, 0, 2, B. Higher bits
// would be lost, so AppendQuoted splits larger characters beforehand.
void AppendU(std::string& out, unsigned unit) {
  static const char hex[] = "0123456789ABCDEF";
  char buf[6] = {'\\', 'u', hex[(unit >> 12) & 15], hex[(unit >> 8) & 15], hex[(unit >> 4) & 15], hex[unit & 15]};
  out.append(buf, 6);
}

// Decodes one UTF-8 sequence at s[i]; strict (no overlongs, no surrogates,
// nothing above U+10FFFF). Returns U+FFFD with length 1 for an invalid byte.
char32_t Decode(std::string_view s, std::size_t i, std::size_t& length) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  // Stays 1 on each failing return, so the caller skips just the first byte and looks at the
  // following ones again. E2 82 followed by 'A' gives two U+FFFD and then a plain 'A'.
  length = 1;
  std::size_t need;
  char32_t cp;
  char32_t min;
  // C0 and C1 could only start overlong forms and F5 upwards would pass U+10FFFF, so they end in
  // the last branch together with stray continuation bytes.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1, cp = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2, cp = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0xFFFD;
  }
  for (std::size_t k = 1; k <= need; ++k) {
    if (i + k >= s.size()) return 0xFFFD;
    unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Examples refused here: E0 80 AF decodes to 0x2F, below the minimum 0x800 for three bytes; ED
  // A0 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  length = need + 1;
  return cp;
}

}  // namespace

// Escapes before taking the lock, so other threads wait only for the insertion. For a name already
// in the table, insert returns the existing entry and the new text is dropped. Name() cuts one
// character in front and two behind, which relies on the quotes and colon added here.
JsonEncodedName JsonEncodedName::Of(std::string_view jsonName) {
  std::string encoded;
  JsonWriter::AppendQuoted(encoded, jsonName);
  encoded += ':';
  NameTable& table = Names();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.names.insert(std::move(encoded)).first;
  return JsonEncodedName(*it);
}

std::size_t JsonEncodedName::InternedCount() {
  NameTable& table = Names();
  std::lock_guard<std::mutex> lock(table.mutex);
  return table.names.size();
}

void JsonWriter::AppendQuoted(std::string& out, std::string_view value) {
  out += '"';
  std::size_t i = 0;
  const std::size_t n = value.size();
  while (i < n) {
    std::size_t run = i;
    while (run < n && kClass[static_cast<unsigned char>(value[run])] == 0) ++run;
    out.append(value.data() + i, run - i);
    i = run;
    if (i >= n) break;
    unsigned char c = static_cast<unsigned char>(value[i]);
    if (kClass[c] == 1) {
      switch (c) {
        case '\\':
          out += "\\\\";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          AppendU(out, c);
          break;
      }
      ++i;
      continue;
    }
    std::size_t length = 1;
    char32_t cp = Decode(value, i, length);
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give D83D and its lower ten,
    // 0x200, give DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      AppendU(out, 0xD800 + static_cast<unsigned>(cp >> 10));
      AppendU(out, 0xDC00 + static_cast<unsigned>(cp & 0x3FF));
    } else {
      AppendU(out, static_cast<unsigned>(cp));
    }
    i += length;
  }
  out += '"';
}

void JsonWriter::String(std::string_view value) {
  Separate();
  AppendQuoted(out_, value);
  needComma_ = true;
}

// The longest value, -9223372036854775808, takes 20 characters, so the buffer always suffices and
// the error code can be ignored.
void JsonWriter::Int64(std::int64_t value) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;
  Raw(std::string_view(buf, static_cast<std::size_t>(end - buf)));
}

// Checked before Raw, so a throw leaves the output without a stray comma.
void JsonWriter::Double(double value) {
  if (!std::isfinite(value)) throw JsonError("A non-finite number (NaN or infinity) cannot be written as JSON.");
  Raw(Quorvane::Core::JsonNumberText(value));
}

// Formatted as a single, not widened: 0.1f as a double would come out as 0.10000000149011612.
void JsonWriter::Float(float value) {
  if (!std::isfinite(value)) throw JsonError("A non-finite number (NaN or infinity) cannot be written as JSON.");
  Raw(Quorvane::Core::JsonNumberTextFloat(value));
}

void JsonWriter::Decimal(const Quorvane::Core::Decimal& value) {
  char buf[Quorvane::Core::Decimal::MaxTextLength + 1];
  std::size_t length = value.FormatTo(buf, sizeof buf);
  Raw(std::string_view(buf, length));
}

}  // namespace Brindlemoor
