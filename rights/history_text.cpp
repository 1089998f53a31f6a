/*
 * Turns journal change objects into German display text and tells which user, group or client a
 * change names. Every read goes through Member, Str and Scalar, which turn a non-object, a missing
 * key or a value of the wrong type into an empty result instead of throwing. ChangeText picks a
 * sentence by the change's kind and builds it from Ref-based user, group and holder texts. A
 * changes-summarized entry counts as concerning every user, group and client.
 */
#include "rights/history_text.h"

namespace rights::history {

namespace {

using nlohmann::json;

// A number stored under a text key such as "name" also reads as empty here.
std::string Str(const json& object, const char* key) {
  if (!object.is_object()) return {};
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Floats, nulls, arrays and objects give empty text; 7 gives "7", true gives "ja", and "x" gives
// „x“.
std::string Scalar(const json& object, const char* key) {
  if (!object.is_object()) return {};
  const auto found = object.find(key);
  if (found == object.end()) return {};
  if (found->is_boolean()) return found->get<bool>() ? "ja" : "nein";
  if (found->is_number_integer()) return std::to_string(found->get<std::int64_t>());
  if (found->is_string()) return "„" + found->get<std::string>() + "“";
  return {};
}

// Absent members resolve to one function-local static null, so the returned reference stays valid
// and calls can be chained, as in Member(Member(change, "holder"), "ref").
const json& Member(const json& object, const char* key) {
  static const json none;
  if (!object.is_object()) return none;
  const auto found = object.find(key);
  return found == object.end() ? none : *found;
}

std::string Quoted(const std::string& text) { return "„" + text + "“"; }

// The name is preferred and the login is the fallback: id 12 with login "mk" and no name gives
// "Benutzer 12 „mk“"; with neither, only "Benutzer 12" remains.
std::string Ref(const char* what, const json& ref) {
  std::string text = std::string(what) + " " + Scalar(ref, "id");
  std::string name = Str(ref, "name");
  if (name.empty()) name = Str(ref, "login");
  return name.empty() ? text : text + " " + Quoted(name);
}

std::string User(const json& change, const char* key = "user") { return Ref("Benutzer", Member(change, key)); }
std::string Group(const json& change) { return Ref("Gruppe", Member(change, "group")); }

std::string Holder(const json& change) {
  const json& holder = Member(change, "holder");
  // Any holder kind other than "user", a missing one included, is shown as a group.
  return Ref(Str(holder, "kind") == "user" ? "Benutzer" : "Gruppe", Member(holder, "ref"));
}

// Trailing blanks are cut before quoting, so "AB  " shows as „AB“ and an all-blank string as „“.
std::string Modules(const json& change, const char* key) {
  std::string modules = Str(change, key);
  while (!modules.empty() && modules.back() == ' ') modules.pop_back();
  return Quoted(modules);
}

// The catalog name is looked up only when a namer is set and the right is an integer: right 1200,
// client 7 and the name "Bilanz drucken" give "Recht 1200 „Bilanz drucken“ für Mandant 7".
std::string RightText(const json& change, const TRightNamer& rightName) {
  std::string text = "Recht " + Scalar(change, "right");
  const json& right = Member(change, "right");
  if (rightName && right.is_number_integer()) {
    const std::string name = rightName(static_cast<std::int32_t>(right.get<std::int64_t>()));
    if (!name.empty()) text += " " + Quoted(name);
  }
  return text + " für Mandant " + Scalar(change, "client");
}

std::string UserFieldText(const json& field) {
  static const std::pair<const char*, const char*> kNames[] = {{"name", "Name"},
                                                               {"function", "Funktion"},
                                                               {"login", "Anmeldename"},
                                                               {"locked", "gesperrt"},
                                                               {"password_expired", "Kennwort abgelaufen"}};
  const std::string name = Str(field, "field");
  // A password change shows no old or new value.
  if (name == "password") return "Kennwort geändert";
  // Field names missing from kNames are shown as they stand;
  // {"field":"locked","old":false,"new":true} gives "gesperrt nein → ja".
  std::string caption = name;
  for (const auto& [key, german] : kNames)
    if (name == key) caption = german;
  return caption + " " + Scalar(field, "old") + " → " + Scalar(field, "new");
}

std::string UserChangedText(const json& change) {
  std::string text = User(change) + " geändert: ";
  const json& fields = Member(change, "fields");
  // Comma separators go only between fields; a non-array "fields" leaves the text ending in
  // "geändert: ".
  bool first = true;
  if (fields.is_array()) {
    for (const auto& field : fields) {
      text += (first ? "" : ", ") + UserFieldText(field);
      first = false;
    }
  }
  return text;
}

std::string HeaderText(const json& change) {
  const std::string field = Str(change, "field");
  const char* caption = field == "rights_active"        ? "Rechteprüfung aktiv"
                        : field == "trust_domain_users" ? "Domänenbenutzern vertrauen"
                        : field == "domain"             ? "Domäne"
                                                        : "Kopfdaten";
  // An unknown or missing field is captioned "Kopfdaten".
  return std::string(caption) + ": " + Scalar(change, "old") + " → " + Scalar(change, "new");
}

// A missing or non-integer id never matches, so an absent ref does not count as id 0.
bool RefIs(const json& ref, std::int32_t id) {
  const json& value = Member(ref, "id");
  return value.is_number_integer() && value.get<std::int64_t>() == id;
}

std::string SummaryText(const json& change) {
  std::string kinds;
  const json& perKind = Member(change, "kinds");
  // nlohmann::json keeps object keys sorted, so kinds are listed alphabetically: count 900 with
  // right-granted 850 and user-added 50 gives "900 Änderungen … (right-granted 850, user-added
  // 50)"; a non-integer count shows as "?".
  if (perKind.is_object())
    for (const auto& [kind, count] : perKind.items())
      kinds += (kinds.empty() ? "" : ", ") + kind + " " + (count.is_number_integer() ? count.dump() : "?");
  return Scalar(change, "count") + " Änderungen, zu viele, um sie einzeln aufzuführen (" + kinds +
         "); die Versionen vorher und nachher sind aufbewahrt, „qxr diff“ nennt jede";
}

bool IsSummary(const json& change) { return Str(change, "kind") == "changes-summarized"; }

}  // namespace

// Each kind is checked in turn; an unknown kind, or a missing one, falls through to "Änderung"
// with the quoted kind, for example "Änderung „“".
std::string ChangeText(const json& change, const TRightNamer& rightName) {
  const std::string kind = Str(change, "kind");
  if (kind == "user-added") return User(change) + " angelegt";
  if (kind == "user-removed") return User(change) + " gelöscht";
  if (kind == "user-changed") return UserChangedText(change);
  if (kind == "group-added") return Group(change) + " angelegt";
  if (kind == "group-removed") return Group(change) + " gelöscht";
  if (kind == "group-renamed")
    return Ref("Gruppe", Member(change, "group")) + " umbenannt: " + Scalar(change, "old_name") + " → " +
           Scalar(change, "new_name");
  if (kind == "member-added") return User(change) + " in " + Group(change) + " aufgenommen";
  if (kind == "member-removed") return User(change) + " aus " + Group(change) + " entfernt";
  // The second user of an equivalence is read from "to_user" and not from "user".
  if (kind == "equivalence-added") return User(change) + " gleichgestellt mit " + User(change, "to_user");
  if (kind == "equivalence-removed")
    return "Gleichstellung von " + User(change) + " mit " + User(change, "to_user") + " aufgehoben";
  if (kind == "right-granted")
    return RightText(change, rightName) + " an " + Holder(change) + " vergeben, Module " +
           Modules(change, "new_modules");
  if (kind == "right-revoked") return RightText(change, rightName) + " " + Holder(change) + " entzogen";
  if (kind == "right-changed")
    return RightText(change, rightName) + " bei " + Holder(change) + " geändert: Module " +
           Modules(change, "old_modules") + " → " + Modules(change, "new_modules");
  if (kind == "header-changed") return HeaderText(change);
  if (kind == "journal-repaired")
    return "abgerissene letzte Zeile des Protokolls entfernt (" + Scalar(change, "bytes_cut") + " Bytes)";
  if (kind == "changes-summarized") return SummaryText(change);
  return "Änderung " + Quoted(kind);
}

std::string WriterText(const json& entry) {
  // The signed-in login is preferred over the system account.
  std::string who = Str(Member(entry, "signed_in"), "login");
  if (who.empty()) who = Str(entry, "os_user");
  const std::string computer = Str(entry, "computer");
  std::string text = Str(entry, "program");
  // The separating space is added only when a user or a computer is known; with a computer but no
  // user the text reads "rightsadmin @PC".
  if (!who.empty() || !computer.empty()) text += " " + who + (computer.empty() ? "" : "@" + computer);
  return text;
}

// A user matches as the changed user, as "to_user", or as a holder of kind "user"; a group holder
// with the same id does not match.
bool ChangeConcernsUser(const json& change, std::int32_t id) {
  const json& holder = Member(change, "holder");
  return IsSummary(change) || RefIs(Member(change, "user"), id) || RefIs(Member(change, "to_user"), id) ||
         (Str(holder, "kind") == "user" && RefIs(Member(holder, "ref"), id));
}

bool ChangeConcernsGroup(const json& change, std::int32_t id) {
  const json& holder = Member(change, "holder");
  return IsSummary(change) || RefIs(Member(change, "group"), id) ||
         (Str(holder, "kind") == "group" && RefIs(Member(holder, "ref"), id));
}

// Only an integer client is compared; a change without a client concerns no client unless it is a
// summary.
bool ChangeConcernsClient(const json& change, std::int32_t client) {
  const json& value = Member(change, "client");
  return IsSummary(change) || (value.is_number_integer() && value.get<std::int64_t>() == client);
}

}  // namespace rights::history
