/*
 * Computes the rights file's CRC-32 body checksum, either through libdeflate or through a
 * slice-by-16 table path built at compile time. MakeTables fills sixteen 256-entry tables once as
 * a constexpr value. CalcCrcUpdatePortable folds 16 bytes a round through them and finishes the
 * leftover bytes one at a time. CalcCrcUpdate picks the path, and CalcCrc starts the register at
 * 0.
 */
#include "base/checksum.h"

#include <array>

#if defined(QXR_WITH_LIBDEFLATE)
#include <libdeflate.h>
#endif

namespace base {
namespace {

// Slice-by-16: table k advances a byte through k further zero bytes.
using Tables = std::array<std::array<std::uint32_t, 256>, 16>;

constexpr Tables MakeTables() {
  Tables t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    // One bit step of the reflected polynomial named in the header; eight steps give the register
    // change for one byte.
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[0][i] = c;
  }
  for (std::size_t k = 1; k < t.size(); ++k)
    for (std::uint32_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
  return t;
}

constexpr Tables kTables = MakeTables();
// Pins one table entry, so a change to the generator stops the build.
static_assert(kTables[0][1] == 0x77073096u);

std::uint32_t Load32(const std::uint8_t* p) {
  // Assembles little-endian whatever the host order, so the low byte is always the earliest in the
  // data.
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

}  // namespace

std::uint32_t CalcCrcUpdatePortable(std::uint32_t c, std::span<const std::uint8_t> data) {
  const std::uint8_t* p = data.data();
  std::size_t n = data.size();
  const auto& t = kTables;
  while (n >= 16) {
    // The register is folded into the first four bytes; a's low byte has 15 bytes after it in the
    // round, hence t[15].
    const std::uint32_t a = Load32(p) ^ c;
    const std::uint32_t b = Load32(p + 4);
    const std::uint32_t d = Load32(p + 8);
    const std::uint32_t e = Load32(p + 12);
    c = t[15][a & 0xFF] ^ t[14][(a >> 8) & 0xFF] ^ t[13][(a >> 16) & 0xFF] ^ t[12][a >> 24] ^ t[11][b & 0xFF] ^
        t[10][(b >> 8) & 0xFF] ^ t[9][(b >> 16) & 0xFF] ^ t[8][b >> 24] ^ t[7][d & 0xFF] ^ t[6][(d >> 8) & 0xFF] ^
        t[5][(d >> 16) & 0xFF] ^ t[4][d >> 24] ^ t[3][e & 0xFF] ^ t[2][(e >> 8) & 0xFF] ^ t[1][(e >> 16) & 0xFF] ^
        t[0][e >> 24];
    p += 16;
    n -= 16;
  }
  while (n-- > 0) c = t[0][(c ^ *p++) & 0xFF] ^ (c >> 8);
  return c;
}

// libdeflate computes the common CRC-32, which inverts the register on entry
// and on exit; inverting around it gives this checksum's plain register.
std::uint32_t CalcCrcUpdate(std::uint32_t c, std::span<const std::uint8_t> data) {
#if defined(QXR_WITH_LIBDEFLATE)
  return ~libdeflate_crc32(~c, data.data(), data.size());
#else
  return CalcCrcUpdatePortable(c, data);
#endif
}

// Register starts at 0 and is not inverted, so empty data gives 0.
std::uint32_t CalcCrc(std::span<const std::uint8_t> data) { return CalcCrcUpdate(0, data); }

}  // namespace base
