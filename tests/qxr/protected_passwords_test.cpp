// Protected passwords through qxr: switching on, writers storing hashes, the
// users list showing them, and export and import carrying hashes unchanged.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>

#include "qxr_fixture.h"
#include "rights/password_hash.h"

namespace {

// The count is not what these tests test; a low one keeps them fast.
const QStringList kFewIterations{"--iterations", "1000"};

class QxrProtected : public QxrFixture {
 protected:
  // An ASSERT inside a void helper ends only the helper; the calling test goes on running.
  void Protect() {
    const QxrRun run = RunQxr(QStringList{"protect-passwords", file} + kFewIterations);
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }
  // The user's stored field is a well-formed hash of 1000 iterations.
  void ExpectHashed(const rights::TRechteDatei& loaded, std::int32_t id) {
    // A field that does not parse as a hash fails here, and the streamed id names the user.
    const auto parsed = rights::ParsePasswordHash(loaded.UserList().ItemByID(id)->Passwd);
    ASSERT_TRUE(parsed) << id;
    EXPECT_EQ(parsed->iterations, 1000u) << id;
  }
  // export --with-passwords also prints a "users" array, so ExportAndImportCarryTheHashUnchanged
  // reads its output through this helper too.
  QJsonArray UsersJson(const QStringList& arguments) {
    const QxrRun run = RunQxr(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object()["users"].toArray();
  }
};

}  // namespace

// All five users are hashed, and UserLogin still accepts their clear passwords. The second run,
// without --iterations, finds nothing left to hash and leaves the file byte for byte as it was.
TEST_F(QxrProtected, ProtectPasswordsHashesEveryPasswordOnceAndSignInGoesOn) {
  const QxrRun run = RunQxr(QStringList{"protect-passwords", file} + kFewIterations);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "5 password(s) hashed; the file's passwords are protected.\n");
  const auto loaded = Load(path);
  for (std::int32_t id = 1; id <= 5; ++id) ExpectHashed(loaded, id);
  EXPECT_EQ(loaded.UserLogin("admin", "Geheim!1"), 1);
  EXPECT_EQ(loaded.UserLogin("anna", "pw-anna"), 3);

  const auto before = ReadBytes(path);
  const QxrRun again = RunQxr({"protect-passwords", file});
  EXPECT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.out, "0 password(s) hashed; the file's passwords are protected.\n");
  EXPECT_EQ(ReadBytes(path), before) << "nothing to hash: nothing written";
}

TEST_F(QxrProtected, ProtectPasswordsRefusals) {
  // Deleting user 1 makes the plain protect-passwords call fail with 1.
  auto noAdministrator = Load(path);
  noAdministrator.UserList().DeleteByID(1);
  noAdministrator.Write();
  const auto before = ReadBytes(path);
  // 999 and 10000001 exit 2, while 1000 passes in Protect. A non-number also exits 2 and a missing
  // file exits 3. Every case must write to stderr and leave the file's bytes unchanged.
  const std::pair<QStringList, int> cases[] = {
      {{"protect-passwords", file, "--iterations", "999"}, 2},
      {{"protect-passwords", file, "--iterations", "10000001"}, 2},
      {{"protect-passwords", file, "--iterations", "viele"}, 2},
      {{"protect-passwords", file}, 1},  // no user 1
      {{"protect-passwords", Q(dir.File("missing.qxr"))}, 3},
  };
  for (const auto& [arguments, exitCode] : cases) {
    const QxrRun run = RunQxr(arguments);
    EXPECT_EQ(run.exitCode, exitCode) << arguments.join(' ').toStdString() << "\n" << run.err;
    EXPECT_FALSE(run.err.empty());
    EXPECT_EQ(ReadBytes(path), before);
  }
}

