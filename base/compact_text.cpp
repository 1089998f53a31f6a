#include "base/compact_text.h"

#include <cstring>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace base {

std::size_t CompactText::StoredSize() const noexcept {
  std::uint32_t size = 0;
  std::memcpy(&size, fBlock, kSizeBytes);
  return size;
}

void CompactText::Assign(std::string_view text) {
  // The new block is made before the old one goes: text may be this very text.
  char* block = nullptr;
  if (!text.empty()) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("text too long");
    const auto size = static_cast<std::uint32_t>(text.size());
    block = new char[kSizeBytes + text.size() + 1];
    std::memcpy(block, &size, kSizeBytes);
    std::memcpy(block + kSizeBytes, text.data(), text.size());
    block[kSizeBytes + text.size()] = '\0';
  }
  delete[] fBlock;
  fBlock = block;
}

std::ostream& operator<<(std::ostream& out, const CompactText& text) { return out << text.view(); }

}  // namespace base
