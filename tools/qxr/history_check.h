#pragma once
// qxr history --verify: the chain of the journal, every kept version against
// its entry, the file against the last entry.
#include <string>

namespace qxr {

// Prints the verdict (text or JSON) and answers the exit code: 0 when sound.
int VerifyHistory(const std::string& fileName, bool json);

}  // namespace qxr
