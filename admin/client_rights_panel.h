#pragma once
// TClientRightsPanel: the page "Rechte" of the user and of the group panel,
// one class for both. The client rows on the left; on the right either the
// module boxes with the rights tree and its status bar of the selected client
// or, for the row "--", the general client rights. It loads and stores one
// holder's rights for the selected client.
#include <QSplitter>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "reports/rights_matrix.h"
#include "rights/modules.h"
#include "rights/right_list.h"
#include "ui/modify_watch.h"

class QTreeWidgetItem;

namespace ui {
class TQVListView;
class TQVStatusBar;
}  // namespace ui

namespace admin {

class TPanelHost;
class TRightTree;

// One client of the client list as the window shows it (number and name);
// only 0..254 can hold rights.
using TMandEntry = reports::TMatrixClient;

// Stands for the whole panel of module check boxes inside its panel's tracker.
class TWatchControl : public QWidget {
 public:
  bool Modified() const { return fModified; }
  void SetModified(bool value) { fModified = value; }
  void Reset() { fModified = false; }

 private:
  bool fModified = false;
};

class TClientRightsPanel : public QSplitter {
  Q_OBJECT
 public:
  // user: the user panel's page (object names "Us"/"USAllg"), else the group's.
  TClientRightsPanel(bool user, TPanelHost& host, QWidget* parent = nullptr);

  bool User() const { return fUser; }
  ui::TQVListView* MandList() const { return fMandList; }
  QWidget* MandRI() const { return fMandRI; }
  QWidget* Projects() const { return fProjects; }
  TRightTree* Tree() const { return fTree; }
  ui::TQVStatusBar* StatusBar() const { return fStatusBar; }

  // Lets the tracker of the panel that holds this page watch it: the module
  // boxes through a marker, the trees by their own flag. settle: offers to
  // apply the panel's pending edits, run before another client is shown.
  void JoinPanel(ui::TQVModifyWatch& panelWatch, std::function<void()> settle);
  // The tracker's question about one of this page's user controls.
  void AnswerChanged(const QWidget* control, ui::TWCIsChanged& changed) const;

  // Start-up: the client rows and the catalog the trees are built from.
  void FillClients(const std::vector<TMandEntry>& clients);
  void LoadCatalog(const rights::TRightList& catalog);

  // A user or group shown anew (0: a new one), without a client row and
  // without pending edits.
  void ShowHolder(std::int32_t id);
  // The stored rights of the selected client again, the tree's edits dropped.
  void ShowClientAnew();
  // Whether a client row is selected, and its number.
  bool HasClient() const { return fHasClient; }
  std::uint8_t Client() const { return fClient; }
  // Stores the modules and rights shown for the selected client as id's;
  // false without a client row.
  bool StoreRights(std::int32_t id);
  // At idle: when a module box was ticked, the tree follows.
  void FollowModuleBoxes();
  // The window's module view filter changed.
  void SetViewFilter(const rights::TModulesStr& filter);
  // The page shows nothing pending.
  void ResetPending();

 signals:
  // Another client row became current (none: current is null).
  void ClientChanged(QTreeWidgetItem* current);

 private:
  QWidget* BuildMandRights(QWidget* parent);
  QWidget* BuildAllgRights(QWidget* parent);
  void MandSelected(QTreeWidgetItem* current, QTreeWidgetItem* previous);
  void ShowMandRights();
  void ShowAllgRights();
  void LoadTreeRights();
  void LoadAllgTreeRights();
  void LoadRights(TRightTree* tree, const rights::IntList& stored);
  rights::TModulesStr ShownModules() const;

  bool fUser;
  TPanelHost& fHost;
  ui::TQVListView* fMandList = nullptr;
  QWidget* fMandRI = nullptr;
  QWidget* fAllgMandRI = nullptr;
  QWidget* fProjects = nullptr;
  TRightTree* fTree = nullptr;
  TRightTree* fAllgTree = nullptr;
  ui::TQVStatusBar* fStatusBar = nullptr;
  QWidget* fLegend = nullptr;
  ui::TQVModifyWatch* fProjectsWatch = nullptr;
  ui::TQVModifyWatch* fPanelWatch = nullptr;
  std::function<void()> fSettle;
  std::unique_ptr<TWatchControl> fMarker = std::make_unique<TWatchControl>();
  std::int32_t fHolderID = 0;
  bool fHasClient = false;
  std::uint8_t fClient = 0;
};

}  // namespace admin
