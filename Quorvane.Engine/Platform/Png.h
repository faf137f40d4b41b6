#pragma once
// PNG decoding to 8-bit RGBA (over stb_image) and PNG encoding of colours, row
// by row (over zlib's deflate).
#include <cstdint>
#include <functional>
#include <memory>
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

// Encodes an image of 8-bit RGBA as it is given, a few rows at a time from the
// top: each row is filtered (the filter of the five that leaves the smallest
// sum of bytes, read as signed) and deflated as it comes, and the compressed
// bytes go to the sink in IDAT chunks of at most ChunkBytes. What it holds is
// two rows and the deflate state, never the whole image or its compressed form.
class PngWriter {
 public:
  using Sink = std::function<void(std::span<const std::uint8_t>)>;
  static constexpr std::size_t ChunkBytes = 1 << 16;

  // Writes the signature and the header. Throws std::invalid_argument unless
  // both sizes are positive.
  PngWriter(int width, int height, Sink sink);
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // The next whole rows of Width colours each, at most the rows still to come
  // (std::invalid_argument otherwise).
  void WriteRows(std::span<const Color> rows);
  // After the last row: the rest of the compressed stream and the end chunk.
  // Throws std::logic_error while rows are missing.
  void Finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Encodes width x height colours (row by row from the top) as PNG bytes.
std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const Color> colors);

// Encodes and writes to path, creating or overwriting the file. File errors
// (no such folder, no permission) throw std::system_error.
void WritePng(const std::string& path, int width, int height, std::span<const Color> colors);
// The same, with the rows read from rows(top, count, colors) a band at a time
// (count x width colours each), so that the image is never held whole.
void WritePng(const std::string& path, int width, int height,
              const std::function<void(int top, int count, std::vector<Color>& colors)>& rows);

}  // namespace Quorvane::Engine
