// What both panels share: the client rows, the rights trees per client and
// the general client rights, the module check boxes and their trackers.
#include <QTreeWidget>
#include <algorithm>

#include "admin/user_view.h"
#include "admin/group_view.h"
#include "admin/client_rights_panel.h"
#include "admin/main_form.h"
#include "admin/module_boxes.h"
#include "admin/right_tree.h"
#include "admin/right_tree_images.h"
#include "ui/list_view.h"
#include "ui/modify_watch.h"

namespace admin {

namespace {

constexpr rights::TRRange kAllgRange = rights::MakeRange(101, 107);

struct TAllgRight {
  std::int32_t id;
  const char* caption;
};

const TAllgRight kAllgRights[] = {
    {101, "Mandant anlegen"}, {102, "Mandant bearbeiten"},    {103, "Mandant löschen"}, {104, "Update LedgerPro"},
    {105, "Update Billing"},  {106, "Update Asset register"}, {107, "Update Farmline"},
};

bool Contains(const rights::IntList& list, std::int32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

TRightNode* NewNode(const QString& caption, int image) {
  auto* node = new TRightNode;
  node->setText(0, caption);
  node->setIcon(0, RightTreeImage(image));
  return node;
}

// Marks the rights this user receives through groups and equivalences.
void MarkGranted(const std::vector<TRightNode*>& nodes, const rights::IntList& granted) {
  if (granted.empty()) return;
  for (TRightNode* node : nodes)
    if (node->State.Right && Contains(granted, node->State.ID)) node->State.Granted = true;
}

}  // namespace

TPanelSide TMainForm::Side(bool user) const {
  if (user) return {fUsRights, fUsRights->ProjectsWatch(), pUser->Watch(), fUsRights->Marker()};
  return {fGrRights, fGrRights->ProjectsWatch(), pGroup->Watch(), fGrRights->Marker()};
}

std::int32_t TMainForm::SideID(bool user) const {
  if (user) return fAktUser ? fAktUser->ID : 0;
  return fAktGroup ? fAktGroup->ID : 0;
}

void TMainForm::FillAllgRights(TRightTree* tree) {
  if (!tree) return;
  tree->BeginUpdate();
  tree->clear();
  TRightNode* root = NewNode(QStringLiteral("allgemeine Mandantenrechte"), 0);
  root->State.State = tsGrNone;
  tree->addTopLevelItem(root);
  for (const TAllgRight& entry : kAllgRights) {
    TRightNode* node = NewNode(QString::fromUtf8(entry.caption), 9);
    node->State.Right = true;
    node->State.ID = entry.id;
    root->addChild(node);
  }
  root->setExpanded(true);
  tree->EndUpdate();
}

void TMainForm::LoadTreeRights(TRightTree* tree, bool user, std::uint8_t mandant, std::int32_t id) {
  if (!tree) return;
  tree->BeginUpdate();
  tree->Reset();
  if (user) {
    rights::IntList granted;
    fRechteDatei->GetGrantedRightsList(id, granted, mandant);
    MarkGranted(tree->Nodes(), granted);
  }
  // A right already ticked by its master-data sibling must not be switched back.
  for (std::int32_t rightID : fRechteDatei->AssRightList().RightIDsFromUsGr(user, id, mandant))
    tree->ChgRight(rightID, true);
  tree->EndUpdate();
  tree->UpdateTreeImages();
  tree->SetModifyed(false);
}

void TMainForm::LoadAllgTreeRights(TRightTree* tree, bool user, std::int32_t id) {
  tree->BeginUpdate();
  tree->Reset();
  if (user) {
    rights::IntList granted;
    fRechteDatei->GetGrantedRightsList(id, granted, 0);
    auto nodes = tree->Nodes();
    if (!nodes.empty()) nodes.erase(nodes.begin());
    MarkGranted(nodes, granted);
  }
  for (std::int32_t rightID : fRechteDatei->AssRightList().SpecRightIDsFromUsGr(kAllgRange, user, id))
    tree->ChgRight(rightID, true);
  tree->EndUpdate();
  tree->UpdateTreeImages();
  tree->SetModifyed(false);
}

std::unique_ptr<rights::TUpdList> TMainForm::AllgUpdateList(const TRightTree* tree) const {
  auto list = std::make_unique<rights::TUpdList>();
  const auto nodes = tree->Nodes();
  for (std::size_t i = 1; i < nodes.size(); ++i)
    list->Add(nodes[i]->State.ID, nodes[i]->State.State == tsChecked, rights::EmptyModulesStr());
  return list;
}

// Leaving a client row settles pending edits while AktMand still names the
// client left; selecting one shows the stored rights of that client.
void TMainForm::MandSelected(bool user, QTreeWidgetItem* current, QTreeWidgetItem* previous) {
  const TPanelSide side = Side(user);
  if (previous) {
    side.Rights->MandRI()->hide();
    side.Rights->AllgMandRI()->hide();
    if (user && UserPending()) AskApplyUser();
    if (!user && GroupPending()) AskApplyGroup();
  }
  if (current && SideID(user) != 0) {
    fAktMand = static_cast<std::uint8_t>(current->data(0, Qt::UserRole).toInt() & 0xFF);
    if (fAktMand != 0)
      ShowMandRights(side);
    else
      ShowAllgRights(side);
    ResetWatch(user);
  }
  if (user) UpdatePrintUsRights(current);
}

void TMainForm::ShowMandRights(const TPanelSide& side) {
  side.Rights->AllgMandRI()->hide();
  side.Rights->MandRI()->show();
  side.Rights->Tree()->BeginUpdate();
  const rights::TModulesStr modules =
      fRechteDatei->AssRightList().ModulesFromUsGr(side.Rights->User(), SideID(side.Rights->User()), fAktMand);
  if (modules != side.Rights->Tree()->AssgnFilter()) {
    TickPanelModules(side.Rights->Projects(), modules);
    side.ProjectsWatch->LoadValues();
    side.Rights->Tree()->SetAssgnFilter(modules);
  }
  side.Rights->Tree()->EndUpdate();
  LoadTreeRights(side.Rights->Tree(), side.Rights->User(), fAktMand, SideID(side.Rights->User()));
}

void TMainForm::ShowAllgRights(const TPanelSide& side) {
  side.Rights->MandRI()->hide();
  side.Rights->AllgMandRI()->show();
  LoadAllgTreeRights(side.Rights->AllgTree(), side.Rights->User(), SideID(side.Rights->User()));
}

// Stores the modules and rights the panel shows for AktMand; only while one
// of the panel's client rows is selected, so a tree or module boxes left from
// another user, group or client never overwrite this one's rights.
bool TMainForm::StoreSideRights(bool user, std::int32_t id) {
  const TPanelSide side = Side(user);
  if (!side.Rights->MandList()->currentItem()) return false;
  rights::TAssgnRightList& list = fRechteDatei->AssRightList();
  list.UpdateUsGrModules(user, id, fAktMand, GetPanelModules(side.Rights->Projects()));
  if (fAktMand != 0) {
    const auto update = side.Rights->Tree()->GetUpdateList();
    list.UpdateRights(user, id, fAktMand, update.get());
    side.Rights->Tree()->SetModifyed(false);
  } else {
    const auto update = AllgUpdateList(side.Rights->AllgTree());
    list.UpdateSpecRights(kAllgRange, user, id, 0, update.get());
    side.Rights->AllgTree()->SetModifyed(false);
  }
  return true;
}

void TMainForm::ProjectsChanged(bool isUser, bool askFirst) {
  const TPanelSide side = Side(isUser);
  if (askFirst && isUser && UserPending()) AskApplyUser();
  if (askFirst && !isUser && GroupPending()) AskApplyGroup();
  side.Rights->Tree()->BeginUpdate();
  side.Rights->Tree()->SetAssgnFilter(GetPanelModules(side.Rights->Projects()));
  side.Rights->Tree()->EndUpdate();
  LoadTreeRights(side.Rights->Tree(), isUser, fAktMand, SideID(isUser));
  side.PanelWatch->LoadValues();
  side.Marker->SetModified(true);
  side.ProjectsWatch->LoadValues();
}

void TMainForm::ResetWatch(bool user) {
  const TPanelSide side = Side(user);
  side.Marker->Reset();
  side.PanelWatch->LoadValues();
}

// A user or group shown anew starts without pending tree edits and without a client row.
void TMainForm::ShowSideAnew(bool user) {
  const TPanelSide side = Side(user);
  side.ProjectsWatch->LoadValues();
  side.Rights->Tree()->SetModifyed(false);
  side.Rights->AllgTree()->SetModifyed(false);
  ResetWatch(user);
  side.Rights->MandList()->setCurrentItem(nullptr);
  side.Rights->MandList()->clearSelection();
}

void TMainForm::ReselectRow(QTreeWidget* view) {
  QTreeWidgetItem* row = view->currentItem();
  if (!row) return;
  view->setCurrentItem(nullptr);
  view->setCurrentItem(row);
}

void TMainForm::ViewFilterChanged() {
  if (UserPending()) AskApplyUser();
  if (GroupPending()) AskApplyGroup();
  const rights::TModulesStr filter = GetPanelModules(pProjects);
  fUsRights->Tree()->SetViewFilter(filter);
  fGrRights->Tree()->SetViewFilter(filter);
  mwProjects->LoadValues();
  EnablePanelModules(fGrRights->Projects(), filter);
  EnablePanelModules(fUsRights->Projects(), filter);
  if (!pUser->isHidden() && fAktUser) ReselectRow(fUsRights->MandList());
  if (!pGroup->isHidden() && fAktGroup) ReselectRow(fGrRights->MandList());
}

}  // namespace admin
