#pragma once
// The kept versions of a rights file in its history folder. Writers keep each
// version as written (".qxr"); programs with gzip pack all but the newest
// (".qxr.gz") after releasing the lock, so the newest stays readable for
// every writer, the query library built without zlib included.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/large_allocator.h"
#include "rights/history_folder.h"

namespace rights {
class TRechteDatei;
}

namespace rights::history {

// Unpacks a packed version; EStoreError when the data is damaged or unpacks to more than maxBytes.
using TUnpacker = std::vector<std::uint8_t> (*)(std::span<const std::uint8_t> packed, std::uint64_t maxBytes);
// Programs that can read packed versions install their unpacker once at start.
void SetVersionUnpacker(TUnpacker unpacker);
bool CanReadPackedVersions();

// The bytes of an entry's version; nothing when it is not kept, or packed
// and no unpacker is installed. EStoreError when it cannot be read or unpacked.
std::optional<base::ByteBuffer> ReadVersionImage(const THistoryFolder& folder, std::int32_t version, std::int64_t seq);
// Loads an entry's version; false when it is not at hand or is no sound rights file.
bool ReadVersionInto(const THistoryFolder& folder, std::int32_t version, std::int64_t seq, TRechteDatei& file);

// Loads an image without its checksum check (the history records even a
// damaged file) and answers its Version; 0 where it does not load.
std::int32_t LoadVersionImage(TRechteDatei& file, std::span<const std::uint8_t> image);

// Writes a version safely with the rights file's owner, group and mode.
void WriteVersion(const THistoryFolder& folder, const std::string& path,
                  std::initializer_list<std::span<const std::uint8_t>> image);

}  // namespace rights::history
