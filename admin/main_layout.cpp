// The window's layout: menu and tool bar, the module view filter bar, the
// group tree and user list on the left, the user and group panels on the right.
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "admin/user_view.h"
#include "admin/group_view.h"
#include "admin/client_rights_panel.h"
#include "admin/lists_view.h"
#include "admin/main_form.h"
#include "admin/module_boxes.h"
#include "admin/right_tree.h"
#include "ui/action_guard.h"
#include "ui/edits.h"
#include "ui/page_control.h"
#include "ui/list_view.h"
#include "ui/modify_watch.h"

namespace admin {

// Order matters: actions before the menus, tool bar and panels that take them; the popup menus
// after the lists and panels they attach to; the change watcher after the filter bar it watches.
void TMainForm::BuildLayout() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  CreateActions();
  CreateMenus();
  root->addWidget(CreateToolBar());
  root->addWidget(BuildFilterBar());

  auto* split = new QSplitter(Qt::Horizontal, this);
  split->setObjectName(QStringLiteral("splMain"));
  split->addWidget(BuildLeftColumn());
  split->addWidget(BuildPanels(split));
  // Only the panel side grows when the window is resized; the left column keeps its width.
  split->setStretchFactor(1, 1);
  // The two start widths add up to 962, the width the constructor gives the window.
  split->setSizes({154, 808});
  // Stretch 1 gives the splitter all the height left below the tool bar and the filter bar.
  root->addWidget(split, 1);
  CreatePopupMenus();
  // ActionUpdate asks this watcher whether a module box changed and then reapplies the view
  // filter.
  mwProjects = new ui::TQVModifyWatch(this);
  mwProjects->SetWatchAt(pProjects);
}

// The user and the group panel, one shown at a time.
QWidget* TMainForm::BuildPanels(QWidget* parent) {
  auto* area = new QWidget(parent);
  area->setObjectName(QStringLiteral("pRightClient"));
  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  // Each panel receives the actions it enables and disables itself; acDelUser goes to the user
  // panel too.
  pGroup = new TGroupPanel({acGRUSAdd, acGRUSDel}, *this, area);
  pUser = new TUserPanel({acUsGrAdd, acUsGrDel, acUsEqAdd, acUsEqDel, acDelUser}, *this, area);
  layout->addWidget(pGroup);
  layout->addWidget(pUser);
  // Both panels start hidden; ShowPanel later shows one and hides the other.
  pGroup->hide();
  pUser->hide();
  // After an apply the focus goes to the first of these fields that can take it, in this order.
  connect(pUser->bbUsOK(), &QPushButton::clicked, this, [this] {
    KeepFocusIn(pUser, pUser->bbUsOK(), {pUser->edUsBez(), pUser->edFunc(), pUser->pcUser()});
  });
  connect(pGroup->bbGrOK(), &QPushButton::clicked, this, [this] {
    KeepFocusIn(pGroup, pGroup->bbGrOK(), {pGroup->edGrBez(), pGroup->pcGroups()});
  });
  connect(pUser->Rights(), &TClientRightsPanel::ClientChanged, this,
          [this](QTreeWidgetItem* current) { UpdatePrintUsRights(current); });
  return area;
}

QWidget* TMainForm::BuildFilterBar() {
  pProjects = new QWidget(this);
  pProjects->setObjectName(QStringLiteral("pProjects"));
  // A fixed height of 26 pixels, so the filter bar never takes space from the splitter.
  pProjects->setFixedHeight(26);
  auto* bar = new QHBoxLayout(pProjects);
  bar->setContentsMargins(6, 0, 6, 0);
  bar->addWidget(new QLabel(QStringLiteral("Diese Module anzeigen:"), pProjects));
  AddModuleBoxes(pProjects, 0);
  // All modules start ticked, so at start-up no part of the rights is hidden.
  TickPanelModules(pProjects, rights::AllModulesStr());
  bar->addStretch(1);
  return pProjects;
}

QWidget* TMainForm::BuildLeftColumn() {
  fLists = new TUserGroupLists(this);
  // A changed selection shows the matching panel or hides it when nothing is selected.
  connect(fLists->trGroups(), &QTreeWidget::itemSelectionChanged, this, [this] { GroupNodeSelected(); });
  connect(fLists->lvUser(), &QTreeWidget::itemSelectionChanged, this, [this] { UserSelected(); });
  // The window filters both widgets' events, so its eventFilter sees them gain focus and settles
  // pending edits.
  fLists->trGroups()->installEventFilter(this);
  fLists->lvUser()->installEventFilter(this);
  return fLists;
}

}  // namespace admin
