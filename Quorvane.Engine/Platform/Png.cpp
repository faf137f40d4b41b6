#include "Quorvane.Engine/Platform/Png.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <system_error>

// The stb implementations live in this one translation unit. Only the PNG
// decoder is compiled in: art is PNG and nothing else is accepted.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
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
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Quorvane::Engine {

static_assert(MaxImageDimension == STBI_MAX_DIMENSIONS);

DecodedImage DecodePng(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) throw std::runtime_error("image file is too large");
  int width = 0;
  int height = 0;
  int channels = 0;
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
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  image.Pixels.assign(data.get(), data.get() + size);
  return image;
}

std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const Color> colors) {
  if (width <= 0 || height <= 0 ||
      colors.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    throw std::invalid_argument("PNG size does not match its pixels");
  }
  static_assert(sizeof(Color) == 4, "Color must be four packed bytes");
  std::vector<std::uint8_t> out;
  auto append = [](void* context, void* data, int size) {
    auto* target = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    target->insert(target->end(), bytes, bytes + size);
  };
  const int ok = stbi_write_png_to_func(append, &out, width, height, 4, colors.data(), width * 4);
  if (ok == 0) throw std::runtime_error("PNG encoding failed");
  return out;
}

void WritePng(const std::string& path, int width, int height, std::span<const Color> colors) {
  const std::vector<std::uint8_t> bytes = EncodePng(width, height, colors);
  char buffer[4096];  // outlives the stream that uses it
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::system_error(errno, std::generic_category(), "cannot create '" + path + "'");
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, std::fclose);
  std::setvbuf(file, buffer, _IOFBF, sizeof buffer);
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    throw std::system_error(errno, std::generic_category(), "cannot write '" + path + "'");
  }
  if (std::fflush(file) != 0) throw std::system_error(errno, std::generic_category(), "cannot write '" + path + "'");
  std::FILE* raw = closer.release();
  if (std::fclose(raw) != 0) throw std::system_error(errno, std::generic_category(), "cannot write '" + path + "'");
}

}  // namespace Quorvane::Engine
