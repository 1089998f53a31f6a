/*
 * Decides once per process whether "/SERVICE" (any letter case) is among the command-line
 * arguments and caches the answer; the testing setter replaces the cache.
 */
#include "update/service_mode.h"

#include <optional>

#include "platform/process.h"
#include "base/codepage.h"

namespace update {

namespace {

std::optional<bool>& Answer() {
  static std::optional<bool> answer;
  return answer;
}

}  // namespace

bool HasServiceSwitch(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments)
    if (base::SameTextIgnoringCase(argument, "/SERVICE")) return true;
  return false;
}

bool IsServiceMode() {
  auto& answer = Answer();
  // The arguments are read only on the first call; a value from SetServiceModeForTesting is never
  // overwritten.
  if (!answer) answer = HasServiceSwitch(platform::CommandLineArguments());
  return *answer;
}

void SetServiceModeForTesting(bool value) { Answer() = value; }

}  // namespace update
