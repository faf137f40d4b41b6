#pragma once
// PNG decoding to 8-bit RGBA and PNG encoding of colour arrays (over stb_image
// and stb_image_write).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Quorvane.Engine/Color.h"

namespace Quorvane::Engine {

// Width x Height pixels of 8-bit red, green, blue and straight (not
// premultiplied) alpha, row by row from the top: four bytes a pixel.
struct DecodedImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;
};

// The largest width or height accepted from a file; larger images are refused
// rather than allocated.
constexpr int MaxImageDimension = 8192;

// Decodes a PNG file's bytes to four components whatever the file holds. Throws
// std::runtime_error when the bytes are not a PNG image that decodes.
DecodedImage DecodePng(std::span<const std::uint8_t> bytes);

// Encodes width x height colours (row by row from the top) as PNG bytes.
std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const Color> colors);

// Encodes and writes to path, creating or overwriting the file. File errors
// (no such folder, no permission) throw std::system_error.
void WritePng(const std::string& path, int width, int height, std::span<const Color> colors);

}  // namespace Quorvane::Engine
