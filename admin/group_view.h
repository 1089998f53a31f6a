#pragma once
// TGroupPanel: the group panel's controls, the name, the pages "Mitglieder"
// and "Rechte", and the apply button. The window fills and applies them.
#include <QWidget>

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

class TGroupPanel : public QWidget {
  Q_OBJECT
 public:
  // addUsers, delUsers: the actions of the member list's tool bar.
  TGroupPanel(QAction* addUsers, QAction* delUsers, TClientRightsPanel* rights, QWidget* parent = nullptr);

  ui::TQVEdit* edGrBez() const { return fName; }
  ui::TQVPageControl* pcGroups() const { return fPages; }
  ui::TQVListView* lvGrUsers() const { return fMembers; }
  QPushButton* bbGrOK() const { return fApply; }
  // The panel's change tracker, the page "Rechte" included.
  ui::TQVModifyWatch* Watch() const { return fWatch; }

 private:
  ui::TQVEdit* fName = nullptr;
  ui::TQVPageControl* fPages = nullptr;
  ui::TQVListView* fMembers = nullptr;
  QPushButton* fApply = nullptr;
  ui::TQVModifyWatch* fWatch = nullptr;
};

}  // namespace admin
