#include "tools/qxr/header_check.h"

#include "base/byte_stream.h"
#include "base/checksum.h"

namespace qxr {

std::optional<HeaderCheck> CheckHeader(std::span<const std::uint8_t> image) {
  HeaderCheck check;
  base::ByteReader reader(image);
  try {
    check.headerSize = rights::ReadHeader(reader, check.header);
  } catch (const base::EReadError&) {
    return std::nullopt;
  }
  // ReadHeader sets the version a write would give; report the stored one.
  base::ByteReader storedVersion(image.subspan(rights::CaptionSize));
  check.header.RFVersion = storedVersion.ReadInt32();
  const auto body = reader.Rest();
  check.bodySize = body.size();
  check.computedCRC = base::CalcCrc(body);
  return check;
}

}  // namespace qxr
