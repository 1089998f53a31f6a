/*
 * Loads rights files into rights::TRechteDatei, writes them back under the writers' lock, and
 * finds users in them, turning every library error into a qxr Failure with an exit code. Reading
 * goes ReadFileBytes, then LoadRightsImage, then OpenRightsFile. Writing wraps the library's write
 * call between RecordWritesOf and WarnOfHistoryProblem, then packs the versions. RightsFileEdit
 * keeps the copy read at the start and applies its one change through ApplyAndWrite.
 */
#include "tools/qxr/rights_file.h"

#include <filesystem>
#include <new>

#include "tools/qxr/command_line.h"
#include "tools/qxr/history_access.h"
#include "tools/qxr/output.h"
#include "base/regular_file.h"

namespace qxr {

namespace {

// Prefixes the file name, so every message reads "name: problem".
[[noreturn]] void FileFailure(const std::string& fileName, const std::string& problem) {
  throw Failure(ExitFileError, fileName + ": " + problem);
}

// LoadImage answering false means the image is too short and becomes TooShortFailure. A library
// error while parsing becomes ExitFileError, with the library's text quoted.
rights::TRechteDatei LoadRightsImage(const std::string& fileName, std::span<const std::uint8_t> image) {
  rights::TRechteDatei file(fileName);
  try {
    if (!file.LoadImage(image, true)) throw TooShortFailure(fileName, image.size());
  } catch (const rights::ERightsError& error) {
    FileFailure(fileName, "cannot load the rights file: " + Quoted(error.what()));
  }
  return file;
}

// A login wins over a number, so a user whose login is "12" is found by it.
template <class File>
auto& FindUserIn(File& file, const std::string& loginOrID) {
  auto& users = file.UserList();
  // The pointer type is taken from ItemByID, so a const file yields a const user and a mutable
  // file a mutable one. This lets one template serve both FindUser overloads.
  decltype(users.ItemByID(0)) user = nullptr;
  // GetIDbyLoginName answers -1 when no login matches, and only then is the text read as an
  // integer in the int32 range. A number naming no user ends at the same failure as text that is
  // neither.
  if (const std::int32_t byLogin = users.GetIDbyLoginName(loginOrID); byLogin != -1)
    user = users.ItemByID(byLogin);
  else if (const auto number = ParseInteger(loginOrID, INT32_MIN, INT32_MAX))
    user = users.ItemByID(static_cast<std::int32_t>(*number));
  if (user == nullptr) throw Failure(ExitCheckFailed, "no user with the login or number \"" + loginOrID + "\"");
  return *user;
}

}  // namespace

// A missing path and a read answering nothing both report "does not exist". FileFailure never
// returns, so neither catch needs a return after it.
base::ByteBuffer ReadFileBytes(const std::string& fileName, const char* what, std::uint64_t maxBytes) {
  try {
    // A pipe would block the read, a folder pass as a huge file.
    if (!base::RequireRegularFile(fileName)) FileFailure(fileName, std::string(what) + " does not exist");
    auto image = base::ReadWholeFile(fileName, maxBytes);
    if (!image) FileFailure(fileName, std::string(what) + " does not exist");
    return std::move(image->bytes);
  } catch (const rights::ERightsError& error) {
    FileFailure(fileName, "cannot read " + std::string(what) + ": " + Quoted(error.what()));
  } catch (const std::bad_alloc&) {
    // Allocating the buffer for a huge file throws bad_alloc, which is reported as a file error
    // rather than ending the program.
    FileFailure(fileName, "too large to read into memory");
  }
}

Failure TooShortFailure(const std::string& fileName, std::size_t size) {
  return Failure(ExitFileError, fileName + ": shorter than a rights file header (" + std::to_string(size) + " bytes)");
}

rights::TRechteDatei OpenRightsFile(const std::string& fileName) {
  return LoadRightsImage(fileName, ReadFileBytes(fileName, "the rights file"));
}

void SaveRightsFile(rights::TRechteDatei& file) {
  // The lock is a temporary that lives to the end of this statement, so it is released before the
  // versions are packed.
  SaveRightsFile(file, *LockForWriting(file.FileName()));
  PackVersionsAfterWrite(file.FileName());
}

void SaveRightsFile(rights::TRechteDatei& file, const rights::TWritersLock& held) {
  WriteRecorded(file, [&] { file.Write(held); });
}

// The history learns qxr is the writer before anything is written. The warning is given only after
// a successful write, since a failure throws out first.
void WriteRecorded(rights::TRechteDatei& file, const std::function<void()>& write) {
  RecordWritesOf(file);
  try {
    write();
  } catch (const rights::ERightsError& error) {
    FileFailure(file.FileName(), "cannot write the rights file: " + Quoted(error.what()));
  }
  WarnOfHistoryProblem(file);
}

std::unique_ptr<rights::TWritersLock> LockForWriting(const std::string& fileName) {
  try {
    return std::make_unique<rights::TWritersLock>(fileName);
  } catch (const rights::ERightsError& error) {
    FileFailure(fileName, "cannot lock the rights file for writing: " + Quoted(error.what()));
  }
}

RightsFileEdit::RightsFileEdit(const std::string& fileName) : fFile(OpenRightsFile(fileName)) {}

// Follows the same order as WriteRecorded, then packs versions as SaveRightsFile does, once the
// write has finished.
void RightsFileEdit::Apply(const std::function<bool(rights::TRechteDatei&)>& change) {
  RecordWritesOf(fFile);
  try {
    fFile.ApplyAndWrite(change);
  } catch (const rights::ERightsError& error) {
    FileFailure(fFile.FileName(), "cannot write the rights file: " + Quoted(error.what()));
  }
  WarnOfHistoryProblem(fFile);
  PackVersionsAfterWrite(fFile.FileName());
}

void RefuseExisting(const std::string& fileName, const std::string& hint) {
  std::error_code error;
  // symlink_status does not follow links, so a link whose target is missing is still refused.
  // Through the error_code form, a path whose status cannot be read counts as absent.
  const auto status = std::filesystem::symlink_status(base::PathFromUtf8(fileName), error);
  if (std::filesystem::exists(status)) FileFailure(fileName, "exists already; " + hint);
}

const rights::TFIUser& FindUser(const rights::TRechteDatei& file, const std::string& loginOrID) {
  return FindUserIn(file, loginOrID);
}

rights::TFIUser& FindUser(rights::TRechteDatei& file, const std::string& loginOrID) {
  return FindUserIn(file, loginOrID);
}

rights::TFIUser& UserByID(rights::TRechteDatei& file, std::int32_t id) {
  rights::TFIUser* user = file.UserList().ItemByID(id);
  if (user == nullptr)
    throw Failure(ExitCheckFailed, "user " + std::to_string(id) + " was deleted by another program meanwhile");
  return *user;
}

std::string UserLabel(const rights::TFIUser& user) {
  // A user with an empty login is labelled by its number alone, such as "3".
  if (user.Login.empty()) return std::to_string(user.ID);
  return std::to_string(user.ID) + " (" + user.Login + ")";
}

}  // namespace qxr
