/*
 * Shows the catalog's rights as a tree under one root, "alle Rechte". Every node holds a TStateObj
 * with its tick state, and a right also holds whether it is granted. A click on a node's image or
 * the Space key runs SwitchNodeState. ToggleNode then flips the node and, for a group, its
 * children, and UpdateParentNodes recounts each ancestor. ReLoad rebuilds the tree from the copied
 * catalog and the two module filters, clears every tick and records the snapshot that Modifyed
 * compares against. The status bar panels show the modules of the current right and a module
 * caption while the mouse is over them.
 */
#include "admin/right_tree.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolTip>

#include "admin/right_tree_images.h"
#include "ui/control_scale.h"
#include "rights/catalog_entries.h"

namespace admin {

namespace {

// Image index of the root node.
constexpr int kRootImage = 0;
// Indentation per tree level, in pixels.
constexpr int kIndent = 25;

// Popup action tags.
constexpr int kTagCheckAll = 11;
// FindPopupAction looks popup actions up by these values in their data().
constexpr int kTagCheckNothing = 12;
constexpr int kTagsExpand[] = {21, 22};
constexpr int kTagsCollapse[] = {23, 24};

TRightNode* ChildOf(QTreeWidgetItem* node, int index) { return TRightTree::NodeOf(node->child(index)); }

TRightNode* ParentOf(QTreeWidgetItem* node) {
  return node->parent() != nullptr ? TRightTree::NodeOf(node->parent()) : nullptr;
}

// How much of a group is held. A child group counts as held when all of it
// is; a partly held child group makes the group partly held, so the click
// path and the full recount agree.
TGrState HeldState(QTreeWidgetItem* node) {
  // Example: three rights where one is granted, one ticked and one neither give 2 of 3 held, so
  // gesSome. A single child group at gesSome makes the group gesSome even when nothing else is
  // held.
  const int count = node->childCount();
  int held = 0;
  bool partly = false;
  for (int i = 0; i < count; ++i) {
    const TStateObj& child = ChildOf(node, i)->State;
    if (node->child(i)->childCount() > 0) {
      if (child.GrState == gesAll) ++held;
      partly = partly || child.GrState == gesSome;
    } else if (child.Granted || child.State == tsChecked) {
      ++held;
    }
  }
  if (held == 0 && !partly) return gesNone;
  return held == count ? gesAll : gesSome;
}

QString TooltipOf(const rights::TCustomRight& entry) {
  return QString::fromStdString(entry.Description).replace("\r\n", "\n");
}

}  // namespace

TRightTree::TRightTree(QWidget* parent) : QTreeWidget(parent) {
  // The module panels live in a status bar outside the tree; the tree scales them.
  static const bool scaling = [] {
    ui::RegisterControlChangeScale(TRightTree::staticMetaObject, [](QWidget* control, int m, int d, bool before) {
      if (!before) static_cast<TRightTree*>(control)->ChangeScale(m, d);
    });
    return true;
  }();
  (void)scaling;
  setHeaderLabels({QStringLiteral("Rechte")});  // a hidden header is still read out
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setIndentation(kIndent);
  setIconSize(QSize(RightTreeImageSize, RightTreeImageSize));
  setUniformRowHeights(true);
  connect(this, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current) { Change(current != nullptr ? NodeOf(current) : nullptr); });
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { EnableExpandActions(NodeOf(item)); });
  connect(this, &QTreeWidget::itemCollapsed, this,
          [this](QTreeWidgetItem* item) { EnableExpandActions(NodeOf(item)); });
}

TRightTree::~TRightTree() = default;

// The tree keeps its own catalog, filled from list through Assign, and rebuilds from it.
void TRightTree::Load(const rights::TRightList& list) {
  fRightList = std::make_unique<rights::TRightList>();
  fRightList->Assign(list);
  ReLoad();
}

// A right is shown when, at some module position, its letter is not blank and equals the letter at
// the same position in both filters. Example: with 'L' at position 0 in the entry and in the view
// filter but a blank there in the assignment filter, that position does not count. Positions
// beyond a string's end never match.
bool TRightTree::RightVisible(const rights::TCustomRight& entry) const {
  for (int i = 0; i < rights::ModuleCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const char letter = at < entry.Modul.size() ? entry.Modul[at] : ' ';
    if (letter != ' ' && at < fViewFilter.size() && fViewFilter[at] == letter && at < fAsgnFilter.size() &&
        fAsgnFilter[at] == letter)
      return true;
  }
  return false;
}

