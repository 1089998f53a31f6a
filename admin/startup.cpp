// The deferred start-up: the rights file (first run or sign-in), the client
// list, the catalog and the trees built from it.
#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>

#include "admin/group_view.h"
#include "admin/lists_view.h"
#include "admin/user_view.h"
#include "admin/client_rights_panel.h"
#include "admin/dialog_service.h"
#include "admin/exit_codes.h"
#include "admin/login_dlg.h"
#include "rights/standard_users.h"
#include "admin/history_writer.h"
#include "admin/main_form.h"
#include "admin/right_tree.h"
#include "clients/client_file.h"
#include "base/file_io.h"
#include "ui/list_view.h"
#include "ui/messages.h"
#include "ui/modify_watch.h"

namespace admin {

void TMainForm::StartUp() {
  if (!OpenRightsFile()) {
    close();
    return;
  }
  ReadClientList();
  pGroup->Rights()->FillClients(fMandList);
  pUser->Rights()->FillClients(fMandList);
  LoadCatalog();
  fLists->Fill(*fRechteDatei);
  mwProjects->LoadValues();
}

// Reads the rights file; on first run creates it with the standard users at
// once, otherwise signs in. False when the window must close; fExitCode then
// says why.
bool TMainForm::OpenRightsFile() {
  const std::string fileName = RightsFileName().toStdString();
  const bool firstRun = !std::filesystem::exists(base::PathFromUtf8(fileName));
  QString admPW;
  if (firstRun) {
    admPW = Dialogs().AskAdmPW();
    if (admPW.isEmpty()) return false;
  }
  auto file = std::make_unique<rights::TRechteDatei>(fileName);
  if (!ReadExisting(*file, firstRun)) return false;
  if (firstRun && !WriteFirstFile(*file, admPW)) return false;
  fRechteDatei = std::move(file);
  acRightsActive->setChecked(fRechteDatei->RightsActive());
  if (firstRun) {
    fLoggedOnUserID = rights::AdministratorID;
    return true;
  }
  if (SignIn()) return true;
  // Cancelling is the administrator's choice; running out of tries is not.
  if (fFailedSignIns >= kMaxLogonTrys) fExitCode = ecSignInFailed;
  return false;
}

// An existing file that is empty, too short or damaged is named and left
// alone: signing in against it could never succeed.
bool TMainForm::ReadExisting(rights::TRechteDatei& file, bool firstRun) {
  const QString name = QDir::toNativeSeparators(RightsFileName());
  try {
    if (file.Read(true) || firstRun) return true;
    ui::ShowError(QStringLiteral("Die Rechtedatei „%1“ ist leer oder zu kurz und damit beschädigt.\r"
                                 "Sie bleibt unverändert; das Programm wird beendet.")
                      .arg(name));
  } catch (const std::exception& error) {
    ui::ShowError(QStringLiteral("Die Rechtedatei „%1“ ist beschädigt:\r%2\r"
                                 "Sie bleibt unverändert; das Programm wird beendet.")
                      .arg(name, QString::fromUtf8(error.what())));
  }
  fExitCode = ecDamagedFile;
  return false;
}

bool TMainForm::WriteFirstFile(rights::TRechteDatei& file, const QString& admPW) {
  try {
    file.CreateStdUsers(admPW.toStdString());
    file.SetHistoryWriter(AdminWriter(file, rights::AdministratorID));
    file.Write();
    FinishHistoryOfWrite(file);
    return true;
  } catch (const std::exception& error) {
    ui::ShowError(QStringLiteral("Die Rechtedatei „%1“ konnte nicht angelegt werden:\r%2")
                      .arg(QDir::toNativeSeparators(RightsFileName()), QString::fromUtf8(error.what())));
  }
  fExitCode = ecFirstWriteFailed;
  return false;
}

bool TMainForm::SignIn() {
  fLoggedOnUserID = -1;
  TLogonData logon;
  Dialogs().ShowLogonDlg(true, true, logon, [this](const TLogonData& attempt, bool& success, bool& brk) {
    LogonCheck(attempt, success, brk);
  });
  if (logon.ELPass) fLoggedOnUserID = rights::AdministratorID;
  return fLoggedOnUserID != -1;
}

void TMainForm::LogonCheck(const TLogonData& attempt, bool& success, bool& brk) {
  (void)brk;  // the dialog's own limit of attempts applies
  success = false;
  if (!attempt.Name.trimmed().isEmpty()) {
    fLoggedOnUserID = fRechteDatei->UserLogin(attempt.Name.toStdString(), attempt.Passwort.toStdString());
    success = fLoggedOnUserID >= 0;
  }
  if (!success) {
    ++fFailedSignIns;
    ui::ShowErrorMessage(
        QStringLiteral("Die Anmeldung ist fehlgeschlagen.\rÜberprüfen Sie Benutzernamen und Passwort."));
  }
}

void TMainForm::ReadClientList() {
  clients::TQVClientFile clientFile(clients::kAllClientProjects);
  clientFile.Load();
  clientFile.SortOnNr();
  fMandList.clear();
  for (std::size_t i = 0; i < clientFile.GetCount(); ++i) {
    const clients::TQVClientFileItem& item = clientFile.GetItem(i);
    fMandList.push_back({item.ClientNr(), QString::fromStdString(item.ClientName()).trimmed()});
  }
}

// A missing catalog leaves the trees empty; the administrator is told which
// file it is, and users and groups stay editable.
void TMainForm::LoadCatalog() {
  const std::string catalog = clients::SettingsDir() + "QV_AppRights.csv";
  if (!std::filesystem::exists(base::PathFromUtf8(catalog)))
    ui::ShowInfoMessage(QStringLiteral("Der Rechtekatalog „%1“ fehlt.\rDie Rechtebäume bleiben leer; "
                                       "Benutzer und Gruppen lassen sich trotzdem bearbeiten.")
                            .arg(QDir::toNativeSeparators(QString::fromStdString(catalog))));
  fRightList = std::make_unique<rights::TRightList>(rights::TRightList::Load(catalog));
  pGroup->Rights()->LoadCatalog(*fRightList);
  pUser->Rights()->LoadCatalog(*fRightList);
}

}  // namespace admin
