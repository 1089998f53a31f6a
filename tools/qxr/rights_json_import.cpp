#include "tools/qxr/rights_json_import.h"

#include <QString>
#include <array>
#include <istream>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

#include "rights/password_hash.h"
#include "tools/qxr/command.h"
#include "tools/qxr/json_fields.h"
#include "tools/qxr/rights_json.h"

namespace qxr {

namespace {

using Json = JsonValue;

[[noreturn]] void Refuse(const std::string& where, const std::string& problem) {
  throw Failure(ExitFileError, where + ": " + problem);
}

base::TDateTime TimeStampFromJson(const JsonFields& header) {
  const Json& value = header.Value("time_stamp");
  if (value.is_number()) return value.get<double>();
  bool hex = false;
  const QString text = value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
  const std::uint64_t bits = text.toULongLong(&hex, 16);
  if (text.size() != 16 || !hex) header.Fail("time_stamp", "expected a number or 16 hex digits");
  double stamp;
  std::memcpy(&stamp, &bits, sizeof stamp);
  return stamp;
}

rights::TModulesStr ModulesFromJson(const JsonFields& right) {
  const QString text = right.QText("modules");
  if (text.size() != rights::ModuleCount) right.Fail("modules", "expected nine characters");
  rights::TModulesStr modules;
  for (const QChar c : text) {
    if (c.unicode() > 0xFF) right.Fail("modules", "expected characters U+0000 to U+00FF");
    modules += static_cast<char>(c.unicode());
  }
  return modules;
}

void HeaderFromJson(const JsonFields& header, rights::TRechteDatei& file) {
  file.SetVersion(header.Int32("version"));
  file.SetTimeStamp(TimeStampFromJson(header));
  file.SetRightsActive(header.Bool("rights_active"));
  file.SetTrustDomainUser(header.Bool("trust_domain_user"));
  file.SetWinDomain(header.Text("win_domain"));
}

void ReadUser(const JsonFields& json, rights::TFIUser& user) {
  user.Bez = json.StoredText("name");
  user.Func = json.StoredText("function");
  user.Login = json.StoredText("login");
  if (!json.Has("password")) json.Fail("password", "missing; import needs an export made with --with-passwords");
  user.Passwd = json.StoredText("password");
  // A hash is taken back unchanged; one that is damaged would lock its user out.
  if (rights::IsPasswordHash(user.Passwd) && !rights::ParsePasswordHash(user.Passwd))
    json.Fail("password", "begins with $pbkdf2- but is not a well-formed $pbkdf2-sha256$ hash");
  user.Locked = json.Bool("locked");
  user.PWExpired = json.Bool("password_expired");
}

void ReadGroup(const JsonFields& json, rights::TFIGroup& group) { group.Bez = json.StoredText("name"); }

void ReadAssignment(const JsonFields& json, rights::TFIAssignment& assignment) {
  assignment.Bez = json.StoredText("name");
  assignment.User_ID = json.Int32("user_id");
  assignment.ToUserID = json.Int32("to_user_id");
  assignment.ToGroupID = json.Int32("to_group_id");
}

void ReadAssignedRight(const JsonFields& json, rights::TFIAssignedRight& right) {
  right.Bez = json.StoredText("name");
  right.Allow = json.Bool("allow");
  const std::string holder = json.Text("holder");
  if (holder != "user" && holder != "group") json.Fail("holder", "expected \"user\" or \"group\"");
  right.User = holder == "user";
  right.USGR_ID = json.Int32("holder_id");
  right.Right_ID = json.Int32("right_id");
  right.Mandant = static_cast<std::uint8_t>(json.Integer("client", 0, 255));
  right.Modules = ModulesFromJson(json);
}

// Appends one record read from its JSON object and answers the bytes it
// adds to the file at most; a record numbered 0 is numbered as the store
// numbers new records.
template <class List, class ReadFields>
std::size_t AddRecord(const JsonFields& json, List& list, ReadFields readFields) {
  typename List::Record record;
  record.ID = json.Int32("id");
  readFields(json, record);
  const std::size_t bytes = record.StoredSizeBound();
  list.AddItem(std::move(record));
  return bytes;
}

using RecordReader = std::size_t (*)(const JsonFields&, rights::TRechteDatei&);

struct ListKind {
  const char* key;
  RecordReader read;
};

const std::array<ListKind, 4> kLists = {{
    {"users", [](const JsonFields& j, rights::TRechteDatei& f) { return AddRecord(j, f.UserList(), ReadUser); }},
    {"groups", [](const JsonFields& j, rights::TRechteDatei& f) { return AddRecord(j, f.GroupList(), ReadGroup); }},
    {"assignments",
     [](const JsonFields& j, rights::TRechteDatei& f) { return AddRecord(j, f.AssgnList(), ReadAssignment); }},
    {"assigned_rights",
     [](const JsonFields& j, rights::TRechteDatei& f) { return AddRecord(j, f.AssRightList(), ReadAssignedRight); }},
}};

const ListKind* ListNamed(const std::string& key) {
  for (const ListKind& list : kLists)
    if (key == list.key) return &list;
  return nullptr;
}

// The parser's events for an export. Only the values import reads are kept:
// the top-level scalars, the header, and one record at a time, which is added
// to the file when its object closes. Containers anywhere else are walked
// without being kept.
class ExportReader final : public nlohmann::json_sax<Json> {
 public:
  explicit ExportReader(rights::TRechteDatei& file) : fFile(file) {}

