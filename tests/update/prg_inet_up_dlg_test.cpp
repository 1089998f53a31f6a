// The update window end to end against the fixture FTP server: the installer
// fetched and started with its exact command line (a script writes it down),
// notices, server-update and automatic mode, an aborted download, and the
// version record check. Questions go through the scripted message service.
#include <QApplication>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "base/date_time.h"
#include "ui/button.h"
#include "ui/message_service.h"
#include "support/scripted_message_service.h"
#include "update/auto_update_config.h"
#include "update/auto_update_lines.h"
#include "update/ftp_download_dlg.h"
#include "update/inet_update_cfg_dlg.h"
#include "update/prg_inet_up_dlg.h"
#include "update/run_program_update.h"
#include "update/update_server_fixture.h"

using update::TfmPrgINetUpDlg;

namespace {

// Whole file as bytes; a missing file gives an empty string.
std::string Read(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Plain text of the window's log, the QTextEdit named "Memo".
QString LogText(const QWidget& window) { return window.findChild<QTextEdit*>(QStringLiteral("Memo"))->toPlainText(); }

// Looks the button up by object name; nullptr if there is none.
ui::TQVButton* Button(const QWidget& window, const char* name) {
  return window.findChild<ui::TQVButton*>(QString::fromLatin1(name));
}

// Runs step once a visible top-level window of type W satisfies ready.
template <class W>
void WhenReady(std::function<bool(W&)> ready, std::function<void(W&)> step) {
  // The timer has no parent and polls every 10 ms until a match. It keeps polling for as long as
  // no window qualifies.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, timer, [timer, ready, step] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* window = qobject_cast<W*>(widget);
      if (!window || !window->isVisible() || !ready(*window)) continue;
      // Stopped before step runs, because step may start a nested event loop that would otherwise
      // fire the timer again. deleteLater frees the timer once control is back in the event loop.
      timer->stop();
      timer->deleteLater();
      step(*window);
      return;
    }
  });
  timer->start(10);
}

// The program's KWAUTOUPD.CFG (Windows-1252); "als Admin=N" keeps elevation helpers out of the tests.
void WriteAutoUpdateConfig(const std::string& fileName, const std::string& manual, int days, base::TDateTime last) {
  // The literal is split after "\xfc" because a hex escape would otherwise also consume the
  // following "f", which is a hex digit.
  std::ofstream(fileName, std::ios::binary | std::ios::trunc) << "Manuell=" << manual << "\r\nTage=" << days
                                                              << "\r\nals Admin=N\r\nLetzte Pr\xfc"
                                                                 "fung="
                                                              << update::FormatCheckTime(last) << "\r\n";
}

}  // namespace

// Each test slot gets a fresh server fixture and scripted message service from init, and cleanup
// tears them down.
class PrgINetUpDlgTest : public QObject {
  Q_OBJECT

  std::unique_ptr<UpdateServerFixture> fixture;
  // Records every question and hands back the scripted answers.
  ui::ScriptedMessageService messages;
  std::unique_ptr<ui::ScopedMessageService> scope;

  std::string ConfigFile() const { return fixture->Suite().SettingsFile("KWAUTOUPD.CFG"); }
  // The command line the installer was started with, after its tag and working folder.
  std::string Expected(const std::string& tag, const std::string& mode) const {
    // The mode line is added only when a mode is given.
    return tag + "\n" + (fixture->Suite().Root() / "apps").string() + "\n" + fixture->ProgramFile() + "\n/APPDATA='" +
           clients::DataDir() + "'\n" + (mode.empty() ? "" : mode + "\n");
  }

 private slots:
  void init() {
    fixture = std::make_unique<UpdateServerFixture>();
    // Answers and requests from the previous test are cleared before the scope installs this
    // service.
    messages = {};
    scope = std::make_unique<ui::ScopedMessageService>(messages);
    // The default config: manual "J", 0 days, last check at time zero.
    WriteAutoUpdateConfig(ConfigFile(), "J", 0, 0);
  }
  void cleanup() {
    // The message scope is released before the fixture, the reverse of init's order.
    scope.reset();
    fixture.reset();
  }

