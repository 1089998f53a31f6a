#pragma once
// The update check without a window: prepares the FTP client from the update
// settings, connects, lists the start folder, evaluates the listing (notices,
// installers on offer) and fetches the newest installer into the update
// folder as QVUPDATE.EXE. The update window and `qxr update check` share it;
// they supply the log, the notice display, the worker and the download.
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "update/ftp_client.h"
#include "update/ftp_settings.h"
#include "update/installer_signature.h"
#include "update/prg_version.h"

namespace update {

enum class TLogColor { clBlack, clRed, clNavy, clWindowText };

struct TUpdateCheckHooks {
  // A log line; may be called on the worker (connect retries, status lines).
  std::function<void(const std::string& line, TLogColor color)> AddLine;
  // A notice that stops the update: its text (an RTF notice as plain text), never empty.
  std::function<void(const std::string& text)> ShowNotice;
  // Runs the network work of one step; without it the work runs in place.
  std::function<void(const std::function<void()>& work)> OnWorker;
  // Downloads the file into folder (through its ".part" file); false when it
  // did not arrive, aborted telling whether the user stopped it. Without it the
  // client downloads in place.
  std::function<bool(TQVFtp& ftp, const TFtpFileListItem& item, const std::string& folder, bool& aborted)> Download;
};

enum class TCheckOutcome {
  coNotSetUp,      // update.ini is missing or names no update server
  coLocalDir,      // a local folder replaces the server: the installer there is used
  coNoConnection,  // the server could not be reached
  coNoData,        // the listing was empty
  coNotice,        // a notice stopped the update
  coUpToDate,      // nothing newer on offer
  coOffered,       // a newer installer is on offer (not fetched)
  coInstalled,     // the newest installer is now QVUPDATE.EXE
  coFailed,        // download aborted or failed, or the installer could not be replaced
};

struct TInstallerOffer {
  std::string FileName;
  TPrgVersionData Version;
  std::int64_t Size = 0;
  base::TDateTime ModifiedDate = 0;
};

struct TCheckOptions {
  THttpFtpProxySettings Settings;
  bool AutoOrServerUpdate = false;  // the FTP mirror is used only then
  bool ServiceMode = false;         // detailed error texts
  bool Download = true;             // fetch a newer installer
  std::string ProgramFolder;        // ProgramFolderTable(code)
  std::string UpdateFolder;         // ends with the path delimiter
};

struct TCheckResult {
  TCheckOutcome Outcome = TCheckOutcome::coFailed;
  std::optional<TInstallerOffer> Offer;
  TPrgVersionData Installed;  // QVUPDATE.EXE in the update folder, before and after
  bool UsedMirror = false;
  std::string Notice;
  // The downloaded installer's signature; nothing when no download reached the check.
  std::optional<TSignatureCheck> Signature;
  // The original (English) words behind the last error, for support.
  std::string ErrorDetail;
};

// "QVUPDATE.EXE"
inline constexpr const char* kInstallerFile = "QVUPDATE.EXE";

// The user's temporary folder + "QUARN/UPDATE/" with useTemp, else UpdateDir.
std::string UpdateFolderName(bool useTemp);
// Creates the folder with its parents; raises base::EFileError when it cannot.
void CreateUpdateFolder(const std::string& folder);

class TUpdateCheck {
 public:
  TUpdateCheck(TQVFtp& ftp, TUpdateCheckHooks hooks);

  // The whole check; the connection is closed at its end.
  TCheckResult Run(const TCheckOptions& options);

  // The steps, for the connection test and the tests.
  bool Prepare(const TCheckOptions& options);  // true: a local folder replaces the server
  bool Connect(TQVFTPAccount account, bool serviceMode);
  // The detail of the last error the check met; empty when none.
  const std::string& LastErrorDetail() const { return fLastErrorDetail; }
  // Deletes target (a missing file is no failure), then renames source to it.
  bool ReplaceFile(const std::string& source, const std::string& target);

 private:
  void Log(const std::string& line, TLogColor color = TLogColor::clBlack) const;
  void LogError(const std::exception& error);
  std::string SystemText(const std::error_code& error);
  void OnWorker(const std::function<void()>& work) const;
  void EnterStartFolder();
  TCheckOutcome Evaluate(const TCheckOptions& options, TCheckResult& result);
  std::optional<std::string> FetchNotice(const std::string& name);
  bool ProgramFolderNotice(const std::string& folder, std::string& notice);
  bool StopForNotice(const std::string& bytes, TCheckResult& result);
  bool Install(const TInstallerOffer& offer, const TCheckOptions& options, const TPrgVersionData& installed);
  bool DownloadOffer(const TInstallerOffer& offer, const std::string& folder, bool& aborted);
  bool PutInPlace(const TInstallerOffer& offer, const std::string& folder);
  // Fetches the offer's signature and checks the download; a refused one is deleted.
  bool AcceptSigned(const TInstallerOffer& offer, const std::string& folder);

  TQVFtp& fFtp;
  TUpdateCheckHooks fHooks;
  TQVFTPAccount fAccount = TQVFTPAccount::facUpdates;
  bool fUseFtpMirror = false;
  std::optional<TSignatureCheck> fSignature;
  bool fServiceMode = false;
  std::string fLastErrorDetail;
};

}  // namespace update
