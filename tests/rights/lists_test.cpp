// The list operations that carry rules: numbering, last-match deletes,
// cascades and update lists.
#include <gtest/gtest.h>

#include "rights/rechte_datei.h"

using namespace rights;

namespace {

TFIGroup Group(std::int32_t id, const std::string& name = "") {
  TFIGroup group;
  group.ID = id;
  group.Bez = name;
  return group;
}

TFIUser User(const std::string& login, const std::string& password = "", bool locked = false) {
  TFIUser user;
  user.Login = login;
  user.Passwd = password;
  user.Locked = locked;
  return user;
}

IntList RightIDs(const TAssgnRightList& list) {
  IntList ids;
  for (const auto& r : list) ids.push_back(r.Right_ID);
  return ids;
}

}  // namespace

// NewID is the largest ID plus one, not the count plus one, and it fills no gaps. Empty gives 1;
// IDs {1, 2, 5} give 6; once 5 is deleted, {1, 2} give 3.
TEST(Numbering, NewIDIsTheLargestPlusOne) {
  TGroupList groups;
  EXPECT_EQ(groups.NewID(), 1);
  groups.AddItem(Group(1));
  groups.AddItem(Group(2));
  groups.AddItem(Group(5));
  EXPECT_EQ(groups.NewID(), 6);
  groups.DeleteByID(5);
  EXPECT_EQ(groups.NewID(), 3);
  // AddItem returns the new item's index, 2 for the third item, and gives an ID of 0 the value
  // NewID would return, here 3.
  EXPECT_EQ(groups.AddItem(Group(0)), 2u);
  EXPECT_EQ(groups[2].ID, 3);
}

// AddItem does not check IDs for uniqueness, so two groups can share ID 4; lookups and deletes by
// ID then act on the first of them.
TEST(Numbering, AddItemKeepsAGivenIDEvenWhenUsed) {
  TGroupList groups;
  groups.AddItem(Group(4, "a"));
  groups.AddItem(Group(4, "b"));
  EXPECT_EQ(groups.IndexByID(4), 0);
  // The first group with ID 4, the one IndexByID found at index 0, is removed, which leaves "b".
  groups.DeleteByID(4);
  EXPECT_EQ(groups.ItemByID(4)->Bez, "b");
  groups.DeleteByID(99);  // nothing to delete
  EXPECT_EQ(groups.Count(), 1u);
  EXPECT_EQ(groups.ItemByID(99), nullptr);
  EXPECT_EQ(groups.IndexByID(99), -1);
  // Only one item is left, so index 1 is out of range; operator[] reports this by throwing
  // EListError.
  EXPECT_THROW(groups[1], EListError);
}

// User() sets no ID, so AddItem numbers the two users 1 and 2. The lookup folds case, also for
// non-ASCII letters such as Ü. It does not trim, so a leading blank fails, and it does not match
// prefixes. Empty or blank logins find no one and give -1.
TEST(UserList, LoginLookupIgnoresCaseButNotBlanks) {
  TUserList users;
  users.AddItem(User("Admin"));
  users.AddItem(User("Jürgen"));
  struct Case {
    std::string login;
    std::int32_t id;
  };
  const Case cases[] = {{"ADMIN", 1}, {"admin", 1},   {"JÜRGEN", 2},  {"  ", -1},
                        {"", -1},     {"\t\r\n", -1}, {" Admin", -1}, {"Admi", -1}};
  // The login is printed in quotes so that blank and control-character cases can be told apart in
  // a failure message.
  for (const auto& c : cases) EXPECT_EQ(users.GetIDbyLoginName(c.login), c.id) << '"' << c.login << '"';
}

// The four adds get IDs 1 to 4 in order: a membership, an equivalence, then the same pair again.
// Each delete removes only the last matching entry, IDs 3 and 4. One membership and one
// equivalence are left.
TEST(AssgnList, DeletesRemoveOnlyTheLastMatch) {
  TAssgnList list;
  list.AddUs2Grp(3, 10);
  list.AddUsEqui(3, 4);
  list.AddUs2Grp(3, 10);
  list.AddUsEqui(3, 4);
  list.DeleteUsFromGrp(3, 10);
  list.DeleteUsEqui(3, 4);
  ASSERT_EQ(list.Count(), 2u);
  // IDs 1 and 2 are the first pair, so the deletes took the later duplicates and left the earlier
  // ones.
  EXPECT_EQ(list[0].ID, 1);
  EXPECT_EQ(list[1].ID, 2);
  EXPECT_TRUE(list.UserInGroup(3, 10));
  EXPECT_EQ(list.UserIDsFromUser(3), IntList{4});
}

