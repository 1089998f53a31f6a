// The body checksum against zlib's CRC-32 as an independent oracle: the same
// polynomial, but zlib inverts the register on entry and on exit.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

#include "base/checksum.h"

namespace {

std::uint32_t Oracle(std::uint32_t crc, std::span<const std::uint8_t> data) {
  return ~static_cast<std::uint32_t>(crc32(~crc, data.data(), static_cast<uInt>(data.size())));
}

using Update = std::uint32_t (*)(std::uint32_t, std::span<const std::uint8_t>);

class ChecksumOracle : public testing::TestWithParam<Update> {};

// Random lengths, offsets (unaligned starts) and split points, so the wide
// loops, their tails and continuing over a split are all compared.
TEST_P(ChecksumOracle, AgreesWithZlibOnRandomData) {
  const Update update = GetParam();
  std::mt19937 random(20261212);
  std::vector<std::uint8_t> data(1 << 20);
  for (auto& byte : data) byte = static_cast<std::uint8_t>(random());
  auto pick = [&random](std::size_t high) { return std::uniform_int_distribution<std::size_t>(0, high)(random); };
  for (int round = 0; round < 300; ++round) {
    const std::size_t length = round < 100 ? pick(300) : pick(data.size() - 64);
    const std::size_t offset = pick(63);
    const std::span<const std::uint8_t> part(data.data() + offset, length);
    const std::size_t split = pick(length);
    const std::uint32_t expected = Oracle(0, part);
    ASSERT_EQ(update(0, part), expected) << "length " << length << " offset " << offset;
    ASSERT_EQ(update(update(0, part.first(split)), part.subspan(split)), expected) << "split " << split;
  }
}

INSTANTIATE_TEST_SUITE_P(Checksum, ChecksumOracle, testing::Values(&base::CalcCrcUpdate, &base::CalcCrcUpdatePortable),
                         [](const testing::TestParamInfo<Update>& param) {
                           return param.index == 0 ? std::string("InUse") : std::string("Portable");
                         });

}  // namespace
