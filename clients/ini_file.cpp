/*
 * Holds an INI file as ordered sections of ordered lines, plus a lower-cased name index and a
 * one-entry cache of the section found last. SetText parses the whole text, the readers look up a
 * section and then a key, the writers change the parsed lines, and GetText builds the text again.
 * In text-only mode the text is only stored and returned, so the readers see no sections. The
 * writers and ReadBool set the modified flag directly; only SetModified fires OnChange.
 */
#include "clients/ini_file.h"

#include <algorithm>
#include <utility>

#include "base/codepage.h"
#include "clients/text_utils.h"

namespace clients {

namespace {

const char* const kLineBreak = "\r\n";

std::string BoolDigit(bool value) { return value ? "1" : "0"; }

}  // namespace

TQVCustomIniFile::TQVCustomIniFile(bool onlyText) : fOnlyText(onlyText) {}

// In text-only mode Modified tells whether the new text differs from the one held before.
// Otherwise NUL characters are removed and the text is parsed, which leaves Modified as it was.
void TQVCustomIniFile::SetText(const std::string& value) {
  if (fOnlyText) {
    fModified = value != fUndoText;
    fUndoText = value;
    return;
  }
  std::string text = value;
  std::erase(text, '\0');
  Parse(text);
}

// Drops all earlier sections, the index and the cache. Lines split at CR or at LF, so a CR LF pair
// yields an empty line in between, which is skipped like blank and ';' lines. Key lines before the
// first header are dropped.
void TQVCustomIniFile::Parse(const std::string& text) {
  fSections.clear();
  fSectionIndex.clear();
  fLastFound = kNone;
  Section* current = nullptr;
  std::size_t start = 0;
  // Using <= also reads a last line that has no line break after it; at the end start becomes size
  // + 1, which stops the loop.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = Trim(std::string_view(text).substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == ';') continue;
    // A header needs both brackets after trimming, and the name is trimmed again, so "[ A ]" names
    // section "A".
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
      AppendSection(std::string(Trim(line.substr(1, line.size() - 2))));
      current = &fSections.back();
    } else if (current) {
      const std::size_t equals = line.find('=');
      // A line without "=" is kept as text: it is written back but never found as a key.
      if (equals == std::string_view::npos)
        current->lines.push_back({std::string(line), {}, false});
      else
        current->lines.push_back(
            {std::string(Trim(line.substr(0, equals))), std::string(Trim(line.substr(equals + 1))), true});
    }
  }
}

std::string TQVCustomIniFile::GetText() const {
  if (fOnlyText) return fUndoText;
  std::string text;
  for (const Section& section : fSections) {
    text += "[" + section.name + "]" + kLineBreak;
    for (const Line& line : section.lines) text += (line.isKey ? line.name + "=" + line.value : line.name) + kLineBreak;
    text += kLineBreak;
  }
  return text;
}

void TQVCustomIniFile::AppendSection(std::string name) {
  // A repeated name keeps pointing at its first section, which lookups find.
  fSectionIndex.try_emplace(base::LowerCase(name), fSections.size());
  fSections.push_back({std::move(name), {}});
}

void TQVCustomIniFile::RebuildSectionIndex() {
  fSectionIndex.clear();
  fLastFound = kNone;
  for (std::size_t i = 0; i < fSections.size(); ++i) fSectionIndex.try_emplace(base::LowerCase(fSections[i].name), i);
}

void TQVCustomIniFile::Clear() {
  fSections.clear();
  fSectionIndex.clear();
  fLastFound = kNone;
  fUndoText.clear();
}

// The cached position is checked by name first, so repeated reads from one section skip the
// lower-casing and hashing.
const TQVCustomIniFile::Section* TQVCustomIniFile::FindSection(const std::string& name) const {
  if (fLastFound != kNone && base::SameTextIgnoringCase(fSections[fLastFound].name, name))
    return &fSections[fLastFound];
  const auto found = fSectionIndex.find(base::LowerCase(name));
  if (found == fSectionIndex.end()) return nullptr;
  fLastFound = found->second;
  return &fSections[fLastFound];
}

