// Grabs the update window against the fixture FTP server for docs/screenshots:
// update_window_shots OUTDIR. After a check that found a newer installer (while
// it downloads), stopped by a notice, refusing a replaced installer, after a
// refused reconnect of the transfer window, without update.ini, and on a server
// listing in the VMS form. Works in a temporary suite; questions are answered
// by a scripted message service.
#include <QApplication>
#include <QDir>
#include <QTextEdit>
#include <QTimer>

#include <fstream>
#include <functional>

#include "ui/message_service.h"
#include "support/scripted_message_service.h"
#include "update/ftp_download_dlg.h"
#include "update/prg_inet_up_dlg.h"
#include "update/update_server_fixture.h"

namespace {

constexpr int kPollMs = 50;

void WriteNoAdminConfig(const std::string& fileName) {
  std::ofstream(fileName, std::ios::binary | std::ios::trunc) << "Manuell=J\r\nTage=0\r\nals Admin=N\r\n";
}

// Polls until ready(window) holds, then grabs the update window into file and calls done.
void GrabWhen(update::TfmPrgINetUpDlg& window, std::function<bool()> ready, const QString& file, bool& saved,
              std::function<void()> done) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, timer, [=, &window, &saved] {
    if (!ready()) return;
    timer->stop();
    timer->deleteLater();
    saved = window.grab().save(file);
    done();
  });
  timer->start(kPollMs);
}

bool TransferWindowHalfWay() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<update::TfmFTPDownLoadDlg*>(widget); dialog && dialog->isVisible())
      return dialog->Transferring();
  return false;
}

// Runs the update window's check and grabs it once ready holds; then calls done (it may close the window).
bool Shoot(UpdateServerFixture& fixture, const std::function<bool(update::TfmPrgINetUpDlg&)>& ready,
           const QString& file, const std::function<void(update::TfmPrgINetUpDlg&)>& done,
           const std::function<void(update::TfmPrgINetUpDlg&)>& prepare = {}) {
  WriteNoAdminConfig(fixture.Suite().SettingsFile("KWAUTOUPD.CFG"));
  update::TfmPrgINetUpDlg window;
  window.resize(620, 360);
  if (!window.Init(fixture.ProgramFile(), "KW", false, "", true)) return false;
  if (prepare) prepare(window);
  window.SetNextClick(true);
  bool saved = false;
  GrabWhen(
      window, [&window, ready] { return ready(window); }, file, saved, [&window, done] { done(window); });
  window.exec();
  return saved;
}

bool NewerInstallerShot(const QString& file) {
  UpdateServerFixture fixture;
  fixture.Serve("QVUPDATE_5_1_0_12.EXE", fixture.Installer("5.1.0.12") + std::string(900000, 'x'));
  fixture.Serve("QVUPDATE_5_2_0_3.EXE", fixture.Installer("5.2.0.3") + std::string(2 << 20, 'x'));
  fixture.PlaceInstaller(fixture.Installer("alt", {5, 1, 0, 12}));
  fixture.StartServer(1 << 20);
  return Shoot(
      fixture, [](update::TfmPrgINetUpDlg&) { return TransferWindowHalfWay(); }, file, [](update::TfmPrgINetUpDlg&) {});
}

bool NoticeShot(const QString& file) {
  UpdateServerFixture fixture;
  fixture.Serve("QVUPDATE_5_2_0_3.EXE", fixture.Installer("5.2.0.3"));
  fixture.Serve("QVRECHTE/update.rtf",
                "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\b Wartungsarbeiten\\b0\\par "
                "Das Update der Rechteverwaltung steht ab Montag, 8 Uhr, wieder zur Verf\\'fcgung.\\par "
                "Bitte versuchen Sie es dann erneut.\\par}");
  fixture.StartServer();
  return Shoot(
      fixture, [](update::TfmPrgINetUpDlg& window) { return window.Wartung() && !window.Busy(); }, file,
      [](update::TfmPrgINetUpDlg& window) { window.reject(); });
}

QString LogText(const update::TfmPrgINetUpDlg& window) {
  return window.findChild<QTextEdit*>(QStringLiteral("Memo"))->toPlainText();
}

