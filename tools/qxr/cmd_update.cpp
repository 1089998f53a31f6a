// qxr update check [--download] [--settings DIR] [--update-ini FILE] [--code KW] [--json]:
// the update window's check without a window. Prints the log and the newest
// installer on offer; --download fetches it and its signature into the update
// folder as QVUPDATE.EXE (it is never started).
// qxr update verify FILE [--json]: checks an installer against FILE.sig.
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

#include "clients/text_utils.h"
#include "clients/paths.h"
#include "platform/files.h"
#include "tools/qxr/command_line.h"
#include "tools/qxr/commands.h"
#include "tools/qxr/output.h"
#include "tools/qxr/suite_folders_view.h"
#include "update/ftp_config_file.h"
#include "update/installer_signature.h"
#include "update/program_folders.h"
#include "update/trusted_keys.h"
#include "update/update_check.h"
#include "update/update_endpoints.h"
#include "update/use_temp_dir.h"

namespace qxr {

namespace {

// 1: a notice stopped the update; 3: the server could not be reached or the transfer failed.
constexpr ExitCode ExitNotice = ExitCheckFailed;
// Both exit codes reuse the tool's general codes: a stopping notice counts as a failed check, and
// connection or transfer trouble counts as a file error.
constexpr ExitCode ExitTransferFailed = ExitFileError;

// One argument list serves both actions: FILE is a remaining argument so that check can refuse it
// and verify can demand exactly one.
void Declare(CommandLine& line) {
  line.AddArgument("ACTION",
                   "check: looks for a newer update installer on the update server; verify: checks an installer "
                   "against its signature FILE.sig and the trusted keys.");
  line.AddRemainingArguments("FILE", "verify: the installer.");
  line.AddFlag("download", "Fetches the newest installer into the update folder as QVUPDATE.EXE (never starts it).");
  line.AddOption("settings", "DIR",
                 "The folder holding FTPCFG.INI and KWAUTOUPD.CFG; its parent is then the data folder "
                 "(default: the settings folder the program finds).");
  line.AddOption("update-ini", "FILE", "The update.ini naming the update server (default: beside the program).");
  line.AddOption("code", "KW", "The program's two-letter code (default KW, the rights administration).");
  line.AddJsonFlag();
}

// The process's own arguments are cleared so that qxr's options are never read as suite arguments.
// Without --settings, the folders are those the suite finds for a program started with no
// arguments.
void UseFolders(const CommandLine& line) {
  auto environment = clients::TPathsEnvironment::OfThisProcess();
  environment.arguments.clear();
  const auto settings = line.Value("settings");
  if (!settings) {
    clients::SetFolders(ResolveSuiteFolders(environment));
    return;
  }
  if (!platform::FolderExists(*settings)) throw Failure(ExitFileError, *settings + ": no such folder");
  // cleanPath drops a trailing separator, so absolutePath below gives the parent. For example,
  // --settings /srv/suite/settings/ gives /DATADIR=/srv/suite and SettingsDir
  // "/srv/suite/settings/".
  const QString absolute = QDir::cleanPath(QFileInfo(QString::fromStdString(*settings)).absoluteFilePath());
  const std::string dataDir = QFileInfo(absolute).absolutePath().toStdString();
  environment.arguments.push_back("/DATADIR=" + dataDir);
  clients::TSuiteFolders folders = ResolveSuiteFolders(environment);
  // SettingsDir is overridden after resolving, so the given folder is used even if the resolver
  // would have picked another one under that data folder.
  folders.SettingsDir = clients::IncludeTrailingPathDelimiter(absolute.toStdString());
  clients::SetFolders(folders);
}

void UseUpdateIni(const CommandLine& line) {
  if (const auto file = line.Value("update-ini")) {
    if (!platform::FileExists(*file)) throw Failure(ExitFileError, *file + ": no such file");
    // The variable is set before the endpoints are reloaded so that the reload reads the given
    // file.
    qputenv(update::kUpdateIniVariable, QByteArray::fromStdString(*file));
    update::ReloadUpdateEndpoints();
  }
  // Checked whether or not --update-ini was given, so a missing Host fails before any connection
  // is tried.
  if (!update::UpdateEndpoints().Configured)
    throw Failure(ExitTransferFailed, "the update is not set up: " + update::UpdateIniFileName() + " names no Host");
}

// The size is passed as a double because QJsonValue stores numbers as doubles.
QJsonValue OfferJson(const update::TCheckResult& result) {
  if (!result.Offer) return QJsonValue::Null;
  return QJsonObject{{"file", ToQ(result.Offer->FileName)},
                     {"version", ToQ(update::VersionText(result.Offer->Version))},
                     {"size", static_cast<double>(result.Offer->Size)}};
}

QJsonValue SignatureJson(const update::TCheckResult& result) {
  if (!result.Signature) return QJsonValue::Null;
  return update::SignatureStateName(result.Signature->State);
}

// coInstalled is named "downloaded" because --download only fetches the installer. coFailed, and
// any value outside the listed cases, gets the "failed" below the switch.
const char* OutcomeName(update::TCheckOutcome outcome) {
  using update::TCheckOutcome;
  switch (outcome) {
    case TCheckOutcome::coNotSetUp:
      return "not-set-up";
    case TCheckOutcome::coLocalDir:
      return "local-folder";
    case TCheckOutcome::coNoConnection:
      return "no-connection";
    case TCheckOutcome::coNoData:
      return "no-data";
    case TCheckOutcome::coNotice:
      return "notice";
    case TCheckOutcome::coUpToDate:
      return "up-to-date";
    case TCheckOutcome::coOffered:
      return "offered";
    case TCheckOutcome::coInstalled:
      return "downloaded";
    case TCheckOutcome::coFailed:
      break;
  }
  return "failed";
}

// Success covers the local folder, up to date, offered and downloaded. The default covers not set
// up, no connection, no data and failed, all as transfer trouble.
ExitCode ExitOf(update::TCheckOutcome outcome) {
  using update::TCheckOutcome;
  switch (outcome) {
    case TCheckOutcome::coLocalDir:
    case TCheckOutcome::coUpToDate:
    case TCheckOutcome::coOffered:
    case TCheckOutcome::coInstalled:
      return ExitOk;
    case TCheckOutcome::coNotice:
      return ExitNotice;
    default:
      return ExitTransferFailed;
  }
}

// The system's messages hold "\r" and "\r\n" as line breaks: each line is printed on its own, escaped.
void PrintLines(const std::string& text) {
  // For example, "a\r\nb\rc" prints "a", "b" and "c"; "a\n" prints only "a", since a final empty
  // line is dropped unless the whole text is empty.
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      line += text[i];
      continue;
    }
    // A "\r\n" pair is one break, not two, so it does not print an extra empty line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    PrintLine(line);
    line.clear();
  }
  // An empty text still prints one empty line, so a logged empty line is kept.
  if (!line.empty() || text.empty()) PrintLine(line);
}

