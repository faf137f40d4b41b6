// Number texts in the invariant culture, laid out as C# (.NET Core 3.0 and
// later) lays them out.
//
// [SECTION] Digit buffer
// [SECTION] Custom patterns
// [SECTION] Shortest round-trip text
// [SECTION] Entry points
//
// Every value is first turned into a digit buffer, as .NET does: the
// significant digits without leading zeros, and `scale`, the position of the
// decimal point counted from the first digit (123.45 is "12345" with scale 3;
// 0.05 is "5" with scale -1). A decimal keeps all its digits, an integer too;
// a double brings its first 15 significant digits (a float 7), correctly
// rounded, for the custom patterns, and its shortest round-trip digits for
// ToText. The pattern then rounds the buffer halves away from zero and lays
// it out.
#include "Quorvane.Core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "Quorvane.Core/Errors.h"

namespace Quorvane::Core {

namespace {

// [SECTION] Digit buffer

__extension__ typedef unsigned __int128 u128;

struct NumberBuffer {
  char digits[48] = {};  // NUL-terminated, at most 29 significant digits (+1 for a round-up)
  int scale = 0;
  bool negative = false;
};

void SetDigits(NumberBuffer& n, const char* first, int count, int scale) {
  while (count > 0 && first[count - 1] == '0') --count;  // trailing zeros carry nothing
  std::memcpy(n.digits, first, static_cast<std::size_t>(count));
  n.digits[count] = '\0';
  n.scale = count == 0 ? 0 : scale;
}

void FromMagnitude(NumberBuffer& n, u128 mag, int decimals) {
  char tmp[40];
  char* const end = tmp + sizeof tmp;
  char* p = end;
  while (mag != 0) {
    *--p = static_cast<char>('0' + static_cast<int>(mag % 10));
    mag /= 10;
  }
  const int count = static_cast<int>(end - p);
  SetDigits(n, p, count, count - decimals);
}

NumberBuffer FromDecimal(const Decimal& d) {
  NumberBuffer n;
  n.negative = d.IsNegative();
  FromMagnitude(n, (u128(d.Hi()) << 64) | (u128(d.Mid()) << 32) | d.Lo(), d.Scale());
  return n;
}

NumberBuffer FromInteger(std::int64_t v) {
  NumberBuffer n;
  n.negative = v < 0;
  const std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  FromMagnitude(n, mag, 0);
  return n;
}

// Digits of a finite double from std::to_chars in scientific form: either the
// shortest round-trip digits (precision < 0) or `precision` significant digits,
// correctly rounded (ties to even, on the exact binary value).
template <typename F>
NumberBuffer FromBinary(F value, int precision) {
  NumberBuffer n;
  n.negative = std::signbit(value);
  if (value == 0) return n;
  const F magnitude = std::fabs(value);
  char text[64];
  std::to_chars_result r =
      precision < 0 ? std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific)
                    : std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, precision - 1);
  // "d.ddde+XX" or "de-XX"
  char digits[40];
  int count = 0;
  const char* p = text;
  for (; p < r.ptr && *p != 'e'; ++p)
    if (*p != '.') digits[count++] = *p;
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, exponent);
  SetDigits(n, digits, count, exponent + 1);
  return n;
}

// A tiny output buffer on the stack, so that short texts (the usual case) are
// built without allocating: the std::string made from it keeps them in its
// small-string storage.
class Sink {
 public:
  void Put(char c) {
    if (!spilled_ && len_ < sizeof buf_) {
      buf_[len_++] = c;
      return;
    }
    if (!spilled_) {
      spill_.assign(buf_, len_);
      spilled_ = true;
    }
    spill_.push_back(c);
  }
  void Put(const char* s) {
    while (*s) Put(*s++);
  }
  void PutFront(char c) {
    if (spilled_) {
      spill_.insert(spill_.begin(), c);
      return;
    }
    if (len_ == sizeof buf_) {
      spill_.assign(buf_, len_);
      spilled_ = true;
      spill_.insert(spill_.begin(), c);
      return;
    }
    std::memmove(buf_ + 1, buf_, len_);
    buf_[0] = c;
    ++len_;
  }
  std::size_t Size() const { return spilled_ ? spill_.size() : len_; }
  std::string Take() { return spilled_ ? std::move(spill_) : std::string(buf_, len_); }

 private:
  char buf_[96];
  std::size_t len_ = 0;
  bool spilled_ = false;
  std::string spill_;
};

// [SECTION] Custom patterns

[[noreturn]] void Unsupported(std::string_view pattern) {
  throw FormatError("Unsupported number pattern \"" + std::string(pattern) + "\"");
}

