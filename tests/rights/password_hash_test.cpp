// The stored hash form: made and checked here, a field computed elsewhere
// accepted, and every damaged field refused without a hash being tried.
#include <gtest/gtest.h>

#include <regex>

#include "rights/password_hash.h"

using namespace rights;

namespace {

// A small count keeps hashing fast; hashing still has to work with it.
constexpr std::uint32_t kFewIterations = 1000;  // the count is not what these tests test

// PBKDF2-HMAC-SHA256 of "Grüße" (UTF-8) with the salt 00 01 … 0F and 1000
// iterations, computed by another implementation.
constexpr const char* kForeignField =
    "$pbkdf2-sha256$1000$AAECAwQFBgcICQoLDA0ODw==$SxFDmYeEH98qmZeB5Rdwoq89NtCdaTjMmb31C2VG6FU=";

// The field reads "$pbkdf2-sha256$", then the iterations, then a 16-byte salt in base64 (22
// characters plus "=="), then a 32-byte hash in base64 (43 characters plus "=").
TEST(PasswordHash, NewHashHasTheStoredFormAndAFreshSalt) {
  const std::string field = HashPassword("Sommer#2026", kFewIterations);
  EXPECT_TRUE(std::regex_match(field, std::regex(R"(\$pbkdf2-sha256\$1000\$[A-Za-z0-9+/]{22}==\$[A-Za-z0-9+/]{43}=)")))
      << field;
  const auto parsed = ParsePasswordHash(field);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->iterations, kFewIterations);
  EXPECT_EQ(parsed->salt.size(), 16u);
  // The same password and count give a different field, which shows a new random salt is drawn for
  // each hash.
  EXPECT_NE(HashPassword("Sommer#2026", kFewIterations), field);
  EXPECT_TRUE(PasswordMatches(field, "Sommer#2026"));
  EXPECT_FALSE(PasswordMatches(field, "sommer#2026"));
  // The stored field given as the password does not match, so knowing the field is not enough to
  // sign in.
  EXPECT_FALSE(PasswordMatches(field, field));
  // An iteration count of zero is refused with std::invalid_argument instead of producing a hash.
  EXPECT_THROW(HashPassword("x", 0), std::invalid_argument);
}

TEST(PasswordHash, AcceptsAFieldComputedElsewhere) {
  EXPECT_TRUE(PasswordMatches(kForeignField, "Grüße"));
  EXPECT_FALSE(PasswordMatches(kForeignField, "Gruesse"));
}

// Fields without the hash mark are compared byte for byte, with no case folding and no trimming;
// an empty field matches only an empty password.
TEST(PasswordHash, ClearFieldsCompareAsTheyAre) {
  EXPECT_TRUE(PasswordMatches("geheim", "geheim"));
  EXPECT_TRUE(PasswordMatches("", ""));
  EXPECT_FALSE(PasswordMatches("geheim", "Geheim"));
  EXPECT_FALSE(PasswordMatches("geheim", "geheim "));
}

// The damaged fields are, in order: cut short, wrong algorithm, zero count, leading zero, sign,
// counts above the limit or outside 32 bits, missing hash, trailing separator, empty salt, 4-byte
// salt, short hash, missing padding, extra bytes, and a character that is not base64.
TEST(PasswordHash, DamagedFieldsMatchNothing) {
  const std::string salt = "AAECAwQFBgcICQoLDA0ODw==";
  const std::string hash = "SxFDmYeEH98qmZeB5Rdwoq89NtCdaTjMmb31C2VG6FU=";
  const std::string damaged[] = {
      "$pbkdf2-",
      "$pbkdf2-sha1$1000$" + salt + "$" + hash,
      "$pbkdf2-sha256$0$" + salt + "$" + hash,
      "$pbkdf2-sha256$01000$" + salt + "$" + hash,
      "$pbkdf2-sha256$-1000$" + salt + "$" + hash,
      "$pbkdf2-sha256$10000001$" + salt + "$" + hash,  // above the limit
      "$pbkdf2-sha256$4294967295$" + salt + "$" + hash,
      "$pbkdf2-sha256$99999999999999999999$" + salt + "$" + hash,
      "$pbkdf2-sha256$1000$" + salt,
      "$pbkdf2-sha256$1000$" + salt + "$" + hash + "$",
      "$pbkdf2-sha256$1000$$" + hash,
      "$pbkdf2-sha256$1000$AAECAw==$" + hash,  // salt of 4 bytes
      "$pbkdf2-sha256$1000$" + salt + "$" + hash.substr(0, 40) + "==",
      "$pbkdf2-sha256$1000$" + salt + "$" + hash.substr(0, 43),
      "$pbkdf2-sha256$1000$" + salt + "$" + hash + "AAAA",
      "$pbkdf2-sha256$1000$" + salt + "$-" + hash.substr(1),
  };
  for (const std::string& field : damaged) {
    // Each damaged field still starts with the mark, so IsPasswordHash accepts it and it is never
    // compared as clear text. It then matches nothing, not even itself.
    EXPECT_TRUE(IsPasswordHash(field)) << field;
    EXPECT_FALSE(ParsePasswordHash(field)) << field;
    EXPECT_FALSE(PasswordMatches(field, "Grüße")) << field;
    EXPECT_FALSE(PasswordMatches(field, field)) << field;
  }
}

}  // namespace