// Queries return IDs in insertion order. Memberships (AddUs2Grp) and equivalences (AddUsEqui) are
// kept apart: UserIDsFromUser(3) yields only the equivalence target 5, and that equivalence does
// not make user 5 a member of group 10.
TEST(AssgnList, QueriesAndGroupUpdate) {
  TAssgnList list;
  list.AddUs2Grp(3, 10);
  list.AddUs2Grp(4, 10);
  list.AddUs2Grp(3, 11);
  list.AddUsEqui(3, 5);
  EXPECT_EQ(list.GroupIDsFromUser(3), (IntList{10, 11}));
  EXPECT_EQ(list.UserIDsFromGroup(10), (IntList{3, 4}));
  EXPECT_EQ(list.UserIDsFromUser(3), IntList{5});
  EXPECT_FALSE(list.UserInGroup(5, 10));

  // UpdateGroup sets group 10's members to the given list. User 3 leaves, 6 joins and 4 stays, and
  // the members then read in the given order. User 3's membership in group 11 is untouched.
  list.UpdateGroup(10, {6, 4});
  EXPECT_EQ(list.UserIDsFromGroup(10), (IntList{6, 4}));
  EXPECT_EQ(list.GroupIDsFromUser(3), IntList{11});
}

// Users a, b and c get IDs 1, 2 and 3. User 2 is in group 1, user 3 has an equivalence to user 2,
// and user 3 is in group 1. Deleting user 2 removes that user, its membership, the equivalence
// pointing at it and its own right 1000. Right 1002 survives because it is held by group 2.
TEST(Cascade, DeletingAUserRemovesItsRightsAssignmentsAndEquivalencesToIt) {
  // Only the name is given here; nothing is read or written, so the file need not exist.
  TRechteDatei file("unused.qxr");
  file.UserList().AddItem(User("a"));
  file.UserList().AddItem(User("b"));
  file.UserList().AddItem(User("c"));
  file.GroupList().AddItem(Group(1));
  file.AssgnList().AddUs2Grp(2, 1);
  file.AssgnList().AddUsEqui(3, 2);  // c receives b's rights
  file.AssgnList().AddUs2Grp(3, 1);
  // The first argument says whether the holder is a user (true) or a group (false). The second is
  // the holder's ID, the third the right ID, and the fifth the client number.
  file.AssRightList().AddUsGrRight(true, 2, 1000, "K        ", 1, true);
  file.AssRightList().AddUsGrRight(true, 3, 1001, "K        ", 1, true);
  file.AssRightList().AddUsGrRight(false, 2, 1002, "K        ", 1, true);  // group 2, not user 2

  file.DeleteUser(2);
  EXPECT_EQ(file.UserList().IndexByID(2), -1);
  EXPECT_EQ(file.AssgnList().Count(), 1u);
  EXPECT_TRUE(file.AssgnList().UserInGroup(3, 1));
  EXPECT_EQ(RightIDs(file.AssRightList()), (IntList{1001, 1002}));

  // Deleting group 1 also removes user 3's membership in it, so no assignments remain.
  file.DeleteGroup(1);
  EXPECT_EQ(file.GroupList().Count(), 0u);
  EXPECT_EQ(file.AssgnList().Count(), 0u);
  // No group with ID 2 exists in the group list, yet DeleteGroup(2) still drops the right that
  // group 2 holds.
  file.DeleteGroup(2);
  EXPECT_EQ(RightIDs(file.AssRightList()), IntList{1001});
}

