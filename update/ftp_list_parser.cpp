/*
 * Turns FTP folder listings into entries. ParseFtpListing cuts the text at each LF and passes each
 * line to ParseMlsdLine or ParseListLine. Lines that yield nothing are dropped, so the list holds
 * only parsed entries, in text order. ParseListLine sends lines that start with a digit to the DOS
 * parser and all other lines to the Unix parser. MLSD and MDTM times go through ParseFtpTime,
 * which builds a system_clock point, while LIST dates go through a std::tm and LocalDate.
 * currentYear fills in Unix dates that give a time instead of a year.
 */
#include "update/ftp_list_parser.h"

#include <array>
#include <charconv>
#include <chrono>
#include <ctime>
#include <vector>

#include "base/codepage.h"

namespace update {
namespace {

// Strips blanks and tabs at both ends, and also a trailing CR, because listing lines may end in CR
// LF.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

template <typename Int>
bool ToNumber(std::string_view s, Int& value) {
  if (s.empty()) return false;
  // Accepts only text that is entirely a number within Int's range. "12x" fails because end stops
  // at 'x', and a leading '-' is accepted for signed types, so callers reject negative sizes
  // themselves.
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  return error == std::errc() && end == s.data() + s.size();
}

bool IsDotEntry(std::string_view name) { return name == "." || name == ".."; }

// Splits off up to count blank-separated words; rest is what follows them.
std::vector<std::string_view> Words(std::string_view line, std::size_t count, std::string_view& rest) {
  std::vector<std::string_view> words;
  while (words.size() < count) {
    // Runs of blanks count as one separator; tabs are not separators.
    const auto start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    // The last word runs to the end of the line when no blank follows it.
    const auto end = std::min(line.find(' '), line.size());
    words.push_back(line.substr(0, end));
    line.remove_prefix(end);
  }
  // Only one blank after the last word taken is dropped, and any further blanks are left for Trim.
  // Example: Words("a  b  c d", 2, rest) gives {"a", "b"} and rest " c d".
  if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  rest = line;
  return words;
}

bool ValidDate(int year, int month, int day, int hour, int minute, int second) {
  // Each field is checked against a fixed range only. The year must lie in 1900..9999, a second of
  // 60 is allowed, and a month of 0 fails.
  return year >= 1900 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour >= 0 &&
         hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 60;
}

// Fills a zeroed std::tm by its own conventions, counting years from 1900 and months from 0, and
// converts it with DateTimeFromTm. Example: 2026-12-13 09:44 gives tm_year 126 and tm_mon 11.
base::TDateTime LocalDate(int year, int month, int day, int hour, int minute, int second = 0) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  return base::DateTimeFromTm(tm);
}

}  // namespace

// UTC: YYYYMMDDHHMMSS with optional fraction.
std::optional<base::TDateTime> ParseFtpTime(std::string_view value) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // Reads fixed positions: four digits of year, then two each of month, day, hour, minute and
  // second. Anything after the 14th character, such as a fraction, is ignored. Example:
  // "20261213094405.5" gives 2026-12-13 09:44:05.
  if (value.size() < 14 || !ToNumber(value.substr(0, 4), y) || !ToNumber(value.substr(4, 2), mo) ||
      !ToNumber(value.substr(6, 2), d) || !ToNumber(value.substr(8, 2), h) || !ToNumber(value.substr(10, 2), mi) ||
      !ToNumber(value.substr(12, 2), s) || !ValidDate(y, mo, d, h, mi, s))
    return std::nullopt;
  using namespace std::chrono;
  // The date becomes a sys_days and the time is added as durations, so no time-zone conversion is
  // applied.
  const auto day =
      sys_days(year_month_day(year(y), month(static_cast<unsigned>(mo)), std::chrono::day(static_cast<unsigned>(d))));
  return base::DateTimeFromSystemTime(
      time_point_cast<system_clock::duration>(day + hours(h) + minutes(mi) + seconds(s)));
}

namespace {

int MonthOfName(std::string_view name) {
  // Returns 1 for "jan" through 12 for "dec", compared without regard to letter case, and 0 for
  // any other word.
  static constexpr std::array<std::string_view, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                               "jul", "aug", "sep", "oct", "nov", "dec"};
  for (std::size_t i = 0; i < kMonths.size(); ++i)
    if (base::SameTextIgnoringCase(name, kMonths[i])) return static_cast<int>(i) + 1;
  return 0;
}

// "2026-12-13"
bool IsIsoDate(std::string_view word) { return word.size() == 10 && word[4] == '-' && word[7] == '-'; }

bool HourAndMinute(std::string_view time, int& hour, int& minute) {
  // Splits at the first colon. "10:30" gives 10 and 30, while "10:30:15" fails because "30:15" is
  // not all digits; the ranges are left to ValidDate.
  const auto colon = time.find(':');
  return colon != std::string_view::npos && ToNumber(time.substr(0, colon), hour) &&
         ToNumber(time.substr(colon + 1), minute);
}

