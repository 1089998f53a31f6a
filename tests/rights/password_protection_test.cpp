// Protected files: switching on, every writer storing hashes, and the stored
// field never giving the password away.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/codepage.h"
#include "rights/password_hash.h"
#include "rights/password_protection.h"
#include "rights/rechte_datei.h"
#include "rights/scramble.h"
#include "support/temp_dir.h"

using namespace rights;

namespace {

constexpr std::uint32_t kFewIterations = 1000;  // the count is not what these tests test

// CreateStdUsers makes two users, the administrator having ID 1. With anna (ID 3) and bernd (ID 4)
// the fixture holds four users.
class PasswordProtection : public ::testing::Test {
 protected:
  void SetUp() override {
    file.CreateStdUsers("Admin#Pw1");
    AddUser("anna", "Anna-Kennwort");
    AddUser("bernd", "Bernd-Kennwort");
  }
  void AddUser(const std::string& login, const std::string& password) {
    TFIUser user;
    user.Login = login;
    user.Passwd = password;
    file.UserList().AddItem(std::move(user));
  }
  // This dereferences the lookup without a check, so callers must pass an ID that exists.
  TFIUser& User(std::int32_t id) { return *file.UserList().ItemByID(id); }
  // Reads a second container from the written file, with the checksum test on, so that results
  // come from disk and not from memory.
  TRechteDatei ReadBack() const {
    TRechteDatei back(file.FileName());
    back.Read(true);
    return back;
  }

  TempDir dir;
  TRechteDatei file{dir.File("QVRights.qxr")};
};

// Searches the raw bytes for the needle anywhere in the file.
bool Contains(const std::vector<std::uint8_t>& bytes, std::string needle) {
  return std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end()) != bytes.end();
}

}  // namespace

TEST_F(PasswordProtection, SwitchingOnHashesEveryPasswordAndSignInStillWorks) {
  EXPECT_FALSE(PasswordsProtected(file));
  // ProtectPasswords returns how many passwords it hashed: all four users' passwords.
  EXPECT_EQ(ProtectPasswords(file, kFewIterations), 4u);
  EXPECT_TRUE(PasswordsProtected(file));
  EXPECT_EQ(FileHashIterations(file), kFewIterations);
  for (const auto& user : file.UserList()) EXPECT_TRUE(ParsePasswordHash(user.Passwd)) << user.ID;
  file.Write();
  const TRechteDatei back = ReadBack();
  EXPECT_TRUE(PasswordsProtected(back));
  EXPECT_EQ(back.UserLogin("admin", "Admin#Pw1"), 1);
  EXPECT_EQ(back.UserLogin("anna", "Anna-Kennwort"), 3);
  EXPECT_EQ(back.UserLogin("anna", "Bernd-Kennwort"), -1);
  // The stored hash itself, given as bernd's password, is refused.
  EXPECT_EQ(back.UserLogin("bernd", back.UserList().ItemByID(4)->Passwd), -1);
}

// Each password is looked for in plain UTF-8 and also in the form that Windows-1252 conversion
// followed by ScrambleText gives.
TEST_F(PasswordProtection, TheStoredFileHoldsNoPasswordInAnyForm) {
  ProtectPasswords(file, kFewIterations);
  file.Write();
  const auto bytes = ReadBytes(file.FileName());
  for (const std::string password : {"Admin#Pw1", "Anna-Kennwort", "Bernd-Kennwort"}) {
    std::string scrambled = base::Utf8ToCp1252(password);
    ScrambleText(scrambled);
    EXPECT_FALSE(Contains(bytes, password)) << password;
    EXPECT_FALSE(Contains(bytes, scrambled)) << password;
  }
}

TEST_F(PasswordProtection, AnUnprotectedFileKeepsClearPasswords) {
  // "$pbkdf2" lacks the mark's dash, so the administrator's field counts as clear and the file
  // stays unprotected.
  User(1).Passwd = "$pbkdf2";  // not the mark: a clear password
  file.Write();
  const TRechteDatei back = ReadBack();
  EXPECT_FALSE(PasswordsProtected(back));
  EXPECT_EQ(back.UserList().ItemByID(3)->Passwd, "Anna-Kennwort");
  // In an unprotected file, StoredPassword returns a new password unchanged.
  EXPECT_EQ(StoredPassword(back, "neu"), "neu");
}

// User 4's field is set in clear after protection was switched on. Switching on again hashes only
// that one field and returns 1, but with the file's count of 1000, not the 2000 passed.
TEST_F(PasswordProtection, TheNextWriterHashesAClearPasswordWithTheFilesCount) {
  ProtectPasswords(file, kFewIterations);
  User(4).Passwd = "von-altem-Programm";  // as a program that knows no hashes stores it
  EXPECT_EQ(ProtectPasswords(file, 2 * kFewIterations), 1u) << "switching on again hashes what is clear";
  User(3).Passwd = "auch-alt";
  // User 3's clear field is hashed by Write itself, with the file's count as well.
  file.Write();
  const TRechteDatei back = ReadBack();
  for (std::int32_t id : {3, 4}) {
    const auto hashed = ParsePasswordHash(back.UserList().ItemByID(id)->Passwd);
    ASSERT_TRUE(hashed) << id;
    EXPECT_EQ(hashed->iterations, kFewIterations);
  }
  EXPECT_EQ(back.UserLogin("bernd", "von-altem-Programm"), 4);
  EXPECT_EQ(back.UserLogin("anna", "auch-alt"), 3);
  EXPECT_EQ(ParsePasswordHash(StoredPassword(back, "neu"))->iterations, kFewIterations);
}

// The administrator's field carries the mark but cannot be parsed. The file still counts as
// protected, the count falls back to DefaultPasswordIterations, and the damaged text does not work
// as a password.
TEST_F(PasswordProtection, ADamagedAdministratorHashStillProtectsTheFile) {
  User(1).Passwd = "$pbkdf2-sha256$kaputt";
  EXPECT_TRUE(PasswordsProtected(file));
  EXPECT_EQ(FileHashIterations(file), DefaultPasswordIterations);
  EXPECT_EQ(file.UserLogin("admin", "$pbkdf2-sha256$kaputt"), -1);
}

// Whether the file is protected is judged from user 1. Without that user, ProtectPasswords hashes
// nothing, returns 0 and leaves the clear passwords as they are.
TEST_F(PasswordProtection, AFileWithoutAdministratorCannotBeSwitchedOn) {
  file.UserList().DeleteByID(1);
  EXPECT_EQ(ProtectPasswords(file, kFewIterations), 0u);
  EXPECT_FALSE(PasswordsProtected(file));
  EXPECT_EQ(User(3).Passwd, "Anna-Kennwort");
}

TEST(NewPassword, RefusesWhatWouldBeTakenForAHashOrCannotBeStored) {
  // The result is a message, or false when there is no objection. The mark is refused only at the
  // very start and only in lower case. "Łódź" is refused because Windows-1252 cannot hold Ł.
  EXPECT_EQ(NewPasswordProblem("$pbkdf2-sha256$1$x$y"), "Ein Passwort darf nicht mit „$pbkdf2-“ beginnen.");
  EXPECT_TRUE(NewPasswordProblem("$pbkdf2-"));
  EXPECT_TRUE(NewPasswordProblem("Łódź"));
  EXPECT_FALSE(NewPasswordProblem("x$pbkdf2-"));
  EXPECT_FALSE(NewPasswordProblem("$PBKDF2-"));
}
