#pragma once
// TGroupPanel: the group panel, the name, the pages "Mitglieder" and
// "Rechte", and the apply button. It shows, applies, creates and deletes a
// group and edits its members (group_panel.cpp).
#include <QWidget>
#include <cstdint>

#include "rights/rechte_datei.h"
#include "rights/user_index.h"

class QAction;
class QPushButton;

namespace ui {
class TQVEdit;
class TQVListView;
class TQVModifyWatch;
class TQVPageControl;
}  // namespace ui

namespace admin {

class TClientRightsPanel;
class TPanelHost;

// The window's actions the panel runs and enables.
struct TGroupPanelActions {
  QAction* addUsers = nullptr;
  QAction* delUsers = nullptr;
};

class TGroupPanel : public QWidget {
  Q_OBJECT
 public:
  TGroupPanel(const TGroupPanelActions& actions, TPanelHost& host, QWidget* parent = nullptr);

  ui::TQVEdit* edGrBez() const { return fName; }
  ui::TQVPageControl* pcGroups() const { return fPages; }
  QPushButton* bbGrOK() const { return fApply; }
  TClientRightsPanel* Rights() const { return fRights; }

  // The group shown (0: a new one, not yet stored), looked up where it is used.
  std::int32_t GroupID() const { return fGroupID; }
  rights::TFIGroup* Record() const;
  // Shows a stored group, or an empty panel for a new one.
  void ShowGroup(std::int32_t id);
  // Leaves the group: nothing shown, nothing pending.
  void Clear();

  // Edits of the name or the rights not yet applied.
  bool Pending();
  // Offers to apply pending edits; "Nein" shows the stored values again.
  // False when cancellable and the administrator cancelled.
  bool Settle(bool cancellable = false);
  void Apply();
  void Delete();
  void AddUsers();
  void DelUsers();
  // At idle: module boxes the tree follows, the apply button's state.
  void UpdateAtIdle();

 private:
  void ConnectControls();
  void FillMembers();
  void Revert();

  TPanelHost& fHost;
  TGroupPanelActions fActions;
  ui::TQVEdit* fName = nullptr;
  ui::TQVPageControl* fPages = nullptr;
  ui::TQVListView* fMembers = nullptr;
  TClientRightsPanel* fRights = nullptr;
  QPushButton* fApply = nullptr;
  ui::TQVModifyWatch* fWatch = nullptr;
  std::int32_t fGroupID = 0;
  // Members named by number: a group may hold thousands of the file's users.
  rights::TUserIndex fUsers;
};

}  // namespace admin