std::vector<TRightNode*> TRightTree::Nodes() const {
  std::vector<TRightNode*> nodes;
  // Pre-order walk, so index 0 is always the root. The const_cast is needed because the iterator
  // takes a non-const tree.
  for (QTreeWidgetItemIterator it(const_cast<TRightTree*>(this)); *it != nullptr; ++it) nodes.push_back(NodeOf(*it));
  return nodes;
}

TRightNode* TRightTree::Root() const { return topLevelItemCount() > 0 ? NodeOf(topLevelItem(0)) : nullptr; }

TRightNode* TRightTree::FindNodeByID(std::int32_t id) const {
  // The first node with the ID wins, in tree order.
  for (TRightNode* node : Nodes())
    if (node->State.ID == id) return node;
  return nullptr;
}

void TRightTree::ReLoad() {
  setUpdatesEnabled(false);
  clear();
  auto* root = new TRightNode();
  root->setText(0, QStringLiteral("alle Rechte"));
  root->State.State = tsGrNone;
  root->setIcon(0, RightTreeImage(kRootImage));
  addTopLevelItem(root);
  if (fRightList) {
    // Entries are added in catalog order, so a group must come before its members; a member listed
    // earlier finds no parent and is left out.
    for (const auto& entry : *fRightList) {
      if (!RightVisible(*entry)) continue;
      // A group that is not shown hides its members: they find no parent.
      TRightNode* parent = entry->GroupID == 0 ? root : FindNodeByID(entry->GroupID);
      if (parent == nullptr) continue;
      auto* node = new TRightNode();
      node->State.Assign(*entry);
      node->setText(0, QString::fromStdString(entry->Name));
      node->setToolTip(0, TooltipOf(*entry));
      parent->addChild(node);
    }
  }
  expandAll();
  setCurrentItem(root);
  scrollToItem(root);
  setUpdatesEnabled(true);
  // Reset clears the states first, so MarkUnmodified records a tree with nothing ticked.
  Reset();
  MarkUnmodified();
}

// Rights become unticked and not granted; groups become tsGrNone and gesNone.
void TRightTree::Reset() {
  for (TRightNode* node : Nodes()) {
    TStateObj& s = node->State;
    if (s.Right) {
      s.State = tsNone;
      s.Granted = false;
    } else {
      s.State = tsGrNone;
      s.GrState = gesNone;
    }
  }
}

void TRightTree::BeginUpdate() {
  // While fUpdState is set, state changes skip SetNodeImage. EndUpdate does not redraw the images,
  // so UpdateTreeImages has to follow it.
  fUpdState = true;
  setUpdatesEnabled(false);
}

void TRightTree::EndUpdate() {
  fUpdState = false;
  setUpdatesEnabled(true);
}

namespace {

// What the node's picture shows, for a screen reader.
QString StateText(const TStateObj& state) {
  if (state.Right) {
    const bool ticked = state.State == tsChecked;
    if (ticked && state.Granted) return QStringLiteral("zugewiesen und erhalten");
    if (ticked) return QStringLiteral("zugewiesen");
    return state.Granted ? QStringLiteral("erhalten") : QStringLiteral("nicht zugewiesen");
  }
  if (state.State == tsGrChecked) return QStringLiteral("alle zugewiesen");
  if (state.State == tsGrChkPart) return QStringLiteral("teilweise zugewiesen");
  return QStringLiteral("nicht zugewiesen");
}

}  // namespace

void TRightTree::SetNodeImage(TRightNode* node) {
  node->setIcon(0, RightTreeImage(NodeImageIndex(node->State)));
  // The accessible description tells a screen reader what the image shows.
  node->setData(0, Qt::AccessibleDescriptionRole, StateText(node->State));
}

void TRightTree::SetNodeState(TRightNode* node, TTreeState state) {
  node->State.State = state;
  if (!fUpdState) SetNodeImage(node);
}

void TRightTree::SwitchNodeState(TRightNode* node, bool stdDlgActn) {
  if (node == nullptr) return;
  ToggleNode(node, stdDlgActn);
  Change(node);
  emit NodeSwitched(node);
}