// The local folder line appears only for coLocalDir, and the signature line only when the check
// produced a signature state.
void PrintSummary(const update::TCheckResult& result, const update::TCheckOptions& options) {
  PrintLine("Update folder: " + options.UpdateFolder);
  if (result.Outcome == update::TCheckOutcome::coLocalDir) PrintLine("Local folder: " + options.Settings.Ftp.LocalDir);
  PrintLine("Installed: " + std::string(update::kInstallerFile) + " " + update::VersionText(result.Installed));
  if (result.Offer)
    PrintLine("Offered: " + result.Offer->FileName + " " + update::VersionText(result.Offer->Version) + " (" +
              std::to_string(result.Offer->Size) + " bytes)");
  else
    PrintLine("Offered: none newer");
  if (result.Signature) PrintLine(std::string("Signature: ") + update::SignatureStateName(result.Signature->State));
  PrintLine(std::string("Result: ") + OutcomeName(result.Outcome));
}

// qxr update verify FILE: valid exits 0, a missing or invalid signature 1.
int Verify(const CommandLine& line) {
  // Argument 0 is the ACTION, so the installer is the first argument after it.
  const std::vector<std::string> files = line.ArgumentsFrom(1);
  if (files.size() != 1) throw Failure(ExitUsage, "update verify takes one FILE");
  const std::string& file = files.front();
  if (!platform::FileExists(file)) throw Failure(ExitFileError, file + ": no such file");
  // Keys that could not be used are listed as problems and skipped; the check runs with the
  // remaining ones.
  const update::TTrustedKeys keys = update::TrustedKeys();
  const update::TSignatureCheck check = update::CheckSignedInstaller(file, keys);
  const char* state = update::SignatureStateName(check.State);
  if (line.Json()) {
    QJsonArray problems;
    for (const auto& problem : keys.Problems) problems.append(ToQ(problem));
    PrintJson(QJsonObject{{"file", ToQ(file)},
                          {"signature", state},
                          {"reason", ToQ(check.Reason)},
                          {"key", ToQ(check.KeySource)},
                          {"key_problems", problems}});
  } else {
    for (const auto& problem : keys.Problems) PrintLine("Key skipped: " + problem);
    PrintLine("File: " + file);
    PrintLine(std::string("Signature: ") + state);
    // A valid signature shows which key matched, and any other state shows the reason instead.
    PrintLine(check.State == update::TSignatureState::ssValid ? "Key: " + check.KeySource : "Reason: " + check.Reason);
  }
  // Any state other than ssValid, including a missing signature file, exits with ExitCheckFailed.
  return check.State == update::TSignatureState::ssValid ? ExitOk : ExitCheckFailed;
}

