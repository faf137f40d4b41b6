#pragma once
// The field's seeded generator: Knuth's subtractive generator in the form of
// Numerical Recipes' ran3 (32-bit signed state, modulus 2147483647). Scenery,
// clutter and the empty sites draw from it in a fixed order, so every client
// places the same landscape for the same seed.
#include <array>
#include <cstdint>
#include <cstdlib>

namespace Brindlemoor {

class FieldRandom {
 public:
  static constexpr std::int32_t M = 2147483647;

  explicit FieldRandom(std::int32_t seed) {
    const std::int32_t t = seed == INT32_MIN ? M : std::abs(seed);
    std::int32_t mj = Minus(161803398, t);
    a_[55] = mj;
    std::int32_t mk = 1;
    int ii = 0;
    for (int i = 1; i < 55; ++i) {
      ii = (ii + 21) % 55;
      a_[ii] = mk;
      mk = Minus(mj, mk);
      if (mk < 0) mk = Plus(mk, M);
      mj = a_[ii];
    }
    for (int k = 0; k < 4; ++k) {
      for (int i = 1; i < 56; ++i) {
        a_[i] = Minus(a_[i], a_[1 + (i + 30) % 55]);
        if (a_[i] < 0) a_[i] = Plus(a_[i], M);
      }
    }
  }

  // One sample, 0 .. M - 1.
  std::int32_t Sample() {
    if (++next_ >= 56) next_ = 1;
    if (++nextp_ >= 56) nextp_ = 1;
    std::int32_t r = Minus(a_[next_], a_[nextp_]);
    if (r == M) r = M - 1;
    if (r < 0) r = Plus(r, M);
    a_[next_] = r;
    return r;
  }
  double NextDouble() { return Sample() * (1.0 / M); }
  // 0 .. n - 1.
  std::int32_t Next(std::int32_t n) { return static_cast<std::int32_t>(NextDouble() * n); }
  // a .. b - 1, for b - a up to M.
  std::int32_t Next(std::int32_t a, std::int32_t b) {
    const double range = static_cast<double>(b) - static_cast<double>(a);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(NextDouble() * range) + a);
  }

 private:
  // 32-bit arithmetic that wraps, as the generator's integers do (a seed of the
  // smallest integer leaves a negative entry in the table).
  static std::int32_t Minus(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
  }
  static std::int32_t Plus(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
  }

  std::array<std::int32_t, 56> a_{};
  int next_ = 0;
  int nextp_ = 21;
};

}  // namespace Brindlemoor
