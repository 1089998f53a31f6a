// Sign-in against the user list and the standard users of a new file.
#include "base/codepage.h"
#include "rights/password_hash.h"
#include "rights/standard_users.h"
#include "rights/rechte_datei.h"

namespace rights {

namespace {
constexpr std::size_t kMaxPasswordChars = 255;
}

std::int32_t TRechteDatei::UserLogin(const std::string& aLogin, const std::string& pw) const {
  // Not the first login that matches: of several users with one login, the
  // first whose password matches and who is not locked signs in.
  // The password last: a hashed one costs a slow hash.
  for (const auto& user : fUserList) {
    if (!base::SameTextIgnoringCase(user.Login, aLogin)) continue;
    if (user.Locked) continue;
    if (!PasswordMatches(user.Passwd, pw)) continue;
    return user.ID;
  }
  return -1;
}

void TRechteDatei::CreateStdUsers(const std::string& admPW) {
  TFIUser admin;
  admin.ID = AdministratorID;
  admin.Bez = "Admin";
  admin.Func = "Administrator";
  admin.Login = "Admin";
  admin.Passwd = base::Utf8Left(admPW, kMaxPasswordChars);
  fUserList.AddItem(std::move(admin));

  TFIUser pattern;
  pattern.ID = TemplateUserID;
  pattern.Bez = "Vorlage";
  pattern.Func = "Vorlage für neue Benutzer";
  pattern.Locked = true;
  fUserList.AddItem(std::move(pattern));
}

}  // namespace rights
