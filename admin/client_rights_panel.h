#pragma once
// TClientRightsPanel: the page "Rechte" of the user and of the group panel,
// one class for both. The client rows on the left; on the right either the
// module boxes with the rights tree and its status bar of the selected client
// or, for the row "--", the general client rights. It owns these controls;
// what they show is loaded by the window, which knows the rights file.
#include <QSplitter>
#include <memory>

#include "ui/modify_watch.h"

class QTreeWidgetItem;

namespace ui {
class TQVListView;
class TQVStatusBar;
}  // namespace ui

namespace admin {

class TRightTree;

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
  explicit TClientRightsPanel(bool user, QWidget* parent = nullptr);

  bool User() const { return fUser; }
  ui::TQVListView* MandList() const { return fMandList; }
  QWidget* MandRI() const { return fMandRI; }
  QWidget* AllgMandRI() const { return fAllgMandRI; }
  QWidget* Projects() const { return fProjects; }
  TRightTree* Tree() const { return fTree; }
  TRightTree* AllgTree() const { return fAllgTree; }
  ui::TQVStatusBar* StatusBar() const { return fStatusBar; }

  // The module boxes' own tracker; their changes reach the panel's tracker
  // only through the marker.
  ui::TQVModifyWatch* ProjectsWatch() const { return fProjectsWatch; }
  TWatchControl* Marker() const { return fMarker.get(); }
  // Lets the tracker of the panel that holds this page watch it: the module
  // boxes through the marker, the trees by their own flag.
  void JoinTracker(ui::TQVModifyWatch& panelWatch);
  // The tracker's question about one of this page's user controls.
  void AnswerChanged(const QWidget* control, ui::TWCIsChanged& changed) const;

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
  ui::TQVModifyWatch* fProjectsWatch = nullptr;
  std::unique_ptr<TWatchControl> fMarker = std::make_unique<TWatchControl>();
};

}  // namespace admin
