// The page "Rechte" of both panels: the client list on the left, on the right
// either the module boxes with the rights tree of the client or the general
// client rights.
#include "admin/client_rights_panel.h"

#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QHBoxLayout>

#include "admin/module_boxes.h"
#include "admin/right_tree.h"
#include "ui/action_guard.h"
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
  list->setAccessibleName(QStringLiteral("Mandanten"));
  list->setRootIsDecorated(false);
  list->setHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Mandant")});
  list->setColumnWidth(0, 45);
  list->setColumnWidth(1, 130);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setMinimumWidth(120);
  return list;
}

// Client numbers the rights file can store; 0 holds the general client rights,
// 255 means any client and is never stored.
constexpr int kMaxMandant = 254;

}  // namespace

TClientRightsPanel::TClientRightsPanel(bool user, TPanelHost& host, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), fUser(user), fHost(host) {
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
  connect(fMandList, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
            ui::RunGuarded([&] { MandSelected(current, previous); });
          });
  fProjectsWatch = new ui::TQVModifyWatch(this);
  fProjectsWatch->SetWatchAt(fProjects);
}

void TClientRightsPanel::JoinPanel(ui::TQVModifyWatch& panelWatch, std::function<void()> settle) {
  fPanelWatch = &panelWatch;
  fSettle = std::move(settle);
  panelWatch.AddToNegativeList({fProjects});
  panelWatch.AddControls({fMarker.get()});
}

// The row "--" for the general client rights, then one row per client. The
// number comes from the client itself, so clients above 99 keep their own; a
// client outside 0..254 cannot hold rights and is shown disabled.
void TClientRightsPanel::FillClients(const std::vector<TMandEntry>& clients) {
  fMandList->clear();
  auto* general = new QTreeWidgetItem(fMandList, {QStringLiteral("--"), QStringLiteral("Mandantenrechte")});
  general->setData(0, Qt::UserRole, 0);
  for (const TMandEntry& entry : clients) {
    auto* row =
        new QTreeWidgetItem(fMandList, {QStringLiteral("%1").arg(entry.Nr, 2, 10, QLatin1Char('0')), entry.Name});
    row->setData(0, Qt::UserRole, entry.Nr);
    if (entry.Nr > kMaxMandant) {
      row->setFlags(row->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
      const QString hint = QStringLiteral(
          "Dieser Mandant hat keine gültige Nummer (0 bis 254) "
          "und kann keine Rechte erhalten.");
      row->setToolTip(0, hint);
      row->setToolTip(1, hint);
    }
  }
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
  fTree->setAccessibleName(QStringLiteral("Rechte des Mandanten"));
  fStatusBar = new ui::TQVStatusBar(fMandRI);
  fStatusBar->setObjectName(fUser ? QStringLiteral("sbUserRights") : QStringLiteral("sbGroupRights"));
  fStatusBar->setSizeGripEnabled(false);
  fTree->SetStatusBar(fStatusBar);
  fMandRI->layout()->addWidget(fProjects);
  fMandRI->layout()->addWidget(fTree);
  if (fUser) {
    // The marks of received rights would otherwise be unexplained.
    auto* legend = new QLabel(QStringLiteral("Hellblau: Recht, das der Benutzer über eine Gruppe oder "
                                             "Äquivalenz erhält"),
                              fMandRI);
    legend->setObjectName(QStringLiteral("lbUsRightsLegend"));
    fLegend = legend;
    fMandRI->layout()->addWidget(legend);
  }
  fMandRI->layout()->addWidget(fStatusBar);
  return fMandRI;
}

QWidget* TClientRightsPanel::BuildAllgRights(QWidget* parent) {
  fAllgMandRI = NewPanel(fUser ? QStringLiteral("pUSAllgMandRI") : QStringLiteral("pGRAllgMandRI"), parent);
  fAllgTree = new TRightTree(fAllgMandRI);
  fAllgTree->setObjectName(fUser ? QStringLiteral("tvUSAllgRights") : QStringLiteral("tvGrAllgRights"));
  fAllgTree->setAccessibleName(QStringLiteral("allgemeine Mandantenrechte"));
  fAllgMandRI->layout()->addWidget(fAllgTree);
  return fAllgMandRI;
}

}  // namespace admin
