/*
 * The Internet-update window checks for a newer program version, shows the progress in a log, and
 * for the local-folder, up-to-date and installed outcomes starts the checked installer and closes.
 * Init records the program and reads the settings through the embedded settings dialog. It also
 * prepares the update folder and decides whether the check runs by itself, as a server update or a
 * due automatic check; IdleUpdate then starts that check once the window is visible. Check runs
 * TUpdateCheck with hooks that pass worker log lines to the window's thread and route downloads
 * through the download dialog. Finish then starts the installer or shows a notice. A BusyState
 * keeps the buttons disabled for the length of each operation.
 */
#include "update/prg_inet_up_dlg.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "base/codepage.h"
#include "base/date_time.h"
#include "base/errors.h"
#include "clients/paths.h"
#include "platform/process.h"
#include "ui/action_guard.h"
#include "ui/button.h"
#include "ui/messages.h"
#include "update/auto_update_config.h"
#include "update/call_methode_thread.h"
#include "update/checked_installer_start.h"
#include "update/ftp_download_dlg.h"
#include "update/inet_update_cfg_dlg.h"
#include "update/installer_start.h"
#include "update/program_folders.h"
#include "update/service_mode.h"
#include "update/shield_icon.h"
#include "update/thread_hand_over.h"
#include "update/update_log.h"
#include "update/use_temp_dir.h"

namespace update {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

const QString kCheckCaption = QStringLiteral("auf Updates prüfen");

bool HasServerUpdateSwitch(const std::vector<std::string>& arguments) {
  // The switch matches in any case, e.g. "/serverupdate".
  for (const auto& argument : arguments)
    if (base::SameTextIgnoringCase(argument, "/SERVERUPDATE")) return true;
  return false;
}

QString AutoCaption(int days) {
  // E.g. 1 gives "automatisch jeden Tag", 7 gives "automatisch alle 7 Tage".
  return QStringLiteral("automatisch ") +
         (days == 1 ? QStringLiteral("jeden Tag") : QStringLiteral("alle %1 Tage").arg(days));
}

}  // namespace

TfmPrgINetUpDlg::TfmPrgINetUpDlg(QWidget* parent)
    : ui::TSavePosForm(parent), fArguments(platform::CommandLineArguments()), FFtp(std::make_unique<TQVFtp>()) {
  setObjectName(QStringLiteral("fmPrgINetUpDlg"));
  fCaption = QStringLiteral("Internet-Update");
  setWindowTitle(fCaption);
  BuildControls();
  fInetUpdateCfgDlg = new TfmInetUpdateCfgDlg(this);
  // The settings dialog's connection test runs through this window's ConnectionChk, using its FTP
  // object and log.
  fInetUpdateCfgDlg->SetConnectionChkEvent([this](const TFtpSettings& settings) { ConnectionChk(settings); });
  FFtp->InitAccountLoginParams(TQVFTPAccount::facUpdates);
  // FTP status reports reach the log via StatusLine, which may be called on a worker thread.
  FFtp->SetEvents({.OnStatus = [this](TFtpStatus status, const std::string& text) { StatusLine(status, text); }});
  SetUpdateErrorHandler([](const std::string& message) { ui::ShowError(Q(message)); });
  Memo->ShowFixedNotice();
}

TfmPrgINetUpDlg::~TfmPrgINetUpDlg() = default;

void TfmPrgINetUpDlg::BuildControls() {
  Memo = new TUpdateLog(this);
  bbNext = new ui::TQVButton(ui::bkCustom, kCheckCaption, this);
  bbNext->setObjectName(QStringLiteral("bbNext"));
  // Both check buttons share one caption; the shield one is for an elevated start, and
  // ChooseCheckButton shows exactly one of them.
  bbNextVista = new ui::TQVButton(ui::bkCustom, kCheckCaption, this);
  bbNextVista->setObjectName(QStringLiteral("bbNextVista"));
  bbNextVista->SetGlyph(ElevationShieldIcon(*style()));
  bbSetup = new ui::TQVButton(ui::bkCustom, QStringLiteral("Einstellungen"), this);
  bbSetup->setObjectName(QStringLiteral("bbSetup"));
  bbCa = new ui::TQVButton(ui::bkCancel, QStringLiteral("&Abbrechen"), this);
  bbCa->setObjectName(QStringLiteral("bbCa"));
  bbCa->setText(QStringLiteral("&Abbrechen"));
  for (ui::TQVButton* check : {bbNext, bbNextVista})
    connect(check, &QPushButton::clicked, this, ui::Guarded([this] { Check(); }));
  connect(bbSetup, &QPushButton::clicked, this, ui::Guarded([this] { Setup(); }));
  connect(bbCa, &QPushButton::clicked, this, [this] { reject(); });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(bbNext);
  buttons->addWidget(bbNextVista);
  buttons->addStretch();
  buttons->addWidget(bbSetup);
  buttons->addWidget(bbCa);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Memo, 1);
  layout->addLayout(buttons);
  resize(560, 380);
}

