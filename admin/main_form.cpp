// Creation of the administration window, its idle update, and the routing
// between the lists and the panels.
#include "admin/user_view.h"
#include "admin/group_view.h"
#include "admin/client_rights_panel.h"
#include "admin/lists_view.h"
#include "admin/main_form.h"

#include <QAction>
#include <QApplication>
#include <QShortcut>
#include <QEvent>
#include <QFocusEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "admin/module_boxes.h"
#include "admin/panel_host.h"
#include "admin/right_tree.h"
#include "ui/edits.h"
#include "ui/focus_order.h"
#include "ui/list_view.h"
#include "ui/action_guard.h"
#include "ui/help.h"
#include "ui/modify_watch.h"
#include "ui/page_control.h"

namespace admin {

TMainForm::TMainForm(QWidget* parent) : ui::TSavePosForm(parent) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Velmora Rechteverwaltung"));
  setWindowFlag(Qt::WindowMinMaxButtonsHint);
  BuildLayout();
  SetHelpContexts();
  // F1 opens the help of the focused panel or page.
  connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, [this] {
    QWidget* focus = QApplication::focusWidget();
    ui::ShowHelpContext(ui::HelpContextOf(focus && isAncestorOf(focus) ? focus : this));
  });
  resize(962, 607);
  // Nothing is loaded until the empty window has been shown.
  SetSingleIdleProc([this] { StartUp(); });
}

TMainForm::~TMainForm() = default;

QString TMainForm::RightsFileName() const { return QString::fromStdString(clients::SettingsDir()) + "QVRights.qxr"; }

void TMainForm::SetHelpContexts() {
  setProperty("HelpContext", 1015);
  pUser->setProperty("HelpContext", 1005);
  pGroup->setProperty("HelpContext", 1005);
  pUser->pcUser()->widget(1)->setProperty("HelpContext", 1030);
  pUser->pcUser()->widget(2)->setProperty("HelpContext", 1035);
  pGroup->pcGroups()->widget(1)->setProperty("HelpContext", 1035);
  pUser->Rights()->MandRI()->setProperty("HelpContext", 1040);
  pGroup->Rights()->MandRI()->setProperty("HelpContext", 1040);
}

rights::TFIUser* TMainForm::AktUser() const { return pUser->Record(); }
rights::TFIGroup* TMainForm::AktGroup() const { return pGroup->Record(); }
bool TMainForm::UserRefresh() const { return pUser->RightsOutdated(); }

std::uint8_t TMainForm::AktMand() const { return (pGroup->isVisible() ? pGroup->Rights() : pUser->Rights())->Client(); }

void TMainForm::ActionUpdate() {
  if (!fRechteDatei) return;
  pUser->UpdateAtIdle();
  pGroup->UpdateAtIdle();
  if (mwProjects->Initialize() && mwProjects->Modified()) ViewFilterChanged();
  ShowStateInTitle();
}

// Unsaved changes and switched-off rights checks at a glance.
void TMainForm::ShowStateInTitle() {
  QString title = QStringLiteral("Velmora Rechteverwaltung");
  if (!fRechteDatei->RightsActive()) title += QStringLiteral(" – Rechteverwaltung nicht aktiv");
  if (fFileChanged) title += QStringLiteral(" *");
  if (windowTitle() != title) setWindowTitle(title);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // Entering the user list or the group tree settles pending edits first.
  // A window that becomes active again or a closed popup is no entering.
  const auto reason =
      event->type() == QEvent::FocusIn ? static_cast<QFocusEvent*>(event)->reason() : Qt::OtherFocusReason;
  if (event->type() == QEvent::FocusIn && fRechteDatei && reason != Qt::ActiveWindowFocusReason &&
      reason != Qt::PopupFocusReason) {
    if (watched == fLists->lvUser()) ui::RunGuarded([this] { UserListEntered(); });
    if (watched == fLists->trGroups()) ui::RunGuarded([this] { GroupTreeEntered(); });
  }
  return ui::TSavePosForm::eventFilter(watched, event);
}

void TMainForm::RecordsChanged() { fLists->Fill(*fRechteDatei); }

void TMainForm::GroupRightsChanged(std::int32_t groupID) { pUser->GroupRightsChanged(groupID); }

void TMainForm::SelectInLists(bool user, std::int32_t id) {
  if (user)
    fLists->SelectUser(id);
  else
    fLists->SelectGroup(id);
}

void TMainForm::SettlePanels() {
  pGroup->Settle();
  pUser->Settle();
}

void TMainForm::UserListEntered() {
  SettlePanels();
  pGroup->hide();
  UserSelected();
}

void TMainForm::UserSelected() {
  const std::int32_t id = fLists->SelectedUser();
  if (id == 0) {
    pUser->hide();
    return;
  }
  ShowPanel(pUser, pUser->bbUsOK());
  pUser->ShowUser(id);
}

void TMainForm::GroupTreeEntered() {
  SettlePanels();
  pUser->hide();
  GroupNodeSelected();
}

// The panel shows exactly while a group node is selected.
void TMainForm::GroupNodeSelected() {
  const std::int32_t id = fLists->SelectedGroup();
  if (id == 0) {
    pGroup->hide();
    return;
  }
  ShowPanel(pGroup, pGroup->bbGrOK());
  pGroup->ShowGroup(id);
  SetControl2Focus(pGroup->edGrBez());
}

void TMainForm::ShowNewUser(bool fromTemplate) {
  ShowPanel(pUser, pUser->bbUsOK());
  pUser->NewUser(fromTemplate);
  SetControl2Focus(pUser->edUsBez());
}

void TMainForm::ShowNewGroup() {
  ShowPanel(pGroup, pGroup->bbGrOK());
  pGroup->ShowGroup(0);
  SetControl2Focus(pGroup->edGrBez());
}

void TMainForm::ViewFilterChanged() {
  SettlePanels();
  const rights::TModulesStr filter = GetPanelModules(pProjects);
  mwProjects->LoadValues();
  pUser->Rights()->SetViewFilter(filter);
  pGroup->Rights()->SetViewFilter(filter);
}

void TMainForm::ShowPanel(QWidget* panel, QPushButton* apply) {
  (panel == pUser ? static_cast<QWidget*>(pGroup) : pUser)->hide();
  panel->show();
  // Setting the default clears the other panel's: a window has one.
  apply->setDefault(true);
}

// The apply button is disabled at the next idle update, which would throw the
// focus out of the panel; so it counts as leaving too.
void TMainForm::KeepFocusIn(QWidget* panel, QPushButton* apply, std::initializer_list<QWidget*> fields) {
  const QWidget* focus = QApplication::focusWidget();
  if (!panel->isVisible() || (focus && focus != apply && panel->isAncestorOf(focus) && focus->isEnabled())) return;
  for (QWidget* field : fields)
    if (ui::CanTakeFocus(field)) {
      field->setFocus(Qt::OtherFocusReason);
      return;
    }
}

}  // namespace admin
