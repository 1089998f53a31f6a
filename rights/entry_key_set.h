#pragma once
// TEntryKeySet: the (client, right) keys of an evaluated list in one flat
// table with linear probing. An evaluation inserts a few hundred keys and a
// suite program asks CanDo many times: no node per key, one cache line per
// question as a rule.
#include <bit>
#include <cstdint>
#include <vector>

namespace rights {

class TEntryKeySet {
 public:
  // Adds the key; false when it was present.
  bool Insert(std::uint64_t key) {
    if ((fCount + 1) * 2 > fSlots.size()) Grow();
    std::size_t slot = SlotOf(key);
    while (fSlots[slot] != Empty) {
      if (fSlots[slot] == key) return false;
      slot = (slot + 1) & (fSlots.size() - 1);
    }
    fSlots[slot] = key;
    ++fCount;
    return true;
  }

  bool Contains(std::uint64_t key) const {
    if (fCount == 0) return false;
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & (fSlots.size() - 1)) {
      if (fSlots[slot] == key) return true;
      if (fSlots[slot] == Empty) return false;
    }
  }

  void Clear() {
    fSlots.clear();
    fCount = 0;
    fShift = 64;
  }

 private:
  // No key has all bits set: a key holds a client byte and a 32-bit right number.
  static constexpr std::uint64_t Empty = ~std::uint64_t{0};
  static constexpr std::size_t MinSlots = 256;

  // Fibonacci hashing: the high bits of the product spread neighbouring keys.
  std::size_t SlotOf(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> fShift);
  }

  void Grow() {
    // Small tables grow by four: a user's list mostly ends with some hundred entries.
    const std::size_t grown = fSlots.size() < MinSlots ? MinSlots : fSlots.size() * (fSlots.size() < 4096 ? 4 : 2);
    std::vector<std::uint64_t> old(grown, Empty);
    old.swap(fSlots);
    fShift = 64 - std::countr_zero(fSlots.size());
    fCount = 0;
    for (const std::uint64_t key : old)
      if (key != Empty) Insert(key);
  }

  std::vector<std::uint64_t> fSlots;  // a power of two in size, at most half full
  std::size_t fCount = 0;
  int fShift = 64;
};

}  // namespace rights
