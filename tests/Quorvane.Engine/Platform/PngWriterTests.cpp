// The PNG writer: images given a few rows at a time decode to the same pixels
// whatever their size or the bands they came in; misuse is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

#include "Quorvane.Engine/Platform/Png.h"

namespace Quorvane::Engine {
namespace {

// w x h colours from a seeded stream: noise (which deflates badly, so that the
// stream spans several chunks) or, when smooth, gradients with every alpha.
std::vector<Color> Pixels(int w, int h, bool smooth, std::uint32_t seed) {
  // The same seed gives the same picture on each run, so a failing case can be repeated.
  std::mt19937 random(seed);
  std::vector<Color> colors(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const auto r = random();
      // One random number is drawn per pixel in both modes. The noise uses its four bytes as the
      // four channels; the gradient uses only its lowest bit, to jitter alpha. At x = 40, y = 100
      // the gradient gives 280 % 256 = 24, 300 % 256 = 44, 140, and an alpha of 160 or 161 from
      // 4000 % 256.
      colors[static_cast<std::size_t>(y) * w + x] =
          smooth ? Color((x * 7) % 256, (y * 3) % 256, (x + y) % 256, static_cast<int>((x * y + r % 2) % 256))
                 : Color(static_cast<int>(r & 255), static_cast<int>(r >> 8 & 255), static_cast<int>(r >> 16 & 255),
                         static_cast<int>(r >> 24));
    }
  }
  return colors;
}

// Unpacks the decoder's four bytes per pixel into colours. Their number comes from the byte buffer
// and not from w * h, so a buffer of the wrong length shows up as a difference when the caller
// compares.
std::vector<Color> Decoded(const std::vector<std::uint8_t>& bytes, int& w, int& h) {
  const DecodedImage image = DecodePng(bytes);
  w = image.Width;
  h = image.Height;
  std::vector<Color> colors(image.Pixels.size() / 4);
  for (std::size_t i = 0; i < colors.size(); ++i) {
    const std::uint8_t* p = image.Pixels.data() + i * 4;
    colors[i] = Color(p[0], p[1], p[2], p[3]);
  }
  return colors;
}

TEST(PngWriter, EverySizeAndBandingDecodesToTheSamePixels) {
  struct Case {
    int W, H;
    bool Smooth;
    std::vector<int> Bands;  // rows a call, repeated; empty: all at once
  };
  // The band lists repeat until the rows run out: 7 x 5 with {2, 3} goes in as 2 and 3 rows, 1359
  // x 4 with {1, 2} as 1, 2 and 1, and 2 x 1000 with {999, 1} leaves a single row for the last
  // call.
  const Case cases[] = {
      {1, 1, false, {}},       {1, 1, true, {1}},          {3, 2, false, {1}},      {7, 5, true, {2, 3}},
      {257, 3, false, {}},     {1, 300, true, {7}},        {1359, 4, true, {1, 2}}, {301, 301, false, {64}},
      {1360, 860, true, {48}}, {2, 1000, false, {999, 1}},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.W) + " x " + std::to_string(c.H);
    const std::vector<Color> colors = Pixels(c.W, c.H, c.Smooth, static_cast<std::uint32_t>(c.W * 31 + c.H));
    std::vector<std::uint8_t> bytes;
    std::size_t largestWrite = 0;
    // The sink copies each part as it arrives and remembers the largest, which is checked against
    // the chunk limit below.
    PngWriter writer(c.W, c.H, [&](std::span<const std::uint8_t> part) {
      bytes.insert(bytes.end(), part.begin(), part.end());
      largestWrite = std::max(largestWrite, part.size());
    });
    const std::span<const Color> all(colors);
    if (c.Bands.empty()) {
      writer.WriteRows(all);
    } else {
      std::size_t band = 0;
      for (int top = 0; top < c.H;) {
        // The last band is cut to the rows that are left: 301 rows in bands of 64 make four full
        // bands and one of 45.
        const int rows = std::min(c.Bands[band++ % c.Bands.size()], c.H - top);
        writer.WriteRows(all.subspan(static_cast<std::size_t>(top) * c.W, static_cast<std::size_t>(rows) * c.W));
        top += rows;
      }
    }
    // Finish must come before decoding, since only then is the stream complete.
    writer.Finish();
    int w = 0, h = 0;
    const std::vector<Color> back = Decoded(bytes, w, h);
    EXPECT_EQ(w, c.W) << what;
    EXPECT_EQ(h, c.H) << what;
    EXPECT_TRUE(back == colors) << what << ": the pixels differ";
    EXPECT_LE(largestWrite, PngWriter::ChunkBytes) << what << ": the stream goes out in chunks";
    // Comparing the bytes, not just the pixels, also shows that the banding leaves no trace in the
    // compressed stream.
    EXPECT_EQ(EncodePng(c.W, c.H, colors), bytes) << what << ": EncodePng is the same writer";
  }
}

