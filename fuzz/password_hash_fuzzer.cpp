// A stored password field from arbitrary bytes: parsing never fails loudly,
// and what parses is canonical (it spells out again byte for byte) and in range.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/base64.h"
#include "rights/password_hash.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// A decoded value spells out again as the same text: one spelling per value.
void CheckBase64(std::string_view text) {
  if (const auto bytes = base::Base64Decode(text)) Check(base::Base64Encode(*bytes) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string field(reinterpret_cast<const char*>(data), size);
  CheckBase64(field);
  const auto parsed = rights::ParsePasswordHash(field);
  if (!parsed) return 0;
  Check(parsed->iterations >= 1 && parsed->iterations <= rights::MaxPasswordIterations);
  Check(field == "$pbkdf2-sha256$" + std::to_string(parsed->iterations) + "$" + base::Base64Encode(parsed->salt) + "$" +
                     base::Base64Encode(parsed->hash));
  // Hashing is slow on purpose; the fuzzer checks it only at small counts.
  if (parsed->iterations <= 100) rights::PasswordMatches(field, "Grüße");
  return 0;
}
