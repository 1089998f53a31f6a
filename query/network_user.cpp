#include "query/network_user.h"

#include "base/codepage.h"

namespace query {

// Returns the unlocked user whose login matches the account. This happens only when the file
// trusts domain users and the lower-cased domain equals the file's domain. A lookup that throws
// counts as not found.
const rights::TFIUser* FindNetworkUser(const rights::TRechteDatei& file, const platform::Account& account) {
  if (!file.TrustDomainUser()) return nullptr;
  std::int32_t id = -1;
  try {
    if (base::LowerCase(account.domain) == file.winDomain()) id = file.UserList().GetIDbyLoginName(account.user);
  } catch (const std::exception&) {
    id = -1;
  }
  if (id <= -1) return nullptr;
  const rights::TFIUser* user = file.UserList().ItemByID(id);
  return user != nullptr && !user->Locked ? user : nullptr;
}

}  // namespace query