// A QVUPDATE.EXE replaced on the share: the start refuses it.
bool SignatureRefusedShot(const QString& file) {
  UpdateServerFixture fixture;
  fixture.Serve("QVUPDATE_5_1_0_12.EXE", fixture.Installer("5.1.0.12"));
  fixture.PlaceInstaller(fixture.Installer("echt", {5, 2, 0, 3}));
  std::ofstream(fixture.LocalInstaller(), std::ios::binary | std::ios::trunc)
      << fixture.Installer("ersetzt", {9, 9, 0, 0});
  fixture.StartServer();
  return Shoot(
      fixture,
      [](update::TfmPrgINetUpDlg& window) {
        return !window.Busy() && LogText(window).contains(QStringLiteral("ungültig"));
      },
      file, [](update::TfmPrgINetUpDlg& window) { window.reject(); });
}

// The listing of the program's folder stalls, and the transfer window's reconnect is refused.
bool RefusedReconnectShot(const QString& file, ui::ScriptedMessageService& messages) {
  UpdateServerFixture fixture;
  fixture.Serve("QVUPDATE_5_2_0_3.EXE", fixture.Installer("5.2.0.3"));
  fixture.Serve("QVRECHTE/liesmich.txt", "x");
  FtpServerOptions options;
  options.StallList = "QVRECHTE";
  fixture.StartServer(options);
  return Shoot(
      fixture, [&messages](update::TfmPrgINetUpDlg& window) { return !window.Busy() && !messages.Requests().empty(); },
      file, [](update::TfmPrgINetUpDlg& window) { window.reject(); },
      [](update::TfmPrgINetUpDlg& window) { window.Ftp().SetReadTimeoutMs(3000); });
}

bool NotSetUpShot(const QString& file) {
  UpdateServerFixture fixture;
  fixture.Suite().UseUpdateIni("");
  return Shoot(
      fixture,
      [](update::TfmPrgINetUpDlg& window) {
        return !window.Busy() && LogText(window).contains(QStringLiteral("nicht eingerichtet"));
      },
      file, [](update::TfmPrgINetUpDlg& window) { window.reject(); },
      [](update::TfmPrgINetUpDlg& window) {
        // The elevated check button, as administrators without "keine Admin-Rechteanhebung" see it.
        window.findChild<QWidget*>(QStringLiteral("bbNext"))->hide();
        window.findChild<QWidget*>(QStringLiteral("bbNextVista"))->show();
      });
}

bool VmsListingShot(const QString& file) {
  UpdateServerFixture fixture;
  fixture.Serve("QVUPDATE_5_1_0_12.EXE", fixture.Installer("5.1.0.12"));
  fixture.Serve("QVUPDATE_5_2_0_3.EXE", fixture.Installer("5.2.0.3") + std::string(2 << 20, 'x'));
  fixture.PlaceInstaller(fixture.Installer("alt", {5, 1, 0, 12}));
  FtpServerOptions options;
  options.ListForm = "vms";
  options.BytesPerSecond = 1 << 20;
  fixture.StartServer(options);
  return Shoot(
      fixture, [](update::TfmPrgINetUpDlg&) { return TransferWindowHalfWay(); }, file, [](update::TfmPrgINetUpDlg&) {});
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) return 2;
  const QDir out(QString::fromLocal8Bit(argv[1]));
  const bool newer = NewerInstallerShot(out.filePath(QStringLiteral("internet-update.png")));
  const bool notice = NoticeShot(out.filePath(QStringLiteral("internet-update-hinweis.png")));
  const bool refused = SignatureRefusedShot(out.filePath(QStringLiteral("internet-update-signatur.png")));
  ui::ScriptedMessageService messages;
  const ui::ScopedMessageService answering(messages);
  const bool reconnect =
      RefusedReconnectShot(out.filePath(QStringLiteral("internet-update-verbinden-abgelehnt.png")), messages);
  const bool notSetUp = NotSetUpShot(out.filePath(QStringLiteral("internet-update-nicht-eingerichtet.png")));
  const bool vms = VmsListingShot(out.filePath(QStringLiteral("internet-update-vms-liste.png")));
  return newer && notice && refused && reconnect && notSetUp && vms ? 0 : 1;
}
