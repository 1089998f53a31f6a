#pragma once
// qxr's bash completion, made from the command table, so a new command is
// completed without touching the script.
#include <string>

namespace qxr {

// A bash script defining the completion function of qxr: commands in the first
// word, each command's options after it, file names otherwise.
std::string BashCompletion();

}  // namespace qxr
