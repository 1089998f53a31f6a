// The group side: the group tree, showing a group, apply, new and delete.
#include <QAction>
#include <QPushButton>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "admin/user_view.h"
#include "admin/client_rights_panel.h"
#include "admin/group_view.h"
#include "admin/list_images.h"
#include "admin/lists_view.h"
#include "admin/main_form.h"
#include "admin/stored_fields.h"
#include "admin/right_tree.h"
#include "rights/user_index.h"
#include "ui/action_guard.h"
#include "ui/list_view.h"
#include "ui/edits.h"
#include "ui/messages.h"
#include "ui/modify_watch.h"
#include "ui/page_control.h"

namespace admin {

namespace {

bool IsGroupNode(const QTreeWidgetItem* node) { return node && node->parent() && !node->parent()->parent(); }

}  // namespace

QWidget* TMainForm::BuildGroupPanel() {
  pGroup = new TGroupPanel(acGRUSAdd, acGRUSDel, BuildRightsPage(false), this);
  connect(pGroup->bbGrOK(), &QPushButton::clicked, this, ui::Guarded([this] {
            ApplyGroup();
            KeepFocusIn(pGroup, pGroup->bbGrOK(), {pGroup->edGrBez(), pGroup->pcGroups()});
          }));
  connect(pGroup->lvGrUsers(), &QTreeWidget::itemSelectionChanged, this,
          [this] { acGRUSDel->setEnabled(!pGroup->lvGrUsers()->selectedItems().isEmpty()); });
  return pGroup;
}

void TMainForm::FillGroupTree() {
  const QSignalBlocker blocker(fLists->trGroups());
  fLists->trGroups()->clear();
  auto* root = new QTreeWidgetItem(fLists->trGroups(), {QStringLiteral("Gruppen")});
  root->setIcon(0, ListImage(0));
  // Members gathered in one pass and named through the number index: a walk
  // over the assignments per group and over the users per member grew with
  // the square of the file.
  const auto members = fRechteDatei->AssgnList().MembersByGroup();
  rights::TUserIndex users;
  for (const auto& group : fRechteDatei->GroupList()) {
    auto* node = new QTreeWidgetItem(root, {QString::fromStdString(group.Bez)});
    node->setData(0, Qt::UserRole, group.ID);
    node->setIcon(0, ListImage(0));
    const auto groupMembers = members.find(group.ID);
    if (groupMembers == members.end()) continue;
    for (std::int32_t uid : groupMembers->second) {
      const rights::TFIUser* user = users.ByID(fRechteDatei->UserList(), uid);
      auto* member = new QTreeWidgetItem(node, {user ? QString::fromStdString(user->Bez) : QString()});
      member->setData(0, Qt::UserRole, uid);  // only to rename it; member nodes select nothing
      member->setIcon(0, ListImage(UserImageIndex(uid)));
    }
  }
  root->setExpanded(true);
}

void TMainForm::FillGroupUsers(std::int32_t groupID) {
  for (std::int32_t uid : fRechteDatei->AssgnList().UserIDsFromGroup(groupID))
    AddRow(pGroup->lvGrUsers(), UserBez(uid).toStdString(), uid, UserImageIndex(uid));
}

void TMainForm::GroupTreeEntered() {
  if (GroupPending()) AskApplyGroup();
  if (UserPending()) AskApplyUser();
  pUser->hide();
  GroupNodeSelected();
}

void TMainForm::GroupNodeSelected() {
  // The panel shows exactly while a group node is selected.
  QTreeWidgetItem* node = fLists->trGroups()->currentItem();
  if (!IsGroupNode(node)) {
    pGroup->hide();
    return;
  }
  SetAktGroup(fRechteDatei->GroupList().ItemByID(node->data(0, Qt::UserRole).toInt()));
}

void TMainForm::SetAktGroup(rights::TFIGroup* group) {
  fAktGroup = group;
  ShowPanel(pGroup, pGroup->bbGrOK());
  pGroup->pcGroups()->setCurrentIndex(0);
  pGroup->lvGrUsers()->clear();
  pGroup->edGrBez()->setText(group ? QString::fromStdString(group->Bez) : QString());
  if (group) FillGroupUsers(group->ID);
  pGroup->pcGroups()->setTabVisible(1, group != nullptr);
  pGroup->edGrBez()->setEnabled(Admin());
  SetControl2Focus(pGroup->edGrBez());
  ShowSideAnew(false);
}

void TMainForm::ApplyGroup() {
  if (!FieldsStorable({{"Bezeichnung", pGroup->edGrBez()}})) return;
  rights::TFIGroup* group = fAktGroup;
  if (!group) {
    const std::size_t index = fRechteDatei->GroupList().AddItem(rights::TFIGroup{});
    group = &fRechteDatei->GroupList()[index];
  }
  group->Bez = pGroup->edGrBez()->text().toStdString();
  const std::int32_t id = group->ID;
  StoreSideRights(false, id);
  fGrRights->AllgTree()->SetModifyed(false);
  fGrRights->Tree()->SetModifyed(false);
  ResetGroupWatch();
  FillGroupTree();
  if (fAktUser && fRechteDatei->AssgnList().UserInGroup(fAktUser->ID, id)) fUserRefresh = true;
  SelectGroupNode(id);
  fModifyed = true;
}

// Selects the group's node, which shows the group.
void TMainForm::SelectGroupNode(std::int32_t groupID) {
  QTreeWidgetItem* root = fLists->trGroups()->topLevelItem(0);
  for (int i = 0; root && i < root->childCount(); ++i)
    if (root->child(i)->data(0, Qt::UserRole).toInt() == groupID) {
      fLists->trGroups()->setCurrentItem(root->child(i));
      return;
    }
}

void TMainForm::AskApplyGroup() {
  const QString question =
      QStringLiteral("Sie haben Rechte der aktuellen Gruppe geändert.\rSollen die Änderungen jetzt übernommen werden?");
  if (ui::ShowMessageDialog(question, ui::mbYes, ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes)
    ApplyGroup();
  else
    ResetGroupWatch();
}

void TMainForm::NewGroup() {
  pUser->hide();
  SetAktGroup(nullptr);
}

void TMainForm::DelGroup() {
  QTreeWidgetItem* node = fLists->trGroups()->currentItem();
  if (!IsGroupNode(node)) return;
  const std::int32_t id = node->data(0, Qt::UserRole).toInt();
  if (!ConfirmDelete(QStringLiteral("Soll die Gruppe „%1“ gelöscht werden?").arg(node->text(0)))) return;
  ClearPanels();
  fRechteDatei->DeleteGroup(id);
  FillGroupTree();
  FillUserList();
  fModifyed = true;
}

}  // namespace admin
