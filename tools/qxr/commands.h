/*
 * Declares one Command object per subcommand, plus the two ways into the table: AllCommands to
 * walk it in listing order and FindCommand to look one up by name.
 */
#pragma once
// Every subcommand of qxr, one file each; command_table.cpp lists them.
#include <span>
#include <string_view>

#include "tools/qxr/command.h"

namespace qxr {

// Each of these must also be an entry of kCommands, whose size is fixed at 22, or it can be
// neither run nor listed.
extern const Command InfoCommand;
extern const Command VerifyCommand;
extern const Command UsersCommand;
extern const Command GroupsCommand;
extern const Command RightsCommand;
extern const Command ExplainCommand;
extern const Command InitCommand;
extern const Command PasswdCommand;
extern const Command ProtectPasswordsCommand;
extern const Command LockCommand;
extern const Command UnlockCommand;
extern const Command ExportCommand;
extern const Command ImportCommand;
extern const Command CatalogCommand;
extern const Command PathsCommand;
extern const Command ClientsCommand;
extern const Command ServiceCodeCommand;
extern const Command ReportCommand;
extern const Command UpdateCommand;
extern const Command HistoryCommand;
extern const Command DiffCommand;
extern const Command RestoreCommand;

// In the order `qxr --help` lists them.
std::span<const Command* const> AllCommands();
// Gives nullptr when no command has exactly that name.
const Command* FindCommand(std::string_view name);

}  // namespace qxr
