#pragma once
// TfmPrgINetUpDlg ("Internet-Update"): makes sure that the update folder holds
// the newest installer the update server offers, downloads a newer one, and
// starts it; the calling program then ends. A notice on the server stops it.
#include <QColor>
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "ui/save_pos_form.h"
#include "update/ftp_client.h"
#include "update/prg_version.h"
#include "update/update_check.h"

namespace ui {
class TQVButton;
}

namespace update {

class TfmInetUpdateCfgDlg;
class TUpdateLog;

class TfmPrgINetUpDlg : public ui::TSavePosForm {
  Q_OBJECT
 public:
  explicit TfmPrgINetUpDlg(QWidget* parent = nullptr);
  ~TfmPrgINetUpDlg() override;

  // The program's command-line arguments (default: this process's), before Init.
  void SetArguments(std::vector<std::string> arguments) { fArguments = std::move(arguments); }
  // False when the update cannot go on (version record not set, update folder
  // not creatable); the message has been shown.
  bool Init(const std::string& programFile, const std::string& code, bool autoMode, const std::string& tool,
            bool toolAutoInstall);
  // The check is due in automatic mode; days: the interval.
  bool GetAutoUpdate(int& days) const;
  // "keine Admin-Rechteanhebung" is ticked.
  bool HasWriteRights() const;

  // "auf Updates prüfen".
  void Check();
  // "Einstellungen".
  void Setup();
  // The settings dialog's connection test with unsaved FTP settings.
  void ConnectionChk(const TFtpSettings& ftpSettings);

  void AddLine(const QString& line, const QColor& color);
  // Add_Line is the design's own name for the black line, kept beside AddLine.
  void Add_Line(const QString& line) { AddLine(line, Qt::black); }
  void AddErrorLine(const QString& line) { AddLine(line, Qt::red); }

  bool NextClick() const { return fNextClick; }
  void SetNextClick(bool value) { fNextClick = value; }
  bool Wartung() const { return fWartung; }
  bool Busy() const { return FBusy; }
  const std::string& UpdateDir() const { return fUpdateDir; }
  TfmInetUpdateCfgDlg& SettingsDialog() { return *fInetUpdateCfgDlg; }
  TQVFtp& Ftp() { return *FFtp; }

  void done(int result) override;

 protected:
  void IdleUpdate() override;
  bool CanClose() override { return !FBusy; }

 private:
  class BusyState;
  void BuildControls();
  bool PrepareUpdateFolder();
  void ChooseCheckButton();
  void SetBusy(bool busy);
  void SetButtonsEnabled(bool enabled);
  TUpdateCheckHooks Hooks();
  void LogFromAnyThread(const std::string& line, TLogColor color);
  void StatusLine(TFtpStatus status, const std::string& text);
  void ShowNotice(const std::string& text);
  void Finish(const TCheckResult& result);
  void StartInstallerAndClose();
  void RecordStart();

  ui::TQVButton* bbNext = nullptr;
  ui::TQVButton* bbNextVista = nullptr;
  ui::TQVButton* bbCa = nullptr;
  ui::TQVButton* bbSetup = nullptr;
  TUpdateLog* Memo = nullptr;

  std::vector<std::string> fArguments;
  QString fCaption;
  std::string fPrgName, fPrgPath, fPrgKz;
  TfmInetUpdateCfgDlg* fInetUpdateCfgDlg = nullptr;
  std::string fUpdateDir;
  std::string FTool;
  bool fWartung = false, FToolAutoInstall = false;
  std::unique_ptr<TQVFtp> FFtp;
  bool fWorkerRunning = false;  // FThread
  bool FBusy = false, fServerUpdate = false, fAuto = false, fNextClick = false, fResultSet = false;
};

}  // namespace update
