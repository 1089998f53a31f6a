/*
 * Classifies a path through std::filesystem::status, which follows symbolic links and opens
 * nothing, then maps the file type onto FileKind and builds a reason text for anything else.
 * KindOfFile, NotRegularFileReason and RequireRegularFile each query the type anew, so a reason
 * describes what is there when it is asked for. RequireRegularFile joins both steps: a missing
 * path gives false, a folder, pipe, socket or device throws EFileError, and a regular or unknown
 * one gives true.
 */
#include "base/regular_file.h"

#include <filesystem>
#include <system_error>

#include "base/errors.h"
#include "base/file_io.h"

namespace base {

namespace {

namespace fs = std::filesystem;

std::string NotRegularReason(fs::file_type type) {
  const std::string start = "Das ist keine gewöhnliche Datei";
  switch (type) {
    case fs::file_type::directory:
      return start + ", sondern ein Verzeichnis.";
    case fs::file_type::fifo:
      return start + ", sondern eine benannte Pipe.";
    case fs::file_type::socket:
      return start + ", sondern ein Socket.";
    case fs::file_type::block:
    case fs::file_type::character:
      return start + ", sondern ein Gerät.";
    // Also reached for a regular file, which gives the bare sentence without a kind.
    default:
      return start + ".";
  }
}

// Following symbolic links; none when the system would not tell.
fs::file_type TypeOf(const std::string& fileName) {
  // The error_code overload does not throw; a failed query yields file_type::none, which KindOf
  // turns into Unknown.
  std::error_code error;
  return fs::status(PathFromUtf8(fileName), error).type();
}

FileKind KindOf(fs::file_type type) {
  switch (type) {
    case fs::file_type::not_found:
      return FileKind::Missing;
    case fs::file_type::regular:
      return FileKind::Regular;
    case fs::file_type::none:
    case fs::file_type::unknown:
      return FileKind::Unknown;
    default:
      return FileKind::NotRegular;
  }
}

}  // namespace

FileKind KindOfFile(const std::string& fileName) { return KindOf(TypeOf(fileName)); }

std::string NotRegularFileReason(const std::string& fileName) { return NotRegularReason(TypeOf(fileName)); }

bool RequireRegularFile(const std::string& fileName) {
  const fs::file_type type = TypeOf(fileName);
  switch (KindOf(type)) {
    case FileKind::Missing:
      return false;
    case FileKind::NotRegular:
      throw EFileError(FileOpenErrorText(fileName, NotRegularReason(type)));
    // Unknown lands here as well, so the open that follows reports the system's own reason.
    default:
      return true;
  }
}

}  // namespace base
