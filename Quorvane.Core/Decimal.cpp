// Decimal arithmetic with the C# decimal rules.
//
// [SECTION] 128- and 256-bit helpers
// [SECTION] Rounding a wide result into 96 bits
// [SECTION] Construction, parse, conversions
// [SECTION] Text
// [SECTION] Arithmetic
// [SECTION] Comparison, hash, rounding
//
// The magnitude is handled as an unsigned __int128 (it is at most 96 bits).
// Intermediate results that can exceed 128 bits (a product of two 96-bit
// magnitudes, an operand multiplied by up to 10^28 to align scales) use `Wide`,
// four 64-bit limbs on the stack. Nothing here allocates, but for the text of a
// thrown exception.
#include "Quorvane.Core/Decimal.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "Quorvane.Core/Errors.h"

namespace Quorvane::Core {

namespace {

// [SECTION] 128- and 256-bit helpers

__extension__ typedef unsigned __int128 u128;
using u64 = std::uint64_t;
using u32 = std::uint32_t;

constexpr int kMaxScale = 28;
constexpr u128 kTwo96 = u128(1) << 96;
constexpr u128 kMax96 = kTwo96 - 1;
// 2^96 / 10 rounded: what a result of exactly 2^96 becomes with one decimal less.
constexpr u128 kTwo96Over10 = (kTwo96 + 5) / 10;

constexpr std::array<u128, 39> MakePow10() {
  std::array<u128, 39> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}
constexpr std::array<u128, 39> kPow10 = MakePow10();

// The double powers of ten C# uses (the nearest double to each).
constexpr double kDoublePow10[29] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                     1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
                                     1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};

int BitLength(u128 v) {
  const u64 hi = static_cast<u64>(v >> 64);
  if (hi != 0) return 128 - std::countl_zero(hi);
  return 64 - std::countl_zero(static_cast<u64>(v));
}

// Whether v * 10^k stays below 2^126 (so that a sum of two such stays in 128 bits).
bool ScaledFits126(u128 v, int k) {
  // 10^k < 2^(k * 3.3220...) <= 2^ceil(k * 3.33)
  return BitLength(v) + (k * 333 + 99) / 100 <= 126;
}

struct Wide {
  u64 w[4] = {0, 0, 0, 0};

