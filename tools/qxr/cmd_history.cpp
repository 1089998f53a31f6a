// qxr history FILE: the journal of the rights file, filtered, as German text
// or as stored; with --verify, whether the chain, the kept versions and the
// file agree.
#include <optional>

#include "tools/qxr/catalog_access.h"
#include "tools/qxr/command_line.h"
#include "tools/qxr/commands.h"
#include "tools/qxr/history_access.h"
#include "tools/qxr/history_check.h"
#include "tools/qxr/output.h"
#include "tools/qxr/rights_file.h"
#include "rights/history_filter.h"

namespace qxr {

namespace {

using rights::history::TJournalEntry;

using Filter = rights::history::THistoryFilter;
using rights::history::ChangesShown;
using rights::history::Shown;

// A stored user reference with this login (the journal may be hostile: types are checked).
bool IsUserRef(const nlohmann::json& ref, const std::string& login) {
  if (!ref.is_object() || !ref.contains("login") || !ref.contains("id")) return false;
  const auto& id = ref["id"];
  return ref["login"] == login && id.is_number_integer() && id.get<std::int64_t>() >= INT32_MIN &&
         id.get<std::int64_t>() <= INT32_MAX;
}

// A login of the current file, else one the history names, else a number.
std::int32_t UserNumber(const std::string& fileName, const std::vector<TJournalEntry>& entries,
                        const std::string& loginOrID) {
  const std::int32_t inFile = OpenRightsFile(fileName).UserList().GetIDbyLoginName(loginOrID);
  if (inFile != -1) return inFile;
  // Newest first. Not std::views::reverse: clang 14 (the tidy and fuzz builds) cannot parse libstdc++ 12's ranges.
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
    for (const auto& change : entry->Changes())
      for (const char* key : {"user", "to_user"})
        if (const auto ref = change.find(key); ref != change.end() && IsUserRef(*ref, loginOrID))
          return (*ref)["id"].get<std::int32_t>();
  if (const auto number = ParseInteger(loginOrID, INT32_MIN, INT32_MAX)) return static_cast<std::int32_t>(*number);
  throw Failure(ExitCheckFailed, "no user with the login or number \"" + loginOrID + "\" in the file or its history");
}

void PrintEntriesText(const std::vector<TJournalEntry>& entries, const Filter& filter,
                      const rights::history::TRightNamer& rightName) {
  for (const auto& entry : entries) {
    if (!Shown(entry, filter)) continue;
    const std::string head = LocalTimeOfEntry(entry.Time()) + " " + rights::history::WriterText(entry.object) + ": ";
    const auto changes = ChangesShown(entry, filter);
    if (changes.empty()) PrintLine(head + "keine Änderung");
    for (const auto* change : changes) PrintLine(head + rights::history::ChangeText(*change, rightName));
  }
}

void PrintEntriesJson(const std::vector<TJournalEntry>& entries, const Filter& filter) {
  // The lines as stored, so their hashes can be checked from this output.
  std::string json = "{\"entries\": [";
  bool first = true;
  for (const auto& entry : entries) {
    if (!Shown(entry, filter)) continue;
    json += (first ? "\n" : ",\n") + entry.line;
    first = false;
  }
  PrintBlock(json + "\n]}");
}

void Declare(CommandLine& line) {
  line.AddArgument("FILE", "The rights file.");
  line.AddOption("since", "DATE", "Only entries from then on: YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS], local time.");
  line.AddOption("until", "DATE", "Only entries up to then (a bare date: the end of that day).");
  line.AddOption("user", "LOGIN-or-ID", "Only changes that concern this user.");
  line.AddOption("client", "N", "Only changes of rights for client N.");
  line.AddOption("catalog", "CSV", "Name catalog rights from this rights catalog.");
  line.AddFlag("verify", "Check the chain, the kept versions and the file against the journal.");
  line.AddJsonFlag();
}

int Run(const CommandLine& line) {
  const std::string fileName = line.Argument(0);
  if (line.IsSet("verify")) return VerifyHistory(fileName, line.Json());
  Filter filter;
  if (const auto since = line.Value("since")) {
    // A bare date starts the span at the beginning of that day.
    filter.since = since->size() == 10 ? UtcTimeOfArgument(*since + "T00:00:00") : UtcTimeOfArgument(*since);
  }
  if (const auto until = line.Value("until")) filter.until = UtcTimeOfArgument(*until);
  if (line.IsSet("client")) filter.client = static_cast<std::int32_t>(line.IntegerValue("client", 0, 254));
  std::optional<rights::TRightList> catalog;
  if (const auto catalogFile = line.Value("catalog")) catalog = LoadCatalogFile(*catalogFile);
  const auto entries = ReadHistory(fileName);
  if (const auto user = line.Value("user")) filter.user = UserNumber(fileName, entries, *user);
  if (line.Json())
    PrintEntriesJson(entries, filter);
  else
    PrintEntriesText(entries, filter, RightNamer(catalog ? &*catalog : nullptr));
  return ExitOk;
}

}  // namespace

const Command HistoryCommand{"history", "Shows or verifies the history of changes of a rights file.", Declare, Run};

}  // namespace qxr
