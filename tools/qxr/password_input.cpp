#include "tools/qxr/password_input.h"

#include <cstdio>

#include "tools/qxr/command.h"
#include "tools/qxr/output.h"
#include "rights/password_protection.h"
#include "tools/qxr/terminal.h"

namespace qxr {

namespace {

std::string Ask(const std::string& prompt) {
  if (StdinIsTerminal()) {
    std::fputs(prompt.c_str(), stderr);
    std::fflush(stderr);
  }
  const auto line = ReadStdinLine(true);
  if (!line) throw Failure(ExitUsage, "no password on standard input");
  return *line;
}

void CheckStorable(const std::string& password) {
  if (password.empty()) throw Failure(ExitCheckFailed, "the password is empty");
  // The file stores Windows-1252 and 255 characters; anything else would be
  // stored altered and the password typed would no longer match. A password
  // that begins as a hash does would be taken for one.
  if (const auto problem = rights::NewPasswordProblem(password))
    throw Failure(ExitCheckFailed, "the password cannot be stored: " + Quoted(*problem));
}

}  // namespace

std::string ReadNewPassword(const std::string& prompt) {
  std::string password = Ask(prompt + ": ");
  if (StdinIsTerminal() && Ask("Repeat it: ") != password)
    throw Failure(ExitCheckFailed, "the entries differ: " + Quoted("Die eingegebenen Passworte sind nicht identisch."));
  CheckStorable(password);
  return password;
}

}  // namespace qxr
