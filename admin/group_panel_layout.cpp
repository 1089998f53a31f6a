// The group panel: the name, the pages "Mitglieder" and "Rechte", and the
// apply button.
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "admin/client_rights_panel.h"
#include "admin/main_form.h"
#include "ui/list_view.h"
#include "ui/action_guard.h"
#include "ui/edits.h"
#include "ui/page_control.h"

namespace admin {

// Builds the group panel into the main form's own fields. The widget returned is pGroup, parented
// to the form.
QWidget* TMainForm::BuildGroupPanel() {
  pGroup = new QWidget(this);
  pGroup->setObjectName(QStringLiteral("pGroup"));
  auto* layout = new QVBoxLayout(pGroup);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* head = new QHBoxLayout;
  edGrBez = new ui::TQVEdit(pGroup);
  edGrBez->setObjectName(QStringLiteral("edGrBez"));
  edGrBez->setFixedWidth(284);
  head->addWidget(new QLabel(QStringLiteral("Bezeichnung:"), pGroup));
  head->addWidget(edGrBez);
  head->addStretch(1);
  layout->addLayout(head);

  pcGroups = new ui::TQVPageControl(pGroup);
  pcGroups->setObjectName(QStringLiteral("pcGroups"));
  pcGroups->addTab(BuildRelationPage("lvGrUsers", acGRUSAdd, acGRUSDel, lvGrUsers), QStringLiteral("Mitglieder"));
  // The members page is the first tab, so index 0 names it; the rights page follows at index 1.
  pcGroups->widget(0)->setObjectName(QStringLiteral("tsMembers"));
  pcGroups->addTab(BuildRightsPage(false), QStringLiteral("Rechte"));
  layout->addWidget(pcGroups, 1);
  layout->addWidget(BuildApplyStrip("bbGrOK", bbGrOK));
  // Applying runs first; KeepFocusIn then gets the panel, the button, and the name edit and page
  // control.
  connect(bbGrOK, &QPushButton::clicked, this, ui::Guarded([this] {
            ApplyGroup();
            KeepFocusIn(pGroup, bbGrOK, {edGrBez, pcGroups});
          }));
  // The delete-members action is enabled only while a member row is highlighted.
  connect(lvGrUsers, &QTreeWidget::itemSelectionChanged, this,
          [this] { acGRUSDel->setEnabled(!lvGrUsers->selectedItems().isEmpty()); });
  return pGroup;
}

}  // namespace admin
