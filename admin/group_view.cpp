/*
 * Builds the group panel's widgets: the name edit with its label, a page control holding the
 * members page and a rights panel, and the apply strip. It then sets a modify watch over the whole
 * panel and has ConnectControls wire the signals.
 */
#include "admin/group_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "admin/client_rights_panel.h"
#include "admin/panel_parts.h"
#include "ui/edits.h"
#include "ui/list_view.h"
#include "ui/modify_watch.h"
#include "ui/page_control.h"

namespace admin {

TGroupPanel::TGroupPanel(const TGroupPanelActions& actions, TPanelHost& host, QWidget* parent)
    : QWidget(parent), fHost(host), fActions(actions) {
  setObjectName(QStringLiteral("pGroup"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* head = new QHBoxLayout;
  fName = new ui::TQVEdit(this);
  fName->setObjectName(QStringLiteral("edGrBez"));
  fName->setFixedWidth(284);
  auto* label = new QLabel(QStringLiteral("Bezeichnung:"), this);
  label->setBuddy(fName);
  head->addWidget(label);
  head->addWidget(fName);
  head->addStretch(1);
  layout->addLayout(head);

  fPages = new ui::TQVPageControl(this);
  fPages->setObjectName(QStringLiteral("pcGroups"));
  fPages->addTab(
      NewRelationPage("lvGrUsers", QStringLiteral("Mitglieder"), actions.addUsers, actions.delUsers, fMembers),
      QStringLiteral("Mitglieder"));
  fPages->widget(0)->setObjectName(QStringLiteral("tsMembers"));
  // The rights panel is created without a parent; adding it as a tab places it inside the page
  // control.
  fRights = new TClientRightsPanel(false, host);
  fPages->addTab(fRights, QStringLiteral("Rechte"));
  layout->addWidget(fPages, 1);
  layout->addWidget(NewApplyStrip("bbGrOK", fApply));
  // The watch and ConnectControls come last because ConnectControls uses fMembers, fApply, fWatch
  // and fRights, which must already exist.
  fWatch = new ui::TQVModifyWatch(this);
  fWatch->SetWatchAt(this);
  ConnectControls();
}

}  // namespace admin
