#pragma once
// A file read piece by piece into one reused buffer, as the source of a
// ByteReader: a large file is parsed from pieces still in the cache instead of
// first being copied whole into fresh memory. It keeps the checksum of the
// file from a given place on as the pieces pass.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "base/byte_stream.h"
#include "base/file_io.h"
#include "base/large_allocator.h"
#include "base/readable_file.h"

namespace base {

class FileByteSource final : public ByteSource {
 public:
  static constexpr std::size_t DefaultPieceBytes = std::size_t{1} << 20;

  // Nothing when the file does not exist; EFileError as ReadWholeFile. Only
  // the size the open file has is read, as ReadWholeFile does. Pieces of 0
  // bytes are the default size.
  static std::optional<FileByteSource> Open(const std::string& fileName, std::size_t pieceBytes = 0,
                                            std::uint64_t maxBytes = MaxWholeFileBytes);

  std::span<const std::uint8_t> Next(std::span<const std::uint8_t> unread, std::size_t atLeast) override;
  std::uint64_t Pending() const override { return fSize - fRead; }

  // Last-modification time of the open file, as FileImage::age has it.
  std::int64_t Age() const { return fAge; }

  // The checksum (CalcCrc) covers the file from offset on. Bytes before the
  // place read so far must still be in the last window.
  void ChecksumFrom(std::uint64_t offset);
  // Reads the rest of the file and gives the checksum from the offset on. The
  // last window is gone.
  std::uint32_t ChecksumToEnd();

 private:
  FileByteSource(std::string fileName, ReadableFile file, std::size_t pieceBytes);
  // Appends what the file still has, up to the buffer's end.
  void ReadMore();

  std::string fFileName;
  ReadableFile fFile;
  std::uint64_t fSize;
  std::int64_t fAge;
  std::uint64_t fRead = 0;  // bytes read from the file
  ByteBuffer fBuffer;       // the window's bytes
  std::size_t fHeld = 0;    // bytes of fBuffer in use
  std::optional<std::uint64_t> fChecksumFrom;
  std::uint32_t fChecksum = 0;
};

namespace test_hooks {
// Tests read in tiny pieces so that every field crosses a piece's end; 0 restores the default.
void SetDefaultPieceBytes(std::size_t bytes);
}  // namespace test_hooks

}  // namespace base