// CopyUsRights(from, to) appends copies of the source user's entries after everything already in
// the list. The target's own entries stay as they are.
TEST(AssRightList, CopyUsRightsAddsToTheTargetsOwn) {
  TAssgnRightList list;
  list.AddUsGrRight(true, 2, 1000, "KI       ", 1, true);
  list.AddUsGrRight(true, 2, 3, "         ", 4, true);
  list.AddUsGrRight(true, 7, 1500, "K        ", 1, true);
  list.CopyUsRights(9, 7);  // a user without rights adds nothing
  EXPECT_EQ(list.Count(), 3u);
  list.CopyUsRights(2, 7);
  // GetUsEntries returns list indices, not right IDs. Index 2 is user 7's own right 1500; indices
  // 3 and 4 are the copies of user 2's rights, with their Modules and client kept.
  EXPECT_EQ(list.GetUsEntries(7), (IntList{2, 3, 4}));
  EXPECT_EQ(list[3].Modules, "KI       ");
  EXPECT_EQ(list[4].Mandant, 4);
  // Copying user 7 onto itself takes only the three entries it had before the call, giving six.
  // The appended copies are not copied again.
  list.CopyUsRights(7, 7);  // copies what was there before, then stops
  EXPECT_EQ(list.GetUsEntries(7).size(), 6u);
}

// All records belong to group 5 except right 1600, which is user 5's. Rights 1, 7 and 101 have
// empty Modules; 1200, 1300 and 1400 carry "K".
TEST(AssRightList, QueriesByRangeAndClient) {
  TAssgnRightList list;
  list.AddUsGrRight(false, 5, 1, "", 3, true);
  list.AddUsGrRight(false, 5, 7, "", 3, true);
  list.AddUsGrRight(false, 5, 1200, "K", 3, true);
  list.AddUsGrRight(false, 5, 1300, "K", 4, true);
  list.AddUsGrRight(false, 5, 101, "", 0, true);
  list.AddUsGrRight(false, 5, 1400, "K", 0, true);
  list.AddUsGrRight(true, 5, 1600, "K", 3, true);
  // Client 4 holds only right 1300 and gets the empty module string. So a record's Modules field
  // does not feed this result; for client 3 the letters come from its low-numbered rights 1 and 7.
  EXPECT_EQ(list.ModulesFromUsGr(false, 5, 3), "K     V  ");
  // AnyMandant gives the same string as client 3, so client 0's rights 101 and 1400 add no
  // letters.
  EXPECT_EQ(list.ModulesFromUsGr(false, 5, AnyMandant), "K     V  ");
  EXPECT_EQ(list.ModulesFromUsGr(false, 5, 4), EmptyModulesStr());
  // RightIDsFromUsGr leaves out rights 1, 7 and 101 even when the client matches. It returns only
  // the higher-numbered rights.
  EXPECT_EQ(list.RightIDsFromUsGr(false, 5, 3), IntList{1200});
  EXPECT_EQ(list.RightIDsFromUsGr(false, 5, AnyMandant), (IntList{1200, 1300, 1400}));
  // SpecRightIDsFromUsGr looks only at client-0 records. Over 1..9999 it returns 101 and 1400,
  // both client 0, and skips 1, 7, 1200 and 1300.
  EXPECT_EQ(list.SpecRightIDsFromUsGr(MakeRange(101, 107), false, 5), IntList{101});
  EXPECT_EQ(list.SpecRightIDsFromUsGr(MakeRange(1, 9999), false, 5), (IntList{101, 1400}));
}

// UpdateUsGrModules replaces the module letters of client 3 only. Client 4 keeps the " I       "
// that right 2 gives it, and the ordinary right 1200 of client 3 is not touched.
TEST(AssRightList, UpdateUsGrModulesReplacesOneClientsModuleRights) {
  TAssgnRightList list;
  list.AddUsGrRight(true, 5, 1, "", 3, true);
  list.AddUsGrRight(true, 5, 2, "", 4, true);
  list.AddUsGrRight(true, 5, 1200, "K", 3, true);
  list.UpdateUsGrModules(true, 5, 3, "  B     C");
  EXPECT_EQ(list.ModulesFromUsGr(true, 5, 3), "  B     C");
  EXPECT_EQ(list.ModulesFromUsGr(true, 5, 4), " I       ");
  EXPECT_EQ(list.RightIDsFromUsGr(true, 5, 3), IntList{1200});
}

