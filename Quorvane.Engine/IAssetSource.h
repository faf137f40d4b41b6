#pragma once
// The read-only store of art files, addressed by relative paths with "/" as the
// separator ("interface/skin.json", "fonts/spectral/spectral-regular.ttf").
// Called from the main thread and from art builders on the thread pool at the
// same time: implementations hold no mutable state, and every Open returns a
// stream of its own, which the caller owns.
#include <cstdint>
#include <istream>
#include <memory>
#include <string_view>
#include <vector>

namespace Quorvane::Engine {

class IAssetSource {
 public:
  virtual ~IAssetSource() = default;
  virtual bool Exists(std::string_view path) const = 0;
  // A missing or unreadable file throws (std::system_error or std::invalid_argument).
  virtual std::unique_ptr<std::istream> Open(std::string_view path) const = 0;
};

// Everything that is left in the stream.
std::vector<std::uint8_t> ReadAll(std::istream& stream);

}  // namespace Quorvane::Engine