// A standard format ("F2", "N0", "G") is not a custom pattern; we have none of them.
bool IsStandardFormat(std::string_view pattern) {
  if (pattern.empty()) return false;
  const char c = pattern[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  for (std::size_t i = 1; i < pattern.size(); ++i)
    if (pattern[i] < '0' || pattern[i] > '9') return false;
  return true;
}

// Start of section 0 (positive), 1 (negative) or 2 (zero); a missing or empty
// section gives section 0.
std::size_t FindSection(std::string_view format, int section) {
  if (section == 0) return 0;
  std::size_t src = 0;
  while (true) {
    if (src >= format.size()) return 0;
    const char ch = format[src++];
    switch (ch) {
      case '\'':
      case '"':
        while (src < format.size() && format[src] != 0 && format[src++] != ch) {
        }
        break;
      case '\\':
        if (src < format.size() && format[src] != 0) ++src;
        break;
      case ';':
        if (--section != 0) break;
        if (src < format.size() && format[src] != 0 && format[src] != ';') return src;
        return 0;
      case '\0':
        return 0;
      default:
        break;
    }
  }
}

// Keeps `pos` digits, rounding halves away from zero on the digits at hand. A
// value that rounds to zero loses its sign (our choice for every number kind:
// "-0.001" with "0.00" is "0.00"; .NET keeps the sign of a double there).
void RoundNumber(NumberBuffer& n, int pos) {
  char* dig = n.digits;
  int i = 0;
  while (i < pos && dig[i] != '\0') ++i;
  if (i == pos && dig[i] != '\0' && dig[i] >= '5') {
    while (i > 0 && dig[i - 1] == '9') --i;
    if (i > 0) {
      ++dig[i - 1];
    } else {
      ++n.scale;
      dig[0] = '1';
      i = 1;
    }
  } else {
    while (i > 0 && dig[i - 1] == '0') --i;
  }
  if (i == 0) {
    n.negative = false;
    n.scale = 0;
  }
  dig[i] = '\0';
}

// The layout of .NET's custom numeric format ("NumberToStringFormat") for the
// placeholders '0' and '#', the point, '%', sections, quoted literals and '\'.
// Grouping (','), per mille and exponents are not used by the game and throw.
std::string FormatCustom(NumberBuffer& number, std::string_view format) {
  const std::size_t size = format.size();
  char* dig = number.digits;
  std::size_t section = FindSection(format, dig[0] == '\0' ? 2 : (number.negative ? 1 : 0));
  int digitCount, decimalPos, firstDigit, lastDigit;
  while (true) {
    digitCount = 0;
    decimalPos = -1;
    firstDigit = 0x7FFFFFFF;
    lastDigit = 0;
    int scaleAdjust = 0;
    std::size_t src = section;
    char ch;
    while (src < size && (ch = format[src++]) != '\0' && ch != ';') {
      switch (ch) {
        case '#':
          ++digitCount;
          break;
        case '0':
          if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
          ++digitCount;
          lastDigit = digitCount;
          break;
        case '.':
          if (decimalPos < 0) decimalPos = digitCount;
          break;
        case ',':
          Unsupported(format);
        case '%':
          scaleAdjust += 2;
          break;
        case '\'':
        case '"':
          while (src < size && format[src] != '\0' && format[src++] != ch) {
          }
          break;
        case '\\':
          if (src < size && format[src] != '\0') ++src;
          break;
        case 'E':
        case 'e':
          if ((src < size && format[src] == '0') ||
              (src + 1 < size && (format[src] == '+' || format[src] == '-') && format[src + 1] == '0'))
            Unsupported(format);
          break;
        default:
          // Per mille (U+2030) is E2 80 B0 in UTF-8.
          if (static_cast<unsigned char>(ch) == 0xE2 && src + 1 < size &&
              static_cast<unsigned char>(format[src]) == 0x80 && static_cast<unsigned char>(format[src + 1]) == 0xB0)
            Unsupported(format);
          break;
      }
    }
    if (decimalPos < 0) decimalPos = digitCount;

    if (dig[0] != '\0') {
      number.scale += scaleAdjust;
      RoundNumber(number, number.scale + digitCount - decimalPos);
      if (dig[0] == '\0') {
        // Rounded to zero: the zero section if there is one, else the first.
        const std::size_t zeroSection = FindSection(format, 2);
        if (zeroSection != section) {
          section = zeroSection;
          continue;
        }
      }
    } else {
      number.negative = false;
      number.scale = 0;
    }
    break;
  }

  firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
  lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
  int digPos = number.scale > decimalPos ? number.scale : decimalPos;
  int adjust = number.scale - decimalPos;

  Sink out;
  // The minus sign comes only with the first section; another section writes its own.
  bool signAtEnd = false;
  if (number.negative && section == 0) {
    if (number.scale != 0)
      out.Put('-');
    else
      signAtEnd = true;
  }
  bool decimalWritten = false;
  const char* cur = dig;
  std::size_t src = section;
  char ch;
  while (src < size && (ch = format[src++]) != '\0' && ch != ';') {
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      // More integer digits than placeholders: all of them go before the first.
      while (adjust > 0) {
        out.Put(*cur != '\0' ? *cur++ : '0');
        --digPos;
        --adjust;
      }
    }
    switch (ch) {
      case '#':
      case '0': {
        char c;
        if (adjust < 0) {
          ++adjust;
          c = digPos <= firstDigit ? '0' : '\0';
        } else {
          c = *cur != '\0' ? *cur++ : (digPos > lastDigit ? '0' : '\0');
        }
        if (c != '\0') out.Put(c);
        --digPos;
        break;
      }
      case '.':
        if (digPos != 0 || decimalWritten) break;
        if (lastDigit < 0 || (decimalPos < digitCount && *cur != '\0')) {
          out.Put('.');
          decimalWritten = true;
        }
        break;
      case '%':
        out.Put('%');
        break;
      case '\'':
      case '"':
        while (src < size && format[src] != '\0' && format[src] != ch) out.Put(format[src++]);
        if (src < size && format[src] != '\0') ++src;
        break;
      case '\\':
        if (src < size && format[src] != '\0') out.Put(format[src++]);
        break;
      default:
        out.Put(ch);
        break;
    }
  }
  if (signAtEnd && out.Size() > 0) out.PutFront('-');
  return out.Take();
}

