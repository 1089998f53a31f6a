#pragma once
// Files that live beside a shared file and take its access: the history of the
// rights file. Appends are whole and synced, so a crash leaves at most a torn
// last piece, never a gap. The system calls live in shared_append_posix.cpp and
// shared_append_win.cpp; each compiles to nothing on the other system.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

namespace base {

// Appends the parts at the end of the file (created when missing) and syncs it
// once. EFileError when the file cannot be opened or written.
void AppendSynced(const std::string& fileName, std::initializer_list<std::span<const std::uint8_t>> parts);

// Gives path the owner, group and mode of likeFile (a folder also the search
// bits where reading is allowed) as far as the system lets this process; on
// Windows both inherit the folder's ACL, so nothing is to be done.
void ShareLike(const std::string& path, const std::string& likeFile);

}  // namespace base
