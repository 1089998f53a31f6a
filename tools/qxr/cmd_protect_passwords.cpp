// qxr protect-passwords FILE: every password stored as a salted hash from now on.
#include "rights/password_protection.h"
#include "rights/standard_users.h"
#include "tools/qxr/command_line.h"
#include "tools/qxr/commands.h"
#include "tools/qxr/hash_cost.h"
#include "tools/qxr/output.h"
#include "tools/qxr/rights_file.h"

namespace qxr {

namespace {

void Declare(CommandLine& line) {
  line.AddArgument("FILE", "The rights file.");
  DeclareHashIterations(line);
}

// One factory for both places that need this failure, so the early check and the check inside
// Apply give the same message and exit code.
Failure NoAdministrator() {
  return Failure(ExitCheckFailed, "the file has no user 1, the administrator, whose password marks a protected file");
}

int Run(const CommandLine& line) {
  const std::uint32_t iterations = HashIterations(line);
  RightsFileEdit edit(line.Argument(0));
  // Checked on the file as opened, before any hashing cost is spent; the lambda below works on the
  // file Apply passes in, so it checks again there.
  if (edit.File().UserList().ItemByID(rights::AdministratorID) == nullptr) throw NoAdministrator();
  std::size_t hashed = 0;
  edit.Apply([&](rights::TRechteDatei& current) {
    // hashed is captured by reference, so the line printed after Apply shows the count from the
    // last run of the lambda; it is 0 when every password was already hashed.
    hashed = rights::ProtectPasswords(current, iterations);
    if (!rights::PasswordsProtected(current)) throw NoAdministrator();
    // Like the lock command's lambda, it returns false when nothing changed, here when nothing was
    // hashed.
    return hashed > 0;
  });
  PrintLine(std::to_string(hashed) + " password(s) hashed; the file's passwords are protected.");
  return ExitOk;
}

}  // namespace

const Command ProtectPasswordsCommand{
    "protect-passwords",
    "Stores every password of the file as a salted hash from now on; cannot be undone. Programs with an older "
    "rights library can then no longer sign users in.",
    Declare, Run};

}  // namespace qxr
