#include "Quorvane.Core/TextUtil.h"

#include <utf8proc.h>

#include <cstdint>
#include <cstring>

namespace Quorvane::Core {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes one well-formed UTF-8 sequence at `at`; returns 0 length when the bytes
// there are not one (overlong forms, surrogates and values past U+10FFFF included).
std::size_t DecodeStrict(std::string_view s, std::size_t at, char32_t& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + at;
  std::size_t left = s.size() - at;
  unsigned char b0 = p[0];
  if (b0 < 0x80) {
    out = b0;
    return 1;
  }
  std::size_t len;
  char32_t cp;
  char32_t min;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (left < len) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    if (!IsContinuation(p[i])) return 0;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  out = cp;
  return len;
}

// Applies a code-point mapping to every well-formed character; bytes that are not
// UTF-8 are copied unchanged.
template <typename Map>
std::string MapCodePoints(std::string_view s, Map map) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp;
    std::size_t len = DecodeStrict(s, i, cp);
    if (len == 0) {
      out += s[i];
      ++i;
      continue;
    }
    char32_t mapped = map(cp);
    if (mapped == cp)
      out.append(s.data() + i, len);
    else
      AppendUtf8(out, mapped);
    i += len;
  }
  return out;
}

std::size_t TrimmedStart(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    char32_t cp;
    std::size_t len = DecodeStrict(s, i, cp);
    if (len == 0 || !IsWhiteSpace(cp)) break;
    i += len;
  }
  return i;
}

// The end of s without its trailing white space (never before `from`).
std::size_t TrimmedEnd(std::string_view s, std::size_t from) {
  std::size_t end = s.size();
  while (end > from) {
    // Step back to the start of the last character: at most 3 continuation bytes.
    std::size_t start = end - 1;
    while (start > from && end - start < 4 && IsContinuation(static_cast<unsigned char>(s[start]))) --start;
    char32_t cp;
    std::size_t len = DecodeStrict(s, start, cp);
    if (len != end - start || !IsWhiteSpace(cp)) break;
    end = start;
  }
  return end;
}

utf8proc_category_t Category(char32_t c) {
  if (c > 0x10FFFF) return UTF8PROC_CATEGORY_CN;
  return static_cast<utf8proc_category_t>(utf8proc_category(static_cast<utf8proc_int32_t>(c)));
}

}  // namespace

char32_t DecodeUtf8(std::string_view s, std::size_t at, std::size_t& length) {
  if (at >= s.size()) {
    length = 1;
    return kReplacement;
  }
  char32_t cp;
  std::size_t len = DecodeStrict(s, at, cp);
  if (len == 0) {
    length = 1;
    return kReplacement;
  }
  length = len;
  return cp;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp;
    std::size_t len = DecodeStrict(s, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::size_t Utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp;
    std::size_t len = DecodeStrict(utf8, i, cp);
    if (len == 0) {
      ++units;
      ++i;
      continue;
    }
    units += cp >= 0x10000 ? 2 : 1;
    i += len;
  }
  return units;
}

std::string Utf16Cut(std::string_view utf8, std::size_t maxUnits) {
  std::size_t units = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp;
    std::size_t len = DecodeStrict(utf8, i, cp);
    std::size_t need = len == 0 ? 1 : (cp >= 0x10000 ? 2 : 1);
    if (len == 0) len = 1;
    if (units + need > maxUnits) break;
    units += need;
    i += len;
  }
  return std::string(utf8.substr(0, i));
}

namespace {
// UTF-8 byte order is code-point order. UTF-16 order differs only in that a
// character beyond U+FFFF (a surrogate pair; lead bytes F0-F4) sorts before
// U+E000..U+FFFF (lead bytes EE, EF). Moving EE and EF above every other byte
// value gives UTF-16 order for valid UTF-8, and stays a total order on any bytes.
unsigned OrdinalKey(unsigned char c) { return c < 0xEE ? c : (c <= 0xEF ? c + 0x10u : c - 2u); }
}  // namespace

int OrdinalCompare(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) {
      return OrdinalKey(static_cast<unsigned char>(a[i])) < OrdinalKey(static_cast<unsigned char>(b[i])) ? -1 : 1;
    }
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

namespace {
char AsciiUpperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool OrdinalEqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLowerChar(a[i]) != AsciiLowerChar(b[i])) return false;
  return true;
}

std::string AsciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiUpperChar(c);
  return out;
}

std::string AsciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiLowerChar(c);
  return out;
}

// Simple (one-to-one) case mappings, as ToUpperInvariant uses. Three exceptions:
// utf8proc upper-cases "ß" (U+00DF) to U+1E9E, which is no Unicode simple mapping,
// so "ß" stays; and the invariant culture keeps U+0131 (dotless i) and U+0130
// (I with dot) as they are, where the Unicode mappings give ASCII 'I' and 'i'.
std::string InvariantUpper(std::string_view s) {
  return MapCodePoints(s, [](char32_t c) -> char32_t {
    if (c == 0x00DF || c == 0x0131) return c;
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
  });
}

std::string InvariantLower(std::string_view s) {
  return MapCodePoints(s, [](char32_t c) -> char32_t {
    if (c == 0x0130) return c;
    return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)));
  });
}

// char.IsWhiteSpace: the separators (Zs, Zl, Zp) and the controls U+0009..U+000D
// and U+0085. Format characters such as U+200B and U+FEFF are not white space.
bool IsWhiteSpace(char32_t c) {
  if (c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0) return true;
  if (c < 0x80) return false;
  switch (Category(c)) {
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
      return true;
    default:
      return false;
  }
}

bool IsLetter(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  switch (Category(c)) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
      return true;
    default:
      return false;
  }
}

bool IsLetterOrDigit(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || IsLetter(c);
  return IsLetter(c) || Category(c) == UTF8PROC_CATEGORY_ND;
}

std::string Trim(std::string_view s) {
  std::size_t start = TrimmedStart(s);
  return std::string(s.substr(start, TrimmedEnd(s, start) - start));
}

std::string TrimStart(std::string_view s) { return std::string(s.substr(TrimmedStart(s))); }

std::string TrimEnd(std::string_view s) { return std::string(s.substr(0, TrimmedEnd(s, 0))); }

bool StartsWith(std::string_view s, std::string_view prefix) { return s.starts_with(prefix); }

bool EndsWith(std::string_view s, std::string_view suffix) { return s.ends_with(suffix); }

}  // namespace Quorvane::Core
