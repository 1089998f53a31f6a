// Renders the administration window on the demo catalog and client list for
// the documentation: main_form_shot FOLDER [HELP_IMAGES]. Writes a user's rights page, a
// group's rights page, the general client rights, a user's sign-in page, the
// help window and the about box; the pages the help shows also go, smoothly
// scaled to the help's width, to HELP_IMAGES.
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>

#include "admin/help_window.h"
#include "admin/right_tree.h"
#include "main_form_fixture.h"
#include "ui/help.h"
#include "ui/qt_message_service.h"

namespace {

void Prepare(MainFormFixture& f) {
  rights::TRechteDatei file = f.CreateFile();
  for (const auto& [bez, login] : {std::pair{"Berta Hansen", "berta"}, std::pair{"Carl Vogt", "carl"}}) {
    rights::TFIUser user;
    user.Bez = bez;
    user.Login = login;
    file.UserList().AddItem(std::move(user));
  }
  for (const char* bez : {"Buchhaltung", "Lohnbüro"}) {
    rights::TFIGroup group;
    group.Bez = bez;
    file.GroupList().AddItem(std::move(group));
  }
  file.AssgnList().AddUs2Grp(3, 1);
  file.AssgnList().AddUs2Grp(4, 2);
  auto& list = file.AssRightList();
  list.UpdateUsGrModules(true, 3, 1, "KIB      ");
  list.UpdateUsGrModules(false, 1, 1, "KIB      ");
  for (std::int32_t id : {1001, 1002, 1005, 1013}) list.AddUsGrRight(true, 3, id, "KIBUTYVWC", 1, true);
  for (std::int32_t id : {1007, 1011, 1012}) list.AddUsGrRight(false, 1, id, "KIBUTYVWC", 1, true);
  list.AddUsGrRight(false, 1, 104, "         ", 0, true);
  list.AddUsGrRight(true, 3, 101, "         ", 0, true);
  file.Write();
}

QString gHelpImages;  // empty: no pictures for the help pages

bool Grab(admin::TMainForm& form, const QString& file) {
  QApplication::processEvents();
  const QPixmap shot = form.grab();
  if (!shot.save(file)) return false;
  if (gHelpImages.isEmpty()) return true;
  const QString name = QFileInfo(file).fileName();
  return shot.scaledToWidth(640, Qt::SmoothTransformation).save(gHelpImages + "/" + name);
}

// The about box is a real message box: grabbed once it is up, then closed.
bool GrabAboutBox(MainFormFixture& f, const QString& file) {
  ui::QtMessageService real;
  ui::MessageService* scripted = ui::SetMessageService(&real);
  bool ok = false;
  QTimer::singleShot(500, [&] {
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ok = box->grab().save(file);
      box->reject();
    }
  });
  f.Action("acInfo")->trigger();
  ui::SetMessageService(scripted);
  return ok;
}

bool GrabHelp(const QString& file) {
  admin::InstallHelpWindow(QStringLiteral(QXR_HELP_PAGES));
  ui::ShowHelpContext(1005);
  admin::THelpWindow* window = admin::HelpWindow();
  window->resize(760, 640);
  QApplication::processEvents();
  const bool ok = window->grab().save(file);
  window->close();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2 && argc != 3) return 2;
  const QString out = QString::fromLocal8Bit(argv[1]) + "/";
  if (argc == 3) gHelpImages = QString::fromLocal8Bit(argv[2]);
  MainFormFixture f;
  Prepare(f);
  admin::TMainForm& form = f.StartAsAdmin();
  form.resize(962, 607);
  f.SelectRow("lvUser", 3);
  bool ok = Grab(form, out + "admin-benutzer-anmeldung.png");
  f.Child<QTabWidget>("pcUser")->setCurrentIndex(2);
  f.SelectRow("lvUsMand", 1);
  f.Child<admin::TRightTree>("tvUsRights")->expandAll();
  ok = Grab(form, out + "admin-benutzer-rechte.png") && ok;
  f.SelectRow("lvUsMand", 0);
  ok = Grab(form, out + "admin-mandantenrechte.png") && ok;
  auto* groups = f.Child<QTreeWidget>("trGroups");
  groups->setCurrentItem(groups->topLevelItem(0)->child(0));
  f.Child<QTabWidget>("pcGroups")->setCurrentIndex(1);
  f.SelectRow("lvGrMand", 1);
  f.Child<admin::TRightTree>("tvGrRights")->expandAll();
  ok = Grab(form, out + "admin-gruppe-rechte.png") && ok;
  ok = GrabHelp(out + "admin-hilfe.png") && ok;
  ok = GrabAboutBox(f, out + "admin-info.png") && ok;
  return ok ? 0 : 1;
}
