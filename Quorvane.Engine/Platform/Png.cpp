/*
 * Turns PNG bytes into RGBA pixels through stb_image, and colours into a PNG stream through zlib.
 * On the way out, WriteRows gives each row to Impl::Row, which picks a filter; Deflate compresses
 * the result into a fixed buffer, and WriteChunk frames each full buffer for the sink. EncodePng
 * and both forms of WritePng drive this same writer and differ in where rows come from and where
 * bytes go. The constructor already sends the signature and header, so rows must follow from the
 * top, and Finish must come last to complete the stream.
 */
#include "Quorvane.Engine/Platform/Png.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <system_error>

// The stb implementation lives in this one translation unit. Only the PNG
// decoder is compiled in: art is PNG and nothing else is accepted.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
// Has to be defined before stb_image.h is included, since the decoder takes its size limit from
// it.
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wshadow"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Quorvane::Engine {

// Ties the public limit to the decoder's: changing one without the other stops the build.
static_assert(MaxImageDimension == STBI_MAX_DIMENSIONS);

DecodedImage DecodePng(std::span<const std::uint8_t> bytes) {
  // The decoder takes the length as an int, so larger input is refused before the cast below could
  // cut it short.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) throw std::runtime_error("image file is too large");
  int width = 0;
  int height = 0;
  int channels = 0;
  // The final 4 asks for RGBA output, while channels receives the file's own count and is not
  // used. The smart pointer frees the decoder's buffer even if copying the pixels throws.
  std::unique_ptr<stbi_uc, void (*)(void*)> data(
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4),
      stbi_image_free);
  if (!data) {
    const char* reason = stbi_failure_reason();
    throw std::runtime_error(std::string("image does not decode as PNG: ") + (reason != nullptr ? reason : "unknown"));
  }
  DecodedImage image;
  image.Width = width;
  image.Height = height;
  // Both sides are at most 8192, so this is at most 268435456 bytes.
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  image.Pixels.assign(data.get(), data.get() + size);
  return image;
}

namespace {

// PNG stores its numbers with the high byte first: 1360 becomes 00 00 05 50 in hex.
void PutU32(std::uint8_t* at, std::uint32_t v) {
  at[0] = static_cast<std::uint8_t>(v >> 24);
  at[1] = static_cast<std::uint8_t>(v >> 16);
  at[2] = static_cast<std::uint8_t>(v >> 8);
  at[3] = static_cast<std::uint8_t>(v);
}

// The Paeth predictor of the PNG filters.
std::uint8_t Paeth(int a, int b, int c) {
  // Worked in int, because p may fall below 0 or pass 255. With a = 10, b = 20 and c = 12, p is 18
  // and the distances are 8, 2 and 6, so b is chosen. Ties go to a, then b, an order decoders rely
  // on to undo the filter.
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
  return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

}  // namespace

// The state of one encoding. Stream writes straight into Chunk, so the number of bytes waiting
// there is ChunkBytes less avail_out and is not stored apart. zlib's own state points back at
// Stream, so an Impl must not move once the stream is open; it stays in place on the heap behind
// impl_.
struct PngWriter::Impl {
  int Width = 0;
  int Height = 0;
  int Rows = 0;  // given so far
  bool Finished = false;
  Sink Out;
  z_stream Stream{};
  // True from deflateInit to deflateEnd, so zlib's memory is freed once, also when an encoding is
  // dropped halfway.
  bool StreamOpen = false;
  std::vector<std::uint8_t> Previous;                 // the last row's bytes (zero above the first)
  std::array<std::vector<std::uint8_t>, 5> Filtered;  // the row under each filter, its filter byte first
  std::vector<std::uint8_t> Chunk;                    // length, "IDAT", up to ChunkBytes, CRC

  ~Impl() {
    if (StreamOpen) deflateEnd(&Stream);
  }

