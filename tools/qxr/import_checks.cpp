/*
 * Checks the records of a file read for `qxr import` before anything is written, throwing a
 * Failure that names the JSON path of the first problem found. CheckImportedRecords first indexes
 * users, groups, assignments and assigned rights by number, refusing a number used twice in any
 * list. It then refuses logins that differ only in case. Last, it checks that every user or group
 * named by an assignment or assigned right is among the indexed users or groups. The user and
 * group indexes are built first because those last checks look numbers up in them.
 */
#include "tools/qxr/import_checks.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "tools/qxr/command.h"
#include "base/codepage.h"

namespace qxr {

namespace {

[[noreturn]] void Refuse(const std::string& where, const std::string& problem) {
  throw Failure(ExitFileError, where + ": " + problem);
}

// Maps each record's ID to its position; key names the list in messages. try_emplace keeps the
// first position, so with IDs 7, 9, 7 the third record is refused as "users[2].id: 7 is already
// the number of users[0]".
template <class Record>
std::unordered_map<std::int32_t, std::size_t> IndexByNumber(const rights::TFIRList<Record>& list, const char* key) {
  std::unordered_map<std::int32_t, std::size_t> positions;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    const auto [first, added] = positions.try_emplace(list[i].ID, i);
    if (!added)
      Refuse(
          std::string(key) + "[" + std::to_string(i) + "].id",
          std::to_string(list[i].ID) + " is already the number of " + key + "[" + std::to_string(first->second) + "]");
  }
  return positions;
}

// Compares the LowerCase form, so "Admin" at users[1] after "admin" at users[0] is refused at
// users[1].
void CheckLoginsOnce(const rights::TUserList& users) {
  std::unordered_map<std::string, std::size_t> logins;
  for (std::size_t i = 0; i < users.Count(); ++i) {
    const std::string& login = users[i].Login;
    // A login of blanks and control characters is never looked up (GetIDbyLoginName).
    if (std::all_of(login.begin(), login.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; })) continue;
    const auto [first, added] = logins.try_emplace(base::LowerCase(login), i);
    if (!added)
      Refuse("users[" + std::to_string(i) + "].login", "\"" + login + "\" is already the login of users[" +
                                                           std::to_string(first->second) +
                                                           "] (logins compare without regard to case)");
  }
}

// Positions of users and groups by number, built by IndexByNumber; only whether a number is
// present is used.
struct Holders {
  std::unordered_map<std::int32_t, std::size_t> users;
  std::unordered_map<std::int32_t, std::size_t> groups;
};

// The place is named only for a number that is refused: the lists hold millions.
void CheckNamed(const std::unordered_map<std::int32_t, std::size_t>& known, std::int32_t number, const char* list,
                std::size_t index, const char* key, const char* what) {
  if (!known.contains(number))
    Refuse(std::string(list) + "[" + std::to_string(index) + "]." + key,
           "no " + std::string(what) + " has the number " + std::to_string(number));
}

// User_ID must always name a user; ToUserID and ToGroupID are checked only when nonzero, so a zero
// there is never looked up.
void CheckAssignments(const rights::TAssgnList& assignments, const Holders& holders) {
  for (std::size_t i = 0; i < assignments.Count(); ++i) {
    const rights::TFIAssignment& assignment = assignments[i];
    CheckNamed(holders.users, assignment.User_ID, "assignments", i, "user_id", "user");
    if (assignment.ToUserID != 0)
      CheckNamed(holders.users, assignment.ToUserID, "assignments", i, "to_user_id", "user");
    if (assignment.ToGroupID != 0)
      CheckNamed(holders.groups, assignment.ToGroupID, "assignments", i, "to_group_id", "group");
  }
}

void CheckAssignedRights(const rights::TAssgnRightList& assignedRights, const Holders& holders) {
  for (std::size_t i = 0; i < assignedRights.Count(); ++i) {
    const rights::TFIAssignedRight& right = assignedRights[i];
    // USGR_ID is looked up among users or groups according to the User flag, and the message names
    // it holder_id.
    CheckNamed(right.User ? holders.users : holders.groups, right.USGR_ID, "assigned_rights", i, "holder_id",
               right.User ? "user" : "group");
  }
}

}  // namespace

void CheckImportedRecords(const rights::TRechteDatei& file) {
  // The user and group indexes are kept for the reference checks below.
  const Holders holders{IndexByNumber(file.UserList(), "users"), IndexByNumber(file.GroupList(), "groups")};
  // These two indexes are built only to refuse a duplicate number and are dropped at once.
  IndexByNumber(file.AssgnList(), "assignments");
  IndexByNumber(file.AssRightList(), "assigned_rights");
  // Numbers are checked before logins, so a file with both a duplicate number and a duplicate
  // login reports the number.
  CheckLoginsOnce(file.UserList());
  CheckAssignments(file.AssgnList(), holders);
  CheckAssignedRights(file.AssRightList(), holders);
}

}  // namespace qxr
