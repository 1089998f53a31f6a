// A file read piece by piece reads as the same bytes in memory do, whatever
// the pieces, and its checksum is that of the bytes it covers.
#include "base/file_byte_source.h"

#include <gtest/gtest.h>

#include <numeric>

#include "base/checksum.h"
#include "base/errors.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::uint8_t> Pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{1});
  return bytes;
}

// The same reads on any reader: fields of every width and a run longer than a
// piece. Gives what was read, in order.
std::vector<std::uint64_t> ReadFields(base::ByteReader& reader) {
  std::vector<std::uint64_t> seen;
  seen.push_back(reader.ReadByte());
  seen.push_back(reader.ReadUInt32());
  seen.push_back(static_cast<std::uint64_t>(reader.ReadInt64()));
  seen.push_back(reader.Position());
  const auto run = reader.Take(40);
  seen.push_back(std::accumulate(run.begin(), run.end(), std::uint64_t{0}));
  seen.push_back(reader.Remaining());
  const auto rest = reader.Rest();
  seen.push_back(std::accumulate(rest.begin(), rest.end(), std::uint64_t{0}));
  seen.push_back(reader.AtEnd() ? 1 : 0);
  return seen;
}

class FileByteSourceTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string fileName = dir.File("bytes.bin");
};

TEST_F(FileByteSourceTest, ReadsAsTheBytesInMemoryWhateverThePieces) {
  const auto bytes = Pattern(300);
  WriteBytes(fileName, bytes);
  base::ByteReader inMemory(bytes);
  const auto expected = ReadFields(inMemory);
  for (const std::size_t piece : {1u, 2u, 3u, 7u, 64u, 299u, 300u, 4096u}) {
    SCOPED_TRACE(piece);
    auto source = base::FileByteSource::Open(fileName, piece);
    ASSERT_TRUE(source);
    base::ByteReader reader(*source);
    EXPECT_EQ(ReadFields(reader), expected);
    EXPECT_THROW(reader.ReadByte(), base::EReadError);
  }
}

TEST_F(FileByteSourceTest, AFieldBeyondTheEndIsAReadErrorAndTakesNothing) {
  WriteBytes(fileName, Pattern(10));
  auto source = base::FileByteSource::Open(fileName, 4);
  base::ByteReader reader(*source);
  reader.Take(7);
  EXPECT_THROW(reader.ReadUInt32(), base::EReadError);
  EXPECT_EQ(reader.Remaining(), 3u);
  EXPECT_EQ(reader.Take(3)[2], 10);
}

TEST_F(FileByteSourceTest, TheChecksumCoversTheFileFromItsOffset) {
  const auto bytes = Pattern(1000);
  WriteBytes(fileName, bytes);
  struct Case {
    std::size_t piece;
    std::size_t readFirst;  // bytes taken before the checksum starts
    std::size_t offset;
    std::size_t readAfter;  // bytes taken before the rest is checksummed
  };
  for (const Case c : {Case{1000, 0, 0, 0}, Case{16, 10, 10, 0}, Case{16, 10, 5, 100}, Case{16, 10, 12, 990},
                       Case{7, 100, 99, 333}, Case{64, 0, 500, 20}, Case{64, 1000, 1000, 0}}) {
    SCOPED_TRACE(testing::Message() << c.piece << " " << c.readFirst << " " << c.offset << " " << c.readAfter);
    auto source = base::FileByteSource::Open(fileName, c.piece);
    base::ByteReader reader(*source);
    if (c.readFirst > 0) reader.Take(c.readFirst);
    source->ChecksumFrom(c.offset);
    for (std::size_t i = 0; i < c.readAfter && !reader.AtEnd(); ++i) reader.ReadByte();
    EXPECT_EQ(source->ChecksumToEnd(), base::CalcCrc(std::span(bytes).subspan(c.offset)));
  }
}

TEST_F(FileByteSourceTest, MissingEmptyAndUnreadableFiles) {
  EXPECT_FALSE(base::FileByteSource::Open(dir.File("missing.bin")));
  WriteBytes(fileName, {});
  auto empty = base::FileByteSource::Open(fileName);
  ASSERT_TRUE(empty);
  base::ByteReader reader(*empty);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_THROW(reader.ReadByte(), base::EReadError);
  EXPECT_THROW(base::FileByteSource::Open(dir.Path().string()), base::EFileError);  // a folder
  WriteBytes(fileName, Pattern(20));
  EXPECT_THROW(base::FileByteSource::Open(fileName, 0, 19), base::EFileError);  // larger than allowed
}

}  // namespace
