/*
 * Keeps a login-sorted list and a map from ID to first position for a user list. Follow rebuilds
 * both whenever the list's ChangeCount differs from the one they were built for. SignIn and ByID
 * each call Follow first.
 */
#include "rights/user_index.h"

#include <algorithm>

#include "base/codepage.h"
#include "rights/password_hash.h"

namespace rights {

void TUserIndex::Follow(const TUserList& users) {
  if (fBuiltFor == users.ChangeCount()) return;
  fByLogin.clear();
  fFirstByID.clear();
  fByLogin.reserve(users.Count());
  fFirstByID.reserve(users.Count());
  for (std::uint32_t position = 0; position < users.Count(); ++position) {
    const TFIUser& user = users[position];
    fByLogin.push_back({base::LowerCase(user.Login), position});
    // try_emplace keeps the first position when an ID repeats.
    fFirstByID.try_emplace(user.ID, position);
  }
  // Sorting by folded login and then by position keeps one login's users in list order, the order
  // UserLogin tries them.
  std::sort(fByLogin.begin(), fByLogin.end());
  fBuiltFor = users.ChangeCount();
}

const TFIUser* TUserIndex::SignIn(const TUserList& users, const std::string& aLogin, const std::string& pw) {
  Follow(users);
  // Position 0 makes this the smallest possible entry for the login, so lower_bound lands on that
  // login's first user.
  const LoginEntry first{base::LowerCase(aLogin), 0};
  for (auto it = std::lower_bound(fByLogin.begin(), fByLogin.end(), first);
       it != fByLogin.end() && it->folded == first.folded; ++it) {
    const TFIUser& user = users[it->position];
    // Locked users and wrong passwords are passed over, and the next user with the same login is
    // tried.
    if (!user.Locked && PasswordMatches(user.Passwd, pw)) return &user;
  }
  return nullptr;
}

const TFIUser* TUserIndex::ByID(const TUserList& users, std::int32_t id) {
  Follow(users);
  const auto found = fFirstByID.find(id);
  return found == fFirstByID.end() ? nullptr : &users[found->second];
}

}  // namespace rights
