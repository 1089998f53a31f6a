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

TGroupPanel::TGroupPanel(QAction* addUsers, QAction* delUsers, TClientRightsPanel* rights, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("pGroup"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* head = new QHBoxLayout;
  fName = new ui::TQVEdit(this);
  fName->setObjectName(QStringLiteral("edGrBez"));
  fName->setFixedWidth(284);
  head->addWidget(new QLabel(QStringLiteral("Bezeichnung:"), this));
  head->addWidget(fName);
  head->addStretch(1);
  layout->addLayout(head);

  fPages = new ui::TQVPageControl(this);
  fPages->setObjectName(QStringLiteral("pcGroups"));
  fPages->addTab(NewRelationPage("lvGrUsers", addUsers, delUsers, fMembers), QStringLiteral("Mitglieder"));
  fPages->widget(0)->setObjectName(QStringLiteral("tsMembers"));
  fPages->addTab(rights, QStringLiteral("Rechte"));
  layout->addWidget(fPages, 1);
  layout->addWidget(NewApplyStrip("bbGrOK", fApply));
  fWatch = new ui::TQVModifyWatch(this);
  fWatch->SetWatchAt(this);
  rights->JoinTracker(*fWatch);
  fWatch->OnChangedCheck = [rights](QWidget* control, ui::TWCIsChanged& changed) {
    rights->AnswerChanged(control, changed);
  };
}

}  // namespace admin
