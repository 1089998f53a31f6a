// The file calls of file_io.h on POSIX systems.
#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/readable_file.h"

namespace base {

namespace fs = std::filesystem;

namespace {

// A temporary file nobody holds is a dead writer's once it is this old, where
// the system cannot tell whether it is held.
constexpr std::time_t kStaleSeconds = std::time_t{5} * 60;

std::string SystemText(int error) { return std::strerror(error); }

// Nanoseconds since the epoch, e.g. tv_sec 2 and tv_nsec 5 give 2000000005.
std::int64_t AgeOf(const struct stat& status) {
  return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
}

// Owns one descriptor and closes it on destruction; a moved-from object holds -1. There is no move
// assignment, so values are only moved into new objects.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fFd(fd) {}
  ~Descriptor() {
    if (fFd >= 0) ::close(fFd);
  }
  Descriptor(Descriptor&& other) noexcept : fFd(other.fFd) { other.fFd = -1; }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fFd; }
  bool Valid() const { return fFd >= 0; }

 private:
  int fFd;
};

// pwrite writes at explicit offsets, so the descriptor's position is neither used nor changed.
// EINTR is retried; a write of 0 bytes is raised as EIO so the loop cannot spin forever.
void WriteAll(int fd, std::span<const std::uint8_t> bytes, off_t offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) throw std::system_error(put < 0 ? errno : EIO, std::generic_category());
    done += static_cast<std::size_t>(put);
  }
}

// Returns the length written.
off_t WriteParts(int fd, std::initializer_list<std::span<const std::uint8_t>> parts) {
  // Parts are laid end to end from offset 0: parts of 3 and 5 bytes go to offsets 0 and 3, and 8
  // is returned.
  off_t offset = 0;
  for (const auto part : parts) {
    WriteAll(fd, part, offset);
    offset += static_cast<off_t>(part.size());
  }
  return offset;
}

void Check(int result) {
  if (result != 0) throw std::system_error(errno, std::generic_category());
}

// fsync comes before fstat so the returned age belongs to the data as flushed.
std::int64_t SyncAndAge(int fd) {
  Check(::fsync(fd));
  struct stat status {};
  Check(::fstat(fd, &status));
  return AgeOf(status);
}

bool TryLockWhole(int fd, int command, short type) {
  // Value-initialisation leaves l_start and l_len at 0, which locks the whole file including any
  // growth; with a SETLK command the call fails instead of waiting.
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return ::fcntl(fd, command, &lock) == 0;
}

fs::path FolderOf(const fs::path& target) { return target.has_parent_path() ? target.parent_path() : fs::path("."); }

// A temporary file of ours that no living writer holds.
bool IsAbandoned(const fs::path& path) {
  // O_NOFOLLOW keeps a link planted under a temporary name from being followed, and O_NONBLOCK
  // keeps a FIFO from blocking the open; anything not a regular file is never reported abandoned.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (!fd.Valid() || ::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
#ifdef F_OFD_GETLK
  // F_OFD_GETLK reports F_UNLCK when no other lock conflicts with a write lock, i.e. no live
  // writer holds it; if the call fails, the age rule below decides.
  if (::fcntl(fd.Get(), F_OFD_GETLK, &probe) == 0) return probe.l_type == F_UNLCK;
#endif
  // Strictly older than kStaleSeconds: last modified 301 seconds ago is abandoned, 300 seconds is
  // not.
  return std::time(nullptr) - status.st_mtime > kStaleSeconds;
}

void RemoveAbandonedTemporaries(const fs::path& target) {
  const fs::path folder = FolderOf(target);
  DIR* dir = ::opendir(folder.c_str());
  // An unreadable folder removes nothing and is not treated as an error.
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    // Only names matching the exact temporary pattern are probed, so other files in the folder are
    // never unlinked.
    if (IsTemporaryFileOf(target, name) && IsAbandoned(folder / name)) ::unlink((folder / name).c_str());
  }
  ::closedir(dir);
}

// Holds the temporary file while it lives, so other writers see it is not abandoned.
void MarkInUse(int fd) {
#ifdef F_OFD_SETLK
  // An open-file-description lock is tried first; if unavailable or refused, a process lock
  // follows, and its result is ignored.
  if (TryLockWhole(fd, F_OFD_SETLK, F_WRLCK)) return;
#endif
  TryLockWhole(fd, F_SETLK, F_WRLCK);
}

// Created exclusively, never through a link; a name taken already is passed over.
Descriptor CreateTemporary(const fs::path& target, fs::path& temp, int& error) {
  // Up to 8 names are tried, but only EEXIST leads to another try; any other errno stops at once
  // and is left in error for the caller.
  for (int attempt = 0; attempt < 8; ++attempt) {
    temp = FolderOf(target) / TemporaryFileName(target);
    // Mode 0600 keeps the empty file private until TakeOverOwnerAndMode sets the final mode.
    Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.Valid()) return fd;
    error = errno;
    if (error != EEXIST) break;
  }
  // Cleared on failure so the caller holds no path to a file it does not own.
  temp.clear();
  return Descriptor();
}

