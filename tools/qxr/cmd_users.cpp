// qxr users FILE: the user list.
#include <iostream>

#include "rights/password_hash.h"
#include "tools/qxr/command_line.h"
#include "tools/qxr/commands.h"
#include "tools/qxr/json_stream.h"
#include "tools/qxr/output.h"
#include "tools/qxr/rights_file.h"
#include "tools/qxr/rights_json.h"

namespace qxr {

namespace {

// Both paths list file.UserList() in its own order. The JSON form puts the array in one object
// under "users" and passes false to WriteUserJson. The text form prints one table row per user.
int Run(const CommandLine& line) {
  const auto file = OpenRightsFile(line.Argument(0));
  if (line.Json()) {
    JsonStreamWriter out(std::cout, false);
    out.BeginObject();
    WriteArray(out, "users", file.UserList(),
               [](JsonStreamWriter& to, const rights::TFIUser& user) { WriteUserJson(to, user, false); });
    out.End();
    return ExitOk;
  }
  TextTable table({"ID", "NAME", "FUNCTION", "LOGIN", "LOCKED", "EXPIRED", "PROTECTED"});
  // PROTECTED is yes only when the stored password passes rights::IsPasswordHash, so a password
  // not stored as a hash shows no.
  for (const auto& user : file.UserList())
    table.AddRow({std::to_string(user.ID), user.Bez, user.Func, user.Login, YesNo(user.Locked), YesNo(user.PWExpired),
                  YesNo(rights::IsPasswordHash(user.Passwd))});
  table.Print();
  return ExitOk;
}

}  // namespace

const Command UsersCommand{
    "users", "Lists the users: number, name, function, login, locked, password expired, password protected.",
    DeclareRightsFileAndJson, Run};

}  // namespace qxr
