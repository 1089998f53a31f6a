/*
 * Builds and checks password hashes of the form "$pbkdf2-sha256$<count>$<salt>$<hash>".
 * HashPassword draws a fresh salt, derives 32 bytes and encodes both. ParsePasswordHash splits the
 * text, decodes each part and refuses any part outside its bounds. PasswordMatches tells a hash
 * from a clear field by the mark, derives again with the stored salt and count, and compares the
 * results in constant time.
 */
#include "rights/password_hash.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "base/base64.h"
#include "base/crypto.h"

namespace rights {

namespace {

// Only this method parses. Other texts that begin with PasswordHashMark still count as hashes, so
// they match nothing.
constexpr std::string_view kMethod = "$pbkdf2-sha256$";
constexpr std::size_t kSaltBytes = 16;
// New salts have 16 bytes; stored salts from 8 to 64 bytes are accepted.
constexpr std::size_t kMinSaltBytes = 8;
constexpr std::size_t kMaxSaltBytes = 64;

std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::optional<std::uint32_t> ParseIterations(std::string_view digits) {
  std::uint32_t count = 0;
  // No leading zero, which also refuses "0", so each count has one spelling. At most 8 digits
  // always fits in 32 bits before the range check.
  if (digits.empty() || digits.size() > 8 || digits.front() == '0') return std::nullopt;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  // A trailing non-digit, as in "600000x", leaves end short of the text and is refused.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (count == 0 || count > MaxPasswordIterations) return std::nullopt;
  return count;
}

// Splits "a$b$c" into exactly three parts.
std::optional<std::array<std::string_view, 3>> ThreeParts(std::string_view text) {
  const std::size_t first = text.find('$');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = text.find('$', first + 1);
  // Fewer than two '$', or a third one, is refused. An empty part passes here but fails later, as
  // the count or as a too-short salt.
  if (second == std::string_view::npos || text.find('$', second + 1) != std::string_view::npos) return std::nullopt;
  return std::array{text.substr(0, first), text.substr(first + 1, second - first - 1), text.substr(second + 1)};
}

std::array<std::uint8_t, 32> Derive(std::string_view clear, std::span<const std::uint8_t> salt,
                                    std::uint32_t iterations) {
  std::array<std::uint8_t, 32> hash{};
  base::Pbkdf2HmacSha256(clear, salt, iterations, hash);
  return hash;
}

}  // namespace

bool IsPasswordHash(std::string_view stored) { return stored.starts_with(PasswordHashMark); }

std::optional<TPasswordHash> ParsePasswordHash(std::string_view stored) {
  if (!stored.starts_with(kMethod)) return std::nullopt;
  const auto parts = ThreeParts(stored.substr(kMethod.size()));
  if (!parts) return std::nullopt;
  const auto iterations = ParseIterations((*parts)[0]);
  auto salt = base::Base64Decode((*parts)[1]);
  const auto hash = base::Base64Decode((*parts)[2]);
  // All three parts are decoded before checking, so any single failure yields nothing.
  if (!iterations || !salt || !hash) return std::nullopt;
  if (salt->size() < kMinSaltBytes || salt->size() > kMaxSaltBytes) return std::nullopt;
  TPasswordHash parsed;
  if (hash->size() != parsed.hash.size()) return std::nullopt;
  parsed.iterations = *iterations;
  parsed.salt = std::move(*salt);
  std::copy(hash->begin(), hash->end(), parsed.hash.begin());
  return parsed;
}

std::string HashPassword(std::string_view clear, std::uint32_t iterations) {
  // The same bounds ParseIterations applies, so every hash written here parses again.
  if (iterations == 0 || iterations > MaxPasswordIterations)
    throw std::invalid_argument("password hash iterations out of range");
  std::array<std::uint8_t, kSaltBytes> salt{};
  // A fresh salt on each call: hashing the same password twice gives two different strings.
  base::RandomBytes(salt);
  return std::string(kMethod) + std::to_string(iterations) + "$" + base::Base64Encode(salt) + "$" +
         base::Base64Encode(Derive(clear, salt, iterations));
}

bool PasswordMatches(std::string_view stored, std::string_view typed) {
  // A field without the mark is compared with typed byte for byte.
  if (!IsPasswordHash(stored)) return base::EqualInConstantTime(BytesOf(stored), BytesOf(typed));
  const auto parsed = ParsePasswordHash(stored);
  if (!parsed) return false;
  // The cost of this derivation is the stored count, which parsing bounds by
  // MaxPasswordIterations.
  return base::EqualInConstantTime(Derive(typed, parsed->salt, parsed->iterations), parsed->hash);
}

}  // namespace rights
