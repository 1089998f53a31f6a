#include "rights/history_changes.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/codepage.h"
#include "rights/rechte_datei.h"

namespace rights::history {

namespace {

using nlohmann::json;

json UserRef(const TFIUser& user) { return {{"id", user.ID}, {"name", user.Bez.str()}, {"login", user.Login}}; }
json GroupRef(const TFIGroup& group) { return {{"id", group.ID}, {"name", group.Bez.str()}}; }

template <class List>
auto ById(const List& list) {
  std::map<std::int32_t, const typename List::Record*> byId;
  for (std::size_t i = 0; i < list.Count(); ++i) byId.emplace(list[i].ID, &list[i]);  // the first of a number counts
  return byId;
}

// The changes of one comparison. Past its limit it only counts them per kind,
// so a comparison of two large files does not hold millions of changes.
class TChangeList {
 public:
  explicit TChangeList(std::size_t limit) : fLimit(limit) {}

  // `make` gives the change's further keys; it is called only while listing.
  template <class Make>
  void Add(const std::string& kind, Make make) {
    ++fCount;
    ++fPerKind[kind];
    if (fCount > fLimit) return;
    json change = make();
    change["kind"] = kind;
    fListed.push_back(std::move(change));
  }

  json Result() && {
    if (fCount <= fLimit) return std::move(fListed);
    return json::array({{{"kind", "changes-summarized"}, {"count", fCount}, {"kinds", fPerKind}}});
  }

 private:
  std::size_t fLimit;
  std::size_t fCount = 0;
  json fListed = json::array();
  std::map<std::string, std::int64_t> fPerKind;
};

// One side of a comparison with its users and groups by number, made once:
// every change names its user or group, and a walk of the list per change
// grew with the square of the changes (an import of a large file).
struct TSide {
  explicit TSide(const TRechteDatei& side) : file(side), users(ById(side.UserList())), groups(ById(side.GroupList())) {}

