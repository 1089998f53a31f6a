/*
 * Starts the update installer held in the update folder. PlanInstallerStart builds the launch: the
 * canonical program path, the data folder (canonicalized only when the program path changed) and
 * the mode switches from InstallerModeArguments, with the installer path put in front when an
 * elevation helper runs it. StartInstaller runs that plan. On Windows it goes through
 * ShellExecuteExW with "runas" or "open". Elsewhere it first adds execute bits to the installer,
 * asks ElevationHelper for pkexec and starts the process detached. The result is empty on success
 * and a reason text otherwise, which InstallerStartErrorText wraps for display.
 */
#include "update/installer_start.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>

#include <system_error>
#else
#include <unistd.h>

#include <cerrno>
#endif

#include "base/codepage.h"
#include "platform/files.h"
#include "update/error_texts.h"
#include "update/service_mode.h"
#include "update/update_check.h"

namespace update {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

std::string WithoutQuotes(std::string path) {
  // Quotation marks and apostrophes are removed everywhere in the path, not only at its ends.
  std::erase(path, '"');
  std::erase(path, '\'');
  return path;
}

// The folder's canonical form, still ending with the delimiter.
std::string CanonicalFolder(const std::string& folder) {
  const QString canonical = QFileInfo(Q(folder)).canonicalFilePath();
  // canonicalFilePath is empty when the folder does not exist; the folder is then returned exactly
  // as given.
  if (canonical.isEmpty()) return folder;
  // The '/' appended before conversion gives the trailing delimiter, e.g. "/data/kw" becomes
  // "/data/kw/".
  return QDir::toNativeSeparators(canonical + QLatin1Char('/')).toStdString();
}

std::string FolderOf(const std::string& file) {
  // absolutePath yields the file's folder without a trailing delimiter.
  return QDir::toNativeSeparators(QFileInfo(Q(file)).absolutePath()).toStdString();
}

#ifdef _WIN32
std::optional<std::string> ShellStart(const TInstallerLaunch& launch, bool elevate) {
  QStringList quoted;
  for (const auto& argument : launch.Arguments) quoted << Q(argument);
  const std::wstring file = Q(launch.Program).toStdWString();
  // The arguments are joined with single spaces exactly as they are.
  const std::wstring parameters = quoted.join(QLatin1Char(' ')).toStdWString();
  const std::wstring folder = Q(launch.WorkingDir).toStdWString();
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // SEE_MASK_NOASYNC makes ShellExecuteExW finish the launch before it returns.
  info.fMask = SEE_MASK_NOASYNC;
  info.lpVerb = elevate ? L"runas" : L"open";
  info.lpFile = file.c_str();
  info.lpParameters = parameters.c_str();
  info.lpDirectory = folder.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (ShellExecuteExW(&info)) return std::nullopt;
  // The error text is read from GetLastError directly after the failed call, before anything else
  // can overwrite it.
  return std::system_category().message(static_cast<int>(GetLastError()));
}
#else
void MakeExecutable(const std::string& file) {
  QFile installer(Q(file));
  const auto permissions = installer.permissions();
  // Owner execute is always added; group and others get execute only where they can already read.
  auto executable = permissions | QFileDevice::ExeOwner | QFileDevice::ExeUser;
  if (permissions & QFileDevice::ReadGroup) executable |= QFileDevice::ExeGroup;
  if (permissions & QFileDevice::ReadOther) executable |= QFileDevice::ExeOther;
  installer.setPermissions(executable);
}
#endif

}  // namespace

std::vector<std::string> InstallerModeArguments(const TInstallerStartRequest& request) {
  // The modes exclude each other in this order: with ServerUpdate and Auto both set the result is
  // just "/SERVERUPDATE".
  if (request.ServerUpdate) return {"/SERVERUPDATE"};
  if (request.Auto) return {"/AUTO"};
  if (request.Tool.empty()) return {};
  std::vector<std::string> mode = {"/TOOL=" + request.Tool};
  // "/AUTOINSTALL" only follows a tool switch; without a tool ToolAutoInstall has no effect.
  if (request.ToolAutoInstall) mode.emplace_back("/AUTOINSTALL");
  return mode;
}

