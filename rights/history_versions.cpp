#include "rights/history_versions.h"

#include <atomic>
#include <filesystem>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/shared_append.h"
#include "rights/errors.h"
#include "rights/rechte_datei.h"

namespace rights::history {

namespace {

std::atomic<TUnpacker> gUnpacker{nullptr};

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

void SetVersionUnpacker(TUnpacker unpacker) { gUnpacker = unpacker; }
bool CanReadPackedVersions() { return gUnpacker.load() != nullptr; }

std::optional<base::ByteBuffer> ReadVersionImage(const THistoryFolder& folder, std::int32_t version, std::int64_t seq) {
  const auto path = folder.FindVersion(version, seq);
  if (!path) return std::nullopt;
  auto stored = base::ReadWholeFile(*path);
  if (!stored) return std::nullopt;  // packed meanwhile
  if (!EndsWith(*path, PackedVersionSuffix)) return std::move(stored->bytes);
  const TUnpacker unpack = gUnpacker.load();
  if (unpack == nullptr) return std::nullopt;
  const auto unpacked = unpack(stored->bytes, base::MaxWholeFileBytes);
  return base::ByteBuffer(unpacked.begin(), unpacked.end());
}

bool ReadVersionInto(const THistoryFolder& folder, std::int32_t version, std::int64_t seq, TRechteDatei& file) {
  try {
    const auto image = ReadVersionImage(folder, version, seq);
    return image && file.LoadImage(*image, true);
  } catch (const ERightsError&) {
    return false;
  }
}

std::int32_t LoadVersionImage(TRechteDatei& file, std::span<const std::uint8_t> image) {
  try {
    return file.LoadImage(image, false) ? file.RFHeader().Version : 0;
  } catch (const ERightsError&) {
    return 0;
  }
}

void WriteVersion(const THistoryFolder& folder, const std::string& path,
                  std::initializer_list<std::span<const std::uint8_t>> image) {
  // A new name under the writers' lock: no reader needs the safe replace, and
  // one synced write keeps the added cost of a write small. What a crash
  // left under this name belongs to no entry.
  std::error_code ignored;
  std::filesystem::remove(base::PathFromUtf8(path), ignored);
  base::AppendSynced(path, image);
  base::ShareLike(path, folder.RightsFile());
}

}  // namespace rights::history
