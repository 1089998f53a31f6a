#pragma once
// Standard base64 (RFC 4648: "+/" alphabet, "=" padding) for binary values
// kept in text, such as the salt and hash of a stored password.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace base {

std::string Base64Encode(std::span<const std::uint8_t> bytes);

// Only the canonical form is accepted (length a multiple of four, padding
// only at the end, unused bits zero), so every value has one spelling.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace base