  static Wide From(u128 v) {
    Wide r;
    r.w[0] = static_cast<u64>(v);
    r.w[1] = static_cast<u64>(v >> 64);
    return r;
  }
  bool Fits96() const { return w[3] == 0 && w[2] == 0 && (w[1] >> 32) == 0; }
  bool IsZero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
  u128 Low128() const { return (u128(w[1]) << 64) | w[0]; }
  int BitLength() const {
    for (int i = 3; i >= 0; --i)
      if (w[i] != 0) return i * 64 + 64 - std::countl_zero(w[i]);
    return 0;
  }
  void MulSmall(u64 m) {
    u64 carry = 0;
    for (u64& limb : w) {
      const u128 t = u128(limb) * m + carry;
      limb = static_cast<u64>(t);
      carry = static_cast<u64>(t >> 64);
    }
  }
  u64 DivSmall(u64 d) {
    u128 rem = 0;
    for (int i = 3; i >= 0; --i) {
      const u128 cur = (rem << 64) | w[i];
      w[i] = static_cast<u64>(cur / d);
      rem = cur % d;
    }
    return static_cast<u64>(rem);
  }
  void AddSmall(u64 v) {
    for (u64& limb : w) {
      limb += v;
      if (limb >= v) return;
      v = 1;
    }
  }
  void Add(const Wide& o) {
    u64 carry = 0;
    for (int i = 0; i < 4; ++i) {
      const u128 t = u128(w[i]) + o.w[i] + carry;
      w[i] = static_cast<u64>(t);
      carry = static_cast<u64>(t >> 64);
    }
  }
  // *this -= o; requires *this >= o.
  void Sub(const Wide& o) {
    u64 borrow = 0;
    for (int i = 0; i < 4; ++i) {
      const u64 a = w[i];
      const u64 b = o.w[i];
      w[i] = a - b - borrow;
      borrow = (a < b || (a == b && borrow)) ? 1 : 0;
    }
  }
  friend int Cmp(const Wide& a, const Wide& b) {
    for (int i = 3; i >= 0; --i)
      if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
    return 0;
  }
};

// a * 10^k for a < 2^96, k <= 28 (at most 190 bits).
Wide ScaleUpWide(u128 a, int k) {
  Wide r = Wide::From(a);
  while (k > 0) {
    const int c = k > 19 ? 19 : k;
    r.MulSmall(static_cast<u64>(kPow10[c]));
    k -= c;
  }
  return r;
}

// a * b for a, b < 2^96 (at most 192 bits).
Wide MulWide(u128 a, u128 b) {
  const u64 a0 = static_cast<u64>(a), a1 = static_cast<u64>(a >> 64);
  const u64 b0 = static_cast<u64>(b), b1 = static_cast<u64>(b >> 64);
  const u128 p00 = u128(a0) * b0, p01 = u128(a0) * b1, p10 = u128(a1) * b0, p11 = u128(a1) * b1;
  Wide r;
  r.w[0] = static_cast<u64>(p00);
  const u128 mid = (p00 >> 64) + static_cast<u64>(p01) + static_cast<u64>(p10);
  r.w[1] = static_cast<u64>(mid);
  const u128 hi = (mid >> 64) + (p01 >> 64) + (p10 >> 64) + static_cast<u64>(p11);
  r.w[2] = static_cast<u64>(hi);
  r.w[3] = static_cast<u64>(hi >> 64) + static_cast<u64>(p11 >> 64);
  return r;
}

[[noreturn]] void ThrowOverflow() { throw OverflowError("Value was either too large or too small for a Decimal."); }

// [SECTION] Rounding a wide result into 96 bits

// Drops the fewest decimals from n (a magnitude at `scale`) so that the result
// fits in 96 bits and has a scale of at most 28, rounding halves to even on the
// exact value (as C#'s ScaleResult does). Returns false when even scale 0 does
// not fit.
bool RoundToFit(Wide n, int scale, u128& mag, int& outScale) {
  int drop = scale > kMaxScale ? scale - kMaxScale : 0;
  if (drop == 0 && n.Fits96()) {
    mag = n.Low128();
    outScale = scale;
    return true;
  }
  const int bits = n.BitLength();
  if (bits > 97) {
    // A lower bound of the decimals needed: 77/256 is just under log10(2).
    const int estimate = ((bits - 97) * 77) >> 8;
    if (estimate > drop) drop = estimate;
  }
  if (drop > scale) return false;

  u64 rem = 0;
  u64 divisor = 1;
  bool sticky = false;
  auto divide = [&](int k) {
    while (k > 0) {
      const int c = k > 19 ? 19 : k;
      sticky |= rem != 0;
      divisor = static_cast<u64>(kPow10[c]);
      rem = n.DivSmall(divisor);
      k -= c;
    }
  };
  divide(drop);
  while (!n.Fits96()) {
    if (drop >= scale) return false;
    divide(1);
    ++drop;
  }
  if (divisor > 1) {
    const u64 half = divisor / 2;
    if (rem > half || (rem == half && (sticky || (n.w[0] & 1) != 0))) {
      n.AddSmall(1);
      if (!n.Fits96()) {
        // Exactly 2^96: one decimal less (2^96 / 10 = ...33.6 rounds up).
        if (drop >= scale) return false;
        n = Wide::From(kTwo96Over10);
        ++drop;
      }
    }
  }
  mag = n.Low128();
  outScale = scale - drop;
  return true;
}

// Half-even or half-away rounding of mag / 10^k (k <= 28), for Round, Floor and friends.
u128 DivPow10(u128 mag, int k, u128& remainder) {
  const u128 p = kPow10[k];
  remainder = mag % p;
  return mag / p;
}

}  // namespace

