// Large blocks on Windows: large pages there need a privilege users do not
// have, so these are ordinary blocks.
#ifdef _WIN32

#include <new>

#include "base/large_allocator.h"

namespace base {

void* AllocateLargeBlock(std::size_t bytes) { return ::operator new(bytes); }

void FreeLargeBlock(void* block, std::size_t) noexcept { ::operator delete(block); }

}  // namespace base

#endif