// Each Add takes a right ID, whether it is granted, and modules. The stored Modules keep only the
// first nine characters, so "K        XYZ" comes back as "K        ".
TEST(UpdList, InsertItemsAreTheGrantedOnesTakenAtFirstUse) {
  TUpdList upd;
  upd.Add(1200, true, "K        XYZ");
  upd.Add(1300, false, "K        ");
  upd.Add(1400, true, "K        ");
  // InsertItems returns pointers to the granted entries, 1200 and 1400, in the order they were
  // added. 1300 is not granted and is left out.
  ASSERT_EQ(upd.InsertItems().size(), 2u);
  EXPECT_EQ(upd.InsertItems()[0]->RightID, 1200);
  EXPECT_EQ(upd.InsertItems()[1]->RightID, 1400);
  EXPECT_EQ(upd[0].Modules, "K        ");
  // MustUpdate is true for any listed right, granted or not, and false for one that was never
  // added.
  EXPECT_TRUE(upd.MustUpdate(1300));
  EXPECT_FALSE(upd.MustUpdate(1500));
  upd.Add(1500, true, "K        ");
  // The insert list was built on its first use and is not rebuilt, so granted 1500 does not
  // appear. Only Clear lets the next call see new entries.
  EXPECT_EQ(upd.InsertItems().size(), 2u);
  upd.Clear();
  upd.Add(1500, true, "K        ");
  EXPECT_EQ(upd.InsertItems().size(), 1u);
}

// UpdateRights(true, 5, 1, &upd) acts on user 5, client 1. The listed right 1200 that is not
// granted goes, and the granted 1400 is added. User 5's 1200 for client 2 and group 5's 1200 for
// client 1 stay as they were.
TEST(AssRightList, UpdateRightsTouchesOnlyTheNamedRightsOfOneHolderAndClient) {
  TAssgnRightList list;
  list.AddUsGrRight(true, 5, 1200, "K        ", 1, true);
  list.AddUsGrRight(true, 5, 1300, "K        ", 1, true);
  list.AddUsGrRight(true, 5, 1200, "K        ", 2, true);   // other client
  list.AddUsGrRight(false, 5, 1200, "K        ", 1, true);  // group 5
  list.AddUsGrRight(true, 5, 102, "         ", 1, true);    // outside the range
  TUpdList upd;
  upd.Add(1200, false, "K        ");
  upd.Add(102, false, "         ");
  upd.Add(1400, true, "I        ");
  list.UpdateRights(true, 5, 1, &upd);
  EXPECT_EQ(list.RightIDsFromUsGr(true, 5, 1), (IntList{1300, 1400}));
  EXPECT_EQ(list.RightIDsFromUsGr(true, 5, 2), IntList{1200});
  EXPECT_EQ(list.RightIDsFromUsGr(false, 5, 1), IntList{1200});
  EXPECT_EQ(list.SpecRightIDsFromUsGr(MakeRange(101, 107), true, 5).size(), 0u) << "client 1, not 0";
  // The new 1400 record is appended at the end and takes its Modules from the update entry.
  EXPECT_EQ(list[list.Count() - 1].Modules, "I        ");

  const auto before = RightIDs(list);
  // A null update list changes nothing.
  list.UpdateRights(true, 5, 1, nullptr);
  EXPECT_EQ(RightIDs(list), before);
}

TEST(AssRightList, StoreForOneClientWritesOnlyItsRecords) {
  TAssgnRightList list;
  list.AddUsGrRight(true, 5, 1200, "K", 1, true);
  list.AddUsGrRight(true, 5, 1300, "K", 2, true);
  list.AddUsGrRight(true, 5, 1400, "K", 1, true);
  base::ByteWriter one;
  // Store with a client number writes only that client's records: 1200 and 1400 for client 1, not
  // 1300.
  list.Store(one, 1);
  base::ByteReader reader(one.Bytes());
  TAssgnRightList loaded;
  loaded.Load(reader);
  EXPECT_EQ(RightIDs(loaded), (IntList{1200, 1400}));
  base::ByteWriter all;
  list.Store(all, AnyMandant);
  base::ByteReader allReader(all.Bytes());
  // Load into a list that already holds two records gives three, not five, so Load replaces the
  // contents rather than appending.
  loaded.Load(allReader);
  EXPECT_EQ(loaded.Count(), 3u);
}