// A right flips between tsNone and tsChecked. Its master-data coupling runs only when stdDlgActn
// is set and the right is marked StdDlg, and its parents are recounted after that.
void TRightTree::ToggleNode(TRightNode* node, bool stdDlgActn) {
  TStateObj& s = node->State;
  if (s.Right) {
    SetNodeState(node, s.State == tsNone ? tsChecked : tsNone);
    if (stdDlgActn && s.StdDlg) PropagateStdDlg(node);
    UpdateParentNodes(ParentOf(node));
    return;
  }
  const bool wasPartly = s.State == tsGrChkPart;
  // Any state other than tsGrNone, including partly ticked, becomes tsGrNone. A group without
  // children returns right after this flip.
  s.State = s.State == tsGrNone ? tsGrChecked : tsGrNone;
  const int count = node->childCount();
  if (count == 0) return;
  // Ticking runs forward and unticking backward, so the master-data coupling
  // only meets siblings already switched.
  const bool forward = s.State == tsGrChecked;
  for (int k = 0; k < count; ++k) {
    TRightNode* child = ChildOf(node, forward ? k : count - 1 - k);
    // When the group was partly ticked, its direct rights keep their state and only its subgroups
    // are toggled.
    if (child->State.Right && wasPartly) continue;
    // Each right child toggled here recounts this group through UpdateParentNodes, which replaces
    // the state set above.
    ToggleNode(child, stdDlgActn);
  }
  s.GrState = HeldState(node);
  if (!fUpdState) SetNodeImage(node);
}

// Example with siblings whose IDs are 100 to 104: ticking 103 ticks 100, 101 and 102; unticking
// 101 unticks 102, 103 and 104, every later sibling below 100 + 5. SetNodeState is used, so the
// coupling does not chain further.
void TRightTree::PropagateStdDlg(TRightNode* node) {
  QTreeWidgetItem* parent = node->parent();
  if (parent == nullptr) return;
  const int count = parent->childCount();
  if (node->State.State == tsChecked) {
    // A sub-right includes the ones before it.
    for (int i = 0; i < count && ChildOf(parent, i)->State.ID < node->State.ID; ++i)
      SetNodeState(ChildOf(parent, i), tsChecked);
  } else {
    const std::int32_t limit = ChildOf(parent, 0)->State.ID + 5;
    for (int i = parent->indexOfChild(node) + 1; i < count && ChildOf(parent, i)->State.ID < limit; ++i)
      SetNodeState(ChildOf(parent, i), tsNone);
  }
}

// Walks from node up to the root. Example: children ticked, unticked and ticked give 2 of 3, so
// the node becomes tsGrChkPart; all three ticked with none partly give tsGrChecked.
void TRightTree::UpdateParentNodes(TRightNode* node) {
  for (; node != nullptr; node = ParentOf(node)) {
    const int count = node->childCount();
    int ticked = 0;
    bool partly = false;
    for (int i = 0; i < count; ++i) {
      const TTreeState state = ChildOf(node, i)->State.State;
      if (state == tsChecked || state == tsGrChecked || state == tsGrChkPart) ++ticked;
      partly = partly || state == tsGrChkPart;
    }
    TStateObj& s = node->State;
    s.State = ticked == 0 ? tsGrNone : (ticked != count || partly) ? tsGrChkPart : tsGrChecked;
    s.GrState = HeldState(node);
    if (!fUpdState) SetNodeImage(node);
  }
}

// Subgroups are computed first, so HeldState reads their fresh GrState.
void TRightTree::CalcGrState(TRightNode* node) {
  if (node->childCount() == 0) return;
  for (int i = 0; i < node->childCount(); ++i)
    if (node->child(i)->childCount() > 0) CalcGrState(ChildOf(node, i));
  node->State.GrState = HeldState(node);
}

// Recomputes every group's GrState and sets every node's image; this is the redraw needed after
// BeginUpdate and EndUpdate.
void TRightTree::UpdateTreeImages() {
  for (TRightNode* node : Nodes()) {
    if (node->childCount() > 0) CalcGrState(node);
    SetNodeImage(node);
  }
}

void TRightTree::CheckNodeAll(TRightNode* node) { CheckBranch(node, true); }

void TRightTree::CheckNodeNothing(TRightNode* node) { CheckBranch(node, false); }

// A group already in the wanted state is left as it is. Switching uses stdDlgActn false, so no
// master-data coupling runs.
void TRightTree::CheckBranch(TRightNode* node, bool tick) {
  if (node == nullptr || node->childCount() == 0) return;
  // A whole group in the opposite state is switched as one; a partly ticked
  // one child by child, without the master-data coupling.
  const TTreeState opposite = tick ? tsGrNone : tsGrChecked;
  const TTreeState rightToSwitch = tick ? tsNone : tsChecked;
  if (node->State.State == opposite) {
    SwitchNodeState(node, false);
  } else if (node->State.State == tsGrChkPart) {
    for (int i = 0; i < node->childCount(); ++i) {
      TRightNode* child = ChildOf(node, i);
      if (child->childCount() > 0)
        CheckBranch(child, tick);
      else if (child->State.Right && child->State.State == rightToSwitch)
        SwitchNodeState(child, false);
    }
  }
}

