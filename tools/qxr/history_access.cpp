/*
 * Connects qxr to the history of a rights file. Writes are recorded under one shared writer
 * identity, built on first use from the build version, the current account and the computer name.
 * A problem after a write only becomes a warning. Reading the journal first records pending
 * changes under that identity. The --at option turns a local date into the journal's UTC text and
 * opens the file from the version in effect then. History errors become Failures with
 * ExitFileError, and bad dates become ExitUsage.
 */
#include "tools/qxr/history_access.h"

#include <QDateTime>
#include <QTimeZone>

#include "tools/qxr/command.h"
#include "tools/qxr/command_line.h"
#include "tools/qxr/rights_file.h"
#include "tools/qxr/output.h"
#include "base/build_version.h"
#include "platform/account.h"
#include "rights/errors.h"
#include "rights/history_folder.h"
#include "rights/history_packing.h"
#include "rights/history_versions.h"
#include "rights/right_names.h"

namespace qxr {

namespace {

[[noreturn]] void HistoryFailure(const std::string& fileName, const std::string& problem) {
  throw Failure(ExitFileError, fileName + ": " + problem);
}

const char* kUtcFormat = "yyyy-MM-ddTHH:mm:ssZ";

}  // namespace

std::shared_ptr<const rights::history::TWriterIdentity> QxrWriter() {
  // A function-local static, so the identity is built once and every caller gets the same shared
  // pointer.
  static const auto writer = [] {
    return std::make_shared<const rights::history::TWriterIdentity>(rights::history::TWriterIdentity{
        "qxr", base::BuildVersionText, platform::AccountText(platform::CurrentAccount()), platform::ComputerName(),
        std::nullopt});
  }();
  return writer;
}

void RecordWritesOf(rights::TRechteDatei& file) { file.SetHistoryWriter(QxrWriter()); }

void WarnOfHistoryProblem(const rights::TRechteDatei& file) {
  if (!file.HistoryProblem().empty())
    PrintError("warning: " + file.FileName() +
               ": the change was written but not recorded in its history: " + Quoted(file.HistoryProblem()));
}

void PackVersionsAfterWrite(const std::string& rightsFile) {
  // A non-empty problem text is printed as a warning and nothing is thrown, so the command's exit
  // code is not affected.
  if (const std::string problem = rights::history::PackOldVersions(rightsFile); !problem.empty())
    PrintError("warning: " + rightsFile + ": older versions were not packed: " + Quoted(problem));
}

std::vector<rights::history::TJournalEntry> ReadHistory(const std::string& rightsFile) {
  rights::history::UseGzipVersions();
  try {
    // Pending changes are recorded as qxr before the journal is read, so the entries returned
    // include them.
    rights::history::RecordPendingChanges(rightsFile, *QxrWriter());
    return rights::history::ReadJournal(rights::history::THistoryFolder(rightsFile).Journal()).entries;
  } catch (const rights::ERightsError& error) {
    HistoryFailure(rightsFile, "cannot read the history: " + Quoted(error.what()));
  }
}

std::string UtcTimeOfArgument(const std::string& date) {
  const QString text = ToQ(date);
  QDateTime local = QDateTime::fromString(text, Qt::ISODate);
  // A bare date moves to 23:59:59 of that day, so a day given to --at answers as of its end.
  if (text.size() == 10) {
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (day.isValid()) local = QDateTime(day, QTime(23, 59, 59));
  }
  // Only lengths 10, 16 and 19 pass, which rules out fractions of seconds and zone suffixes. The
  // result must also be a valid local time; anything else is a usage error.
  const bool known = text.size() == 10 || text.size() == 16 || text.size() == 19;
  if (!known || !local.isValid() || local.timeSpec() != Qt::LocalTime)
    throw Failure(ExitUsage, "\"" + date + "\" is no date YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS]");
  return local.toUTC().toString(kUtcFormat).toStdString();
}

std::string LocalTimeOfEntry(const std::string& utcTime) {
  QDateTime time = QDateTime::fromString(ToQ(utcTime), kUtcFormat);
  // Text that is not in the journal's format is returned unchanged rather than failing.
  if (!time.isValid()) return utcTime;
  // The parsed clock reading is taken as UTC before it is turned into local time.
  time.setTimeZone(QTimeZone::utc());
  return time.toLocalTime().toString("yyyy-MM-dd HH:mm:ss").toStdString();
}

void DeclareAtOption(CommandLine& line) {
  line.AddOption("at", "DATE",
                 "Answer as things stood then, from the version in effect: YYYY-MM-DD (the end of that day) or "
                 "YYYY-MM-DDTHH:MM[:SS], local time.");
}

rights::TRechteDatei OpenRightsFileAsOf(const CommandLine& line) {
  const auto at = line.Value("at");
  // Without --at the file is opened as it is now and the history is not read at all.
  if (!at) return OpenRightsFile(line.Argument(0));
  return OpenRightsFileAt(line.Argument(0), UtcTimeOfArgument(*at));
}

rights::history::TRightNamer RightNamer(const rights::TRightList* catalog) {
  return rights::HistoryRightNamer(catalog);
}

rights::TRechteDatei OpenRightsFileAt(const std::string& fileName, const std::string& utcTime) {
  const auto entries = ReadHistory(fileName);
  if (entries.empty()) HistoryFailure(fileName, "has no history");
  // The last entry made by then decides (the journal's times compare as
  // text); before the first one, the file as the history found it.
  std::int32_t version = entries.front().object.at("version_before").get<std::int32_t>();
  std::int64_t seq = 0;
  for (const auto& entry : entries) {
    // Text comparison works because both sides share the fixed-width UTC format. The loop stops at
    // the first entry later than the moment, so entries are taken in time order.
    if (entry.Time() > utcTime) break;
    version = entry.VersionAfter();
    seq = entry.Seq();
  }
  rights::TRechteDatei file(fileName);
  // A version that is not kept or is damaged becomes a file error naming the version and the
  // moment in local time.
  if (!rights::history::ReadVersionInto(rights::history::THistoryFolder(fileName), version, seq, file))
    HistoryFailure(fileName, "version " + std::to_string(version) + ", in effect at " + LocalTimeOfEntry(utcTime) +
                                 ", is not kept or is damaged");
  return file;
}

}  // namespace qxr
