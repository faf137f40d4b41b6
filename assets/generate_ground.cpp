// Writes the ground materials of the art folder ("ground/*.png"): square
// textures of seeded value noise in a few octaves, coloured from each
// material's palette. The field tiles them with every other tile mirrored, so
// any texture meets its neighbours without a seam; the noise has no direction,
// so the mirroring does not show. The same seeds give the same bytes on every
// build.
//
// Usage: generate_ground <art folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "StbImageWrite.h"

namespace {

constexpr int Size = 256;  // above the largest size the field asks for (216 at zoom 1.7)

float Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 1442695041u;
  h ^= h >> 13;
  h *= 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffffu) / 16777215.0f;
}

float Noise(float x, float y, std::uint32_t seed) {
  const float xf = std::floor(x), yf = std::floor(y);
  const auto xi = static_cast<std::int32_t>(xf), yi = static_cast<std::int32_t>(yf);
  const float fx = x - xf, fy = y - yf;
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed);
  const float c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
  const float top = a + (b - a) * sx, bottom = c + (d - c) * sx;
  return top + (bottom - top) * sy;
}

// Octaves of noise at a base cell size in pixels, 0..1.
float Fbm(float x, float y, float cell, int octaves, std::uint32_t seed) {
  float sum = 0, weight = 0, amplitude = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += Noise(x / cell, y / cell, seed + static_cast<std::uint32_t>(o) * 101u) * amplitude;
    weight += amplitude;
    amplitude *= 0.5f;
    cell *= 0.5f;
  }
  return sum / weight;
}

struct Rgb {
  float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A material: a dark and a light tone blended by broad noise, flecks of a third
// tone where fine noise peaks.
struct Material {
  const char* name;
  Rgb dark, light, fleck;
  float cell;        // broad variation, pixels
  float fleckCell;   // fine detail, pixels
  float fleckLevel;  // fine noise above this shows the fleck tone
  std::uint32_t seed;
};

bool Write(const std::filesystem::path& file, const Material& m) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(Size) * Size * 4);
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      const float broad = Fbm(fx, fy, m.cell, 4, m.seed);
      const float fine = Fbm(fx, fy, m.fleckCell, 2, m.seed + 7u);
      Rgb c = Mix(m.dark, m.light, (broad - 0.3f) / 0.4f);
      if (fine > m.fleckLevel) c = Mix(c, m.fleck, (fine - m.fleckLevel) / (1 - m.fleckLevel) * 1.6f);
      const float grain = (Hash(x, y, m.seed + 13u) - 0.5f) * 10.0f;  // one-pixel grain
      std::uint8_t* p = &bytes[(static_cast<std::size_t>(y) * Size + x) * 4];
      p[0] = static_cast<std::uint8_t>(std::clamp(c.r + grain, 0.0f, 255.0f));
      p[1] = static_cast<std::uint8_t>(std::clamp(c.g + grain, 0.0f, 255.0f));
      p[2] = static_cast<std::uint8_t>(std::clamp(c.b + grain, 0.0f, 255.0f));
      p[3] = 255;
    }
  }
  return stbi_write_png(file.string().c_str(), Size, Size, 4, bytes.data(), Size * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: generate_ground <art folder>\n";
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "ground";
  std::filesystem::create_directories(folder);
  const Material materials[] = {
      {"grass", {68, 92, 47}, {98, 122, 61}, {140, 150, 82}, 48, 6, 0.72f, 11u},
      {"dirt", {112, 87, 59}, {134, 106, 72}, {86, 64, 44}, 40, 5, 0.7f, 23u},
      {"ash", {66, 64, 62}, {104, 100, 96}, {40, 36, 34}, 44, 5, 0.68f, 37u},
      {"compacted-dirt", {94, 73, 51}, {112, 89, 62}, {72, 54, 38}, 30, 4, 0.74f, 41u},
      {"gravel", {112, 108, 100}, {150, 146, 136}, {70, 66, 60}, 12, 3, 0.6f, 53u},
  };
  bool ok = true;
  for (const Material& m : materials) ok = Write(folder / (std::string(m.name) + ".png"), m) && ok;
  if (!ok) {
    std::cerr << "generate_ground: could not write the ground materials into " << folder << "\n";
    return 1;
  }
  return 0;
}
