#pragma once
// The exit codes of rightsadmin, for scripts that start it. A start-up path
// error ends with 1 (clients::InitPaths).
namespace admin {

enum TExitCode : int {
  ecOK = 0,
  ecDamagedFile = 2,      // the rights file is empty, too short or damaged; left untouched
  ecSignInFailed = 3,     // three failed sign-ins
  ecFirstWriteFailed = 4  // the new rights file could not be written
};

}  // namespace admin
