// The main window's reports (the rights list, one user's rights, the rights
// matrix) and the program update.
#include <QAction>
#include <QTreeWidgetItem>

#include "admin/client_rights_panel.h"
#include "admin/lists_view.h"
#include "admin/main_form.h"
#include "admin/user_view.h"
#include "admin/report_actions.h"
#include "platform/process.h"
#include "ui/list_view.h"
#include "update/run_program_update.h"

namespace admin {

void TMainForm::PrintRightList() { OpenRightList(this, fRightList.get()); }

void TMainForm::PrintUserRights() {
  OpenUserRightList(this, pUser->Rights()->Tree(), fLists->lvUser()->currentItem(),
                    pUser->Rights()->MandList()->currentItem());
}

void TMainForm::ShowRightsMatrix() { OpenRightsMatrix(this, fRechteDatei.get(), fRightList.get(), fMandList); }

// The installer replaces the program's files, so the program ends once it was started.
void TMainForm::ProgramUpdate() {
  if (update::RunProgramUpdate(platform::ProgramFile(), "KW", false, "", true, this) == 1) close();
}

// Enabled exactly when a user and one of its clients (not the general client rights) are selected.
void TMainForm::UpdatePrintUsRights(QTreeWidgetItem* clientRow) {
  acPrintUsRights->setEnabled(pUser->Rights()->HasClient() && pUser->Rights()->Client() != 0 &&
                              CanOpenUserRightList(fLists->lvUser()->currentItem(), clientRow));
}

void TMainForm::UpdateSpecialActions() {
  acRightsMatrix->setEnabled(CanOpenRightsMatrix(fRechteDatei.get(), fRightList.get(), fMandList));
}

}  // namespace admin
