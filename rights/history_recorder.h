#pragma once
// Recording a write of the rights file in its history: the journal line and
// the version as written. Writers call it under the writers' lock (through
// TRechteDatei::Write once a writer identity is set).
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "base/large_allocator.h"
#include "rights/history_folder.h"
#include "rights/history_journal.h"

namespace rights {
class TRechteDatei;
}

namespace rights::history {

// The rights user behind a change.
struct TSignedInUser {
  std::int32_t id = 0;
  std::string login;
};

// Who writes: the program and its version, the system account and computer,
// and the rights user behind the change where there is one.
struct TWriterIdentity {
  std::string program;  // "rightsadmin", "qxr" or "rightsquery"
  std::string programVersion;
  std::string osUser;
  std::string computer;
  std::optional<TSignedInUser> signedIn;
};

// One write in the history. Constructed before the new file is in place: a
// torn last journal line is cut and recorded, a change of the file by a
// writer outside the history is recorded as "unknown", and the file as it is
// now is noted. Anything wrong with the history then raises EStoreError
// (kind History) before the rights file is touched.
class THistoryRecorder {
 public:
  THistoryRecorder(const std::string& rightsFile, TWriterIdentity writer);
  ~THistoryRecorder();

  // After the new file is in place: keeps the version and appends the entry.
  void Record(const TRechteDatei& written, std::initializer_list<std::span<const std::uint8_t>> image);

 private:
  struct TState;
  void RepairTornLine(std::uint64_t wholeSize, std::uint64_t tornBytes);
  void RecordForeignWrite();
  nlohmann::json EntryObject(const TWriterIdentity& who, const nlohmann::json& changes, std::int32_t versionAfter,
                             const std::string& shaAfter) const;

  THistoryFolder fFolder;
  TWriterIdentity fWriter;
  std::optional<TJournalEntry> fLast;
  std::unique_ptr<TState> fNow;  // the file as it is before this write
};

// Without a write of its own: where the file has a history, cuts a torn last
// line and records a write outside the history, under the writers' lock. A
// reader of the history calls it first, so it shows the file as it is.
void RecordPendingChanges(const std::string& rightsFile, const TWriterIdentity& reader);

// The identity recorded for writes found afterwards.
TWriterIdentity UnknownWriter();

}  // namespace rights::history
