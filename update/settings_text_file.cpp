/*
 * Reads and writes settings files stored as Windows-1252 text, converting to and from UTF-8 for
 * TQVCustomIniFile. Reading is capped at kMaxSettingsFileBytes.
 */
#include "update/settings_text_file.h"

#include <span>

#include "base/codepage.h"
#include "rights/errors.h"
#include "base/file_io.h"

namespace update {

std::optional<clients::TQVCustomIniFile> ReadSettingsIni(const std::string& fileName) {
  std::optional<base::FileImage> image;
  try {
    image = base::ReadWholeFile(fileName, kMaxSettingsFileBytes);
  } catch (const rights::EFileError&) {
    return std::nullopt;
  }
  if (!image) return std::nullopt;
  clients::TQVCustomIniFile ini;
  ini.SetText(
      base::Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(image->bytes.data()), image->bytes.size())));
  return ini;
}

void WriteSettingsIni(const std::string& fileName, const clients::TQVCustomIniFile& ini) {
  const std::string text = base::Utf8ToCp1252(ini.GetText());
  // The text goes back to Windows-1252 before writing, matching the conversion on reading.
  base::WriteFileAtomically(fileName, {std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())});
}

}  // namespace update
