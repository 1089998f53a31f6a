/*
 * Loads and saves an INI through a stream, converting its text between UTF-8 and Windows-1252 and,
 * when a password is set, wrapping it in a one-entry ZIP archive. LoadFromFile records in
 * fUnreadableFile a file whose archive could not be read with the password. SaveToFile refuses to
 * overwrite that file, so loading and saving it never replaces settings that were never seen.
 * Saving packs into a memory buffer first and writes the file only when packing succeeded.
 */
#include "clients/zip_ini_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileDevice>

#include "base/codepage.h"
#include "base/errors.h"
#include "base/file_io.h"
#include "base/regular_file.h"
#include "clients/zip_archive.h"

namespace clients {

namespace {

const std::string kEntryName = "SETTINGS.INI";

std::string ReadAll(QIODevice& stream) {
  // A sequential stream cannot seek and is read from where it stands.
  if (!stream.isSequential()) stream.seek(0);
  const QByteArray bytes = stream.readAll();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

void TZipIniFile::LoadFromStream(QIODevice& stream) {
  // Only a file device gives a name for fUnreadableFile and for the error message.
  const auto* file = qobject_cast<QFileDevice*>(&stream);
  fUnreadableFile.clear();
  std::string content = ReadAll(stream);
  if (!fPassword.empty()) {
    // The password is converted to Windows-1252 as in SaveToStream, so an archive packed here
    // opens with the same password.
    const TZipExtraction extraction = ExtractZipEntry(content, kEntryName, base::Utf8ToCp1252(fPassword));
    if (extraction.failed) {
      SetText("");
      if (file) fUnreadableFile = file->fileName().toStdString();
      return;
    }
    // An archive without SETTINGS.INI gives empty text, which the check below treats as an error
    // for a non-empty file.
    content = extraction.content.value_or("");
  }
  SetText(base::Cp1252ToUtf8(content));
  if (file && file->size() != 0 && content.empty())
    throw EZipIniError("Konfigurationsdatei " + file->fileName().toStdString() + " enthält keine Daten");
}

bool TZipIniFile::SaveToStream(QIODevice& stream) {
  std::string content = base::Utf8ToCp1252(GetText());
  if (!fPassword.empty()) {
    auto packed = PackZipEntry(kEntryName, content, base::Utf8ToCp1252(fPassword));
    if (!packed) return false;
    content = std::move(*packed);
  }
  return stream.write(content.data(), static_cast<qint64>(content.size())) == static_cast<qint64>(content.size());
}

void TZipIniFile::LoadFromFile(const std::string& fileName) {
  fFileName = fileName;
  fUnreadableFile.clear();
  Clear();
  // When RequireRegularFile returns false, the INI stays empty but fFileName is kept for a later
  // save.
  if (!base::RequireRegularFile(fileName)) return;
  QFile file(QString::fromStdString(fileName));
  if (!file.open(QIODevice::ReadOnly))
    throw base::EFileError(base::FileOpenErrorText(fileName, file.errorString().toStdString()));
  LoadFromStream(file);
}

void TZipIniFile::SaveToFile() {
  // The check compares against fFileName, so after SetFileName to another path saving there is
  // allowed.
  if (!fUnreadableFile.empty() && fUnreadableFile == fFileName)
    throw EZipIniError("Konfigurationsdatei " + fFileName +
                       " konnte mit dem Kennwort nicht gelesen werden und wird nicht überschrieben");
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (!SaveToStream(buffer)) throw EZipIniError("Konfigurationsdatei " + fFileName + " kann nicht gepackt werden");
  const QByteArray& bytes = buffer.data();
  base::WriteFileAtomically(fFileName, {std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                                  static_cast<std::size_t>(bytes.size()))});
}

}  // namespace clients
