#pragma once
// Writing a kept version back: it becomes the next version of the file, so a
// restore is one more change in the journal, never a rewrite of the history.
// qxr restore and the history window restore alike.
#include <cstdint>
#include <optional>
#include <vector>

#include "rights/history_journal.h"
#include "rights/rechte_datei.h"
#include "rights/writers_lock.h"

namespace rights::history {

// The seq under which version N is kept: the newest entry that wrote it, or
// 0 for the file as the history found it; nothing when the history has none.
std::optional<std::int64_t> SeqOfVersion(const std::vector<TJournalEntry>& entries, std::int32_t version);

// Under the held lock: gives the kept version the Version of the file as it
// is now, so the write makes it the next one, and writes it with the writer
// identity set on it. Raises what reading the current file and writing raise.
void WriteBackVersion(TRechteDatei& kept, const TWritersLock& held);

}  // namespace rights::history
