// The user panel: name and function, the pages "Anmeldung",
// "Gruppenmitgliedschaft", "Rechte" and "Rechteäquivalenz zu", and the apply button.
#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "admin/client_rights_panel.h"
#include "admin/main_form.h"
#include "admin/panel_parts.h"
#include "ui/action_guard.h"
#include "ui/check_buttons.h"
#include "ui/edits.h"
#include "ui/list_view.h"
#include "ui/page_control.h"

namespace admin {

namespace {

// An edit carrying an object name and accepting at most maxLength characters: 40 for the name, 255
// for the function, 20 for the login.
ui::TQVEdit* NewEdit(const char* name, int maxLength, QWidget* parent) {
  auto* edit = new ui::TQVEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaxLength(maxLength);
  return edit;
}

}  // namespace

QWidget* TMainForm::BuildUserPanel() {
  // pUser is set first, because BuildUserHead parents its widget to it.
  pUser = new QWidget(this);
  pUser->setObjectName(QStringLiteral("pUser"));
  auto* layout = new QVBoxLayout(pUser);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(BuildUserHead());
  pcUser = new ui::TQVPageControl(pUser);
  pcUser->setObjectName(QStringLiteral("pcUser"));
  // Tabs are indexed in the order they are added: 0 "Anmeldung", 1 groups, 2 rights, 3
  // equivalences. widget(1) and widget(3) are named right after their pages are added.
  pcUser->addTab(BuildUserLogonPage(), QStringLiteral("Anmeldung"));
  pcUser->addTab(NewRelationPage("lvUSGroups", acUsGrAdd, acUsGrDel, lvUSGroups),
                 QStringLiteral("Gruppenmitgliedschaft"));
  pcUser->widget(1)->setObjectName(QStringLiteral("tsUsGroups"));
  pcUser->addTab(BuildRightsPage(true), QStringLiteral("Rechte"));
  pcUser->addTab(NewRelationPage("lvUsEquals", acUsEqAdd, acUsEqDel, lvUsEquals),
                 QStringLiteral("Rechteäquivalenz zu"));
  pcUser->widget(3)->setObjectName(QStringLiteral("tsAEqui"));
  layout->addWidget(pcUser, 1);
  layout->addWidget(NewApplyStrip("bbUsOK", bbUsOK));
  // After applying with reselection, KeepFocusIn gets the panel, the button, the name and function
  // edits and the page control.
  connect(bbUsOK, &QPushButton::clicked, this, ui::Guarded([this] {
            ApplyUser(true);
            KeepFocusIn(pUser, bbUsOK, {edUsBez, edFunc, pcUser});
          }));
  // Page changes reach UserPageChanged through RunGuarded.
  connect(pcUser, &QTabWidget::currentChanged, this,
          [this](int index) { ui::RunGuarded([=, this] { UserPageChanged(index); }); });
  // Each delete action is enabled only while its list has a selection.
  connect(lvUSGroups, &QTreeWidget::itemSelectionChanged, this,
          [this] { acUsGrDel->setEnabled(!lvUSGroups->selectedItems().isEmpty()); });
  connect(lvUsEquals, &QTreeWidget::itemSelectionChanged, this,
          [this] { acUsEqDel->setEnabled(!lvUsEquals->selectedItems().isEmpty()); });
  return pUser;
}

QWidget* TMainForm::BuildUserHead() {
  auto* head = new QWidget(pUser);
  auto* row = new QHBoxLayout(head);
  row->setContentsMargins(0, 0, 0, 0);
  edUsBez = NewEdit("edUsBez", 40, head);
  edFunc = NewEdit("edFunc", 255, head);
  row->addWidget(new QLabel(QStringLiteral("Benutzername:"), head));
  row->addWidget(edUsBez, 1);
  row->addSpacing(12);
  row->addWidget(new QLabel(QStringLiteral("Funktion:"), head));
  row->addWidget(edFunc, 1);
  return head;
}

QWidget* TMainForm::BuildUserLogonPage() {
  // Created without a parent; addTab reparents it into the page control.
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tsAnmeld"));
  auto* grid = new QGridLayout(page);
  cbLocked = new ui::TQVCheckBox(QStringLiteral("Benutzerkonto gesperrt"), page);
  cbLocked->setObjectName(QStringLiteral("cbLocked"));
  cbPWExpired = new ui::TQVCheckBox(QStringLiteral("Passwort abgelaufen"), page);
  cbPWExpired->setObjectName(QStringLiteral("cbPWExpired"));
  edLogin = NewEdit("edLogin", 20, page);
  edLogin->setMinimumWidth(180);
  bbPWChg = new QPushButton(QStringLiteral("Passwort ändern"), page);
  bbPWChg->setObjectName(QStringLiteral("bbPWChg"));
  // Only the panel's apply button may take Enter.
  bbPWChg->setAutoDefault(false);
  grid->addWidget(cbLocked, 0, 0, 1, 2);
  grid->addWidget(cbPWExpired, 1, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Anmeldename:"), page), 2, 0);
  grid->addWidget(edLogin, 2, 1);
  grid->addWidget(bbPWChg, 3, 1, Qt::AlignLeft);
  // The empty column 2 and row 4 take up the extra space, which keeps the controls at the top
  // left.
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(4, 1);
  // The password button is wired here with its page, while the apply button is wired in
  // BuildUserPanel.
  connect(bbPWChg, &QPushButton::clicked, this, ui::Guarded([this] { ChangePassword(); }));
  return page;
}

}  // namespace admin