  const TRechteDatei& file;
  std::map<std::int32_t, const TFIUser*> users;
  std::map<std::int32_t, const TFIGroup*> groups;
};

// The reference of a number in the state that still knows it.
json UserRefIn(std::int32_t id, const TSide& first, const TSide& second) {
  for (const TSide* side : {&first, &second})
    if (const auto found = side->users.find(id); found != side->users.end()) return UserRef(*found->second);
  return {{"id", id}, {"name", ""}, {"login", ""}};
}

json GroupRefIn(std::int32_t id, const TSide& first, const TSide& second) {
  for (const TSide* side : {&first, &second})
    if (const auto found = side->groups.find(id); found != side->groups.end()) return GroupRef(*found->second);
  return {{"id", id}, {"name", ""}};
}

void AddHeaderChanges(const TRechteDatei& before, const TRechteDatei& after, TChangeList& changes) {
  auto add = [&](const char* field, const json& old, const json& now) {
    if (old != now) changes.Add("header-changed", [&] { return json{{"field", field}, {"old", old}, {"new", now}}; });
  };
  add("rights_active", before.RightsActive(), after.RightsActive());
  add("trust_domain_users", before.TrustDomainUser(), after.TrustDomainUser());
  add("domain", before.winDomain(), after.winDomain());
}

json UserFieldChanges(const TFIUser& old, const TFIUser& now) {
  json fields = json::array();
  auto add = [&](const char* field, const json& a, const json& b) {
    if (a != b) fields.push_back({{"field", field}, {"old", a}, {"new", b}});
  };
  add("name", old.Bez.str(), now.Bez.str());
  add("function", old.Func, now.Func);
  add("login", old.Login, now.Login);
  if (old.Passwd != now.Passwd) fields.push_back({{"field", "password"}});
  add("locked", old.Locked, now.Locked);
  add("password_expired", old.PWExpired, now.PWExpired);
  return fields;
}

// Plain loops rather than structured bindings: the changes are made in
// lambdas, which cannot capture a binding in C++20 (clang refuses it).
void AddUserChanges(const TSide& before, const TSide& after, TChangeList& changes) {
  const auto& old = before.users;
  const auto& now = after.users;
  for (const auto& entry : old) {
    const TFIUser& user = *entry.second;
    if (!now.contains(entry.first)) changes.Add("user-removed", [&] { return json{{"user", UserRef(user)}}; });
  }
  for (const auto& entry : now) {
    const TFIUser& user = *entry.second;
    const auto found = old.find(entry.first);
    if (found == old.end()) {
      changes.Add("user-added", [&] { return json{{"user", UserRef(user)}}; });
    } else if (json fields = UserFieldChanges(*found->second, user); !fields.empty()) {
      changes.Add("user-changed", [&] { return json{{"user", UserRef(user)}, {"fields", std::move(fields)}}; });
    }
  }
}

void AddGroupChanges(const TSide& before, const TSide& after, TChangeList& changes) {
  const auto& old = before.groups;
  const auto& now = after.groups;
  for (const auto& entry : old) {
    const TFIGroup& group = *entry.second;
    if (!now.contains(entry.first)) changes.Add("group-removed", [&] { return json{{"group", GroupRef(group)}}; });
  }
  for (const auto& entry : now) {
    const TFIGroup& group = *entry.second;
    const auto found = old.find(entry.first);
    if (found == old.end())
      changes.Add("group-added", [&] { return json{{"group", GroupRef(group)}}; });
    else if (found->second->Bez != group.Bez)
      changes.Add("group-renamed", [&] {
        return json{{"group", GroupRef(group)}, {"old_name", found->second->Bez.str()}, {"new_name", group.Bez.str()}};
      });
  }
}

// Memberships (toGroup) or equivalences: pairs of numbers.
std::map<std::pair<std::int32_t, std::int32_t>, bool> Pairs(const TAssgnList& list, bool toGroup) {
  std::map<std::pair<std::int32_t, std::int32_t>, bool> pairs;
  for (std::size_t i = 0; i < list.Count(); ++i) {
    const auto& a = list[i];
    const std::int32_t to = toGroup ? a.ToGroupID : a.ToUserID;
    if (to > 0) pairs.emplace(std::pair(a.User_ID, to), true);
  }
  return pairs;
}

void AddAssignmentChanges(const TSide& before, const TSide& after, bool toGroup, TChangeList& changes) {
  const auto old = Pairs(before.file.AssgnList(), toGroup);
  const auto now = Pairs(after.file.AssgnList(), toGroup);
  const std::string kind = toGroup ? "member" : "equivalence";
  auto add = [&](const char* what, const std::pair<std::int32_t, std::int32_t>& pair, const TSide& first,
                 const TSide& second) {
    changes.Add(kind + what, [&] {
      json change = {{"user", UserRefIn(pair.first, first, second)}};
      if (toGroup)
        change["group"] = GroupRefIn(pair.second, first, second);
      else
        change["to_user"] = UserRefIn(pair.second, first, second);
      return change;
    });
  };
  for (const auto& [pair, unused] : old)
    if (!now.contains(pair)) add("-removed", pair, before, after);
  for (const auto& [pair, unused] : now)
    if (!old.contains(pair)) add("-added", pair, after, before);
}

// A right's key (holder is a user, holder, client, right) packed into two
// numbers that order as the fields do, with the record's place last, so a
// plain sort keeps the first record of a key first.
struct TKeyedRight {
  std::uint64_t holder;         // user flag, holder (sign flipped), client
  std::uint64_t rightAndPlace;  // right (sign flipped), place in the list
  const TFIAssignedRight* right;