  void WriteChunk(const char* type, const std::uint8_t* data, std::size_t size) {
    std::uint8_t head[8];
    PutU32(head, static_cast<std::uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    // The CRC covers the type and the data but not the length, so it starts at head + 4.
    uLong crc = crc32(0L, head + 4, 4);
    // For a chunk without data the call must be skipped: crc32 given a null buffer returns its
    // start value and would lose the CRC of the type.
    if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
    std::uint8_t tail[4];
    PutU32(tail, static_cast<std::uint32_t>(crc));
    Out(std::span<const std::uint8_t>(head, 8));
    if (size > 0) Out(std::span<const std::uint8_t>(data, size));
    Out(std::span<const std::uint8_t>(tail, 4));
  }

  // Deflates the bytes (flush: Z_NO_FLUSH or, at the end, Z_FINISH) and
  // writes every chunk that fills.
  void Deflate(const std::uint8_t* data, std::size_t size, int flush) {
    // zlib declares its input pointer non-const but only reads through it.
    Stream.next_in = const_cast<Bytef*>(data);
    Stream.avail_in = static_cast<uInt>(size);
    for (;;) {
      const std::size_t used = ChunkBytes - Stream.avail_out;
      // A full buffer is sent before deflate runs, so deflate has room to write on each pass.
      if (Stream.avail_out == 0) {
        WriteChunk("IDAT", Chunk.data(), used);
        Stream.next_out = Chunk.data();
        Stream.avail_out = static_cast<uInt>(ChunkBytes);
      }
      const int result = deflate(&Stream, flush);
      if (result == Z_STREAM_END) {
        // The last chunk is usually only partly filled and is sent at its real length.
        const std::size_t left = ChunkBytes - Stream.avail_out;
        if (left > 0) WriteChunk("IDAT", Chunk.data(), left);
        return;
      }
      // Z_BUF_ERROR only means that no progress was possible, as when the input ran out just as
      // the buffer filled; the loop goes on.
      if (result != Z_OK && result != Z_BUF_ERROR) throw std::runtime_error("PNG encoding failed");
      // Row refills its buffers for the next row, so all input must be consumed before returning.
      // A full buffer takes another pass, since zlib may still hold output for it.
      if (flush == Z_NO_FLUSH && Stream.avail_in == 0 && Stream.avail_out > 0) return;
    }
  }

  void Row(const std::uint8_t* row) {
    const std::size_t n = static_cast<std::size_t>(Width) * 4;
    const std::uint8_t* up = Previous.data();
    for (std::size_t f = 0; f < 5; ++f) Filtered[f][0] = static_cast<std::uint8_t>(f);
    for (std::size_t i = 0; i < n; ++i) {
      // a is the same channel of the pixel to the left, b of the one above, c of the one above
      // left. Four bytes make a pixel, so the first four have no left neighbour and use 0.
      const int a = i >= 4 ? row[i - 4] : 0;
      const int b = up[i];
      const int c = i >= 4 ? up[i - 4] : 0;
      const int x = row[i];
      Filtered[0][i + 1] = static_cast<std::uint8_t>(x);
      // Differences wrap modulo 256, which the decoder's addition undoes: 3 - 5 is stored as 254.
      Filtered[1][i + 1] = static_cast<std::uint8_t>(x - a);
      Filtered[2][i + 1] = static_cast<std::uint8_t>(x - b);
      // The sum is taken in int so that it keeps its ninth bit: 200 and 100 average to 150.
      Filtered[3][i + 1] = static_cast<std::uint8_t>(x - ((a + b) >> 1));
      Filtered[4][i + 1] = static_cast<std::uint8_t>(x - Paeth(a, b, c));
    }
    std::size_t best = 0;
    std::uint64_t bestSum = UINT64_MAX;
    for (std::size_t f = 0; f < 5; ++f) {
      std::uint64_t sum = 0;
      // Starts at 1 to leave out the filter byte. Read as signed, 254 counts as 2, so small
      // differences either way score low.
      for (std::size_t i = 1; i <= n; ++i)
        sum += static_cast<std::uint64_t>(std::abs(static_cast<std::int8_t>(Filtered[f][i])));
      // On a tie the lower filter number stays: a row of zeros under a row of zeros keeps filter
      // 0.
      if (sum < bestSum) {
        bestSum = sum;
        best = f;
      }
    }
    Deflate(Filtered[best].data(), n + 1, Z_NO_FLUSH);
    // The filters predict from unfiltered bytes, so the raw row is kept. This must follow the
    // filter loop, which reads the old row through up.
    std::memcpy(Previous.data(), row, n);
  }
};

PngWriter::PngWriter(int width, int height, Sink sink) : impl_(std::make_unique<Impl>()) {
  // The upper bound keeps a filtered row, width * 4 + 1 bytes, within an int.
  if (width <= 0 || height <= 0 || width > (INT_MAX - 1) / 4) throw std::invalid_argument("PNG size must be positive");
  Impl& m = *impl_;
  m.Width = width;
  m.Height = height;
  m.Out = std::move(sink);
  const std::size_t n = static_cast<std::size_t>(width) * 4;
  m.Previous.assign(n, 0);
  for (auto& f : m.Filtered) f.assign(n + 1, 0);
  // Holds compressed data alone; WriteChunk builds the length, type and CRC on the stack.
  m.Chunk.resize(ChunkBytes);
  if (deflateInit(&m.Stream, Z_DEFAULT_COMPRESSION) != Z_OK) throw std::runtime_error("PNG encoding failed");
  m.StreamOpen = true;
  // Must be set before the first Deflate, which would take an avail_out of 0 for a full buffer and
  // send it.
  m.Stream.next_out = m.Chunk.data();
  m.Stream.avail_out = static_cast<uInt>(ChunkBytes);
  static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  m.Out(std::span<const std::uint8_t>(signature, 8));
  std::uint8_t header[13];
  PutU32(header, static_cast<std::uint32_t>(width));
  PutU32(header + 4, static_cast<std::uint32_t>(height));
  header[8] = 8;   // bits a channel
  header[9] = 6;   // RGBA
  header[10] = 0;  // deflate
  header[11] = 0;  // the five filters
  header[12] = 0;  // not interlaced
  m.WriteChunk("IHDR", header, sizeof header);
}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
PngWriter::~PngWriter() = default;

void PngWriter::WriteRows(std::span<const Color> rows) {
  static_assert(sizeof(Color) == 4, "Color must be four packed bytes");
  Impl& m = *impl_;
  const std::size_t w = static_cast<std::size_t>(m.Width);
  // Rows never passes Height, so the difference is not negative. An empty span is accepted before
  // Finish and writes nothing.
  if (m.Finished || rows.size() % w != 0 || rows.size() / w > static_cast<std::size_t>(m.Height - m.Rows)) {
    throw std::invalid_argument("PNG rows do not match the image");
  }
  // Bytes go out in memory order, which the header declares to be red, green, blue, alpha.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(rows.data());
  for (std::size_t r = 0; r < rows.size() / w; ++r) {
    m.Row(bytes + r * w * 4);
    ++m.Rows;
  }
}

void PngWriter::Finish() {
  Impl& m = *impl_;
  if (m.Finished) return;
  if (m.Rows != m.Height) throw std::logic_error("PNG rows are missing");
  // No input is left to give; this makes zlib write out all it still holds, which must precede the
  // end chunk.
  m.Deflate(nullptr, 0, Z_FINISH);
  deflateEnd(&m.Stream);
  m.StreamOpen = false;
  m.WriteChunk("IEND", nullptr, 0);
  m.Finished = true;
}

std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const Color> colors) {
  if (width <= 0 || height <= 0 ||
      colors.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    throw std::invalid_argument("PNG size does not match its pixels");
  }
  std::vector<std::uint8_t> out;
  PngWriter writer(width, height,
                   [&out](std::span<const std::uint8_t> bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); });
  writer.WriteRows(colors);
  writer.Finish();
  return out;
}

