#pragma once
// Which entries and changes of the journal a reader asked for: a time span
// and the changes that concern a user, a group or a client. qxr history, the
// history window and its report filter alike.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rights/history_journal.h"

namespace rights::history {

struct THistoryFilter {
  std::optional<std::string> since, until;  // journal times (UTC text), both ends included
  std::optional<std::int32_t> user, group, client;

  bool NarrowsChanges() const { return user || group || client; }
};

bool InTimeSpan(const TJournalEntry& entry, const THistoryFilter& filter);
// The change concerns every user, group and client the filter names.
bool Concerns(const nlohmann::json& change, const THistoryFilter& filter);
// The entry's changes the filter keeps, in their order.
std::vector<const nlohmann::json*> ChangesShown(const TJournalEntry& entry, const THistoryFilter& filter);
// In the time span and, where the filter narrows the changes, with one of them left.
bool Shown(const TJournalEntry& entry, const THistoryFilter& filter);

}  // namespace rights::history
