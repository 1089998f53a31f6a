#pragma once
// Little-endian reading and writing of the rights file's fields. The reader
// checks every access against the bytes that remain.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "base/large_allocator.h"

namespace base {

// Where a reader's bytes come from when they are not all in memory at once:
// a file read piece by piece, so a large one is parsed while its pieces are
// still in the cache instead of first being copied whole into fresh memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The unread bytes of the last window (a part of it), followed by the next
  // bytes: at least atLeast in all unless the source ends first.
  virtual std::span<const std::uint8_t> Next(std::span<const std::uint8_t> unread, std::size_t atLeast) = 0;
  // Bytes not yet handed out in any window.
  virtual std::uint64_t Pending() const = 0;
};

// Reads fields from bytes in memory or from a source. Spans it hands out hold
// until the next read.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> data) : fData(data) {}
  explicit ByteReader(ByteSource& source) : fSource(&source), fBeyond(source.Pending()) {}

  std::uint64_t Position() const { return fBefore + fPos; }
  std::uint64_t Remaining() const { return fData.size() - fPos + fBeyond; }
  bool AtEnd() const { return Remaining() == 0; }

  std::uint8_t ReadByte() { return Take(1)[0]; }
  bool ReadBool() { return ReadByte() != 0; }
  std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadUInt32()); }
  std::uint32_t ReadUInt32() { return UInt32At(Take(4), 0); }
  std::int64_t ReadInt64() { return static_cast<std::int64_t>(ReadUInt64()); }
  double ReadDouble() { return std::bit_cast<double>(ReadUInt64()); }
  // n raw bytes; throws EReadError when fewer remain.
  std::span<const std::uint8_t> Take(std::size_t n) {
    if (n > fData.size() - fPos && !Fill(n)) throw EReadError();
    auto part = fData.subspan(fPos, n);
    fPos += n;
    return part;
  }
  std::span<const std::uint8_t> Rest() { return Take(static_cast<std::size_t>(Remaining())); }

  // A little-endian 32-bit field at a place inside bytes already taken: a
  // record of fixed layout is taken at once and then decoded without checks.
  static std::int32_t Int32At(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::int32_t>(UInt32At(bytes, at));
  }

 private:
  // Spelled out byte by byte, which compilers turn into one load.
  static std::uint32_t UInt32At(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
  }
  std::uint64_t ReadUInt64() {
    const auto bytes = Take(8);
    return UInt32At(bytes, 0) | std::uint64_t{UInt32At(bytes, 4)} << 32;
  }
  // Asks the source for a window of at least n unread bytes; false when it has fewer.
  bool Fill(std::size_t n);

  std::span<const std::uint8_t> fData;  // the window
  std::size_t fPos = 0;                 // read so far in the window
  ByteSource* fSource = nullptr;
  std::uint64_t fBefore = 0;  // bytes of windows before this one
  std::uint64_t fBeyond = 0;  // bytes the source holds beyond the window
};

// Appends fields to a buffer that grows geometrically; a field is one copy
// into place, not one call per byte.
class ByteWriter {
 public:
  // The bytes written so far.
  ByteBuffer& Bytes() {
    fData.resize(fSize);
    return fData;
  }
  std::size_t Size() const { return fSize; }
  // Room for n bytes in all, so a writer that knows its size allocates once.
  void Reserve(std::size_t n) {
    if (n > fData.size()) fData.resize(n);
  }

  void WriteByte(std::uint8_t b) { Append(&b, 1); }
  void WriteBool(bool b) { WriteByte(b ? 1 : 0); }
  void WriteInt32(std::int32_t v) { WriteLE(static_cast<std::uint32_t>(v), 4); }
  void WriteUInt32(std::uint32_t v) { WriteLE(v, 4); }
  void WriteInt64(std::int64_t v) { WriteLE(static_cast<std::uint64_t>(v), 8); }
  void WriteDouble(double value) { WriteLE(std::bit_cast<std::uint64_t>(value), 8); }
  void WriteBytes(std::span<const std::uint8_t> bytes) { Append(bytes.data(), bytes.size()); }
  void WriteChars(std::string_view s) { Append(s.data(), s.size()); }

 private:
  void WriteLE(std::uint64_t v, std::size_t n) {
    std::uint8_t bytes[8];
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(v >> (8 * i));
    Append(bytes, n);
  }

  // Called for every field: the growing stays out of line, so this inlines.
  void Append(const void* bytes, std::size_t n) {
    if (fSize + n > fData.size()) Grow(fSize + n);
    if (n > 0) std::memcpy(fData.data() + fSize, bytes, n);
    fSize += n;
  }
  void Grow(std::size_t needed);

  ByteBuffer fData;  // the bytes written, then room to write more
  std::size_t fSize = 0;
};

}  // namespace base
