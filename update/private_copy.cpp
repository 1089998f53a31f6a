#include "update/private_copy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "base/readable_file.h"
#include "platform/files.h"
#include "update/error_texts.h"
#include "update/installer_signature.h"
#include "update/service_mode.h"
#include "update/update_check.h"

namespace update {

namespace {

constexpr std::size_t kCopyBlock = 1 << 20;

// Read, write and run for the owner alone.
constexpr QFileDevice::Permissions kOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The system's and Qt's texts are English: a German reason, their words only in service mode.
std::string Reason(const std::string& german, const std::string& detail) {
  return IsServiceMode() && !detail.empty() ? german + " (" + detail + ")" : german;
}

std::string OpenProblemText(const base::ReadableFile& in) {
  switch (in.OpenProblem()) {
    case base::ReadableFile::Problem::Missing:
      return SystemErrorText(ENOENT);
    case base::ReadableFile::Problem::NotRegular:
      return "Keine gewöhnliche Datei";
    default:
      return Reason("Die Datei kann nicht gelesen werden", in.ProblemText());
  }
}

// Reads the source without blocking (a pipe in its place is refused) into a new
// file; the reason when it cannot, and a partial copy is removed.
std::optional<std::string> CopyPrivately(const std::string& source, const std::string& target) {
  base::ReadableFile in = base::ReadableFile::Open(source);
  if (in.OpenProblem() != base::ReadableFile::Problem::None) return source + ": " + OpenProblemText(in);
  QFile out(QString::fromStdString(target));
  if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
    return target + ": " + Reason("Die Datei kann nicht angelegt werden", out.errorString().toStdString());
  std::vector<std::uint8_t> block(kCopyBlock);
  try {
    for (std::size_t got = 0; (got = in.ReadUpTo(block.data(), block.size())) > 0;)
      if (out.write(reinterpret_cast<const char*>(block.data()), static_cast<qint64>(got)) != qint64(got))
        throw std::runtime_error(out.errorString().toStdString());
    if (!out.flush()) throw std::runtime_error(out.errorString().toStdString());
  } catch (const std::system_error& error) {
    out.remove();
    return source + ": " + Reason(SystemErrorText(error.code()), error.what());
  } catch (const std::exception& error) {
    out.remove();
    return target + ": " + Reason("Die Daten konnten nicht gespeichert werden", error.what());
  }
  return std::nullopt;
}

}  // namespace

TPrivateInstallerCopy::TPrivateInstallerCopy(const std::string& updateFolder) {
  const std::string installer = updateFolder + kInstallerFile;
  // QTemporaryDir makes a new folder with a random name, for this user only.
  fDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/QVUPDATE-XXXXXX"));
  if (!fDir->isValid()) {
    fError = QDir::tempPath().toStdString() + ": " +
             Reason("Der Ordner für die Prüfung kann nicht angelegt werden", fDir->errorString().toStdString());
    return;
  }
  QFile::setPermissions(fDir->path(), kOwnerOnly);
  fFolder = QDir::toNativeSeparators(fDir->path()).toStdString() + platform::kPathDelimiter;
  if (const auto error = CopyPrivately(installer, Installer())) {
    fError = *error;
    return;
  }
  // Without a readable signature the copy has none, and its check refuses it.
  CopyPrivately(installer + kSignatureSuffix, Installer() + kSignatureSuffix);
}

TPrivateInstallerCopy::~TPrivateInstallerCopy() = default;

std::string TPrivateInstallerCopy::Installer() const { return fFolder + kInstallerFile; }

void TPrivateInstallerCopy::Keep() { fDir->setAutoRemove(false); }

}  // namespace update
