/*
 * Assembles rights file images field by field: ImageBuilder appends little-endian numbers and
 * scrambled, length-prefixed texts, block helpers write a list class byte, a 32-bit count and the
 * records, and the file makers join blocks into a body before WithHeader puts a header in front
 * whose checksum is computed from that body. HeaderView reads 32-bit fields back out of a finished
 * image.
 */
#pragma once
// Rights file images built byte by byte, independently of the writer, so the
// reader is tested against the stored form itself.
#include <cstdint>
#include <bit>
#include <string>
#include <vector>

#include "base/checksum.h"
#include "rights/scramble.h"

class ImageBuilder {
 public:
  std::vector<std::uint8_t> bytes;

  ImageBuilder& U8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  ImageBuilder& I32(std::int32_t v) { return LE(static_cast<std::uint32_t>(v), 4); }
  ImageBuilder& I64(std::int64_t v) { return LE(static_cast<std::uint64_t>(v), 8); }
  ImageBuilder& F64(double v) { return LE(std::bit_cast<std::uint64_t>(v), 8); }
  ImageBuilder& Raw(const std::string& s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  // A string field from Windows-1252 text.
  ImageBuilder& Str(std::string cp1252) {
    // The text is scrambled in place first and the one-byte length is taken afterwards; lengths
    // above 255 wrap modulo 256.
    rights::ScrambleText(cp1252);
    U8(static_cast<std::uint8_t>(cp1252.size()));
    return Raw(cp1252);
  }
  ImageBuilder& Append(const std::vector<std::uint8_t>& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }

 private:
  // Writes the low n bytes of v, least significant first: I32(258) gives 02 01 00 00, and I32(-1)
  // gives four FF bytes.
  ImageBuilder& LE(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
};

inline const std::string kCaption =
    std::string("*** Quarn Rechte Datei *** nicht bearbeiten oder l\xF6schen!!! ***\r\n") + '\0';

// Header of the layout rfVersion selects, for the given body.
inline std::vector<std::uint8_t> MakeHeader(std::int32_t rfVersion, const std::vector<std::uint8_t>& body,
                                            bool rightsActive = false, const std::string& domain = "") {
  ImageBuilder h;
  // The checksum covers only the body, which is why the body must be finished before its header is
  // made.
  h.Raw(kCaption).I32(rfVersion).I32(5).F64(46000.5).I32(static_cast<std::int32_t>(base::CalcCrc(body)));
  h.I64(0).U8(0);
  // Version 0 ends here; version 1 adds the rights-active byte, and version 2 further adds the
  // domain.
  if (rfVersion >= 1) h.U8(rightsActive ? 1 : 0);
  if (rfVersion >= 2) {
    std::string d = domain;
    // The domain is padded with zero bytes or cut, so it always takes exactly 25 bytes.
    d.resize(25, '\0');
    h.Raw(d);
  }
  return h.bytes;
}

inline std::vector<std::uint8_t> AdminUserBlock() {
  ImageBuilder b;
  b.U8(11).I32(1);
  b.U8(1).U8(1).I32(1).Str("Admin").Str("Administrator").Str("Admin").Str("geheim").U8(0).U8(0);
  return b.bytes;
}

inline std::vector<std::uint8_t> EmptyBlock(std::uint8_t listClass) {
  return ImageBuilder().U8(listClass).I32(0).bytes;
}

inline std::vector<std::uint8_t> WithHeader(std::int32_t rfVersion, const std::vector<std::uint8_t>& body,
                                            bool rightsActive = false) {
  return ImageBuilder().Append(MakeHeader(rfVersion, body, rightsActive)).Append(body).bytes;
}

inline std::vector<std::uint8_t> MakeOldLayoutFile(std::int32_t rfVersion, bool rightsActive) {
  const auto body = ImageBuilder()
                        .Append(AdminUserBlock())
                        .Append(EmptyBlock(12))
                        .Append(EmptyBlock(13))
                        .Append(EmptyBlock(14))
                        .bytes;
  return WithHeader(rfVersion, body, rightsActive);
}

// One assigned right (group 3, right 1200, client 7) in the given record layout.
inline std::vector<std::uint8_t> AssignedRightRecord(std::uint8_t storedVersion, const std::string& modules) {
  ImageBuilder r;
  // The modules text is written raw, with neither length byte nor scrambling, so its width is
  // whatever the caller passes.
  r.U8(4).U8(storedVersion).I32(1).Str("").U8(1).U8(0).I32(3).I32(1200).U8(7).Raw(modules);
  return r.bytes;
}

inline std::vector<std::uint8_t> MakeFileWithOneAssignedRight(std::uint8_t storedVersion, const std::string& modules) {
  const auto body = ImageBuilder()
                        .Append(EmptyBlock(11))
                        .Append(EmptyBlock(12))
                        .Append(EmptyBlock(13))
                        .U8(14)
                        .I32(1)
                        .Append(AssignedRightRecord(storedVersion, modules))
                        .bytes;
  // Classes 11 to 13 stay empty and class 14 holds the one record, under a version 3 header.
  return WithHeader(3, body);
}

// Reads little-endian fields of a file image.
class HeaderView {
 public:
  // Only a reference is kept, so the vector must outlive the view; reads past its end throw
  // std::out_of_range from at().
  explicit HeaderView(const std::vector<std::uint8_t>& bytes) : fBytes(bytes) {}
  std::int32_t Int32(std::size_t at) const { return static_cast<std::int32_t>(UInt32(at)); }
  std::uint32_t UInt32(std::size_t at) const {
    return std::uint32_t(fBytes.at(at)) | std::uint32_t(fBytes.at(at + 1)) << 8 |
           std::uint32_t(fBytes.at(at + 2)) << 16 | std::uint32_t(fBytes.at(at + 3)) << 24;
  }

 private:
  const std::vector<std::uint8_t>& fBytes;
};