// The admin password comes from standard input. Both standard users, 1 and 2, must be stored as
// hashes.
TEST_F(QxrProtected, InitCanCreateAProtectedFile) {
  const std::string created = dir.File("new.qxr");
  const QxrRun run = RunQxr(QStringList{"init", "--protect-passwords", Q(created)} + kFewIterations, "Sommer#2026\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto loaded = Load(created);
  ExpectHashed(loaded, 1);
  ExpectHashed(loaded, 2);
  EXPECT_EQ(loaded.UserLogin("admin", "Sommer#2026"), 1);
}

// Writing the built image's bytes directly puts a clear password back for user 4, as an older
// program would. The next qxr write hashes anna's new password and bert's remaining clear one, and
// both logins still succeed.
TEST_F(QxrProtected, WritersStoreHashesAndHashWhatIsStillClear) {
  Protect();
  auto olderProgram = Load(path);  // a program of the suite that knows no hashes
  olderProgram.UserList().ItemByID(4)->Passwd = "klar";
  const auto image = olderProgram.BuildImage();
  WriteBytes(path, std::vector<std::uint8_t>(image.begin(), image.end()));

  EXPECT_EQ(RunQxr({"passwd", file, "anna"}, "Neu-1234\n").exitCode, 0);
  const auto loaded = Load(path);
  ExpectHashed(loaded, 3);
  ExpectHashed(loaded, 4);
  EXPECT_EQ(loaded.UserLogin("anna", "Neu-1234"), 3);
  EXPECT_EQ(loaded.UserLogin("bert", "klar"), 4);
}

// Before Protect, user 1 is shown unprotected. After it, every user is protected, and no JSON user
// carries a password field.
TEST_F(QxrProtected, UsersShowsWhoIsProtected) {
  const QxrRun text = RunQxr({"users", file});
  EXPECT_NE(text.out.find("EXPIRED  PROTECTED"), std::string::npos) << text.out;
  EXPECT_EQ(UsersJson({"users", file, "--json"})[0].toObject()["password_protected"], false);
  Protect();
  for (const auto& user : UsersJson({"users", file, "--json"})) {
    EXPECT_EQ(user.toObject()["password_protected"], true);
    EXPECT_FALSE(user.toObject().contains("password"));
  }
  EXPECT_NE(RunQxr({"users", file}).out.find("carl   yes     yes      yes"), std::string::npos);
}

// The exported "password" is the stored hash itself, and importing it gives a copy whose stored
// fields all match. A hash whose iteration count is changed to 0 makes import exit 3 without
// creating the file.
TEST_F(QxrProtected, ExportAndImportCarryTheHashUnchanged) {
  Protect();
  const QJsonArray exported = UsersJson({"export", "--with-passwords", file});
  // Index 2 is compared with user 3, anna.
  const QJsonObject anna = exported[2].toObject();
  EXPECT_EQ(anna["password_protected"], true);
  EXPECT_EQ(anna["password"].toString().toStdString(), Load(path).UserList().ItemByID(3)->Passwd);

  const QxrRun run = RunQxr({"export", "--with-passwords", file});
  const std::string copy = dir.File("copy.qxr");
  ASSERT_EQ(RunQxr({"import", "-", Q(copy)}, QByteArray::fromStdString(run.out)).exitCode, 0);
  const auto original = Load(path);
  const auto imported = Load(copy);
  for (std::int32_t id = 1; id <= 5; ++id)
    EXPECT_EQ(imported.UserList().ItemByID(id)->Passwd, original.UserList().ItemByID(id)->Passwd) << id;

  QByteArray damaged = QByteArray::fromStdString(run.out);
  damaged.replace("$pbkdf2-sha256$1000$", "$pbkdf2-sha256$0$");
  const std::string refused = dir.File("refused.qxr");
  const QxrRun bad = RunQxr({"import", "-", Q(refused)}, damaged);
  EXPECT_EQ(bad.exitCode, 3);
  EXPECT_NE(bad.err.find("password"), std::string::npos) << bad.err;
  EXPECT_FALSE(std::filesystem::exists(refused));
}
