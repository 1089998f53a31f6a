// qxr groups FILE: the groups and their members.
#include <QJsonArray>

#include "tools/qxr/command_line.h"
#include "tools/qxr/commands.h"
#include "tools/qxr/output.h"
#include "tools/qxr/rights_file.h"
#include "rights/user_index.h"

namespace qxr {

namespace {

// Every group's members are gathered in one pass over the assignments and
// every member is found through the number index, so the listing grows with
// the file, not with groups times assignments.
class GroupListing {
 public:
  explicit GroupListing(const rights::TRechteDatei& file) : fFile(file), fMembers(file.AssgnList().MembersByGroup()) {}

  const rights::IntList& MembersOf(std::int32_t groupID) const {
    static const rights::IntList none;
    const auto found = fMembers.find(groupID);
    return found == fMembers.end() ? none : found->second;
  }

  std::string MembersText(std::int32_t groupID) {
    std::string text;
    for (const std::int32_t id : MembersOf(groupID)) text += (text.empty() ? "" : ", ") + MemberText(id);
    return text;
  }

 private:
  std::string MemberText(std::int32_t userID) {
    const rights::TFIUser* user = fUsers.ByID(fFile.UserList(), userID);
    return user ? UserLabel(*user) : std::to_string(userID) + " (no such user)";
  }

  const rights::TRechteDatei& fFile;
  std::unordered_map<std::int32_t, rights::IntList> fMembers;
  rights::TUserIndex fUsers;
};

int Run(const CommandLine& line) {
  const auto file = OpenRightsFile(line.Argument(0));
  GroupListing listing(file);
  if (line.Json()) {
    QJsonArray groups;
    for (const auto& group : file.GroupList()) {
      QJsonArray members;
      for (const std::int32_t id : listing.MembersOf(group.ID)) members.append(id);
      groups.append(QJsonObject{{"id", group.ID}, {"name", ToQ(group.Bez)}, {"members", members}});
    }
    PrintJson({{"groups", groups}});
    return ExitOk;
  }
  TextTable table({"ID", "NAME", "MEMBERS"});
  for (const auto& group : file.GroupList())
    table.AddRow({std::to_string(group.ID), group.Bez, listing.MembersText(group.ID)});
  table.Print();
  return ExitOk;
}

}  // namespace

const Command GroupsCommand{"groups", "Lists the groups: number, name, members.", DeclareRightsFileAndJson, Run};

}  // namespace qxr