TEST(PngWriter, MisuseIsRefused) {
  const auto sink = [](std::span<const std::uint8_t>) {};
  EXPECT_THROW(PngWriter(0, 1, sink), std::invalid_argument);
  EXPECT_THROW(PngWriter(1, -1, sink), std::invalid_argument);
  PngWriter writer(2, 2, sink);
  // Three colours in an image two wide are one and a half rows.
  const std::vector<Color> three(3);
  EXPECT_THROW(writer.WriteRows(three), std::invalid_argument) << "not whole rows";
  const std::vector<Color> row(2);
  writer.WriteRows(row);
  // The refused Finish must leave the writer usable: the missing row is written further down and
  // the second Finish succeeds.
  EXPECT_THROW(writer.Finish(), std::logic_error) << "a row is missing";
  // Four colours are two rows; with one already written that would make three of two. The call
  // must take in none of them, or the single row after it would no longer fit.
  const std::vector<Color> two(4);
  EXPECT_THROW(writer.WriteRows(two), std::invalid_argument) << "more rows than the image has";
  writer.WriteRows(row);
  writer.Finish();
  EXPECT_THROW(writer.WriteRows(row), std::invalid_argument) << "finished";
  EXPECT_THROW(EncodePng(2, 2, three), std::invalid_argument);
}

// The band reader hands WritePng the rows in order, a band at a time; its file
// decodes to them, and a reader that gives the wrong count is refused.
TEST(PngWriter, WritePngReadsBandsInOrder) {
  const int w = 1360, h = 860;
  const std::vector<Color> colors = Pixels(w, h, true, 5);
  const auto path = std::filesystem::temp_directory_path() / "quorvane-engine-png-bands.png";
  int next = 0;
  int largest = 0;
  // Checking top against the end of the previous band proves that the bands start at 0 and neither
  // overlap nor leave a gap.
  WritePng(path.string(), w, h, [&](int top, int count, std::vector<Color>& out) {
    EXPECT_EQ(top, next);
    next = top + count;
    largest = std::max(largest, count);
    out.assign(colors.begin() + static_cast<std::ptrdiff_t>(top) * w,
               colors.begin() + static_cast<std::ptrdiff_t>(top + count) * w);
  });
  EXPECT_EQ(next, h);
  EXPECT_LT(largest, h) << "never the whole image at once";
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  int dw = 0, dh = 0;
  EXPECT_TRUE(Decoded(bytes, dw, dh) == colors);
  // Three colours can't fill any band of an image 1360 wide. This writes to the same path, so the
  // file is removed only afterwards.
  EXPECT_THROW(WritePng(path.string(), w, h, [](int, int, std::vector<Color>& out) { out.assign(3, Color()); }),
               std::runtime_error);
  std::filesystem::remove(path);
  // The reader gives the right count here, so what fails is the file in a folder that doesn't
  // exist. std::system_error derives from std::runtime_error, so this asks for more than the check
  // above.
  EXPECT_THROW(
      WritePng("/nonexistent-folder/x.png", 1, 1, [](int, int, std::vector<Color>& out) { out.assign(1, Color()); }),
      std::system_error);
}

}  // namespace
}  // namespace Quorvane::Engine
