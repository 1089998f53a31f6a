#pragma once
// An allocator for the few large arrays a big rights file needs: its image and
// its record lists. Blocks of megabytes are asked for so that the system can
// back them with large pages, since touching fresh memory page by page is most
// of what loading a large file costs. Elements are default-initialised, so a
// byte buffer about to be read into is not zeroed first.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace base {

// From this size on a block is a large one.
constexpr std::size_t LargeBlockBytes = std::size_t{2} << 20;

// Large blocks: the system's calls (large_memory_posix.cpp, large_memory_win.cpp).
void* AllocateLargeBlock(std::size_t bytes);
void FreeLargeBlock(void* block, std::size_t bytes) noexcept;

template <class T>
class LargeAllocator {
 public:
  using value_type = T;

  LargeAllocator() noexcept = default;
  template <class U>
  LargeAllocator(const LargeAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    const std::size_t bytes = n * sizeof(T);
    return static_cast<T*>(bytes >= LargeBlockBytes ? AllocateLargeBlock(bytes) : ::operator new(bytes));
  }
  void deallocate(T* block, std::size_t n) noexcept {
    const std::size_t bytes = n * sizeof(T);
    if (bytes >= LargeBlockBytes)
      FreeLargeBlock(block, bytes);
    else
      ::operator delete(block);
  }

  template <class U>
  void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(place)) U;
  }
  template <class U, class... Args>
  void construct(U* place, Args&&... args) {
    ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
  }

  friend bool operator==(const LargeAllocator&, const LargeAllocator&) noexcept { return true; }
};

// Bytes read from or written to a file.
using ByteBuffer = std::vector<std::uint8_t, LargeAllocator<std::uint8_t>>;

}  // namespace base
