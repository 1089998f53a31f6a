/*
 * Filesystem queries shared by every system, built on std::filesystem with UTF-8 names turned into
 * paths by base::PathFromUtf8. Each call passes a std::error_code, so a failure comes back as
 * nothing, false or the name unchanged, not as an exception.
 */
#include "platform/files.h"

#include <filesystem>

#include "base/file_io.h"
#include "base/regular_file.h"

namespace platform {

namespace fs = std::filesystem;

std::optional<std::chrono::system_clock::time_point> FileLastWriteTime(const std::string& fileName) {
  std::error_code error;
  const auto time = fs::last_write_time(base::PathFromUtf8(fileName), error);
  if (error) return std::nullopt;
  // file_clock and system_clock may differ in epoch and tick, so the time is converted with to_sys
  // and then cast to system_clock's own duration.
  return std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(time));
}

bool FileExists(const std::string& fileName) {
  std::error_code error;
  return fs::is_regular_file(base::PathFromUtf8(fileName), error);
}

bool FolderExists(const std::string& folder) {
  std::error_code error;
  return !folder.empty() && fs::is_directory(base::PathFromUtf8(folder), error);
}

bool CreateFolders(const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code error;
  fs::create_directories(base::PathFromUtf8(folder), error);
  // create_directories reports false for a folder that is already there, so success is judged by
  // whether the folder exists afterwards.
  return FolderExists(folder);
}

std::string ExpandFileName(const std::string& fileName) {
  std::error_code error;
  const fs::path absolute = fs::absolute(base::PathFromUtf8(fileName), error);
  if (error) return fileName;
  // The result is tidied by text alone, with no links followed: "/a/b/../c" becomes "/a/c".
  const std::u8string text = absolute.lexically_normal().u8string();
  return {text.begin(), text.end()};
}

namespace detail {

FileReadResult NotRegularFile(const std::string& fileName, std::uint32_t systemCode) {
  FileReadResult result;
  result.failure = OpenFailure::NotRegularFile;
  result.systemCode = systemCode;
  result.systemMessage = base::NotRegularFileReason(fileName);
  return result;
}

}  // namespace detail

}  // namespace platform
