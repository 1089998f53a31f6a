/*
 * Builds, checks, reads and writes the rights file header. ReadHeader reads the older layouts
 * field by field and then sets RFVersion to the current version. Because of that, a header read
 * from an old file is written back by WriteHeader in the full current layout.
 */
#include "rights/rights_header.h"

#include <algorithm>

#include "base/codepage.h"

namespace rights {

const std::string_view RightsFileCaption = "*** Quarn Rechte Datei *** nicht bearbeiten oder l\xF6schen!!! ***\r\n";

static_assert(CaptionSize == 66);

// Caption starts zeroed, so any array bytes past the caption text stay zero.
TRFHeader::TRFHeader() { std::copy(RightsFileCaption.begin(), RightsFileCaption.end(), Caption.begin()); }

bool TRFHeader::CaptionValid() const {
  // When there is no zero byte, all 66 bytes are compared.
  const auto end = std::find(Caption.begin(), Caption.end(), 0);
  return std::string_view(reinterpret_cast<const char*>(Caption.data()),
                          static_cast<std::size_t>(end - Caption.begin())) == RightsFileCaption;
}

std::string TRFHeader::DomainText() const {
  const auto end = std::find(winDomain.begin(), winDomain.end(), 0);
  // Stops at the first zero byte, or takes all 25 bytes when there is none.
  return base::LowerCase(base::Cp1252ToUtf8(std::string(winDomain.begin(), end)));
}

std::size_t ReadHeader(base::ByteReader& reader, TRFHeader& header) {
  // The returned size is counted from this position, so it is the header's length in the file
  // whatever its version.
  const std::uint64_t start = reader.Position();
  const auto caption = reader.Take(CaptionSize);
  std::copy(caption.begin(), caption.end(), header.Caption.begin());
  header.RFVersion = reader.ReadInt32();
  header.Version = reader.ReadInt32();
  header.TimeStamp = reader.ReadDouble();
  header.CRC = reader.ReadUInt32();
  header.AssgnPos = reader.ReadInt64();
  header.TrustDomainUser = reader.ReadBool();
  // Version 0 headers have no RightsActive byte, and rights count as active for them.
  if (header.RFVersion >= 1)
    header.RightsActive = reader.ReadBool();
  else
    header.RightsActive = true;
  // Only version 2 and later carry the 25-byte domain; older headers get an all-zero domain.
  if (header.RFVersion >= 2) {
    const auto domain = reader.Take(DomainSize);
    std::copy(domain.begin(), domain.end(), header.winDomain.begin());
  } else {
    header.winDomain.fill(0);
  }
  // After reading, the header claims the current version, so WriteHeader emits the full layout for
  // it.
  header.RFVersion = CurrentRFVersion;
  // The size is 95 bytes for version 0 (66+4+4+8+4+8+1), 96 for version 1 and 121 for versions 2
  // and 3.
  return static_cast<std::size_t>(reader.Position() - start);
}

void WriteHeader(base::ByteWriter& writer, const TRFHeader& header) {
  writer.WriteBytes(header.Caption);
  writer.WriteInt32(header.RFVersion);
  writer.WriteInt32(header.Version);
  writer.WriteDouble(header.TimeStamp);
  writer.WriteUInt32(header.CRC);
  writer.WriteInt64(header.AssgnPos);
  writer.WriteBool(header.TrustDomainUser);
  writer.WriteBool(header.RightsActive);
  writer.WriteBytes(header.winDomain);
}

}  // namespace rights
