// TUserIndex gives the answers of the walk in TRechteDatei::UserLogin and
// TUserList::ItemByID, and follows the list as records come and go.
#include <gtest/gtest.h>

#include "base/codepage.h"
#include "rights/password_hash.h"
#include "rights/rechte_datei.h"
#include "rights/user_index.h"

using namespace rights;

namespace {

class UserIndex : public ::testing::Test {
 protected:
  void SetUp() override {
    file.CreateStdUsers("Geheim!1");
    AddUser(0, "Jörg", "eins", true);                         // 3, locked
    AddUser(0, "JÖRG", "zwei", false);                        // 4, same login, own password
    AddUser(0, "jörg", "zwei", false);                        // 5, same login and password: 4 signs in
    AddUser(0, "Eva", "", false);                             // 6, empty password
    AddUser(0, "x\xFFy", "kaputt", false);                    // 7, a login that is not UTF-8
    AddUser(4, "Zweite4", "vier", false);                     // a second record numbered 4
    AddUser(0, "Eva", HashPassword("gehasht", 1000), false);  // 8, same login, hashed
  }
  void AddUser(std::int32_t id, const std::string& login, const std::string& password, bool locked) {
    TFIUser user;
    user.ID = id;
    user.Login = login;
    user.Passwd = password;
    user.Locked = locked;
    file.UserList().AddItem(std::move(user));
  }
  // Every login of the list in three casings, with every password of the list.
  void ExpectSameAnswersAsTheWalk() {
    std::vector<std::string> logins{"", " admin", "nobody", "X\xFFY"};
    std::vector<std::string> passwords{"", "falsch", "gehasht"};
    for (const auto& user : file.UserList()) {
      logins.insert(logins.end(), {user.Login, base::LowerCase(user.Login), base::UpperCase(user.Login)});
      passwords.push_back(user.Passwd);
    }
    for (const auto& login : logins)
      for (const auto& password : passwords) {
        const TFIUser* signedIn = index.SignIn(file.UserList(), login, password);
        EXPECT_EQ(signedIn == nullptr ? -1 : signedIn->ID, file.UserLogin(login, password))
            << login << " / " << password;
      }
  }

  TRechteDatei file{"unused.qxr"};
  TUserIndex index;
};

}  // namespace

TEST_F(UserIndex, SignsInAsTheWalkDoes) { ExpectSameAnswersAsTheWalk(); }

TEST_F(UserIndex, FollowsRecordsAddedAndRemoved) {
  ExpectSameAnswersAsTheWalk();
  AddUser(0, "Neu", "neu", false);
  file.UserList().DeleteByID(4);
  ExpectSameAnswersAsTheWalk();
  EXPECT_NE(index.SignIn(file.UserList(), "NEU", "neu"), nullptr);
}

TEST_F(UserIndex, ByIDIsTheFirstRecordWithTheNumber) {
  for (std::int32_t id : {1, 2, 4, 7, 8, -1}) EXPECT_EQ(index.ByID(file.UserList(), id), file.UserList().ItemByID(id));
  EXPECT_EQ(index.ByID(file.UserList(), 4)->Login, "JÖRG");
}