void TRightTree::ChgRight(std::int32_t id, bool allowed) {
  // Only a right not yet in the wanted state is switched: a right stored twice,
  // or already ticked by a master-data sibling, must not be switched back off.
  const auto nodes = Nodes();
  // Starts at 1 to skip the root. Switching with stdDlgActn true lets the master-data coupling
  // tick or untick siblings.
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    TRightNode* node = nodes[i];
    if (node->State.Right && node->State.ID == id && (node->State.State == tsChecked) != allowed)
      SwitchNodeState(node, true);
  }
}

std::unique_ptr<rights::TUpdList> TRightTree::GetUpdateList() const {
  auto list = std::make_unique<rights::TUpdList>();
  for (const TRightNode* node : Nodes()) {
    if (!node->State.Right) continue;
    const rights::TCustomRight* entry = fRightList ? fRightList->GetC_RightByID(node->State.ID) : nullptr;
    // A right with no catalog entry gets an empty modules string.
    list->Add(node->State.ID, node->State.State == tsChecked, entry ? entry->Modul : rights::EmptyModulesStr());
  }
  return list;
}

std::uint8_t TRightTree::GetRightState(std::int32_t rightID) const {
  for (const TRightNode* node : Nodes())
    if (node->State.Right && node->State.ID == rightID)
      return static_cast<std::uint8_t>((node->State.State == tsChecked ? 2 : 0) + (node->State.Granted ? 1 : 0));
  return 0;
}

bool TRightTree::Modifyed() const {
  const auto nodes = Nodes();
  // Only the tick state is compared, not Granted, and only as far as both the tree and the
  // snapshot reach.
  for (std::size_t i = 1; i < nodes.size() && i - 1 < StateList.size(); ++i)
    if (nodes[i]->State.State != StateList[i - 1]) return true;
  return false;
}

void TRightTree::MarkUnmodified() {
  StateList.clear();
  const auto nodes = Nodes();
  // The root is left out, so StateList[i - 1] belongs to node i.
  for (std::size_t i = 1; i < nodes.size(); ++i) StateList.push_back(nodes[i]->State.State);
}

void TRightTree::SetViewFilter(const rights::TModulesStr& value) {
  // Rebuilding clears every tick through ReLoad, so the rights have to be applied again after a
  // filter change.
  fViewFilter = value;
  ReLoad();
  viewport()->update();
}

void TRightTree::SetAssgnFilter(const rights::TModulesStr& value) {
  fAsgnFilter = value;
  ReLoad();
}

void TRightTree::Change(TRightNode* node) {
  if (node == nullptr) return;
  ShowModulesOf(node);
  EnablePopupActions(node);
}

void TRightTree::ShowModulesOf(TRightNode* node) {
  if (fModulePanels.empty() || !fRightList) return;
  const rights::TCustomRight* entry = fRightList->GetC_RightByID(node->State.ID);
  const rights::TModulesStr modules = entry ? entry->Modul : rights::EmptyModulesStr();
  for (int k = 1; k <= rights::ModuleCount; ++k) {
    const auto at = static_cast<std::size_t>(k - 1);
    const bool held = at < modules.size() && modules[at] != ' ';
    // Panel k - 1 shows short caption k when the right's modules string holds a letter at position
    // k - 1. A node without a catalog entry, such as the root, empties every panel.
    fModulePanels[at]->setText(held ? QString::fromUtf8(rights::ModuleShortCaptions[k].data()) : QString());
  }
}

QAction* TRightTree::FindPopupAction(int tag) const {
  if (fPopupMenu == nullptr) return nullptr;
  for (QAction* action : fPopupMenu->actions())
    if (action->data().isValid() && action->data().toInt() == tag) return action;
  return nullptr;
}

void TRightTree::EnablePopupActions(TRightNode* node) {
  const bool group = node->childCount() > 0;
  // "Check all" needs a group that is not fully ticked, and "check nothing" a group that is not
  // wholly unticked.
  if (QAction* action = FindPopupAction(kTagCheckAll)) action->setEnabled(group && node->State.State != tsGrChecked);
  if (QAction* action = FindPopupAction(kTagCheckNothing)) action->setEnabled(group && node->State.State != tsGrNone);
  EnableExpandActions(node);
}

void TRightTree::EnableExpandActions(TRightNode* node) {
  const bool group = node->childCount() > 0;
  for (const int tag : kTagsExpand)
    if (QAction* action = FindPopupAction(tag)) action->setEnabled(group && !node->isExpanded());
  for (const int tag : kTagsCollapse)
    if (QAction* action = FindPopupAction(tag)) action->setEnabled(group && node->isExpanded());
}

