/*
 * Encodes bytes as base64 text and decodes them back, refusing any text that is not in canonical
 * form. A 256-entry table built at compile time maps each character to its 6-bit value, or to
 * kNoDigit outside the alphabet, so one lookup both checks and converts a character.
 */
#include "base/base64.h"

#include <algorithm>
#include <array>

namespace base {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kNoDigit = 0xFF;

constexpr std::array<std::uint8_t, 256> DigitValues() {
  std::array<std::uint8_t, 256> values{};
  values.fill(kNoDigit);
  for (std::uint8_t i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = i;
  return values;
}

constexpr auto kDigitValues = DigitValues();

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  // Four characters for each started group of three bytes: 5 bytes reserve (5+2)/3*4 = 8.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (n > 1) group |= std::uint32_t{bytes[i + 1]} << 8;
    if (n > 2) group |= bytes[i + 2];
    for (std::size_t digit = 0; digit < 4; ++digit)
      text.push_back(digit <= n ? kAlphabet[(group >> (18 - 6 * digit)) & 0x3F] : '=');
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  const std::size_t digits = text.size() - padding;
  for (std::size_t i = 0; i < digits; ++i) {
    const std::uint8_t value = kDigitValues[static_cast<unsigned char>(text[i])];
    if (value == kNoDigit) return std::nullopt;
    group = (group << 6) | value;
    // Each fourth digit completes 24 bits, which are three bytes.
    if (i % 4 == 3) {
      bytes.insert(bytes.end(), {static_cast<std::uint8_t>(group >> 16), static_cast<std::uint8_t>(group >> 8),
                                 static_cast<std::uint8_t>(group)});
      group = 0;
    }
  }
  // The last group holds 2 or 3 digits: 1 or 2 bytes; the bits beyond them must be zero.
  if (padding == 2) {
    // Two digits hold 12 bits: the byte is the upper 8, and the lower 4 must be zero.
    if ((group & 0x0F) != 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(group >> 4));
  } else if (padding == 1) {
    // Three digits hold 18 bits: two bytes come from the upper 16, and the lower 2 must be zero.
    if ((group & 0x03) != 0) return std::nullopt;
    bytes.insert(bytes.end(), {static_cast<std::uint8_t>(group >> 10), static_cast<std::uint8_t>(group >> 2)});
  }
  return bytes;
}

}  // namespace base
