#pragma once
// JsonError: the one exception of the JSON layer. Every failed parse, every
// typed read that meets a value it cannot take, and every write of a value JSON
// cannot hold raises it. It says what is wrong (Reason), where in the document
// (Path, as "$.troops[3].name") and at which byte of the input (Offset).
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace Brindlemoor {

// The deepest nesting of objects and arrays the reader takes and the writer
// writes: a document the client writes always reads back.
inline constexpr std::size_t JsonMaxDepth = 64;

class JsonError : public std::runtime_error {
 public:
  // A read error at a place in the document.
  JsonError(std::string reason, std::string path, std::size_t offset)
      : std::runtime_error(Compose(reason, path, offset)),
        reason_(std::move(reason)),
        path_(std::move(path)),
        offset_(offset),
        hasPlace_(true) {}
  // An error without a place in a document (a write of a non-finite number).
  explicit JsonError(std::string reason) : std::runtime_error(reason), reason_(std::move(reason)) {}

  const std::string& Reason() const noexcept { return reason_; }
  // "$" for the root; empty for an error without a place.
  const std::string& Path() const noexcept { return path_; }
  // Byte offset in the input of the value (or token) at fault.
  std::size_t Offset() const noexcept { return offset_; }
  bool HasPlace() const noexcept { return hasPlace_; }

 private:
  static std::string Compose(const std::string& reason, const std::string& path, std::size_t offset) {
    return reason + " (at " + path + ", byte " + std::to_string(offset) + ")";
  }
  std::string reason_;
  std::string path_;
  std::size_t offset_ = 0;
  bool hasPlace_ = false;
};

}  // namespace Brindlemoor
