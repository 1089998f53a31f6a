/*
 * Verifies the change history of a rights file in stages and reports the first break. The folder
 * must exist and every journal line must parse. The entries must form an unbroken chain and the
 * last line must not be torn. Every kept version must hash to its entry's sha256_after, and the
 * current file must hash to the last entry's. Each stage yields a TChainCheck whose firstBroken
 * gives the sequence number of the break; VerifyHistory prints its message, or a sound notice, and
 * maps it to an exit code.
 */
#include "tools/qxr/history_check.h"

#include <QJsonObject>

#include "tools/qxr/command.h"
#include "tools/qxr/output.h"
#include "base/crypto.h"
#include "base/file_io.h"
#include "rights/errors.h"
#include "rights/history_folder.h"
#include "rights/history_journal.h"
#include "rights/history_packing.h"
#include "rights/history_versions.h"

namespace qxr {

namespace {

using rights::history::TChainCheck;
using rights::history::TJournalEntry;

std::string Sha256Hex(std::span<const std::uint8_t> bytes) { return base::HexText(base::Sha256Of(bytes)); }

// A kept version that differs from its entry; versions not kept are no fault.
TChainCheck CheckVersions(const rights::history::THistoryFolder& folder, const std::vector<TJournalEntry>& entries) {
  // Only versions that ReadVersionImage finds are compared, so a missing one passes while a
  // changed one stops the walk at its entry.
  for (const auto& entry : entries) {
    const auto image = rights::history::ReadVersionImage(folder, entry.VersionAfter(), entry.Seq());
    if (image && Sha256Hex(*image) != entry.Sha256After())
      return {entry.Seq(), "Eintrag " + std::to_string(entry.Seq()) + ": die aufbewahrte Version " +
                               std::to_string(entry.VersionAfter()) + " passt nicht zu \"sha256_after\""};
  }
  return {};
}

TChainCheck CheckFile(const std::string& fileName, const std::vector<TJournalEntry>& entries) {
  if (entries.empty()) return {};
  const auto current = base::ReadWholeFile(fileName);
  const std::string sha = current ? Sha256Hex(current->bytes) : std::string();
  if (sha == entries.back().Sha256After()) return {};
  // A mismatch is placed at the sequence number after the last entry, where the missing entry
  // would have gone.
  return {entries.back().Seq() + 1, "die Rechtedatei wurde nach Eintrag " + std::to_string(entries.back().Seq()) +
                                        " ohne Protokolleintrag geändert"};
}

TChainCheck CheckHistory(const std::string& fileName) {
  const rights::history::THistoryFolder folder(fileName);
  // A missing history folder is reported at position 0, before any entry.
  if (!folder.Exists()) return {0, "die Rechtedatei hat kein Änderungsprotokoll"};
  rights::history::TJournalImage journal;
  try {
    journal = rights::history::ReadJournal(folder.Journal());
  } catch (const rights::history::EJournalLineError& error) {
    // A journal line that does not parse reports its line number as the break position.
    return {static_cast<std::int64_t>(error.Line()), error.what()};
  }
  const auto& entries = journal.entries;
  if (auto check = rights::history::CheckChain(entries); check.firstBroken) return check;
  // Breaks found after the chain check, a torn last line or a version read error, are placed after
  // the last entry, or at 1 when the journal is empty.
  const std::int64_t afterLast = entries.empty() ? 1 : entries.back().Seq() + 1;
  // This follows the chain check, so a torn tail is reported only when all complete entries chain.
  if (journal.tornBytes > 0) return {afterLast, "die letzte Zeile des Protokolls ist abgerissen"};
  try {
    if (auto check = CheckVersions(folder, entries); check.firstBroken) return check;
  } catch (const rights::ERightsError& error) {
    return {afterLast, error.what()};
  }
  return CheckFile(fileName, entries);
}

}  // namespace

int VerifyHistory(const std::string& fileName, bool json) {
  rights::history::UseGzipVersions();
  TChainCheck check;
  // A rights error that escapes the stages is a file error rather than a failed check, and exits
  // with ExitFileError.
  try {
    check = CheckHistory(fileName);
  } catch (const rights::ERightsError& error) {
    throw Failure(ExitFileError, fileName + ": cannot read the history: " + Quoted(error.what()));
  }
  const bool sound = !check.firstBroken;
  const std::string message = sound ? "Das Änderungsprotokoll ist unversehrt." : check.message;
  if (json) {
    PrintJson(QJsonObject{{"sound", sound},
                          {"first_broken", sound ? QJsonValue() : QJsonValue(static_cast<qint64>(*check.firstBroken))},
                          {"message", ToQ(message)}});
  } else {
    PrintLine(message);
  }
  return sound ? ExitOk : ExitCheckFailed;
}

}  // namespace qxr
