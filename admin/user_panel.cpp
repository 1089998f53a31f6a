// The user side: the user list, showing a user, apply, new and delete, the
// new password and the pages' reactions.
#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "admin/user_view.h"
#include "admin/group_view.h"
#include "admin/client_rights_panel.h"
#include "admin/dialog_service.h"
#include "base/codepage.h"
#include "rights/admin_password.h"
#include "rights/password_protection.h"
#include "rights/standard_users.h"
#include "admin/list_images.h"
#include "admin/lists_view.h"
#include "admin/main_form.h"
#include "admin/stored_fields.h"
#include "admin/right_tree.h"
#include "ui/list_view.h"
#include "ui/action_guard.h"
#include "ui/check_buttons.h"
#include "ui/edits.h"
#include "ui/messages.h"
#include "ui/modify_watch.h"
#include "ui/page_control.h"

namespace admin {

namespace {

constexpr int kRightsPage = 2;

std::string Field(const QLineEdit* edit) { return edit->text().toStdString(); }

// A locked user stays listed, greyed and struck through, and says why.
void MarkLocked(QTreeWidgetItem* row, bool locked) {
  QFont font = row->font(0);
  font.setStrikeOut(locked);
  row->setFont(0, font);
  row->setForeground(0, locked ? QBrush(Qt::gray) : QBrush());
  row->setToolTip(0, locked ? row->text(0) + QStringLiteral(" (Benutzerkonto gesperrt)") : row->text(0));
}

}  // namespace

QWidget* TMainForm::BuildUserPanel() {
  pUser = new TUserPanel({acUsGrAdd, acUsGrDel, acUsEqAdd, acUsEqDel}, BuildRightsPage(true), this);
  connect(pUser->bbUsOK(), &QPushButton::clicked, this, ui::Guarded([this] {
            ApplyUser(true);
            KeepFocusIn(pUser, pUser->bbUsOK(), {pUser->edUsBez(), pUser->edFunc(), pUser->pcUser()});
          }));
  connect(pUser->bbPWChg(), &QPushButton::clicked, this, ui::Guarded([this] { ChangePassword(); }));
  connect(pUser->pcUser(), &QTabWidget::currentChanged, this,
          [this](int index) { ui::RunGuarded([=, this] { UserPageChanged(index); }); });
  connect(pUser->lvUSGroups(), &QTreeWidget::itemSelectionChanged, this,
          [this] { acUsGrDel->setEnabled(!pUser->lvUSGroups()->selectedItems().isEmpty()); });
  connect(pUser->lvUsEquals(), &QTreeWidget::itemSelectionChanged, this,
          [this] { acUsEqDel->setEnabled(!pUser->lvUsEquals()->selectedItems().isEmpty()); });
  return pUser;
}

void TMainForm::FillUserList() {
  const QSignalBlocker blocker(fLists->lvUser());
  fLists->lvUser()->clear();
  for (const auto& user : fRechteDatei->UserList())
    MarkLocked(AddRow(fLists->lvUser(), user.Bez, user.ID, UserImageIndex(user.ID)), user.Locked);
}

void TMainForm::FillUserGroups(std::int32_t userID) {
  for (std::int32_t gid : fRechteDatei->AssgnList().GroupIDsFromUser(userID))
    if (const rights::TFIGroup* group = fRechteDatei->GroupList().ItemByID(gid))
      AddRow(pUser->lvUSGroups(), group->Bez, gid, 0);
}

void TMainForm::FillUserEquals(std::int32_t userID) {
  for (std::int32_t uid : fRechteDatei->AssgnList().UserIDsFromUser(userID))
    if (const rights::TFIUser* user = fRechteDatei->UserList().ItemByID(uid))
      AddRow(pUser->lvUsEquals(), user->Bez, uid, 1);
}

void TMainForm::UserListEntered() {
  if (GroupPending()) AskApplyGroup();
  if (UserPending()) AskApplyUser();
  pGroup->hide();
  const auto rows = fLists->lvUser()->selectedItems();
  if (rows.isEmpty())
    pUser->hide();
  else
    SetAktUser(fRechteDatei->UserList().ItemByID(rows.first()->data(0, Qt::UserRole).toInt()));
}

void TMainForm::UserSelected() {
  const auto rows = fLists->lvUser()->selectedItems();
  if (rows.isEmpty()) {
    pUser->hide();
    return;
  }
  SetAktUser(fRechteDatei->UserList().ItemByID(rows.first()->data(0, Qt::UserRole).toInt()));
}

// Shows the user, or an empty panel for a new user when none.
void TMainForm::SetAktUser(rights::TFIUser* user) {
  const std::int32_t id = user ? user->ID : 0;
  pUser->SetNewPassword({});
  ShowPanel(pUser, pUser->bbUsOK());
  pUser->pcUser()->setCurrentIndex(0);
  // Showing the panel moves the focus, which may apply a pending new user and
  // so move the records of the list: the user is looked up again.
  if (user) user = fRechteDatei->UserList().ItemByID(id);
  fAktUser = user;
  pUser->lvUSGroups()->clear();
  pUser->lvUsEquals()->clear();
  ShowUserFields(user);
  EnableUserControls(user);
  const bool pages = user && user->ID != rights::AdministratorID;
  for (int page = 1; page <= 3; ++page) pUser->pcUser()->setTabVisible(page, pages);
  if (!user) SetControl2Focus(pUser->edUsBez());
  ShowSideAnew(true);
}

void TMainForm::ShowUserFields(rights::TFIUser* user) {
  pUser->edUsBez()->setText(user ? QString::fromStdString(user->Bez) : QString());
  pUser->edFunc()->setText(user ? QString::fromStdString(user->Func) : QString());
  pUser->edLogin()->setText(user ? QString::fromStdString(user->Login) : QString());
  pUser->cbLocked()->setChecked(user && user->Locked);
  pUser->cbPWExpired()->setChecked(!user || user->PWExpired);
  if (user) {
    FillUserGroups(user->ID);
    FillUserEquals(user->ID);
  }
}

void TMainForm::EnableUserControls(rights::TFIUser* user) {
  const bool standard = user && (user->ID == rights::AdministratorID || user->ID == rights::TemplateUserID);
  const bool editable = Admin() && !standard;
  for (QWidget* control : {static_cast<QWidget*>(pUser->edUsBez()), static_cast<QWidget*>(pUser->edFunc()),
                           static_cast<QWidget*>(pUser->edLogin()), static_cast<QWidget*>(pUser->cbLocked()),
                           static_cast<QWidget*>(pUser->cbPWExpired())})
    control->setEnabled(editable);
  acDelUser->setEnabled(editable);
  pUser->bbPWChg()->setEnabled(Admin() && (!standard || user->ID == rights::AdministratorID));
}

void TMainForm::UserPageChanged(int index) {
  if (index != kRightsPage || !fUserRefresh || !fAktUser) return;
  fUserRefresh = false;
  if (!fUsRights->MandList()->currentItem()) return;  // the next client row selected loads the tree anyway
  if (fAktMand != 0)
    LoadTreeRights(fUsRights->Tree(), true, fAktMand, fAktUser->ID);
  else
    LoadAllgTreeRights(fUsRights->AllgTree(), true, fAktUser->ID);
}

bool TMainForm::ApplyUser(bool reselect) {
  const bool templateUser = fAktUser && fAktUser->ID == rights::TemplateUserID;
  if (pUser->edLogin()->text().isEmpty() && !templateUser) {
    ui::ShowInfoMessage(QStringLiteral("Geben Sie einen Anmeldenamen ein."));
    return false;
  }
  if (!FieldsStorable(
          {{"Benutzername", pUser->edUsBez()}, {"Funktion", pUser->edFunc()}, {"Anmeldename", pUser->edLogin()}}) ||
      !PasswordStorable(pUser->NewPassword()))
    return false;
  const bool isNew = fAktUser == nullptr;
  rights::TFIUser* user = StoreUserFields();
  if (!user) return false;
  const std::int32_t id = user->ID;
  StoreSideRights(true, id);
  pUser->SetNewPassword({});
  if (!isNew) ShowUserName(*user);
  if (isNew) {
    FillUserList();
    if (fUseTemplate) fRechteDatei->AssRightList().CopyUsRights(2, id);
    ResetUserWatch();
    NewUser();
  }
  ResetUserWatch();
  fModifyed = true;
  if (reselect) {
    const auto rows = fLists->lvUser()->findItems(QStringLiteral("*"), Qt::MatchWildcard);
    for (QTreeWidgetItem* row : rows)
      if (row->data(0, Qt::UserRole).toInt() == id) {
        fLists->lvUser()->setCurrentItem(row);
        break;
      }
  }
  return true;
}

// The current user, or a new one appended to the list, with the panel's
// fields; none when the login is another user's (the second could never sign
// in) or a new administrator password breaks the password rules.
rights::TFIUser* TMainForm::StoreUserFields() {
  rights::TFIUser* user = fAktUser;
  if (LoginTaken(Field(pUser->edLogin()), user ? user->ID : -1)) {
    ui::ShowInfoMessage(
        user ? QStringLiteral("Dieser Anmeldename wird bereits von einem anderen Benutzer verwendet.")
             : QStringLiteral(
                   "Dieser Anmeldename wird bereits verwendet.\rDer Benutzer scheint schon angelegt zu sein."));
    SetControl2Focus(pUser->edLogin());
    return nullptr;
  }
  if (user && user->ID == rights::AdministratorID && !pUser->NewPassword().isEmpty() &&
      !rights::ValidAdmPW(pUser->NewPassword().toStdString())) {
    ui::ShowInfoMessage(QStringLiteral("Das Administratorkennwort entspricht nicht den Passwortregeln."));
    return nullptr;
  }
  if (!user) {
    const std::size_t index = fRechteDatei->UserList().AddItem(rights::TFIUser{});
    user = &fRechteDatei->UserList()[index];
  }
  user->Bez = Field(pUser->edUsBez());
  user->Func = Field(pUser->edFunc());
  user->Login = Field(pUser->edLogin());
  user->PWExpired = pUser->cbPWExpired()->isChecked();
  if (!pUser->NewPassword().isEmpty()) {
    user->Passwd = rights::StoredPassword(*fRechteDatei, pUser->NewPassword().toStdString());
    pUser->cbPWExpired()->setChecked(false);
  }
  user->Locked = pUser->cbLocked()->isChecked();
  return user;
}

// Logins compare without regard to case, as the sign-in does.
bool TMainForm::LoginTaken(const std::string& login, std::int32_t ownID) const {
  return fRechteDatei->UserList().GetIDbyLoginName(login, ownID) >= 0;
}

// An applied user's name and lock in the user list, and the name among the
// group tree's members.
void TMainForm::ShowUserName(const rights::TFIUser& user) {
  const QString name = QString::fromStdString(user.Bez);
  for (int i = 0; i < fLists->lvUser()->topLevelItemCount(); ++i)
    if (QTreeWidgetItem* row = fLists->lvUser()->topLevelItem(i); row->data(0, Qt::UserRole).toInt() == user.ID) {
      row->setText(0, name);
      MarkLocked(row, user.Locked);
    }
  QTreeWidgetItem* root = fLists->trGroups()->topLevelItem(0);
  for (int g = 0; root && g < root->childCount(); ++g)
    for (int m = 0; m < root->child(g)->childCount(); ++m)
      if (root->child(g)->child(m)->data(0, Qt::UserRole).toInt() == user.ID)
        root->child(g)->child(m)->setText(0, name);
}

void TMainForm::AskApplyUser() {
  const QString question = QStringLiteral(
      "Sie haben Rechte des aktuellen Benutzers geändert.\rSollen die Änderungen jetzt übernommen werden?");
  if (ui::ShowMessageDialog(question, ui::mbYes, ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes)
    ApplyUser(false);
  else
    ResetUserWatch();
}

void TMainForm::NewUser() {
  fUseTemplate = false;
  SetAktUser(nullptr);
}

void TMainForm::NewUserFromTemplate() {
  fUseTemplate = true;
  SetAktUser(nullptr);
}

void TMainForm::DelUser() {
  const auto rows = fLists->lvUser()->selectedItems();
  if (rows.isEmpty()) return;
  const std::int32_t id = rows.first()->data(0, Qt::UserRole).toInt();
  // The standard users cannot be deleted, whatever enabled the action.
  if (!Admin() || id == rights::AdministratorID || id == rights::TemplateUserID) return;
  if (!ConfirmDelete(QStringLiteral("Soll der Benutzer „%1“ gelöscht werden?").arg(UserBez(id)))) return;
  ClearPanels();
  fRechteDatei->DeleteUser(id);
  FillGroupTree();
  FillUserList();
  fModifyed = true;
}

// The administrator's password keeps the first-run rules and is entered twice.
void TMainForm::ChangePassword() {
  if (fAktUser && fAktUser->ID == rights::AdministratorID) {
    pUser->SetNewPassword(Dialogs().AskAdmPW());
  } else {
    TLogonData data;
    Dialogs().AskNewPassword(data);
    pUser->SetNewPassword(data.ModalResult == 1 ? data.Passwort : QString());
  }
  if (!pUser->NewPassword().isEmpty()) pUser->cbPWExpired()->setChecked(false);
}

}  // namespace admin
