// Saving, reloading and closing, with their questions; the switches of the
// menu "Datei", the info box and the help.
#include <QAction>

#include "admin/group_view.h"
#include "admin/lists_view.h"
#include "admin/user_view.h"
#include "admin/about_box.h"
#include "admin/dialog_service.h"
#include "admin/history_writer.h"
#include "admin/main_form.h"
#include "admin/right_tree.h"
#include "base/file_io.h"
#include "ui/action_guard.h"
#include "ui/help.h"
#include "ui/messages.h"
#include "ui/modify_watch.h"

namespace admin {

void TMainForm::Save() {
  if (SettlePanelsForSave()) WriteFile();
}

// Offers to apply pending panel edits; false when the administrator cancelled.
bool TMainForm::SettlePanelsForSave() { return pUser->Settle(true) && pGroup->Settle(true); }

bool TMainForm::ConfirmOverwrite() {
  const auto answer = ui::AskYesNoCancel(
      QStringLiteral("Die Rechtedatei wurde seit dem Laden von einem anderen Programm geändert.\r"
                     "Soll sie trotzdem mit Ihren Änderungen überschrieben werden?\r\r"
                     "Ja: überschreiben\rNein: neu laden, Ihre Änderungen werden verworfen\rAbbrechen: nichts tun"),
      ui::mbCancel, 0, ui::mtWarning);
  if (answer == ui::mrYes) return true;
  if (answer == ui::mrNo) ReloadFile();
  return false;
}

// Writes the file and answers whether it was written. The suite's programs
// write the file too (a changed password): the check whether it changed since
// this window read or wrote it runs under the writers' lock, so nothing slips
// in between the check and the write. The lock is never held while the
// question is open; a change that comes in while it is open is asked again.
bool TMainForm::WriteFile() {
  const std::string& fileName = fRechteDatei->FileName();
  std::int64_t acceptedAge = 0;  // the others' file the administrator chose to overwrite
  for (;;) {
    bool written = false;
    {
      const rights::TWritersLock lock(fileName);
      const std::int64_t age = base::FileAge(fileName);
      if (!fRechteDatei->ChangedOnDisk() || (acceptedAge != 0 && age == acceptedAge)) {
        fRechteDatei->SetHistoryWriter(AdminWriter(*fRechteDatei, fLoggedOnUserID));
        fRechteDatei->Write(lock);
        fFileChanged = false;
        written = true;
      } else {
        acceptedAge = age;
      }
    }  // released before the question and before the history's packing
    if (written) {
      FinishHistoryOfWrite(*fRechteDatei);
      return true;
    }
    if (!ConfirmOverwrite()) return false;
  }
}

void TMainForm::Reload() {
  if (!fFileChanged) return;
  const auto answer = ui::ShowMessageDialog(
      QStringLiteral("Sollen alle Änderungen verworfen werden\rund die Rechteinformationen\rjetzt neu geladen werden?"),
      ui::mbNo, ui::mtConfirmation, {ui::mbYes, ui::mbNo});
  if (answer == ui::mrYes) ReloadFile();
}

// The read replaces every record, so the panels let go of theirs first.
// Once read, no edit is left to save; a failed read keeps them all.
void TMainForm::ReloadFile() {
  ClearPanels();
  try {
    if (fRechteDatei->Read(true)) fFileChanged = false;
  } catch (const std::exception& error) {
    ui::ShowError(QString::fromUtf8(error.what()));
  }
  acRightsActive->setChecked(fRechteDatei->RightsActive());
  fLists->Fill(*fRechteDatei);
}

void TMainForm::ClearPanels() {
  pUser->Clear();
  pGroup->Clear();
}

bool TMainForm::CanClose() {
  if (!fRechteDatei) return true;
  SettlePanels();
  if (!fFileChanged) return true;
  const auto answer = ui::AskYesNoCancel(QStringLiteral("Sollen die Änderungen gespeichert werden?"));
  if (answer == ui::mrCancel) return false;
  if (answer == ui::mrNo) return true;
  bool written = false;
  ui::RunGuarded([&] { written = WriteFile(); });
  return written;
}

void TMainForm::ToggleRightsActive() {
  // The action has ticked or unticked itself already.
  fRechteDatei->SetRightsActive(acRightsActive->isChecked());
  fFileChanged = true;
}

void TMainForm::DomainSettings() {
  if (Dialogs().EditDomain(*fRechteDatei)) fFileChanged = true;
}

void TMainForm::ShowInfo() { ShowAboutBox(); }

void TMainForm::ShowHelp() { ui::ShowHelpContext(1015); }

}  // namespace admin
