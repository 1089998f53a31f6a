#pragma once
// qxr and the history of a rights file: its identity as a writer, the
// journal read with qxr's exit codes, dates given on the command line, and
// the file as it stood at a moment.
#include <memory>
#include <string>
#include <vector>

#include "rights/history_journal.h"
#include "rights/history_text.h"
#include "rights/right_list.h"
#include "rights/history_recorder.h"
#include "rights/rechte_datei.h"

namespace qxr {

class CommandLine;

std::shared_ptr<const rights::history::TWriterIdentity> QxrWriter();

// Sets qxr as the writer before a write and warns of a journal entry that
// could not be made after it.
void RecordWritesOf(rights::TRechteDatei& file);
void WarnOfHistoryProblem(const rights::TRechteDatei& file);
// Packs older versions once the lock is released; a problem is a warning.
void PackVersionsAfterWrite(const std::string& rightsFile);

// The journal's entries; ExitFileError when it is damaged.
std::vector<rights::history::TJournalEntry> ReadHistory(const std::string& rightsFile);

// DATE as YYYY-MM-DD (the end of that day) or YYYY-MM-DDTHH:MM[:SS], local
// time, as the journal's UTC text "YYYY-MM-DDTHH:MM:SSZ"; ExitUsage otherwise.
std::string UtcTimeOfArgument(const std::string& date);
// A journal time in local time: "2026-12-13 10:02:11".
std::string LocalTimeOfEntry(const std::string& utcTime);

// --at DATE of the commands that can answer for a past moment, and the file
// they answer from: as it stood then, or as it is without the option.
void DeclareAtOption(CommandLine& line);
rights::TRechteDatei OpenRightsFileAsOf(const CommandLine& line);

// Names of rights for the change texts: the modules and general client
// rights, and the catalog's entries where one is given.
rights::history::TRightNamer RightNamer(const rights::TRightList* catalog);

// The file as it stood at that moment (a journal time), from the version in
// effect then; ExitFileError when the history does not reach back so far or
// the version is not kept.
rights::TRechteDatei OpenRightsFileAt(const std::string& fileName, const std::string& utcTime);

}  // namespace qxr
