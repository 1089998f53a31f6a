/*
 * Builds the text of the about box: the program's version with its file date, the query library's
 * path and version, the operating system, physical memory, free space on the current drive and the
 * program's folder. FindQueryLibrary tries each search folder in order. In each it loads the
 * library, reads its canonical path and version, then unloads it. Only when none loads does it ask
 * the system loader by name and interface number. Lines are separated by carriage returns, and
 * ShowAboutBox shows the whole text in an information dialog.
 */
#include "admin/about_box.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStorageInfo>
#include <QSysInfo>
#include <cstdint>
#include <optional>

#include "base/build_version.h"
#include "platform/memory.h"
#include "platform/process.h"
#include "ui/messages.h"

namespace admin {

namespace {

constexpr const char* kQueryLibrary = "rightsquery";
// The library's interface number (its soname's), for the loader's own search.
constexpr int kQueryLibraryInterface = 1;
using TGetVersion = void (*)(std::int32_t*, std::int32_t*, std::int32_t*, std::int32_t*);

// The last-modified time as day.month.two-digit year and hour:minute; a file that cannot be found
// gives an invalid date, which formats as an empty string.
QString FileDate(const QString& file) {
  return QFileInfo(file).lastModified().toString(QStringLiteral("dd.MM.yy h:mm"));
}

// The program's folder first, as the loader of the users' system searches,
// then the loader's search variable.
QStringList SearchFolders() {
  const QString program = QCoreApplication::applicationDirPath();
  // The program's folder and its sibling lib folder come before the variable's entries, so a copy
  // next to the program wins over one found on the path.
  QStringList folders{program, program + QStringLiteral("/../lib")};
#ifdef Q_OS_WIN
  const char* variable = "PATH";
#else
  const char* variable = "LD_LIBRARY_PATH";
#endif
  const QString path = QString::fromStdString(platform::EnvironmentVariable(variable));
  // SkipEmptyParts drops empty entries from doubled or trailing separators, so an empty variable
  // adds no folders beyond the first two.
  folders += path.split(QDir::listSeparator(), Qt::SkipEmptyParts);
  return folders;
}

QString LibraryVersion(QLibrary& library) {
  // A library without this export resolves to null and yields an empty version, which AboutText
  // shows as unknown.
  const auto getVersion = reinterpret_cast<TGetVersion>(library.resolve("QXRGetVersion"));
  if (!getVersion) return {};
  std::int32_t major = 0, minor = 0, release = 0, build = 0;
  // Any of the four values the function does not write stays 0.
  getVersion(&major, &minor, &release, &build);
  return VersionText(major, minor, release, build, FileDate(library.fileName()));
}

QString MemoryLines() {
  const auto memory = platform::PhysicalMemory();
  if (!memory) return QStringLiteral("Arbeitsspeicher: unbekannt\r");
  // Integer division truncates to whole KByte, e.g. 8589934592 bytes gives 8388608.
  return QStringLiteral("Arbeitsspeicher gesamt: %1 KByte\rArbeitsspeicher frei: %2 KByte\r")
      .arg(memory->totalBytes / 1024)
      .arg(memory->freeBytes / 1024);
}

}  // namespace

QString VersionText(int major, int minor, int release, int build, const QString& date) {
  return QStringLiteral("%1.%2.%3 Build %4 vom %5").arg(major).arg(minor).arg(release).arg(build).arg(date);
}

namespace {

std::optional<TLibraryInfo> LoadedInfo(QLibrary& library) {
  if (!library.load()) return std::nullopt;
  // After a successful load, fileName holds the file the loader actually opened; canonicalFilePath
  // resolves links and relative parts of it.
  TLibraryInfo info{QDir::toNativeSeparators(QFileInfo(library.fileName()).canonicalFilePath()), {}};
  info.version = LibraryVersion(library);
  // The library is opened only to find it and read its version, so it is unloaded at once.
  library.unload();
  return info;
}

}  // namespace

TLibraryInfo FindQueryLibrary() {
  for (const QString& folder : SearchFolders()) {
    // The name has no suffix; QLibrary tries the platform's library prefix and suffix in this
    // folder.
    QLibrary library(QDir(folder).filePath(QString::fromLatin1(kQueryLibrary)));
    if (auto info = LoadedInfo(library)) return *info;
  }
  // Then where the system's loader finds it: an installed library lies in a
  // folder of the loader's own list (e.g. /usr/lib/<multiarch>), not beside the program.
  QLibrary installed(QString::fromLatin1(kQueryLibrary), kQueryLibraryInterface);
  // When nothing loads, an empty TLibraryInfo comes back, which AboutText shows as not found with
  // an unknown version.
  return LoadedInfo(installed).value_or(TLibraryInfo{});
}

QString AboutText() {
  const QString program = QCoreApplication::applicationFilePath();
  const TLibraryInfo library = FindQueryLibrary();
  // Free space is taken from the volume of the current directory, which need not be the program's
  // folder.
  const QStorageInfo drive(QDir::currentPath());
  return QStringLiteral("Velmora Rechteverwaltung\rVersion %1\r\r")
             .arg(VersionText(base::BuildVersionMajor, base::BuildVersionMinor, base::BuildVersionRelease,
                              base::BuildVersionBuild, FileDate(program))) +
         QStringLiteral("Abfragebibliothek: %1\rVersion %2\r\r")
             .arg(library.path.isEmpty() ? QStringLiteral("nicht gefunden") : library.path,
                  library.version.isEmpty() ? QStringLiteral("unbekannt") : library.version) +
         QStringLiteral("Betriebssystem: %1\r").arg(QSysInfo::prettyProductName()) + MemoryLines() +
         QStringLiteral("Freier Speicher auf dem aktuellen Laufwerk: %1 Byte\rProgrammordner: %2")
             .arg(drive.bytesAvailable())
             .arg(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
}

void ShowAboutBox() { ui::ShowMessageDialog(AboutText(), ui::mbOK, ui::mtInformation, {ui::mbOK}); }

}  // namespace admin
