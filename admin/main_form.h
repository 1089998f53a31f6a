#pragma once
// TMainForm: the administration window. It owns the open rights file and the
// rights catalog for the whole run, the actions and their enabling, start-up,
// save, reload and close, and routes between the lists and the panels
// (lists_view.h, user_view.h, group_view.h), which do the editing and reach
// the window through TPanelHost (panel_host.h). Its members are spread over
// files by concern: layout, actions, start-up, save and close, reports.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "admin/client_rights_panel.h"
#include "admin/panel_host.h"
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
class QTreeWidgetItem;

namespace ui {
class TQVModifyWatch;
}  // namespace ui

namespace admin {

class TClientRightsPanel;
class TGroupPanel;
class TRightTree;
class TUserGroupLists;
class TUserPanel;
struct TLogonData;

class TMainForm : public ui::TSavePosForm, private TPanelHost {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // The state the panels work on; tests read it.
  std::int32_t LoggedOnUserID() const { return fLoggedOnUserID; }
  bool Admin() const override { return fLoggedOnUserID == rights::AdministratorID; }
  rights::TRechteDatei* RechteDatei() const { return fRechteDatei.get(); }
  rights::TFIUser* AktUser() const;
  rights::TFIGroup* AktGroup() const;
  // The client row selected in the shown panel.
  std::uint8_t AktMand() const;
  // The file holds changes not yet saved.
  bool Modifyed() const { return fFileChanged; }
  // The user panel's rights are reloaded when its page "Rechte" is next shown.
  bool UserRefresh() const;
  // The cost of the hashes made when passwords are switched to protected; tests choose a low one.
  void SetPasswordIterations(std::uint32_t value) { fPasswordIterations = value; }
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
  // TPanelHost
  rights::TRechteDatei& OpenFile() override { return *fRechteDatei; }
  void MarkChanged() override { fFileChanged = true; }
  void RecordsChanged() override;
  void GroupRightsChanged(std::int32_t groupID) override;
  void SelectInLists(bool user, std::int32_t id) override;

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
  void OnAction(QAction* action, const std::function<void()>& handler);

  // main_layout.cpp
  void BuildLayout();
  QWidget* BuildFilterBar();
  QWidget* BuildLeftColumn();
  QWidget* BuildPanels(QWidget* parent);
  void SetHelpContexts();

  // startup.cpp
  bool OpenRightsFile();
  bool ReadExisting(rights::TRechteDatei& file, bool firstRun);
  bool WriteFirstFile(rights::TRechteDatei& file, const QString& admPW);
  bool SignIn();
  void LogonCheck(const TLogonData& attempt, bool& success, bool& brk);
  void ReadClientList();
  void LoadCatalog();

  // main_form.cpp: routing between the lists and the panels.
  void UserListEntered();
  void UserSelected();
  void GroupTreeEntered();
  void GroupNodeSelected();
  void ShowNewUser(bool fromTemplate);
  void ShowNewGroup();
  void SettlePanels();
  void ViewFilterChanged();
  void ShowStateInTitle();
  // Shows the user or the group panel with its apply button as the default.
  void ShowPanel(QWidget* panel, QPushButton* apply);
  // After an apply the focus stays in the panel: on the first usable field.
  void KeepFocusIn(QWidget* panel, QPushButton* apply, std::initializer_list<QWidget*> fields);

  // save_close.cpp
  void Save();
  bool SettlePanelsForSave();
  bool ConfirmOverwrite();
  bool WriteFile();
  void Reload();
  void ReloadFile();
  void ClearPanels();
  void ToggleRightsActive();
  void DomainSettings();
  void ShowInfo();
  void ShowHelp();

  // report_update_actions.cpp: the reports and the program update.
  void PrintRightList();
  void PrintUserRights();
  void ShowRightsMatrix();
  void ProgramUpdate();
  void UpdatePrintUsRights(QTreeWidgetItem* clientRow);
  void UpdateSpecialActions();

  // history_action.cpp: "Änderungsprotokoll …" and the restore of a kept version.
  void ShowHistory();
  bool MayRestore();
  bool RestoreVersion(std::int32_t version, std::int64_t seq);

  // protect_passwords_action.cpp: "Passwörter geschützt speichern …".
  void ProtectPasswords();

  // State.
  std::int32_t fLoggedOnUserID = -1;
  std::unique_ptr<rights::TRechteDatei> fRechteDatei;
  std::unique_ptr<rights::TRightList> fRightList;
  std::vector<TMandEntry> fMandList;
  // Set where a change is stored in the file, cleared by writing or reading it.
  bool fFileChanged = false;
  std::uint32_t fPasswordIterations = rights::DefaultPasswordIterations;
  int fExitCode = 0;
  int fFailedSignIns = 0;

  // Actions.
  QAction* acSave = nullptr;
  QAction* acReload = nullptr;
  QAction* acRightsActive = nullptr;
  QAction* acDomainSettings = nullptr;
  QAction* acListe = nullptr;
  QAction* acHistory = nullptr;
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
  TUserPanel* pUser = nullptr;
  TGroupPanel* pGroup = nullptr;
  QMenu* pmUsRights = nullptr;
  QMenu* pmGrRights = nullptr;

  // Change trackers.
  ui::TQVModifyWatch* mwProjects = nullptr;
};

}  // namespace admin