// Space switches the focused node: the keyboard's way to the node's image.
void TRightTree::keyPressEvent(QKeyEvent* event) {
  TRightNode* node = NodeOf(currentItem());
  // Only a plain Space switches the node; any other key keeps the default handling.
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && node) {
    SwitchNodeState(node, true);
    viewport()->update();
    event->accept();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

void TRightTree::mouseReleaseEvent(QMouseEvent* event) {
  // The base class runs first, so currentItem is the row that was clicked.
  QTreeWidget::mouseReleaseEvent(event);
  QTreeWidgetItem* item = currentItem();
  if (item == nullptr) return;
  // Only a click on the node's image switches it.
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = visualItemRect(item);
  option.features |= QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasDisplay;
  option.icon = item->icon(0);
  option.text = item->text(0);
  option.decorationSize = iconSize();
  // The image rectangle is asked from the style with the same option fields the view uses to lay
  // out the row.
  const QRect image = style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, this);
  const QPoint at = event->position().toPoint();
  // The x test picks the image column, and the row rectangle supplies the y test.
  if (at.x() >= image.left() && at.x() <= image.right() && option.rect.contains(at)) {
    SwitchNodeState(NodeOf(item), true);
    viewport()->update();
  }
}

void TRightTree::SetStatusBar(QStatusBar* statusBar) {
  // Assigning a new bar deletes the old panels. A null bar leaves none, which turns off both the
  // module display and the hover captions.
  for (QLabel* panel : fModulePanels) delete panel;
  fModulePanels.clear();
  fStatusBar = statusBar;
  if (statusBar == nullptr) return;
  // Mouse tracking sends MouseMove without a pressed button. The filter goes on the bar and on
  // each panel because the panels cover most of the bar.
  statusBar->setMouseTracking(true);
  statusBar->installEventFilter(this);
  for (int k = 1; k <= rights::ModuleCount; ++k) {
    auto* panel = new QLabel(statusBar);
    panel->setObjectName(QStringLiteral("pnModule%1").arg(k));
    panel->setAlignment(Qt::AlignCenter);
    panel->setFixedWidth(ModulePanelWidth);
    panel->setMouseTracking(true);
    panel->installEventFilter(this);
    statusBar->addWidget(panel);
    fModulePanels.push_back(panel);
  }
  // The stretching label takes up the remaining width, so the module panels keep their fixed
  // width.
  statusBar->addWidget(new QLabel(statusBar), 1);
}

void TRightTree::ChangeScale(int m, int d) {
  // setFixedWidth sets the minimum width too, so minimumWidth reads the current width before
  // ui::ScaleValue applies m and d.
  for (QLabel* panel : fModulePanels) panel->setFixedWidth(ui::ScaleValue(panel->minimumWidth(), m, d));
}

bool TRightTree::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove && fStatusBar != nullptr && !fModulePanels.empty()) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == fStatusBar || (widget != nullptr && widget->parentWidget() == fStatusBar)) {
      const auto* move = static_cast<QMouseEvent*>(event);
      // Moves over the bar or any of its direct children are mapped into bar coordinates before
      // the hit test.
      const QPoint inBar = widget->mapTo(fStatusBar, move->position().toPoint());
      StatusBarMouseMove(inBar, move->globalPosition().toPoint());
    }
  }
  // The event is always passed on and never consumed here.
  return QTreeWidget::eventFilter(watched, event);
}

// The panels' real places: the status bar's layout spaces them apart, and
// they grow when the window is enlarged. Between two panels there is no hint.
int TRightTree::ModulePanelAt(const QPoint& inBar) const {
  for (std::size_t i = 0; i < fModulePanels.size(); ++i)
    if (fModulePanels[i]->geometry().contains(inBar)) return static_cast<int>(i);
  return -1;
}

void TRightTree::StatusBarMouseMove(const QPoint& inBar, const QPoint& globalPos) {
  const int panel = ModulePanelAt(inBar);
  // Panel i shows ModuleCaptions[i + 1], because the caption tables count modules from 1.
  if (panel >= 0 && panel < rights::ModuleCount) {
    const QString caption = QString::fromUtf8(rights::ModuleCaptions[panel + 1].data());
    fStatusBar->setToolTip(caption);
    QToolTip::showText(globalPos, caption, fStatusBar);
  } else {
    fStatusBar->setToolTip(QString());
    QToolTip::hideText();
  }
}

}  // namespace admin