int Run(const CommandLine& line) {
  // verify is dispatched first, so none of the check options below are validated for it.
  if (line.Argument(0) == "verify") return Verify(line);
  if (line.Argument(0) != "check")
    throw Failure(ExitUsage, "unknown action \"" + line.Argument(0) + "\" (check, verify)");
  if (!line.ArgumentsFrom(1).empty()) throw Failure(ExitUsage, "update check takes no FILE");
  const std::string code = line.Value("code").value_or("KW");
  // Only the length is checked; the letters themselves are passed to ProgramFolderTable as given.
  if (code.size() != 2) throw Failure(ExitUsage, "--code takes a two-letter program code");
  // The folders are set before the update.ini and the FTP settings are read, since both are read
  // after the folders are chosen.
  UseFolders(line);
  UseUpdateIni(line);

  update::TCheckOptions options;
  update::LoadSaveFtpSettings(true, options.Settings);
  options.Download = line.IsSet("download");
  options.ServiceMode = true;  // qxr serves support: errors with their original words
  options.ProgramFolder = update::ProgramFolderTable(code);
  // The update folder name depends on the temp-folder setting read here, and the same name is
  // printed at the end in both output forms.
  options.UpdateFolder = update::UpdateFolderName(update::UseTempDirSetting(true));
  if (options.Download) update::CreateUpdateFolder(options.UpdateFolder);  // a failure: ExitFileError

  QJsonArray log;
  update::TUpdateCheckHooks hooks;
  // In JSON mode the log is collected instead of printed, so standard output holds only the single
  // JSON object.
  hooks.AddLine = [&line, &log](const std::string& text, update::TLogColor) {
    if (line.Json())
      log.append(ToQ(text));
    else
      PrintLines(text);
  };
  // The server's notice is hostile text like any other; an empty one was logged already.
  hooks.ShowNotice = [&line](const std::string& text) {
    // In JSON mode the notice is not printed here but reported in the "notice" field, and only
    // when the outcome is coNotice.
    if (!line.Json()) PrintLines(text);
  };
  update::TQVFtp ftp;
  ftp.InitAccountLoginParams(update::TQVFTPAccount::facUpdates);
  update::TUpdateCheck check(ftp, hooks);
  const update::TCheckResult result = check.Run(options);

  // "detail" is null when the check left no error detail, and "offered" and "signature" are null
  // when no offer or signature state exists.
  if (line.Json())
    PrintJson(
        QJsonObject{{"result", OutcomeName(result.Outcome)},
                    {"log", log},
                    {"notice", result.Outcome == update::TCheckOutcome::coNotice ? QJsonValue(ToQ(result.Notice))
                                                                                 : QJsonValue::Null},
                    {"installed", ToQ(update::VersionText(result.Installed))},
                    {"offered", OfferJson(result)},
                    {"signature", SignatureJson(result)},
                    {"detail", result.ErrorDetail.empty() ? QJsonValue::Null : QJsonValue(ToQ(result.ErrorDetail))},
                    {"update_folder", ToQ(options.UpdateFolder)}});
  else
    PrintSummary(result, options);
  // The printed result and the exit code both come from the same outcome, through OutcomeName and
  // ExitOf.
  return ExitOf(result.Outcome);
}

}  // namespace

const Command UpdateCommand{
    "update",
    "Checks the update server for a newer update installer (update check [--download]), or an installer's "
    "signature (update verify FILE).",
    Declare, Run};

}  // namespace qxr
