// Grabs the transfer window during a real, throttled download from the fixture
// FTP server: transfer_window_shot OUTDIR. Works in a temporary suite.
#include <QApplication>
#include <QDir>
#include <QTimer>

#include <fstream>
#include <memory>

#include "support/ftp_server.h"
#include "support/temp_dir.h"
#include "update/ftp_download_dlg.h"
#include "update/update_fixture.h"

namespace {

// The timer is set right at startup and fires this long afterwards. At 1 << 20 = 1,048,576 bytes
// per second, the two files (3 << 20 = 3,145,728 plus 48,213 bytes) take about three seconds, so
// 1.3 s lands mid-transfer with the dialog showing.
constexpr int kGrabAfterMs = 1300;

// Truncates any earlier file and fills it with exactly size bytes of 'x', so the listed FSize and
// the served size agree.
void WriteFile(const std::string& fileName, std::size_t size) {
  std::ofstream(fileName, std::ios::binary | std::ios::trunc) << std::string(size, 'x');
}

std::unique_ptr<update::TFtpFileListItem> Item(const std::string& name, std::int64_t size) {
  auto item = std::make_unique<update::TFtpFileListItem>();
  item->fFileName = name;
  item->FSize = size;
  return item;
}

}  // namespace

// Exit code 2 means a wrong argument count, 1 means the download or the grab failed, and 0 means
// both succeeded.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) return 2;
  const QString file = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("datei-uebertragen.png"));
  UpdateSuite suite;
  TempDir served, local;
  WriteFile(served.File("LIESMICH.TXT"), 48213);
  WriteFile(served.File("Setup_Buchhaltung.exe"), 3 << 20);
  FtpServerOptions options;
  options.Root = served.Path().string();
  options.BytesPerSecond = 1 << 20;
  FtpServer server(options);

  update::TCurlFtpTarget target;
  target.Host = "127.0.0.1";
  target.Port = server.Port();
  target.Username = "updates";
  target.Password = "geheim";
  update::TQVFtp ftp;
  ftp.SetTarget(target);
  ftp.ConnectOnce();  // the suite's saved settings would name another host
  update::TQVFtpFileList list;
  list.push_back(Item("LIESMICH.TXT", 48213));
  list.push_back(Item("Setup_Buchhaltung.exe", 3 << 20));

  bool saved = false;
  // The grab only counts if a visible TfmFTPDownLoadDlg exists when the timer fires. If none does,
  // saved stays false and the program returns 1 even if the download succeeds.
  QTimer::singleShot(kGrabAfterMs, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<update::TfmFTPDownLoadDlg*>(widget); dialog && dialog->isVisible())
        saved = dialog->grab().save(file);
  });
  bool aborted = false;
  const bool ok = update::DownloadFtpFiles(ftp, list, aborted, local.Path().string());
  return ok && saved ? 0 : 1;
}
