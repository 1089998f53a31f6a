/*
 * Decides which journal entries and which of their changes a filter keeps. An entry must first lie
 * in the time span. When the filter names a user, group or client, it must also keep at least one
 * change that concerns all of the named ones.
 */
#include "rights/history_filter.h"

#include "rights/history_text.h"

namespace rights::history {

bool InTimeSpan(const TJournalEntry& entry, const THistoryFilter& filter) {
  // Plain text comparison is enough, because journal times share one fixed-width UTC form.
  return (!filter.since || entry.Time() >= *filter.since) && (!filter.until || entry.Time() <= *filter.until);
}

bool Concerns(const nlohmann::json& change, const THistoryFilter& filter) {
  return (!filter.user || ChangeConcernsUser(change, *filter.user)) &&
         (!filter.group || ChangeConcernsGroup(change, *filter.group)) &&
         (!filter.client || ChangeConcernsClient(change, *filter.client));
}

std::vector<const nlohmann::json*> ChangesShown(const TJournalEntry& entry, const THistoryFilter& filter) {
  std::vector<const nlohmann::json*> shown;
  for (const auto& change : entry.Changes())
    if (Concerns(change, filter)) shown.push_back(&change);
  return shown;
}

bool Shown(const TJournalEntry& entry, const THistoryFilter& filter) {
  if (!InTimeSpan(entry, filter)) return false;
  return !filter.NarrowsChanges() || !ChangesShown(entry, filter).empty();
}

}  // namespace rights::history
