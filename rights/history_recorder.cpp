/*
 * Records each write of a rights file into its history: the version is kept first, then the
 * journal entry is appended. Before a write, the constructor brings the history up to date. It
 * cuts a torn last line and notes that in an entry, then compares the file on disk with the last
 * entry's sha256_after and records a foreign write when they differ. TState holds the file as
 * found, so Record can name the changes against it. RecordPendingChanges runs just this
 * constructor under the writers' lock.
 */
#include "rights/history_recorder.h"

#include <filesystem>

#include "base/crypto.h"
#include "base/errors.h"
#include "base/file_io.h"
#include "base/shared_append.h"
#include "rights/errors.h"
#include "rights/history_changes.h"
#include "rights/history_versions.h"
#include "rights/rechte_datei.h"
#include "rights/writers_lock.h"

namespace rights::history {

using nlohmann::json;

// The rights file as it is on disk before this write.
struct THistoryRecorder::TState {
  std::optional<base::ByteBuffer> image;
  std::string sha256;  // "" for a missing file
  std::int32_t version = 0;
  TRechteDatei parsed;
};

namespace {

std::string Sha256Hex(std::initializer_list<std::span<const std::uint8_t>> parts) {
  base::TSha256 hash;
  // Feeding the parts in turn hashes them as one byte stream, so an image written in pieces gets
  // the hash of the whole.
  for (const auto part : parts) hash.Update(part);
  return base::HexText(hash.Finish());
}

json SignedIn(const TWriterIdentity& who) {
  if (!who.signedIn) return nullptr;
  return {{"id", who.signedIn->id}, {"login", who.signedIn->login}};
}

}  // namespace

TWriterIdentity UnknownWriter() { return TWriterIdentity{"unknown", "", "", "", std::nullopt}; }

THistoryRecorder::THistoryRecorder(const std::string& rightsFile, TWriterIdentity writer)
    : fFolder(rightsFile), fWriter(std::move(writer)) {
  fFolder.Create();
  const TJournalTail tail = ReadJournalTail(fFolder.Journal());
  fLast = tail.last;
  // The repair comes before the file is read, so its entry follows the last whole line and the
  // foreign-write check compares against the repaired end.
  if (tail.tornBytes > 0) RepairTornLine(tail.wholeSize, tail.tornBytes);

  fNow = std::make_unique<TState>(TState{std::nullopt, "", 0, TRechteDatei(fFolder.RightsFile())});
  if (auto current = base::ReadWholeFile(fFolder.RightsFile())) {
    fNow->sha256 = Sha256Hex({current->bytes});
    fNow->version = LoadVersionImage(fNow->parsed, current->bytes);
    fNow->image = std::move(current->bytes);
  }
  // A hash that differs from the last entry's after-hash means the file was written outside the
  // history; a missing file hashes as empty text.
  if (fLast && fNow->sha256 != fLast->Sha256After()) {
    RecordForeignWrite();
  } else if (!fLast && fNow->image) {
    // The first entry: the file as it was before the history began is kept too.
    WriteVersion(fFolder, fFolder.NewVersionName(fNow->version, 0), {*fNow->image});
  }
}

THistoryRecorder::~THistoryRecorder() = default;

void THistoryRecorder::RepairTornLine(std::uint64_t wholeSize, std::uint64_t tornBytes) {
  std::error_code error;
  std::filesystem::resize_file(base::PathFromUtf8(fFolder.Journal()), wholeSize, error);
  if (error)
    throw base::EStoreError(base::TErrorKind::History, base::FileCreateErrorText(fFolder.Journal(), error.message()));
  const std::int32_t version = fLast ? fLast->VersionAfter() : 0;
  const std::string sha = fLast ? fLast->Sha256After() : std::string();
  json changes = json::array({{{"kind", "journal-repaired"}, {"bytes_cut", tornBytes}}});
  json object = EntryObject(fWriter, changes, version, sha);
  // fNow is not built yet during the repair, so EntryObject's before-values would be 0 and empty
  // text. The file is unchanged, so before equals after.
  object["version_before"] = version;
  object["sha256_before"] = sha;
  fLast = AppendEntry(fFolder.Journal(), std::move(object), fLast);
}

void THistoryRecorder::RecordForeignWrite() {
  // The changes against the last version kept; none can be named when it is gone.
  json changes = json::array();
  TRechteDatei last(fFolder.RightsFile());
  // Without the last kept version, the entry lists no changes but still records the new hash.
  if (ReadVersionInto(fFolder, fLast->VersionAfter(), fLast->Seq(), last)) changes = JournalChanges(last, fNow->parsed);
  json object = EntryObject(UnknownWriter(), changes, fNow->version, fNow->sha256);
  object["version_before"] = fLast->VersionAfter();
  object["sha256_before"] = fLast->Sha256After();
  // Seq fLast->Seq() + 1 is the one AppendEntry gives this entry, so FindVersion later finds this
  // version by it.
  if (fNow->image) WriteVersion(fFolder, fFolder.NewVersionName(fNow->version, fLast->Seq() + 1), {*fNow->image});
  fLast = AppendEntry(fFolder.Journal(), std::move(object), fLast);
}

json THistoryRecorder::EntryObject(const TWriterIdentity& who, const json& changes, std::int32_t versionAfter,
                                   const std::string& shaAfter) const {
  // fNow is null only while RepairTornLine runs inside the constructor.
  return {{"time", CurrentUtcTime()},
          {"program", who.program},
          {"program_version", who.programVersion},
          {"os_user", who.osUser},
          {"computer", who.computer},
          {"signed_in", SignedIn(who)},
          {"version_before", fNow ? fNow->version : 0},
          {"version_after", versionAfter},
          {"sha256_before", fNow ? fNow->sha256 : std::string()},
          {"sha256_after", shaAfter},
          {"changes", changes}};
}

void THistoryRecorder::Record(const TRechteDatei& written, std::initializer_list<std::span<const std::uint8_t>> image) {
  const std::int32_t version = written.RFHeader().Version;
  const std::int64_t seq = fLast ? fLast->Seq() + 1 : 1;
  // The version first: a line never names a version that was not kept.
  WriteVersion(fFolder, fFolder.NewVersionName(version, seq), image);
  // The changes are named against the file as the constructor found it, and the hash covers the
  // image exactly as it was kept.
  json object = EntryObject(fWriter, JournalChanges(fNow->parsed, written), version, Sha256Hex(image));
  fLast = AppendEntry(fFolder.Journal(), std::move(object), fLast);
}

void RecordPendingChanges(const std::string& rightsFile, const TWriterIdentity& reader) {
  if (!THistoryFolder(rightsFile).Exists()) return;
  const TWritersLock lock(rightsFile);
  // Construction alone repairs a torn line and records a foreign write; nothing else is written.
  const THistoryRecorder recorder(rightsFile, reader);
}

}  // namespace rights::history
