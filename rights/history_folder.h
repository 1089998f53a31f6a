#pragma once
// Where the history of a rights file lives: "<name>.history/" beside the real
// file (links followed), holding journal.jsonl and versions/.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace rights::history {

class THistoryFolder {
 public:
  explicit THistoryFolder(const std::string& rightsFile);

  const std::string& RightsFile() const { return fRightsFile; }
  std::string Folder() const;
  std::string Journal() const;
  // The cap on kept versions (history_keep.h); usually absent.
  std::string KeepFile() const;
  std::string VersionsFolder() const;

  // The kept version of the entry with this seq and version_after: its own
  // name "<version>-<seq>" where two entries share a version number, else
  // "<version>"; packed (".qxr.gz") or not yet (".qxr"). Nothing when neither is there.
  std::optional<std::string> FindVersion(std::int32_t version, std::int64_t seq) const;
  // The name a new version of an entry gets: "<version>.qxr", or
  // "<version>-<seq>.qxr" when that number is taken already.
  std::string NewVersionName(std::int32_t version, std::int64_t seq) const;

  // Creates the folders with the rights file's owner, group and mode.
  void Create() const;
  bool Exists() const;

 private:
  std::string fRightsFile;  // the real file
  std::filesystem::path fFolder;
};

constexpr const char* RawVersionSuffix = ".qxr";
constexpr const char* PackedVersionSuffix = ".qxr.gz";

}  // namespace rights::history
