#pragma once
// Protected files: when the administrator's (user 1's) password field holds a
// hash, every writer stores every password as a hash. The switch is one way,
// since a hash cannot be turned back into the password.
#include <cstdint>
#include <optional>
#include <string>

#include "rights/rechte_datei.h"

namespace rights {

bool PasswordsProtected(const TRechteDatei& file);

// The count new hashes of a protected file get: the one of the administrator's
// hash, so a file keeps the cost it was protected with (the default when that
// hash is damaged).
std::uint32_t FileHashIterations(const TRechteDatei& file);

// What the password field of a user gets for a new password: its hash in a
// protected file, the clear password otherwise.
std::string StoredPassword(const TRechteDatei& file, const std::string& clear);

// Switches a file on: the administrator's password first, then every other
// clear password becomes a hash with the administrator's count (iterations
// unless the file was protected already). Answers how many were hashed; a file
// without user 1 stays as it is.
std::size_t ProtectPasswords(TRechteDatei& file, std::uint32_t iterations);

// In a protected file, every clear password becomes a hash (one an older
// program stored); nothing otherwise. Answers how many were hashed.
std::size_t HashClearPasswords(TRechteDatei& file);

// Why a new password typed by a person cannot be stored, as a German message:
// it does not fit the field, or it begins as a hash does and would be taken
// for one. Nothing when it can.
std::optional<std::string> NewPasswordProblem(const std::string& clear);

}  // namespace rights
