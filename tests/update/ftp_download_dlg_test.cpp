// The transfer window: its figures at chosen byte counts and times, the abort
// question, refusing to close while a transfer runs, and real downloads from
// the fixture FTP server (complete, and aborted with the old file kept).
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "support/ftp_server.h"
#include "support/temp_dir.h"
#include "ui/button.h"
#include "ui/check_buttons.h"
#include "ui/message_service.h"
#include "support/scripted_message_service.h"
#include "update/ftp_download_dlg.h"
#include "update/update_fixture.h"

using update::TfmFTPDownLoadDlg;

namespace update_test {

// Plays the transfer's events into the window, as a download would give them.
class TransferEvents {
 public:
  // Holds a reference, so the dialog must outlive this object; each method forwards straight to
  // the dialog's matching call.
  explicit TransferEvents(TfmFTPDownLoadDlg& dialog) : fDialog(dialog) {}
  void StartProgress(std::int64_t totalBytes, int fileCount) { fDialog.StartProgress(totalBytes, fileCount); }
  void BeginFile(const std::string& localPath, std::int64_t size) { fDialog.BeginFile(localPath, size); }
  // Every event is reported as a read, and count is the file's running byte position rather than
  // an increment, as the steps below show (1000, 2000, 500000, 1000000).
  void Work(std::int64_t count) { fDialog.Work(update::TWorkMode::wmRead, count); }

 private:
  TfmFTPDownLoadDlg& fDialog;
};

}  // namespace update_test

namespace {

// Looks a label up by object name; qFatal ends the run when the name is absent, so a renamed label
// fails loudly instead of comparing an empty text.
QString LabelText(const QWidget& dialog, const char* name) {
  auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
  if (!label) qFatal("label %s not found", name);
  return label->text();
}

ui::TQVButton* AbortButton(const QWidget& dialog) {
  return dialog.findChild<ui::TQVButton*>(QStringLiteral("bbAbort"));
}

// Test content that differs by seed. Because % binds tighter than +, byte i is seed plus (i*13 mod
// 251): for i = 20, 260 mod 251 = 9, giving seed + 9, truncated to char.
std::string Pattern(std::size_t size, char seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 13 % 251);
  return bytes;
}

// Binary mode and trunc make the file hold exactly bytes, replacing any earlier content.
void Write(const std::string& fileName, const std::string& bytes) {
  std::ofstream(fileName, std::ios::binary | std::ios::trunc) << bytes;
}

// Reads the whole file unchanged in binary; a file that cannot be opened yields an empty string.
std::string Read(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only the name and size are set; every other field keeps its default.
std::unique_ptr<update::TFtpFileListItem> Item(const std::string& name, std::int64_t size) {
  auto item = std::make_unique<update::TFtpFileListItem>();
  item->fFileName = name;
  item->FSize = size;
  return item;
}

// Runs step on the transfer window once it is shown (the download runs in its event loop).
void WhenWindowShows(std::function<void(TfmFTPDownLoadDlg&)> step) {
  // The timer has no parent and deletes itself; it polls every 5 ms because DownloadFtpFiles only
  // returns once the window closes, so the step must run from inside the window's own event loop.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<TfmFTPDownLoadDlg*>(widget);
      // Only a visible window that is mid-transfer qualifies, so the step never runs before the
      // download has started.
      if (dialog && dialog->isVisible() && dialog->Transferring()) {
        // deleteLater rather than delete, since the timer is still inside its own timeout handler;
        // stop keeps a further tick from running step twice before the deletion.
        timer->deleteLater();
        timer->stop();
        step(*dialog);
        return;
      }
    }
  });
  timer->start(5);
}

// Answers "Ja" to the abort question only once the transfer window has nothing left to transfer.
class LateYes : public ui::MessageService {
 public:
  bool asked = false;
  // Notes that the question came, then keeps events flowing inside the question until no transfer
  // window reports Transferring or 20 s pass, so the download completes while the question is
  // still open and only then is Yes given.
  ui::TModalResult Ask(const ui::TMessageRequest&) override {
    asked = true;
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && AnyTransferring()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return ui::mrYes;
  }
  void PlaySound(ui::TSound) override {}

 private:
  // True when any top-level transfer window reports a transfer in progress.
  static bool AnyTransferring() {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<TfmFTPDownLoadDlg*>(widget); dialog && dialog->Transferring()) return true;
    return false;
  }
};

}  // namespace

