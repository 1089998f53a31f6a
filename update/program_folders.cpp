#include "update/program_folders.h"

#include <array>
#include <utility>

#include "base/codepage.h"

namespace update {

namespace {

// Codes of the suite's programs; "KW" is the rights administration.
constexpr std::array<std::pair<const char*, const char*>, 4> kProgramFolders = {{
    {"KW", "QVRECHTE"},
    {"FB", "QVFIBU"},
    {"LW", "QVLANDWIRT"},
    {"AB", "QVABSCHLUSS"},
}};

}  // namespace

std::string ProgramFolderTable(const std::string& code) {
  for (const auto& [programCode, folder] : kProgramFolders)
    if (base::SameTextIgnoringCase(code, programCode)) return folder;
  return {};
}

}  // namespace update
