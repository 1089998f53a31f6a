#pragma once
// Packing the kept versions of a rights file with gzip: a library of its own
// (rights_history_packing), since the query library is built without zlib.
#include <string>

namespace rights::history {

// Packs every kept version but the newest entry's. Decides what to pack under
// the writers' lock and packs after releasing it, so the 72 MB of the largest
// files never hold other writers up. Installs the unpacker for reading packed
// versions. Answers a problem as text (empty when none): packing is a chore,
// never a reason to fail a write.
std::string PackOldVersions(const std::string& rightsFile);

// Installs gzip as the unpacker of packed versions (history_versions.h).
void UseGzipVersions();

}  // namespace rights::history
