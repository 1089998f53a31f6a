/*
 * Runs one update check through the FTP client and reports it as a TCheckResult. Run clears
 * per-run state, then Prepare picks a local folder, the mirror or the normal settings. It connects
 * and enters the account's start folder. Evaluate lists that folder and either stops on a notice
 * or picks the newest installer. Install downloads it, checks its size and signature, and moves it
 * to QVUPDATE.EXE. Network steps go through OnWorker; fLastErrorDetail and fSignature carry across
 * the steps and are copied into the result at the end.
 */
#include "update/update_check.h"

#include <QDir>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "clients/text_utils.h"
#include "base/codepage.h"
#include "base/errors.h"
#include "base/file_io.h"
#include "clients/paths.h"
#include "platform/files.h"
#include "update/error_texts.h"
#include "update/ftp_error.h"
#include "update/rtf_text.h"
#include "update/signature_fetch.h"
#include "update/trusted_keys.h"
#include "update/update_endpoints.h"

namespace update {

namespace {

namespace fs = std::filesystem;

constexpr const char* kNoticeFile = "update.rtf";
const std::string kNotSetUp = "Das Internet-Update ist nicht eingerichtet:";
constexpr const char* kUnavailable = "Updates sind zur Zeit nicht verfügbar!";

// Matches only plain files, comparing names without regard to case.
bool IsFile(const TFtpFileListItem& item, const char* name) {
  return item.FItemType == TFtpItemType::ditFile && base::SameTextIgnoringCase(item.fFileName, name);
}

// The listing outlives the next listing of the client.
std::vector<TFtpFileListItem> CopyOf(const TQVFtpFileList& listing) {
  std::vector<TFtpFileListItem> items;
  items.reserve(listing.size());
  for (const auto& item : listing) items.push_back(*item);
  return items;
}

// The server's time (local) becomes the installer's modification time.
void SetModificationTime(const std::string& fileName, base::TDateTime when) {
  // A zero or negative time means the server gave none. Setting tm_isdst to -1 lets mktime decide
  // daylight saving. If mktime cannot convert the time, or setting it fails, the file keeps its
  // own time.
  if (when <= 0) return;
  std::tm local = base::TmFromDateTime(when);
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  if (seconds == -1) return;
  std::error_code ignored;
  fs::last_write_time(base::PathFromUtf8(fileName),
                      std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(seconds)), ignored);
}

// Whatever stood at the name (a link placed in the shared folder, too) goes first.
bool WriteNewFile(const std::string& fileName, const std::string& bytes) {
  std::error_code error;
  fs::remove(base::PathFromUtf8(fileName), error);
  std::ofstream out(base::PathFromUtf8(fileName), std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  // The stream is closed before fail is tested, so an error while flushing the last bytes also
  // counts as failure.
  return !out.fail();
}

// Changes back up when the work in the program's folder ends, however it ends.
class UpAgain {
 public:
  explicit UpAgain(TQVFtp& ftp) : fFtp(ftp) {}
  ~UpAgain() {
    try {
      fFtp.ChangeDirUp();
    } catch (...) {
      // A destructor must not throw, and this runs while the check's own failure may be on its way
      // out; a connection that cannot go back up is reset by the next login anyway.
    }
  }
  UpAgain(const UpAgain&) = delete;
  UpAgain& operator=(const UpAgain&) = delete;

 private:
  TQVFtp& fFtp;
};

}  // namespace

// With useTemp and a temp folder of /tmp, the result is /tmp/QUARN/UPDATE/ when the delimiter is a
// slash; there is a delimiter after each part.
std::string UpdateFolderName(bool useTemp) {
  if (!useTemp) return clients::IncludeTrailingPathDelimiter(clients::UpdateDir());
  const std::string temp =
      clients::IncludeTrailingPathDelimiter(QDir::toNativeSeparators(QDir::tempPath()).toStdString());
  return temp + "QUARN" + platform::kPathDelimiter + "UPDATE" + platform::kPathDelimiter;
}

void CreateUpdateFolder(const std::string& folder) {
  std::error_code error;
  fs::create_directories(base::PathFromUtf8(folder), error);
  // Success needs both no error and a folder standing there afterwards; a missing folder without
  // an error gives the reason kein Verzeichnis.
  if (!error && platform::FolderExists(folder)) return;
  const std::string reason = error ? SystemErrorText(error) : "kein Verzeichnis";
  throw base::EFileError("Verzeichnis \"" + folder + "\" nicht anlegbar!\r" + reason + ".");
}

TUpdateCheck::TUpdateCheck(TQVFtp& ftp, TUpdateCheckHooks hooks) : fFtp(ftp), fHooks(std::move(hooks)) {}

void TUpdateCheck::Log(const std::string& line, TLogColor color) const {
  if (fHooks.AddLine) fHooks.AddLine(line, color);
}

// The English detail is stored for the result before the error text, worded for the current
// service mode, is logged.
void TUpdateCheck::LogError(const std::exception& error) {
  fLastErrorDetail = ErrorDetail(error);
  Log(ErrorText(error, fServiceMode), TLogColor::clRed);
}

// German; the system's own words follow in service mode and are kept for support.
std::string TUpdateCheck::SystemText(const std::error_code& error) {
  fLastErrorDetail = error.message();
  return fServiceMode ? SystemErrorText(error) + " (" + error.message() + ")" : SystemErrorText(error);
}

// Several callers capture locals by reference, so an OnWorker hook must have finished the work by
// the time it returns.
void TUpdateCheck::OnWorker(const std::function<void()>& work) const {
  if (fHooks.OnWorker)
    fHooks.OnWorker(work);
  else
    work();
}

TCheckResult TUpdateCheck::Run(const TCheckOptions& options) {
  TCheckResult result;
  // Per-run state is cleared first, so a reused check reports neither an earlier signature nor an
  // earlier error detail.
  fSignature.reset();
  fServiceMode = options.ServiceMode;
  fLastErrorDetail.clear();
  const std::string installer = options.UpdateFolder + kInstallerFile;
  // The installed version is read at the start, and read again at the end only when the outcome is
  // coInstalled.
  result.Installed = ReadFileVersion(installer);
  if (Prepare(options)) {
    result.Outcome = TCheckOutcome::coLocalDir;
    return result;
  }
  result.UsedMirror = fUseFtpMirror;
  // Without update.ini only a mirror names a server: no network fault to report.
  if (!fUseFtpMirror && !UpdateEndpoints().Configured) {
    Log(kNotSetUp + "\r\n" + UpdateIniFileName() + " fehlt oder nennt keinen Server (Host=).", TLogColor::clRed);
    result.Outcome = TCheckOutcome::coNotSetUp;
    return result;
  }
  // The mirror connects with facNone, which also makes EnterStartFolder skip the start folder.
  if (!Connect(fUseFtpMirror ? TQVFTPAccount::facNone : TQVFTPAccount::facUpdates, options.ServiceMode)) {
    result.Outcome = TCheckOutcome::coNoConnection;
    result.ErrorDetail = fLastErrorDetail;
    return result;
  }
  // Any std::exception from the start folder, the evaluation or the install becomes coFailed; the
  // connection is closed either way.
  try {
    EnterStartFolder();
    result.Outcome = Evaluate(options, result);
  } catch (const std::exception& error) {
    LogError(error);
    result.Outcome = TCheckOutcome::coFailed;
  }
  fFtp.Disconnect();
  result.Signature = fSignature;
  if (result.Outcome == TCheckOutcome::coInstalled) result.Installed = ReadFileVersion(installer);
  result.ErrorDetail = fLastErrorDetail;
  return result;
}

bool TUpdateCheck::Prepare(const TCheckOptions& options) {
  const TFtpSettings& ftp = options.Settings.Ftp;
  fUseFtpMirror = false;
  if (!ftp.LocalDir.empty() && platform::FolderExists(ftp.LocalDir)) return true;
  const TFtpSettings& mirror = options.Settings.FtpMirror;
  fUseFtpMirror = options.AutoOrServerUpdate && !mirror.Server.empty();
  // The mirror overrides host, passive mode and credentials on the current target. A port of zero
  // or less keeps the current port. Without a user name it logs in as anonymous with an empty
  // password.
  if (fUseFtpMirror) {
    TCurlFtpTarget target = fFtp.Target();
    target.Host = mirror.Server;
    if (mirror.Port > 0) target.Port = mirror.Port;
    target.Passive = mirror.Passiv;
    const bool named = !mirror.UserName.empty();
    target.Username = named ? mirror.UserName : "anonymous";
    target.Password = named ? mirror.Password : std::string();
    fFtp.SetTarget(target);
  } else {
    fFtp.ApplyFtpSettings(ftp, {});
  }
  return false;
}

bool TUpdateCheck::Connect(TQVFTPAccount account, bool serviceMode) {
  fAccount = account;
  try {
    // Retry messages are logged red and may arrive on the worker; a throw from the work reaches
    // the catch here.
    OnWorker([this, account] {
      fFtp.ConnectWithRetry(account, [this](const std::string& line) { Log(line, TLogColor::clRed); });
    });
    return true;
  } catch (const std::exception& error) {
    fLastErrorDetail = ErrorDetail(error);
    // A refused TLS is no network fault: its German reason is told to everyone.
    const bool tls = dynamic_cast<const ETlsError*>(&error) != nullptr;
    // Outside service mode only a TLS refusal shows its own text; every other failure gets the
    // generic advice.
    const std::string detail = serviceMode || tls ? ErrorText(error, serviceMode)
                                                  : "Überprüfen Sie die Internetverbindung und die Einstellungen";
    Log("Verbindung konnte nicht hergestellt werden!\r\n" + detail, TLogColor::clRed);
    return false;
  }
}

void TUpdateCheck::EnterStartFolder() {
  if (fAccount == TQVFTPAccount::facNone) return;
  const std::string startDir = UpdateEndpoints().Account(fAccount).StartDir;
  if (!startDir.empty()) OnWorker([this, &startDir] { fFtp.ChangedToDir(startDir, false, true); });
}

TCheckOutcome TUpdateCheck::Evaluate(const TCheckOptions& options, TCheckResult& result) {
  // Only these names matter when a listing must be read name by name.
  const TFtpNameFilter candidates = [&options](const std::string& name) {
    return base::SameTextIgnoringCase(name, kNoticeFile) || InstallerNameVersion(name).has_value() ||
           (!options.ProgramFolder.empty() && base::SameTextIgnoringCase(name, options.ProgramFolder));
  };
  OnWorker([this, &candidates] { fFtp.List(candidates); });
  const std::vector<TFtpFileListItem> entries = CopyOf(fFtp.DirectoryListing());
  if (entries.empty()) {
    Log("Es wurden keine Daten gefunden", TLogColor::clNavy);
    return TCheckOutcome::coNoData;
  }
  Log(std::string("Update") + "bereich einlesen...", TLogColor::clNavy);
  // best starts at the installed version, so only strictly newer installers are offered. With 5.2
  // installed and entries 5.3, 5.1 and 5.4, the offer ends as 5.4. Entries are taken in listing
  // order, and a notice stops the loop even after an offer.
  TPrgVersionData best = result.Installed;
  for (const TFtpFileListItem& entry : entries) {
    if (entry.FItemType == TFtpItemType::ditDirectory) {
      if (options.ProgramFolder.empty() || !base::SameTextIgnoringCase(entry.fFileName, options.ProgramFolder))
        continue;
      std::string notice;
      if (ProgramFolderNotice(entry.fFileName, notice) && StopForNotice(notice, result)) return TCheckOutcome::coNotice;
    } else if (IsFile(entry, kNoticeFile)) {
      if (const auto notice = FetchNotice(entry.fFileName); notice && StopForNotice(*notice, result))
        return TCheckOutcome::coNotice;
    } else if (const auto version = InstallerNameVersion(entry.fFileName)) {
      if (CompareVersions(*version, best) <= 0) continue;
      best = *version;
      result.Offer = TInstallerOffer{entry.fFileName, *version, entry.FSize, entry.FModifiedDate};
    }
  }
  if (!result.Offer) {
    Log("Update-Komponenten sind Ok.");
    return TCheckOutcome::coUpToDate;
  }
  // With Download off, a newer installer is reported but not fetched.
  if (!options.Download) return TCheckOutcome::coOffered;
  return Install(*result.Offer, options, result.Installed) ? TCheckOutcome::coInstalled : TCheckOutcome::coFailed;
}

std::optional<std::string> TUpdateCheck::FetchNotice(const std::string& name) {
  // A failed Get or any std::exception leaves the result empty, which Evaluate treats as no
  // notice.
  std::optional<std::string> notice;
  try {
    OnWorker([this, &name, &notice] {
      std::ostringstream bytes;
      if (fFtp.Get(name, bytes)) notice = bytes.str();
    });
  } catch (const std::exception&) {
    // A notice that cannot be fetched is passed over.
  }
  return notice;
}

bool TUpdateCheck::ProgramFolderNotice(const std::string& folder, std::string& notice) {
  bool found = false;
  try {
    OnWorker([this, &folder, &notice, &found] {
      fFtp.ChangeDir(folder);
      // UpAgain is made only after ChangeDir succeeded, so a failed change never steps up out of
      // the start folder.
      const UpAgain upAgain(fFtp);
      fFtp.List([](const std::string& name) { return base::SameTextIgnoringCase(name, kNoticeFile); });
      const TFtpFileListItem* item = FindFtpItem(fFtp.DirectoryListing(), kNoticeFile);
      if (!item || item->FItemType != TFtpItemType::ditFile) return;
      std::ostringstream bytes;
      found = fFtp.Get(item->fFileName, bytes);
      notice = bytes.str();
    });
  } catch (const std::exception&) {
    return false;  // a folder or notice that cannot be read stops nothing
  }
  return found;
}

bool TUpdateCheck::StopForNotice(const std::string& bytes, TCheckResult& result) {
  const std::string text = RtfToPlainText(bytes);
  // A notice with no plain text still stops the update, with the fixed unavailable message in the
  // log and the result, so ShowNotice only gets non-empty text. Because this always returns true,
  // every notice found stops the check.
  if (text.empty()) {
    Log(kUnavailable);
    result.Notice = kUnavailable;
  } else {
    if (fHooks.ShowNotice) fHooks.ShowNotice(text);
    result.Notice = text;
  }
  return true;
}

bool TUpdateCheck::Install(const TInstallerOffer& offer, const TCheckOptions& options,
                           const TPrgVersionData& installed) {
  // An installed major version of 0 picks the wording for a first install.
  Log("Update-Kompenente wird " + std::string(installed.HauptV == 0 ? "installiert" : "aktualisiert") + " " +
      VersionText(offer.Version));
  bool aborted = false;
  const bool arrived = DownloadOffer(offer, options.UpdateFolder, aborted);
  // An abort is logged navy and kept apart from a failed download; both return false.
  if (aborted) {
    Log(std::string("Herunterladen der ") + "Update-Komponenten" + " abgebrochen", TLogColor::clNavy);
    return false;
  }
  return arrived && PutInPlace(offer, options.UpdateFolder);
}

bool TUpdateCheck::DownloadOffer(const TInstallerOffer& offer, const std::string& folder, bool& aborted) {
  TFtpFileListItem item;
  item.fFileName = offer.FileName;
  item.FSize = offer.Size;
  item.FModifiedDate = offer.ModifiedDate;
  if (fHooks.Download) return fHooks.Download(fFtp, item, folder, aborted);
  try {
    const bool complete = fFtp.GetFile(offer.FileName, folder + offer.FileName, true, false);
    // Without a hook, GetFile returning false counts as a user abort; an exception is logged and
    // is not an abort.
    aborted = !complete;
    return complete;
  } catch (const std::exception& error) {
    LogError(error);
    return false;
  }
}

bool TUpdateCheck::PutInPlace(const TInstallerOffer& offer, const std::string& folder) {
  const std::string downloaded = folder + offer.FileName;
  std::error_code error;
  const auto size = fs::file_size(base::PathFromUtf8(downloaded), error);
  // Only a complete installer may become QVUPDATE.EXE.
  if (error || static_cast<std::int64_t>(size) != offer.Size) {
    // A size mismatch deletes the download, e.g. 1000 bytes on disk for an offer of 1024.
    fs::remove(base::PathFromUtf8(downloaded), error);
    Log("Die Datei " + offer.FileName + " ist unvollständig angekommen!", TLogColor::clRed);
    return false;
  }
  if (!AcceptSigned(offer, folder)) return false;
  // The checked download is parked as .TMP, the old QVUPDATE.EXE is removed, and the parked file
  // takes its name and gets the server's time. Only then does the signature written beside the
  // download move beside the installer.
  const std::string parked = downloaded + ".TMP";
  if (!ReplaceFile(downloaded, parked)) return false;
  const std::string installer = folder + kInstallerFile;
  const fs::path installerPath = base::PathFromUtf8(installer);
  // A missing old installer is not a failure; one that exists but cannot be removed stops the
  // install and leaves the parked file in place.
  if (fs::exists(installerPath, error) && !fs::remove(installerPath, error)) {
    Log(installer + " konnte nicht gelöscht werden!\r" + SystemText(error), TLogColor::clRed);
    return false;
  }
  if (!ReplaceFile(parked, installer)) return false;
  SetModificationTime(installer, offer.ModifiedDate);
  return ReplaceFile(downloaded + kSignatureSuffix, installer + kSignatureSuffix);
}

bool TUpdateCheck::AcceptSigned(const TInstallerOffer& offer, const std::string& folder) {
  std::optional<std::string> signature;
  // The signature is fetched on the worker and the trusted keys are read anew for each check; a
  // server offering no signature gives ssMissing.
  OnWorker([this, &offer, &signature] { signature = FetchInstallerSignature(fFtp, offer.FileName); });
  const std::string downloaded = folder + offer.FileName;
  fSignature = signature ? CheckInstallerSignature(downloaded, *signature, TrustedKeys())
                         : TSignatureCheck{TSignatureState::ssMissing, "Der Server bietet keine Signatur an.", {}};
  std::error_code error;
  // Only a valid signature keeps the download, with the signature saved beside it; every other
  // path, a failed write included, deletes the download.
  if (fSignature->State == TSignatureState::ssValid) {
    if (WriteNewFile(downloaded + kSignatureSuffix, *signature)) return true;
    Log(downloaded + kSignatureSuffix + " konnte nicht geschrieben werden!", TLogColor::clRed);
  } else {
    Log(SignatureRefusedText(offer.FileName), TLogColor::clRed);
    Log(fSignature->Reason, TLogColor::clRed);
  }
  fs::remove(base::PathFromUtf8(downloaded), error);
  return false;
}

bool TUpdateCheck::ReplaceFile(const std::string& source, const std::string& target) {
  std::error_code error;
  // A removal error other than a missing target is logged and stops; a failed rename returns false
  // without a log line.
  fs::remove(base::PathFromUtf8(target), error);
  if (error && error != std::errc::no_such_file_or_directory) {
    Log("Löschen von " + target + " fehlgeschlagen!" + "\r" + SystemText(error) + ".", TLogColor::clRed);
    return false;
  }
  fs::rename(base::PathFromUtf8(source), base::PathFromUtf8(target), error);
  return !error;
}

}  // namespace update
