#pragma once
// Fetching an installer's detached signature "<name>.sig" from the update server.
#include <optional>
#include <string>

#include "update/ftp_client.h"

namespace update {

// The signature's bytes from the client's current folder; nothing when the
// server has none or it cannot be fetched. A file longer than a signature is
// cut off after one byte more, so its check fails without more being read.
std::optional<std::string> FetchInstallerSignature(TQVFtp& ftp, const std::string& installerName);

}  // namespace update
