#include "admin/lists_view.h"

#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/list_view.h"

namespace admin {

namespace {

template <class TList>
TList* NewList(const char* name, QWidget* parent) {
  auto* list = new TList(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setHeaderHidden(true);
  list->setRootIsDecorated(false);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return list;
}

}  // namespace

TUserGroupLists::TUserGroupLists(QWidget* parent) : QSplitter(Qt::Vertical, parent) {
  setObjectName(QStringLiteral("pGrp_Usr"));
  fGroups = NewList<QTreeWidget>("trGroups", this);
  fGroups->setIndentation(19);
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
  users->addWidget(fUsers, 1);
  addWidget(usersBox);
  setSizes({179, 400});
}

}  // namespace admin