namespace {

// Writes to path what write hands its sink, through a buffered file; file
// errors throw std::system_error.
void WriteFile(const std::string& path, const std::function<void(const PngWriter::Sink&)>& write) {
  char buffer[4096];  // outlives the stream that uses it
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::system_error(errno, std::generic_category(), "cannot create '" + path + "'");
  // Closes the file if write throws; what was written until then stays at path.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, std::fclose);
  std::setvbuf(file, buffer, _IOFBF, sizeof buffer);
  write([&](std::span<const std::uint8_t> bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
      throw std::system_error(errno, std::generic_category(), "cannot write '" + path + "'");
    }
  });
  if (std::fflush(file) != 0) throw std::system_error(errno, std::generic_category(), "cannot write '" + path + "'");
  // Released first so that the file is not closed twice, and closed by hand because a write error
  // may only show at this point.
  std::FILE* raw = closer.release();
  if (std::fclose(raw) != 0) throw std::system_error(errno, std::generic_category(), "cannot write '" + path + "'");
}

// Rows a band reads: about 256 KiB of colours.
int BandRows(int width) { return std::max(1, (1 << 16) / std::max(1, width)); }

}  // namespace

void WritePng(const std::string& path, int width, int height, std::span<const Color> colors) {
  // Checked before WriteFile opens the path, so a wrong size does not empty an existing file.
  if (width <= 0 || height <= 0 ||
      colors.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    throw std::invalid_argument("PNG size does not match its pixels");
  }
  WriteFile(path, [&](const PngWriter::Sink& sink) {
    PngWriter writer(width, height, sink);
    writer.WriteRows(colors);
    writer.Finish();
  });
}

void WritePng(const std::string& path, int width, int height,
              const std::function<void(int top, int count, std::vector<Color>& colors)>& rows) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("PNG size must be positive");
  WriteFile(path, [&](const PngWriter::Sink& sink) {
    PngWriter writer(width, height, sink);
    // For 1360 x 860 a band is 65536 / 1360 = 48 rows, which makes 17 full bands and a last one of
    // 44.
    const int band = BandRows(width);
    std::vector<Color> colors;
    for (int top = 0; top < height; top += band) {
      const int count = std::min(band, height - top);
      rows(top, count, colors);
      // WriteRows would accept a band that is a whole row short, and the gap would only show in
      // Finish, so the exact count is checked here.
      if (colors.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(count)) {
        throw std::runtime_error("the rows read back do not match the image");
      }
      writer.WriteRows(colors);
    }
    writer.Finish();
  });
}

}  // namespace Quorvane::Engine