bool TfmPrgINetUpDlg::Init(const std::string& programFile, const std::string& code, bool autoMode,
                           const std::string& tool, bool toolAutoInstall) {
  FTool = tool;
  FToolAutoInstall = toolAutoInstall;
  fPrgName = programFile;
  fPrgKz = code;
  fPrgPath = ProgramFolderTable(code);
  // A zero major version stops Init before the folder or settings are touched.
  if (RunningProgramVersion().HauptV == 0) {
    ui::ShowError(QStringLiteral("Versionsrecord nicht gesetzt!"));
    return false;
  }
  fInetUpdateCfgDlg->SetPrgKz(code);
  fServerUpdate = HasServerUpdateSwitch(fArguments);
  // If the update folder cannot be created, the error is shown and Init returns false.
  if (!PrepareUpdateFolder()) return false;
  fInetUpdateCfgDlg->Init();
  ChooseCheckButton();
  int days = 0;
  // Automatic only when the caller asks for it and the settings say a check is due; days matters
  // only for the caption of an automatic run.
  fAuto = autoMode && GetAutoUpdate(days);
  if (!fAuto) days = 0;
  fNextClick = fServerUpdate || fAuto;
  if (fNextClick)
    setWindowTitle(fCaption + QLatin1Char(' ') + (fServerUpdate ? QStringLiteral("Server-Update") : AutoCaption(days)));
  return true;
}

bool TfmPrgINetUpDlg::PrepareUpdateFolder() {
  // The folder name is rebuilt on every call, from Init and from each Check.
  fUpdateDir = UpdateFolderName(UseTempDirSetting(true));
  try {
    CreateUpdateFolder(fUpdateDir);
  } catch (const base::EFileError& error) {
    ui::ShowError(Q(error.what()));
    return false;
  }
  return true;
}

bool TfmPrgINetUpDlg::GetAutoUpdate(int& days) const {
  days = fInetUpdateCfgDlg->Days();
  // Manual mode or an interval of zero or less never makes a check due.
  if (fInetUpdateCfgDlg->ManualChosen() || days <= 0) return false;
  const base::TDateTime lastCheck = fInetUpdateCfgDlg->LastCheck();
  // Both values are cut to whole numbers first, so with a last check at 45000.9 and 7 days the
  // check is due once now reaches 45007.
  return static_cast<long long>(base::NowAsDateTime()) >= static_cast<long long>(lastCheck) + days;
}

// A ticked "no elevation" setting is taken to mean the program already has write rights.
bool TfmPrgINetUpDlg::HasWriteRights() const { return fInetUpdateCfgDlg->NoAdminChosen(); }

void TfmPrgINetUpDlg::ChooseCheckButton() {
  // Every system this builds for asks for elevation per start, as Windows 6.0 and later do.
  const bool elevate = !HasWriteRights();
  bbNextVista->setVisible(elevate);
  bbNext->setVisible(!elevate);
}

void TfmPrgINetUpDlg::IdleUpdate() {
  ui::TSavePosForm::IdleUpdate();
  // Runs once: fNextClick is cleared before the check is queued.
  if (!fNextClick || !isVisible()) return;
  fNextClick = false;
  // The zero delay starts the check after the current idle pass, with the window already shown.
  QTimer::singleShot(0, this, ui::Guarded([this] { Check(); }));
}

void TfmPrgINetUpDlg::SetButtonsEnabled(bool enabled) {
  // After an installer start or a notice the check buttons stay off; after a notice the settings
  // button does too.
  const bool canCheck = enabled && !fResultSet && !fWartung;
  bbNext->setEnabled(canCheck);
  bbNextVista->setEnabled(canCheck);
  bbSetup->setEnabled(enabled && !fWartung);
  bbCa->setEnabled(enabled);
}

void TfmPrgINetUpDlg::SetBusy(bool busy) {
  FBusy = busy;
  SetButtonsEnabled(!busy);
}

