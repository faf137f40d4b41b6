#pragma once
// Manifest (ClientUpdater::Manifest): "version.json" of the update folder, which
// describes the one current build. The self-updater reads it to decide whether
// the running file is current and, if not, what to download and how to check
// it. A missing "version" or "notes" stays absent ("notes": [] is an empty list,
// not an absent one); a missing "size" reads as 0 and a missing "file" or
// "sha256" as null. The record checks none of them: the updater does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "Brindlemoor/json/JsonContract.h"
#include "Quorvane.Core/List.h"
#include "Quorvane.Core/Record.h"
#include "Quorvane.Core/Text.h"

namespace Brindlemoor {

struct Manifest {
  Quorvane::Core::Text File;                         // the executable's name relative to the update folder
  Quorvane::Core::Text Sha256;                       // its SHA-256 as 64 hex digits, either letter case
  std::int64_t Size = 0;                             // its length in bytes
  Quorvane::Core::Text Version;                      // the version the player sees; may be null
  Quorvane::Core::List<Quorvane::Core::Text> Notes;  // what the build changes; may be null

  Manifest() = default;
  Manifest(Quorvane::Core::Text file, Quorvane::Core::Text sha256, std::int64_t size, Quorvane::Core::Text version = {},
           Quorvane::Core::List<Quorvane::Core::Text> notes = {})
      : File(std::move(file)),
        Sha256(std::move(sha256)),
        Size(size),
        Version(std::move(version)),
        Notes(std::move(notes)) {}

  // Notes compares by identity, as a list field does.
  friend bool operator==(const Manifest& a, const Manifest& b) {
    using Quorvane::Core::FieldEquals;
    return FieldEquals(a.File, b.File) && FieldEquals(a.Sha256, b.Sha256) && FieldEquals(a.Size, b.Size) &&
           FieldEquals(a.Version, b.Version) && FieldEquals(a.Notes, b.Notes);
  }
  std::size_t Hash() const { return Quorvane::Core::RecordHash(File, Sha256, Size, Version, Notes); }
  std::string ToString() const {
    return Quorvane::Core::RecordText("Manifest")
        .Field("File", File)
        .Field("Sha256", Sha256)
        .Field("Size", Size)
        .Field("Version", Version)
        .Field("Notes", Notes)
        .Done();
  }
};

template <>
struct JsonRecord<Manifest> {
  static JsonObjectContract<Manifest> Create();
};

}  // namespace Brindlemoor
