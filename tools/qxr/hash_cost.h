#pragma once
// --iterations of the commands that switch password protection on: the cost
// of every hash the file will get.
#include <cstdint>

#include "tools/qxr/command_line.h"

namespace qxr {

void DeclareHashIterations(CommandLine& line);
std::uint32_t HashIterations(const CommandLine& line);

}  // namespace qxr