// Busy while it lives: every way out of an operation ends the busy state.
class TfmPrgINetUpDlg::BusyState {
 public:
  explicit BusyState(TfmPrgINetUpDlg& window) : fWindow(window) { fWindow.SetBusy(true); }
  ~BusyState() { fWindow.SetBusy(false); }
  BusyState(const BusyState&) = delete;
  BusyState& operator=(const BusyState&) = delete;

 private:
  TfmPrgINetUpDlg& fWindow;
};

void TfmPrgINetUpDlg::Setup() {
  // Without a program code only the proxy dialog opens, and its notifications go to the settings
  // dialog.
  if (fPrgKz.empty()) {
    ShowProxyConfig(
        [this](TfmFTPConfigDlg& sender, TFtpConfigNotify action) { fInetUpdateCfgDlg->FTPConfig(sender, action); },
        this);
    return;
  }
  const int result = fInetUpdateCfgDlg->exec();
  // OK may have changed the elevation choice, so the check button is chosen again; mrYes from the
  // dialog starts a check at once.
  if (result == ui::mrOk) ChooseCheckButton();
  if (result == ui::mrYes) Check();
}

TUpdateCheckHooks TfmPrgINetUpDlg::Hooks() {
  TUpdateCheckHooks hooks;
  hooks.AddLine = [this](const std::string& line, TLogColor color) { LogFromAnyThread(line, color); };
  hooks.ShowNotice = [this](const std::string& text) { ShowNotice(text); };
  // fWorkerRunning is reset on both ways out, so AddLine pumps events again even after a worker
  // has thrown.
  hooks.OnWorker = [this](const std::function<void()>& work) {
    fWorkerRunning = true;
    try {
      TCallMethodeThread::Run(work);
    } catch (...) {
      fWorkerRunning = false;
      throw;
    }
    fWorkerRunning = false;
  };
  hooks.Download = [this](TQVFtp& ftp, const TFtpFileListItem& item, const std::string& folder, bool& aborted) {
    TQVFtpFileList list;
    // The single item is copied into a one-item list for the download dialog.
    list.push_back(std::make_unique<TFtpFileListItem>(item));
    return DownloadFtpFiles(ftp, list, aborted, folder, this);
  };
  return hooks;
}

void TfmPrgINetUpDlg::AddLine(const QString& line, const QColor& color) {
  Memo->AddLine(line, color);
  // Events are pumped only while no worker runs, so the window still repaints during work on its
  // own thread.
  if (!fWorkerRunning) QCoreApplication::processEvents();
}

// A worker's line is handed to the window's thread, which shows it while the worker waits.
void TfmPrgINetUpDlg::LogFromAnyThread(const std::string& line, TLogColor color) {
  // Capturing line by reference relies on the worker waiting until the window's thread has shown
  // it.
  RunInThreadOf(this, [this, &line, color] { AddLine(Q(line), LogColor(color)); });
}

void TfmPrgINetUpDlg::StatusLine(TFtpStatus, const std::string& text) {
  // The notice is all the log shows once it is there.
  if (fWartung) return;
  // Lines from a worker get clWindowText, lines from the window's own thread clBlack.
  const bool fromWorker = QThread::currentThread() != thread();
  // A pending server greeting is appended to the status text.
  const std::string greeting = FFtp->TakeGreeting();
  LogFromAnyThread(greeting.empty() ? text : text + " " + greeting,
                   fromWorker ? TLogColor::clWindowText : TLogColor::clBlack);
}

void TfmPrgINetUpDlg::ShowNotice(const std::string& text) {
  // From now on StatusLine drops lines and the check and settings buttons stay disabled.
  fWartung = true;
  Memo->ShowNotice(Q(text));
}

void TfmPrgINetUpDlg::Check() {
  TCheckResult result;
  {
    // The busy scope closes before Finish, so the buttons are enabled again before the installer
    // start or the notice.
    const BusyState busy(*this);
    if (!PrepareUpdateFolder()) return;
    Memo->clear();
    TCheckOptions options;
    options.Settings = fInetUpdateCfgDlg->Settings();
    options.AutoOrServerUpdate = fAuto || fServerUpdate;
    options.ServiceMode = IsServiceMode();
    options.ProgramFolder = fPrgPath;
    options.UpdateFolder = fUpdateDir;
    TUpdateCheck check(*FFtp, Hooks());
    result = check.Run(options);
  }
  Finish(result);
  // In server-update mode the window closes after every check, whatever the outcome.
  if (fServerUpdate && isVisible()) done(ui::mrYes);
}

