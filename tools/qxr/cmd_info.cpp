// qxr info FILE: the header as stored, its checks, and the list counts.
#include <QJsonObject>

#include "tools/qxr/command_line.h"
#include "tools/qxr/commands.h"
#include "tools/qxr/date_text.h"
#include "tools/qxr/header_check.h"
#include "tools/qxr/output.h"
#include "tools/qxr/rights_file.h"
#include "tools/qxr/rights_json.h"

namespace qxr {

namespace {

// ListCounts keeps either the loaded file or the reason it failed: after LoadLists, file is set
// with error empty, or file is empty with error holding the message. The counters, the lists_error
// field and Run's exit code all test only whether file is set.
struct ListCounts {
  std::optional<rights::TRechteDatei> file;  // none when the lists cannot be loaded
  std::string error;
};

// The lists are counted even when the checksum is wrong, so support sees
// what a damaged file still holds.
ListCounts LoadLists(const std::string& fileName, std::span<const std::uint8_t> image) {
  ListCounts counts;
  try {
    // The file is built in place first so that LoadImage fills this very object; an ERightsError
    // from either the constructor or LoadImage lands in the catch below, while any other exception
    // type passes through to the caller.
    counts.file.emplace(fileName);
    counts.file->LoadImage(image, false);
  } catch (const rights::ERightsError& error) {
    // A file that threw halfway through loading is dropped rather than counted, so no half-read
    // list is ever reported as a count.
    counts.file.reset();
    counts.error = error.what();
  }
  return counts;
}

// A plain function pointer lets the four counters below share one rule: when the lists did not
// load, every count is JSON null rather than 0, so "no users" and "unknown" stay apart. The cast
// to qint64 is needed because QJsonValue has no size_t constructor.
QJsonValue CountJson(const ListCounts& counts, std::size_t (*count)(const rights::TRechteDatei&)) {
  return counts.file ? QJsonValue(static_cast<qint64>(count(*counts.file))) : QJsonValue(QJsonValue::Null);
}

// The counters are capture-free functions so that they convert to the function-pointer parameter
// of CountJson and CountText.
std::size_t Users(const rights::TRechteDatei& file) { return file.UserList().Count(); }
std::size_t Groups(const rights::TRechteDatei& file) { return file.GroupList().Count(); }
std::size_t Assignments(const rights::TRechteDatei& file) { return file.AssgnList().Count(); }
std::size_t AssignedRights(const rights::TRechteDatei& file) { return file.AssRightList().Count(); }

void PrintInfoJson(const std::string& fileName, const HeaderCheck& check, const ListCounts& counts) {
  const auto& header = check.header;
  // Stored header values and computed checks sit side by side (crc_stored beside crc_computed).
  // time_stamp_local is null when the stamp is not a date, and lists_error is null exactly when
  // the four counts are numbers.
  PrintJson({
      {"file", ToQ(fileName)},
      {"caption_valid", check.CaptionValid()},
      {"rf_version", header.RFVersion},
      {"header_size", static_cast<qint64>(check.headerSize)},
      {"version", header.Version},
      {"time_stamp", TimeStampToJson(header.TimeStamp)},
      {"time_stamp_local", TextOrNull(LocalDateTimeText(header.TimeStamp))},
      {"crc_stored", static_cast<qint64>(header.CRC)},
      {"crc_computed", static_cast<qint64>(check.computedCRC)},
      {"crc_valid", check.ChecksumValid()},
      {"assgn_pos", static_cast<qint64>(header.AssgnPos)},
      {"rights_active", header.RightsActive},
      {"trust_domain_user", header.TrustDomainUser},
      {"win_domain", ToQ(header.DomainText())},
      {"users", CountJson(counts, Users)},
      {"groups", CountJson(counts, Groups)},
      {"assignments", CountJson(counts, Assignments)},
      {"assigned_rights", CountJson(counts, AssignedRights)},
      {"lists_error", counts.file ? QJsonValue(QJsonValue::Null) : QJsonValue(ToQ(counts.error))},
  });
}

// The text form's counterpart to CountJson: "-" stands for the JSON null when the lists did not
// load.
std::string CountText(const ListCounts& counts, std::size_t (*count)(const rights::TRechteDatei&)) {
  return counts.file ? std::to_string(count(*counts.file)) : "-";
}

void PrintInfoText(const std::string& fileName, const HeaderCheck& check, const ListCounts& counts) {
  const auto& header = check.header;
  TextTable table({"File:", fileName});
  table.AddRow({"Caption:", check.CaptionValid() ? "valid" : "invalid"});
  table.AddRow({"Header:",
                "RFVersion " + std::to_string(header.RFVersion) + ", " + std::to_string(check.headerSize) + " bytes"});
  table.AddRow({"Version:", std::to_string(header.Version)});
  // "(not a date)" is the text form's equivalent of the null in time_stamp_local.
  table.AddRow({"Time stamp:", LocalDateTimeText(header.TimeStamp).value_or("(not a date)")});
  // A mismatch is shown as "differs" and the remaining rows are still printed; a wrong checksum
  // ends nothing here.
  table.AddRow({"Checksum:", "stored " + Hex32(header.CRC) + ", computed " + Hex32(check.computedCRC) +
                                 (check.ChecksumValid() ? " (valid)" : " (differs)")});
  table.AddRow({"Assignments at:", "body byte " + std::to_string(header.AssgnPos)});
  table.AddRow({"Rights active:", YesNo(header.RightsActive)});
  table.AddRow({"Trust domain user:", YesNo(header.TrustDomainUser)});
  // An empty domain text is shown as "(none)" so the row is never blank.
  table.AddRow({"Windows domain:", header.DomainText().empty() ? "(none)" : header.DomainText()});
  table.AddRow({"Users:", CountText(counts, Users)});
  table.AddRow({"Groups:", CountText(counts, Groups)});
  table.AddRow({"Assignments:", CountText(counts, Assignments)});
  table.AddRow({"Assigned rights:", CountText(counts, AssignedRights)});
  table.Print();
  // The error comes after the table so the header rows are still seen; the "-" counts above refer
  // to it.
  if (!counts.file) PrintError("the lists cannot be loaded: " + Quoted(counts.error));
}

// Reads the whole file, checks the header, then loads the lists from the same bytes, so the header
// and the counts come from one read.
int Run(const CommandLine& line) {
  const std::string fileName = line.Argument(0);
  const auto image = ReadFileBytes(fileName, "the rights file");
  const auto check = CheckHeader(image);
  // CheckHeader yields nothing when the image is too short to hold a header; then nothing is
  // printed and the command fails with the file's size.
  if (!check) throw TooShortFailure(fileName, image.size());
  const ListCounts counts = LoadLists(fileName, image);
  if (line.Json())
    PrintInfoJson(fileName, *check, counts);
  else
    PrintInfoText(fileName, *check, counts);
  // The exit code follows only whether the lists loaded. A checksum that differs is reported, but
  // it does not by itself change the code.
  return counts.file ? ExitOk : ExitFileError;
}

}  // namespace

// DeclareRightsFileAndJson stands in for a Declare function, as Declare does in the other
// commands.
const Command InfoCommand{"info", "Shows the header, its checks and the list counts of a rights file.",
                          DeclareRightsFileAndJson, Run};

}  // namespace qxr
