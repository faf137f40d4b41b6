// Lays figure images out on the dirt road's colour at the heights the field
// draws them, trimmed and box-filtered the way the art library does, so that
// the art can be judged at its real size: in bands of ten images, one row per
// height.
//
// Usage: contact_sheet <output.png> <height>[,<height>...] <image.png>...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
#include "StbImageWrite.h"

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // straight alpha
};

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

// The smallest rectangle of pixels with alpha 32 or more; the whole image when none.
Box Visible(const Image& image) {
  int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] > 31) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    }
  }
  if (x1 < 0) return {0, 0, image.width, image.height};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Box filter into premultiplied colour, then composited over the background.
void Blit(const Image& image, Box b, int dw, int dh, std::vector<std::uint8_t>& sheet, int sheetWidth, int left,
          int top) {
  for (int i = 0; i < dh; ++i) {
    const int ya = b.y + static_cast<int>(static_cast<long long>(i) * b.h / dh);
    const int yb = std::max(ya + 1, b.y + static_cast<int>(static_cast<long long>(i + 1) * b.h / dh));
    for (int j = 0; j < dw; ++j) {
      const int xa = b.x + static_cast<int>(static_cast<long long>(j) * b.w / dw);
      const int xb = std::max(xa + 1, b.x + static_cast<int>(static_cast<long long>(j + 1) * b.w / dw));
      double r = 0, g = 0, bl = 0, a = 0;
      int n = 0;
      for (int y = ya; y < yb; ++y) {
        for (int x = xa; x < xb; ++x) {
          const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
          r += p[0] * p[3] / 255.0, g += p[1] * p[3] / 255.0, bl += p[2] * p[3] / 255.0, a += p[3];
          ++n;
        }
      }
      r /= n, g /= n, bl /= n, a /= n;
      std::uint8_t* q = &sheet[(static_cast<std::size_t>(top + i) * sheetWidth + left + j) * 3];
      const double keep = 1 - a / 255.0;
      q[0] = static_cast<std::uint8_t>(std::clamp(r + q[0] * keep + 0.5, 0.0, 255.0));
      q[1] = static_cast<std::uint8_t>(std::clamp(g + q[1] * keep + 0.5, 0.0, 255.0));
      q[2] = static_cast<std::uint8_t>(std::clamp(bl + q[2] * keep + 0.5, 0.0, 255.0));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: contact_sheet <output.png> <height>[,<height>...] <image.png>...\n");
    return 2;
  }
  std::vector<int> heights;
  std::stringstream list(argv[2]);
  for (std::string item; std::getline(list, item, ',');) heights.push_back(std::max(1, std::atoi(item.c_str())));
  std::vector<Image> images;
  for (int i = 3; i < argc; ++i) {
    Image image;
    int channels = 0;
    stbi_uc* data = stbi_load(argv[i], &image.width, &image.height, &channels, 4);
    if (!data) {
      std::fprintf(stderr, "contact_sheet: cannot read %s\n", argv[i]);
      return 1;
    }
    image.rgba.assign(data, data + static_cast<std::size_t>(image.width) * image.height * 4);
    stbi_image_free(data);
    images.push_back(std::move(image));
  }
  // Bands of ten images, each band one row per height.
  const int gap = 6, perBand = 10;
  const int tallest = *std::max_element(heights.begin(), heights.end());
  std::vector<Box> boxes;
  std::vector<int> columns;  // the widest drawn width of each image
  for (const Image& image : images) {
    const Box b = Visible(image);
    boxes.push_back(b);
    columns.push_back(std::max(1, static_cast<int>(static_cast<double>(b.w) * tallest / b.h + 0.5)));
  }
  const int bands = static_cast<int>((images.size() + perBand - 1) / perBand);
  std::vector<int> slot(perBand, 1);  // column widths, shared by the bands
  for (std::size_t k = 0; k < images.size(); ++k) slot[k % perBand] = std::max(slot[k % perBand], columns[k]);
  int width = gap;
  for (int c : slot) width += c + gap;
  int bandHeight = gap;
  for (int h : heights) bandHeight += h + gap;
  const int height = bands * bandHeight + gap;
  std::vector<std::uint8_t> sheet(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < sheet.size(); i += 3) sheet[i] = 123, sheet[i + 1] = 96, sheet[i + 2] = 65;  // dirt road
  for (std::size_t k = 0; k < images.size(); ++k) {
    const int band = static_cast<int>(k / perBand), column = static_cast<int>(k % perBand);
    int left = gap;
    for (int c = 0; c < column; ++c) left += slot[c] + gap;
    int top = band * bandHeight + gap;
    for (int h : heights) {
      const int w = std::max(1, static_cast<int>(static_cast<double>(boxes[k].w) * h / boxes[k].h + 0.5));
      Blit(images[k], boxes[k], std::min(w, slot[column]), h, sheet, width, left, top);
      top += h + gap;
    }
  }
  return stbi_write_png(argv[1], width, height, 3, sheet.data(), width * 3) ? 0 : 1;
}
