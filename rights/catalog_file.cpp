/*
 * Reads the rights catalog into entries. ReadCatalogFile and ReadCatalogStream fetch the raw bytes
 * with the size capped at MaxCatalogSize. ParseCatalog splits them into lines, converts each from
 * Windows-1252 to UTF-8 and lets LoadEntry build a group or a right from the row's first field. A
 * bad row becomes an ECatalogError naming its line number; a file starting with "<?xml" gives no
 * entries.
 */
#include "rights/catalog_file.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string_view>

#include "base/codepage.h"
#include "base/file_io.h"
#include "base/regular_file.h"

namespace rights {

namespace {

constexpr std::string_view XmlStart = "<?xml";
// Rows are split into at most as many fields as the longer kind needs.
constexpr std::size_t MostFieldsOfARow = std::max(TRightGroup::FieldCount, TRight::FieldCount);

void CheckSize(std::uintmax_t size) {
  if (size > MaxCatalogSize)
    throw ECatalogError("Die Datei ist mit " + std::to_string(size) + " Bytes größer als erlaubt (" +
                        std::to_string(MaxCatalogSize) + " Bytes).");
}

bool IsXml(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= XmlStart.size() && std::equal(XmlStart.begin(), XmlStart.end(), bytes.begin());
}

// Calls onLine(line, number) for each line of the text, numbered from 1; a
// final line break ends the last line without starting another. One line at a
// time, so memory follows the entries, not the number of line breaks.
template <class OnLine>
void ForEachLine(std::string_view text, OnLine onLine) {
  std::size_t start = 0;
  for (std::size_t number = 1; start < text.size(); ++number) {
    const auto end = std::min(text.find_first_of("\r\n", start), text.size());
    onLine(text.substr(start, end - start), number);
    start = end + 1;
    if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
}

std::unique_ptr<TCustomRight> LoadEntry(std::string_view line) {
  if (line.empty()) throw ECatalogRowError("die Zeile ist leer");
  const CatalogRow row = SplitCatalogRow(line, MostFieldsOfARow);
  // Any kind other than "RG" is loaded as a right.
  if (row[0] == "RG") return TRightGroup::Load(row);
  return TRight::Load(row);
}

}  // namespace

ECatalogError::ECatalogError(const std::string& detail)
    : ERightsError(TErrorKind::Catalog, "Die Rechtedefinitionen konnten nicht gelesen werden.\r" + detail) {}

CatalogEntries ParseCatalog(std::span<const std::uint8_t> bytes) {
  CheckSize(bytes.size());
  CatalogEntries entries;
  // XML content is not read at all.
  if (IsXml(bytes)) return entries;
  // Line breaks are the same bytes in Windows-1252 and UTF-8: each line is converted alone.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  ForEachLine(text, [&](std::string_view line, std::size_t number) {
    try {
      entries.push_back(LoadEntry(base::Cp1252ToUtf8(line)));
    } catch (const ECatalogRowError& error) {
      // The first bad row stops parsing; its message gains the line number.
      throw ECatalogError("Zeile " + std::to_string(number) + ": " + error.what());
    }
  });
  return entries;
}

std::vector<std::uint8_t> ReadCatalogStream(std::istream& stream) {
  // Clears error flags and rewinds, so a stream already read or failed is read from its start.
  stream.clear();
  stream.seekg(0, std::ios::beg);
  std::vector<std::uint8_t> bytes;
  char buffer[4096];
  // The final short read sets failbit but leaves gcount above zero, so the remainder is kept. The
  // size is checked after each chunk, so an oversized stream throws at most 4096 bytes past the
  // limit.
  while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + stream.gcount());
    CheckSize(bytes.size());
  }
  return bytes;
}

std::optional<std::vector<std::uint8_t>> ReadCatalogFile(const std::string& fileName) {
  if (!base::RequireRegularFile(fileName)) return std::nullopt;
  std::error_code unknownSize;
  const auto size = std::filesystem::file_size(base::PathFromUtf8(fileName), unknownSize);
  // When the size cannot be found, the file is read without this check.
  if (!unknownSize) CheckSize(size);
  auto image = base::ReadWholeFile(fileName);
  // A file that is not a regular file, or whose reading fails, gives nullopt.
  if (!image) return std::nullopt;
  return std::vector<std::uint8_t>(image->bytes.begin(), image->bytes.end());
}

}  // namespace rights
