/*
 * Linux version: takes MemTotal and MemAvailable from /proc/meminfo and gives nothing unless both
 * are found, as when the file cannot be opened.
 */
#ifndef _WIN32

#include <fstream>
#include <sstream>
#include <string>

#include "platform/memory.h"

namespace platform {

// From /proc/meminfo, whose figures are in KiB.
std::optional<TPhysicalMemory> PhysicalMemory() {
  std::ifstream in("/proc/meminfo");
  std::optional<std::uint64_t> total;
  std::optional<std::uint64_t> available;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string key;
    std::uint64_t kib = 0;
    if (!(fields >> key >> kib)) continue;
    // "MemTotal: 16384 kB" reads as 16384 and gives 16777216 bytes; the unit text is never read.
    if (key == "MemTotal:") total = kib * 1024;
    if (key == "MemAvailable:") available = kib * 1024;
  }
  if (!total || !available) return std::nullopt;
  return TPhysicalMemory{*total, *available};
}

}  // namespace platform

#endif
