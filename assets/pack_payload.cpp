// Packs the generated art folder into the payload archive that the executable
// embeds: every file of the folder under "art/", in sorted order, with a fixed
// time stamp, so that the same art gives the same archive.
//
//   pack_payload <art folder> <archive>
//
// The archive is rewritten only when the folder's listing (paths, sizes, change
// times) differs from the one recorded beside it in <archive>.index, so that an
// unchanged art folder does not relink the program.
//
// Beside it, <archive>.id holds the first 16 hex digits of the archive's
// SHA-256: the same art gives the same archive and so the same id, and any
// change of the art changes it. The program appends it to its payload id, so
// that a build with new art unpacks into a folder of its own.
#include <openssl/evp.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Fail(const std::string& message) {
  std::fprintf(stderr, "pack_payload: %s\n", message.c_str());
  return false;
}

bool Pack(const fs::path& art, const std::vector<std::string>& files, const fs::path& output) {
  fs::path temp = output;
  temp += ".tmp";
  fs::remove(temp);
  int error = 0;
  zip_t* archive = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return Fail("cannot create " + temp.string());
  for (const std::string& file : files) {
    const fs::path source = art / file;
    zip_source_t* data = zip_source_file(archive, source.c_str(), 0, -1);
    if (!data) {
      zip_discard(archive);
      return Fail("cannot read " + source.string());
    }
    const std::string name = "art/" + file;
    const zip_int64_t index = zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(data);
      zip_discard(archive);
      return Fail("cannot add " + name);
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    // Images are compressed already; everything else is deflated.
    const bool stored = source.extension() == ".png";
    zip_set_file_compression(archive, entry, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    zip_file_set_mtime(archive, entry, 315532800, 0);  // 1980-01-01, the format's first day
    zip_file_set_external_attributes(archive, entry, 0, ZIP_OPSYS_UNIX, (0100644u) << 16);
  }
  if (zip_close(archive) != 0) {
    std::string message = zip_strerror(archive);
    zip_discard(archive);
    return Fail("cannot write " + temp.string() + ": " + message);
  }
  std::error_code ec;
  fs::rename(temp, output, ec);
  if (ec) return Fail("cannot replace " + output.string() + ": " + ec.message());
  return true;
}

// The content id of the archive: 16 lower-case hex digits of its SHA-256.
bool WriteId(const fs::path& archive, const fs::path& idPath) {
  const std::string bytes = ReadFile(archive);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1 || length < 8) {
    return Fail("cannot hash " + archive.string());
  }
  static const char* const hex = "0123456789abcdef";
  std::string id;
  for (unsigned int i = 0; i < 8; ++i) {
    id += hex[digest[i] >> 4];
    id += hex[digest[i] & 15];
  }
  if (fs::exists(idPath) && ReadFile(idPath) == id) return true;  // unchanged: leave it, nothing relinks
  std::ofstream out(idPath, std::ios::binary | std::ios::trunc);
  out << id;
  out.close();
  return out ? true : Fail("cannot write " + idPath.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pack_payload <art folder> <archive>\n");
    return 2;
  }
  const fs::path art = argv[1];
  const fs::path output = argv[2];
  std::error_code ec;
  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(art, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file() && !it->is_symlink()) files.push_back(fs::relative(it->path(), art).generic_string());
  }
  if (ec) {
    Fail("cannot list " + art.string() + ": " + ec.message());
    return 1;
  }
  std::sort(files.begin(), files.end());

  std::ostringstream listing;
  for (const std::string& file : files) {
    const fs::path path = art / file;
    listing << file << '\t' << fs::file_size(path) << '\t' << fs::last_write_time(path).time_since_epoch().count()
            << '\n';
  }
  fs::path indexPath = output;
  indexPath += ".index";
  fs::path idPath = output;
  idPath += ".id";
  if (fs::exists(output) && fs::exists(indexPath) && ReadFile(indexPath) == listing.str()) {
    return fs::exists(idPath) || WriteId(output, idPath) ? 0 : 1;
  }

  if (!Pack(art, files, output)) return 1;
  if (!WriteId(output, idPath)) return 1;
  std::ofstream index(indexPath, std::ios::binary | std::ios::trunc);
  index << listing.str();
  return index ? 0 : 1;
}
