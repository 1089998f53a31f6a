// The user panel at work: showing a user, apply, new and delete, the new
// password, memberships and equivalences.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "admin/client_rights_panel.h"
#include "admin/dialog_service.h"
#include "admin/panel_host.h"
#include "admin/panel_parts.h"
#include "admin/stored_fields.h"
#include "admin/user_view.h"
#include "rights/admin_password.h"
#include "rights/password_protection.h"
#include "rights/standard_users.h"
#include "ui/action_guard.h"
#include "ui/check_buttons.h"
#include "ui/edits.h"
#include "ui/list_view.h"
#include "ui/messages.h"
#include "ui/modify_watch.h"
#include "ui/page_control.h"

namespace admin {

namespace {

// Index of the "Rechte" tab, the third page the constructor adds, after "Anmeldung" and
// "Gruppenmitgliedschaft".
constexpr int kRightsPage = 2;

// The edit's text as std::string through QString::toStdString, which yields UTF-8; the record
// fields are set from this form.
std::string Field(const QLineEdit* edit) { return edit->text().toStdString(); }

// Settle asks this when the watch reports unapplied edits; "\r" breaks the message into two lines.
const QString kApplyQuestion = QStringLiteral(
    "Sie haben Rechte des aktuellen Benutzers geändert.\rSollen die Änderungen jetzt übernommen werden?");

}  // namespace

// The constructor calls this once, after every widget exists. Page changes go through RunGuarded,
// and each relation list enables its delete action only while something in it is selected.
void TUserPanel::ConnectControls() {
  connect(fPages, &QTabWidget::currentChanged, this,
          [this](int index) { ui::RunGuarded([=, this] { PageChanged(index); }); });
  connect(fGroups, &QTreeWidget::itemSelectionChanged, this,
          [this] { fActions.delFromGroups->setEnabled(!fGroups->selectedItems().isEmpty()); });
  connect(fEquals, &QTreeWidget::itemSelectionChanged, this,
          [this] { fActions.delEquivalences->setEnabled(!fEquals->selectedItems().isEmpty()); });
  connect(fChangePassword, &QPushButton::clicked, this, ui::Guarded([this] { ChangePassword(); }));
  connect(fApply, &QPushButton::clicked, this, ui::Guarded([this] { Apply(true); }));
  // The keys may come before the idle update that enables the button.
  AddApplyKeys(this, [this] {
    // Updates first, so the button's enabled state reflects Pending; QAbstractButton::click does
    // nothing on a disabled button.
    UpdateAtIdle();
    fApply->click();
  });
  // The rights panel answers first for its own controls. The password button holds no value, so it
  // counts as changed exactly while a chosen password waits to be applied.
  fWatch->OnChangedCheck = [this](QWidget* control, ui::TWCIsChanged& changed) {
    fRights->AnswerChanged(control, changed);
    if (control == fChangePassword) changed = fNewPassword.isEmpty() ? ui::wcFalse : ui::wcTrue;
  };
  // The rights panel joins this watch and calls the panel's Settle when pending edits must be
  // settled.
  fRights->JoinPanel(*fWatch, [this] { Settle(); });
}

// Null for a new user (ID 0) and for an ID that the open file's user list does not hold.
rights::TFIUser* TUserPanel::Record() const {
  return fUserID != 0 ? fHost.OpenFile().UserList().ItemByID(fUserID) : nullptr;
}

// The pending password and the outdated flag are reset before anything is shown, so Pending starts
// from the stored state. Pages 1 to 3 stay hidden for a new user, because Record gives null, and
// for the administrator, who keeps only "Anmeldung".
void TUserPanel::ShowUser(std::int32_t id) {
  fUserID = id;
  fNewPassword.clear();
  fRightsOutdated = false;
  fPages->setCurrentIndex(0);
  const rights::TFIUser* user = Record();
  ShowFields(user);
  EnableControls(user);
  const bool pages = user && user->ID != rights::AdministratorID;
  for (int page = 1; page <= 3; ++page) fPages->setTabVisible(page, pages);
  fRights->ShowHolder(fUserID);
}

void TUserPanel::NewUser(bool fromTemplate) {
  // Kept until Apply stores the new user, which then gets a copy of the template user's rights.
  fUseTemplate = fromTemplate;
  ShowUser(0);
}

void TUserPanel::Clear() {
  fUserID = 0;
  fNewPassword.clear();
  hide();
  fRights->ShowHolder(0);
}

// With no user the fields are empty, the account is unlocked and the password box is checked as
// expired.
void TUserPanel::ShowFields(const rights::TFIUser* user) {
  fName->setText(user ? QString::fromStdString(user->Bez) : QString());
  fFunction->setText(user ? QString::fromStdString(user->Func) : QString());
  fLogin->setText(user ? QString::fromStdString(user->Login) : QString());
  fLocked->setChecked(user && user->Locked);
  fPWExpired->setChecked(!user || user->PWExpired);
  FillRelations(user ? user->ID : 0);
}

// Both lists are cleared first, so an ID of 0 leaves them empty; assignments whose group or user
// the file does not hold are skipped.
void TUserPanel::FillRelations(std::int32_t id) {
  fGroups->clear();
  fEquals->clear();
  if (id == 0) return;
  const rights::TRechteDatei& file = fHost.OpenFile();
  for (std::int32_t gid : file.AssgnList().GroupIDsFromUser(id))
    if (const rights::TFIGroup* group = file.GroupList().ItemByID(gid)) AddRecordRow(fGroups, group->Bez, gid, 0);
  for (std::int32_t uid : file.AssgnList().UserIDsFromUser(id))
    if (const rights::TFIUser* other = file.UserList().ItemByID(uid)) AddRecordRow(fEquals, other->Bez, uid, 1);
}

// Name, function, login, both boxes and the delete action are editable only when the host is in
// administrator mode, and never for the two standard users. The password button also stays enabled
// for the administrator user. A null user counts as not standard, so a new user is editable. The
// password button's check reads user->ID only when standard is true, which needs a user.
void TUserPanel::EnableControls(const rights::TFIUser* user) {
  const bool standard = user && (user->ID == rights::AdministratorID || user->ID == rights::TemplateUserID);
  const bool editable = fHost.Admin() && !standard;
  for (QWidget* control : std::initializer_list<QWidget*>{fName, fFunction, fLogin, fLocked, fPWExpired})
    control->setEnabled(editable);
  fActions.deleteUser->setEnabled(editable);
  fChangePassword->setEnabled(fHost.Admin() && (!standard || user->ID == rights::AdministratorID));
}

// The stored values again, on the page and client row the administrator is at.
void TUserPanel::Revert() {
  fNewPassword.clear();
  ShowFields(Record());
  fRights->ShowClientAnew();
  // The rights view is shown anew and then its pending state is reset, so the reverted values
  // count as unchanged.
  fRights->ResetPending();
}

bool TUserPanel::Pending() { return fWatch->Initialize() && fWatch->Modified(); }

bool TUserPanel::Settle(bool cancellable) {
  // "Ja" applies without reselecting in the lists; "Nein" reverts.
  return SettlePending(
      Pending(), kApplyQuestion, cancellable, [this] { Apply(false); }, [this] { Revert(); });
}

void TUserPanel::PageChanged(int index) {
  // Reloads only when the rights page is entered for a stored user whose rights were marked
  // outdated; the flag is cleared before the reload.
  if (index != kRightsPage || !fRightsOutdated || fUserID == 0) return;
  fRightsOutdated = false;
  fRights->ShowClientAnew();  // without a client row the next one selected loads the tree anyway
}

void TUserPanel::GroupRightsChanged(std::int32_t groupID) {
  // Only a group the shown user belongs to affects that user's rights page.
  if (fUserID != 0 && fHost.OpenFile().AssgnList().UserInGroup(fUserID, groupID)) fRightsOutdated = true;
}

// Every check runs before anything is stored: a login (the template user may have none), storable
// text in each field and a storable new password. Then come the record, the rights under the
// record's ID and, for a new user, the template copy. After that NewUser(false) shows an empty
// panel for the next user and turns the template copy off.
bool TUserPanel::Apply(bool reselect) {
  const bool templateUser = fUserID == rights::TemplateUserID;
  if (fLogin->text().isEmpty() && !templateUser) {
    ui::ShowInfoMessage(QStringLiteral("Geben Sie einen Anmeldenamen ein."));
    return false;
  }
  if (!FieldsStorable({{"Benutzername", fName}, {"Funktion", fFunction}, {"Anmeldename", fLogin}}) ||
      !PasswordStorable(fNewPassword))
    return false;
  const bool isNew = fUserID == 0;
  rights::TFIUser* user = StoreFields();
  if (!user) return false;
  const std::int32_t id = user->ID;
  fRights->StoreRights(id);
  fNewPassword.clear();
  if (isNew && fUseTemplate) fHost.OpenFile().AssRightList().CopyUsRights(rights::TemplateUserID, id);
  fHost.MarkChanged();
  fHost.RecordsChanged();
  if (isNew) NewUser(false);
  fRights->ResetPending();
  if (reselect) fHost.SelectInLists(true, id);
  return true;
}

// The shown user, or a new one appended to the list, with the panel's
// fields; none when the login is another user's (the second could never sign
// in) or a new administrator password breaks the password rules.
rights::TFIUser* TUserPanel::StoreFields() {
  rights::TFIUser* user = Record();
  // ownID is -1 for a new user, so no record is excluded from the search. Both refusals come
  // before any change, so a refused apply leaves the record and the list as they were.
  if (LoginTaken(Field(fLogin), user ? user->ID : -1)) {
    ui::ShowInfoMessage(
        user ? QStringLiteral("Dieser Anmeldename wird bereits von einem anderen Benutzer verwendet.")
             : QStringLiteral(
                   "Dieser Anmeldename wird bereits verwendet.\rDer Benutzer scheint schon angelegt zu sein."));
    fLogin->setFocus(Qt::OtherFocusReason);
    return nullptr;
  }
  if (user && user->ID == rights::AdministratorID && !fNewPassword.isEmpty() &&
      !rights::ValidAdmPW(fNewPassword.toStdString())) {
    ui::ShowInfoMessage(QStringLiteral("Das Administratorkennwort entspricht nicht den Passwortregeln."));
    return nullptr;
  }
  if (!user) {
    rights::TUserList& users = fHost.OpenFile().UserList();
    // A new record is appended only after both refusals have been passed.
    user = &users[users.AddItem(rights::TFIUser{})];
  }
  user->Bez = Field(fName);
  user->Func = Field(fFunction);
  user->Login = Field(fLogin);
  user->PWExpired = fPWExpired->isChecked();
  // A new password replaces Passwd in the form StoredPassword makes of it with the open file, and
  // the box is then unchecked.
  if (!fNewPassword.isEmpty()) {
    user->Passwd = rights::StoredPassword(fHost.OpenFile(), fNewPassword.toStdString());
    fPWExpired->setChecked(false);
  }
  user->Locked = fLocked->isChecked();
  return user;
}

// Logins compare without regard to case, as the sign-in does.
bool TUserPanel::LoginTaken(const std::string& login, std::int32_t ownID) const {
  // GetIDbyLoginName gives a negative ID when no user other than ownID has this login.
  return fHost.OpenFile().UserList().GetIDbyLoginName(login, ownID) >= 0;
}

void TUserPanel::Delete() {
  // Copied first, because Clear sets fUserID to 0.
  const std::int32_t id = fUserID;
  // The standard users cannot be deleted, whatever enabled the action.
  if (id == 0 || !fHost.Admin() || id == rights::AdministratorID || id == rights::TemplateUserID) return;
  if (!ConfirmDelete(QStringLiteral("Soll der Benutzer „%1“ gelöscht werden?").arg(UserName(fHost.OpenFile(), id))))
    return;
  // The panel is cleared before the record is deleted, so nothing shown still refers to it.
  Clear();
  fHost.OpenFile().DeleteUser(id);
  fHost.MarkChanged();
  fHost.RecordsChanged();
}

// The administrator's password keeps the first-run rules and is entered twice.
void TUserPanel::ChangePassword() {
  // Each call replaces any chosen but unapplied password; a cancelled dialog (ModalResult other
  // than 1) leaves none pending.
  if (fUserID == rights::AdministratorID) {
    fNewPassword = Dialogs().AskAdmPW();
  } else {
    TLogonData entered;
    Dialogs().AskNewPassword(entered);
    fNewPassword = entered.ModalResult == 1 ? entered.Passwort : QString();
  }
  // A newly chosen password is not expired, and the box follows at once.
  if (!fNewPassword.isEmpty()) fPWExpired->setChecked(false);
}

void TUserPanel::AddToGroups() {
  const std::int32_t uid = fUserID;
  if (uid == 0) return;
  rights::TRechteDatei& file = fHost.OpenFile();
  // AddPicked returns how many were added; when none were, nothing is marked changed.
  if (AddPicked(file, false, fGroups, 0, [&](std::int32_t gid) { file.AssgnList().AddUs2Grp(uid, gid); }) == 0) return;
  fHost.MarkChanged();
  fHost.RecordsChanged();
}

void TUserPanel::DelFromGroups() {
  const std::int32_t uid = fUserID;
  if (uid == 0) return;
  rights::TRechteDatei& file = fHost.OpenFile();
  const QString question =
      QStringLiteral("Soll der Benutzer %1 jetzt aus den gewählten Gruppen gelöscht werden?").arg(UserName(file, uid));
  // DelSelected asks the question and reports whether anything was deleted.
  if (!DelSelected(fGroups, question, [&](std::int32_t gid) { file.AssgnList().DeleteUsFromGrp(uid, gid); })) return;
  fHost.MarkChanged();
  fHost.RecordsChanged();
}

void TUserPanel::AddEquivalences() {
  const std::int32_t uid = fUserID;
  if (uid == 0) return;
  rights::TRechteDatei& file = fHost.OpenFile();
  // For equivalences the host is only marked changed; RecordsChanged is not called.
  if (AddPicked(file, true, fEquals, uid, [&](std::int32_t other) { file.AssgnList().AddUsEqui(uid, other); }) > 0)
    fHost.MarkChanged();
}

void TUserPanel::DelEquivalences() {
  const std::int32_t uid = fUserID;
  if (uid == 0) return;
  rights::TRechteDatei& file = fHost.OpenFile();
  const QString question = QStringLiteral("Sollen die gewählten Äquivalenzen für Benutzer %1 jetzt gelöscht werden?")
                               .arg(UserName(file, uid));
  // Same as for groups: marked changed only when DelSelected reports a deletion.
  if (DelSelected(fEquals, question, [&](std::int32_t other) { file.AssgnList().DeleteUsEqui(uid, other); }))
    fHost.MarkChanged();
}

void TUserPanel::UpdateAtIdle() {
  fRights->FollowModuleBoxes();
  // Groups and equivalences can be added only to a stored user.
  fActions.addToGroups->setEnabled(fUserID != 0);
  fActions.addEquivalences->setEnabled(fUserID != 0);
  fApply->setEnabled(Pending());
}

}  // namespace admin
