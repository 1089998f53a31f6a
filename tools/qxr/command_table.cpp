/*
 * Holds the fixed, ordered list of subcommands that the help overview and the completion walk, and
 * finds a command by exact name with a linear scan.
 */
#include "tools/qxr/commands.h"

#include <array>

namespace qxr {

namespace {

// A new command is one more file and one more line here.
const std::array<const Command*, 22> kCommands = {
    &InfoCommand,    &VerifyCommand,      &UsersCommand,  &GroupsCommand,           &RightsCommand,
    &ExplainCommand, &InitCommand,        &PasswdCommand, &ProtectPasswordsCommand, &LockCommand,
    &UnlockCommand,  &ExportCommand,      &ImportCommand, &CatalogCommand,          &PathsCommand,
    &ClientsCommand, &ServiceCodeCommand, &ReportCommand, &UpdateCommand,           &HistoryCommand,
    &DiffCommand,    &RestoreCommand,
};

}  // namespace

std::span<const Command* const> AllCommands() { return kCommands; }

const Command* FindCommand(std::string_view name) {
  // Names compare exactly and case-sensitively; an unknown name gives nullptr.
  for (const Command* command : kCommands)
    if (name == command->name) return command;
  return nullptr;
}

}  // namespace qxr
