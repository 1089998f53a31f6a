#pragma once
// A private copy of the update folder's installer and its signature. The update
// folder lies on the data share, where every user of the suite may write; the
// copy lies in a new folder below the user's temporary folder that only this
// user may write (created 0700). The installer is checked there and started
// from there, so the file checked is the file started.
#include <memory>
#include <string>

class QTemporaryDir;

namespace update {

class TPrivateInstallerCopy {
 public:
  // Copies <updateFolder>QVUPDATE.EXE and, when there is one, QVUPDATE.EXE.sig.
  explicit TPrivateInstallerCopy(const std::string& updateFolder);
  // Removes the copy unless it was kept.
  ~TPrivateInstallerCopy();
  TPrivateInstallerCopy(const TPrivateInstallerCopy&) = delete;
  TPrivateInstallerCopy& operator=(const TPrivateInstallerCopy&) = delete;

  // False when the installer could not be copied; Error() says why.
  bool Made() const { return fError.empty(); }
  const std::string& Error() const { return fError; }

  // The copy's folder, ending with the path delimiter, and its installer.
  const std::string& Folder() const { return fFolder; }
  std::string Installer() const;
  // The started installer runs from the copy: it stays.
  void Keep();

 private:
  std::unique_ptr<QTemporaryDir> fDir;
  std::string fFolder;
  std::string fError;
};

}  // namespace update
