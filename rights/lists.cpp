/*
 * Implements lookups and edits on the user list, the assignment list and the assigned-rights list,
 * each a linear scan over fItems. An assignment links a user either to a group (ToGroupID set,
 * ToUserID 0) or to an equivalent user (ToUserID set, ToGroupID 0); queries tell the two apart by
 * which target is positive. An assigned right belongs to a user or to a group by its User flag
 * together with USGR_ID, so one id can hold rights in both roles. Edits go through the base list's
 * AddItem, RemoveIf and RemoveLast.
 */
#include "rights/lists.h"

#include "base/codepage.h"

namespace rights {

namespace {

// The cast to unsigned keeps codepage bytes above 127 from counting as control characters.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool IsEmptyOnceTrimmed(const std::string& s) {
  for (const char c : s)
    if (!IsBlankOrControl(c)) return false;
  return true;
}

}  // namespace

std::int32_t TUserList::GetIDbyLoginName(const std::string& aLogin, std::int32_t exceptID) const {
  // A login made only of blanks or control characters never matches, even a user whose stored
  // login is blank.
  if (IsEmptyOnceTrimmed(aLogin)) return -1;
  // The first match in list order wins.
  for (const auto& user : fItems)
    if (user.ID != exceptID && base::SameTextIgnoringCase(user.Login, aLogin)) return user.ID;
  return -1;
}

void TAssgnList::Append(std::int32_t uid, std::int32_t toUserID, std::int32_t toGroupID) {
  TFIAssignment item;
  item.User_ID = uid;
  item.ToUserID = toUserID;
  item.ToGroupID = toGroupID;
  AddItem(std::move(item));
}

void TAssgnList::AddUs2Grp(std::int32_t uid, std::int32_t toGrID) { Append(uid, 0, toGrID); }

void TAssgnList::AddUsEqui(std::int32_t uid, std::int32_t toUsID) { Append(uid, toUsID, 0); }

void TAssgnList::DeleteUsFromGrp(std::int32_t uid, std::int32_t toGrID) {
  // Duplicates of a membership stay in place; only one record goes per call.
  RemoveLast([&](const TFIAssignment& a) { return a.User_ID == uid && a.ToGroupID == toGrID; });
}

void TAssgnList::DeleteUsEqui(std::int32_t uid, std::int32_t toUsID) {
  RemoveLast([&](const TFIAssignment& a) { return a.User_ID == uid && a.ToUserID == toUsID; });
}

void TAssgnList::DeleteUser(std::int32_t id) {
  // This removes the user's group memberships, its own equivalences and every equivalence to it.
  RemoveIf([&](const TFIAssignment& a) { return a.User_ID == id || a.ToUserID == id; });
}

void TAssgnList::DeleteGroup(std::int32_t id) {
  RemoveIf([&](const TFIAssignment& a) { return a.ToGroupID == id; });
}

void TAssgnList::UpdateGroup(std::int32_t id, const IntList& usList) {
  // Only member records (positive User_ID) go, and each listed uid is appended in order; a uid
  // listed twice yields two records.
  RemoveIf([&](const TFIAssignment& a) { return a.ToGroupID == id && a.User_ID > 0; });
  for (const std::int32_t uid : usList) AddUs2Grp(uid, id);
}

IntList TAssgnList::GroupIDsFromUser(std::int32_t userID) const {
  IntList ids;
  for (const auto& a : fItems)
    if (a.User_ID == userID && a.ToGroupID > 0) ids.push_back(a.ToGroupID);
  return ids;
}

IntList TAssgnList::UserIDsFromGroup(std::int32_t groupID) const {
  IntList ids;
  for (const auto& a : fItems)
    if (a.ToGroupID == groupID && a.User_ID > 0) ids.push_back(a.User_ID);
  return ids;
}

std::unordered_map<std::int32_t, IntList> TAssgnList::MembersByGroup() const {
  std::unordered_map<std::int32_t, IntList> members;
  // Groups without members get no key in the map.
  for (const auto& a : fItems)
    if (a.User_ID > 0) members[a.ToGroupID].push_back(a.User_ID);
  return members;
}

IntList TAssgnList::UserIDsFromUser(std::int32_t userID) const {
  IntList ids;
  for (const auto& a : fItems)
    if (a.User_ID == userID && a.ToUserID > 0) ids.push_back(a.ToUserID);
  return ids;
}

bool TAssgnList::UserInGroup(std::int32_t uid, std::int32_t gid) const {
  for (const auto& a : fItems)
    if (a.ToGroupID == gid && a.User_ID == uid) return true;
  return false;
}