// "Jan 15 10:30" (this year) or "Jan 15 2020".
std::optional<base::TDateTime> MonthNameDate(std::string_view monthName, std::string_view dayText,
                                             std::string_view yearOrTime, int currentYear) {
  // year starts as currentYear, so a line that gives a time instead of a year keeps it.
  int year = currentYear, day = 0, hour = 0, minute = 0;
  if (!ToNumber(dayText, day)) return std::nullopt;
  // A colon marks "HH:MM" in the current year; otherwise the field must be a year, and the time
  // stays 00:00. Example: with currentYear 2026, "Jan 15 10:30" gives 2026-01-15 10:30 and "Jan 15
  // 2020" gives 2020-01-15 00:00.
  if (yearOrTime.find(':') != std::string_view::npos) {
    if (!HourAndMinute(yearOrTime, hour, minute)) return std::nullopt;
  } else if (!ToNumber(yearOrTime, year)) {
    return std::nullopt;
  }
  // An unknown month name gives 0, which ValidDate rejects.
  const int month = MonthOfName(monthName);
  if (!ValidDate(year, month, day, hour, minute, 0)) return std::nullopt;
  return LocalDate(year, month, day, hour, minute);
}

// "2026-12-13 09:44".
std::optional<base::TDateTime> IsoDate(std::string_view date, std::string_view time) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  // Reads "YYYY-MM-DD" at fixed offsets 0, 5 and 8; IsIsoDate has already checked the dashes.
  if (!ToNumber(date.substr(0, 4), year) || !ToNumber(date.substr(5, 2), month) || !ToNumber(date.substr(8, 2), day) ||
      !HourAndMinute(time, hour, minute) || !ValidDate(year, month, day, hour, minute, 0))
    return std::nullopt;
  return LocalDate(year, month, day, hour, minute);
}

// "drwxr-xr-x 2 owner group 4096 Jan 15 10:30 name" (the group may be missing),
// or with the date as "2026-12-13 09:44".
std::optional<TFtpFileListItem> ParseUnixLine(std::string_view line, int currentYear) {
  // The first character must be '-', 'd' or 'l', and the line at least as long as the permission
  // field.
  if (line.size() < 10 || std::string_view("-dl").find(line[0]) == std::string_view::npos) return std::nullopt;
  if (line[0] == 'l') return std::nullopt;  // links are neither files nor folders to fetch
  std::string_view rest;
  // Nine words cover the permissions, link count, owner, group, size and three date words, plus
  // the start of the name.
  auto words = Words(line, 9, rest);
  // Find the date: the size stands right before it.
  std::size_t dateAt = 0, dateWords = 0;
  // The date is the first word from index 3 on that follows a number and is a month name or an ISO
  // date. Numeric owners and groups are passed over because the next word is no date. Example: in
  // "drwxr-xr-x 2 owner group 4096 Jan 15 10:30 name", word 4 "4096" is a number and word 5 "Jan"
  // a month, so dateAt is 5. Index 0 is never a result, so it means "not found".
  for (std::size_t i = 3; i + 1 < words.size() && dateAt == 0; ++i) {
    if (std::int64_t size = 0; !ToNumber(words[i - 1], size)) continue;
    if (MonthOfName(words[i]) > 0 && i + 2 < words.size())
      dateAt = i, dateWords = 3;
    else if (IsIsoDate(words[i]))
      dateAt = i, dateWords = 2;
  }
  if (dateAt == 0) return std::nullopt;
  // Re-split so that the name keeps its inner blanks.
  words = Words(line, dateAt + dateWords, rest);
  if (words.size() != dateAt + dateWords) return std::nullopt;
  TFtpFileListItem item;
  // The size is read again into the 64-bit field, and negative values are refused.
  if (!ToNumber(words[dateAt - 1], item.FSize) || item.FSize < 0) return std::nullopt;
  const auto when = dateWords == 3 ? MonthNameDate(words[dateAt], words[dateAt + 1], words[dateAt + 2], currentYear)
                                   : IsoDate(words[dateAt], words[dateAt + 1]);
  if (!when) return std::nullopt;
  item.FModifiedDate = *when;
  // A line that ends right after the date gives an empty name and is skipped, as are "." and "..".
  const std::string_view name = Trim(rest);
  if (name.empty() || IsDotEntry(name)) return std::nullopt;
  item.fFileName = std::string(name);
  // Links were refused above, so anything but 'd' is a file here.
  item.FItemType = line[0] == 'd' ? TFtpItemType::ditDirectory : TFtpItemType::ditFile;
  return item;
}