void TfmPrgINetUpDlg::Finish(const TCheckResult& result) {
  switch (result.Outcome) {
    case TCheckOutcome::coLocalDir:
    case TCheckOutcome::coUpToDate:
    case TCheckOutcome::coInstalled:
      StartInstallerAndClose();
      break;
    case TCheckOutcome::coNotice:
      fWartung = true;
      SetButtonsEnabled(true);
      bbCa->SetKind(ui::bkClose);
      bbCa->setText(QStringLiteral("&Schließen"));
      break;
    // Other outcomes leave the window open with the log as it is.
    default:
      break;
  }
}

void TfmPrgINetUpDlg::StartInstallerAndClose() {
  TInstallerStartRequest request;
  request.UpdateFolder = fUpdateDir;
  request.ProgramFile = fPrgName;
  request.DataDir = clients::DataDir();
  request.ServerUpdate = fServerUpdate;
  request.Auto = fAuto;
  request.Tool = FTool;
  request.ToolAutoInstall = FToolAutoInstall;
  request.Elevate = !HasWriteRights();
  const TCheckedStartResult started = StartCheckedInstaller(request, TrustedKeys());
  // Not recorded as a check when nothing started: the next automatic check must still come.
  if (started.Outcome == TCheckedStartOutcome::csRefused) {
    AddErrorLine(Q(started.Message));
    AddErrorLine(Q(started.Signature.Reason));
    return;
  }
  if (started.Outcome == TCheckedStartOutcome::csStartFailed) {
    // A failed start keeps the window open and records nothing.
    ui::ShowErrorMessage(Q(InstallerStartErrorText(fUpdateDir, started.Message)), {}, true);
    return;
  }
  // Saving the time makes the next automatic check wait the full interval.
  RecordStart();
  // This keeps the check buttons disabled from now on.
  fResultSet = true;
  done(ui::mrYes);
}

void TfmPrgINetUpDlg::RecordStart() {
  TAutoUpdateValues values;
  values.LastCheck = base::NowAsDateTime();
  // A failed write is only reported as debug output; the installer has already started.
  if (!ReadWriteAutoUpdateConfig(fPrgKz, false, values)) qDebug("KWAUTOUPD.CFG: Letzte Prüfung nicht gespeichert");
}

void TfmPrgINetUpDlg::done(int result) {
  // In server-update mode the caller ends however the window closes.
  ui::TSavePosForm::done(fServerUpdate ? ui::mrYes : result);
}

void TfmPrgINetUpDlg::ConnectionChk(const TFtpSettings& ftpSettings) {
  const BusyState busy(*this);
  // The log is saved as HTML and restored at the end, so the test's lines disappear once it
  // finishes.
  const QString before = Memo->toHtml();
  Memo->clear();
  Add_Line(QStringLiteral("Verbindungstest wird gestartet"));
  FFtp->ApplyFtpSettings(ftpSettings, [this](const std::string& line) { Add_Line(Q(line)); });
  TUpdateCheckHooks hooks = Hooks();
  bool connected = false;
  try {
    // The connect runs through the same worker hook as a check, so its retry lines reach the log
    // in red from the worker thread.
    hooks.OnWorker([this] {
      FFtp->ConnectWithRetry(TQVFTPAccount::facNone,
                             [this](const std::string& line) { LogFromAnyThread(line, TLogColor::clRed); });
    });
    connected = true;
  } catch (const std::exception& error) {
    // A failed connect shows only in the log, through StatusLine, and opens no message box.
    StatusLine(TFtpStatus::ftpAborted, ErrorText(error, IsServiceMode()));
  }
  if (connected) {
    std::string addition;
    Add_Line(QStringLiteral("LIST wird geprüft"));
    try {
      hooks.OnWorker([this] { FFtp->List(); });
      Add_Line(QStringLiteral("LIST erfolgreich"));
    } catch (const std::exception& error) {
      // A failing LIST still counts as connected; its error is appended to the success message.
      addition = std::string(" aber Fehler bei FTP.LIST\r") + ErrorText(error, IsServiceMode());
    }
    FFtp->Disconnect();
    ui::ShowInfoMessage(Q("Verbindung konnte hergestellt werden" + addition), {}, true);
  }
  Memo->setHtml(before);
}

}  // namespace update
