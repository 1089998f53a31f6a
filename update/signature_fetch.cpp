/*
 * Downloads the signature into a memory buffer capped at one byte more than kSignatureSize, so an
 * oversized file stops the transfer early. The bytes go to the caller for checking.
 */
#include "update/signature_fetch.h"

#include <algorithm>
#include <ostream>
#include <streambuf>

#include "update/installer_signature.h"

namespace update {

namespace {

// Keeps at most limit bytes; a byte more fails the stream, which stops the transfer.
class TBoundedBuffer : public std::streambuf {
 public:
  explicit TBoundedBuffer(std::size_t limit) : fLimit(limit) {}
  const std::string& Bytes() const { return fBytes; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    // Refusing the byte returns eof, which sets the ostream's badbit.
    if (fBytes.size() >= fLimit) return traits_type::eof();
    fBytes.push_back(traits_type::to_char_type(c));
    return c;
  }
  std::streamsize xsputn(const char* data, std::streamsize count) override {
    // When space runs short, fewer bytes than count are taken. The ostream treats the short write
    // as a failure.
    const auto taken = std::min<std::size_t>(fLimit - fBytes.size(), static_cast<std::size_t>(count));
    fBytes.append(data, taken);
    return static_cast<std::streamsize>(taken);
  }

 private:
  std::size_t fLimit;
  std::string fBytes;
};

}  // namespace

std::optional<std::string> FetchInstallerSignature(TQVFtp& ftp, const std::string& installerName) {
  // With one byte of headroom, an over-long file keeps kSignatureSize + 1 bytes and so can never
  // pass as a full signature.
  TBoundedBuffer buffer(kSignatureSize + 1);
  std::ostream out(&buffer);
  try {
    if (!ftp.Get(installerName + kSignatureSuffix, out)) return std::nullopt;
  } catch (const EFtpError&) {
    // More than kSignatureSize bytes means the cap stopped the transfer, and the cut-off bytes are
    // returned for the check to refuse.
    if (buffer.Bytes().size() <= kSignatureSize) return std::nullopt;  // none on the server
  }
  return buffer.Bytes();
}

}  // namespace update
