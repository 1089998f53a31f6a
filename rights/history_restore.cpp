/*
 * Finds the journal seq that keeps a version, and writes a kept version back by giving it the
 * current file's Version first.
 */
#include "rights/history_restore.h"

namespace rights::history {

std::optional<std::int64_t> SeqOfVersion(const std::vector<TJournalEntry>& entries, std::int32_t version) {
  std::optional<std::int64_t> seq;
  if (!entries.empty() && entries.front().object.at("version_before").get<std::int32_t>() == version) seq = 0;
  for (const auto& entry : entries)
    if (entry.VersionAfter() == version) seq = entry.Seq();
  return seq;
}

void WriteBackVersion(TRechteDatei& kept, const TWritersLock& held) {
  TRechteDatei current(kept.FileName());
  current.Read(true);
  kept.SetVersion(current.RFHeader().Version);
  kept.Write(held);
}

}  // namespace rights::history
