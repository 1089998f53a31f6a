// qxr init FILE: a new rights file with the standard users.
#include "tools/qxr/command_line.h"
#include "tools/qxr/commands.h"
#include "tools/qxr/hash_cost.h"
#include "tools/qxr/output.h"
#include "tools/qxr/password_input.h"
#include "rights/admin_password.h"
#include "rights/password_protection.h"
#include "tools/qxr/rights_file.h"

namespace qxr {

namespace {

void Declare(CommandLine& line) {
  line.AddArgument("FILE", "The rights file to create; it must not exist.");
  line.AddFlag("protect-passwords", "Store the passwords as salted hashes from the start (see protect-passwords).");
  DeclareHashIterations(line);
}

int Run(const CommandLine& line) {
  const std::string fileName = line.Argument(0);
  // The same hint serves both refusals below, before and after the password is read.
  const std::string hint = "init never replaces a file";
  // Checked before the password prompt so nobody types a password for a file that would be refused
  // anyway.
  RefuseExisting(fileName, hint);
  const std::string password = ReadNewPassword("Administrator password");
  // A rejected password ends the command with ExitCheckFailed before anything is created. The
  // message gives the rule in English and then quotes the library's own message.
  if (!rights::ValidAdmPW(password))
    throw Failure(ExitCheckFailed,
                  "the administrator password needs at least 6 characters and must not be 123456..., abcdef... "
                  "or one character repeated: " +
                      Quoted("Das verwendete Passwort ist ungültig."));
  rights::TRechteDatei file(fileName);
  file.CreateStdUsers(password);
  // Hashing happens in memory before the file is first written, so the file never exists on disk
  // with plain passwords when the flag is set.
  if (line.IsSet("protect-passwords")) rights::ProtectPasswords(file, HashIterations(line));
  // The lock is taken only after the interactive prompt, so typing does not hold it; that is why
  // the check for an existing file repeats under the lock.
  const auto lock = LockForWriting(fileName);
  RefuseExisting(fileName, hint);  // created while the password was typed
  SaveRightsFile(file, *lock);
  return ExitOk;
}

}  // namespace

const Command InitCommand{"init",
                          "Creates a rights file with the standard users; the administrator password comes from "
                          "standard input.",
                          Declare, Run};

}  // namespace qxr
