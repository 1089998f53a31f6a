#pragma once
// TMainForm: the administration window. It owns the open rights file and the
// rights catalog for the whole run, the actions, and the operations on users
// and groups; the controls live in panel widgets (lists_view.h, user_view.h,
// group_view.h, client_rights_panel.h). Its members are spread over files by
// concern: layout, actions, start-up, client rights, user panel, group panel,
// save and close.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "reports/rights_matrix.h"
#include "rights/password_hash.h"
#include "rights/rechte_datei.h"
#include "rights/standard_users.h"
#include "clients/paths.h"
#include "rights/right_list.h"
#include "ui/save_pos_form.h"

class QAction;
class QMenu;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class TQVModifyWatch;
}  // namespace ui

namespace admin {

class TClientRightsPanel;
class TGroupPanel;
class TWatchControl;
class TRightTree;
class TUserGroupLists;
class TUserPanel;
struct TLogonData;

// One client of the client list as the window shows it (number and name);
// only 0..254 can hold rights.
using TMandEntry = reports::TMatrixClient;

// The page "Rechte" of the user or the group panel with the trackers it feeds.
struct TPanelSide {
  TClientRightsPanel* Rights = nullptr;
  ui::TQVModifyWatch* ProjectsWatch = nullptr;
  ui::TQVModifyWatch* PanelWatch = nullptr;
  TWatchControl* Marker = nullptr;
};

class TMainForm : public ui::TSavePosForm {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // The state the panels work on; tests read it.
  std::int32_t LoggedOnUserID() const { return fLoggedOnUserID; }
  bool Admin() const { return fLoggedOnUserID == rights::AdministratorID; }
  rights::TRechteDatei* RechteDatei() const { return fRechteDatei.get(); }
  rights::TFIUser* AktUser() const { return fAktUser; }
  rights::TFIGroup* AktGroup() const { return fAktGroup; }
  std::uint8_t AktMand() const { return fAktMand; }
  bool Modifyed() const { return fModifyed; }
  // The cost of the hashes made when passwords are switched to protected; tests choose a low one.
  void SetPasswordIterations(std::uint32_t value) { fPasswordIterations = value; }
  bool UserRefresh() const { return fUserRefresh; }
  // Why the window closed at start-up (admin/exit_codes.h); 0 otherwise.
  int ExitCode() const { return fExitCode; }
  QString RightsFileName() const;

  // Deferred start-up, run once at the first idle moment.
  void StartUp();

 protected:
  void ActionUpdate() override;
  bool CanClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // main_actions.cpp
  QAction* NewAction(const char* name, const QString& caption, const QString& hint = {}, int tag = 0);
  void CreateActions();
  void SetActionImages();
  void ConnectActions();
  void CreateMenus();
  QToolBar* CreateToolBar();
  void CreatePopupMenus();
  QMenu* TreePopup(const char* name, TRightTree* tree, bool user);
  void BeforeAction(QAction* action);
  void OnAction(QAction* action, void (TMainForm::*handler)());

  // main_layout.cpp
  void BuildLayout();
  QWidget* BuildFilterBar();
  QWidget* BuildLeftColumn();
  void BuildTrackers();
  void SetHelpContexts();

  // startup.cpp
  bool OpenRightsFile();
  bool ReadExisting(rights::TRechteDatei& file, bool firstRun);
  bool WriteFirstFile(rights::TRechteDatei& file, const QString& admPW);
  bool SignIn();
  void LogonCheck(const TLogonData& data, bool& success, bool& brk);
  void ReadClientList();
  void FillMandList(QTreeWidget* view);
  void LoadCatalog();

  // client_rights.cpp
  void FillAllgRights(TRightTree* tree);
  void LoadTreeRights(TRightTree* tree, bool user, std::uint8_t mandant, std::int32_t id);
  void LoadAllgTreeRights(TRightTree* tree, bool user, std::int32_t id);
  std::unique_ptr<rights::TUpdList> AllgUpdateList(const TRightTree* tree) const;
  TPanelSide Side(bool user) const;
  std::int32_t SideID(bool user) const;
  void MandSelected(bool user, QTreeWidgetItem* current, QTreeWidgetItem* previous);
  void ShowMandRights(const TPanelSide& side);
  void ShowAllgRights(const TPanelSide& side);
  bool StoreSideRights(bool user, std::int32_t id);
  void ProjectsChanged(bool isUser, bool askFirst);
  void ResetWatch(bool user);
  void ResetUserWatch() { ResetWatch(true); }
  void ResetGroupWatch() { ResetWatch(false); }
  void ShowSideAnew(bool user);
  void ViewFilterChanged();
  static void ReselectRow(QTreeWidget* view);

  // user_panel.cpp (the controls: user_view.h)
  QWidget* BuildUserPanel();

  // user_panel.cpp
  void SetAktUser(rights::TFIUser* user);
  void ShowUserFields(rights::TFIUser* user);
  void EnableUserControls(rights::TFIUser* user);
  void FillUserList();
  void FillUserGroups(std::int32_t userID);
  void FillUserEquals(std::int32_t userID);
  void UserListEntered();
  void UserSelected();
  void UserPageChanged(int index);
  bool ApplyUser(bool reselect);
  rights::TFIUser* StoreUserFields();
  bool LoginTaken(const std::string& login, std::int32_t ownID) const;
  void ShowUserName(const rights::TFIUser& user);
  void AskApplyUser();
  void NewUser();
  void NewUserFromTemplate();
  void DelUser();
  void ChangePassword();
  void AddUserToGroups();
  void DelUserFromGroups();
  void AddEquivalences();
  void DelEquivalences();