std::string CanonicalProgramPath(const std::string& programFile) {
  const std::string plain = WithoutQuotes(programFile);
  const QString canonical = QFileInfo(Q(plain)).canonicalFilePath();
  // A path that cannot be resolved, e.g. a missing file, comes back without its quotes but
  // otherwise unchanged.
  return canonical.isEmpty() ? plain : QDir::toNativeSeparators(canonical).toStdString();
}

TInstallerLaunch PlanInstallerStart(const TInstallerStartRequest& request, const std::string& elevator) {
  const std::string programPath = CanonicalProgramPath(request.ProgramFile);
  // The comparison ignores case, so only a real change in the path (resolved link, removed quotes)
  // counts as moved and also canonicalizes the data folder.
  const bool moved = !base::SameTextIgnoringCase(programPath, request.ProgramFile);
  const std::string dataDir = moved ? CanonicalFolder(request.DataDir) : request.DataDir;
  // UpdateFolder must end with the delimiter, since the installer name is appended to it directly.
  const std::string installer = request.UpdateFolder + kInstallerFile;

  TInstallerLaunch launch;
  launch.WorkingDir = FolderOf(programPath);
  // With a helper the installer path becomes its first argument, e.g. pkexec <folder><installer>
  // <program> /APPDATA='<data>' /AUTO.
  if (!elevator.empty()) {
    launch.Program = elevator;
    launch.Arguments.push_back(installer);
  } else {
    launch.Program = installer;
  }
  launch.Arguments.push_back(programPath);
  // The data folder sits inside apostrophes within one argument.
  launch.Arguments.push_back("/APPDATA='" + dataDir + "'");
  for (auto& argument : InstallerModeArguments(request)) launch.Arguments.push_back(std::move(argument));
  return launch;
}

std::string ElevationHelper(const TInstallerStartRequest& request) {
#ifdef _WIN32
  (void)request;
  return {};
#else
  // There is no helper when elevation is off or the effective user id is already 0. findExecutable
  // gives an empty path when pkexec is not found, which also means starting without elevation.
  if (!request.Elevate || geteuid() == 0) return {};
  return QStandardPaths::findExecutable(QStringLiteral("pkexec")).toStdString();
#endif
}

std::optional<std::string> StartInstaller(const TInstallerStartRequest& request) {
#ifdef _WIN32
  // Windows needs no helper, because the "runas" verb does the elevation itself.
  return ShellStart(PlanInstallerStart(request, {}), request.Elevate);
#else
  // Execute permission is set first because the installer is run directly as a program.
  MakeExecutable(request.UpdateFolder + kInstallerFile);
  const TInstallerLaunch launch = PlanInstallerStart(request, ElevationHelper(request));
  QProcess process;
  process.setProgram(Q(launch.Program));
  QStringList arguments;
  for (const auto& argument : launch.Arguments) arguments << Q(argument);
  process.setArguments(arguments);
  process.setWorkingDirectory(Q(launch.WorkingDir));
  // startDetached only reports whether the process could be started; the installer's own exit is
  // never awaited.
  if (process.startDetached()) return std::nullopt;
  // Qt reports in English ("execv: Exec format error"): that stays a detail for service mode.
  std::string reason = platform::FileExists(request.UpdateFolder + kInstallerFile)
                           ? "Die Datei ist kein ausführbares Programm"
                           : SystemErrorText(ENOENT);
  if (IsServiceMode()) reason += " (" + process.errorString().toStdString() + ")";
  return reason;
#endif
}

std::string InstallerStartErrorText(const std::string& updateFolder, const std::string& reason) {
  // "\r" separates the lines of the message.
  return "Programm \"" + updateFolder + kInstallerFile + "\"" + "\r" +
         "konnte nicht mit Administratorrechten gestartet werden!\r" + reason + ".";
}

}  // namespace update
