// The file calls of file_io.h on Windows.
#ifdef _WIN32

#include <windows.h>

#include <system_error>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/readable_file.h"

namespace base {

namespace fs = std::filesystem;

namespace {

// FILETIME's two 32-bit halves joined into one count of 100-nanosecond intervals.
std::int64_t AgeOf(const FILETIME& time) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

[[noreturn]] void RaiseLastError() {
  throw std::system_error(static_cast<int>(::GetLastError()), std::system_category());
}

// Like the POSIX descriptor, but with an explicit Close, since the temporary file must be closed
// before it can be renamed.
class Handle {
 public:
  explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : fHandle(handle) {}
  ~Handle() { Close(); }
  Handle(Handle&& other) noexcept : fHandle(other.fHandle) { other.fHandle = INVALID_HANDLE_VALUE; }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE Get() const { return fHandle; }
  bool Valid() const { return fHandle != INVALID_HANDLE_VALUE; }
  void Close() {
    if (Valid()) ::CloseHandle(fHandle);
    fHandle = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE fHandle;
};

// Writes go to the current file position in order; each call is capped at 1 GiB because WriteFile
// takes a DWORD length, so a 3 GiB part takes three calls. A write of 0 bytes is raised to avoid
// an endless loop.
void WriteParts(HANDLE handle, std::initializer_list<std::span<const std::uint8_t>> parts) {
  for (const auto part : parts) {
    std::size_t done = 0;
    while (done < part.size()) {
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(part.size() - done, 1u << 30));
      DWORD put = 0;
      if (!::WriteFile(handle, part.data() + done, chunk, &put, nullptr) || put == 0) RaiseLastError();
      done += put;
    }
  }
}

// Flushes before reading the information so the age matches the written data.
std::int64_t SyncAndAge(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::FlushFileBuffers(handle) || !::GetFileInformationByHandle(handle, &info)) RaiseLastError();
  return AgeOf(info.ftLastWriteTime);
}

fs::path FolderOf(const fs::path& target) { return target.has_parent_path() ? target.parent_path() : fs::path(L"."); }

// A living writer holds its temporary file open without delete sharing, so
// only abandoned ones can be deleted.
void RemoveAbandonedTemporaries(const fs::path& target) {
  const fs::path folder = FolderOf(target);
  WIN32_FIND_DATAW found{};
  // The wildcard only narrows the search; IsTemporaryFileOf then checks the exact pattern. Delete
  // failures are ignored.
  const std::wstring pattern = (folder / (L"." + target.filename().wstring() + L".*.tmp")).wstring();
  HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const fs::path name(found.cFileName);
    if (IsTemporaryFileOf(target, name.string())) ::DeleteFileW((folder / name).c_str());
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

Handle CreateTemporary(const fs::path& target, fs::path& temp, DWORD& error) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    temp = FolderOf(target) / PathFromUtf8(TemporaryFileName(target));
    // CREATE_NEW fails when the name exists, and share mode 0 lets no one else open the file while
    // it lives.
    Handle handle(::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (handle.Valid()) return handle;
    error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  temp.clear();
  return Handle();
}

std::int64_t WriteInPlace(const fs::path& target, std::initializer_list<std::span<const std::uint8_t>> parts) {
  // OPEN_EXISTING does not truncate, and FILE_SHARE_READ lets readers keep the file open;
  // SetEndOfFile then cuts at the position after the last write, removing any old tail.
  Handle handle(::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle.Valid()) RaiseLastError();
  WriteParts(handle.Get(), parts);
  if (!::SetEndOfFile(handle.Get())) RaiseLastError();
  return SyncAndAge(handle.Get());
}

std::int64_t ReplaceThroughTemporary(const fs::path& target, bool exists, Handle& handle, const fs::path& temp,
                                     std::initializer_list<std::span<const std::uint8_t>> parts) {
  try {
    // The age is taken before Close, and Close must come before the replace or move because share
    // mode 0 would block them.
    WriteParts(handle.Get(), parts);
    const std::int64_t age = SyncAndAge(handle.Get());
    handle.Close();
    // ReplaceFileW keeps the old file's access list and attributes.
    const bool replaced = exists ? ::ReplaceFileW(target.c_str(), temp.c_str(), nullptr,
                                                  REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                                 : ::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!replaced) RaiseLastError();
    return age;
  } catch (...) {
    // Closed first because the file cannot be deleted while our exclusive handle is open.
    handle.Close();
    ::DeleteFileW(temp.c_str());
    throw;
  }
}

}  // namespace

std::int64_t FileAge(const std::string& fileName) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(PathFromUtf8(fileName).c_str(), GetFileExInfoStandard, &data)) return 0;
  return AgeOf(data.ftLastWriteTime);
}

std::int64_t WriteFileAtomically(const std::string& fileName,
                                 std::initializer_list<std::span<const std::uint8_t>> parts) {
  const fs::path target = ResolvedTarget(PathFromUtf8(fileName));
  // GetFileAttributesW gives INVALID_FILE_ATTRIBUTES for a missing file, which marks it new.
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  try {
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      throw std::system_error(ERROR_DIRECTORY, std::system_category());
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
      throw EFileError(FileCreateErrorText(fileName, "Die Datei ist schreibgeschützt."));
    RemoveAbandonedTemporaries(target);
    fs::path temp;
    DWORD error = 0;
    Handle handle = CreateTemporary(target, temp, error);
    if (handle.Valid()) return ReplaceThroughTemporary(target, exists, handle, temp, parts);
    // A folder that takes no new file: the other programs of the suite write in place there.
    if (exists && error == ERROR_ACCESS_DENIED) return WriteInPlace(target, parts);
    throw std::system_error(static_cast<int>(error), std::system_category());
  } catch (const std::system_error& failure) {
    throw EFileError(FileCreateErrorText(fileName, failure.code().message()));
  }
}

ReadableFile ReadableFile::Open(const std::string& fileName) {
  ReadableFile file;
  // All three sharing modes let other writers replace or delete the file while it is read.
  const HANDLE handle = ::CreateFileW(PathFromUtf8(fileName).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    file.Fail(error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Problem::Missing : Problem::Other,
              std::system_category().message(static_cast<int>(error)));
    return file;
  }
  file.fNative = reinterpret_cast<std::intptr_t>(handle);
  BY_HANDLE_FILE_INFORMATION info{};
  // GetFileType rejects pipes, consoles and devices; a directory is rejected by its attribute. The
  // handle is already stored, so the destructor closes it in either case.
  if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    file.Fail(Problem::NotRegular, {});
  } else {
    file.fSize = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    file.fAge = AgeOf(info.ftLastWriteTime);
  }
  return file;
}

ReadableFile::~ReadableFile() {
  if (fNative != -1) ::CloseHandle(reinterpret_cast<HANDLE>(fNative));
}

std::size_t ReadableFile::ReadUpTo(std::uint8_t* data, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    // Reads are capped at 1 GiB per call because ReadFile takes a DWORD length; 0 bytes read means
    // end of file.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 30));
    DWORD got = 0;
    if (!::ReadFile(reinterpret_cast<HANDLE>(fNative), data + done, chunk, &got, nullptr)) RaiseLastError();
    if (got == 0) break;
    done += got;
  }
  return done;
}

}  // namespace base

#endif  // _WIN32