TQVCustomIniFile::Section* TQVCustomIniFile::FindSection(const std::string& name) {
  return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

const TQVCustomIniFile::Line* TQVCustomIniFile::FindKey(const Section& section, const std::string& ident) {
  for (const Line& line : section.lines)
    if (line.isKey && base::SameTextIgnoringCase(line.name, ident)) return &line;
  return nullptr;
}

std::string TQVCustomIniFile::ReadString(const std::string& section, const std::string& ident,
                                         const std::string& defaultValue) const {
  const Section* found = FindSection(section);
  const Line* line = found ? FindKey(*found, ident) : nullptr;
  return line ? line->value : defaultValue;
}

// The default is turned into UTF-8 so it can stand in for a stored value, and either result goes
// back to Windows-1252.
std::string TQVCustomIniFile::ReadAnsiString(const std::string& section, const std::string& ident,
                                             const std::string& defaultValue) const {
  return base::Utf8ToCp1252(ReadString(section, ident, base::Cp1252ToUtf8(defaultValue)));
}

// Example: a stored "yes" with default true is rewritten as "1" and gives true. A missing key is
// not stored, because the default's digit passes the check.
bool TQVCustomIniFile::ReadBool(const std::string& section, const std::string& ident, bool defaultValue) {
  const std::string fallback = BoolDigit(defaultValue);
  std::string value = ReadString(section, ident, fallback);
  if (value != "1" && value != "0") {
    Store(section, ident, fallback);
    fModified = true;
    value = fallback;
  }
  return value == "1";
}

std::int32_t TQVCustomIniFile::ReadInteger(const std::string& section, const std::string& ident,
                                           std::int32_t defaultValue) const {
  // A missing key reads as the default's digits, which parse back to the default.
  return TryStrToInt(ReadString(section, ident, std::to_string(defaultValue))).value_or(0);
}

// Adds the section when it is missing; an existing key's line is replaced in place, keeping its
// position.
void TQVCustomIniFile::Store(const std::string& section, const std::string& ident, const std::string& value) {
  Section* target = FindSection(section);
  if (!target) {
    AppendSection(section);
    target = &fSections.back();
  }
  // As the toolkit does, the key takes the spelling it is written with.
  if (Line* line = const_cast<Line*>(FindKey(*target, ident)))
    *line = {ident, value, true};
  else
    target->lines.push_back({ident, value, true});
}

void TQVCustomIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value) {
  const Section* found = FindSection(section);
  const Line* line = found ? FindKey(*found, ident) : nullptr;
  // Example: writing "" to a missing key, or "7" over a stored "7", changes nothing and leaves
  // Modified as it was.
  if (line ? line->value == value : value.empty()) return;
  Store(section, ident, value);
  fModified = true;
}

void TQVCustomIniFile::WriteAnsiString(const std::string& section, const std::string& ident, const std::string& value) {
  WriteString(section, ident, base::Cp1252ToUtf8(value));
}

void TQVCustomIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
  WriteString(section, ident, BoolDigit(value));
}

void TQVCustomIniFile::WriteInteger(const std::string& section, const std::string& ident, std::int32_t value) {
  WriteString(section, ident, std::to_string(value));
}

void TQVCustomIniFile::DeleteKey(const std::string& section, const std::string& ident) {
  Section* found = FindSection(section);
  if (!found) return;
  // Only the first key with that name is removed.
  const auto line = std::find_if(found->lines.begin(), found->lines.end(), [&](const Line& candidate) {
    return candidate.isKey && base::SameTextIgnoringCase(candidate.name, ident);
  });
  if (line == found->lines.end()) return;
  found->lines.erase(line);
  fModified = true;
}

void TQVCustomIniFile::EraseSection(const std::string& section) {
  if (fOnlyText) return;
  const Section* found = FindSection(section);
  if (!found) return;
  // The pointer's distance from the vector's start gives the index. Sections after it shift down,
  // so the index is rebuilt and the cache reset.
  fSections.erase(fSections.begin() + (found - fSections.data()));
  RebuildSectionIndex();
  fModified = true;
}

std::vector<std::string> TQVCustomIniFile::ReadSections() const {
  std::vector<std::string> names;
  for (const Section& section : fSections) names.push_back(section.name);
  return names;
}

std::vector<std::string> TQVCustomIniFile::ReadSection(const std::string& section) const {
  std::vector<std::string> names;
  if (const Section* found = FindSection(section))
    for (const Line& line : found->lines)
      if (line.isKey) names.push_back(line.name);
  return names;
}

bool TQVCustomIniFile::SectionExists(const std::string& section) const { return FindSection(section) != nullptr; }

bool TQVCustomIniFile::ValueExists(const std::string& section, const std::string& ident) const {
  const Section* found = FindSection(section);
  return found && FindKey(*found, ident);
}

void TQVCustomIniFile::SetModified(bool value) {
  if (fModified == value) return;
  fModified = value;
  if (OnChange) OnChange(*this);
}

// A file holding only sections and text lines counts as empty.
bool TQVCustomIniFile::GetIsEmpty() const {
  return std::none_of(fSections.begin(), fSections.end(), [](const Section& section) {
    return std::any_of(section.lines.begin(), section.lines.end(), [](const Line& line) { return line.isKey; });
  });
}

}  // namespace clients
