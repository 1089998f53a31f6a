/*
 * Names the lock file by appending ".lock" to the path base::ResolvedTarget gives for the rights
 * file, converting the u8string back to std::string, and words the message shown when another
 * program holds the lock.
 */
#include "rights/writers_lock.h"

#include "base/file_io.h"

namespace rights {

std::string TWritersLock::LockFileName(const std::string& fileName) {
  const auto real = base::ResolvedTarget(base::PathFromUtf8(fileName)).u8string() + u8".lock";
  return std::string(real.begin(), real.end());
}

std::string WritersLockBusyText(const std::string& fileName) {
  return "Die Rechtedatei " + fileName +
         " wird gerade von einem anderen Programm geschrieben. Bitte versuchen Sie es gleich noch einmal.";
}

}  // namespace rights
