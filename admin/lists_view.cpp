/*
 * Builds and fills the window's left column: a vertical splitter with the group tree above a
 * labelled user list. Fill rebuilds both lists from the file with their signals blocked, then
 * reselects by number the user and group selected before. Every row keeps its record's number
 * under Qt::UserRole. The group tree has a single root, group nodes as its children and member
 * nodes below those, and IsGroupNode tells these apart by depth.
 */
#include "admin/lists_view.h"

#include <QBrush>
#include <QFont>
#include <QLabel>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "admin/list_images.h"
#include "admin/panel_parts.h"
#include "ui/list_view.h"

namespace admin {

namespace {

// Shared setup for both lists: flat, read-only and with the header hidden; the caller adds the
// header label and accessible name.
template <class TList>
TList* NewList(const char* name, QWidget* parent) {
  auto* list = new TList(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setHeaderHidden(true);
  list->setRootIsDecorated(false);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return list;
}

// A locked user stays listed, greyed and struck through, and says why.
void MarkLocked(QTreeWidgetItem* row, bool locked) {
  QFont font = row->font(0);
  font.setStrikeOut(locked);
  row->setFont(0, font);
  // An empty brush is the default colour, so the same call serves locked and unlocked rows.
  row->setForeground(0, locked ? QBrush(Qt::gray) : QBrush());
  row->setToolTip(0, locked ? row->text(0) + QStringLiteral(" (Benutzerkonto gesperrt)") : row->text(0));
}

}  // namespace

TUserGroupLists::TUserGroupLists(QWidget* parent) : QSplitter(Qt::Vertical, parent) {
  setObjectName(QStringLiteral("pGrp_Usr"));
  fGroups = NewList<QTreeWidget>("trGroups", this);
  fGroups->setIndentation(19);
  fGroups->setAccessibleName(QStringLiteral("Gruppen"));
  fGroups->setHeaderLabels({QStringLiteral("Gruppen")});  // a hidden header is still read out
  addWidget(fGroups);

  auto* usersBox = new QWidget(this);
  auto* users = new QVBoxLayout(usersBox);
  users->setContentsMargins(0, 0, 0, 0);
  users->setSpacing(2);
  auto* header = new QLabel(QStringLiteral("Benutzer"), usersBox);
  header->setObjectName(QStringLiteral("lbUser"));
  header->setContentsMargins(4, 2, 4, 2);
  users->addWidget(header);
  fUsers = NewList<ui::TQVListView>("lvUser", usersBox);
  fUsers->setAccessibleName(QStringLiteral("Benutzer"));
  fUsers->setHeaderLabels({QStringLiteral("Benutzer")});
  header->setBuddy(fUsers);
  users->addWidget(fUsers, 1);
  addWidget(usersBox);
  // Starting heights of the two panes in pixels: 179 for groups and 400 for users.
  setSizes({179, 400});
}

void TUserGroupLists::Fill(const rights::TRechteDatei& file) {
  // Numbers are taken before the lists are cleared, because clear deletes the selected rows. A
  // number no longer in the file finds no row, and then nothing is reselected.
  const std::int32_t user = SelectedUser();
  const std::int32_t group = SelectedGroup();
  const QSignalBlocker usersBlocked(fUsers);
  const QSignalBlocker groupsBlocked(fGroups);
  FillUsers(file);
  FillGroups(file);
  if (QTreeWidgetItem* row = UserRow(user)) fUsers->setCurrentItem(row);
  if (QTreeWidgetItem* node = GroupNode(group)) fGroups->setCurrentItem(node);
}

void TUserGroupLists::FillUsers(const rights::TRechteDatei& file) {
  fUsers->clear();
  for (const auto& user : file.UserList())
    MarkLocked(AddRecordRow(fUsers, user.Bez, user.ID, UserImageIndex(user.ID)), user.Locked);
}

void TUserGroupLists::FillGroups(const rights::TRechteDatei& file) {
  fGroups->clear();
  // The root is the only top-level item, and GroupNode searches only its direct children.
  auto* root = new QTreeWidgetItem(fGroups, {QStringLiteral("Gruppen")});
  root->setIcon(0, ListImage(0));
  for (const auto& group : file.GroupList()) {
    auto* node = new QTreeWidgetItem(root, {QString::fromStdString(group.Bez)});
    node->setData(0, Qt::UserRole, group.ID);
    node->setIcon(0, ListImage(0));
    // Members appear in the order AssgnList gives for the group; each carries the user's number
    // and the icon of its kind.
    for (std::int32_t uid : file.AssgnList().UserIDsFromGroup(group.ID)) {
      auto* member = new QTreeWidgetItem(node, {UserName(file, uid)});
      member->setData(0, Qt::UserRole, uid);  // member nodes select nothing
      member->setIcon(0, ListImage(UserImageIndex(uid)));
    }
  }
  root->setExpanded(true);
}

std::int32_t TUserGroupLists::SelectedUser() const {
  const auto rows = fUsers->selectedItems();
  // Reads the first selected row, not the current item, so a list with nothing selected answers 0.
  return rows.isEmpty() ? 0 : rows.first()->data(0, Qt::UserRole).toInt();
}

std::int32_t TUserGroupLists::SelectedGroup() const {
  const QTreeWidgetItem* node = fGroups->currentItem();
  // The root and member nodes answer 0 as well, because only a group node passes IsGroupNode.
  return IsGroupNode(node) ? node->data(0, Qt::UserRole).toInt() : 0;
}

bool TUserGroupLists::IsGroupNode(const QTreeWidgetItem* node) {
  // Depth test: the root has no parent, so it fails; a group's parent is the root, which has none,
  // so it passes; a member's parent has a parent, so it fails.
  return node && node->parent() && !node->parent()->parent();
}

QTreeWidgetItem* TUserGroupLists::UserRow(std::int32_t id) const {
  // Id 0 means none and is never searched; the linear scan returns the first row carrying the
  // number.
  for (int i = 0; id != 0 && i < fUsers->topLevelItemCount(); ++i)
    if (fUsers->topLevelItem(i)->data(0, Qt::UserRole).toInt() == id) return fUsers->topLevelItem(i);
  return nullptr;
}

QTreeWidgetItem* TUserGroupLists::GroupNode(std::int32_t id) const {
  QTreeWidgetItem* root = fGroups->topLevelItem(0);
  // Only the root's children are compared, so a user number can never select a member node.
  for (int i = 0; id != 0 && root && i < root->childCount(); ++i)
    if (root->child(i)->data(0, Qt::UserRole).toInt() == id) return root->child(i);
  return nullptr;
}

void TUserGroupLists::SelectUser(std::int32_t id) {
  // An unknown number leaves the current selection as it is.
  if (QTreeWidgetItem* row = UserRow(id)) fUsers->setCurrentItem(row);
}

void TUserGroupLists::SelectGroup(std::int32_t id) {
  if (QTreeWidgetItem* node = GroupNode(id)) fGroups->setCurrentItem(node);
}

}  // namespace admin
