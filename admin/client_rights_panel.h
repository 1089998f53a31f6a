#pragma once
// TClientRightsPanel: the page "Rechte" of the user and of the group panel,
// one class for both. The client rows on the left; on the right either the
// module boxes with the rights tree and its status bar of the selected client
// or, for the row "--", the general client rights. It owns these controls;
// what they show is loaded by the window, which knows the rights file.
#include <QSplitter>

class QTreeWidgetItem;

namespace ui {
class TQVListView;
class TQVStatusBar;
}  // namespace ui

namespace admin {

class TRightTree;

class TClientRightsPanel : public QSplitter {
  Q_OBJECT
 public:
  // user: the user panel's page (object names "Us"/"USAllg"), else the group's.
  explicit TClientRightsPanel(bool user, QWidget* parent = nullptr);

  bool User() const { return fUser; }
  ui::TQVListView* MandList() const { return fMandList; }
  QWidget* MandRI() const { return fMandRI; }
  QWidget* AllgMandRI() const { return fAllgMandRI; }
  QWidget* Projects() const { return fProjects; }
  TRightTree* Tree() const { return fTree; }
  TRightTree* AllgTree() const { return fAllgTree; }
  ui::TQVStatusBar* StatusBar() const { return fStatusBar; }

 signals:
  // Another client row became current (none: current is null).
  void MandChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);

 private:
  QWidget* BuildMandRights(QWidget* parent);
  QWidget* BuildAllgRights(QWidget* parent);

  bool fUser;
  ui::TQVListView* fMandList = nullptr;
  QWidget* fMandRI = nullptr;
  QWidget* fAllgMandRI = nullptr;
  QWidget* fProjects = nullptr;
  TRightTree* fTree = nullptr;
  TRightTree* fAllgTree = nullptr;
  ui::TQVStatusBar* fStatusBar = nullptr;
};

}  // namespace admin
