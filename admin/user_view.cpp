/*
 * Builds the TUserPanel widget tree: a head row with the name and function edits, four pages for
 * logon, group memberships, client rights and equivalences, and the apply strip. The constructor
 * first creates every widget, then a modify watch over the whole panel. Only then does it call
 * ConnectControls, which needs both the widgets and the watch.
 */
#include "admin/user_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/client_rights_panel.h"
#include "admin/panel_parts.h"
#include "ui/check_buttons.h"
#include "ui/edits.h"
#include "ui/list_view.h"
#include "ui/modify_watch.h"
#include "ui/page_control.h"

namespace admin {

namespace {

// An edit with an object name and a limit of maxLength characters.
ui::TQVEdit* NewEdit(const char* name, int maxLength, QWidget* parent) {
  auto* edit = new ui::TQVEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaxLength(maxLength);
  return edit;
}

// A label read out as its field's name.
QLabel* NewLabel(const QString& caption, QWidget* field, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  // With a buddy set, the label's shortcut, if its caption has one, moves the focus to the field.
  label->setBuddy(field);
  return label;
}

}  // namespace

TUserPanel::TUserPanel(const TUserPanelActions& actions, TPanelHost& host, QWidget* parent)
    : QWidget(parent), fHost(host), fActions(actions) {
  setObjectName(QStringLiteral("pUser"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(BuildHead());
  fPages = new ui::TQVPageControl(this);
  fPages->setObjectName(QStringLiteral("pcUser"));
  fPages->addTab(BuildLogonPage(), QStringLiteral("Anmeldung"));
  fPages->addTab(NewRelationPage("lvUSGroups", QStringLiteral("Gruppenmitgliedschaft"), actions.addToGroups,
                                 actions.delFromGroups, fGroups),
                 QStringLiteral("Gruppenmitgliedschaft"));
  fPages->widget(1)->setObjectName(QStringLiteral("tsUsGroups"));
  // Created without a parent; addTab reparents it into the page control.
  fRights = new TClientRightsPanel(true, host);
  fPages->addTab(fRights, QStringLiteral("Rechte"));
  fPages->addTab(NewRelationPage("lvUsEquals", QStringLiteral("Rechteäquivalenz zu"), actions.addEquivalences,
                                 actions.delEquivalences, fEquals),
                 QStringLiteral("Rechteäquivalenz zu"));
  fPages->widget(3)->setObjectName(QStringLiteral("tsAEqui"));
  layout->addWidget(fPages, 1);
  layout->addWidget(NewApplyStrip("bbUsOK", fApply));
  fWatch = new ui::TQVModifyWatch(this);
  // The watch is set on this panel, and the password button is added to it explicitly. Whether
  // that button counts as changed is decided by the check ConnectControls installs.
  fWatch->SetWatchAt(this);
  fWatch->AddControls({fChangePassword});
  // Last, since it uses fWatch, fRights and every control built above.
  ConnectControls();
}

QWidget* TUserPanel::BuildHead() {
  auto* head = new QWidget(this);
  auto* row = new QHBoxLayout(head);
  row->setContentsMargins(0, 0, 0, 0);
  // At most 40 characters for the name and 255 for the function.
  fName = NewEdit("edUsBez", 40, head);
  fFunction = NewEdit("edFunc", 255, head);
  row->addWidget(NewLabel(QStringLiteral("Benutzername:"), fName, head));
  row->addWidget(fName, 1);
  row->addSpacing(12);
  row->addWidget(NewLabel(QStringLiteral("Funktion:"), fFunction, head));
  row->addWidget(fFunction, 1);
  return head;
}

QWidget* TUserPanel::BuildLogonPage() {
  // Stays unparented until the constructor's addTab takes it.
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tsAnmeld"));
  auto* grid = new QGridLayout(page);
  fLocked = new ui::TQVCheckBox(QStringLiteral("Benutzerkonto gesperrt"), page);
  fLocked->setObjectName(QStringLiteral("cbLocked"));
  fPWExpired = new ui::TQVCheckBox(QStringLiteral("Passwort abgelaufen"), page);
  fPWExpired->setObjectName(QStringLiteral("cbPWExpired"));
  // The login accepts at most 20 characters.
  fLogin = NewEdit("edLogin", 20, page);
  fLogin->setMinimumWidth(180);
  fChangePassword = new QPushButton(QStringLiteral("Passwort ändern"), page);
  fChangePassword->setObjectName(QStringLiteral("bbPWChg"));
  // Only the panel's apply button may take Enter.
  fChangePassword->setAutoDefault(false);
  grid->addWidget(fLocked, 0, 0, 1, 2);
  grid->addWidget(fPWExpired, 1, 0, 1, 2);
  grid->addWidget(NewLabel(QStringLiteral("Anmeldename:"), fLogin, page), 2, 0);
  grid->addWidget(fLogin, 2, 1);
  grid->addWidget(fChangePassword, 3, 1, Qt::AlignLeft);
  // Extra space goes to the empty column 2 and row 4, which keeps the controls at the top left.
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(4, 1);
  return page;
}

}  // namespace admin
