#pragma once
// Every start of QVUPDATE.EXE goes through here: the update folder's installer
// and its signature are copied into a private folder, the copy is checked
// against the trusted keys, and the copy is started with the same arguments
// and working folder. A changed or unsigned installer is refused.
#include <functional>
#include <string>

#include "update/installer_signature.h"
#include "update/installer_start.h"
#include "update/trusted_keys.h"

namespace update {

enum class TCheckedStartOutcome { csStarted, csRefused, csStartFailed };

struct TCheckedStartResult {
  TCheckedStartOutcome Outcome = TCheckedStartOutcome::csStartFailed;
  // csRefused: SignatureRefusedText; csStartFailed: the reason for InstallerStartErrorText.
  std::string Message;
  TSignatureCheck Signature;
};

// afterCheck runs between the check and the start with the checked copy (tests
// change the update folder there).
TCheckedStartResult StartCheckedInstaller(const TInstallerStartRequest& request, const TTrustedKeys& keys,
                                          const std::function<void(const std::string& copy)>& afterCheck = {});

}  // namespace update
