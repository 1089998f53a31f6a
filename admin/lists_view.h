#pragma once
// TUserGroupLists: the window's left column, the group tree over the user
// list. It shows the file's users and groups; the window reacts to their
// selection.
#include <QSplitter>
#include <cstdint>

#include "rights/rechte_datei.h"

class QTreeWidget;
class QTreeWidgetItem;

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

  // Both lists anew from the file, the selected user and group kept without
  // announcing a change of selection.
  void Fill(const rights::TRechteDatei& file);
  // The selected user's and group's numbers; 0: none.
  std::int32_t SelectedUser() const;
  std::int32_t SelectedGroup() const;
  // Selects the row or node of the record, which shows it.
  void SelectUser(std::int32_t id);
  void SelectGroup(std::int32_t id);
  // Whether a node is a group's, not the root or a member.
  static bool IsGroupNode(const QTreeWidgetItem* node);

 private:
  void FillUsers(const rights::TRechteDatei& file);
  void FillGroups(const rights::TRechteDatei& file);
  QTreeWidgetItem* UserRow(std::int32_t id) const;
  QTreeWidgetItem* GroupNode(std::int32_t id) const;

  QTreeWidget* fGroups = nullptr;
  ui::TQVListView* fUsers = nullptr;
};

}  // namespace admin
