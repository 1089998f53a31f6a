// The parts of crypto.h that need no crypto library.
#include "base/crypto.h"

namespace base {

// Feeds all the data in one Update and finishes at once; empty data gives the hash of nothing.
TSha256Digest Sha256Of(std::span<const std::uint8_t> data) {
  TSha256 hash;
  hash.Update(data);
  return hash.Finish();
}

// High nibble first, e.g. byte 0xA5 gives "a5".
std::string HexText(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t byte : bytes) {
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0F]);
  }
  return text;
}

// A length mismatch returns at once, so only the lengths are not hidden; equal-length inputs
// always run the full loop, folding every difference into one byte.
bool EqualInConstantTime(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  if (a.size() != b.size()) return false;
  std::uint8_t difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<std::uint8_t>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace base
