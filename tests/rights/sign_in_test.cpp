/*
 * Checks that a container holding the standard users signs in logins and passwords the way
 * TRechteDatei::UserLogin answers them. SetUp builds the standard records, AddUser appends more
 * records, and each test compares the stored fields or the number UserLogin returns, where -1
 * means nobody signs in.
 */
#include <gtest/gtest.h>

#include "rights/password_hash.h"
#include "rights/rechte_datei.h"

using namespace rights;

namespace {

class SignIn : public ::testing::Test {
 protected:
  void SetUp() override { file.CreateStdUsers("Geheim!1"); }
  void AddUser(const std::string& login, const std::string& password, bool locked, bool expired = false) {
    TFIUser user;
    user.Login = login;
    user.Passwd = password;
    user.Locked = locked;
    user.PWExpired = expired;
    file.UserList().AddItem(std::move(user));
  }
  // The file name is never read or written here, because every test works only on the records in
  // memory.
  TRechteDatei file{"unused.qxr"};
};

}  // namespace

TEST_F(SignIn, StandardUsers) {
  ASSERT_EQ(file.UserList().Count(), 2u);
  const auto& admin = file.UserList()[0];
  const auto& pattern = file.UserList()[1];
  EXPECT_EQ(admin.ID, 1);
  EXPECT_EQ(admin.Bez, "Admin");
  EXPECT_EQ(admin.Func, "Administrator");
  EXPECT_EQ(admin.Login, "Admin");
  EXPECT_EQ(admin.Passwd, "Geheim!1");
  EXPECT_FALSE(admin.Locked);
  EXPECT_EQ(pattern.ID, 2);
  EXPECT_EQ(pattern.Bez, "Vorlage");
  EXPECT_EQ(pattern.Func, "Vorlage für neue Benutzer");
  EXPECT_EQ(pattern.Login, "");
  EXPECT_TRUE(pattern.Locked);
  EXPECT_EQ(file.GroupList().Count() + file.AssgnList().Count() + file.AssRightList().Count(), 0u);

  TRechteDatei longPassword("unused.qxr");
  // A 300-character password is stored cut down to 255 characters.
  longPassword.CreateStdUsers(std::string(300, 'x'));
  EXPECT_EQ(longPassword.UserList()[0].Passwd.size(), 255u);
}

TEST_F(SignIn, Cases) {
  AddUser("Jörg", "eins", true);                           // 3, locked
  AddUser("JÖRG", "zwei", false);                          // 4, same login, own password
  AddUser("Eva", "abgelaufen", false, true);               // 5, password expired
  AddUser("Hanna", HashPassword("Gehasht", 1000), false);  // 6, hashed
  AddUser("hanna", "Gehasht", false);                      // 7, same login, the same password in clear
  AddUser("Hanna", "klar", false);                         // 8, same login, clear
  AddUser("Gesperrt", HashPassword("zu", 1000), true);     // 9, hashed and locked
  struct Case {
    std::string login;
    std::string password;
    std::int32_t id;
  };
  // Logins match in any case, umlauts included, but passwords must match exactly. A locked record
  // never signs in, while an expired password still does. Among records with the same login, the
  // first whose password fits wins, so HANNA with Gehasht finds 6 before the clear copy in 7.
  // Typing record 6's stored hash as the password signs in nobody.
  const Case cases[] = {
      {"admin", "Geheim!1", 1},
      {"ADMIN", "Geheim!1", 1},
      {"Admin", "geheim!1", -1},
      {" Admin", "Geheim!1", -1},
      {"", "", -1},
      {"jörg", "eins", -1},
      {"jörg", "zwei", 4},
      {"Eva", "abgelaufen", 5},
      {"Nobody", "", -1},
      {"HANNA", "Gehasht", 6},
      {"hanna", "klar", 8},
      {"hanna", "gehasht", -1},
      {"hanna", file.UserList().ItemByID(6)->Passwd, -1},
      {"Gesperrt", "zu", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(file.UserLogin(c.login, c.password), c.id) << c.login << " / " << c.password;
}
