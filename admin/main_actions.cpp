// The window's actions, its menu bar, tool bar and popup menus.
#include <QAction>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include "admin/client_rights_panel.h"
#include "admin/group_view.h"
#include "admin/user_view.h"
#include "admin/lists_view.h"
#include "admin/main_form.h"
#include "admin/right_tree.h"
#include "ui/action_guard.h"
#include "ui/list_view.h"

namespace admin {

namespace {

// The tags of the rights-tree popup actions; ordinary actions carry none (0).
enum TTreeTag : int {
  // Any nonzero value marks a tree popup action, since BeforeAction settles the user panel only
  // for tag 0; TreeAction switches on these exact values, with 1x for checking and 2x for
  // expanding and folding.
  ttCheckAll = 11,
  ttCheckNothing = 12,
  ttExpand = 21,
  ttExpandAll = 22,
  ttCollapse = 23,
  ttCollapseAll = 24,
};

// Folds the given item and every descendant, deepest first, so that opening the node again later
// shows its branches folded as well; the recursion goes as deep as the subtree.
void CollapseAll(QTreeWidgetItem* item) {
  for (int i = 0; i < item->childCount(); ++i) CollapseAll(item->child(i));
  item->setExpanded(false);
}

// The tree popup actions on the selected node; nothing without one.
void TreeAction(TRightTree* tree, TTreeTag tag) {
  // The action works on the tree's current item; without a node for it the action does nothing.
  TRightNode* node = TRightTree::NodeOf(tree->currentItem());
  if (!node) return;
  switch (tag) {
    case ttCheckAll:
      tree->CheckNodeAll(node);
      break;
    case ttCheckNothing:
      tree->CheckNodeNothing(node);
      break;
    case ttExpand:
      node->setExpanded(true);
      break;
    case ttExpandAll:
      // expandRecursively works on model indexes, so the node is first turned into its index in
      // this tree; it then opens the node and every level below it.
      tree->expandRecursively(tree->indexFromItem(node));
      break;
    case ttCollapse:
      node->setExpanded(false);
      break;
    case ttCollapseAll:
      // The helper above folds the node and its whole subtree, the counterpart of the recursive
      // expand.
      CollapseAll(node);
      break;
  }
}

// A popup entry with a caption of its own for one of the window's actions: it
// runs that action and is enabled exactly when the action is.
void AddMirror(QMenu* menu, const QString& caption, QAction* action) {
  // The entry only forwards to QAction::trigger, so the window action's own handler, with its
  // BeforeAction step, still runs; the entry belongs to the menu.
  QAction* entry = menu->addAction(caption, action, &QAction::trigger);
  // enabledChanged reports only later changes, so the state at creation is copied once here.
  entry->setEnabled(action->isEnabled());
  // The entry is the context object, so the link ends when the menu entry is destroyed.
  QObject::connect(action, &QAction::enabledChanged, entry, &QAction::setEnabled);
}

void AttachPopup(QWidget* widget, QMenu* menu) {
  // With this policy a right click emits customContextMenuRequested with a position in widget
  // coordinates, which popup needs in screen coordinates.
  widget->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(widget, &QWidget::customContextMenuRequested, menu,
                   [widget, menu](const QPoint& pos) { menu->popup(widget->mapToGlobal(pos)); });
}

}  // namespace

// Every action is a child of the window, which owns it; the tag goes into data() for BeforeAction,
// and an empty hint leaves both tool tip and status tip unset.
QAction* TMainForm::NewAction(const char* name, const QString& caption, const QString& hint, int tag) {
  auto* action = new QAction(caption, this);
  action->setObjectName(QString::fromLatin1(name));
  action->setData(tag);
  if (!hint.isEmpty()) {
    action->setToolTip(hint);
    action->setStatusTip(hint);
  }
  return action;
}

// Must run before the menus, the tool bar and the panels are built, because all of them take these
// pointers; BuildLayout calls it first.
void TMainForm::CreateActions() {
  acSave = NewAction("acSave", QStringLiteral("&Speichern"), QStringLiteral("Alle Änderungen speichern"));
  acReload = NewAction("acReload", QStringLiteral("&Neu Laden"), QStringLiteral("Rechteinformationen neu laden"));
  acRightsActive = NewAction("acRightsActive", QStringLiteral("Re&chteverwaltung aktiv"));
  acRightsActive->setCheckable(true);
  acDomainSettings = NewAction("acDomainSettings", QStringLiteral("&Windows Domäne"));
  acListe = NewAction("acListe", QStringLiteral("&Rechte-Liste"));
  acHistory = NewAction("acHistory", QStringLiteral("Änderungs&protokoll …"),
                        QStringLiteral("Wer wann was geändert hat; frühere Stände ansehen und wiederherstellen"));
  acClose = NewAction("acClose", QStringLiteral("&Beenden"), QStringLiteral("Programm beenden"));
  acClose->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
  acNewUser = NewAction("acNewUser", QStringLiteral("&Benutzer"), QStringLiteral("Neuen Benutzer anlegen"));
  acNewUsfromTemplate = NewAction("acNewUsfromTemplate", QStringLiteral("B&enutzer aus Vorlage"),
                                  QStringLiteral("Neuen Benutzer aus der Template-Vorlage anlegen"));
  acDelUser = NewAction("acDelUser", QStringLiteral("&Löschen"), QStringLiteral("Benutzer löschen"));
  acPrintUsRights = NewAction("acPrintUsRights", QStringLiteral("&Rechte anzeigen/drucken"));
  acPrintUsRights->setEnabled(false);
  acNewGroup = NewAction("acNewGroup", QStringLiteral("&Gruppe"), QStringLiteral("Neue Gruppe anlegen"));
  acDelGroup = NewAction("acDelGroup", QStringLiteral("&Löschen"), QStringLiteral("Gruppe löschen"));
  acInetUpd = NewAction("acInetUpd", QStringLiteral("&Internet-Update"));
  acRightsMatrix = NewAction("acRightsMatrix", QStringLiteral("&Berechtigungsmatrix …"),
                             QStringLiteral("Wer darf was: alle Benutzer gegen alle Rechte eines Mandanten"));
  acProtectPasswords = NewAction("acProtectPasswords", QStringLiteral("&Passwörter geschützt speichern …"));
  acHelp = NewAction("acHelp", QStringLiteral("&Hilfe"));
  acInfo = NewAction("acInfo", QStringLiteral("&Info"));
  acGRUSAdd = NewAction("acGRUSAdd", QStringLiteral("&Benutzer hinzufügen"));
  acGRUSDel = NewAction("acGRUSDel", QStringLiteral("B&enutzer entfernen"));
  // The three removal actions start disabled and are handed to the panels in BuildPanels.
  acGRUSDel->setEnabled(false);
  acUsGrAdd = NewAction("acUsGrAdd", QStringLiteral("&zu Gruppe hinzufügen"));
  acUsGrDel = NewAction("acUsGrDel", QStringLiteral("&aus Gruppe löschen"));
  acUsGrDel->setEnabled(false);
  acUsEqAdd = NewAction("acUsEqAdd", QStringLiteral("Ä&quivalenz hinzufügen"));
  acUsEqDel = NewAction("acUsEqDel", QStringLiteral("Äq&uivalenz entfernen"));
  acUsEqDel->setEnabled(false);
  // Both calls touch every action created above, so they come last.
  SetActionImages();
  ConnectActions();
}

// The images of the main image list, from the style's standard set.
void TMainForm::SetActionImages() {
  // Three actions get no image here: acRightsActive, acRightsMatrix and acProtectPasswords; the
  // delete actions share the trash icon, adding uses the right arrow and removing the left one.
  const std::pair<QAction*, QStyle::StandardPixmap> images[] = {
      {acSave, QStyle::SP_DialogSaveButton},
      {acReload, QStyle::SP_BrowserReload},
      {acDomainSettings, QStyle::SP_DriveNetIcon},
      {acListe, QStyle::SP_FileDialogListView},
      {acHistory, QStyle::SP_FileDialogInfoView},
      {acClose, QStyle::SP_DialogCloseButton},
      {acNewUser, QStyle::SP_FileIcon},
      {acNewUsfromTemplate, QStyle::SP_FileDialogDetailedView},
      {acDelUser, QStyle::SP_TrashIcon},
      {acPrintUsRights, QStyle::SP_FileDialogContentsView},
      {acNewGroup, QStyle::SP_DirIcon},
      {acDelGroup, QStyle::SP_TrashIcon},
      {acInetUpd, QStyle::SP_ArrowDown},
      {acHelp, QStyle::SP_DialogHelpButton},
      {acInfo, QStyle::SP_MessageBoxInformation},
      {acGRUSAdd, QStyle::SP_ArrowRight},
      {acGRUSDel, QStyle::SP_ArrowLeft},
      {acUsGrAdd, QStyle::SP_ArrowRight},
      {acUsGrDel, QStyle::SP_ArrowLeft},
      {acUsEqAdd, QStyle::SP_ArrowRight},
      {acUsEqDel, QStyle::SP_ArrowLeft},
  };
  // The icons come from the window's style at this moment and are set only once.
  for (const auto& [action, pixmap] : images) action->setIcon(style()->standardIcon(pixmap));
}

// The handler is copied into the lambda, so the temporary std::function from ConnectActions
// outlives this call; the window is the context object, so the connection ends with it.
void TMainForm::OnAction(QAction* action, const std::function<void()>& handler) {
  // BeforeAction runs before every handler connected here, so pending user edits are settled
  // first.
  connect(action, &QAction::triggered, this, ui::Guarded([this, action, handler] {
            BeforeAction(action);
            handler();
          }));
}

// The lambdas read pUser and pGroup only when triggered; the panels are created in BuildPanels,
// after CreateActions has already run.
void TMainForm::ConnectActions() {
  OnAction(acSave, [this] { Save(); });
  OnAction(acReload, [this] { Reload(); });
  OnAction(acRightsActive, [this] { ToggleRightsActive(); });
  OnAction(acDomainSettings, [this] { DomainSettings(); });
  // Closing goes through OnAction as well, so unapplied user edits are settled before the window
  // starts to close.
  OnAction(acClose, [this] { close(); });
  // The two "new user" actions share one handler; the flag chooses the template.
  OnAction(acNewUser, [this] { ShowNewUser(false); });
  OnAction(acNewUsfromTemplate, [this] { ShowNewUser(true); });
  OnAction(acDelUser, [this] { pUser->Delete(); });
  OnAction(acNewGroup, [this] { ShowNewGroup(); });
  OnAction(acDelGroup, [this] { pGroup->Delete(); });
  OnAction(acHelp, [this] { ShowHelp(); });
  OnAction(acInfo, [this] { ShowInfo(); });
  OnAction(acListe, [this] { PrintRightList(); });
  OnAction(acHistory, [this] { ShowHistory(); });
  OnAction(acPrintUsRights, [this] { PrintUserRights(); });
  OnAction(acRightsMatrix, [this] { ShowRightsMatrix(); });
  OnAction(acInetUpd, [this] { ProgramUpdate(); });
  OnAction(acProtectPasswords, [this] { ProtectPasswords(); });
  OnAction(acGRUSAdd, [this] { pGroup->AddUsers(); });
  OnAction(acGRUSDel, [this] { pGroup->DelUsers(); });
  OnAction(acUsGrAdd, [this] { pUser->AddToGroups(); });
  OnAction(acUsGrDel, [this] { pUser->DelFromGroups(); });
  OnAction(acUsEqAdd, [this] { pUser->AddEquivalences(); });
  OnAction(acUsEqDel, [this] { pUser->DelEquivalences(); });
}

// The action manager's hook: unapplied user edits are settled before any
// ordinary action; the tree popup actions (tagged) do not ask.
void TMainForm::BeforeAction(QAction* action) {
  // Only the user panel is settled here; tag 0 is NewAction's default for ordinary actions.
  if (action->data().toInt() == 0) pUser->Settle();
}

// The menus hold the same QAction objects as the tool bar and the popups, so enabling or checking
// one action shows in all of them.
void TMainForm::CreateMenus() {
  auto* bar = new QMenuBar(this);
  bar->setObjectName(QStringLiteral("actbMenu"));
  QMenu* file = bar->addMenu(QStringLiteral("&Datei"));
  file->addActions({acSave, acReload, acRightsActive, acDomainSettings});
  file->addSeparator();
  file->addActions({acListe, acHistory});
  file->addSeparator();
  file->addAction(acClose);
  QMenu* users = bar->addMenu(QStringLiteral("&Benutzer"));
  users->addActions({acNewUser, acNewUsfromTemplate, acDelUser});
  users->addSeparator();
  users->addAction(acPrintUsRights);
  QMenu* groups = bar->addMenu(QStringLiteral("&Gruppe"));
  groups->addActions({acNewGroup, acDelGroup});
  bar->addSeparator();
  QMenu* special = bar->addMenu(QStringLiteral("&Spezial"));
  special->addAction(acInetUpd);
  special->addSeparator();
  special->addAction(acRightsMatrix);
  special->addSeparator();
  special->addAction(acProtectPasswords);
  // UpdateSpecialActions runs each time just before "Spezial" opens, so its entries reflect the
  // state at that moment.
  connect(special, &QMenu::aboutToShow, this, &TMainForm::UpdateSpecialActions);
  bar->addMenu(QStringLiteral("&Info"))->addActions({acHelp, acInfo});
  // Needs the root layout made at the start of BuildLayout; the menu bar then sits above the tool
  // bar and is not one of the layout's items.
  layout()->setMenuBar(bar);
}

QToolBar* TMainForm::CreateToolBar() {
  auto* tools = new QToolBar(this);
  tools->setObjectName(QStringLiteral("actbTools"));
  // Text beside each icon at 16 by 16 pixels, since most of these actions have no shortcut.
  tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  tools->setIconSize(QSize(16, 16));
  tools->addActions({acClose, acSave});
  tools->addSeparator();
  tools->addActions({acNewUser, acNewUsfromTemplate, acNewGroup});
  return tools;
}

// Builds the six branch actions for one rights tree; the prefix makes names such as "acUsCheckAll"
// for the user tree and "acGrExpandAll" for the group tree, so the two trees' actions never share
// a name.
QMenu* TMainForm::TreePopup(const char* name, TRightTree* tree, bool user) {
  auto* menu = new QMenu(this);
  menu->setObjectName(QString::fromLatin1(name));
  const QString prefix = user ? QStringLiteral("acUs") : QStringLiteral("acGr");
  struct TTreeAction {
    const char* suffix;
    const char* caption;
    TTreeTag tag;
  };
  // Static, so one table serves both calls; the tags taken from it reach TreeAction unchanged.
  static const TTreeAction kTreeActions[] = {
      {"CheckAll", "alle Rechte des Zweigs erteilen", ttCheckAll},
      {"CheckNo", "alle Rechte des Zweigs entziehen", ttCheckNothing},
      {"Expand", "Erweitern", ttExpand},
      {"ExpandAll", "alle Erweitern", ttExpandAll},
      {"Collapse", "Reduzieren", ttCollapse},
      {"CollapseAll", "alle Reduzieren", ttCollapseAll},
  };
  for (const TTreeAction& entry : kTreeActions) {
    // The byte array is kept in a variable because NewAction receives its constData and reads it
    // within the call.
    const QByteArray actionName = (prefix + QString::fromLatin1(entry.suffix)).toLatin1();
    QAction* action = NewAction(actionName.constData(), QString::fromUtf8(entry.caption), {}, entry.tag);
    // A separator between the two check entries and the four expand and fold entries.
    if (entry.tag == ttExpand) menu->addSeparator();
    menu->addAction(action);
    // Connected directly and not through OnAction, so BeforeAction never runs and no user edits
    // are settled; the tree is the context object.
    connect(action, &QAction::triggered, tree, ui::Guarded([tree, tag = entry.tag] { TreeAction(tree, tag); }));
  }
  if (user) {
    menu->addSeparator();
    // Only the user tree's menu offers the rights report, the same action as in the user menu and
    // the client list's menu.
    menu->addAction(acPrintUsRights);
  }
  // Opening the menu runs the idle update first.
  connect(menu, &QMenu::aboutToShow, this, [this] { updateActions(); });
  tree->SetPopupMenu(menu);
  AttachPopup(tree, menu);
  return menu;
}

// Needs fLists, pUser and pGroup, so BuildLayout calls it only after the left column and the
// panels exist.
void TMainForm::CreatePopupMenus() {
  auto* groups = new QMenu(this);
  groups->setObjectName(QStringLiteral("pmGroups"));
  AddMirror(groups, QStringLiteral("Neu"), acNewGroup);
  AddMirror(groups, QStringLiteral("Löschen"), acDelGroup);
  // The group tree gets its menu through AttachPopup, the user list and the client list through
  // their own SetPopupMenu.
  AttachPopup(fLists->trGroups(), groups);
  auto* users = new QMenu(this);
  users->setObjectName(QStringLiteral("pmUsers"));
  AddMirror(users, QStringLiteral("Neu"), acNewUser);
  AddMirror(users, QStringLiteral("Neu aus Vorlage"), acNewUsfromTemplate);
  AddMirror(users, QStringLiteral("Löschen"), acDelUser);
  fLists->lvUser()->SetPopupMenu(users);
  auto* clients = new QMenu(this);
  clients->setObjectName(QStringLiteral("pmUSMand"));
  clients->addAction(acPrintUsRights);
  pUser->Rights()->MandList()->SetPopupMenu(clients);
  // The two tree menus are kept in fields of the window; each tree also gets its own through
  // SetPopupMenu.
  pmUsRights = TreePopup("pmUsRights", pUser->Rights()->Tree(), true);
  pmGrRights = TreePopup("pmGrRights", pGroup->Rights()->Tree(), false);
}

}  // namespace admin
