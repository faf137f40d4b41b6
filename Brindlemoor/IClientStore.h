#pragma once
// The client's local store: named text files in one folder ("session.json",
// "guide.json"), its only persistent local data.
#include <optional>
#include <string>

namespace Brindlemoor {

class IClientStore {
 public:
  virtual ~IClientStore() = default;
  // The file's whole text, or none when there is no such file. File-system
  // errors throw (std::system_error or std::runtime_error).
  virtual std::optional<std::string> Read(const std::string& name) = 0;
  // Replaces the file's whole content with text (UTF-8 without byte-order
  // mark), creating the folder when missing. Throws on failure.
  virtual void Write(const std::string& name, const std::string& text) = 0;
  // Deletes the file when it exists; does nothing otherwise. Throws on failure.
  virtual void Delete(const std::string& name) = 0;
};

}  // namespace Brindlemoor
