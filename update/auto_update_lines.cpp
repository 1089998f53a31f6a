/*
 * Holds the settings file as lines converted from Windows-1252 to UTF-8. It looks values up by
 * name without regard to case and writes a changed value back into its own line or onto a new last
 * line, keeping all other lines. Stored turns the text into values, Apply sets what a write
 * changes, and Bytes rebuilds the file with CRLF endings in Windows-1252.
 */
#include "update/auto_update_lines.h"

#include <QDateTime>

#include <algorithm>
#include <cstdio>

#include "clients/text_utils.h"
#include "base/codepage.h"

namespace update {

namespace {

const std::string kDays = "Tage";
const std::string kLastCheck = "Letzte Prüfung";
const std::string kManual = "Manuell";
const std::string kAsAdmin = "als Admin";

const char* YesNo(bool value) { return value ? "J" : "N"; }

}  // namespace

TAutoUpdateLines::TAutoUpdateLines(const std::string& bytes) {
  const std::string text = base::Cp1252ToUtf8(bytes);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // A trailing CR is dropped so CRLF and LF files give the same lines; a final newline adds no
    // empty line, because the loop stops at the end of the text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    fLines.push_back(std::move(line));
    start = end + 1;
  }
}

int TAutoUpdateLines::Find(const std::string& name) const {
  for (std::size_t i = 0; i < fLines.size(); ++i) {
    // Only the first "=" splits name from value, so a value may hold "="; the first matching line
    // wins.
    const std::size_t equals = fLines[i].find('=');
    if (equals != std::string::npos && base::SameTextIgnoringCase(fLines[i].substr(0, equals), name))
      return static_cast<int>(i);
  }
  return -1;
}

std::string TAutoUpdateLines::Value(const std::string& name) const {
  const int index = Find(name);
  if (index < 0) return {};
  const std::string& line = fLines[static_cast<std::size_t>(index)];
  return line.substr(line.find('=') + 1);
}

void TAutoUpdateLines::SetValue(const std::string& name, const std::string& value) {
  const int index = Find(name);
  if (index < 0)
    fLines.push_back(name + "=" + value);
  else
    fLines[static_cast<std::size_t>(index)] = name + "=" + value;
}

TAutoUpdateValues TAutoUpdateLines::Stored() const {
  TAutoUpdateValues stored;
  // Example: "Tage= 7 " gives 7, while "-3" and "x" both give 0.
  stored.Days = std::max(0, clients::TryStrToInt(clients::Trim(Value(kDays))).value_or(0));
  stored.LastCheck = ParseCheckTime(Value(kLastCheck));
  // Any value but exactly "N", a missing line included, counts as yes.
  stored.Manual = Value(kManual) != "N";
  stored.AsAdmin = Value(kAsAdmin) != "N";
  return stored;
}

bool TAutoUpdateLines::Apply(const TAutoUpdateValues& stored, const TAutoUpdateValues& values) {
  if (values.LastCheck == 0) {
    // A settings write that changes nothing leaves the lines untouched and answers false, so the
    // caller writes nothing.
    if (values.Days == stored.Days && values.Manual == stored.Manual && values.AsAdmin == stored.AsAdmin) return false;
    SetValue(kManual, YesNo(values.Manual));
    SetValue(kDays, std::to_string(values.Days));
    SetValue(kAsAdmin, YesNo(values.AsAdmin));
    return true;
  }
  // A check time no later than the stored one is not written, so the stored time only moves
  // forward.
  if (values.LastCheck <= stored.LastCheck) return false;
  SetValue(kLastCheck, FormatCheckTime(values.LastCheck));
  return true;
}

std::string TAutoUpdateLines::Bytes() const {
  std::string text;
  for (const std::string& line : fLines) text += line + "\r\n";
  return base::Utf8ToCp1252(text);
}

std::string FormatCheckTime(base::TDateTime value) {
  if (value == 0) return {};
  const std::tm tm = base::TmFromDateTime(value);
  char text[80];
  // tm_mon counts from 0 and tm_year from 1900, hence the +1 and the +1900.
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return text;
}

base::TDateTime ParseCheckTime(const std::string& text) {
  const QString trimmed = QString::fromStdString(text).trimmed();
  QDateTime parsed;
  // The formats go from most to least detailed and accept one-digit fields; a date alone parses as
  // midnight.
  for (const char* format : {"d.M.yyyy H:m:s", "d.M.yyyy H:m", "d.M.yyyy"}) {
    parsed = QDateTime::fromString(trimmed, QString::fromLatin1(format));
    if (parsed.isValid()) break;
  }
  if (!parsed.isValid()) return 0;
  std::tm tm{};
  tm.tm_year = parsed.date().year() - 1900;
  tm.tm_mon = parsed.date().month() - 1;
  tm.tm_mday = parsed.date().day();
  tm.tm_hour = parsed.time().hour();
  tm.tm_min = parsed.time().minute();
  tm.tm_sec = parsed.time().second();
  return base::DateTimeFromTm(tm);
}

}  // namespace update
