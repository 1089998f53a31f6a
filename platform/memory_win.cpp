/*
 * Windows version: asks GlobalMemoryStatusEx for total and available physical memory.
 */
#ifdef _WIN32

#include <windows.h>

#include "platform/memory.h"

namespace platform {

std::optional<TPhysicalMemory> PhysicalMemory() {
  MEMORYSTATUSEX status{};
  // The call needs the size field set first.
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return std::nullopt;
  return TPhysicalMemory{status.ullTotalPhys, status.ullAvailPhys};
}

}  // namespace platform

#endif
