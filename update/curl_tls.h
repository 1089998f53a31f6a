#pragma once
// FTP over explicit TLS (AUTH TLS): the one place that sets libcurl's TLS
// options, and German texts for its TLS failures. Required TLS never falls
// back to plain FTP.
#include <optional>
#include <string>
#include <utility>

#include "update/ftp_error.h"

namespace update {

struct TTlsSettings {
  bool Required = false;  // update.ini, [Updates] TLS=1
  std::string CaFile;     // CA certificates trusted beside the system's
};

// A TLS failure: the server offers no TLS, or its certificate is not trusted.
class ETlsError : public EFtpError {
 public:
  ETlsError(const std::string& text, std::string detail) : EFtpError(text, 0, false, std::move(detail)) {}
};

// On a freshly reset easy handle: TLS for control and data connection, peer
// and host verified; nothing when TLS is not required.
void ApplyTlsOptions(void* curl, const TTlsSettings& tls);
// The German text of a libcurl result that is a TLS failure; nothing otherwise.
std::optional<std::string> TlsFailureText(int curlCode);

}  // namespace update
