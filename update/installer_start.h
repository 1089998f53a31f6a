#pragma once
// Starting the update installer QVUPDATE.EXE from the update folder with the
// running program's path, the data folder and the mode of the update. On
// Windows through the shell ("open", or "runas" for elevation); elsewhere it is
// made executable and started detached, elevated through pkexec when present.
#include <optional>
#include <string>
#include <vector>

namespace update {

struct TInstallerStartRequest {
  std::string UpdateFolder;  // holds QVUPDATE.EXE; ends with the path delimiter
  std::string ProgramFile;   // the running program
  std::string DataDir;
  bool ServerUpdate = false;
  bool Auto = false;
  std::string Tool;
  bool ToolAutoInstall = false;
  bool Elevate = true;  // "keine Admin-Rechteanhebung" not ticked
};

struct TInstallerLaunch {
  std::string Program;                 // the installer, or the elevation helper
  std::vector<std::string> Arguments;  // the installer's own after the helper's
  std::string WorkingDir;              // the program's folder
};

// "/SERVERUPDATE", "/AUTO", "/TOOL=<tool>" (with "/AUTOINSTALL"), or none.
std::vector<std::string> InstallerModeArguments(const TInstallerStartRequest& request);
// The program path without quotation marks and apostrophes, symbolic links
// resolved (where Windows gives a mapped drive's network path).
std::string CanonicalProgramPath(const std::string& programFile);
// What is started: the installer with the program path, "/APPDATA='<data>'"
// and the mode; elevator (empty: none) starts the installer elevated.
TInstallerLaunch PlanInstallerStart(const TInstallerStartRequest& request, const std::string& elevator);
// The elevation helper for this request: pkexec when elevation is asked for,
// the process is not already privileged and pkexec is installed; else empty.
std::string ElevationHelper(const TInstallerStartRequest& request);

// Starts the installer and returns once it runs; the failure's message otherwise.
std::optional<std::string> StartInstaller(const TInstallerStartRequest& request);
// "Programm "<folder>QVUPDATE.EXE"\r konnte nicht mit Administratorrechten gestartet werden!\r<reason>."
std::string InstallerStartErrorText(const std::string& updateFolder, const std::string& reason);

}  // namespace update
