/*
 * Maps a rights file to its history folder, placed beside the file that links lead to, and names
 * the journal, the cap file and the versions folder inside it. A version file is named by its
 * version number alone, unless a file of that number already exists; then the entry's seq is
 * added. FindVersion tries both forms, raw or packed, so it finds whatever NewVersionName handed
 * out. Create has to run before any version or journal line is written.
 */
#include "rights/history_folder.h"

#include "base/errors.h"
#include "base/file_io.h"
#include "base/shared_append.h"

namespace rights::history {

namespace fs = std::filesystem;

namespace {

bool IsFile(const fs::path& path) {
  std::error_code error;
  // symlink_status makes a link count as no file, and any error reads as absent.
  return fs::is_regular_file(fs::symlink_status(path, error));
}

std::string VersionStem(std::int32_t version, std::int64_t seq, bool own) {
  return own ? std::to_string(version) + "-" + std::to_string(seq) : std::to_string(version);
}

}  // namespace

THistoryFolder::THistoryFolder(const std::string& rightsFile) {
  const fs::path real = base::ResolvedTarget(base::PathFromUtf8(rightsFile));
  fRightsFile = base::Utf8FromPath(real);
  // For "/data/rechte.qxr" this gives "/data/rechte.history".
  fFolder = real.parent_path() / (real.stem().u8string() + u8".history");
}

std::string THistoryFolder::Folder() const { return base::Utf8FromPath(fFolder); }
std::string THistoryFolder::Journal() const { return base::Utf8FromPath(fFolder / "journal.jsonl"); }
std::string THistoryFolder::KeepFile() const { return base::Utf8FromPath(fFolder / "keep.json"); }
std::string THistoryFolder::VersionsFolder() const { return base::Utf8FromPath(fFolder / "versions"); }

std::optional<std::string> THistoryFolder::FindVersion(std::int32_t version, std::int64_t seq) const {
  // Version 7 of seq 12 is sought as 7-12.qxr, 7-12.qxr.gz, 7.qxr, then 7.qxr.gz. The own name
  // comes first because a plain 7 may belong to an earlier entry.
  for (const bool own : {true, false}) {
    for (const char* suffix : {RawVersionSuffix, PackedVersionSuffix}) {
      const fs::path path = fFolder / "versions" / (VersionStem(version, seq, own) + suffix);
      if (IsFile(path)) return base::Utf8FromPath(path);
    }
  }
  return std::nullopt;
}

std::string THistoryFolder::NewVersionName(std::int32_t version, std::int64_t seq) const {
  const fs::path versions = fFolder / "versions";
  const std::string shared = VersionStem(version, seq, false);
  const bool taken =
      IsFile(versions / (shared + RawVersionSuffix)) || IsFile(versions / (shared + PackedVersionSuffix));
  return base::Utf8FromPath(versions / (VersionStem(version, seq, taken) + RawVersionSuffix));
}

void THistoryFolder::Create() const {
  for (const fs::path& folder : {fFolder, fFolder / "versions"}) {
    std::error_code error;
    // create_directory is true only for a folder made just now, so an existing folder keeps its
    // owner and mode. The is_directory test then also catches a plain file standing in the
    // folder's place.
    if (fs::create_directory(folder, error)) base::ShareLike(base::Utf8FromPath(folder), fRightsFile);
    if (!fs::is_directory(folder, error))
      throw base::EStoreError(
          base::TErrorKind::History,
          base::FileCreateErrorText(base::Utf8FromPath(folder), "Der Ordner fehlt oder ist keiner."));
  }
}

bool THistoryFolder::Exists() const {
  std::error_code error;
  return fs::is_directory(fFolder, error);
}

}  // namespace rights::history
