#include "update/program_folders.h"

#include <array>
#include <utility>

#include "base/codepage.h"

namespace update {

namespace {

// Codes of the suite's programs that use this update; "KW" is the rights administration.
constexpr std::array<std::pair<const char*, const char*>, 1> kProgramFolders = {{
    {"KW", "QVRECHTE"},
}};

}  // namespace

std::string ProgramFolderTable(const std::string& code) {
  for (const auto& [programCode, folder] : kProgramFolders)
    if (base::SameTextIgnoringCase(code, programCode)) return folder;
  return {};
}

}  // namespace update
