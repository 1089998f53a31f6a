// The page "Rechte" of both panels: the client list on the left, on the right
// either the module boxes with the rights tree of the client or the general
// client rights.
#include "admin/client_rights_panel.h"

#include <QTreeWidget>
#include <QVBoxLayout>
#include <QHBoxLayout>

#include "admin/module_boxes.h"
#include "admin/right_tree.h"
#include "ui/list_view.h"
#include "ui/status_bar.h"

namespace admin {

namespace {

QWidget* NewPanel(const QString& name, QWidget* parent) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  return panel;
}

ui::TQVListView* NewMandList(const QString& name, QWidget* parent) {
  auto* list = new ui::TQVListView(parent);
  list->setObjectName(name);
  list->setRootIsDecorated(false);
  list->setHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Mandant")});
  list->setColumnWidth(0, 45);
  list->setColumnWidth(1, 130);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setMinimumWidth(120);
  return list;
}

}  // namespace

TClientRightsPanel::TClientRightsPanel(bool user, QWidget* parent) : QSplitter(Qt::Horizontal, parent), fUser(user) {
  const QString us = user ? QStringLiteral("Us") : QStringLiteral("Gr");
  setObjectName(user ? QStringLiteral("tsUsRights") : QStringLiteral("tsGrRights"));
  setChildrenCollapsible(false);
  fMandList = NewMandList(QStringLiteral("lv%1Mand").arg(us), this);
  auto* right = NewPanel(QStringLiteral("p%1MandArea").arg(us), this);
  right->layout()->addWidget(BuildMandRights(right));
  right->layout()->addWidget(BuildAllgRights(right));
  fMandRI->hide();
  fAllgMandRI->hide();
  setStretchFactor(0, 0);
  setStretchFactor(1, 1);
  setSizes({199, 600});
  connect(fMandList, &QTreeWidget::currentItemChanged, this, &TClientRightsPanel::MandChanged);
  fProjectsWatch = new ui::TQVModifyWatch(this);
  fProjectsWatch->SetWatchAt(fProjects);
}

void TClientRightsPanel::JoinTracker(ui::TQVModifyWatch& panelWatch) {
  panelWatch.AddToNegativeList({fProjects});
  panelWatch.AddControls({fMarker.get()});
}

void TClientRightsPanel::AnswerChanged(const QWidget* control, ui::TWCIsChanged& changed) const {
  if (control == fMarker.get()) changed = fMarker->Modified() ? ui::wcTrue : ui::wcFalse;
  if (control == fTree || control == fAllgTree)
    changed = static_cast<const TRightTree*>(control)->Modifyed() ? ui::wcTrue : ui::wcFalse;
}

// The module boxes, the client's rights tree and its status bar.
QWidget* TClientRightsPanel::BuildMandRights(QWidget* parent) {
  const QString us = fUser ? QStringLiteral("Us") : QStringLiteral("Gr");
  fMandRI = NewPanel(fUser ? QStringLiteral("pUsMandRI") : QStringLiteral("pGRMandRI"), parent);
  fProjects = new QWidget(fMandRI);
  fProjects->setObjectName(QStringLiteral("p%1Projects").arg(us));
  auto* boxes = new QHBoxLayout(fProjects);
  boxes->setContentsMargins(4, 2, 4, 2);
  AddModuleBoxes(fProjects, fUser ? 1 : 2);
  boxes->addStretch(1);
  fTree = new TRightTree(fMandRI);
  fTree->setObjectName(QStringLiteral("tv%1Rights").arg(us));
  fStatusBar = new ui::TQVStatusBar(fMandRI);
  fStatusBar->setObjectName(fUser ? QStringLiteral("sbUserRights") : QStringLiteral("sbGroupRights"));
  fStatusBar->setSizeGripEnabled(false);
  fTree->SetStatusBar(fStatusBar);
  fMandRI->layout()->addWidget(fProjects);
  fMandRI->layout()->addWidget(fTree);
  fMandRI->layout()->addWidget(fStatusBar);
  return fMandRI;
}

QWidget* TClientRightsPanel::BuildAllgRights(QWidget* parent) {
  fAllgMandRI = NewPanel(fUser ? QStringLiteral("pUSAllgMandRI") : QStringLiteral("pGRAllgMandRI"), parent);
  fAllgTree = new TRightTree(fAllgMandRI);
  fAllgTree->setObjectName(fUser ? QStringLiteral("tvUSAllgRights") : QStringLiteral("tvGrAllgRights"));
  fAllgMandRI->layout()->addWidget(fAllgTree);
  return fAllgMandRI;
}

}  // namespace admin