// [SECTION] Shortest round-trip text

// .NET's general format for the shortest digits: plain up to `maxDigits`
// integer digits (17 for a double, 9 for a float, or the digit count when
// larger) and down to 0.0001; otherwise "d.dddE+XX" with at least two exponent digits.
std::string FormatGeneral(const NumberBuffer& number, int maxDigits) {
  Sink out;
  if (number.negative) out.Put('-');
  int count = static_cast<int>(std::strlen(number.digits));
  if (count > maxDigits) maxDigits = count;
  int digPos = number.scale;
  bool scientific = false;
  if (count != 0 && (digPos > maxDigits || digPos < -3)) {
    digPos = 1;
    scientific = true;
  }
  const char* dig = number.digits;
  if (digPos > 0) {
    do {
      out.Put(*dig != '\0' ? *dig++ : '0');
    } while (--digPos > 0);
  } else {
    out.Put('0');
  }
  if (*dig != '\0' || digPos < 0) {
    out.Put('.');
    for (; digPos < 0; ++digPos) out.Put('0');
    while (*dig != '\0') out.Put(*dig++);
  }
  if (scientific) {
    int e = number.scale - 1;
    out.Put('E');
    out.Put(e < 0 ? '-' : '+');
    if (e < 0) e = -e;
    char exp[8];
    int len = 0;
    do {
      exp[len++] = static_cast<char>('0' + e % 10);
      e /= 10;
    } while (e != 0 || len < 2);
    while (len > 0) out.Put(exp[--len]);
  }
  return out.Take();
}

template <typename F>
const char* NonFiniteText(F value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

}  // namespace

// [SECTION] Entry points

std::string Format(const Decimal& value, std::string_view pattern) {
  if (pattern.empty()) return value.ToString();
  if (IsStandardFormat(pattern)) Unsupported(pattern);
  NumberBuffer n = FromDecimal(value);
  return FormatCustom(n, pattern);
}

std::string Format(double value, std::string_view pattern) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (pattern.empty()) return ToText(value);
  if (IsStandardFormat(pattern)) Unsupported(pattern);
  NumberBuffer n = FromBinary(value, 15);
  return FormatCustom(n, pattern);
}

std::string FormatFloat(float value, std::string_view pattern) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (pattern.empty()) return ToTextFloat(value);
  if (IsStandardFormat(pattern)) Unsupported(pattern);
  NumberBuffer n = FromBinary(value, 7);
  return FormatCustom(n, pattern);
}

std::string FormatInteger(std::int64_t value, std::string_view pattern) {
  if (IsStandardFormat(pattern)) Unsupported(pattern);
  NumberBuffer n = FromInteger(value);
  if (pattern.empty()) return FormatGeneral(n, 20);
  return FormatCustom(n, pattern);
}

std::string ToText(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  return FormatGeneral(FromBinary(value, -1), 17);
}

std::string ToTextFloat(float value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  return FormatGeneral(FromBinary(value, -1), 9);
}

std::string ToText(const Decimal& value) { return value.ToString(); }

std::string JsonNumberText(double value) {
  if (!std::isfinite(value)) throw std::invalid_argument("JSON has no text for NaN or infinity");
  return ToText(value);
}

std::string JsonNumberTextFloat(float value) {
  if (!std::isfinite(value)) throw std::invalid_argument("JSON has no text for NaN or infinity");
  return ToTextFloat(value);
}

}  // namespace Quorvane::Core
