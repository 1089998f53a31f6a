// The file calls of shared_append.h on POSIX systems.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/shared_append.h"

namespace base {

namespace {

// Wraps the saved errno value's message in the create-error text.
[[noreturn]] void AppendFailure(const std::string& fileName, int error) {
  throw EFileError(FileCreateErrorText(fileName, std::strerror(error)));
}

// Returns 0 or an errno value; EINTR retries the write, and a write of zero bytes counts as EIO so
// the loop cannot spin.
int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return put < 0 ? errno : EIO;
    done += static_cast<std::size_t>(put);
  }
  return 0;
}

}  // namespace

void AppendSynced(const std::string& fileName, std::initializer_list<std::span<const std::uint8_t>> parts) {
  // O_APPEND puts every write at the current end, O_NOFOLLOW refuses a symbolic link as the last
  // component, and a new file gets 0660 less the umask.
  const int fd = ::open(fileName.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0660);
  if (fd < 0) AppendFailure(fileName, errno);
  int error = 0;
  // After the first failure the remaining parts are skipped; the error is held in a variable so
  // close cannot overwrite errno before it is reported.
  for (const auto part : parts)
    if (error == 0) error = WriteAll(fd, part);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  ::close(fd);
  if (error != 0) AppendFailure(fileName, error);
}

void ShareLike(const std::string& path, const std::string& likeFile) {
  struct stat like {};
  if (::stat(likeFile.c_str(), &like) != 0) return;
  struct stat own {};
  // lstat and the link test keep chown and chmod from acting through a symbolic link on another
  // file.
  if (::lstat(path.c_str(), &own) != 0 || S_ISLNK(own.st_mode)) return;
  mode_t mode = like.st_mode & 0777;
  // A folder needs the search bit wherever its files may be read.
  if (S_ISDIR(own.st_mode)) mode |= (mode & 0444) >> 2;
  if (::chown(path.c_str(), like.st_uid, like.st_gid) != 0)
    (void)::chown(path.c_str(), static_cast<uid_t>(-1), like.st_gid);  // at least the shared group
  (void)::chmod(path.c_str(), mode);
}

}  // namespace base

#endif
