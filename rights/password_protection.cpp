/*
 * Decides per file whether passwords are stored as hashes, keyed on the administrator's field, and
 * turns clear fields into hashes. ProtectPasswords hashes the administrator first, so
 * PasswordsProtected then holds and the remaining users get that hash's count.
 */
#include "rights/password_protection.h"

#include "rights/password_hash.h"
#include "rights/standard_users.h"
#include "rights/stored_text.h"

namespace rights {

namespace {

std::size_t HashClear(TUserList& users, std::uint32_t iterations) {
  std::size_t hashed = 0;
  for (auto& user : users) {
    // Any field with the mark, even a malformed one, is skipped, so a repeated call hashes nothing
    // twice.
    if (IsPasswordHash(user.Passwd)) continue;
    user.Passwd = HashPassword(user.Passwd, iterations);
    ++hashed;
  }
  return hashed;
}

}  // namespace

bool PasswordsProtected(const TRechteDatei& file) {
  const TFIUser* admin = file.UserList().ItemByID(AdministratorID);
  return admin != nullptr && IsPasswordHash(admin->Passwd);
}

std::uint32_t FileHashIterations(const TRechteDatei& file) {
  const TFIUser* admin = file.UserList().ItemByID(AdministratorID);
  // A missing administrator or a damaged hash falls back to DefaultPasswordIterations.
  const auto parsed = admin == nullptr ? std::nullopt : ParsePasswordHash(admin->Passwd);
  return parsed ? parsed->iterations : DefaultPasswordIterations;
}

std::string StoredPassword(const TRechteDatei& file, const std::string& clear) {
  return PasswordsProtected(file) ? HashPassword(clear, FileHashIterations(file)) : clear;
}

std::size_t ProtectPasswords(TRechteDatei& file, std::uint32_t iterations) {
  TFIUser* admin = file.UserList().ItemByID(AdministratorID);
  // When the file is already protected, iterations is ignored. Without user 1 the file is
  // unprotected, so the call returns 0.
  if (admin == nullptr || IsPasswordHash(admin->Passwd)) return HashClearPasswords(file);
  admin->Passwd = HashPassword(admin->Passwd, iterations);
  // The administrator is now skipped as hashed; for example, with three other clear users the call
  // returns 1 + 3 = 4.
  return 1 + HashClearPasswords(file);
}

std::size_t HashClearPasswords(TRechteDatei& file) {
  if (!PasswordsProtected(file)) return 0;
  return HashClear(file.UserList(), FileHashIterations(file));
}

std::optional<std::string> NewPasswordProblem(const std::string& clear) {
  if (auto problem = StoredTextProblem("Passwort", clear)) return problem;
  // Otherwise IsPasswordHash would treat it as a hash, and PasswordMatches could never match the
  // typed text.
  if (IsPasswordHash(clear)) return "Ein Passwort darf nicht mit „" + std::string(PasswordHashMark) + "“ beginnen.";
  return std::nullopt;
}

}  // namespace rights
