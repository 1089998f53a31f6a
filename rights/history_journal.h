#pragma once
// The journal of a rights file: one JSON object a line, each chained to the
// one before by its hash. docs/history.md describes the format for auditors.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"

namespace rights::history {

// One line of the journal as stored, and its object.
struct TJournalEntry {
  std::string line;  // without its newline
  nlohmann::json object;

  std::int64_t Seq() const { return object.at("seq").get<std::int64_t>(); }
  std::int32_t VersionAfter() const { return object.at("version_after").get<std::int32_t>(); }
  const std::string& Hash() const { return object.at("hash").get_ref<const std::string&>(); }
  const std::string& Sha256After() const { return object.at("sha256_after").get_ref<const std::string&>(); }
  const std::string& Time() const { return object.at("time").get_ref<const std::string&>(); }
  const nlohmann::json& Changes() const { return object.at("changes"); }
};

// The canonical text of an object: keys sorted, no blanks, UTF-8 as is (the
// JSON canonicalization scheme for objects of strings, integers, booleans and null).
std::string CanonicalText(const nlohmann::json& object);
// Lower-case hex SHA-256 of the canonical text of the object without "hash".
std::string EntryHash(const nlohmann::json& object);

// Parses one stored line and checks every key's type; EStoreError (kind
// History) naming what is wrong otherwise. The chain is not checked here.
TJournalEntry ParseEntry(std::string_view line);

// A line of the journal that does not parse; lines count from 1, as seq does.
class EJournalLineError : public base::EStoreError {
 public:
  EJournalLineError(std::size_t line, const std::string& message)
      : EStoreError(base::TErrorKind::History, message), fLine(line) {}
  std::size_t Line() const { return fLine; }

 private:
  std::size_t fLine;
};

// The lines of a journal image. A last piece without its newline is torn:
// its size is given and it is left out. Every other line must parse
// (EJournalLineError otherwise).
struct TJournalImage {
  std::vector<TJournalEntry> entries;
  std::size_t tornBytes = 0;
};
TJournalImage ParseJournal(std::span<const std::uint8_t> image);
// The whole journal file; an empty image when it does not exist.
TJournalImage ReadJournal(const std::string& journalFile);

// The end of a journal file without reading all of it: the last whole entry
// and the size of a torn piece after it.
struct TJournalTail {
  std::optional<TJournalEntry> last;
  std::uint64_t wholeSize = 0;  // bytes up to and including the last newline
  std::uint64_t tornBytes = 0;
};
TJournalTail ReadJournalTail(const std::string& journalFile);

// Sets seq, prev and hash after `last` and appends the line, synced.
TJournalEntry AppendEntry(const std::string& journalFile, nlohmann::json object,
                          const std::optional<TJournalEntry>& last);

// The result of checking the chain of entries.
struct TChainCheck {
  std::optional<std::int64_t> firstBroken;  // the seq due at the first line that breaks it
  std::string message;
};
// Every seq one more than the one before (from 1), every prev the hash before,
// every hash its line's, every line canonical.
TChainCheck CheckChain(const std::vector<TJournalEntry>& entries);

// "2026-12-13T10:02:11Z": the time stamp of a new entry.
std::string CurrentUtcTime();

}  // namespace rights::history
