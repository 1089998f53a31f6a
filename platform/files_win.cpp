/*
 * Windows versions of the file calls, on the wide Win32 API, with UTF-8 names widened by
 * detail::Widen. Reads go through ReadAll, which collects the whole file in 64 KiB steps. A failed
 * open or read becomes a FileReadResult that carries an OpenFailure kind, the Win32 code and the
 * system's own text for it. The sharing mode passed to CreateFileW decides who else may use the
 * file meanwhile: others may only read while this process reads, and nobody may open it while this
 * process writes. Network detection looks at the form of the path and at the drive type of its
 * letter.
 */
#ifdef _WIN32

#include <windows.h>

#include <algorithm>

#include "platform/files.h"
#include "base/regular_file.h"
#include "platform/win_text.h"

namespace platform {

namespace {

// FormatMessageW allocates the text itself; when it fails, text stays null and length is 0, so the
// message is empty.
std::string SystemMessage(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // System messages end in a line break, which the loop below trims.
  std::wstring message(text ? text : L"", length);
  LocalFree(text);
  while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n')) message.pop_back();
  return detail::Narrow(message);
}

FileReadResult Failed(DWORD error) {
  FileReadResult result;
  // Only these three codes get their own kind; every other code is Other, with the code and its
  // text kept for display.
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      result.failure = OpenFailure::FileNotFound;
      break;
    case ERROR_PATH_NOT_FOUND:
      result.failure = OpenFailure::PathNotFound;
      break;
    case ERROR_ACCESS_DENIED:
      result.failure = OpenFailure::AccessDenied;
      break;
    default:
      result.failure = OpenFailure::Other;
      break;
  }
  result.systemCode = error;
  result.systemMessage = SystemMessage(error);
  return result;
}

// Reads to the end of the file; ERROR_SUCCESS or the failure.
DWORD ReadAll(HANDLE file, std::string& bytes) {
  char buffer[65536];
  for (;;) {
    DWORD count = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &count, nullptr)) return GetLastError();
    // A successful read of zero bytes is how ReadFile marks the end of the file on this
    // synchronous handle.
    if (count == 0) return ERROR_SUCCESS;
    bytes.append(buffer, count);
  }
}

}  // namespace

bool IsOnNetworkDrive(const std::string& path) {
  const std::wstring wide = detail::Widen(path);
  // A UNC name such as \\server\share\f.txt counts as remote without asking the system.
  if (wide.size() >= 2 && wide[0] == L'\\' && wide[1] == L'\\') return true;
  // Only a name that starts with a drive letter and a colon can be asked about; a relative name
  // gives false.
  if (wide.size() < 2 || wide[1] != L':') return false;
  // "Z:\data\f.txt" gives the root "Z:\", whose drive type is then asked.
  const std::wstring root = wide.substr(0, 2) + L"\\";
  return GetDriveTypeW(root.c_str()) == DRIVE_REMOTE;
}

FileReadResult ReadFileDenyingWrites(const std::string& fileName) {
  // A folder would answer "access denied", which is tried again 255 times.
  if (base::KindOfFile(fileName) == base::FileKind::NotRegular)
    return detail::NotRegularFile(fileName, ERROR_INVALID_FUNCTION);
  // Sharing only reads makes other processes' writes fail while the file is open, and it makes
  // this open fail if another process already holds the file for writing.
  const HANDLE file = CreateFileW(detail::Widen(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Failed(GetLastError());
  // A pipe, console or device can also be opened here; only a disk file is read.
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    return detail::NotRegularFile(fileName, ERROR_INVALID_FUNCTION);
  }
  FileReadResult result;
  const DWORD error = ReadAll(file, result.bytes);
  CloseHandle(file);
  // When the read fails, the bytes read so far are dropped.
  return error == ERROR_SUCCESS ? result : Failed(error);
}

std::optional<std::string> TryReadFileShared(const std::string& fileName) {
  const HANDLE file = CreateFileW(detail::Widen(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  const DWORD error = ReadAll(file, bytes);
  CloseHandle(file);
  if (error != ERROR_SUCCESS) return std::nullopt;
  return bytes;
}

bool TryWriteFileExclusive(const std::string& fileName, const std::string& bytes) {
  // Sharing mode 0 keeps every other handle off the file until it is closed; OPEN_ALWAYS creates
  // the file when it is missing and otherwise keeps the old contents.
  const HANDLE file = CreateFileW(detail::Widen(fileName).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // The new handle stands at offset 0, so setting the end there empties the old contents before
  // anything is written.
  bool written = SetEndOfFile(file) != FALSE;
  for (std::size_t done = 0; written && done < bytes.size();) {
    DWORD count = 0;
    // Each call writes at most 1 MiB (1 << 20 bytes), so 2.5 MiB takes three calls.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    written = WriteFile(file, bytes.data() + done, chunk, &count, nullptr) != FALSE && count > 0;
    done += count;
  }
  // Success is reported only once the data has been flushed to disk.
  written = written && FlushFileBuffers(file) != FALSE;
  CloseHandle(file);
  return written;
}

}  // namespace platform

#endif  // _WIN32
