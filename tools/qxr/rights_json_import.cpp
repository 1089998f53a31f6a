#include "tools/qxr/rights_json_import.h"

#include <QString>
#include <algorithm>
#include <array>
#include <bit>
#include <istream>
#include <nlohmann/json.hpp>
#include <vector>

#include "rights/password_hash.h"
#include "tools/qxr/command.h"
#include "tools/qxr/json_fields.h"
#include "tools/qxr/rights_json.h"

namespace qxr {

namespace {

using Kind = JsonScalar::Kind;

[[noreturn]] void Refuse(const std::string& where, const std::string& problem) {
  throw Failure(ExitFileError, where + ": " + problem);
}

base::TDateTime TimeStampFromJson(const JsonFields& header) {
  const JsonScalar& value = header.Value("time_stamp");
  if (value.kind == Kind::Number) return value.number;
  bool hex = false;
  const QString text = value.kind == Kind::String ? QString::fromStdString(value.text) : QString();
  const std::uint64_t bits = text.toULongLong(&hex, 16);
  if (text.size() != 16 || !hex) header.Fail("time_stamp", "expected a number or 16 hex digits");
  return std::bit_cast<double>(bits);
}

rights::TModulesStr ModulesFromJson(const JsonFields& right) {
  const std::string& utf8 = right.Text("modules");
  // Letters and blanks, as almost every file holds, are their own bytes.
  if (utf8.size() == rights::ModuleCount &&
      std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return utf8;
  const QString text = QString::fromStdString(utf8);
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
  const std::string& holder = json.Text("holder");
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

// The keys import reads; export writes a few more for people (password_protected).
constexpr const char* kRootKeys[] = {"format", "format_version", "header",         "users",
                                     "groups", "assignments",    "assigned_rights"};
constexpr const char* kHeaderKeys[] = {"version", "time_stamp", "rights_active", "trust_domain_user", "win_domain"};
constexpr const char* kUserKeys[] = {"id", "name", "function", "login", "password", "locked", "password_expired"};
constexpr const char* kGroupKeys[] = {"id", "name"};
constexpr const char* kAssignmentKeys[] = {"id", "name", "user_id", "to_user_id", "to_group_id"};
constexpr const char* kAssignedRightKeys[] = {"id",        "name",     "allow",  "holder",
                                              "holder_id", "right_id", "client", "modules"};

struct ListKind {
  const char* key;
  std::span<const char* const> fields;
  RecordReader read;
};

const std::array<ListKind, 4> kLists = {{
    {"users", kUserKeys,
     [](const JsonFields& j, rights::TRechteDatei& f) { return AddRecord(j, f.UserList(), ReadUser); }},
    {"groups", kGroupKeys,
     [](const JsonFields& j, rights::TRechteDatei& f) { return AddRecord(j, f.GroupList(), ReadGroup); }},
    {"assignments", kAssignmentKeys,
     [](const JsonFields& j, rights::TRechteDatei& f) { return AddRecord(j, f.AssgnList(), ReadAssignment); }},
    {"assigned_rights", kAssignedRightKeys,
     [](const JsonFields& j, rights::TRechteDatei& f) { return AddRecord(j, f.AssRightList(), ReadAssignedRight); }},
}};

const ListKind* ListNamed(std::string_view key) {
  for (const ListKind& list : kLists)
    if (key == list.key) return &list;
  return nullptr;
}

// The parser's events for an export. Values go straight into the slots of the
// object they belong to (the top level, the header, or the one record being
// read), and a record is added to the file when its object closes. Containers
// anywhere else are walked without being kept.
class ExportReader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit ExportReader(rights::TRechteDatei& file) : fFile(file) {
    for (const ListKind& list : kLists) fRecords.emplace_back(list.fields, list.key);
    fRoot.Begin();
    fHeader.Begin();
  }

  // The top level and header once the whole text has been read.
  void Finish() {
    const JsonScalar& format = fRoot.Value("format");
    if (format.kind != Kind::String || format.text != kRightsFileFormat ||
        fRoot.Integer("format_version", 0, INT32_MAX) != kRightsFileFormatVersion)
      fRoot.Fail("format",
                 std::string("expected \"") + kRightsFileFormat + "\" in format_version 1, as qxr export writes");
    fRoot.RequireKind("header", Kind::Object, "an object");
    HeaderFromJson(fHeader, fFile);
    for (const ListKind& list : kLists) fRoot.RequireKind(list.key, Kind::Array, "an array");
  }

  bool null() override {
    return Scalar([](JsonScalar& v) { v.kind = Kind::Null; });
  }
  bool boolean(bool value) override {
    return Scalar([value](JsonScalar& v) {
      v.kind = Kind::Boolean;
      v.boolean = value;
    });
  }
  bool number_integer(number_integer_t value) override { return Number(static_cast<double>(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Number(static_cast<double>(value)); }
  bool number_float(number_float_t value, const string_t&) override { return Number(value); }
  bool string(string_t& value) override {
    return Scalar([&value](JsonScalar& v) {
      v.kind = Kind::String;
      v.text.assign(value);  // into the slot's own memory, kept from record to record
    });
  }
  bool binary(binary_t&) override { return true; }  // JSON text holds none

  bool start_object(std::size_t) override { return Start(true); }
  bool start_array(std::size_t) override { return Start(false); }
  bool end_object() override { return End(); }
  bool end_array() override { return End(); }

  bool key(string_t& key) override {
    Level& level = fOpen.back();
    if (level.fields) level.slot = level.fields->Receive(key);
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
    Role role;
    bool isObject;
    JsonFields* fields = nullptr;  // where an object's values go; null when not kept
    const ListKind* list = nullptr;
    int slot = -1;  // of the last key, -1 when its value is not kept
    std::size_t index = 0;
  };

  static std::string Element(const Level& list) {
    return std::string(list.list->key) + "[" + std::to_string(list.index) + "]";
  }

  // The slot the next value of the open container fills, or null; taken once.
  JsonScalar* TakeTarget() {
    Level& level = fOpen.back();
    if (!level.fields || level.slot < 0) return nullptr;
    return &level.fields->Slot(std::exchange(level.slot, -1));
  }

  template <class Fill>
  bool Scalar(Fill fill) {
    if (fOpen.empty()) throw Failure(ExitFileError, "expected a JSON object, as qxr export writes");
    Level& level = fOpen.back();
    if (level.role == Role::List) Refuse(Element(level), "expected an object");
    if (JsonScalar* target = TakeTarget()) fill(*target);
    if (!level.isObject) ++level.index;
    return true;
  }

  bool Number(double value) {
    return Scalar([value](JsonScalar& v) {
      v.kind = Kind::Number;
      v.number = value;
    });
  }

  bool Start(bool isObject) {
    if (fOpen.empty()) {
      if (!isObject) throw Failure(ExitFileError, "expected a JSON object, as qxr export writes");
      fOpen.push_back({Role::Root, true, &fRoot});
      return true;
    }
    const Level& parent = fOpen.back();
    const std::string_view key = parent.slot >= 0 ? parent.fields->KeyAt(parent.slot) : "";
    // A container where import expects a single value is noted, so the field's check names it.
    if (JsonScalar* target = TakeTarget()) target->kind = isObject ? Kind::Object : Kind::Array;
    fOpen.push_back(Nested(fOpen.back(), key, isObject));
    return true;
  }

  // The level a container opens inside parent, under key ("" when not read).
  Level Nested(const Level& parent, std::string_view key, bool isObject) {
    if (parent.role == Role::Root) {
      if (key == "header" && isObject) return {Role::Header, true, &fHeader};
      if (const ListKind* list = ListNamed(key); list && !isObject) return {Role::List, false, nullptr, list};
    } else if (parent.role == Role::List) {
      if (!isObject) Refuse(Element(parent), "expected an object");
      JsonFields& record = fRecords[static_cast<std::size_t>(parent.list - kLists.data())];
      record.Begin(parent.index);
      return {Role::Record, true, &record, parent.list};
    }
    return {Role::Skipped, isObject};
  }

  bool End() {
    const Level closed = fOpen.back();
    fOpen.pop_back();
    if (closed.role == Role::Record) AddRecord(closed);
    if (!fOpen.empty() && !fOpen.back().isObject) ++fOpen.back().index;
    return true;
  }

  void AddRecord(const Level& record) {
    fStoredBytes += record.list->read(*record.fields, fFile);
    if (fStoredBytes > kMaxImportedFileBytes)
      Refuse(record.fields->Place(),
             "more records than a rights file can hold (" + std::to_string(kMaxImportedFileBytes >> 20) + " MiB)");
  }

  rights::TRechteDatei& fFile;
  std::vector<Level> fOpen;
  JsonFields fRoot{kRootKeys, ""};
  JsonFields fHeader{kHeaderKeys, "header"};
  std::vector<JsonFields> fRecords;  // one per list, in the order of kLists
  std::uint64_t fStoredBytes = 0;
};

}  // namespace

void ReadRightsFileJson(JsonInput& json, rights::TRechteDatei& file) {
  ExportReader reader(file);
  std::istream text(&json);
  nlohmann::json::sax_parse(text, &reader);
  reader.Finish();
}

}  // namespace qxr
