/*
 * Builds the identity that the administration program records as the writer in the history, and
 * finishes a write. After a write it warns when the file reports a history problem, then packs the
 * older kept versions in every case.
 */
#include "admin/history_writer.h"

#include <QString>

#include "base/build_version.h"
#include "platform/account.h"
#include "rights/history_packing.h"
#include "ui/messages.h"

namespace admin {

std::shared_ptr<const rights::history::TWriterIdentity> AdminWriter(const rights::TRechteDatei& file,
                                                                    std::int32_t signedInID) {
  // An unknown number still goes into the identity, with an empty login, since the user may be
  // missing from the file.
  const rights::TFIUser* user = file.UserList().ItemByID(signedInID);
  return std::make_shared<const rights::history::TWriterIdentity>(rights::history::TWriterIdentity{
      "rightsadmin", base::BuildVersionText, platform::AccountText(platform::CurrentAccount()),
      platform::ComputerName(), rights::history::TSignedInUser{signedInID, user ? user->Login : std::string()}});
}

void FinishHistoryOfWrite(const rights::TRechteDatei& file) {
  // Only a non-empty HistoryProblem text shows the warning; the packing below runs whether or not
  // it is shown.
  if (!file.HistoryProblem().empty())
    ui::ShowErrorMessage(QStringLiteral("Die Änderungen wurden gespeichert, aber nicht im Änderungsprotokoll "
                                        "vermerkt:\r%1")
                             .arg(QString::fromStdString(file.HistoryProblem())));
  // Older versions are packed outside the lock; a failure leaves them unpacked, nothing lost.
  rights::history::PackOldVersions(file.FileName());
}

}  // namespace admin