// Each test slot gets a fresh UpdateSuite and a fresh scripted message service, built by init and
// removed by cleanup.
class FtpDownloadDlgTest : public QObject {
  Q_OBJECT

  std::unique_ptr<UpdateSuite> suite;
  // Reset in init so Requests holds only the questions of the current test.
  ui::ScriptedMessageService messages;
  // Installs messages as the message service while it lives; cleanup destroys it before suite, the
  // reverse of the order init built them.
  std::unique_ptr<ui::ScopedMessageService> scope;

 private slots:
  void init() {
    suite = std::make_unique<UpdateSuite>();
    messages = {};
    scope = std::make_unique<ui::ScopedMessageService>(messages);
  }
  void cleanup() {
    scope.reset();
    suite.reset();
  }

  void textsAtKnownByteCountsAndTimes() {
    // A fake clock in milliseconds read through SetClock, so each step sets the exact time before
    // reporting bytes.
    std::int64_t now = 10000;
    TfmFTPDownLoadDlg dialog;
    dialog.SetClock([&now] { return now; });
    update_test::TransferEvents events(dialog);
    // 4,000,000 bytes in 2 files; before any byte arrives there is nothing to compute a rate or
    // remaining time from.
    events.StartProgress(4000000, 2);
    QCOMPARE(LabelText(dialog, "lFileCount"), QStringLiteral("2"));
    QCOMPARE(LabelText(dialog, "lFilesDone"), QStringLiteral("keine"));
    QCOMPARE(LabelText(dialog, "lBytesTotal"), QStringLiteral("4.000.000"));
    QCOMPARE(LabelText(dialog, "lElapsed"), QString());
    QCOMPARE(LabelText(dialog, "lRemaining"), QStringLiteral("unbekannt"));
    QCOMPARE(LabelText(dialog, "lBytesPerSecond"), QStringLiteral("unbekannt"));

    // A path inside the temp folder is shown with that folder replaced by TEMP.
    events.BeginFile(QDir(QDir::tempPath()).filePath(QStringLiteral("setup.exe")).toStdString(), 1000000);
    QCOMPARE(LabelText(dialog, "lName"), QStringLiteral("TEMP/setup.exe"));
    // This path only shares the temp folder's text as a prefix with no separator after it, so it
    // must be shown unchanged.
    const QString besideTemp = QDir::tempPath() + QStringLiteral("x/setup.exe");  // starts with its text only
    events.BeginFile(besideTemp.toStdString(), 1000000);
    QCOMPARE(LabelText(dialog, "lName"), besideTemp);
    QCOMPARE(LabelText(dialog, "lSize"), QStringLiteral("1.000.000"));

    struct Step {
      std::int64_t at, count;
      const char *elapsed, *transferred, *perSecond;
    };
    // Worked numbers: at 10005, 1000 bytes in 5 ms give 1000 ÷ 0.005 = 200,000 per second; at
    // 10500, 500,000 ÷ 0.5 = 1,000,000; at 12000, 1,000,000 ÷ 2 = 500,000. At 10020 every label
    // keeps its earlier text.
    const Step steps[] = {
        {10005, 1000, "00:00:00.005", "1.000", "200.000"},  // the file's first event always shows
        {10020, 2000, "00:00:00.005", "1.000", "200.000"},  // 15 ms later: not yet
        {10500, 500000, "00:00:00.500", "500.000", "1.000.000"},
        {12000, 1000000, "00:00:02", "1.000.000", "500.000"},  // whole seconds
    };
    // The clock moves first, then the position is reported, so the labels are computed at exactly
    // that time.
    for (const Step& step : steps) {
      now = step.at;
      events.Work(step.count);
      QCOMPARE(LabelText(dialog, "lElapsed"), QString::fromLatin1(step.elapsed));
      QCOMPARE(LabelText(dialog, "lBytesDone"), QString::fromLatin1(step.transferred));
      QCOMPARE(LabelText(dialog, "lBytesPerSecond"), QString::fromLatin1(step.perSecond));
    }
    QCOMPARE(LabelText(dialog, "lRemaining"), QStringLiteral("00:00:06"));  // 2 s × 4 MB ÷ 1 MB − 2 s
  }

