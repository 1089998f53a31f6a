/*
 * FileByteSource hands a file to a parser as a sliding window of bytes, read piece by piece into
 * one buffer. Next keeps the bytes the caller has not consumed, moves them to the front and tops
 * the buffer up through ReadMore. ChecksumFrom starts a CRC at a file offset that ReadMore then
 * extends as new bytes arrive. ChecksumToEnd reads what remains only to finish that CRC.
 */
#include "base/file_byte_source.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "base/checksum.h"
#include "base/errors.h"

namespace base {

namespace {
std::size_t gDefaultPieceBytes = FileByteSource::DefaultPieceBytes;
}  // namespace

namespace test_hooks {
void SetDefaultPieceBytes(std::size_t bytes) {
  // Zero restores the built-in piece size.
  gDefaultPieceBytes = bytes != 0 ? bytes : FileByteSource::DefaultPieceBytes;
}
}  // namespace test_hooks

std::optional<FileByteSource> FileByteSource::Open(const std::string& fileName, std::size_t pieceBytes,
                                                   std::uint64_t maxBytes) {
  auto file = OpenWholeFile(fileName, maxBytes);
  // Returns nothing when OpenWholeFile gives nothing, e.g. a file that cannot be opened.
  if (!file) return std::nullopt;
  return FileByteSource(fileName, std::move(*file), pieceBytes != 0 ? pieceBytes : gDefaultPieceBytes);
}

// The buffer never starts larger than the file, so a small file costs only its own size.
FileByteSource::FileByteSource(std::string fileName, ReadableFile file, std::size_t pieceBytes)
    : fFileName(std::move(fileName)),
      fFile(std::move(file)),
      fSize(fFile.Size()),
      fAge(fFile.Age()),
      fBuffer(static_cast<std::size_t>(std::min<std::uint64_t>(pieceBytes, fSize))) {}

std::span<const std::uint8_t> FileByteSource::Next(std::span<const std::uint8_t> unread, std::size_t atLeast) {
  // The unread bytes are the end of the last window, which lives in fBuffer.
  if (!unread.empty()) std::memmove(fBuffer.data(), unread.data(), unread.size());
  fHeld = unread.size();
  if (fBuffer.size() < atLeast) fBuffer.resize(atLeast);  // only a field longer than a piece
  ReadMore();
  // May hold fewer than atLeast bytes when the file ends first.
  return {fBuffer.data(), fHeld};
}

void FileByteSource::ReadMore() {
  // Fills until the buffer is full or every byte the file had has been read.
  while (fHeld < fBuffer.size() && fRead < fSize) {
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(fBuffer.size() - fHeld, fSize - fRead));
    std::size_t got = 0;
    try {
      got = fFile.ReadUpTo(fBuffer.data() + fHeld, wanted);
    } catch (const std::system_error& failure) {
      throw EFileError(FileOpenErrorText(fFileName, failure.code().message()));
    }
    if (got == 0) {
      fSize = fRead;  // the file shrank while read: what was there is all
      break;
    }
    if (fChecksumFrom && fRead + got > *fChecksumFrom) {
      // Bytes before the checksum offset are skipped, e.g. fRead 100, got 50, offset 120: skip 20
      // and add 30 bytes.
      const std::size_t skip = fRead >= *fChecksumFrom ? 0 : static_cast<std::size_t>(*fChecksumFrom - fRead);
      fChecksum = CalcCrcUpdate(fChecksum, {fBuffer.data() + fHeld + skip, got - skip});
    }
    fHeld += got;
    fRead += got;
  }
}

void FileByteSource::ChecksumFrom(std::uint64_t offset) {
  const std::uint64_t windowStart = fRead - fHeld;
  // The offset must still lie in the current window or later; earlier bytes are no longer held.
  if (offset < windowStart) throw std::logic_error("FileByteSource::ChecksumFrom: the bytes are gone");
  fChecksumFrom = offset;
  fChecksum = 0;
  // Bytes already read from the offset on are checksummed now; an offset beyond fRead is handled
  // later by the skip in ReadMore.
  if (offset < fRead)
    fChecksum = CalcCrc(
        {fBuffer.data() + static_cast<std::size_t>(offset - windowStart), static_cast<std::size_t>(fRead - offset)});
}

std::uint32_t FileByteSource::ChecksumToEnd() {
  while (fRead < fSize) {
    // Drops the window each round, so the content of the last window is gone afterwards.
    fHeld = 0;
    ReadMore();
  }
  return fChecksum;
}

}  // namespace base
