// Renders the history window, a version read-only and the report
// "Änderungsprotokoll" on a file with a short history, as the administrator
// opens them from the main window: history_shots FOLDER. Not a test.
#include <QApplication>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

#include "admin/history_version_view.h"
#include "admin/history_window.h"
#include "main_form_fixture.h"
#include "reports/page_store.h"
#include "reports/page_view.h"
#include "reports/preview.h"
#include "support/named_child.h"
#include "rights/history_recorder.h"
#include "rights/writers_lock.h"

namespace {

using rights::history::TSignedInUser;
using rights::history::TWriterIdentity;

// Sets the identity the history records for this write (none when nullopt) and writes under a
// writers' lock held just for the write. The lock is released when it leaves scope.
void WriteAs(rights::TRechteDatei& file, std::optional<TWriterIdentity> writer) {
  file.SetHistoryWriter(writer ? std::make_shared<const TWriterIdentity>(*writer) : nullptr);
  const rights::TWritersLock lock(file.FileName());
  file.Write(lock);
}

void AddUser(rights::TRechteDatei& file, const char* bez, const char* login) {
  rights::TFIUser user;
  user.Bez = bez;
  user.Login = login;
  file.UserList().AddItem(std::move(user));
}

// Staff added and granted by the administrator, a password changed in a
// program of the suite, a copy put back by hand, a user locked by qxr.
void WriteHistory(MainFormFixture& f) {
  const TWriterIdentity admin{"rightsadmin", "1.0.0.0", "buero", "BUERO-PC", TSignedInUser{1, "Admin"}};
  rights::TRechteDatei file = f.CreateFile();
  AddUser(file, "Berta Hansen", "berta");
  AddUser(file, "Carl Vogt", "carl");
  WriteAs(file, admin);
  rights::TFIGroup group;
  group.Bez = "Buchhaltung";
  file.GroupList().AddItem(std::move(group));
  file.AssgnList().AddUs2Grp(3, 1);
  for (std::int32_t id : {1007, 1011, 1013}) file.AssRightList().AddUsGrRight(false, 1, id, "KIBUTYVWC", 1, true);
  file.AssRightList().AddUsGrRight(true, 4, 1002, "KIB      ", 5, true);
  WriteAs(file, admin);
  file.UserList().ItemByID(3)->Passwd = "neu";
  WriteAs(file, TWriterIdentity{"rightsquery", "1.0.0.0", "BUERO\\berta", "PC-HANSEN", TSignedInUser{3, "berta"}});
  file.AssRightList().AddUsGrRight(true, 4, 1004, "K        ", 5, true);
  // The write with no identity set, the copy put back by hand.
  WriteAs(file, std::nullopt);
  file.UserList().ItemByID(4)->Locked = true;
  WriteAs(file, TWriterIdentity{"qxr", "1.0.0.0", "root", "SERVER-1", std::nullopt});
}

// Runs steps once a modal window of that kind is up.
template <class Window>
void WhenUp(std::function<void(Window&)> steps) {
  // Polls every 50 ms because the code that opens a modal window runs its own event loop and does
  // not return while the window is up. The timer fires the steps once and then deletes itself.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, steps] {
    auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
    if (!window) return;
    poll->deleteLater();
    // Stopped before the steps run, since the steps may open further modal windows whose local
    // event loops would otherwise fire this timer again before deleteLater takes effect.
    poll->stop();
    steps(*window);
  });
  poll->start(50);
}

bool Save(QWidget& window, const QString& file) {
  QApplication::processEvents();
  return window.grab().save(file);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) return 2;
  const QString folder = QString::fromLocal8Bit(argv[1]);
  MainFormFixture f;
  WriteHistory(f);
  f.StartAsAdmin();
  int saved = 0;
  // The steps are nested. Each WhenUp is armed before the call that opens its modal window
  // (ShowVersion, ShowReport), since those calls do not return while that window is up.
  WhenUp<admin::THistoryWindow>([&](admin::THistoryWindow& window) {
    window.resize(1000, 600);
    saved += Save(window, folder + "/admin-aenderungsprotokoll.png");
    auto* entries = test_support::NamedChild<QTreeWidget>(window, "lvHistory");
    // Selects the second entry row for ShowVersion.
    entries->setCurrentItem(entries->topLevelItem(1));
    WhenUp<admin::THistoryVersionView>([&](admin::THistoryVersionView& view) {
      saved += Save(view, folder + "/admin-aenderungsprotokoll-version.png");
      view.close();
    });
    window.ShowVersion();
    WhenUp<reports::TQRStandardPreview>([&](reports::TQRStandardPreview& preview) {
      // Saves half a second after the preview is up. The preview is the timer's context object, so
      // the call is dropped if the preview is gone first.
      QTimer::singleShot(500, &preview, [&] {
        preview.resize(1100, 800);
        preview.ZoomWidth();
        saved += Save(preview, folder + "/report-aenderungsprotokoll.png");
        preview.reject();
      });
    });
    window.ShowReport();
    window.close();
  });
  // Triggering the main window's history action starts the chain. The exit code is 0 only when all
  // three images were saved.
  f.Action("acHistory")->trigger();
  return saved == 3 ? 0 : 1;
}