  // group_panel.cpp (the controls: group_view.h)
  QWidget* BuildGroupPanel();
  TClientRightsPanel* BuildRightsPage(bool user);
  void SetAktGroup(rights::TFIGroup* group);
  void FillGroupTree();
  void FillGroupUsers(std::int32_t groupID);
  void GroupTreeEntered();
  void GroupNodeSelected();
  void ApplyGroup();
  void SelectGroupNode(std::int32_t groupID);
  void AskApplyGroup();
  void NewGroup();
  void DelGroup();
  void AddGroupUsers();
  void DelGroupUsers();

  // save_close.cpp
  void Save();
  bool SettlePanelsForSave();
  bool ConfirmOverwrite();
  bool ChangedOnDisk() const;
  bool WriteFile();
  void Reload();
  void ReloadFile();
  void ClearPanels();
  void ToggleRightsActive();
  void DomainSettings();
  void ShowInfo();
  void ShowHelp();
  void CloseWindow() { close(); }

  // report_update_actions.cpp: the reports and the program update.
  void PrintRightList();
  void PrintUserRights();
  void ShowRightsMatrix();
  void ProgramUpdate();
  void UpdatePrintUsRights(QTreeWidgetItem* clientRow);
  void UpdateSpecialActions();

  // protect_passwords_action.cpp: "Passwörter geschützt speichern …".
  void ProtectPasswords();

  // relations.cpp: memberships and equivalences, stored at once.
  std::size_t AddPicked(bool users, QTreeWidget* list, std::int32_t toUser,
                        const std::function<void(std::int32_t id)>& store);
  bool DelSelected(QTreeWidget* list, const QString& question, const std::function<void(std::int32_t id)>& remove);
  QTreeWidgetItem* AddRow(QTreeWidget* list, const std::string& caption, std::int32_t id, int image);
  QString UserBez(std::int32_t id) const;
  bool ConfirmDelete(const QString& question);

  bool UserPending();
  bool GroupPending();
  void HidePanels();
  void ShowStateInTitle();
  // Shows the user or the group panel with its apply button as the default.
  void ShowPanel(QWidget* panel, QPushButton* apply);
  // After an apply the focus stays in the panel: on the first usable field.
  void KeepFocusIn(QWidget* panel, QPushButton* apply, std::initializer_list<QWidget*> fields);
  std::vector<std::int32_t> SelectedIDs(QTreeWidget* list) const;
  std::vector<std::int32_t> RowIDs(const QTreeWidget* list) const;

  // State.
  std::int32_t fLoggedOnUserID = -1;
  std::unique_ptr<rights::TRechteDatei> fRechteDatei;
  rights::TFIGroup* fAktGroup = nullptr;
  rights::TFIUser* fAktUser = nullptr;
  bool fUseTemplate = false;
  std::unique_ptr<rights::TRightList> fRightList;
  std::vector<TMandEntry> fMandList;
  std::uint8_t fAktMand = 0;
  bool fModifyed = false;
  std::uint32_t fPasswordIterations = rights::DefaultPasswordIterations;
  bool fUserRefresh = false;
  int fExitCode = 0;
  int fFailedSignIns = 0;

  // Actions.
  QAction* acSave = nullptr;
  QAction* acReload = nullptr;
  QAction* acRightsActive = nullptr;
  QAction* acDomainSettings = nullptr;
  QAction* acListe = nullptr;
  QAction* acClose = nullptr;
  QAction* acNewUser = nullptr;
  QAction* acNewUsfromTemplate = nullptr;
  QAction* acDelUser = nullptr;
  QAction* acPrintUsRights = nullptr;
  QAction* acNewGroup = nullptr;
  QAction* acDelGroup = nullptr;
  QAction* acInetUpd = nullptr;
  QAction* acRightsMatrix = nullptr;
  QAction* acProtectPasswords = nullptr;
  QAction* acHelp = nullptr;
  QAction* acInfo = nullptr;
  QAction* acGRUSAdd = nullptr;
  QAction* acGRUSDel = nullptr;
  QAction* acUsGrAdd = nullptr;
  QAction* acUsGrDel = nullptr;
  QAction* acUsEqAdd = nullptr;
  QAction* acUsEqDel = nullptr;

  // Controls.
  QWidget* pProjects = nullptr;
  TUserGroupLists* fLists = nullptr;
  QWidget* pRightClient = nullptr;
  // The pages "Rechte" of the user and of the group panel.
  TClientRightsPanel* fUsRights = nullptr;
  TClientRightsPanel* fGrRights = nullptr;
  TUserPanel* pUser = nullptr;
  TGroupPanel* pGroup = nullptr;
  QMenu* pmUsRights = nullptr;
  QMenu* pmGrRights = nullptr;

  // Change trackers.
  ui::TQVModifyWatch* mwProjects = nullptr;
};

}  // namespace admin
