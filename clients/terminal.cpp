/*
 * Detects whether the program runs in the terminal's application mode, judged by the answer of
 * "change user /query" in a remote session. It also takes a leading number from the user name to
 * form a per-user folder. Both results are computed once per process in function-local statics.
 */
#include "clients/terminal.h"

#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/process.h"

namespace clients {

bool IsAppModeAnswer(std::string_view output) {
  // Shorter answers are refused before remove_suffix could run past the start. The last three
  // characters are dropped, and only then is the sentence matched as the tail.
  if (output.size() < 4) return false;
  output.remove_suffix(3);  // the line break and the prompt's remains
  return output.ends_with("Anwendungen ist aktiviert.");
}

// USERNAME is used when it holds an underscore, otherwise the terminal name is used. Examples:
// "12_user" gives "12" plus the delimiter, while "ab_x", "_x" or a name without an underscore give
// empty.
std::string TerminalUserFolderOf(const std::string& userName, const std::string& terminalUserName) {
  const std::string& name = userName.find('_') != std::string::npos ? userName : terminalUserName;
  const std::size_t underscore = name.find('_');
  if (underscore == std::string::npos) return {};
  const std::string number = name.substr(0, underscore);
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return {};
  return number + platform::kPathDelimiter;
}

bool IsTerminalAppMode() {
  // The hidden cmd process runs at most once per process, and never in a local session. A failed
  // run counts as not app mode.
  static const bool appMode = [] {
    if (!platform::IsRemoteSession()) return false;
    const auto output = platform::RunHiddenAndReadOutput("cmd /c \"change user /query\"");
    return output && IsAppModeAnswer(*output);
  }();
  return appMode;
}

std::string TerminalUserFolder() {
  // Outside app mode the folder is empty and stays so for the process.
  static const std::string folder = IsTerminalAppMode()
                                        ? TerminalUserFolderOf(platform::EnvironmentVariable("USERNAME"),
                                                               platform::EnvironmentVariable("TERMINAL_USERNAME"))
                                        : std::string();
  return folder;
}

bool IsHostedTerminal() { return false; }

}  // namespace clients