// "01-15-20  10:30AM       <DIR>          name" or "01-15-2020  10:30PM  1234 name".
std::optional<TFtpFileListItem> ParseDosLine(std::string_view line) {
  std::string_view rest;
  // The three words are the date, the time, and either "<DIR>" or the size; rest keeps the name
  // with its inner blanks.
  const auto words = Words(line, 3, rest);
  if (words.size() != 3 || words[0].size() < 8 || words[0][2] != '-' || words[0][5] != '-') return std::nullopt;
  int month = 0, day = 0, year = 0;
  if (!ToNumber(words[0].substr(0, 2), month) || !ToNumber(words[0].substr(3, 2), day) ||
      !ToNumber(words[0].substr(6), year))
    return std::nullopt;
  // A two-digit year below 70 goes to the 2000s, any other to the 1900s. Example: "01-15-20" gives
  // 2020 and "12-31-99" gives 1999; a four-digit year is used as written.
  if (words[0].size() == 8) year += year < 70 ? 2000 : 1900;
  std::string_view time = words[1];
  int hour = 0, minute = 0;
  const auto colon = time.find(':');
  if (colon == std::string_view::npos || !ToNumber(time.substr(0, colon), hour)) return std::nullopt;
  std::string_view minutePart = time.substr(colon + 1);
  // A 12-hour time has AM or PM right after two minute digits. The suffix is cut off and the hour
  // mapped with hour % 12 plus 12 for PM: 12AM gives 0, 12PM gives 12, 10PM gives 22. Times
  // without a suffix are taken as 24-hour times.
  const bool pm = minutePart.size() == 4 && (minutePart.substr(2) == "PM" || minutePart.substr(2) == "pm");
  const bool am = minutePart.size() == 4 && (minutePart.substr(2) == "AM" || minutePart.substr(2) == "am");
  if (pm || am) {
    minutePart = minutePart.substr(0, 2);
    if (hour < 1 || hour > 12) return std::nullopt;
    hour = hour % 12 + (pm ? 12 : 0);
  }
  if (!ToNumber(minutePart, minute) || !ValidDate(year, month, day, hour, minute, 0)) return std::nullopt;
  TFtpFileListItem item;
  // A folder keeps size 0; otherwise the word must be a size of at least 0.
  if (words[2] == "<DIR>") {
    item.FItemType = TFtpItemType::ditDirectory;
  } else if (!ToNumber(words[2], item.FSize) || item.FSize < 0) {
    return std::nullopt;
  }
  const std::string_view name = Trim(rest);
  if (name.empty() || IsDotEntry(name)) return std::nullopt;
  item.fFileName = std::string(name);
  item.FModifiedDate = LocalDate(year, month, day, hour, minute);
  return item;
}

}  // namespace

std::optional<TFtpFileListItem> ParseMlsdLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  // The facts end at the first blank, and everything after it is the name. Example:
  // "type=file;size=1234;modify=20261213094405; report.txt" gives a 1234-byte file named
  // report.txt.
  const auto blank = line.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  std::string_view facts = line.substr(0, blank);
  const std::string_view name = Trim(line.substr(blank + 1));
  if (name.empty() || IsDotEntry(name)) return std::nullopt;
  TFtpFileListItem item;
  item.fFileName = std::string(name);
  std::optional<std::string> type;
  // Facts are separated by ';'. Facts without '=' are skipped, keys are compared in lower case,
  // and a repeated fact overwrites the earlier one.
  while (!facts.empty()) {
    const auto end = std::min(facts.find(';'), facts.size());
    const std::string_view fact = facts.substr(0, end);
    facts.remove_prefix(std::min(end + 1, facts.size()));
    const auto equals = fact.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string key = base::LowerCase(fact.substr(0, equals));
    const std::string_view value = fact.substr(equals + 1);
    if (key == "type") {
      type = base::LowerCase(value);
    } else if (key == "size" || key == "sizd") {
      // "sizd" also fills FSize. A bad size or modify value refuses the whole line, not just that
      // fact.
      if (!ToNumber(value, item.FSize) || item.FSize < 0) return std::nullopt;
    } else if (key == "modify") {
      const auto when = ParseFtpTime(value);
      if (!when) return std::nullopt;
      item.FModifiedDate = *when;
    }
  }
  // Lines without a type fact yield nothing, and so do cdir and pdir entries, which stand for the
  // listed folder and its parent.
  if (!type || *type == "cdir" || *type == "pdir") return std::nullopt;
  if (*type == "dir")
    item.FItemType = TFtpItemType::ditDirectory;
  else if (*type == "file")
    item.FItemType = TFtpItemType::ditFile;
  else
    return std::nullopt;  // links and other kinds of the server's OS
  return item;
}

std::optional<TFtpFileListItem> ParseListLine(std::string_view line, int currentYear) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  if (line.empty()) return std::nullopt;
  // DOS lines begin with their date; all other lines, such as "total 12", go to the Unix parser,
  // which refuses what it cannot read.
  if (line[0] >= '0' && line[0] <= '9') return ParseDosLine(line);
  return ParseUnixLine(line, currentYear);
}

TQVFtpFileList ParseFtpListing(std::string_view text, bool mlsd, int currentYear) {
  TQVFtpFileList list;
  while (!text.empty()) {
    // Only LF separates lines; the line parsers strip the CR of CR LF. A last line without LF is
    // parsed too.
    const auto end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    auto item = mlsd ? ParseMlsdLine(line) : ParseListLine(line, currentYear);
    // Each entry is moved into its own heap object owned by the list.
    if (item) list.push_back(std::make_unique<TFtpFileListItem>(std::move(*item)));
  }
  return list;
}

}  // namespace update
