#pragma once
// A stored password as a salted, slow hash instead of the text itself:
// "$pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>", PBKDF2-HMAC-SHA256
// over the password's UTF-8 bytes with a 16-byte random salt and a 32-byte hash.
// The field stays a text field of the record, scrambled like every text.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rights {

// The cost of new hashes where nothing else is chosen: slow on purpose (see
// docs/performance.md for the measured time of a sign-in).
constexpr std::uint32_t DefaultPasswordIterations = 600'000;
// Counts above this are refused as damage: a hostile file must not make a
// sign-in take minutes.
constexpr std::uint32_t MaxPasswordIterations = 10'000'000;

constexpr std::string_view PasswordHashMark = "$pbkdf2-";

struct TPasswordHash {
  std::uint32_t iterations = 0;
  std::vector<std::uint8_t> salt;
  std::array<std::uint8_t, 32> hash{};
};

// The field holds a hash, well-formed or not: it begins with "$pbkdf2-". A
// password typed by a person never does (see NewPasswordProblem).
bool IsPasswordHash(std::string_view stored);

// The parts of a well-formed hash; nothing for any other text, for an unknown
// method and for a count of 0 or above MaxPasswordIterations.
std::optional<TPasswordHash> ParsePasswordHash(std::string_view stored);

// A new hash of clear with a fresh random salt.
std::string HashPassword(std::string_view clear, std::uint32_t iterations);

// Whether typed is the password stored in the field: a hash is computed and
// compared in constant time (a malformed hash matches nothing); a clear field
// is compared as it is.
bool PasswordMatches(std::string_view stored, std::string_view typed);

}  // namespace rights
