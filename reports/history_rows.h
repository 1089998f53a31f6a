#pragma once
// The journal's entries as the history window and its report show them: the
// local time, the program, who, the version written and the changes as German
// lines, filtered as the reader asked.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "rights/history_filter.h"
#include "rights/history_journal.h"
#include "rights/history_text.h"

namespace reports {

struct THistoryRow {
  std::int64_t seq = 0;
  std::int32_t versionAfter = 0;
  QString time;  // local time, "13.12.2026 10:02:11"
  QString program;
  QString who;          // the signed-in login or the account, with the computer
  QStringList changes;  // one line a change the filter keeps; "keine Änderung" for none
};

// A journal time (UTC, "2026-12-13T09:02:11Z") in local time; invalid when it is no such time.
QDateTime JournalLocalTime(const std::string& utcTime);
// The same as text, "13.12.2026 10:02:11"; the text as it is when it is no journal time.
QString LocalTimeText(const std::string& utcTime);

std::vector<THistoryRow> HistoryRows(const std::vector<rights::history::TJournalEntry>& entries,
                                     const rights::history::THistoryFilter& filter,
                                     const rights::history::TRightNamer& rightName);

}  // namespace reports
