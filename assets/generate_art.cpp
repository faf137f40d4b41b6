// Writes the interface art of the art folder: the nine-slice skin images and
// "interface/skin.json" that lists them with their insets. Everything is drawn
// here from a few shapes, so the art folder needs no hand-made files.
//
// Usage: generate_art <art folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "StbImageWrite.h"

namespace {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;  // straight alpha, 0..1
};

// Takes 8-bit channels and divides each by 255, so an alpha of 230 becomes about 0.9.
Rgba C(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// Each channel is mixed on its own, alpha included. t isn't clamped here; RoundRect passes one
// already held to 0..1.
Rgba Mix(Rgba x, Rgba y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// A canvas that starts fully transparent. Shapes go through Blend in call order, so a later one
// lies over an earlier one.
class Image {
 public:
  Image(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h) {}
  int W() const { return w_; }
  int H() const { return h_; }

  // Source-over in straight alpha, with an extra coverage factor.
  void Blend(int x, int y, Rgba c, float coverage) {
    // Pixels outside the canvas are dropped, so a shape may run over the edge, as the tabs do at
    // the bottom.
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0) return;
    Rgba& d = px_[static_cast<std::size_t>(y) * w_ + x];
    // Coverage scales the alpha, not the colour: an opaque colour at coverage 0.5 over an empty
    // pixel gives sa = oa = 0.5 and keeps its full colour after the division by oa.
    const float sa = c.a * std::min(coverage, 1.0f);
    const float oa = sa + d.a * (1 - sa);
    // Nothing is visible here, and the divisions below would be by zero.
    if (oa <= 0) {
      d = {};
      return;
    }
    d.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
    d.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
    d.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
    d.a = oa;
  }

  // A rounded rectangle (anti-aliased edge) filled with a vertical gradient.
  void RoundRect(float x0, float y0, float x1, float y1, float radius, Rgba top, Rgba bottom) {
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        // Signed distance to the rounded box: negative inside.
        const float hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
        // qx and qy count from the centres of the corner circles. On a 96 x 96 plate of radius 5,
        // the corner pixel has qx = qy = 4.5, a distance of 6.36 - 5 = 1.36 and coverage 0; a
        // pixel halfway down the left edge has distance -0.5 and coverage 1.
        const float qx = std::fabs(px - (x0 + hx)) - (hx - radius);
        const float qy = std::fabs(py - (y0 + hy)) - (hy - radius);
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        const float distance = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
        const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
        // A shape at most one pixel high takes the top colour, which also keeps a zero height out
        // of the division.
        const float t = (y1 - y0) > 1 ? std::clamp((py - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
        Blend(x, y, Mix(top, bottom, t), coverage);
      }
    }
  }

  // Whole pixels at full coverage; a translucent colour still mixes with what lies beneath.
  void Rect(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) Blend(i, j, c, 1);
  }

  // Rounds to 8-bit RGBA, rows packed without padding (stride w_ * 4). stb reports a failed write
  // as 0, which becomes false here.
  bool Save(const std::string& path) const {
    std::vector<std::uint8_t> bytes(px_.size() * 4);
    for (std::size_t i = 0; i < px_.size(); ++i) {
      const Rgba& p = px_[i];
      const float a = p.a;
      bytes[i * 4 + 0] = static_cast<std::uint8_t>(std::lround(std::clamp(a > 0 ? p.r : 0.0f, 0.0f, 1.0f) * 255));
      bytes[i * 4 + 1] = static_cast<std::uint8_t>(std::lround(std::clamp(a > 0 ? p.g : 0.0f, 0.0f, 1.0f) * 255));
      bytes[i * 4 + 2] = static_cast<std::uint8_t>(std::lround(std::clamp(a > 0 ? p.b : 0.0f, 0.0f, 1.0f) * 255));
      bytes[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
    }
    return stbi_write_png(path.c_str(), w_, h_, 4, bytes.data(), w_ * 4) != 0;
  }

 private:
  int w_, h_;
  std::vector<Rgba> px_;
};

// A framed plate: a dark outline, a coloured border, a graded fill and a faint
// highlight under the top edge.
Image Plate(int w, int h, float radius, Rgba border, Rgba fillTop, Rgba fillBottom, Rgba highlight) {
  Image img(w, h);
  // Each layer leaves a one-pixel rim of the layer below, and the radius shrinks by one with it so
  // that the corners stay concentric. A fill of alpha 236 lets about 7 % of the border colour
  // through.
  img.RoundRect(0, 0, static_cast<float>(w), static_cast<float>(h), radius, C(5, 6, 7, 230), C(5, 6, 7, 230));
  img.RoundRect(1, 1, w - 1.0f, h - 1.0f, radius - 1, border, border);
  img.RoundRect(2, 2, w - 2.0f, h - 2.0f, std::max(0.0f, radius - 2), fillTop, fillBottom);
  img.Rect(4, 2, w - 8, 1, highlight);
  return img;
}

// One line of skin.json. With insets false the four numbers are left out of the file, even though
// they are stored here.
struct Entry {
  std::string id;
  std::string path;
  int left, top, right, bottom;
  bool insets;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: generate_art <art folder>\n";
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const std::filesystem::path folder = root / "interface";
  std::filesystem::create_directories(folder);

  std::vector<Entry> entries;
  bool ok = true;
  auto save = [&](const Image& img, const std::string& id, int l, int t, int r, int b, bool insets = true) {
    const std::string file = id + ".png";
    // Save stands to the left of && so that it still runs after an earlier failure; ok then stays
    // false until the end.
    ok = img.Save((folder / file).string()) && ok;
    entries.push_back({"interface/" + id, file, l, t, r, b, insets});
  };

  const Rgba brass = C(141, 115, 81);
  const Rgba accent = C(201, 168, 112);

  save(Plate(96, 96, 5, brass, C(19, 24, 27, 236), C(12, 15, 17, 236), C(90, 76, 56, 110)), "panel", 12, 12, 12, 12);
  save(Plate(96, 96, 5, C(164, 136, 96), C(26, 32, 35, 244), C(17, 21, 24, 244), C(150, 126, 90, 130)), "panel-raised",
       12, 12, 12, 12);

  Image header(96, 40);
  header.RoundRect(0, 0, 96, 40, 3, C(17, 21, 24, 245), C(11, 14, 16, 245));
  header.Rect(0, 37, 96, 2, brass);
  header.Rect(0, 39, 96, 1, C(5, 6, 7, 200));
  save(header, "header", 12, 12, 12, 12);

  Image bar(96, 64);
  bar.RoundRect(0, 0, 96, 64, 0, C(16, 20, 22, 248), C(10, 13, 15, 248));
  bar.Rect(0, 0, 96, 1, C(5, 6, 7, 220));
  bar.Rect(0, 1, 96, 2, brass);
  save(bar, "command-bar", 12, 12, 12, 12);

  save(Plate(160, 40, 4, C(94, 111, 105), C(40, 50, 54), C(31, 39, 43), C(80, 96, 92, 120)), "button-idle", 12, 12, 12,
       12);
  save(Plate(160, 40, 4, C(128, 146, 136), C(64, 75, 75), C(52, 61, 61), C(120, 136, 128, 130)), "button-hover", 12, 12,
       12, 12);
  save(Plate(160, 40, 4, C(94, 111, 105), C(24, 30, 33), C(32, 40, 43), C(10, 12, 14, 160)), "button-pressed", 12, 12,
       12, 12);
  save(Plate(160, 40, 4, accent, C(64, 87, 82), C(52, 71, 67), C(150, 170, 150, 120)), "button-selected", 12, 12, 12,
       12);
  save(Plate(160, 40, 4, C(44, 51, 54), C(28, 34, 38), C(24, 29, 33), C(40, 46, 50, 90)), "button-disabled", 12, 12, 12,
       12);
  save(Plate(160, 40, 4, C(170, 84, 68), C(96, 40, 35), C(74, 30, 27), C(170, 100, 84, 120)), "button-danger", 12, 12,
       12, 12);

  // Tabs: open at the bottom, where they meet the bar below them.
  auto tab = [&](Rgba border, Rgba top, Rgba bottom, bool selected) {
    Image img(160, 40);
    // The shapes end at y 44 on a canvas 40 high, so the lower outline and the rounded lower
    // corners (radius 4, from y 40 down) fall outside it.
    img.RoundRect(0, 0, 160, 44, 4, C(5, 6, 7, 230), C(5, 6, 7, 230));
    img.RoundRect(1, 1, 159, 44, 3, border, border);
    img.RoundRect(2, 2, 158, 44, 2, top, bottom);
    if (selected) img.Rect(3, 2, 154, 2, accent);
    return img;
  };
  save(tab(C(70, 80, 78), C(27, 33, 36), C(22, 27, 30), false), "tab-idle", 12, 12, 12, 12);
  save(tab(C(94, 111, 105), C(42, 50, 52), C(34, 41, 43), false), "tab-hover", 12, 12, 12, 12);
  save(tab(brass, C(50, 60, 58), C(40, 48, 47), true), "tab-selected", 12, 12, 12, 12);

  Image divider(96, 12);
  for (int x = 0; x < 96; ++x) {
    // Fades six columns at each end: x = 0 gives 0.5 / 6 = 0.08, x = 5 gives 0.92, and from x = 6
    // it is 1. The side insets of 6 below match this, so the fade keeps its length when the middle
    // stretches.
    const float fade = std::min(1.0f, std::min(x + 0.5f, 95.5f - x) / 6.0f);
    divider.Blend(x, 5, brass, fade);
    divider.Blend(x, 6, C(5, 6, 7, 140), fade);
  }
  save(divider, "divider", 6, 0, 6, 0);

  Image track(96, 12);
  track.RoundRect(0, 0, 96, 12, 3, C(58, 64, 62), C(58, 64, 62));
  track.RoundRect(1, 1, 95, 11, 2, C(8, 10, 12), C(13, 16, 18));
  save(track, "bar-track", 4, 0, 4, 0);

  Image health(16, 6);
  health.RoundRect(0, 0, 16, 6, 0, C(178, 76, 62), C(128, 48, 40));
  save(health, "bar-health", 0, 0, 0, 0, false);
  Image progress(16, 6);
  progress.RoundRect(0, 0, 16, 6, 0, C(128, 172, 150), C(88, 126, 108));
  save(progress, "bar-progress", 0, 0, 0, 0, false);

  std::ofstream json(folder / "skin.json", std::ios::binary | std::ios::trunc);
  json << "{\n  \"assets\": [\n";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    // Ids and paths are written without JSON escaping, so they must hold no quotes or backslashes.
    json << "    {\"id\": \"" << e.id << "\", \"path\": \"" << e.path << "\"";
    if (e.insets) {
      json << ", \"sliceInsets\": [" << e.left << ", " << e.top << ", " << e.right << ", " << e.bottom << "]";
    }
    json << "}" << (i + 1 < entries.size() ? "," : "") << "\n";
  }
  json << "  ]\n}\n";
  // Closed before the test, so that a failure in writing out the buffer shows in the stream's
  // state.
  json.close();
  if (!json || !ok) {
    std::cerr << "generate_art: could not write the art into " << folder << "\n";
    return 1;
  }
  return 0;
}
