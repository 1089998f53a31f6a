// Creation of the administration window, its idle update and the helpers
// both panels share.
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
#include "admin/right_tree.h"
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
  BuildTrackers();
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
  fUsRights->MandRI()->setProperty("HelpContext", 1040);
  fGrRights->MandRI()->setProperty("HelpContext", 1040);
}

namespace {

bool Pending(ui::TQVModifyWatch* watch) { return watch->Initialize() && watch->Modified(); }

}  // namespace

bool TMainForm::UserPending() { return Pending(pUser->Watch()); }
bool TMainForm::GroupPending() { return Pending(pGroup->Watch()); }

void TMainForm::ActionUpdate() {
  if (!fRechteDatei) return;
  if (Pending(fUsRights->ProjectsWatch())) ProjectsChanged(true, true);
  if (Pending(fGrRights->ProjectsWatch())) ProjectsChanged(false, true);
  if (Pending(mwProjects)) ViewFilterChanged();
  acGRUSAdd->setEnabled(fAktGroup != nullptr);
  acUsGrAdd->setEnabled(fAktUser != nullptr);
  acUsEqAdd->setEnabled(fAktUser != nullptr);
  pGroup->bbGrOK()->setEnabled(GroupPending());
  pUser->bbUsOK()->setEnabled(UserPending());
  ShowStateInTitle();
}

// Unsaved changes and switched-off rights checks at a glance.
void TMainForm::ShowStateInTitle() {
  QString title = QStringLiteral("Velmora Rechteverwaltung");
  if (!fRechteDatei->RightsActive()) title += QStringLiteral(" – Rechteverwaltung nicht aktiv");
  if (fModifyed) title += QStringLiteral(" *");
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

void TMainForm::HidePanels() {
  pUser->hide();
  pGroup->hide();
}

std::vector<std::int32_t> TMainForm::SelectedIDs(QTreeWidget* list) const {
  std::vector<std::int32_t> ids;
  for (QTreeWidgetItem* item : list->selectedItems()) ids.push_back(item->data(0, Qt::UserRole).toInt());
  return ids;
}

std::vector<std::int32_t> TMainForm::RowIDs(const QTreeWidget* list) const {
  std::vector<std::int32_t> ids;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    ids.push_back(list->topLevelItem(i)->data(0, Qt::UserRole).toInt());
  return ids;
}

}  // namespace admin
