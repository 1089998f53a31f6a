/*
 * Turns journal entries into the rows the history window and its report show: entries the filter
 * hides are dropped, the UTC time becomes local text, the writer text is split into program and
 * who, and each kept change becomes a German line through ChangeText.
 */
#include "reports/history_rows.h"

#include <QTimeZone>

namespace reports {

namespace {

QString ProgramOf(const nlohmann::json& entry) {
  const auto program = entry.find("program");
  // A missing or non-string "program" gives an empty program.
  return program != entry.end() && program->is_string() ? QString::fromStdString(program->get<std::string>())
                                                        : QString();
}

// WriterText begins with the program; what follows it names who wrote.
QString WhoOf(const nlohmann::json& entry, const QString& program) {
  const QString writer = QString::fromStdString(rights::history::WriterText(entry));
  // With program "Kasse" and writer "Kasse admin PC1", who becomes "admin PC1"; a writer equal to
  // the program gives an empty who, and any other writer is kept whole.
  if (!program.isEmpty() && writer.startsWith(program + QLatin1Char(' '))) return writer.mid(program.size() + 1);
  return writer == program ? QString() : writer;
}

}  // namespace

QDateTime JournalLocalTime(const std::string& utcTime) {
  // Only this exact form, with the literal T and Z, is accepted; anything else gives an invalid
  // time.
  QDateTime time = QDateTime::fromString(QString::fromStdString(utcTime), QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
  if (!time.isValid()) return {};
  // The parsed time is then marked as UTC, so that the conversion below adds the local offset.
  time.setTimeZone(QTimeZone::utc());
  return time.toLocalTime();
}

QString LocalTimeText(const std::string& utcTime) {
  const QDateTime time = JournalLocalTime(utcTime);
  // Text that is no journal time is shown as it stands.
  return time.isValid() ? time.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString::fromStdString(utcTime);
}

std::vector<THistoryRow> HistoryRows(const std::vector<rights::history::TJournalEntry>& entries,
                                     const rights::history::THistoryFilter& filter,
                                     const rights::history::TRightNamer& rightName) {
  std::vector<THistoryRow> rows;
  for (const auto& entry : entries) {
    if (!rights::history::Shown(entry, filter)) continue;
    THistoryRow row;
    row.seq = entry.Seq();
    row.versionAfter = entry.VersionAfter();
    row.time = LocalTimeText(entry.Time());
    row.program = ProgramOf(entry.object);
    row.who = WhoOf(entry.object, row.program);
    for (const auto* change : rights::history::ChangesShown(entry, filter))
      row.changes << QString::fromStdString(rights::history::ChangeText(*change, rightName));
    // An entry the filter shows but whose changes it all hides still gets a row, with "keine
    // Änderung".
    if (row.changes.isEmpty()) row.changes << QStringLiteral("keine Änderung");
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace reports
