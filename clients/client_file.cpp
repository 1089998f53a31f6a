/*
 * Loads the client settings file, an INI text, into a list of client items. Load clears the list,
 * reads the file with retries, records its write time and hands the bytes to ReadClients.
 * ReadClients turns each "SERVER-n" section into an entry in DBServerList and each numbered
 * section into an item, then links every item to its server. AddDefaultClients then adds client 1
 * and the demo client when the file gave none. LoadFromBytes follows the same path without the
 * file.
 */
#include "clients/client_file.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <thread>

#include "clients/ini_file.h"
#include "clients/paths.h"
#include "base/codepage.h"
#include "base/errors.h"
#include "base/file_io.h"
#include "clients/text_utils.h"

namespace clients {

namespace {

const std::string kDemoName = "Demodaten";
const std::string kDefaultClientName = "Betriebsdaten";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Empty text or any character other than 0..9 gives nullopt before TryStrToInt is called, so signs
// and spaces are rejected.
std::optional<int> Digits(std::string_view text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
  return TryStrToInt(text);
}

// "dd.mm.yyyy" as a date; 0 when it is none.
base::TDateTime ParseDate(std::string_view text) {
  // Only the exact form two digits, dot, two digits, dot, four digits passes.
  if (text.size() != 10 || text[2] != '.' || text[5] != '.') return 0;
  const auto day = Digits(text.substr(0, 2));
  const auto month = Digits(text.substr(3, 2));
  const auto year = Digits(text.substr(6, 4));
  if (!day || !month || !year || *year < 1) return 0;
  const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(*month), std::chrono::day(*day)};
  // std::chrono rejects calendar-invalid days, such as the 31st of a 30-day month or 29 February
  // outside a leap year.
  if (!date.ok()) return 0;
  std::tm tm{};
  tm.tm_year = *year - 1900;
  tm.tm_mon = *month - 1;
  tm.tm_mday = *day;
  return base::DateTimeFromTm(tm);
}

// "h:m" as a fraction of a day; 0 when it is no valid time.
base::TDateTime ParseTime(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return 0;
  // A part that is not a number counts as 0; "12:30" gives 750 / 1440 ≈ 0.521.
  const int hours = TryStrToInt(text.substr(0, colon)).value_or(0);
  const int minutes = TryStrToInt(text.substr(colon + 1)).value_or(0);
  if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) return 0;
  return (hours * 60 + minutes) / 1440.0;
}

// "letzte Änderung": "dd.mm.yyyy hh:nn", where day and month may have one digit.
base::TDateTime ParseLastModified(std::string text) {
  if (text.empty()) return 0;
  // Pads one-digit day and month, so a "1.2." prefix becomes "01.2." and then "01.02." before the
  // 10-character date is cut out.
  if (text.size() >= 2 && IsDigit(text[0]) && text[1] == '.') text.insert(0, "0");
  if (text.size() >= 5 && IsDigit(text[3]) && text[4] == '.') text.insert(3, "0");
  const base::TDateTime date = ParseDate(std::string_view(text).substr(0, 10));
  // The time is read from index 11 on, after the character at index 10, which is not checked.
  const base::TDateTime time = text.size() > 11 ? ParseTime(std::string_view(text).substr(11)) : 0;
  // An invalid date counts as 0 while a valid time is still added, so the result can be a day
  // fraction alone.
  return date + time;
}

// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"
bool IsGuidText(std::string_view text) {
  // 38 characters: two braces, 32 hex digits and hyphens at 9, 14, 19 and 24.
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return false;
  for (std::size_t i = 1; i < 37; ++i) {
    const bool hyphen = i == 9 || i == 14 || i == 19 || i == 24;
    if (hyphen ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// The section of a demo client named "0_<folder>" counts as client 0 only when
// its DemoDir names that folder.
std::string SectionNumberText(const TQVCustomIniFile& ini, const std::string& section) {
  if (!section.starts_with("0_") || !ini.ValueExists(section, "DemoDir")) return section;
  return ini.ReadString(section, "DemoDir", "") == section.substr(2) ? "0" : section;
}

}  // namespace

void TQVClientFileItem::LoadFromIni(const TQVCustomIniFile& ini, const std::string& section) {
  // A missing NR gives -1, which the cast turns into 65535.
  fClientNr = static_cast<std::uint16_t>(ini.ReadInteger(section, "NR", -1));
  fClientName = ini.ReadString(section, "Name", "");
  fProjects = 0;
  for (int project = 0; project < kClientProjectCount; ++project) {
    const std::string key = ClientProjectKey(project);
    // A project counts only when its key is present and nonzero.
    if (ini.ValueExists(section, key) && ini.ReadInteger(section, key, 0) != 0)
      fProjects |= ProjectSet(static_cast<TQVClientProject>(project));
  }
  fHint = ini.ReadString(section, "Info", "");
  fClientConfig = ini.ReadString(section, "Client Konfiguration", "");
  // DemoDir is kept only for client 0, so ClientPath adds it for the demo client alone.
  fDemoDir = fClientNr == 0 ? ini.ReadString(section, "DemoDir", "") : "";
  fLastModified = ParseLastModified(ini.ReadString(section, "letzte Änderung", ""));
  const std::string guid = ini.ReadString(section, "DB-GUID", "");
  // A malformed GUID is stored as empty, not as the text from the file.
  fClientGUID = IsGuidText(guid) ? guid : "";
}

std::string TQVClientFileItem::ClientName() const { return fClientNr == 0 ? kDemoName : fClientName; }

std::string TQVClientFileItem::ClientNrAsString() const {
  char text[8];
  // Two digits at least: 5 gives "05" and 123 gives "123"; 8 bytes hold the largest 16-bit number.
  std::snprintf(text, sizeof text, "%02u", static_cast<unsigned>(fClientNr));
  return text;
}

std::string TQVClientFileItem::ClientNrName() const { return ClientNrAsString() + " " + fClientName; }

std::string TQVClientFileItem::ClientPath() const {
  // Client 5 gives the data directory plus "05" and a delimiter; the demo client also appends its
  // DemoDir after "00".
  return DataDir() + ClientNrAsString() + fDemoDir + platform::kPathDelimiter;
}

TQVClientFile::TQVClientFile(TQVClientProjects filter, const std::string& plainFileName)
    : fFileName(SettingsDir() + plainFileName), fFilter(filter), fFileReader(platform::ReadFileDenyingWrites) {}

TQVClientFileItem& TQVClientFile::GetItem(std::size_t index) const {
  // Out-of-range indexes throw EListError carrying the index.
  if (index >= fClientList.size()) throw base::EListError(static_cast<long>(index));
  return *fClientList[index];
}

std::unique_ptr<TQVClientFileItem> TQVClientFile::CreateItem() { return std::make_unique<TQVClientFileItem>(this); }

void TQVClientFile::Clear() {
  fClientList.clear();
  fIniFileText.clear();
  fLastLastModifyDate = 0;
}

std::optional<std::string> TQVClientFile::ReadFile() {
  fLastFileError = 0;
  bool foldersCreated = false;
  // Each pass retries only on two failures: a missing path gets one retry after its folders are
  // created, and denied access is retried up to kAccessDeniedTries times with 10 ms between tries.
  // A missing file gives nullopt, and any other failure throws. fLastFileError keeps the system
  // code of the last attempt.
  for (int tries = 1;; ++tries) {
    platform::FileReadResult result = fFileReader(fFileName);
    fLastFileError = result.systemCode;
    switch (result.failure) {
      case platform::OpenFailure::None:
        return std::move(result.bytes);
      case platform::OpenFailure::FileNotFound:
        return std::nullopt;
      case platform::OpenFailure::PathNotFound: {
        const std::size_t slash = fFileName.find_last_of(platform::kPathDelimiter);
        const std::string folder = slash == std::string::npos ? "" : fFileName.substr(0, slash);
        // One more try once the folders are there; they make the file itself no less missing.
        if (foldersCreated || !platform::CreateFolders(folder)) return std::nullopt;
        foldersCreated = true;
        break;
      }
      case platform::OpenFailure::AccessDenied:
        if (tries >= kAccessDeniedTries) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        break;
      case platform::OpenFailure::NotRegularFile:
      case platform::OpenFailure::Other:
        throw base::EFileError(base::FileOpenErrorText(platform::ExpandFileName(fFileName), result.systemMessage));
    }
  }
}

void TQVClientFile::Load() {
  Clear();
  const auto bytes = ReadFile();
  TSectionsSeen seen;
  // A missing file leaves the date at 0 and no sections seen, so only the default clients are
  // added.
  if (bytes) {
    const auto written = platform::FileLastWriteTime(fFileName);
    fLastLastModifyDate = written ? base::DateTimeFromSystemTime(*written) : 0;
    seen = ReadClients(*bytes);
  }
  AddDefaultClients(seen);
}

void TQVClientFile::LoadFromBytes(std::string_view bytes) {
  Clear();
  AddDefaultClients(ReadClients(bytes));
}

void TQVClientFile::AddDefaultClients(const TSectionsSeen& seen) {
  // A file with the demo client alone still gives client 1: there is always a
  // client to grant rights for.
  if (!seen.client) AddClient(1, kDefaultClientName);
  // A demo section that is present but hidden still counts as seen, so no demo is added for it.
  if (!seen.demo && GetIsDemoVisible()) AddClient(0, kDemoName);
}

TQVClientFile::TSectionsSeen TQVClientFile::ReadClients(std::string_view bytes) {
  // A UTF-8 byte order mark is dropped before the text is kept and parsed.
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  fIniFileText = std::string(bytes);
  TQVCustomIniFile ini;
  ini.SetText(fIniFileText);
  TSectionsSeen seen;
  for (const std::string& section : ini.ReadSections()) {
    const auto parts = SplitString(section, '-');
    // The section name is split at '-' and its first part compared without case, so "server-2" is
    // read as server 2.
    if (base::SameTextIgnoringCase(parts.front(), "SERVER")) {
      ReadServer(ini, section, parts);
      continue;
    }
    const int number = TryStrToInt(SectionNumberText(ini, section)).value_or(-1);
    // Sections that give no number, such as "0_<folder>" without a matching DemoDir, are skipped.
    if (number == -1) continue;
    if (number == 0) {
      seen.demo = true;
      if (!GetIsDemoVisible()) continue;
    } else {
      seen.client = true;
    }
    auto item = CreateItem();
    item->LoadFromIni(ini, section);
    if (number == 0) {
      // The demo client always gets the filter's projects and the fixed demo name, whatever its
      // section says.
      item->fProjects |= fFilter;
      item->fClientName = kDemoName;
    }
    fClientList.push_back(std::move(item));
  }
  // Servers are looked up only after every section is read, so a SERVER section placed after its
  // clients is still found.
  for (const auto& item : fClientList) item->fDBServerItem = DBServerList().ServerOfClient(item->fClientNr);
  return seen;
}

void TQVClientFile::ReadServer(TQVCustomIniFile& ini, const std::string& section,
                               const std::vector<std::string>& parts) {
  const auto number = parts.size() == 2 ? TryStrToInt(parts[1]) : std::nullopt;
  // Only "SERVER-n" with n in 1..255 is taken; a number already in DBServerList keeps its first
  // entry.
  if (!number || *number < 1 || *number > 255) return;
  const auto nr = static_cast<std::uint8_t>(*number);
  if (DBServerList().ByNr(nr)) return;
  try {
    auto server = std::make_shared<TkdrDBServerItem>(nr);
    server->LoadFromIni(ini, section);
    DBServerList().Add(std::move(server));
  } catch (const std::exception&) {
    // A server that cannot be read is left out.
  }
}

void TQVClientFile::AddClient(std::uint16_t number, const std::string& name) {
  auto item = CreateItem();
  item->fClientNr = number;
  item->fClientName = name;
  // Default clients get every project in the filter.
  item->fProjects = fFilter;
  fClientList.push_back(std::move(item));
}

void TQVClientFile::SortOnNr() {
  // Sorted by number, with ties broken by DemoDir without case; stable_sort keeps file order for
  // items equal on both keys.
  std::stable_sort(fClientList.begin(), fClientList.end(), [](const auto& a, const auto& b) {
    if (a->fClientNr != b->fClientNr) return a->fClientNr < b->fClientNr;
    return base::LowerCase(a->fDemoDir) < base::LowerCase(b->fDemoDir);
  });
}

}  // namespace clients
