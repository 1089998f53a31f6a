/*
 * Reads, checks and extends the hash-chained journal. Each line is parsed and its keys are checked
 * against one table of rules. Lines are split on newlines, and a last piece without one is counted
 * as torn instead of parsed. A new entry takes seq and prev from the last entry and a hash over
 * its canonical text without "hash"; its stored line is that same canonical text, so CheckChain
 * can rebuild each hash from the parsed object. ReadJournalTail finds the last entry by reading
 * backwards, so appending needs no full read.
 */
#include "rights/history_journal.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "base/crypto.h"
#include "base/errors.h"
#include "base/file_io.h"
#include "base/shared_append.h"

namespace rights::history {

namespace {

using nlohmann::json;

// A line longer than this is damage, not an entry (a foreign write of the
// largest files names some hundred thousand changes in far less).
constexpr std::uint64_t kMaxLineBytes = 256ull << 20;

[[noreturn]] void JournalFailure(const std::string& what) {
  throw base::EStoreError(base::TErrorKind::History, "Änderungsprotokoll fehlerhaft: " + what);
}

bool IsSha256Hex(const json& value) {
  if (!value.is_string()) return false;
  const auto& text = value.get_ref<const std::string&>();
  // Empty text also passes: a first entry's prev and a missing file's sha256 are both empty.
  if (text.size() != 64 && !text.empty()) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool IsInt32(const json& value) {
  return value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX;
}

struct TKeyRule {
  const char* key;
  bool (*valid)(const json&);
};

const TKeyRule kRules[] = {
    {"seq", [](const json& v) { return v.is_number_integer() && v.get<std::int64_t>() >= 1; }},
    {"time", [](const json& v) { return v.is_string(); }},
    {"program", [](const json& v) { return v.is_string(); }},
    {"program_version", [](const json& v) { return v.is_string(); }},
    {"os_user", [](const json& v) { return v.is_string(); }},
    {"computer", [](const json& v) { return v.is_string(); }},
    {"signed_in",
     [](const json& v) {
       // Either null, when no one is signed in, or an object with exactly the two keys id and
       // login, as the recorder's SignedIn builds it.
       return v.is_null() || (v.is_object() && v.size() == 2 && v.contains("id") && IsInt32(v["id"]) &&
                              v.contains("login") && v["login"].is_string());
     }},
    {"version_before", IsInt32},
    {"version_after", IsInt32},
    {"sha256_before", IsSha256Hex},
    {"sha256_after", IsSha256Hex},
    {"changes",
     [](const json& v) {
       if (!v.is_array()) return false;
       for (const auto& change : v)
         if (!change.is_object() || !change.contains("kind") || !change["kind"].is_string()) return false;
       return true;
     }},
    {"prev", IsSha256Hex},
    {"hash", [](const json& v) { return IsSha256Hex(v) && !v.get_ref<const std::string&>().empty(); }},
};

void CheckKeys(const json& object) {
  if (!object.is_object()) JournalFailure("eine Zeile ist kein JSON-Objekt");
  for (const auto& rule : kRules) {
    const auto found = object.find(rule.key);
    if (found == object.end()) JournalFailure(std::string("der Schlüssel \"") + rule.key + "\" fehlt");
    if (!rule.valid(*found)) JournalFailure(std::string("der Schlüssel \"") + rule.key + "\" hat einen falschen Wert");
  }
  // Every rule's key was found and object keys are unique, so a larger size means a key outside
  // the table.
  if (object.size() != std::size(kRules)) JournalFailure("eine Zeile hat unbekannte Schlüssel");
}

std::string Hex(std::string_view text) {
  return base::HexText(base::Sha256Of(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
}

}  // namespace

// The text is compact, with keys in the sorted order nlohmann::json objects keep and non-ASCII
// left as UTF-8. Invalid UTF-8 throws instead of being replaced.
std::string CanonicalText(const json& object) { return object.dump(-1, ' ', false, json::error_handler_t::strict); }

std::string EntryHash(const json& object) {
  json withoutHash = object;
  // A hash cannot cover itself, so it is removed before hashing; AppendEntry hashes the same way.
  withoutHash.erase("hash");
  return Hex(CanonicalText(withoutHash));
}

TJournalEntry ParseEntry(std::string_view line) {
  if (line.size() > kMaxLineBytes) JournalFailure("eine Zeile ist zu lang");
  // Parsing without exceptions turns bad JSON into a discarded value, which is reported below as a
  // journal failure.
  json object = json::parse(line.begin(), line.end(), nullptr, false);
  if (object.is_discarded()) JournalFailure("eine Zeile ist kein gültiges JSON");
  CheckKeys(object);
  return TJournalEntry{std::string(line), std::move(object)};
}

TJournalImage ParseJournal(std::span<const std::uint8_t> image) {
  TJournalImage result;
  const std::string_view text(reinterpret_cast<const char*>(image.data()), image.size());
  std::size_t start = 0;
  std::size_t number = 1;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      // This is a line cut off mid-write: its bytes are counted and left out, not parsed.
      result.tornBytes = text.size() - start;
      break;
    }
    try {
      result.entries.push_back(ParseEntry(text.substr(start, end - start)));
    } catch (const base::EStoreError& error) {
      // The number is the line's place counted from 1, matching the seq the line should carry, so
      // the message points straight at the line.
      throw EJournalLineError(number, std::string(error.what()) + " (Zeile " + std::to_string(number) + ")");
    }
    start = end + 1;
    ++number;
  }
  return result;
}

TJournalImage ReadJournal(const std::string& journalFile) {
  const auto image = base::ReadWholeFile(journalFile);
  if (!image) return {};
  return ParseJournal(image->bytes);
}

TJournalTail ReadJournalTail(const std::string& journalFile) {
  TJournalTail tail;
  std::ifstream in(base::PathFromUtf8(journalFile), std::ios::binary | std::ios::ate);
  if (!in) return tail;
  const auto size = static_cast<std::uint64_t>(in.tellg());
  // Reads backwards until the newline before the last whole line is in view.
  std::string buffer;
  std::uint64_t from = size;
  constexpr std::uint64_t kStep = std::uint64_t{64} * 1024;
  while (true) {
    // The check comes before each read. The buffer grows by at least its own size each round, so
    // once it passes twice the line limit, no last line can be within bounds.
    if (buffer.size() > kMaxLineBytes * 2) JournalFailure("die letzte Zeile ist zu lang");
    // No more than the buffer already holds (or kStep), so it fits in memory's sizes.
    const auto step =
        static_cast<std::size_t>(std::min<std::uint64_t>(from, std::max<std::uint64_t>(kStep, buffer.size())));
    from -= step;
    std::string piece(step, '\0');
    in.seekg(static_cast<std::streamoff>(from));
    if (!in.read(piece.data(), static_cast<std::streamsize>(step))) JournalFailure("nicht lesbar");
    // Prepending keeps the buffer equal to the file's last bytes, in order.
    buffer.insert(0, piece);
    const std::size_t lastNewline = buffer.rfind('\n');
    if (lastNewline == std::string::npos) {
      if (from > 0) continue;
      tail.tornBytes = size;  // no newline at all: everything is torn
      return tail;
    }
    const std::size_t before = lastNewline == 0 ? std::string::npos : buffer.rfind('\n', lastNewline - 1);
    // The last line may start before the buffer, so reading goes further back unless the file's
    // start is reached.
    if (before == std::string::npos && from > 0) continue;
    const std::size_t begin = before == std::string::npos ? 0 : before + 1;
    // For the 6-byte file "A\nBB\nC", lastNewline is 4 and before is 1. The last entry is then
    // "BB", wholeSize is 5 and tornBytes is 1.
    tail.wholeSize = from + lastNewline + 1;
    tail.tornBytes = size - tail.wholeSize;
    tail.last = ParseEntry(std::string_view(buffer).substr(begin, lastNewline - begin));
    return tail;
  }
}

TJournalEntry AppendEntry(const std::string& journalFile, json object, const std::optional<TJournalEntry>& last) {
  object["seq"] = last ? last->Seq() + 1 : 1;
  // The first entry's prev is empty text, which the key rules allow.
  object["prev"] = last ? last->Hash() : std::string();
  // A hash the caller left in would otherwise enter its own hash.
  object.erase("hash");
  object["hash"] = Hex(CanonicalText(object));
  TJournalEntry entry{CanonicalText(object), std::move(object)};
  // The stored line is the canonical text, so every entry written here passes the canonical-form
  // check.
  const std::string line = entry.line + "\n";
  base::AppendSynced(journalFile, {std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size())});
  return entry;
}

TChainCheck CheckChain(const std::vector<TJournalEntry>& entries) {
  std::string prev;
  std::int64_t seq = 0;
  for (const auto& entry : entries) {
    ++seq;
    // Named by its place: a tampered seq must not hide where the chain breaks.
    auto broken = [&](const std::string& why) {
      return TChainCheck{seq, "Eintrag " + std::to_string(seq) + ": " + why};
    };
    if (entry.Seq() != seq) return broken("trägt die Nummer " + std::to_string(entry.Seq()));
    if (entry.object.at("prev").get_ref<const std::string&>() != prev)
      return broken("\"prev\" ist nicht der Hash des Eintrags davor");
    // The hash is taken over the canonical text, so a line stored in any other form would not be
    // the text the hash vouches for.
    if (entry.line != CanonicalText(entry.object)) return broken("Zeile ist nicht in kanonischer Form");
    if (EntryHash(entry.object) != entry.Hash()) return broken("\"hash\" passt nicht zum Inhalt");
    prev = entry.Hash();
  }
  return {};
}

std::string CurrentUtcTime() {
  using namespace std::chrono;
  // Whole seconds, so the stamp has no fraction and sorts against the others as text.
  const auto now = floor<seconds>(system_clock::now());
  const auto day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss time{now - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

}  // namespace rights::history
