#pragma once
// TUserGroupLists: the window's left column, the group tree over the user
// list. The window fills both and reacts to their selection.
#include <QSplitter>

class QTreeWidget;

namespace ui {
class TQVListView;
}

namespace admin {

class TUserGroupLists : public QSplitter {
  Q_OBJECT
 public:
  explicit TUserGroupLists(QWidget* parent = nullptr);

  // "Gruppen" with one node per group and, below it, one per member.
  QTreeWidget* trGroups() const { return fGroups; }
  ui::TQVListView* lvUser() const { return fUsers; }

 private:
  QTreeWidget* fGroups = nullptr;
  ui::TQVListView* fUsers = nullptr;
};

}  // namespace admin