  // The answer travels as int so the data column needs no metatype registration for the enum; each
  // row pairs it with the expected aborted state and the button caption afterwards.
  void abortQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("aborted");
    QTest::addColumn<QString>("button");
    QTest::newRow("no") << int(ui::mrNo) << false << QStringLiteral("&Übertragung abbrechen");
    QTest::newRow("yes") << int(ui::mrYes) << true << QStringLiteral("&Schließen");
  }
  void abortQuestion() {
    QFETCH(int, answer);
    QFETCH(bool, aborted);
    QFETCH(QString, button);
    // No transfer is running; the click alone raises the question.
    TfmFTPDownLoadDlg dialog;
    messages.Answer(static_cast<ui::TModalResult>(answer));
    AbortButton(dialog)->click();
    // Exactly one request is recorded, so the click asks once and shows no further message.
    QCOMPARE(messages.Requests().size(), std::size_t(1));
    const ui::TMessageRequest& question = messages.Requests().front();
    QCOMPARE(question.text, QStringLiteral("Möchten Sie die Dateiübertragung abbrechen?"));
    QCOMPARE(question.type, ui::mtConfirmation);
    QCOMPARE(question.defaultButton, ui::mbNo);
    QVERIFY(question.buttons == (ui::TMsgDlgButtons{ui::mbYes, ui::mbNo}));
    QCOMPARE(dialog.Aborted(), aborted);
    // Only the Yes answer turns the abort button into a close button.
    QCOMPARE(AbortButton(dialog)->text(), button);
  }

  // Two files arrive; meanwhile neither Escape, close nor reject ends the window.
  void downloadsTwoFilesAndRefusesToCloseMeanwhile() {
    // served is the server's root, local the download target.
    TempDir served, local;
    Write(served.File("eins.bin"), Pattern(300000, 1));
    Write(served.File("zwei.bin"), Pattern(200000, 2));
    update::TQVFtp ftp;
    // Throttled to 1 << 20 = 1,048,576 bytes per second, the 500,000 bytes take about half a
    // second, long enough for the 5 ms poll to catch the window mid-transfer.
    const auto server = ServeAndLogin(served, ftp, 1 << 20);
    update::TQVFtpFileList list;
    list.push_back(Item("eins.bin", 300000));
    list.push_back(Item("zwei.bin", 200000));

    bool stayedOpen = false;
    WhenWindowShows([&stayedOpen](TfmFTPDownLoadDlg& dialog) {
      QTest::keyClick(&dialog, Qt::Key_Escape);  // answered No by default
      dialog.close();
      dialog.reject();
      // All three close attempts must leave the window visible, still transferring and not
      // aborted.
      stayedOpen = dialog.isVisible() && dialog.Transferring() && !dialog.Aborted();
    });
    // Starts true so the check below proves DownloadFtpFiles wrote false.
    bool aborted = true;
    QVERIFY(update::DownloadFtpFiles(ftp, list, aborted, local.Path().string()));
    QVERIFY(!aborted);
    QVERIFY(stayedOpen);
    QCOMPARE(Read(local.File("eins.bin")), Pattern(300000, 1));
    QCOMPARE(Read(local.File("zwei.bin")), Pattern(200000, 2));
  }

  // Yes to the question stops the transfer: no ".part" file, the old file as it was.
  void abortKeepsTheOldFile() {
    TempDir served, local;
    // 4 << 20 bytes at 1 << 20 per second take about four seconds, so the click lands well inside
    // the transfer.
    Write(served.File("gross.bin"), Pattern(4 << 20, 3));
    // The old local copy, whose three bytes must survive the abort.
    Write(local.File("gross.bin"), "alt");
    update::TQVFtp ftp;
    const auto server = ServeAndLogin(served, ftp, 1 << 20);
    update::TQVFtpFileList list;
    list.push_back(Item("gross.bin", 4 << 20));

    // Yes is queued before the download, so the click's question is answered at once.
    messages.Answer(ui::mrYes);
    WhenWindowShows([](TfmFTPDownLoadDlg& dialog) { AbortButton(dialog)->click(); });
    // Starts false so the check proves the flag was set; the aborted download also returns false.
    bool aborted = false;
    QVERIFY(!update::DownloadFtpFiles(ftp, list, aborted, local.Path().string()));
    QVERIFY(aborted);
    QCOMPARE(Read(local.File("gross.bin")), std::string("alt"));
    QVERIFY(!std::filesystem::exists(local.File("gross.bin.part")));
  }

  // The file arrives while the question is open; a late "Ja" then changes
  // nothing: the file is in place, nothing reads as aborted, and the client
  // serves the next command.
  void lateYesLeavesAFinishedTransferFinished() {
    TempDir served, local;
    Write(served.File("klein.bin"), Pattern(300000, 4));
    update::TQVFtp ftp;
    // 300,000 bytes at 1 << 20 per second finish in about 0.3 s, while LateYes holds the question
    // open until they have.
    const auto server = ServeAndLogin(served, ftp, 1 << 20);
    update::TQVFtpFileList list;
    list.push_back(Item("klein.bin", 300000));

    LateYes lateYes;
    // Stacked over the test-wide scripted service for this test only; it is destroyed at the end
    // of the function, before cleanup removes the outer one.
    const ui::ScopedMessageService answeringLate(lateYes);
    WhenWindowShows([](TfmFTPDownLoadDlg& dialog) { AbortButton(dialog)->click(); });
    bool aborted = true;
    // Succeeds although the answer was Yes, because the transfer had finished before the answer
    // came.
    QVERIFY(update::DownloadFtpFiles(ftp, list, aborted, local.Path().string()));
    QVERIFY(lateYes.asked);
    QVERIFY(!aborted);
    QCOMPARE(Read(local.File("klein.bin")), Pattern(300000, 4));
    QVERIFY(!std::filesystem::exists(local.File("klein.bin.part")));
    ftp.Abort();  // as the answer did, after the transfer
    // A listing after the abort call shows the client still answers commands; the served folder
    // holds only klein.bin, hence one entry.
    ftp.List();
    QCOMPARE(ftp.DirectoryListing().size(), std::size_t(1));
  }

  // A missing file: its error is shown, the old local file stays, the next file
  // still arrives, and the window waits for the user.
  void errorKeepsTheOldFileAndTheWindowOpen() {
    TempDir served, local;
    Write(served.File("zwei.bin"), Pattern(1000, 2));
    // Only the local folder holds fehlt.bin; the server has no such file, so its download must
    // fail.
    Write(local.File("fehlt.bin"), "alt");
    update::TQVFtp ftp;
    const auto server = ServeAndLogin(served, ftp);
    update::TQVFtpFileList list;
    list.push_back(Item("fehlt.bin", 500));
    list.push_back(Item("zwei.bin", 1000));

    QString status;
    // Waits for the window whose abort button already reads as a close button, meaning it is
    // waiting for the user after the files; it then records the status line and clicks to close.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &status] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<TfmFTPDownLoadDlg*>(widget);
        if (!dialog || !dialog->isVisible() || AbortButton(*dialog)->text() != QStringLiteral("&Schließen")) continue;
        timer->deleteLater();
        timer->stop();
        status = LabelText(*dialog, "lStatus");
        AbortButton(*dialog)->click();
      }
    });
    timer->start(5);
    // Starts true to prove an error is not reported as an abort, even though the failed file makes
    // the call return false.
    bool aborted = true;
    QVERIFY(!update::DownloadFtpFiles(ftp, list, aborted, local.Path().string()));
    QVERIFY(!aborted);
    // The status names the last file, so zwei.bin was still fetched after fehlt.bin failed.
    QCOMPARE(status, QStringLiteral("Übertragung zwei.bin abgeschlossen"));
    // The only message is the error for fehlt.bin, checked by prefix since further error text may
    // follow.
    QCOMPARE(messages.Requests().size(), std::size_t(1));
    QVERIFY(
        messages.Requests().front().text.startsWith(QStringLiteral("Fehler bei Übertragung von fehlt.bin FTP Fehler")));
    QCOMPARE(Read(local.File("fehlt.bin")), std::string("alt"));
    QVERIFY(!std::filesystem::exists(local.File("fehlt.bin.part")));
    QCOMPARE(Read(local.File("zwei.bin")), Pattern(1000, 2));
  }

 private:
  // The fixture server serving served, with ftp logged in there; it runs as long as the result lives.
  static std::unique_ptr<FtpServer> ServeAndLogin(const TempDir& served, update::TQVFtp& ftp, int bytesPerSecond = 0) {
    // The port comes from the running server, so the server exists before the target is built;
    // ConnectOnce logs in before the server pointer is returned.
    FtpServerOptions options;
    options.Root = served.Path().string();
    options.BytesPerSecond = bytesPerSecond;
    auto server = std::make_unique<FtpServer>(options);
    update::TCurlFtpTarget target;
    target.Host = "127.0.0.1";
    target.Port = server->Port();
    target.Username = "updates";
    target.Password = "geheim";
    ftp.SetTarget(target);
    ftp.ConnectOnce();
    return server;
  }
};

// Creates the QApplication the widgets need and runs each private slot as a test; the moc include
// is needed because a Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(FtpDownloadDlgTest)
#include "ftp_download_dlg_test.moc"
