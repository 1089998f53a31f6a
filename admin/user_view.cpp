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

ui::TQVEdit* NewEdit(const char* name, int maxLength, QWidget* parent) {
  auto* edit = new ui::TQVEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaxLength(maxLength);
  return edit;
}

}  // namespace

TUserPanel::TUserPanel(const TUserPanelActions& actions, TClientRightsPanel* rights, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("pUser"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(BuildHead());
  fPages = new ui::TQVPageControl(this);
  fPages->setObjectName(QStringLiteral("pcUser"));
  fPages->addTab(BuildLogonPage(), QStringLiteral("Anmeldung"));
  fPages->addTab(NewRelationPage("lvUSGroups", actions.addToGroups, actions.delFromGroups, fGroups),
                 QStringLiteral("Gruppenmitgliedschaft"));
  fPages->widget(1)->setObjectName(QStringLiteral("tsUsGroups"));
  fPages->addTab(rights, QStringLiteral("Rechte"));
  fPages->addTab(NewRelationPage("lvUsEquals", actions.addEquivalences, actions.delEquivalences, fEquals),
                 QStringLiteral("Rechteäquivalenz zu"));
  fPages->widget(3)->setObjectName(QStringLiteral("tsAEqui"));
  layout->addWidget(fPages, 1);
  layout->addWidget(NewApplyStrip("bbUsOK", fApply));
  fWatch = new ui::TQVModifyWatch(this);
  fWatch->SetWatchAt(this);
  rights->JoinTracker(*fWatch);
  fWatch->AddControls({fChangePassword});
  fWatch->OnChangedCheck = [this, rights](QWidget* control, ui::TWCIsChanged& changed) {
    rights->AnswerChanged(control, changed);
    if (control == fChangePassword) changed = fNewPassword.isEmpty() ? ui::wcFalse : ui::wcTrue;
  };
}

QWidget* TUserPanel::BuildHead() {
  auto* head = new QWidget(this);
  auto* row = new QHBoxLayout(head);
  row->setContentsMargins(0, 0, 0, 0);
  fName = NewEdit("edUsBez", 40, head);
  fFunction = NewEdit("edFunc", 255, head);
  row->addWidget(new QLabel(QStringLiteral("Benutzername:"), head));
  row->addWidget(fName, 1);
  row->addSpacing(12);
  row->addWidget(new QLabel(QStringLiteral("Funktion:"), head));
  row->addWidget(fFunction, 1);
  return head;
}

QWidget* TUserPanel::BuildLogonPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("tsAnmeld"));
  auto* grid = new QGridLayout(page);
  fLocked = new ui::TQVCheckBox(QStringLiteral("Benutzerkonto gesperrt"), page);
  fLocked->setObjectName(QStringLiteral("cbLocked"));
  fPWExpired = new ui::TQVCheckBox(QStringLiteral("Passwort abgelaufen"), page);
  fPWExpired->setObjectName(QStringLiteral("cbPWExpired"));
  fLogin = NewEdit("edLogin", 20, page);
  fLogin->setMinimumWidth(180);
  fChangePassword = new QPushButton(QStringLiteral("Passwort ändern"), page);
  fChangePassword->setObjectName(QStringLiteral("bbPWChg"));
  // Only the panel's apply button may take Enter.
  fChangePassword->setAutoDefault(false);
  grid->addWidget(fLocked, 0, 0, 1, 2);
  grid->addWidget(fPWExpired, 1, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Anmeldename:"), page), 2, 0);
  grid->addWidget(fLogin, 2, 1);
  grid->addWidget(fChangePassword, 3, 1, Qt::AlignLeft);
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(4, 1);
  return page;
}

}  // namespace admin
