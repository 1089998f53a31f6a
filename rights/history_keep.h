#pragma once
// The cap on kept versions: "<name>.history/keep.json", an object with
// "max_age_days" and "max_total_bytes" (a missing key or 0: no cap of that
// kind). Without the file every version is kept. The journal is never cut by
// a cap, and the newest entry's version is always kept: every writer compares
// with it.
#include <cstdint>
#include <string>
#include <vector>

#include "rights/history_folder.h"
#include "rights/history_journal.h"

namespace rights::history {

struct TKeepCap {
  std::int64_t maxAgeDays = 0;
  std::uint64_t maxTotalBytes = 0;
};

// The cap of the folder; EStoreError (kind History) when keep.json is no such object.
TKeepCap ReadKeepCap(const THistoryFolder& folder);

// The kept versions the cap lets go, oldest first: those whose entry is older
// than the age, then the oldest while all together take more than the size.
// nowUtc is a journal time ("2026-12-13T10:02:11Z").
std::vector<std::string> VersionsBeyondCap(const THistoryFolder& folder, const std::vector<TJournalEntry>& entries,
                                           const TKeepCap& cap, const std::string& nowUtc);

// The journal time of a moment some days before nowUtc; "" when nowUtc is no journal time.
std::string DaysBefore(const std::string& nowUtc, std::int64_t days);

}  // namespace rights::history
