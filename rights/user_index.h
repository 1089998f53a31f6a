#pragma once
// TUserIndex: the users of a list by login (folded to lower case as the
// sign-in compares) and by number, so signing in needs no walk over all users.
// It is rebuilt when the list gains or loses a record (ChangeCount) but does
// not see a login or number edited in place: it serves holders that never
// edit those (the query library). TRechteDatei::UserLogin stays a walk.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "rights/lists.h"

namespace rights {

class TUserIndex {
 public:
  // The record TRechteDatei::UserLogin(aLogin, pw) signs in, or null.
  const TFIUser* SignIn(const TUserList& users, const std::string& aLogin, const std::string& pw);
  // The first record with this number, as TUserList::ItemByID, or null.
  const TFIUser* ByID(const TUserList& users, std::int32_t id);

 private:
  struct LoginEntry {
    std::string folded;
    std::uint32_t position;
    friend bool operator<(const LoginEntry& a, const LoginEntry& b) {
      return a.folded != b.folded ? a.folded < b.folded : a.position < b.position;
    }
  };

  void Follow(const TUserList& users);

  std::uint64_t fBuiltFor = 0;                                 // ChangeCount of the list indexed
  std::vector<LoginEntry> fByLogin;                            // sorted; one login's users in list order
  std::unordered_map<std::int32_t, std::uint32_t> fFirstByID;  // position of the first record per number
};

}  // namespace rights
