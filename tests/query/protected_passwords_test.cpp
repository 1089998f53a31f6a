// The exports on a file whose passwords are stored as hashes.
#include "query_fixture.h"
#include "rights/password_hash.h"
#include "rights/password_protection.h"

namespace {

constexpr std::uint32_t kFewIterations = 1000;  // the count is not what these tests test

class ProtectedQueryTest : public QueryTest {
 protected:
  // Each test starts from the fixture's file rewritten with its passwords stored as hashes.
  void SetUp() override {
    QueryTest::SetUp();
    SaveFromElsewhere([](rights::TRechteDatei& file) { rights::ProtectPasswords(file, kFewIterations); });
  }
  // Reads the user as stored on disk, apart from the library's loaded copy; the id must exist,
  // since the result is dereferenced.
  rights::TFIUser StoredUser(std::int32_t id) const {
    rights::TRechteDatei onDisk(path);
    onDisk.Read(true);
    return *onDisk.UserList().ItemByID(id);
  }
};

}  // namespace

// The clear and hashed sign-in table is in exports_test.cpp.
TEST_F(ProtectedQueryTest, TheStoredHashTypedAsPasswordDoesNotSignIn) {
  std::int32_t id = 0;
  // Typing the stored hash text as the password fails with code 1 and leaves id -1.
  EXPECT_EQ(QXRLogin(path.c_str(), "jmueller", StoredUser(3).Passwd.c_str(), &id, 0, nullptr, 0, 0.0), 1);
  EXPECT_EQ(id, -1);
}

TEST_F(ProtectedQueryTest, ReplacePasswdStoresAHash) {
  std::int32_t code = 0;
  EXPECT_FALSE(ReplacePasswd(path.c_str(), "falsch", "neu", 5, &code));
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(ReplacePasswd(path.c_str(), "alt", "neu", 5, &code));
  // The new password is stored as a hash that parses, with the iteration count the file already
  // uses.
  const auto stored = rights::ParsePasswordHash(StoredUser(5).Passwd);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->iterations, kFewIterations);
  std::int32_t id = 0;
  EXPECT_EQ(QXRLogin(path.c_str(), "eva", "neu", &id, 0, nullptr, 0, 0.0), 0);
  EXPECT_EQ(QXRLogin(path.c_str(), "eva", "alt", &id, 0, nullptr, 0, 0.0), 1);
  // After unloading, the hash read back from disk still matches.
  DisposeRightsFile();
  EXPECT_EQ(QXRLogin(path.c_str(), "eva", "neu", &id, 0, nullptr, 0, 0.0), 0);
}

TEST_F(ProtectedQueryTest, AClearPasswordAnOlderLibraryStoredIsHashedByTheNextWrite) {
  // User 4's password is put back in clear. Changing user 3's password then saves a file in which
  // user 4's password is hashed too, and the hash still matches the old clear password.
  SaveFromElsewhere([](rights::TRechteDatei& file) { file.UserList().ItemByID(4)->Passwd = "klar"; });
  std::int32_t code = 0;
  ASSERT_TRUE(ReplacePasswd(path.c_str(), "eins", "neu", 3, &code));
  EXPECT_TRUE(rights::ParsePasswordHash(StoredUser(4).Passwd));
  EXPECT_TRUE(rights::PasswordMatches(StoredUser(4).Passwd, "klar"));
}
