// Large blocks on POSIX systems: aligned to and sized in large pages, which
// Linux backs with them when asked.
#ifndef _WIN32

#include <sys/mman.h>

#include <cstdlib>
#include <limits>
#include <new>

#include "base/large_allocator.h"

namespace base {

namespace {
std::size_t RoundedUp(std::size_t bytes) { return (bytes + LargeBlockBytes - 1) / LargeBlockBytes * LargeBlockBytes; }
}  // namespace

void* AllocateLargeBlock(std::size_t bytes) {
  if (bytes > std::numeric_limits<std::size_t>::max() - LargeBlockBytes) throw std::bad_alloc();
  const std::size_t rounded = RoundedUp(bytes);
  void* block = std::aligned_alloc(LargeBlockBytes, rounded);
  if (block == nullptr) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  madvise(block, rounded, MADV_HUGEPAGE);  // only advice: without large pages the block still serves
#endif
  return block;
}

void FreeLargeBlock(void* block, std::size_t) noexcept { std::free(block); }

}  // namespace base

#endif
