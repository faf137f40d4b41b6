#pragma once
// Where the session token lives. "session.json" holds the company id in plain
// form and, in place of the token, a reference into a token store:
//
//   "stored:secret-service:<id>"   the desktop's Secret Service (libsecret)
//   "stored:file:<id>"             a 0600 file <id> in a 0700 folder
//
// A token without one of these prefixes (an old file, or one written by hand)
// is used unchanged. The store is chosen once: the Secret Service when a
// session bus is there and it answers, otherwise the file folder.
#include <memory>
#include <string>

namespace Brindlemoor {

class ITokenStore {
 public:
  virtual ~ITokenStore() = default;
  // Stores the token; returns the reference written into the session file.
  // Throws std::exception with a message when it cannot be kept.
  virtual std::string Protect(const std::string& token) = 0;
  // The token a reference stands for; a plain token comes back unchanged.
  // Throws when the reference names a token that is gone or unreadable.
  virtual std::string Unprotect(const std::string& stored) = 0;
  // Forgets the token a reference names (nothing for a plain token); never throws.
  virtual void Forget(const std::string& stored) noexcept = 0;
};

// A token store over 0600 files in a 0700 folder (created when missing; an
// existing folder is narrowed to 0700).
class FileTokenStore final : public ITokenStore {
 public:
  explicit FileTokenStore(std::string folder);
  std::string Protect(const std::string& token) override;
  std::string Unprotect(const std::string& stored) override;
  void Forget(const std::string& stored) noexcept override;

 private:
  std::string folder_;
};

// The Secret Service when available, otherwise files in
// $XDG_DATA_HOME/Brindlemoor/tokens (~/.local/share when unset). Both kinds of
// reference are read by it, whichever it writes.
std::shared_ptr<ITokenStore> UserTokenStore();

// True when the text is a store reference rather than a plain token.
bool IsStoredTokenReference(const std::string& stored);

}  // namespace Brindlemoor
