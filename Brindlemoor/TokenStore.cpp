// The token store: libsecret over the Secret Service, or 0600 files.
#include "Brindlemoor/TokenStore.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "Brindlemoor/ClientPayload.h"
#include "Brindlemoor/FileClientStore.h"
#include "Quorvane.Core/Guid.h"

namespace Brindlemoor {
namespace {

// These prefixes are written into session files, so changing one turns references already saved
// into what looks like plain tokens. Neither is a prefix of the other, so the order of the tests
// does not matter.
constexpr std::string_view SecretPrefix = "stored:secret-service:";
constexpr std::string_view FilePrefix = "stored:file:";

bool HasPrefix(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// A reference id: 32 hexadecimal digits, nothing that could leave the folder.
bool ValidId(std::string_view id) {
  // Upper-case digits and dashes are refused, so the ids Protect makes must stay in this form for
  // their files to be found again.
  if (id.size() != 32) return false;
  for (const char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Storing, lookup and clearing share this one schema. Its name is matched as well as the id,
// because SECRET_SCHEMA_NONE does not switch name matching off; a new name would hide the tokens
// already stored. The entry with a null name ends the attribute list.
const SecretSchema* Schema() {
  static const SecretSchema schema = {
      "org.brindlemoor.SessionToken",
      SECRET_SCHEMA_NONE,
      {{"id", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  return &schema;
}

// Takes ownership of the error: the message is copied out before the error is freed, and the
// caller must not touch it afterwards. A null error gives the fallback.
std::string TakeError(GError* error, const char* fallback) {
  std::string message = error && error->message ? error->message : fallback;
  if (error) g_error_free(error);
  return message;
}

// Writes new tokens to the Secret Service and passes every reference without its prefix to the
// file store, which also handles plain tokens.
class SecretServiceTokenStore final : public ITokenStore {
 public:
  explicit SecretServiceTokenStore(std::shared_ptr<ITokenStore> files) : files_(std::move(files)) {}

  std::string Protect(const std::string& token) override {
    // Each call makes a new id, so storing again adds an entry and leaves the earlier one until
    // Forget is called with its reference.
    const std::string id = Quorvane::Core::NewGuid();
    GError* error = nullptr;
    const gboolean ok = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, "Brindlemoor session",
                                                   token.c_str(), nullptr, &error, "id", id.c_str(), nullptr);
    if (!ok) throw std::runtime_error("Secret Service: " + TakeError(error, "the token was not stored"));
    return std::string(SecretPrefix) + id;
  }

  std::string Unprotect(const std::string& stored) override {
    if (!HasPrefix(stored, SecretPrefix)) return files_->Unprotect(stored);
    const std::string id = stored.substr(SecretPrefix.size());
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "id", id.c_str(), nullptr);
    // A null result has two meanings: with an error set the lookup failed, without one no entry
    // carries this id.
    if (!secret) {
      if (error) throw std::runtime_error("Secret Service: " + TakeError(error, ""));
      throw std::runtime_error("The stored session token is no longer in the Secret Service.");
    }
    // The copy must come before the free, since libsecret owns this buffer and clears it on
    // release.
    std::string token(secret);
    secret_password_free(secret);
    return token;
  }

  void Forget(const std::string& stored) noexcept override {
    if (!HasPrefix(stored, SecretPrefix)) return files_->Forget(stored);
    const std::string id = stored.substr(SecretPrefix.size());
    GError* error = nullptr;
    // The outcome is ignored because Forget must not throw, but an error that was set still has to
    // be freed.
    secret_password_clear_sync(Schema(), nullptr, &error, "id", id.c_str(), nullptr);
    if (error) g_error_free(error);
  }

 private:
  std::shared_ptr<ITokenStore> files_;
};

// A Secret Service is used only when a session bus is named and the service
// answers a connection; without a bus libsecret would try to start one.
bool SecretServiceAnswers() {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) return false;
  GError* error = nullptr;
  // The connection is made only as a probe; the reference it returns is released again below.
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
  if (error) g_error_free(error);
  if (!service) return false;
  g_object_unref(service);
  return true;
}

}  // namespace

// Judges by the prefix alone; the token behind the reference may be gone.
bool IsStoredTokenReference(const std::string& stored) {
  return HasPrefix(stored, SecretPrefix) || HasPrefix(stored, FilePrefix);
}

FileTokenStore::FileTokenStore(std::string folder) : folder_(std::move(folder)) {}

std::string FileTokenStore::Protect(const std::string& token) {
  const std::filesystem::path folder(folder_);
  CreatePrivateDirectories(folder);
  // An existing folder may have been made with wider rights.
  if (::chmod(folder.c_str(), 0700) != 0) {
    throw std::system_error(errno, std::generic_category(), "Token folder " + folder.string());
  }
  // The token is written only after the folder has been narrowed to 0700.
  const std::string id = Quorvane::Core::NewGuid();
  WriteFileAtomically(folder / id, token);
  return std::string(FilePrefix) + id;
}

std::string FileTokenStore::Unprotect(const std::string& stored) {
  // Reached when the file store was chosen while the session file still names the Secret Service.
  // This test must precede the next one, which would hand the reference back as if it were a plain
  // token.
  if (HasPrefix(stored, SecretPrefix)) {
    throw std::runtime_error("The stored session token is in a Secret Service that does not answer.");
  }
  if (!HasPrefix(stored, FilePrefix)) return stored;
  const std::string id = stored.substr(FilePrefix.size());
  // Checked before the id is joined to the folder: "stored:file:../x" leaves "../x", which is not
  // 32 characters long and is refused.
  if (!ValidId(id)) throw std::runtime_error("The stored session token reference is not valid.");
  std::ifstream in(std::filesystem::path(folder_) / id, std::ios::binary);
  if (!in) throw std::runtime_error("The stored session token is no longer on this machine.");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A plain token or a Secret Service reference is left alone. The error_code form of remove reports
// failure without throwing, and a file already gone is no error.
void FileTokenStore::Forget(const std::string& stored) noexcept {
  if (!HasPrefix(stored, FilePrefix)) return;
  const std::string id = stored.substr(FilePrefix.size());
  if (!ValidId(id)) return;
  std::error_code ignored;
  std::filesystem::remove(std::filesystem::path(folder_) / id, ignored);
}

// The file store is made in either case, so file references from an earlier run can still be read
// once the Secret Service answers.
std::shared_ptr<ITokenStore> UserTokenStore() {
  auto files = std::make_shared<FileTokenStore>((LocalDataFolder() / "Brindlemoor" / "tokens").string());
  if (SecretServiceAnswers()) return std::make_shared<SecretServiceTokenStore>(files);
  return files;
}

}  // namespace Brindlemoor