  // The top level and header once the whole text has been read.
  void Finish() {
    const JsonFields root(fRoot, "");
    if (root.Value("format") != kRightsFileFormat ||
        root.Integer("format_version", 0, INT32_MAX) != kRightsFileFormatVersion)
      root.Fail("format",
                std::string("expected \"") + kRightsFileFormat + "\" in format_version 1, as qxr export writes");
    HeaderFromJson(root.Object("header"), fFile);
    for (const ListKind& list : kLists)
      if (!root.Value(list.key).is_array()) root.Fail(list.key, "expected an array");
  }

  bool null() override { return Scalar(nullptr); }
  bool boolean(bool value) override { return Scalar(value); }
  bool number_integer(number_integer_t value) override { return Scalar(value); }
  bool number_unsigned(number_unsigned_t value) override { return Scalar(value); }
  bool number_float(number_float_t value, const string_t&) override { return Scalar(value); }
  bool string(string_t& value) override { return Scalar(std::move(value)); }
  bool binary(binary_t&) override { return true; }  // JSON text holds none

  bool start_object(std::size_t) override { return Start(true); }
  bool start_array(std::size_t) override { return Start(false); }
  bool end_object() override { return End(); }
  bool end_array() override { return End(); }

  bool key(string_t& key) override {
    Level& level = fOpen.back();
    // Every value of an object import reads is kept under its key at once.
    if (const Json* target = Target(); target && target->contains(key))
      Refuse(Child(level, key), "given twice in one object; each key may appear once");
    level.key = std::move(key);
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    throw Failure(ExitFileError, "not JSON: " + std::string(error.what()) + " at byte " + std::to_string(position));
  }

 private:
  // Root: the top-level object; Header: its "header"; List: one of the four
  // lists; Record: an element of a list; Skipped: anything import does not read.
  enum class Role { Root, Header, List, Record, Skipped };

  struct Level {
    Level(Role role, bool isObject, std::string path, const ListKind* list = nullptr)
        : role(role), isObject(isObject), path(std::move(path)), list(list) {}

    Role role;
    bool isObject;
    std::string path;  // as failures name it; empty for Root and Skipped
    const ListKind* list;
    std::string key;  // the last key of an object
    std::size_t index = 0;
  };

  static std::string Child(const Level& level, const std::string& key) {
    return level.path.empty() ? key : level.path + "." + key;
  }
  static std::string Element(const Level& level) { return level.path + "[" + std::to_string(level.index) + "]"; }

  // Where a value of the open object goes, or null when it is not kept.
  Json* Target() {
    switch (fOpen.back().role) {
      case Role::Root:
        return &fRoot;
      case Role::Header:
        return &fRoot["header"];
      case Role::Record:
        return &fRecord;
      default:
        return nullptr;
    }
  }

  bool Scalar(Json value) {
    if (fOpen.empty()) throw Failure(ExitFileError, "expected a JSON object, as qxr export writes");
    Level& level = fOpen.back();
    if (level.role == Role::List) Refuse(Element(level), "expected an object");
    if (Json* target = Target()) (*target)[level.key] = std::move(value);
    if (!level.isObject) ++level.index;
    return true;
  }

  bool Start(bool isObject) {
    if (fOpen.empty()) {
      if (!isObject) throw Failure(ExitFileError, "expected a JSON object, as qxr export writes");
      fOpen.emplace_back(Role::Root, true, "");
      return true;
    }
    fOpen.push_back(Nested(fOpen.back(), isObject));
    return true;
  }

  // The level a container opens inside parent. A container where import
  // expects a single value is kept as an empty one, so the field's check names it.
  Level Nested(Level& parent, bool isObject) {
    const Json empty = isObject ? Json::object() : Json::array();
    if (parent.role == Role::Root && parent.key == "header" && isObject) {
      fRoot["header"] = Json::object();
      return Level(Role::Header, true, "header");
    }
    if (parent.role == Role::Root) {
      const ListKind* list = ListNamed(parent.key);
      if (list && !isObject) {
        fRoot[parent.key] = Json::array();
        return Level(Role::List, false, list->key, list);
      }
      if (list || parent.key == "header" || parent.key == "format" || parent.key == "format_version")
        fRoot[parent.key] = empty;
    } else if (parent.role == Role::List) {
      if (!isObject) Refuse(Element(parent), "expected an object");
      fRecord = Json::object();
      return Level(Role::Record, true, Element(parent), parent.list);
    } else if (Json* target = Target()) {
      (*target)[parent.key] = empty;
    }
    return Level(Role::Skipped, isObject, "");
  }

  bool End() {
    const Level closed = std::move(fOpen.back());
    fOpen.pop_back();
    if (closed.role == Role::Record) AddRecord(closed);
    if (!fOpen.empty() && !fOpen.back().isObject) ++fOpen.back().index;
    return true;
  }

  void AddRecord(const Level& record) {
    fStoredBytes += record.list->read(JsonFields(fRecord, record.path), fFile);
    if (fStoredBytes > kMaxImportedFileBytes)
      Refuse(record.path,
             "more records than a rights file can hold (" + std::to_string(kMaxImportedFileBytes >> 20) + " MiB)");
  }

  rights::TRechteDatei& fFile;
  std::vector<Level> fOpen;
  Json fRoot = Json::object();
  Json fRecord;
  std::uint64_t fStoredBytes = 0;
};

}  // namespace

void ReadRightsFileJson(JsonInput& json, rights::TRechteDatei& file) {
  ExportReader reader(file);
  std::istream text(&json);
  Json::sax_parse(text, &reader);
  reader.Finish();
}

}  // namespace qxr