void TakeOverOwnerAndMode(int fd, const struct stat* old) {
  // Changing the owner usually needs privilege; when it fails, only the group is set, passing -1
  // to keep the current owner.
  if (old != nullptr && ::fchown(fd, old->st_uid, old->st_gid) != 0)
    (void)::fchown(fd, static_cast<uid_t>(-1), old->st_gid);  // at least the shared group
  // Masking with 07777 keeps the permission and setuid, setgid and sticky bits and drops the
  // file-type bits of st_mode.
  Check(::fchmod(fd, old != nullptr ? (old->st_mode & 07777) : NewSharedFileMode));
}

void SyncFolder(const fs::path& target) {
  Descriptor dir(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Syncing the folder makes the rename durable; a failure is ignored.
  if (dir.Valid()) (void)::fsync(dir.Get());  // some file systems cannot sync a folder
}

bool IsReadOnly(const fs::path& target, const struct stat& status) {
  // Read-only when nobody has a write bit, or when the effective user cannot write (AT_EACCESS
  // checks effective IDs).
  return (status.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0;
}

std::int64_t WriteInPlace(const fs::path& target, std::initializer_list<std::span<const std::uint8_t>> parts) {
  // Opened without O_TRUNC, so old bytes stay until overwritten; the ftruncate below cuts the old
  // tail, e.g. old 100 bytes and new 60 bytes ends at 60.
  Descriptor fd(::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.Valid()) throw std::system_error(errno, std::generic_category());
  const off_t length = WriteParts(fd.Get(), parts);
  Check(::ftruncate(fd.Get(), length));
  return SyncAndAge(fd.Get());
}

std::int64_t ReplaceThroughTemporary(const fs::path& target, const struct stat* old, Descriptor& fd,
                                     const fs::path& temp, std::initializer_list<std::span<const std::uint8_t>> parts) {
  try {
    // The order is lock, owner and mode, data, sync, rename, folder sync; any exception unlinks
    // the temporary file, and a failed rename leaves the target untouched.
    MarkInUse(fd.Get());
    TakeOverOwnerAndMode(fd.Get(), old);
    WriteParts(fd.Get(), parts);
    // Taken before the rename, which keeps it: after it another writer may
    // already have replaced the file again.
    const std::int64_t age = SyncAndAge(fd.Get());
    Check(::rename(temp.c_str(), target.c_str()));
    SyncFolder(target);
    return age;
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

}  // namespace

std::int64_t FileAge(const std::string& fileName) {
  struct stat status {};
  // stat follows links; any failure reads as age 0.
  if (::stat(fileName.c_str(), &status) != 0) return 0;
  return AgeOf(status);
}

std::int64_t WriteFileAtomically(const std::string& fileName,
                                 std::initializer_list<std::span<const std::uint8_t>> parts) {
  // lstat on the resolved path: a link still left after 40 hops or any other non-regular type is
  // rejected with EISDIR.
  const fs::path target = ResolvedTarget(PathFromUtf8(fileName));
  struct stat old {};
  const bool exists = ::lstat(target.c_str(), &old) == 0;
  try {
    if (exists && !S_ISREG(old.st_mode)) throw std::system_error(EISDIR, std::generic_category());
    if (exists && IsReadOnly(target, old))
      throw EFileError(FileCreateErrorText(fileName, "Die Datei ist schreibgeschützt."));
    RemoveAbandonedTemporaries(target);
    fs::path temp;
    int error = 0;
    Descriptor fd = CreateTemporary(target, temp, error);
    if (fd.Valid()) return ReplaceThroughTemporary(target, exists ? &old : nullptr, fd, temp, parts);
    // A folder that takes no new file: the other programs of the suite write in place there.
    if (exists && (error == EACCES || error == EPERM)) return WriteInPlace(target, parts);
    throw std::system_error(error, std::generic_category());
  } catch (const std::system_error& failure) {
    // Every system error from the steps, including the rename and in-place paths, becomes
    // EFileError with the create message.
    throw EFileError(FileCreateErrorText(fileName, failure.code().message()));
  }
}

ReadableFile ReadableFile::Open(const std::string& fileName) {
  ReadableFile file;
  // O_NONBLOCK keeps opening a FIFO from waiting for a writer; the descriptor is stored even when
  // fstat fails or the type is wrong, so the destructor closes it.
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    // ENOTDIR means a component of the path is a file, so the name cannot exist and counts as
    // missing.
    file.Fail(error == ENOENT || error == ENOTDIR ? Problem::Missing : Problem::Other, SystemText(error));
    return file;
  }
  file.fNative = fd;
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    file.Fail(Problem::Other, SystemText(errno));
  } else if (!S_ISREG(status.st_mode)) {
    file.Fail(Problem::NotRegular, {});
  } else {
    file.fSize = static_cast<std::uint64_t>(status.st_size);
    file.fAge = AgeOf(status);
  }
  return file;
}

ReadableFile::~ReadableFile() {
  if (fNative >= 0) ::close(static_cast<int>(fNative));
}

std::size_t ReadableFile::ReadUpTo(std::uint8_t* data, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    // Loops until count bytes or end of file; EINTR is retried, so a short result means end of
    // file.
    const ssize_t got = ::read(static_cast<int>(fNative), data + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw std::system_error(errno, std::generic_category());
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

}  // namespace base

#endif  // _WIN32
