#pragma once
// The machine's physical memory, for the programs' about boxes.
#include <cstdint>
#include <optional>

namespace platform {

struct TPhysicalMemory {
  std::uint64_t totalBytes = 0;
  std::uint64_t freeBytes = 0;  // available to programs without swapping
};

// Nothing when the system does not tell.
std::optional<TPhysicalMemory> PhysicalMemory();

}  // namespace platform