// Access to the representation for the helpers in this file.
struct DecimalImpl {
  static u128 Mag(const Decimal& d) { return (u128(d.hi_) << 64) | (u128(d.mid_) << 32) | d.lo_; }
  static Decimal Make(u128 mag, bool negative, int scale) {
    Decimal d;
    d.lo_ = static_cast<u32>(mag);
    d.mid_ = static_cast<u32>(mag >> 32);
    d.hi_ = static_cast<u32>(mag >> 64);
    d.negative_ = negative;
    d.scale_ = static_cast<std::uint8_t>(scale);
    return d;
  }
  static Decimal FromWide(const Wide& n, bool negative, int scale) {
    u128 mag;
    int outScale;
    if (!RoundToFit(n, scale, mag, outScale)) ThrowOverflow();
    return Make(mag, negative, outScale);
  }
  static bool ParseCore(std::string_view text, Decimal& out, bool& overflow) noexcept;
  static Decimal AddSub(const Decimal& a, const Decimal& b, bool negateB);
  static Decimal FromBinary(double input, bool isFloat);
  static int CompareMagnitudes(const Decimal& a, const Decimal& b) noexcept;
  enum class RoundKind { Truncate, Floor, Ceiling, HalfEven, HalfAway };
  static Decimal RoundTo(const Decimal& d, int places, RoundKind kind);
};

// [SECTION] Construction, parse, conversions

Decimal::Decimal(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool negative, int scale)
    : lo_(lo), mid_(mid), hi_(hi), negative_(negative) {
  if (scale < 0 || scale > kMaxScale) throw std::out_of_range("Decimal scale must be 0..28");
  scale_ = static_cast<std::uint8_t>(scale);
}