  std::uint64_t Right() const { return rightAndPlace >> 32; }
};

bool KeyLess(const TKeyedRight& a, const TKeyedRight& b) {
  return a.holder != b.holder ? a.holder < b.holder : a.Right() < b.Right();
}

std::uint64_t Flipped(std::int32_t value) { return static_cast<std::uint32_t>(value) ^ 0x8000'0000u; }

// Sorted by key, the first record of each key only: a sorted array, not a
// tree, as the largest files hold a million rights.
std::vector<TKeyedRight> RightsByKey(const TAssgnRightList& list) {
  std::vector<TKeyedRight> byKey;
  byKey.reserve(list.Count());
  for (std::size_t i = 0; i < list.Count(); ++i) {
    const auto& r = list[i];
    byKey.push_back({(std::uint64_t{r.User} << 40) | (Flipped(r.USGR_ID) << 8) | r.Mandant,
                     (Flipped(r.Right_ID) << 32) | static_cast<std::uint32_t>(i), &r});
  }
  std::sort(byKey.begin(), byKey.end(), [](const auto& a, const auto& b) {
    return a.holder != b.holder ? a.holder < b.holder : a.rightAndPlace < b.rightAndPlace;
  });
  byKey.erase(std::unique(byKey.begin(), byKey.end(),
                          [](const auto& a, const auto& b) { return !KeyLess(a, b) && !KeyLess(b, a); }),
              byKey.end());
  return byKey;
}

std::string ModulesText(const TFIAssignedRight& right) { return base::Cp1252ToUtf8(std::string(right.Modules.view())); }

json RightChange(const char* kind, const TFIAssignedRight& right, const TSide& first, const TSide& second) {
  return {{"kind", kind},
          {"holder",
           {{"kind", right.User ? "user" : "group"},
            {"ref", right.User ? UserRefIn(right.USGR_ID, first, second) : GroupRefIn(right.USGR_ID, first, second)}}},
          {"right", right.Right_ID},
          {"client", right.Mandant}};
}

json RevokedChange(const TFIAssignedRight& right, const TSide& before, const TSide& after) {
  json change = RightChange("right-revoked", right, before, after);
  change["old_modules"] = ModulesText(right);
  change["old_allow"] = right.Allow;
  return change;
}

json GrantedOrChanged(const TFIAssignedRight* previous, const TFIAssignedRight& right, const TSide& before,
                      const TSide& after) {
  json change = RightChange(previous == nullptr ? "right-granted" : "right-changed", right, after, before);
  if (previous != nullptr) {
    change["old_modules"] = ModulesText(*previous);
    change["old_allow"] = previous->Allow;
  }
  change["new_modules"] = ModulesText(right);
  change["new_allow"] = right.Allow;
  return change;
}

// Both sides walked together in key order.
void AddRightChanges(const TSide& before, const TSide& after, TChangeList& changes) {
  const auto old = RightsByKey(before.file.AssRightList());
  const auto now = RightsByKey(after.file.AssRightList());
  auto o = old.begin();
  auto n = now.begin();
  while (o != old.end() || n != now.end()) {
    if (n == now.end() || (o != old.end() && KeyLess(*o, *n))) {
      const TFIAssignedRight& right = *(o++)->right;
      changes.Add("right-revoked", [&] { return RevokedChange(right, before, after); });
    } else if (o == old.end() || KeyLess(*n, *o)) {
      const TFIAssignedRight& right = *(n++)->right;
      changes.Add("right-granted", [&] { return GrantedOrChanged(nullptr, right, before, after); });
    } else {
      const TFIAssignedRight& previous = *(o++)->right;
      const TFIAssignedRight& right = *(n++)->right;
      if (previous.Modules != right.Modules || previous.Allow != right.Allow)
        changes.Add("right-changed", [&] { return GrantedOrChanged(&previous, right, before, after); });
    }
  }
}

}  // namespace

json DiffRightsFiles(const TRechteDatei& before, const TRechteDatei& after, std::size_t limit) {
  TChangeList changes(limit);
  AddHeaderChanges(before, after, changes);
  const TSide old(before);
  const TSide now(after);
  AddUserChanges(old, now, changes);
  AddGroupChanges(old, now, changes);
  AddAssignmentChanges(old, now, true, changes);
  AddAssignmentChanges(old, now, false, changes);
  AddRightChanges(old, now, changes);
  return std::move(changes).Result();
}

json JournalChanges(const TRechteDatei& before, const TRechteDatei& after) {
  return DiffRightsFiles(before, after, MaxListedChanges);
}

}  // namespace rights::history