  void newerInstallerIsFetchedAndStarted() {
    // Two newer installers are served; the one with the highest version, 5.2, must be fetched.
    fixture->Serve("QVUPDATE_5_1_0_12.EXE", fixture->Installer("5.1"));
    fixture->Serve("QVUPDATE_5_2_0_0.EXE", fixture->Installer("5.2"));
    fixture->PlaceInstaller(fixture->Installer("alt", {5, 0, 0, 0}));
    fixture->StartServer();

    // 1 means an installer was started.
    QCOMPARE(update::RunProgramUpdate(fixture->ProgramFile(), "KW", false, "", true), 1);
    QCOMPARE(fixture->StartedInstaller(), Expected("5.2", ""));
    QCOMPARE(Read(fixture->LocalInstaller()), fixture->Installer("5.2"));
    update::TAutoUpdateValues values;  // the start is recorded
    QVERIFY(update::ReadWriteAutoUpdateConfig("KW", true, values));
    // The last check lies within 0.01 of now, so it was written during this run.
    QVERIFY(values.LastCheck > base::NowAsDateTime() - 0.01);
    QVERIFY(messages.Requests().empty());
  }

  void noticeStopsTheUpdate() {
    fixture->Serve("QVUPDATE_9_0_0_0.EXE", fixture->Installer("neu"));
    // The notice file in QVRECHTE; its text opens the log.
    fixture->Serve("QVRECHTE/update.rtf", R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Wartung bis Montag\par})");
    fixture->StartServer();
    TfmPrgINetUpDlg window;
    QVERIFY(window.Init(fixture->ProgramFile(), "KW", false, "", true));
    window.SetNextClick(true);
    bool checkDisabled = false;
    QString log, closeCaption;
    // Waits until the notice state is set and the window is no longer busy.
    WhenReady<TfmPrgINetUpDlg>([](TfmPrgINetUpDlg& w) { return w.Wartung() && !w.Busy(); },
                               [&](TfmPrgINetUpDlg& w) {
                                 // With the notice shown, all three ways to continue are disabled.
                                 checkDisabled = !Button(w, "bbNext")->isEnabled() &&
                                                 !Button(w, "bbNextVista")->isEnabled() &&
                                                 !Button(w, "bbSetup")->isEnabled();
                                 log = LogText(w);
                                 closeCaption = Button(w, "bbCa")->text();
                                 // The close button ends exec.
                                 Button(w, "bbCa")->click();
                               });
    QVERIFY(window.exec() != ui::mrYes);
    QVERIFY(checkDisabled);
    QVERIFY2(log.startsWith(QStringLiteral("Wartung bis Montag")), qPrintable(log));
    QVERIFY2(!log.contains(QStringLiteral("Verbindung getrennt.")), qPrintable(log));  // the notice stays alone
    QCOMPARE(closeCaption, QStringLiteral("&Schließen"));
    // The notice stops the update before anything is downloaded or started.
    QVERIFY(!std::filesystem::exists(fixture->LocalInstaller()));
    QVERIFY(fixture->StartedInstaller(300).empty());
  }

  // Nothing newer: the installer already there starts, here in server-update mode.
  void serverUpdateStartsTheCurrentInstaller() {
    fixture->Serve("QVUPDATE_5_1_0_12.EXE", fixture->Installer("5.1"));
    fixture->PlaceInstaller(fixture->Installer("vorhanden", {9, 0, 0, 0}));
    fixture->StartServer();
    TfmPrgINetUpDlg window;
    // Arguments are set before Init, which builds the title from them.
    window.SetArguments({"/SERVERUPDATE"});
    QVERIFY(window.Init(fixture->ProgramFile(), "KW", false, "", true));
    QCOMPARE(window.windowTitle(), QStringLiteral("Internet-Update Server-Update"));
    QVERIFY(window.NextClick());
    // mrYes from exec means the installer was started.
    QCOMPARE(window.exec(), int(ui::mrYes));
    QCOMPARE(fixture->StartedInstaller(), Expected("vorhanden", "/SERVERUPDATE"));
  }

  void automaticModeRunsOnlyWhenDue() {
    fixture->Serve("QVUPDATE_5_1_0_12.EXE", fixture->Installer("5.1"));
    fixture->StartServer();
    // 3 days, last check one day ago: not due, so 0 is returned and nothing starts.
    WriteAutoUpdateConfig(ConfigFile(), "N", 3, base::NowAsDateTime() - 1);
    QCOMPARE(update::RunProgramUpdate(fixture->ProgramFile(), "KW", true, "", true), 0);
    QVERIFY(fixture->StartedInstaller(300).empty());

    // 1 day, last check two days ago: due.
    WriteAutoUpdateConfig(ConfigFile(), "N", 1, base::NowAsDateTime() - 2);
    {
      // The window's scope ends before RunProgramUpdate opens one of its own.
      TfmPrgINetUpDlg window;
      QVERIFY(window.Init(fixture->ProgramFile(), "KW", true, "", true));
      QCOMPARE(window.windowTitle(), QStringLiteral("Internet-Update automatisch jeden Tag"));
    }
    QCOMPARE(update::RunProgramUpdate(fixture->ProgramFile(), "KW", true, "REORG", true), 1);
    // The automatic run passes "/AUTO" to the installer.
    QCOMPARE(fixture->StartedInstaller(), Expected("5.1", "/AUTO"));
  }

  void abortedDownloadKeepsTheOldInstaller() {
    // A 4 MiB installer, so the transfer is still running when abort is clicked.
    fixture->Serve("QVUPDATE_6_0_0_0.EXE", std::string(4 << 20, 'n'));
    fixture->PlaceInstaller(fixture->Installer("alt", {5, 0, 0, 0}));
    fixture->StartServer(1 << 20);
    // The scripted service answers the next question with yes.
    messages.Answer(ui::mrYes);
    // Clicks abort as soon as the download window reports a transfer in progress.
    WhenReady<update::TfmFTPDownLoadDlg>([](update::TfmFTPDownLoadDlg& d) { return d.Transferring(); },
                                         [](update::TfmFTPDownLoadDlg& d) { Button(d, "bbAbort")->click(); });
    QString log;
    // Closes the update window once it is idle and its log reports the abort.
    WhenReady<TfmPrgINetUpDlg>(
        [](TfmPrgINetUpDlg& w) { return !w.Busy() && LogText(w).contains(QStringLiteral("abgebrochen")); },
        [&log](TfmPrgINetUpDlg& w) {
          log = LogText(w);
          w.reject();
        });
    QCOMPARE(update::RunProgramUpdate(fixture->ProgramFile(), "KW", false, "", true), 0);
    QVERIFY2(log.contains(QStringLiteral("\nHerunterladen der Update-Komponenten abgebrochen\n")), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("Verbunden. test server ready")), qPrintable(log));  // the greeting
    // The old installer is left exactly as it was.
    QCOMPARE(Read(fixture->LocalInstaller()), fixture->Installer("alt", {5, 0, 0, 0}));
    QVERIFY(fixture->StartedInstaller(300).empty());
  }

  // The listing of the program's folder stalls past the timeout, and the
  // transfer window's reconnect is refused: the window closes, the client has
  // its handlers back, and the next check works.
  void failedReconnectClosesTheTransferWindow() {
    fixture->Serve("QVUPDATE_9_0_0_0.EXE", fixture->Installer("neu"));
    fixture->Serve("QVRECHTE/liesmich.txt", "x");
    FtpServerOptions options;
    // Listing the QVRECHTE folder stalls on the server.
    options.StallList = "QVRECHTE";
    fixture->StartServer(options);
    TfmPrgINetUpDlg window;
    QVERIFY(window.Init(fixture->ProgramFile(), "KW", false, "", true));
    window.Ftp().SetReadTimeoutMs(3000);  // the stall outlasts it; a loaded machine does not
    window.SetNextClick(true);
    bool stranded = false;  // a transfer window left open by the failure
    QString logAtTimeout;
    // Thirty-second guard. If a transfer window is still open, it is marked stranded and
    // cancelled. Otherwise the log is captured and the window rejected. Either outcome fails the
    // checks after exec.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [&] {
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<update::TfmFTPDownLoadDlg*>(widget); dialog && dialog->isVisible()) {
          stranded = true;
          dialog->done(ui::mrCancel);
        }
      if (!stranded) {
        logAtTimeout = LogText(window);
        window.reject();
      }
    });
    watchdog.start(30000);
    QString secondLog;
    // Once the failure has been asked about and the window is idle, it checks again.
    WhenReady<TfmPrgINetUpDlg>([this](TfmPrgINetUpDlg& w) { return !w.Busy() && !messages.Requests().empty(); },
                               [&secondLog](TfmPrgINetUpDlg& w) {
                                 w.Check();  // the server refuses now; its status lines must reach this window
                                 secondLog = LogText(w);
                                 w.reject();
                               });
    window.exec();
    QVERIFY(!stranded);
    QVERIFY2(logAtTimeout.isEmpty(), qPrintable(logAtTimeout));
    // The first question reports that the connection could not be made.
    QVERIFY(messages.Requests().front().text.startsWith(QStringLiteral("Verbinden nicht möglich ")));
    QVERIFY2(secondLog.contains(QStringLiteral("Verbindung konnte nicht hergestellt werden!")), qPrintable(secondLog));
    QVERIFY(!std::filesystem::exists(fixture->LocalInstaller()));
  }

  // A local folder replaces the server: the installer there starts at once; a
  // missing one is reported and the window stays open.
  void localFolderStartsTheInstallerAtOnce() {
    // LOCALDIR makes the suite root the update source in place of the server.
    std::ofstream(fixture->Suite().SettingsFile("FTPCFG.INI"), std::ios::binary)
        << "[FTP]\r\nLOCALDIR=" << fixture->Suite().Root().string() << "\r\n";
    fixture->PlaceInstaller(fixture->Installer("lokal"));
    QCOMPARE(update::RunProgramUpdate(fixture->ProgramFile(), "KW", false, "", true), 1);
    QCOMPARE(fixture->StartedInstaller(), Expected("lokal", ""));

    // With no installer in the local folder, the start fails and is reported.
    std::filesystem::remove(fixture->LocalInstaller());
    WhenReady<TfmPrgINetUpDlg>([this](TfmPrgINetUpDlg& w) { return !w.Busy() && !messages.Requests().empty(); },
                               [](TfmPrgINetUpDlg& w) { w.reject(); });
    QCOMPARE(update::RunProgramUpdate(fixture->ProgramFile(), "KW", false, "", true), 0);
    // Exactly one question: the report that the program could not be started.
    QCOMPARE(messages.Requests().size(), std::size_t(1));
    const QString text = messages.Requests().front().text;
    QVERIFY2(text.startsWith(QString::fromStdString("Programm \"" + fixture->LocalInstaller() +
                                                    "\"\rkonnte nicht mit Administratorrechten")),
             qPrintable(text));
  }

  // A user of the share replaced QVUPDATE.EXE: the start refuses it in red, and the window stays open.
  void aReplacedInstallerIsRefusedAtTheStart() {
    std::ofstream(fixture->Suite().SettingsFile("FTPCFG.INI"), std::ios::binary)
        << "[FTP]\r\nLOCALDIR=" << fixture->Suite().Root().string() << "\r\n";
    fixture->PlaceInstaller(fixture->Installer("echt"));
    // Only the executable is overwritten; PlaceInstaller's signature stays.
    std::ofstream(fixture->LocalInstaller(), std::ios::binary | std::ios::trunc) << fixture->Installer("boese");
    const QString refusal = QString::fromStdString("Die Signatur des Update-Programms „" + fixture->LocalInstaller() +
                                                   "“ ist ungültig. Das Update wird nicht gestartet.");
    QColor color;
    bool canCheckAgain = false;
    WhenReady<TfmPrgINetUpDlg>([&](TfmPrgINetUpDlg& w) { return !w.Busy() && LogText(w).contains(refusal); },
                               [&](TfmPrgINetUpDlg& w) {
                                 const auto* memo = w.findChild<QTextEdit*>(QStringLiteral("Memo"));
                                 // The refusal's own text is found in the log document, and its
                                 // foreground color is read.
                                 color = memo->document()->find(refusal).charFormat().foreground().color();
                                 // At least one check button must still be enabled after the
                                 // refusal.
                                 canCheckAgain =
                                     Button(w, "bbNextVista")->isEnabled() || Button(w, "bbNext")->isEnabled();
                                 w.reject();
                               });
    QCOMPARE(update::RunProgramUpdate(fixture->ProgramFile(), "KW", false, "", true), 0);
    QCOMPARE(color, QColor(Qt::red));
    QVERIFY(canCheckAgain);
    // The refusal appears only in the log; no question is asked.
    QVERIFY(messages.Requests().empty());
    QVERIFY(fixture->StartedInstaller(300).empty());
    QCOMPARE(Read(fixture->LocalInstaller()), fixture->Installer("boese"));
  }

  // "FTP-Proxycheck" with unsaved settings: connects, lists, tells, and puts the log back.
  void connectionCheckTellsAndRestoresTheLog() {
    fixture->StartServer();
    TfmPrgINetUpDlg window;
    QVERIFY(window.Init(fixture->ProgramFile(), "KW", false, "", true));
    const QString before = LogText(window);
    update::TFtpSettings settings;
    settings.Server = "127.0.0.1";
    // The settings are passed directly instead of saved, and the server is the fixture's address.
    window.ConnectionChk(settings);
    QCOMPARE(messages.Requests().size(), std::size_t(1));
    QCOMPARE(messages.Requests().front().text, QStringLiteral("Verbindung konnte hergestellt werden"));
    // The log shown before the check is put back afterwards.
    QCOMPARE(LogText(window), before);
    QVERIFY(Button(window, "bbCa")->isEnabled());

    fixture->UseAccountPort(1);  // the next window's account: nothing listens
    TfmPrgINetUpDlg refused;
    QVERIFY(refused.Init(fixture->ProgramFile(), "KW", false, "", true));
    refused.ConnectionChk(settings);
    // The refused check adds no question: the count stays at the first window's one.
    QCOMPARE(messages.Requests().size(), std::size_t(1));
    QCOMPARE(LogText(refused), before);
  }

  // EDITSETTINGS only opens the update settings, even in automatic mode.
  void editSettingsOpensTheSettingsOnly() {
    // Automatic mode with 1 day and a last check at time zero, so an update would be due;
    // "EDITSETTINGS" must still only open the settings.
    WriteAutoUpdateConfig(ConfigFile(), "N", 1, 0);
    bool shown = false;
    // The settings window is closed as soon as it appears.
    WhenReady<update::TfmInetUpdateCfgDlg>([](update::TfmInetUpdateCfgDlg&) { return true; },
                                           [&shown](update::TfmInetUpdateCfgDlg& dialog) {
                                             shown = true;
                                             dialog.reject();
                                           });
    QCOMPARE(update::RunProgramUpdate(fixture->ProgramFile(), "KW", true, "EDITSETTINGS", true), 0);
    QVERIFY(shown);
    QVERIFY(fixture->StartedInstaller(300).empty());
  }

  void versionRecordMustBeSet() {
    // The running version is saved, cleared for the call, and restored before the message checks.
    const update::TPrgVersionData running = update::RunningProgramVersion();
    update::SetRunningProgramVersion({});
    QCOMPARE(update::RunProgramUpdate(fixture->ProgramFile(), "KW", false, "", true), 0);
    update::SetRunningProgramVersion(running);
    QCOMPARE(messages.Requests().size(), std::size_t(1));
    // The only question reports that the version record is not set.
    QCOMPARE(messages.Requests().front().text, QStringLiteral("Versionsrecord nicht gesetzt!"));
  }
};

// QTEST_MAIN supplies main and the application object. The ".moc" include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(PrgINetUpDlgTest)
#include "prg_inet_up_dlg_test.moc"