// The grammar is JSON's: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
// The value is then built exactly as C#'s decimal parser builds it from its
// digit buffer: at most 30 significant digits are kept (with a flag for any
// non-zero digit beyond), the 29 or fewer that fit in 96 bits at a scale of
// at most 28 are taken, and the next digit rounds halves to even.
bool DecimalImpl::ParseCore(std::string_view s, Decimal& out, bool& overflow) noexcept {
  overflow = false;
  const std::size_t n = s.size();
  std::size_t i = 0;
  bool negative = false;
  if (i < n && s[i] == '-') {
    negative = true;
    ++i;
  }
  auto isDigit = [&](std::size_t k) { return k < n && s[k] >= '0' && s[k] <= '9'; };
  if (!isDigit(i)) return false;
  const std::size_t intStart = i;
  if (s[i] == '0') {
    ++i;
  } else {
    while (isDigit(i)) ++i;
  }
  const std::size_t intEnd = i;
  std::size_t fracStart = i, fracEnd = i;
  if (i < n && s[i] == '.') {
    ++i;
    fracStart = i;
    while (isDigit(i)) ++i;
    fracEnd = i;
    if (fracEnd == fracStart) return false;
  }
  std::int64_t exponent = 0;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
      expNegative = s[i] == '-';
      ++i;
    }
    if (!isDigit(i)) return false;
    while (isDigit(i)) {
      // Saturate: any exponent this large is out of range or rounds to zero.
      if (exponent < 1000000000) exponent = exponent * 10 + (s[i] - '0');
      ++i;
    }
    if (expNegative) exponent = -exponent;
  }
  if (i != n) return false;

  // The digit buffer: significant digits from the first non-zero one, and the
  // position of the decimal point relative to them (e).
  constexpr int kMaxDigits = 30;
  char digits[kMaxDigits + 1];
  int count = 0;
  bool nonZeroTail = false;
  bool seenNonZero = false;
  std::int64_t e = 0;
  auto take = [&](char c, bool fraction) {
    if (c != '0' || seenNonZero) {
      if (count < kMaxDigits)
        digits[count++] = c;
      else if (c != '0')
        nonZeroTail = true;
      if (!fraction) ++e;
      seenNonZero = true;
    } else if (fraction) {
      --e;
    }
  };
  for (std::size_t k = intStart; k < intEnd; ++k) take(s[k], false);
  for (std::size_t k = fracStart; k < fracEnd; ++k) take(s[k], true);
  digits[count] = '\0';
  e += exponent;

  const char* p = digits;
  unsigned c = static_cast<unsigned char>(*p);
  if (c == 0) {
    // Zero keeps the scale written (clamped to 0..28) and its sign.
    const std::int64_t sc = -e < 0 ? 0 : (-e > kMaxScale ? kMaxScale : -e);
    out = Make(0, negative, static_cast<int>(sc));
    return true;
  }
  if (e > 29) {
    overflow = true;
    return false;
  }

  u64 low64 = 0;
  while (e > -kMaxScale) {
    --e;
    low64 = low64 * 10 + (c - '0');
    c = static_cast<unsigned char>(*++p);
    if (low64 >= std::numeric_limits<u64>::max() / 10) break;
    if (c == 0) {
      while (e > 0) {
        --e;
        low64 *= 10;
        if (low64 >= std::numeric_limits<u64>::max() / 10) break;
      }
      break;
    }
  }
  u32 high = 0;
  constexpr u32 kHighLimit = std::numeric_limits<u32>::max() / 10;
  constexpr u64 kLowLimit = 0x9999999999999999ull;
  while ((e > 0 || (c != 0 && e > -kMaxScale)) &&
         (high < kHighLimit || (high == kHighLimit && (low64 < kLowLimit || (low64 == kLowLimit && c <= '5'))))) {
    const u64 tmpLow = static_cast<u64>(static_cast<u32>(low64)) * 10u;
    const u64 tmp64 = static_cast<u64>(static_cast<u32>(low64 >> 32)) * 10u + (tmpLow >> 32);
    low64 = static_cast<u32>(tmpLow) + (tmp64 << 32);
    high = static_cast<u32>(tmp64 >> 32) + high * 10;
    if (c != 0) {
      const u64 d = c - '0';
      low64 += d;
      if (low64 < d) ++high;
      c = static_cast<unsigned char>(*++p);
    }
    --e;
  }

  bool roundUp = c >= '5';
  if (roundUp && c == '5' && (low64 & 1) == 0) {
    // A tie only when nothing but zeros follows: then stay even.
    c = static_cast<unsigned char>(*++p);
    bool zeroTail = !nonZeroTail;
    while (c != 0 && zeroTail) {
      zeroTail = c == '0';
      c = static_cast<unsigned char>(*++p);
    }
    if (zeroTail) roundUp = false;
  }
  if (roundUp) {
    if (++low64 == 0 && ++high == 0) {
      // Rounded up to 2^96: one decimal less.
      low64 = 0x999999999999999Aull;
      high = kHighLimit;
      ++e;
    }
  }
  if (e > 0) {
    overflow = true;
    return false;
  }
  if (e <= -29) {
    out = Make(0, negative, kMaxScale);
  } else {
    out = Make((u128(high) << 64) | low64, negative, static_cast<int>(-e));
  }
  return true;
}

Decimal Decimal::Parse(std::string_view text) {
  Decimal d;
  bool overflow;
  if (DecimalImpl::ParseCore(text, d, overflow)) return d;
  if (overflow) ThrowOverflow();
  throw FormatError("Input string was not in a correct format: \"" + std::string(text.substr(0, 64)) + "\"");
}

bool Decimal::TryParse(std::string_view text, Decimal& out) noexcept {
  bool overflow;
  Decimal d;
  if (!DecimalImpl::ParseCore(text, d, overflow)) return false;
  out = d;
  return true;
}

