/*
 * Starts the installer only from a private copy whose signature checked valid against the given
 * keys, so the file that was checked is the file that runs. Each failure returns early with its
 * message and outcome, and Keep is called on the copy only after a successful start.
 */
#include "update/checked_installer_start.h"

#include "update/private_copy.h"
#include "update/update_check.h"

namespace update {

TCheckedStartResult StartCheckedInstaller(const TInstallerStartRequest& request, const TTrustedKeys& keys,
                                          const std::function<void(const std::string& copy)>& afterCheck) {
  TCheckedStartResult result;
  TPrivateInstallerCopy copy(request.UpdateFolder);
  if (!copy.Made()) {
    result.Message = copy.Error();
    return result;
  }
  result.Signature = CheckSignedInstaller(copy.Installer(), keys);
  if (result.Signature.State != TSignatureState::ssValid) {
    result.Outcome = TCheckedStartOutcome::csRefused;
    result.Message = SignatureRefusedText(request.UpdateFolder + kInstallerFile);
    return result;
  }
  if (afterCheck) afterCheck(copy.Installer());
  TInstallerStartRequest fromCopy = request;
  fromCopy.UpdateFolder = copy.Folder();
  // The start uses the copy's folder in place of the update folder; every other request field
  // stays the same.
  if (const auto error = StartInstaller(fromCopy)) {
    result.Message = *error;
    return result;
  }
  copy.Keep();
  result.Outcome = TCheckedStartOutcome::csStarted;
  return result;
}

}  // namespace update
