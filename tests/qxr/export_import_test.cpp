// export --with-passwords then import reproduces the file.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>

#include "qxr_fixture.h"
#include "tools/qxr/command.h"
#include "tools/qxr/json_stream.h"

namespace {

class QxrExportImport : public QxrFixture {
 protected:
  // Runs export with passwords and parses its standard output. Output that is not a JSON object
  // yields an empty object, which then fails later comparisons.
  QJsonObject Export(const std::string& fileName) {
    const QxrRun run = RunQxr({"export", "--with-passwords", Q(fileName)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
  }

  std::string WriteJson(const QJsonObject& json, const char* name) {
    const std::string fileName = dir.File(name);
    const QByteArray bytes = QJsonDocument(json).toJson();
    WriteBytes(fileName, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return fileName;
  }

  // The JSON with one field of one record of a list changed (removed for an undefined value).
  static QJsonObject WithField(QJsonObject json, const char* list, qsizetype index, const char* key,
                               const QJsonValue& value) {
    // QJsonArray and QJsonObject hand out copies. The changed record therefore has to be written
    // back into the array, and the array back into the object, or the change is lost.
    QJsonArray records = json[list].toArray();
    QJsonObject record = records[index].toObject();
    // An undefined value removes the key. Any other value, null included, is stored under it.
    if (value.isUndefined())
      record.remove(key);
    else
      record[key] = value;
    records[index] = record;
    json[list] = records;
    return json;
  }

  // Runs import on the JSON text: refused with exit code 3, a message that
  // names the place, and no file written.
  void ExpectImportRefused(const std::string& what, const QByteArray& json, const std::string& named) {
    // The input and target names are the same for every case. The exists check is only meaningful
    // because each refused case leaves no target behind.
    const std::string input = dir.File("bad.json");
    const std::string target = dir.File("target.qxr");
    WriteBytes(input, std::vector<std::uint8_t>(json.begin(), json.end()));
    const QxrRun run = RunQxr({"import", Q(input), Q(target)});
    EXPECT_EQ(run.exitCode, 3) << what;
    EXPECT_NE(run.err.find(named), std::string::npos) << what << ": " << run.err;
    EXPECT_FALSE(std::filesystem::exists(target)) << what;
  }

  // Import writes once more, so only the write counter differs.
  void ExpectSameExceptVersion(QJsonObject imported, const QJsonObject& original) {
    // The counter must be exactly one higher. After that check the original counter is copied in,
    // so the whole objects can be compared, with every other field included.
    QJsonObject header = imported["header"].toObject();
    EXPECT_EQ(header["version"].toInt(), original["header"].toObject()["version"].toInt() + 1);
    header["version"] = original["header"].toObject()["version"];
    imported["header"] = header;
    EXPECT_EQ(imported, original);
  }
};

// A file only a damaged or foreign writer makes: odd module bytes, a name on
// an assignment, a record that is not allowed, and a time stamp that is no number.
void Damage(rights::TRechteDatei& file) {
  // The module string is built with an explicit length of 9, so its embedded NUL byte survives. It
  // also holds 0xFF, an escape byte, a quote and a backslash, all of which JSON output has to
  // escape. The assignment names both a user and a group as its target.
  rights::TFIAssignedRight right;
  right.ID = 40;
  right.Bez = "sonderbar";
  right.Allow = false;
  right.User = true;
  right.USGR_ID = 3;
  right.Right_ID = 1500;
  right.Mandant = 255;
  right.Modules = std::string("K\0\xFF\x1B\"\\  C", 9);
  file.AssRightList().AddItem(std::move(right));
  rights::TFIAssignment assignment;
  assignment.ID = 9;
  assignment.Bez = "alt";
  assignment.User_ID = 5;
  assignment.ToUserID = 3;
  assignment.ToGroupID = 2;
  file.AssgnList().AddItem(std::move(assignment));
  file.SetTimeStamp(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace

TEST_F(QxrExportImport, RoundTripReproducesEveryRecordAndTheHeader) {
  // The second pass writes the damage into the fixture's file before exporting, so both a clean
  // file and a damaged one go through the round trip.
  for (const bool damaged : {false, true}) {
    if (damaged) {
      auto rightsFile = Load(path);
      Damage(rightsFile);
      rightsFile.Write();
    }
    const QJsonObject original = Export(path);
    const std::string json = WriteJson(original, "export.json");
    const std::string copy = dir.File("copy.qxr");
    const QxrRun run = RunQxr({"import", "--force", Q(json), Q(copy)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ExpectSameExceptVersion(Export(copy), original);
    const auto before = Load(path);
    const auto after = Load(copy);
    // In the damaged pass the last assigned right is the one Damage added, so its raw module bytes
    // are compared.
    EXPECT_EQ(after.AssRightList()[after.AssRightList().Count() - 1].Modules,
              before.AssRightList()[before.AssRightList().Count() - 1].Modules);
    // NaN compares unequal to itself, so isnan is checked instead. NaN is expected only in the
    // damaged pass.
    EXPECT_EQ(std::isnan(after.RFHeader().TimeStamp), damaged);
  }
}

// The file import writes is the exported one byte for byte, except for the
// write counter, which counts the import's write.
TEST_F(QxrExportImport, ExportThenImportRewritesTheSameBytes) {
  auto damaged = Load(path);
  Damage(damaged);
  damaged.Write();
  const std::vector<std::uint8_t> original = ReadBytes(path);
  // The four bytes at this offset hold the write counter. They are the only bytes allowed to
  // differ, so they are copied over before the whole file is compared.
  constexpr std::size_t versionAt = rights::CaptionSize + 4;
  for (const bool compact : {false, true}) {
    const QxrRun exported = RunQxr(compact ? QStringList{"export", "--with-passwords", "--compact", file}
                                           : QStringList{"export", "--with-passwords", file});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // Compact output is one line whose only newline is its last byte. The indented output has
    // earlier newlines, so the check must be false for it.
    EXPECT_EQ(exported.out.find('\n') + 1 == exported.out.size(), compact);
    const std::string json = dir.File("export.json");
    WriteBytes(json, std::vector<std::uint8_t>(exported.out.begin(), exported.out.end()));
    const std::string copy = dir.File("copy.qxr");
    const QxrRun imported = RunQxr({"import", "--force", Q(json), Q(copy)});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    std::vector<std::uint8_t> rewritten = ReadBytes(copy);
    ASSERT_EQ(rewritten.size(), original.size()) << "compact " << compact;
    EXPECT_EQ(Load(copy).RFHeader().Version, damaged.RFHeader().Version + 1);
    std::copy_n(original.begin() + versionAt, 4, rewritten.begin() + versionAt);
    EXPECT_EQ(rewritten, original) << "compact " << compact;
  }
}

// "-" makes import read the JSON that is handed to the run as standard input. The copy must then
// sign anna in with her password as user 3.
TEST_F(QxrExportImport, ImportReadsStandardInput) {
  const QxrRun exported = RunQxr({"export", "--with-passwords", file});
  const std::string copy = dir.File("copy.qxr");
  EXPECT_EQ(RunQxr({"import", "-", Q(copy)}, QByteArray::fromStdString(exported.out)).exitCode, 0);
  EXPECT_EQ(Load(copy).UserLogin("anna", "pw-anna"), 3);
}

TEST_F(QxrExportImport, ImportRefusesBadJsonAndWritesNothing) {
  const QJsonObject good = Export(path);
  // Per the fixture's list, users[2] is anna and assigned_rights[0] is the right held by group 1.
  const auto withUser = [&](const char* key, const QJsonValue& value) {
    return WithField(good, "users", 2, key, value);
  };
  const auto withRight = [&](const char* key, const QJsonValue& value) {
    return WithField(good, "assigned_rights", 0, key, value);
  };
  QJsonObject noFormat = good;
  noFormat.remove("format");
  struct Case {
    const char* what;
    QJsonObject json;
    std::string named;
  };
  // A name of 256 characters is refused when the record is checked. A value of 70 KiB is refused
  // while the JSON is read, so that message names the 64 KiB limit rather than the field.
  const Case cases[] = {
      {"no password (export without --with-passwords)", withUser("password", QJsonValue()), "users[2].password"},
      {"id not a whole number", withUser("id", 3.5), "users[2].id"},
      {"locked not a boolean", withUser("locked", "yes"), "users[2].locked"},
      {"modules too short", withRight("modules", "K"), "assigned_rights[0].modules"},
      {"modules beyond a byte", withRight("modules", QString::fromUtf8("K\u20ac       ")),
       "assigned_rights[0].modules"},
      {"client beyond a byte", withRight("client", 256), "assigned_rights[0].client"},
      {"holder neither user nor group", withRight("holder", "team"), "assigned_rights[0].holder"},
      {"not an export", noFormat, "format"},
      {"login outside Windows-1252", withUser("login", QString::fromUtf8("Łódź")), "users[2].login"},
      {"name longer than a field keeps", withUser("name", QString(256, 'x')), "users[2].name"},
      {"a value no field could hold, refused while read", withUser("name", QString(70 * 1024, 'x')), "64 KiB"},
  };
  for (const Case& c : cases) ExpectImportRefused(c.what, QJsonDocument(c.json).toJson(), c.named);
  const std::string target = dir.File("target.qxr");
  const std::string notJson = dir.File("not.json");
  // Truncated JSON must also give exit code 3 and leave no file behind.
  WriteBytes(notJson, {'{', '"', 'a'});
  EXPECT_EQ(RunQxr({"import", Q(notJson), Q(target)}).exitCode, 3);
  EXPECT_FALSE(std::filesystem::exists(target));
}

// Fixture: users 1 Admin, 2 Vorlage, 3 anna, 4 bert, 5 carl; groups 1 and 2;
// assignments[0] puts user 3 into group 1; assigned_rights[0] is held by group 1.
TEST_F(QxrExportImport, ImportRefusesRecordsThatContradictEachOther) {
  const QJsonObject good = Export(path);
  // A copy of the Admin record with a new login and password keeps id 1. It is appended as
  // users[5], after the five fixture users.
  QJsonObject secondAdmin = good;
  QJsonArray users = good["users"].toArray();
  QJsonObject admin = users[0].toObject();
  admin["login"] = "zweiter";
  admin["password"] = "x";
  users.append(admin);
  secondAdmin["users"] = users;
  struct Case {
    const char* what;
    QJsonObject json;
    std::string named;
  };
  const Case cases[] = {
      {"a user's number twice", WithField(good, "users", 3, "id", 3),
       "users[3].id: 3 is already the number of users[2]"},
      {"a second user 1", secondAdmin, "users[5].id: 1 is already the number of users[0]"},
      {"a group's number twice", WithField(good, "groups", 1, "id", 1), "groups[1].id"},
      {"an assignment's number twice", WithField(good, "assignments", 1, "id", good["assignments"][0]["id"]),
       "assignments[1].id"},
      {"an assigned right's number twice",
       WithField(good, "assigned_rights", 2, "id", good["assigned_rights"][0]["id"]), "assigned_rights[2].id"},
      {"a login twice, in another case", WithField(good, "users", 4, "login", "ANNA"),
       "users[4].login: \"ANNA\" is already the login of users[2]"},
      {"membership of a missing user", WithField(good, "assignments", 0, "user_id", 99),
       "assignments[0].user_id: no user has the number 99"},
      {"membership in a missing group", WithField(good, "assignments", 0, "to_group_id", 7),
       "assignments[0].to_group_id: no group has the number 7"},
      {"equivalent to a missing user", WithField(good, "assignments", 1, "to_user_id", 6), "assignments[1].to_user_id"},
      {"right of a missing group", WithField(good, "assigned_rights", 0, "holder_id", 5),
       "assigned_rights[0].holder_id: no group has the number 5"},
      {"right of a missing user",
       WithField(WithField(good, "assigned_rights", 0, "holder", "user"), "assigned_rights", 0, "holder_id", 42),
       "assigned_rights[0].holder_id: no user has the number 42"},
  };
  for (const Case& c : cases) ExpectImportRefused(c.what, QJsonDocument(c.json).toJson(), c.named);

  // A key given twice: the parser would keep one of them without a word.
  const QByteArray text = QJsonDocument(good).toJson(QJsonDocument::Compact);
  const auto replaced = [&](const char* from, const char* to) {
    EXPECT_TRUE(text.contains(from)) << from;
    // replace works in place, so each call edits a copy and text stays the unchanged export for
    // the next replacement.
    return QByteArray(text).replace(from, to);
  };
  // The first "{" is the start of the top-level object, so an empty "users" key goes in ahead of
  // the real one.
  ExpectImportRefused("users twice", replaced("{", "{\"users\":[],"), "users: given twice in one object");
  ExpectImportRefused("users twice, once escaped", replaced("{", "{\"user\\u0073\":[],"), "users: given twice");
  ExpectImportRefused("a login twice in one user", replaced("\"login\":\"anna\"", "\"login\":\"anna\",\"login\":\"x\""),
                      "users[2].login: given twice");
  ExpectImportRefused("a header key twice",
                      replaced("\"rights_active\":true", "\"rights_active\":true,\"rights_active\":false"),
                      "header.rights_active: given twice");
}

TEST_F(QxrExportImport, ImportReplacesAFileOnlyWithForce) {
  const std::string json = WriteJson(Export(path), "export.json");
  const std::string other = dir.File("other.qxr");
  // Three bytes that are no rights file. Without --force they must be left exactly as they were.
  WriteBytes(other, {1, 2, 3});
  const QxrRun refused = RunQxr({"import", Q(json), Q(other)});
  EXPECT_EQ(refused.exitCode, 3);
  EXPECT_NE(refused.err.find("--force"), std::string::npos);
  EXPECT_EQ(ReadBytes(other), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(RunQxr({"import", "--force", Q(json), Q(other)}).exitCode, 0);
  // With --force the file is replaced by the five users of the export.
  EXPECT_EQ(Load(other).UserList().Count(), 5u);
}

TEST_F(QxrExportImport, ExportLeavesPasswordsOutUnlessAsked) {
  const QxrRun run = RunQxr({"export", file});
  EXPECT_EQ(run.exitCode, 0);
  // Without the flag, neither anna's password nor the standard users' password may appear in the
  // output.
  EXPECT_EQ(run.out.find("pw-anna"), std::string::npos);
  EXPECT_EQ(run.out.find("Geheim!1"), std::string::npos);
  EXPECT_NE(RunQxr({"export", "--with-passwords", file}).out.find("pw-anna"), std::string::npos);
}

// Export used to answer 0 when standard output was full; the writer reports it.
TEST(QxrJsonStreamWriter, OutputThatCannotBeWrittenIsAFailure) {
  std::ostringstream out;
  // badbit makes every write to the stream fail. End must then throw, rather than finish as if the
  // JSON were written.
  out.setstate(std::ios::badbit);
  qxr::JsonStreamWriter writer(out, false);
  writer.BeginObject();
  writer.Int("format_version", 1);
  EXPECT_THROW(writer.End(), qxr::Failure);
}