// C#'s decimal(double) and decimal(float): scale the value by a power of ten so
// that it has 15 (7) integer digits, round that to an integer (halves to even),
// then drop trailing zeros as far as the scale allows. The scaling is done in
// double arithmetic exactly as C# does it, so the digits match.
Decimal DecimalImpl::FromBinary(double input, bool isFloat) {
  u64 bits;
  int exp;
  if (isFloat) {
    const float f = static_cast<float>(input);
    u32 fb;
    std::memcpy(&fb, &f, sizeof fb);
    exp = static_cast<int>((fb >> 23) & 0xFF) - 126;
  } else {
    std::memcpy(&bits, &input, sizeof bits);
    exp = static_cast<int>((bits >> 52) & 0x7FF) - 1022;
  }
  if (exp > 96) ThrowOverflow();  // also NaN and infinities
  if (exp < -94) return Decimal();

  bool negative = false;
  double dbl = input;
  if (dbl < 0) {
    dbl = -dbl;
    negative = true;
  }
  const int digits = isFloat ? 7 : 15;
  const double lowLimit = isFloat ? 1e6 : 1e14;
  const double highLimit = isFloat ? 1e7 : 1e15;
  int power = (digits - 1) - ((exp * 19728) >> 16);
  if (power >= 0) {
    if (power > kMaxScale) power = kMaxScale;
    dbl *= kDoublePow10[power];
  } else {
    if (power != -1 || dbl >= highLimit)
      dbl /= kDoublePow10[-power];
    else
      power = 0;
  }
  if (dbl < lowLimit && power < kMaxScale) {
    dbl *= 10;
    ++power;
  }
  // Round to an integer, halves to even.
  u64 mant = static_cast<u64>(dbl);
  const double frac = dbl - static_cast<double>(mant);
  if (frac > 0.5 || (frac == 0.5 && (mant & 1) != 0)) ++mant;
  if (mant == 0) return Decimal();

  if (power < 0) {
    return Make(u128(mant) * kPow10[-power], negative, 0);
  }
  int lmax = power < digits - 1 ? power : digits - 1;
  for (int k : {8, 4, 2, 1}) {
    if (lmax >= k && mant % static_cast<u64>(kPow10[k]) == 0) {
      mant /= static_cast<u64>(kPow10[k]);
      power -= k;
      lmax -= k;
    }
  }
  return Make(mant, negative, power);
}

Decimal Decimal::FromDouble(double v) { return DecimalImpl::FromBinary(v, false); }
Decimal Decimal::FromFloat(float v) { return DecimalImpl::FromBinary(v, true); }

double Decimal::ToDouble() const noexcept {
  const u64 low64 = (u64(mid_) << 32) | lo_;
  double dbl = (static_cast<double>(low64) + static_cast<double>(hi_) * 1.8446744073709552e+019) / kDoublePow10[scale_];
  return negative_ ? -dbl : dbl;
}

float Decimal::ToFloat() const noexcept { return static_cast<float>(ToDouble()); }

std::int64_t Decimal::ToInt64() const {
  const u128 whole = DecimalImpl::Mag(*this) / kPow10[scale_];
  constexpr u128 kLimit = u128(1) << 63;
  if (negative_) {
    if (whole > kLimit) ThrowOverflow();
    return static_cast<std::int64_t>(0 - static_cast<u64>(whole));
  }
  if (whole >= kLimit) ThrowOverflow();
  return static_cast<std::int64_t>(whole);
}

std::int32_t Decimal::ToInt32() const {
  const std::int64_t v = ToInt64();
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) ThrowOverflow();
  return static_cast<std::int32_t>(v);
}

Decimal Decimal::MaxValue() { return DecimalImpl::Make(kMax96, false, 0); }
Decimal Decimal::MinValue() { return DecimalImpl::Make(kMax96, true, 0); }

// [SECTION] Text

