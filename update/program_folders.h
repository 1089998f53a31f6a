#pragma once
// ProgramFolderTable: the folder of each program of the suite on the update
// server, by its two-letter code. A folder may hold the program's own notice.
#include <string>

namespace update {

// The folder name of the program with this code (any letter case); empty for an unknown code.
std::string ProgramFolderTable(const std::string& code);

}  // namespace update
