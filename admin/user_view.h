#pragma once
// TUserPanel: the user panel, name and function, the pages "Anmeldung",
// "Gruppenmitgliedschaft", "Rechte" and "Rechteäquivalenz zu", and the apply
// button. It shows, applies, creates and deletes a user and edits its
// memberships and equivalences (user_panel.cpp).
#include <QString>
#include <QWidget>
#include <cstdint>

#include "rights/rechte_datei.h"

class QAction;
class QPushButton;

namespace ui {
class TQVCheckBox;
class TQVEdit;
class TQVListView;
class TQVModifyWatch;
class TQVPageControl;
}  // namespace ui

namespace admin {

class TClientRightsPanel;
class TPanelHost;

// The window's actions the panel runs and enables.
struct TUserPanelActions {
  QAction* addToGroups = nullptr;
  QAction* delFromGroups = nullptr;
  QAction* addEquivalences = nullptr;
  QAction* delEquivalences = nullptr;
  QAction* deleteUser = nullptr;
};

class TUserPanel : public QWidget {
  Q_OBJECT
 public:
  TUserPanel(const TUserPanelActions& actions, TPanelHost& host, QWidget* parent = nullptr);

  ui::TQVEdit* edUsBez() const { return fName; }
  ui::TQVEdit* edFunc() const { return fFunction; }
  ui::TQVPageControl* pcUser() const { return fPages; }
  QPushButton* bbUsOK() const { return fApply; }
  TClientRightsPanel* Rights() const { return fRights; }

  // The user shown (0: a new one, not yet stored), looked up where it is used.
  std::int32_t UserID() const { return fUserID; }
  rights::TFIUser* Record() const;
  // Shows a stored user, or an empty panel for a new one.
  void ShowUser(std::int32_t id);
  void NewUser(bool fromTemplate);
  // Leaves the user: nothing shown, nothing pending.
  void Clear();

  // Edits not yet applied: fields, relations pages excepted, rights, password.
  bool Pending();
  // Offers to apply pending edits; "Nein" shows the stored values again.
  // False when cancellable and the administrator cancelled.
  bool Settle(bool cancellable = false);
  bool Apply(bool reselect);
  void Delete();
  void ChangePassword();
  void AddToGroups();
  void DelFromGroups();
  void AddEquivalences();
  void DelEquivalences();

  // A group's rights changed: the page "Rechte" reloads when next shown.
  void GroupRightsChanged(std::int32_t groupID);
  bool RightsOutdated() const { return fRightsOutdated; }
  // At idle: module boxes the tree follows, the apply button's state.
  void UpdateAtIdle();

  // The password chosen with "Passwort ändern" and not yet applied; empty: none.
  const QString& NewPassword() const { return fNewPassword; }

 private:
  QWidget* BuildHead();
  QWidget* BuildLogonPage();
  void ConnectControls();
  void ShowFields(const rights::TFIUser* user);
  void EnableControls(const rights::TFIUser* user);
  void FillRelations(std::int32_t id);
  void Revert();
  void PageChanged(int index);
  rights::TFIUser* StoreFields();
  bool LoginTaken(const std::string& login, std::int32_t ownID) const;

  TPanelHost& fHost;
  TUserPanelActions fActions;
  ui::TQVEdit* fName = nullptr;
  ui::TQVEdit* fFunction = nullptr;
  ui::TQVPageControl* fPages = nullptr;
  ui::TQVCheckBox* fLocked = nullptr;
  ui::TQVCheckBox* fPWExpired = nullptr;
  ui::TQVEdit* fLogin = nullptr;
  QPushButton* fChangePassword = nullptr;
  ui::TQVListView* fGroups = nullptr;
  ui::TQVListView* fEquals = nullptr;
  TClientRightsPanel* fRights = nullptr;
  QPushButton* fApply = nullptr;
  ui::TQVModifyWatch* fWatch = nullptr;
  QString fNewPassword;
  std::int32_t fUserID = 0;
  bool fUseTemplate = false;
  bool fRightsOutdated = false;
};

}  // namespace admin
