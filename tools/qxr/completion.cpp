/*
 * Generates a bash completion script from the command table. The first word completes to any
 * command name or to --help and --version. A later word that starts with a dash completes to the
 * options the named command declares.
 */
#include "tools/qxr/completion.h"

#include "tools/qxr/command_line.h"
#include "tools/qxr/commands.h"

namespace qxr {

namespace {

std::string OptionsOf(const Command& command) {
  // Builds a throwaway command line and runs the command's declare step only to collect its option
  // names, so the script offers what the command declares; nothing is parsed.
  CommandLine line(command);
  command.declare(line);
  std::string options;
  for (const std::string& name : line.OptionNames()) options += (options.empty() ? "" : " ") + name;
  return options;
}

}  // namespace

std::string BashCompletion() {
  std::string names;
  std::string cases;
  for (const Command* command : AllCommands()) {
    names += std::string(command->name) + " ";
    // Each command becomes one case arm, e.g. users declares FILE and --json, giving `    users)
    // options="--help --json" ;;`.
    cases += "    " + std::string(command->name) + ") options=\"" + OptionsOf(*command) + "\" ;;\n";
  }
  return "# bash completion for qxr, generated from its command table.\n"
         "_qxr() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]}\n"
         "  if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
         "    COMPREPLY=($(compgen -W \"" +
         names +
         "--help --version\" -- \"$cur\"))\n"
         "    return\n"
         "  fi\n"
         "  local options=\n"
         "  case ${COMP_WORDS[1]} in\n" +
         cases +
         "  esac\n"
         "  # Anything but an option: bash completes file names (complete -o default).\n"
         "  if [[ $cur == -* ]]; then COMPREPLY=($(compgen -W \"$options\" -- \"$cur\")); fi\n"
         "}\n"
         "complete -o default -F _qxr qxr\n";
}

}  // namespace qxr
