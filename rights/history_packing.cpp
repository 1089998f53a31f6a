#include "rights/history_packing.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/gzip.h"
#include "base/shared_append.h"
#include "rights/history_folder.h"
#include "rights/history_journal.h"
#include "rights/history_keep.h"
#include "rights/history_versions.h"
#include "rights/writers_lock.h"

namespace rights::history {

namespace fs = std::filesystem;

namespace {

// The unpacked versions there are, but the newest entry's, which stays as it is.
std::vector<std::string> VersionsToPack(const THistoryFolder& folder) {
  const TJournalTail tail = ReadJournalTail(folder.Journal());
  const auto newest = tail.last ? folder.FindVersion(tail.last->VersionAfter(), tail.last->Seq()) : std::nullopt;
  std::vector<std::string> toPack;
  std::error_code error;
  for (const auto& item : fs::directory_iterator(base::PathFromUtf8(folder.VersionsFolder()), error)) {
    const std::string path = base::Utf8FromPath(item.path());
    if (item.is_regular_file(error) && item.path().extension() == RawVersionSuffix && path != newest)
      toPack.push_back(path);
  }
  return toPack;
}

void Pack(const THistoryFolder& folder, const std::string& raw) {
  const auto image = base::ReadWholeFile(raw);
  if (!image) return;  // packed by another program meanwhile
  const auto packed = base::GzipCompress(image->bytes);
  // Outside the lock two programs may pack the same version: the safe replace keeps either whole.
  base::WriteFileAtomically(raw + ".gz", {packed});
  base::ShareLike(raw + ".gz", folder.RightsFile());
  fs::remove(base::PathFromUtf8(raw));
}

}  // namespace

void UseGzipVersions() { SetVersionUnpacker(&base::GzipDecompress); }

std::string PackOldVersions(const std::string& rightsFile) {
  UseGzipVersions();
  const THistoryFolder folder(rightsFile);
  if (!folder.Exists()) return {};
  try {
    std::vector<std::string> toPack, toDrop;
    {
      const TWritersLock lock(rightsFile);
      // The whole journal is read only where a cap asks for it.
      if (const TKeepCap cap = ReadKeepCap(folder); cap.maxAgeDays > 0 || cap.maxTotalBytes > 0)
        toDrop = VersionsBeyondCap(folder, ReadJournal(folder.Journal()).entries, cap, CurrentUtcTime());
      toPack = VersionsToPack(folder);
      std::erase_if(toPack, [&](const std::string& raw) { return std::ranges::find(toDrop, raw) != toDrop.end(); });
    }
    for (const auto& raw : toPack) Pack(folder, raw);
    // Only versions go; the journal keeps every entry, and a version not kept is no fault of the chain.
    for (const auto& path : toDrop) fs::remove(base::PathFromUtf8(path));
    return {};
  } catch (const std::exception& error) {
    return error.what();
  }
}

}  // namespace rights::history
