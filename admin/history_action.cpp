// "Datei → Änderungsprotokoll …": the history window over the open file, and
// the restore of a kept version, which the window owns because it owns the
// open file: written as a new version, then read again and shown.
#include <QAction>

#include "admin/group_view.h"
#include "admin/history_window.h"
#include "admin/history_writer.h"
#include "admin/main_form.h"
#include "admin/user_view.h"
#include "rights/history_folder.h"
#include "rights/history_restore.h"
#include "rights/history_versions.h"
#include "rights/writers_lock.h"
#include "ui/messages.h"

namespace admin {

void TMainForm::ShowHistory() {
  if (!fRechteDatei) return;
  THistoryWindow window({fRechteDatei.get(), fRightList.get(), fMandList, AdminWriter(*fRechteDatei, fLoggedOnUserID),
                         [this] { return MayRestore(); },
                         [this](std::int32_t version, std::int64_t seq) { return RestoreVersion(version, seq); }},
                        this);
  window.exec();
}

// The restored file replaces what the window shows, so edits not yet saved
// would be lost without a word: the administrator saves or reloads first.
bool TMainForm::MayRestore() {
  if (!fFileChanged && !pUser->Pending() && !pGroup->Pending()) return true;
  ui::ShowErrorMessage(QStringLiteral(
      "Es gibt Änderungen, die noch nicht gespeichert sind.\r"
      "Bitte speichern Sie sie oder laden Sie die Rechte neu, bevor Sie eine Version wiederherstellen."));
  return false;
}

bool TMainForm::RestoreVersion(std::int32_t version, std::int64_t seq) {
  if (!MayRestore()) return false;
  const std::string& fileName = fRechteDatei->FileName();
  rights::TRechteDatei kept(fileName);
  if (!rights::history::ReadVersionInto(rights::history::THistoryFolder(fileName), version, seq, kept)) {
    ui::ShowErrorMessage(QStringLiteral("Die Version %1 ist nicht erhalten oder beschädigt.").arg(version));
    return false;
  }
  {
    const rights::TWritersLock lock(fileName);
    kept.SetHistoryWriter(AdminWriter(*fRechteDatei, fLoggedOnUserID));
    rights::history::WriteBackVersion(kept, lock);
  }  // released before the history's packing
  FinishHistoryOfWrite(kept);
  ReloadFile();
  return true;
}

}  // namespace admin
