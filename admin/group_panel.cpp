// The group panel at work: showing a group, apply, new and delete, members.
#include <QAction>
#include <QPushButton>
#include <QTreeWidget>

#include "admin/client_rights_panel.h"
#include "admin/group_view.h"
#include "admin/list_images.h"
#include "admin/panel_host.h"
#include "admin/panel_parts.h"
#include "admin/stored_fields.h"
#include "ui/action_guard.h"
#include "ui/edits.h"
#include "ui/list_view.h"
#include "ui/messages.h"
#include "ui/modify_watch.h"
#include "ui/page_control.h"

namespace admin {

namespace {

// The question Settle hands to SettlePending when the name or the rights have unapplied edits.
const QString kApplyQuestion =
    QStringLiteral("Sie haben Rechte der aktuellen Gruppe geändert.\rSollen die Änderungen jetzt übernommen werden?");

}  // namespace

void TGroupPanel::ConnectControls() {
  // The delete-members action follows the member list, enabled only while at least one member row
  // is highlighted.
  connect(fMembers, &QTreeWidget::itemSelectionChanged, this,
          [this] { fActions.delUsers->setEnabled(!fMembers->selectedItems().isEmpty()); });
  connect(fApply, &QPushButton::clicked, this, ui::Guarded([this] { Apply(); }));
  // The keys may come before the idle update that enables the button.
  AddApplyKeys(this, [this] {
    // UpdateAtIdle first sets the button's enabled state from Pending(), because click() does
    // nothing on a button that is still disabled.
    UpdateAtIdle();
    fApply->click();
  });
  // Whether an edit in a control counts as a change is answered by the rights panel.
  fWatch->OnChangedCheck = [this](QWidget* control, ui::TWCIsChanged& changed) {
    fRights->AnswerChanged(control, changed);
  };
  fRights->JoinPanel(*fWatch, [this] { Settle(); });
}

// Zero stands for a new group, which has no record. Any other id is looked up in the open file's
// group list on every call.
rights::TFIGroup* TGroupPanel::Record() const {
  return fGroupID != 0 ? fHost.OpenFile().GroupList().ItemByID(fGroupID) : nullptr;
}

void TGroupPanel::ShowGroup(std::int32_t id) {
  fGroupID = id;
  fPages->setCurrentIndex(0);
  const rights::TFIGroup* group = Record();
  fName->setText(group ? QString::fromStdString(group->Bez) : QString());
  FillMembers();
  // The rights tab stays hidden while no record exists, so a new group shows only its name and an
  // empty member page until applied.
  fPages->setTabVisible(1, group != nullptr);
  // Only an administrator may edit the name.
  fName->setEnabled(fHost.Admin());
  fRights->ShowHolder(fGroupID);
}

void TGroupPanel::Clear() {
  fGroupID = 0;
  hide();
  fRights->ShowHolder(0);
}

void TGroupPanel::FillMembers() {
  fMembers->clear();
  if (fGroupID == 0) return;
  const rights::TRechteDatei& file = fHost.OpenFile();
  for (std::int32_t uid : file.AssgnList().UserIDsFromGroup(fGroupID)) {
    const rights::TFIUser* user = fUsers.ByID(file.UserList(), uid);
    // A member whose user record is missing still gets a row with its number, but with an empty
    // name.
    AddRecordRow(fMembers, user ? user->Bez.str() : std::string(), uid, UserImageIndex(uid));
  }
}

// The stored values again, on the page and client row the administrator is at.
void TGroupPanel::Revert() {
  const rights::TFIGroup* group = Record();
  fName->setText(group ? QString::fromStdString(group->Bez) : QString());
  fRights->ShowClientAnew();
  fRights->ResetPending();
}

// Modified is asked only when Initialize succeeds; otherwise nothing counts as pending.
bool TGroupPanel::Pending() { return fWatch->Initialize() && fWatch->Modified(); }

bool TGroupPanel::Settle(bool cancellable) {
  return SettlePending(
      Pending(), kApplyQuestion, cancellable, [this] { Apply(); }, [this] { Revert(); });
}

// The page and the client row stay where the administrator was.
void TGroupPanel::Apply() {
  // Nothing is stored when the name fails FieldsStorable. Without a record, an empty group is
  // appended and its ID is taken below.
  if (!FieldsStorable({{"Bezeichnung", fName}})) return;
  rights::TFIGroup* group = Record();
  if (!group) {
    rights::TGroupList& groups = fHost.OpenFile().GroupList();
    group = &groups[groups.AddItem(rights::TFIGroup{})];
  }
  group->Bez = fName->text().toStdString();
  // isNew must be read before fGroupID is overwritten on the next line.
  const bool isNew = fGroupID == 0;
  fGroupID = group->ID;
  fRights->StoreRights(fGroupID);
  fRights->ResetPending();
  fHost.MarkChanged();
  fHost.RecordsChanged();
  fHost.GroupRightsChanged(fGroupID);
  // Only a new group is shown again and selected in the lists, which also makes its rights tab
  // visible.
  if (isNew) {
    ShowGroup(fGroupID);
    fHost.SelectInLists(false, fGroupID);
  }
}

void TGroupPanel::Delete() {
  // The id is kept because Clear resets fGroupID to 0 before DeleteGroup needs it.
  const std::int32_t id = fGroupID;
  const rights::TFIGroup* group = Record();
  if (!group) return;
  if (!ConfirmDelete(QStringLiteral("Soll die Gruppe „%1“ gelöscht werden?").arg(QString::fromStdString(group->Bez))))
    return;
  Clear();
  fHost.OpenFile().DeleteGroup(id);
  fHost.MarkChanged();
  fHost.RecordsChanged();
}

void TGroupPanel::AddUsers() {
  const std::int32_t gid = fGroupID;
  if (gid == 0) return;
  rights::TRechteDatei& file = fHost.OpenFile();
  // When AddPicked reports no users added, the file is neither marked changed nor are the lists
  // refreshed.
  if (AddPicked(file, true, fMembers, 0, [&](std::int32_t uid) { file.AssgnList().AddUs2Grp(uid, gid); }) == 0) return;
  fHost.MarkChanged();
  fHost.RecordsChanged();
}

void TGroupPanel::DelUsers() {
  const rights::TFIGroup* group = Record();
  if (!group) return;
  const std::int32_t gid = fGroupID;
  rights::TRechteDatei& file = fHost.OpenFile();
  const QString question = QStringLiteral("Sollen die gewählten Benutzer jetzt aus der Gruppe %1 gelöscht werden?")
                               .arg(QString::fromStdString(group->Bez));
  // When the removal is declined, or removes nothing, the file stays unmarked.
  if (!DelSelected(fMembers, question, [&](std::int32_t uid) { file.AssgnList().DeleteUsFromGrp(uid, gid); })) return;
  fHost.MarkChanged();
  fHost.RecordsChanged();
}

void TGroupPanel::UpdateAtIdle() {
  fRights->FollowModuleBoxes();
  // Members can be added only to a stored group.
  fActions.addUsers->setEnabled(fGroupID != 0);
  fApply->setEnabled(Pending());
}

}  // namespace admin