void TAssgnRightList::AddUsGrRight(bool user, std::int32_t id, std::int32_t rightID, const TModulesStr& modules,
                                   std::uint8_t mandant, bool allow) {
  TFIAssignedRight item;
  item.User = user;
  item.USGR_ID = id;
  item.Right_ID = rightID;
  item.Modules = modules;
  item.Mandant = mandant;
  item.Allow = allow;
  AddItem(std::move(item));
}

void TAssgnRightList::DeleteUser(std::int32_t id) {
  RemoveIf([&](const TFIAssignedRight& r) { return r.User && r.USGR_ID == id; });
}

void TAssgnRightList::DeleteGroup(std::int32_t id) {
  RemoveIf([&](const TFIAssignedRight& r) { return !r.User && r.USGR_ID == id; });
}

IntList TAssgnRightList::GetUsEntries(std::int32_t id) const {
  IntList indexes;
  for (std::size_t i = 0; i < fItems.size(); ++i)
    if (fItems[i].User && fItems[i].USGR_ID == id) indexes.push_back(static_cast<std::int32_t>(i));
  return indexes;
}

void TAssgnRightList::CopyUsRights(std::int32_t qUserID, std::int32_t zUserID) {
  // Taken before copying, so copying a user onto itself does not run on.
  for (const std::int32_t index : GetUsEntries(qUserID)) {
    const TFIAssignedRight source = fItems[static_cast<std::size_t>(index)];
    // Mandant and Modules are copied, but the copy is always granted with allow true, whatever the
    // source's Allow.
    AddUsGrRight(true, zUserID, source.Right_ID, source.Modules, source.Mandant, true);
  }
}

IntList TAssgnRightList::RightIDsFromUsGr(bool user, std::int32_t id, std::uint8_t mandant) const {
  IntList ids;
  for (const auto& r : fItems)
    if (r.PassRG(user, id, mandant)) ids.push_back(r.Right_ID);
  return ids;
}

IntList TAssgnRightList::SpecRightIDsFromUsGr(TRRange range, bool user, std::int32_t id) const {
  IntList ids;
  for (const auto& r : fItems)
    if (r.PassSpec(range, user, id, 0)) ids.push_back(r.Right_ID);
  return ids;
}

TModulesStr TAssgnRightList::ModulesFromUsGr(bool user, std::int32_t id, std::uint8_t mandant) const {
  TModulesStr modules = EmptyModulesStr();
  for (const auto& r : fItems)
    if (r.PassMO(user, id, mandant)) modules[static_cast<std::size_t>(r.Right_ID - 1)] = ModuleLetter(r.Right_ID);
  return modules;
}

void TAssgnRightList::UpdateUsGrModules(bool user, std::int32_t usGrID, std::uint8_t mandant,
                                        const TModulesStr& modules) {
  // Every module right of the holder for this client is dropped first, then one record per
  // non-blank position is added: "A C" yields rights 1 and 3, each with an empty modules string.
  RemoveIf([&](const TFIAssignedRight& r) { return r.PassMO(user, usGrID, mandant); });
  for (int k = 1; k <= ModuleCount; ++k)
    if (static_cast<std::size_t>(k) <= modules.size() && modules[static_cast<std::size_t>(k - 1)] != ' ')
      AddUsGrRight(user, usGrID, k, EmptyModulesStr(), mandant, true);
}

void TAssgnRightList::UpdateSpecRights(TRRange range, bool user, std::int32_t usGrID, std::uint8_t mandant,
                                       const TUpdList* updList) {
  // With no update list the rights stay unchanged.
  if (updList == nullptr) return;
  // Only rights that the update list marks are removed; its InsertItems are then appended under
  // the given client.
  RemoveIf([&](const TFIAssignedRight& r) {
    return r.PassSpec(range, user, usGrID, mandant) && updList->MustUpdate(r.Right_ID);
  });
  for (const TUpdObj* entry : updList->InsertItems())
    AddUsGrRight(user, usGrID, entry->RightID, entry->Modules, mandant, true);
}

void TAssgnRightList::UpdateRights(bool user, std::int32_t usGrID, std::uint8_t mandant, const TUpdList* updList) {
  UpdateSpecRights(CatalogRightRange, user, usGrID, mandant, updList);
}

void TAssgnRightList::Store(base::ByteWriter& writer, std::uint8_t mandant) const {
  auto matches = [mandant](const TFIAssignedRight& r) { return mandant == AnyMandant || r.Mandant == mandant; };
  // The count is written ahead of the records, so a first pass counts with the same predicate the
  // second pass stores with, keeping the count and the records in step.
  std::int32_t count = 0;
  for (const auto& r : fItems)
    if (matches(r)) ++count;
  writer.WriteByte(FIRClassID);
  writer.WriteInt32(count);
  for (const auto& r : fItems)
    if (matches(r)) r.Store(writer);
}

}  // namespace rights
