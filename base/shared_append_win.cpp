// The file calls of shared_append.h on Windows.
#ifdef _WIN32

#include <windows.h>

#include <algorithm>
#include <system_error>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/shared_append.h"

namespace base {

namespace {

// Reads GetLastError when it throws, so the failing call's code must still be the last one set.
[[noreturn]] void AppendFailure(const std::string& fileName) {
  const auto error = static_cast<int>(::GetLastError());
  throw EFileError(FileCreateErrorText(fileName, std::system_category().message(error)));
}

}  // namespace

void AppendSynced(const std::string& fileName, std::initializer_list<std::span<const std::uint8_t>> parts) {
  // FILE_APPEND_DATA alone sends every write to the end, FILE_SHARE_READ lets others read
  // meanwhile but not write, and OPEN_ALWAYS creates a missing file.
  const HANDLE file = ::CreateFileW(PathFromUtf8(fileName).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) AppendFailure(fileName);
  bool ok = true;
  for (const auto part : parts) {
    std::size_t done = 0;
    while (ok && done < part.size()) {
      // At most 1 GiB per call so the count fits a DWORD; a 3 GiB part takes three writes.
      const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(part.size() - done, 1u << 30));
      DWORD put = 0;
      // A write that reports zero bytes counts as failure, so the loop ends.
      ok = ::WriteFile(file, part.data() + done, piece, &put, nullptr) && put > 0;
      done += put;
    }
  }
  ok = ok && ::FlushFileBuffers(file);
  if (!ok) {
    // CloseHandle may set its own error code, so the failing one is saved and restored for
    // AppendFailure.
    const DWORD error = ::GetLastError();
    ::CloseHandle(file);
    ::SetLastError(error);
    AppendFailure(fileName);
  }
  ::CloseHandle(file);
}

void ShareLike(const std::string&, const std::string&) {}

}  // namespace base

#endif
