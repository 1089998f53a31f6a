// The program's own dialogs behind the dialog seam.
#include "admin/qt_dialog_service.h"

#include "admin/adm_pw_dlg.h"
#include "admin/domain_dlg.h"
#include "admin/group_dlg.h"
#include "admin/login_dlg.h"

namespace admin {

// Forwards its arguments unchanged to the dialog function of the same name in admin.
void QtDialogService::ShowLogonDlg(bool adminMode, bool oneTimeMenu, TLogonData& data, const TLogonProc& logonProc) {
  admin::ShowLogonDlg(adminMode, oneTimeMenu, data, logonProc);
}

// Fills data in place through admin::AskNewPassword.
void QtDialogService::AskNewPassword(TLogonData& data) { admin::AskNewPassword(data); }

QString QtDialogService::AskAdmPW() { return admin::AskAdmPW(); }

// Returns the picked records as unique_ptrs, owned by the caller from then on.
std::vector<std::unique_ptr<rights::TFIRClass>> QtDialogService::SelectUsGr(bool user, const rights::TRechteDatei& rd,
                                                                            const QTreeWidget* link,
                                                                            std::int32_t toUser) {
  return admin::SelectUsGr(user, rd, link, toUser);
}

// Returns whatever admin::EditDomain answers for the file.
bool QtDialogService::EditDomain(rights::TRechteDatei& rechteDatei) { return admin::EditDomain(rechteDatei); }

}  // namespace admin
