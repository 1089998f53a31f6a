/*
 * Converts between UTF-8 and UTF-16 for the wide Windows calls in two passes: the first asks for
 * the output length, and the second fills a string of exactly that size.
 */
#pragma once
// UTF-8 <-> UTF-16 for the wide Windows API.
#ifdef _WIN32

#include <windows.h>

#include <string>

namespace platform::detail {

inline std::wstring Widen(const std::string& utf8) {
  // Empty input returns at once, because the conversion calls treat a zero length as a failure.
  if (utf8.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

inline std::string Narrow(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

}  // namespace platform::detail

#endif  // _WIN32