namespace {
// Writes the decimal digits of v (no leading zeros; nothing for 0) ending at
// end; returns the start.
char* WriteDigits(char* end, u128 v) {
  while ((v >> 64) != 0) {
    constexpr u64 kChunk = 10000000000000000000ull;  // 10^19
    u64 part = static_cast<u64>(v % kChunk);
    v /= kChunk;
    for (int k = 0; k < 19; ++k) {
      *--end = static_cast<char>('0' + part % 10);
      part /= 10;
    }
  }
  u64 rest = static_cast<u64>(v);
  while (rest != 0) {
    *--end = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  return end;
}
}  // namespace

std::size_t Decimal::FormatTo(char* buf, std::size_t n) const noexcept {
  if (n < MaxTextLength) return 0;
  char digits[40];
  char* const end = digits + sizeof digits;
  char* start = WriteDigits(end, DecimalImpl::Mag(*this));
  const int count = static_cast<int>(end - start);
  const int scale = scale_;
  char* out = buf;
  if (negative_ && count != 0) *out++ = '-';
  if (count > scale) {
    const int intDigits = count - scale;
    std::memcpy(out, start, static_cast<std::size_t>(intDigits));
    out += intDigits;
    if (scale > 0) {
      *out++ = '.';
      std::memcpy(out, start + intDigits, static_cast<std::size_t>(scale));
      out += scale;
    }
  } else {
    *out++ = '0';
    if (scale > 0) {
      *out++ = '.';
      for (int k = count; k < scale; ++k) *out++ = '0';
      std::memcpy(out, start, static_cast<std::size_t>(count));
      out += count;
    }
  }
  return static_cast<std::size_t>(out - buf);
}

std::string Decimal::ToString() const {
  char buf[MaxTextLength];
  return std::string(buf, FormatTo(buf, sizeof buf));
}

// [SECTION] Arithmetic

Decimal DecimalImpl::AddSub(const Decimal& a, const Decimal& b, bool negateB) {
  const bool aNeg = a.negative_;
  const bool bNeg = b.negative_ != negateB;
  u128 am = Mag(a), bm = Mag(b);
  const int scale = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
  if (a.scale_ != b.scale_) {
    // Align to the larger scale; when that needs more than 126 bits, do it wide.
    const int diffA = scale - a.scale_, diffB = scale - b.scale_;
    if (diffA > 0 ? !ScaledFits126(am, diffA) : !ScaledFits126(bm, diffB)) {
      Wide wa = ScaleUpWide(am, diffA);
      Wide wb = ScaleUpWide(bm, diffB);
      bool negative = aNeg;
      if (aNeg == bNeg) {
        wa.Add(wb);
      } else if (Cmp(wa, wb) >= 0) {
        wa.Sub(wb);
      } else {
        wb.Sub(wa);
        wa = wb;
        negative = bNeg;
      }
      return FromWide(wa, negative, scale);
    }
    am *= kPow10[diffA];
    bm *= kPow10[diffB];
  }
  u128 sum;
  bool negative = aNeg;
  if (aNeg == bNeg) {
    sum = am + bm;
  } else if (am > bm) {
    sum = am - bm;
  } else if (am == bm) {
    // The values cancel. C#'s zero takes a's sign when the scales are equal;
    // otherwise the sign of the operand with the smaller scale, or, when both
    // are zero, that of the one with the larger scale (1.0 - 1 is -0.0, 1 - 1.0
    // is 0.0, 0 - 0.0 is -0.0).
    sum = 0;
    if (a.scale_ > b.scale_) negative = am != 0 ? bNeg : aNeg;
    if (a.scale_ < b.scale_) negative = am != 0 ? aNeg : bNeg;
  } else {
    sum = bm - am;
    negative = bNeg;
  }
  if (sum <= kMax96) return Make(sum, negative, scale);
  return FromWide(Wide::From(sum), negative, scale);
}

Decimal operator+(const Decimal& a, const Decimal& b) { return DecimalImpl::AddSub(a, b, false); }
Decimal operator-(const Decimal& a, const Decimal& b) { return DecimalImpl::AddSub(a, b, true); }

Decimal Decimal::operator-() const {
  Decimal d = *this;
  d.negative_ = !d.negative_;
  return d;
}

Decimal operator*(const Decimal& a, const Decimal& b) {
  const u128 am = DecimalImpl::Mag(a), bm = DecimalImpl::Mag(b);
  const bool negative = a.negative_ != b.negative_;
  const int scale = a.scale_ + b.scale_;
  // C# keeps the sign and the summed scale of a zero product only when both
  // mantissas fit 32 bits; otherwise it is a plain 0 (0.00 * 4294967296 is 0).
  if ((am == 0 || bm == 0) && ((am >> 32) != 0 || (bm >> 32) != 0)) return Decimal();
  if ((am >> 64) == 0 && (bm >> 64) == 0) {
    // C# gives a plain zero (scale 0) when two 32-bit magnitudes have a
    // combined scale beyond 47: the product rounds to zero anyway.
    if ((am >> 32) == 0 && (bm >> 32) == 0 && scale > kMaxScale + 19) return Decimal();
    const u128 p = am * bm;
    if (p <= kMax96 && scale <= kMaxScale) return DecimalImpl::Make(p, negative, scale);
    return DecimalImpl::FromWide(Wide::From(p), negative, scale);
  }
  return DecimalImpl::FromWide(MulWide(am, bm), negative, scale);
}

Decimal operator/(const Decimal& a, const Decimal& b) {
  const u128 bm = DecimalImpl::Mag(b);
  if (bm == 0) throw DivideByZeroError("Attempted to divide by zero.");
  const u128 am = DecimalImpl::Mag(a);
  const bool negative = a.negative_ != b.negative_;
  int scale = a.scale_ - b.scale_;
  u128 q = am / bm;
  u128 r = am % bm;
  const bool inexact = r != 0;
  // Append quotient digits while the natural scale is negative (these must
  // fit), then while a remainder is left and the digit still fits.
  while (scale < 0 || (r != 0 && scale < kMaxScale)) {
    const u128 r10 = r * 10;  // r < 2^96
    const u128 digit = r10 / bm;
    if (q > (kMax96 - digit) / 10) {
      if (scale < 0) ThrowOverflow();
      break;
    }
    q = q * 10 + digit;
    r = r10 % bm;
    ++scale;
  }
  if (r != 0) {
    const u128 r2 = r * 2;
    if (r2 > bm || (r2 == bm && (q & 1) != 0)) {
      if (++q > kMax96) {
        if (scale == 0) ThrowOverflow();
        q = kTwo96Over10;
        --scale;
      }
    }
  }
  if (inexact) {
    while (scale > 0 && q % 10 == 0) {
      q /= 10;
      --scale;
    }
  }
  return DecimalImpl::Make(q, negative, scale);
}

Decimal operator%(const Decimal& a, const Decimal& b) {
  const u128 bm = DecimalImpl::Mag(b);
  if (bm == 0) throw DivideByZeroError("Attempted to divide by zero.");
  if (a.IsZero()) return a;
  const int cmp = DecimalImpl::CompareMagnitudes(a, b);
  const int scale = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
  if (cmp < 0) return a;
  if (cmp == 0) return DecimalImpl::Make(0, a.negative_, scale);
  const u128 am = DecimalImpl::Mag(a);
  u128 r;
  if (a.scale_ >= b.scale_) {
    // b scaled up; when it no longer fits 96 bits it exceeds a (which is then the remainder).
    const int diff = a.scale_ - b.scale_;
    if (ScaledFits126(bm, diff)) {
      r = am % (bm * kPow10[diff]);
    } else {
      r = am;
    }
  } else {
    // (a * 10^diff) mod b, a digit at a time.
    r = am % bm;
    for (int k = b.scale_ - a.scale_; k > 0; --k) r = (r * 10) % bm;
  }
  return DecimalImpl::Make(r, a.negative_, scale);
}

// [SECTION] Comparison, hash, rounding

int DecimalImpl::CompareMagnitudes(const Decimal& a, const Decimal& b) noexcept {
  u128 am = Mag(a), bm = Mag(b);
  if (a.scale_ != b.scale_) {
    const int scale = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
    const int diffA = scale - a.scale_, diffB = scale - b.scale_;
    if (diffA > 0 ? !ScaledFits126(am, diffA) : !ScaledFits126(bm, diffB))
      return Cmp(ScaleUpWide(am, diffA), ScaleUpWide(bm, diffB));
    am *= kPow10[diffA];
    bm *= kPow10[diffB];
  }
  return am < bm ? -1 : (am > bm ? 1 : 0);
}

int Decimal::Compare(const Decimal& a, const Decimal& b) noexcept {
  const int sa = a.Sign(), sb = b.Sign();
  if (sa != sb) return sa < sb ? -1 : 1;
  if (sa == 0) return 0;
  const int m = DecimalImpl::CompareMagnitudes(a, b);
  return sa > 0 ? m : -m;
}

std::size_t Decimal::Hash() const noexcept {
  if (IsZero()) return 0;
  u128 mag = DecimalImpl::Mag(*this);
  int scale = scale_;
  while (scale > 0 && mag % 10 == 0) {
    mag /= 10;
    --scale;
  }
  // splitmix64 finalizer over the normalised value.
  auto mix = [](u64 x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
  };
  u64 h = mix(static_cast<u64>(mag));
  h = mix(h ^ static_cast<u64>(mag >> 64));
  h = mix(h ^ (static_cast<u64>(scale) << 1) ^ (negative_ ? 1u : 0u));
  return static_cast<std::size_t>(h);
}

Decimal DecimalImpl::RoundTo(const Decimal& d, int places, RoundKind kind) {
  if (d.scale_ <= places) return d;
  u128 rem;
  const int k = d.scale_ - places;
  u128 q = DivPow10(Mag(d), k, rem);
  bool up = false;
  if (rem != 0) {
    const u128 half = kPow10[k] / 2;
    switch (kind) {
      case RoundKind::Truncate:
        break;
      case RoundKind::Floor:
        up = d.negative_;
        break;
      case RoundKind::Ceiling:
        up = !d.negative_;
        break;
      case RoundKind::HalfEven:
        up = rem > half || (rem == half && (q & 1) != 0);
        break;
      case RoundKind::HalfAway:
        up = rem >= half;
        break;
    }
  }
  if (up) ++q;  // q < mag / 10, so it still fits
  return Make(q, d.negative_, places);
}

Decimal Decimal::Floor(const Decimal& d) { return DecimalImpl::RoundTo(d, 0, DecimalImpl::RoundKind::Floor); }
Decimal Decimal::Ceiling(const Decimal& d) { return DecimalImpl::RoundTo(d, 0, DecimalImpl::RoundKind::Ceiling); }
Decimal Decimal::Truncate(const Decimal& d) { return DecimalImpl::RoundTo(d, 0, DecimalImpl::RoundKind::Truncate); }

Decimal Decimal::Round(const Decimal& d, int places, MidpointRounding mode) {
  if (places < 0 || places > kMaxScale) throw std::out_of_range("Decimal.Round places must be 0..28");
  return DecimalImpl::RoundTo(
      d, places,
      mode == MidpointRounding::ToEven ? DecimalImpl::RoundKind::HalfEven : DecimalImpl::RoundKind::HalfAway);
}

namespace Literals {
Decimal operator""_m(const char* text) { return Decimal::Parse(text); }
}  // namespace Literals

}  // namespace Quorvane::Core
