// The exports on a file whose passwords are stored as hashes.
#include "query_fixture.h"
#include "rights/password_hash.h"
#include "rights/password_protection.h"

namespace {

constexpr std::uint32_t kFewIterations = 1000;  // the count is not what these tests test

class ProtectedQueryTest : public QueryTest {
 protected:
  void SetUp() override {
    QueryTest::SetUp();
    SaveFromElsewhere([](rights::TRechteDatei& file) { rights::ProtectPasswords(file, kFewIterations); });
  }
  rights::TFIUser StoredUser(std::int32_t id) const {
    rights::TRechteDatei onDisk(path);
    onDisk.Read(true);
    return *onDisk.UserList().ItemByID(id);
  }
};

}  // namespace

TEST_F(ProtectedQueryTest, SignIn) {
  const std::string storedHash = StoredUser(3).Passwd;
  struct Case {
    const char* login;
    const char* password;
    std::int32_t code;
    std::int32_t id;
  };
  const Case cases[] = {
      {"ADMIN", "Geheim!1", 0, 1}, {"jmueller", "eins", 0, 3}, {"jmueller", "Eins", 1, -1},
      {"gesperrt", "zwei", 1, -1}, {"eva", "alt", 2, 5},       {"jmueller", storedHash.c_str(), 1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.login);
    std::int32_t id = 0;
    EXPECT_EQ(QXRLogin(path.c_str(), c.login, c.password, &id, 0, nullptr, 0, 0.0), c.code);
    EXPECT_EQ(id, c.id);
  }
}

TEST_F(ProtectedQueryTest, ReplacePasswdStoresAHash) {
  std::int32_t code = 0;
  EXPECT_FALSE(ReplacePasswd(path.c_str(), "falsch", "neu", 5, &code));
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(ReplacePasswd(path.c_str(), "alt", "neu", 5, &code));
  const auto stored = rights::ParsePasswordHash(StoredUser(5).Passwd);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->iterations, kFewIterations);
  std::int32_t id = 0;
  EXPECT_EQ(QXRLogin(path.c_str(), "eva", "neu", &id, 0, nullptr, 0, 0.0), 0);
  EXPECT_EQ(QXRLogin(path.c_str(), "eva", "alt", &id, 0, nullptr, 0, 0.0), 1);
  DisposeRightsFile();
  EXPECT_EQ(QXRLogin(path.c_str(), "eva", "neu", &id, 0, nullptr, 0, 0.0), 0);
}

TEST_F(ProtectedQueryTest, AClearPasswordAnOlderLibraryStoredIsHashedByTheNextWrite) {
  SaveFromElsewhere([](rights::TRechteDatei& file) { file.UserList().ItemByID(4)->Passwd = "klar"; });
  std::int32_t code = 0;
  ASSERT_TRUE(ReplacePasswd(path.c_str(), "eins", "neu", 3, &code));
  EXPECT_TRUE(rights::ParsePasswordHash(StoredUser(4).Passwd));
  EXPECT_TRUE(rights::PasswordMatches(StoredUser(4).Passwd, "klar"));
}
