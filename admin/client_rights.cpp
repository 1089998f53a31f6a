// The page "Rechte" at work: loading one holder's stored rights for the
// selected client, the general client rights, the module boxes, storing.
#include <QTreeWidget>
#include <algorithm>

#include "admin/client_rights_panel.h"
#include "admin/module_boxes.h"
#include "admin/panel_host.h"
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

void FillAllgRights(TRightTree* tree) {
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

std::unique_ptr<rights::TUpdList> AllgUpdateList(const TRightTree* tree) {
  auto list = std::make_unique<rights::TUpdList>();
  const auto nodes = tree->Nodes();
  for (std::size_t i = 1; i < nodes.size(); ++i)
    list->Add(nodes[i]->State.ID, nodes[i]->State.State == tsChecked, rights::EmptyModulesStr());
  return list;
}

// Every module held by one of the two, position by position.
rights::TModulesStr Union(rights::TModulesStr modules, const rights::TModulesStr& more) {
  for (std::size_t i = 0; i < modules.size() && i < more.size(); ++i)
    if (modules[i] == ' ') modules[i] = more[i];
  return modules;
}

}  // namespace

void TClientRightsPanel::LoadCatalog(const rights::TRightList& catalog) {
  FillAllgRights(fAllgTree);
  fTree->Load(catalog);
}

void TClientRightsPanel::ShowHolder(std::int32_t id) {
  fHolderID = id;
  fHasClient = false;  // what the rows showed belonged to the holder before
  fProjectsWatch->LoadValues();
  ResetPending();
  fMandList->setCurrentItem(nullptr);
  fMandList->clearSelection();
}

void TClientRightsPanel::ResetPending() {
  fMarker->Reset();
  fTree->MarkUnmodified();
  fAllgTree->MarkUnmodified();
  if (fPanelWatch) fPanelWatch->LoadValues();
}

// Leaving a client row settles pending edits while the client left is still
// the selected one; selecting a row shows the stored rights of that client.
void TClientRightsPanel::MandSelected(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
  if (previous && fHasClient && fSettle) fSettle();
  fMandRI->hide();
  fAllgMandRI->hide();
  fHasClient = current && fHolderID != 0;
  if (fHasClient) {
    fClient = static_cast<std::uint8_t>(current->data(0, Qt::UserRole).toInt() & 0xFF);
    ShowClientAnew();
  }
  emit ClientChanged(current);
}

void TClientRightsPanel::ShowClientAnew() {
  if (!fHasClient) return;
  if (fClient != 0)
    ShowMandRights();
  else
    ShowAllgRights();
  ResetPending();
}

// A user's tree shows the modules of its boxes and those its groups hold for
// the client, so what the groups give it is visible before it holds a module.
rights::TModulesStr TClientRightsPanel::ShownModules() const {
  rights::TModulesStr modules = GetPanelModules(fProjects);
  if (!fUser) return modules;
  const rights::TAssgnRightList& list = fHost.OpenFile().AssRightList();
  for (std::int32_t gid : fHost.OpenFile().AssgnList().GroupIDsFromUser(fHolderID))
    modules = Union(modules, list.ModulesFromUsGr(false, gid, fClient));
  return modules;
}

void TClientRightsPanel::ShowMandRights() {
  fAllgMandRI->hide();
  fMandRI->show();
  TickPanelModules(fProjects, fHost.OpenFile().AssRightList().ModulesFromUsGr(fUser, fHolderID, fClient));
  fProjectsWatch->LoadValues();
  fTree->BeginUpdate();
  fTree->SetAssgnFilter(ShownModules());
  fTree->EndUpdate();
  LoadTreeRights();
}

void TClientRightsPanel::ShowAllgRights() {
  fMandRI->hide();
  fAllgMandRI->show();
  LoadAllgTreeRights();
}

void TClientRightsPanel::LoadTreeRights() {
  LoadRights(fTree, fHost.OpenFile().AssRightList().RightIDsFromUsGr(fUser, fHolderID, fClient));
}

void TClientRightsPanel::LoadAllgTreeRights() {
  LoadRights(fAllgTree, fHost.OpenFile().AssRightList().SpecRightIDsFromUsGr(kAllgRange, fUser, fHolderID));
}

// Ticks the stored rights and, for a user, marks those it receives.
void TClientRightsPanel::LoadRights(TRightTree* tree, const rights::IntList& stored) {
  tree->BeginUpdate();
  tree->Reset();
  if (fUser) {
    rights::IntList granted;
    fHost.OpenFile().GetGrantedRightsList(fHolderID, granted, fClient);
    MarkGranted(tree->Nodes(), granted);
  }
  // A right already ticked by its master-data sibling must not be switched back.
  for (std::int32_t rightID : stored) tree->ChgRight(rightID, true);
  tree->EndUpdate();
  tree->UpdateTreeImages();
  tree->MarkUnmodified();
}

// Only while a client row is selected: a tree or module boxes left from
// another user, group or client must never overwrite this one's rights.
bool TClientRightsPanel::StoreRights(std::int32_t id) {
  if (!fHasClient) return false;
  rights::TAssgnRightList& list = fHost.OpenFile().AssRightList();
  list.UpdateUsGrModules(fUser, id, fClient, GetPanelModules(fProjects));
  if (fClient != 0)
    list.UpdateRights(fUser, id, fClient, fTree->GetUpdateList().get());
  else
    list.UpdateSpecRights(kAllgRange, fUser, id, 0, AllgUpdateList(fAllgTree).get());
  fTree->MarkUnmodified();
  fAllgTree->MarkUnmodified();
  return true;
}

void TClientRightsPanel::FollowModuleBoxes() {
  if (!fProjectsWatch->Initialize() || !fProjectsWatch->Modified()) return;
  if (fSettle) fSettle();
  fTree->BeginUpdate();
  fTree->SetAssgnFilter(ShownModules());
  fTree->EndUpdate();
  LoadTreeRights();
  if (fPanelWatch) fPanelWatch->LoadValues();
  fMarker->SetModified(true);
  fProjectsWatch->LoadValues();
}

void TClientRightsPanel::SetViewFilter(const rights::TModulesStr& filter) {
  fTree->SetViewFilter(filter);
  EnablePanelModules(fProjects, filter);
  ShowClientAnew();
}

}  // namespace admin
