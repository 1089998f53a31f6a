/*
 * Fills a rights file with the benchmark shape, working only from user and group numbers, so the
 * same shape always gives the same contents. FillShape first adds every group's rights. It then
 * goes through each user, adding the user record, the group membership, an equivalence with the
 * partner user and three rights of the user's own. AddGroupRecords adds the group records on their
 * own, for programs that show them.
 */
#include "rbac_shape.h"

#include <memory>
#include <string>

namespace bench {

namespace {

using rights::TRechteDatei;

constexpr int UsersPerGroup = 10;
constexpr int Clients = 10;
constexpr int CatalogRightsPerGroup = 20;

// Gives two modules per group, 4 apart and wrapped into 1..ModuleCount; "which" 0 or 1 picks one
// of them.
int ModuleOfGroup(int group, int which) { return 1 + (group + 4 * which) % rights::ModuleCount; }

rights::TModulesStr ModulesOf(int module) {
  rights::TModulesStr modules = rights::EmptyModulesStr();
  rights::SetModuleLetter(rights::ModuleLetter(module), modules, false);
  return modules;
}

// For each of the 10 clients a group gets 2 module rights and 20 catalog rights, 220 in all.
void AddGroupRights(TRechteDatei& file, int group) {
  auto& rights = file.AssRightList();
  for (std::uint8_t client = 1; client <= Clients; ++client) {
    for (int which = 0; which < 2; ++which)
      rights.AddUsGrRight(false, group, ModuleOfGroup(group, which), rights::EmptyModulesStr(), client, true);
    for (int k = 0; k < CatalogRightsPerGroup; ++k)
      rights.AddUsGrRight(false, group, 1000 + (group * 7 + k * 13) % 400, ModulesOf(ModuleOfGroup(group, k % 2)),
                          client, true);
  }
}

// The user with the same place in the neighbouring group.
int PartnerOf(int user) {
  // With a zero-based index, user 1 (group 0, even) pairs with 11, and user 11 (group 1, odd)
  // pairs back with 1, so each pair is a cycle.
  const int index = user - 1;
  const bool evenGroup = (index / UsersPerGroup) % 2 == 0;
  return 1 + (evenGroup ? index + UsersPerGroup : index - UsersPerGroup);
}

void AddUser(TRechteDatei& file, int user, int users) {
  // User 3 lands on client 4 and user 10 on client 1.
  const auto client = static_cast<std::uint8_t>(1 + user % Clients);
  // Users 1..10 go into group 1 and users 11..20 into group 2, matching the group IDs that
  // AddGroupRecords uses.
  file.AssgnList().AddUs2Grp(user, 1 + (user - 1) / UsersPerGroup);
  const int partner = PartnerOf(user);
  // A partner past the last user is skipped; with 15 users, user 6 would pair with 16 and gets no
  // equivalence.
  if (partner <= users) file.AssgnList().AddUsEqui(user, partner);
  auto& rights = file.AssRightList();
  // The leading true, where AddGroupRights passes false, together with the user's number marks
  // these as the user's own rights.
  rights.AddUsGrRight(true, user, 1, rights::EmptyModulesStr(), client, true);
  rights.AddUsGrRight(true, user, 1500 + user % 50, ModulesOf(1), client, true);
  rights.AddUsGrRight(true, user, 101, rights::EmptyModulesStr(), 0, true);
}

void AddUserRecord(TRechteDatei& file, int user) {
  rights::TFIUser record;
  record.ID = user;
  record.Bez = "Benutzer " + std::to_string(user);
  record.Login = "user" + std::to_string(user);
  record.Passwd = "pw" + std::to_string(user);
  file.UserList().AddItem(std::move(record));
}

}  // namespace

void FillShape(TRechteDatei& file, const Shape& shape) {
  for (int group = 1; group <= shape.groups; ++group) AddGroupRights(file, group);
  for (int user = 1; user <= shape.users; ++user) {
    AddUserRecord(file, user);
    AddUser(file, user, shape.users);
  }
}

void AddGroupRecords(TRechteDatei& file, const Shape& shape) {
  for (int group = 1; group <= shape.groups; ++group) {
    rights::TFIGroup record;
    record.ID = group;
    record.Bez = "Gruppe " + std::to_string(group);
    file.GroupList().AddItem(std::move(record));
  }
}

}  // namespace bench
