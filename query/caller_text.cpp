/*
 * Converts text between the caller's encoding and UTF-8: Windows-1252 on Windows, and unchanged
 * elsewhere. CopyToBuffer writes a truncated copy ending in a zero byte.
 */
#include "query/caller_text.h"

#include <algorithm>
#include <cstring>

#include "base/codepage.h"

namespace query {

std::string FromCaller(const char* text) {
  // A null pointer gives an empty string.
  if (text == nullptr) return {};
#if defined(_WIN32)
  return base::Cp1252ToUtf8(text);
#else
  return text;
#endif
}

std::string ToCaller(const std::string& utf8) {
#if defined(_WIN32)
  return base::Utf8ToCp1252(utf8);
#else
  return utf8;
#endif
}

std::size_t CopyToBuffer(const std::string& callerText, char* buffer, std::size_t capacity) {
  if (buffer == nullptr || capacity == 0) return 0;
  // Leaves room for the zero byte. Off Windows, a cut inside a character backs up to its lead
  // byte, so "aé" (61 C3 A9) with capacity 3 copies only "a".
  std::size_t n = std::min(callerText.size(), capacity - 1);
#if !defined(_WIN32)
  // Back up to the start of a UTF-8 character.
  while (n > 0 && n < callerText.size() && (static_cast<unsigned char>(callerText[n]) & 0xC0) == 0x80) --n;
#endif
  std::memcpy(buffer, callerText.data(), n);
  buffer[n] = '\0';
  return n;
}

}  // namespace query
