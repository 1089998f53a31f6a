/*
 * Works out which kept versions the cap in keep.json lets go. It collects the versions oldest
 * first, each with the time of the entry that wrote it, leaving out the newest entry's version.
 * The oldest are then dropped while they are older than the age, or while all versions together,
 * the newest included, exceed the byte cap. Times are compared as text, which works because
 * journal times share one fixed-width form.
 */
#include "rights/history_keep.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "base/errors.h"
#include "base/file_io.h"

namespace rights::history {

namespace {

namespace fs = std::filesystem;

// A cap file is a few bytes; anything larger is no cap file.
constexpr std::uint64_t kMaxKeepFileBytes = 4096;

std::uint64_t NonNegative(const nlohmann::json& object, const char* key) {
  const auto value = object.find(key);
  if (value == object.end()) return 0;
  // nlohmann::json parses a non-negative integer as unsigned, so a negative number, a fraction or
  // a string fails here.
  if (!value->is_number_unsigned())
    throw base::EStoreError(base::TErrorKind::History, std::string("keep.json: \"") + key + "\" is no number >= 0");
  return value->get<std::uint64_t>();
}

struct TKept {
  std::string path;
  std::string time;
  std::uint64_t bytes;
};

// Every kept version with the time of the entry that wrote it (the file as
// the history found it: the first entry's), oldest first; the newest entry's left out.
std::vector<TKept> OlderVersions(const THistoryFolder& folder, const std::vector<TJournalEntry>& entries) {
  std::vector<TKept> kept;
  if (entries.empty()) return kept;
  const auto add = [&](std::int32_t version, std::int64_t seq, const std::string& time) {
    const auto path = folder.FindVersion(version, seq);
    std::error_code error;
    if (!path) return;
    const auto bytes = fs::file_size(base::PathFromUtf8(*path), error);
    if (!error) kept.push_back({*path, time, bytes});
  };
  const auto& before = entries.front().object.at("version_before");
  // The file as the history found it was kept under seq 0, the name the recorder gives it before
  // the first entry.
  if (before.is_number_integer()) add(before.get<std::int32_t>(), 0, entries.front().Time());
  // Every entry's version except the last one's, which always stays.
  for (std::size_t i = 0; i + 1 < entries.size(); ++i)
    add(entries[i].VersionAfter(), entries[i].Seq(), entries[i].Time());
  // A version written again by a later entry under the same name is the later one's.
  const auto newest = folder.FindVersion(entries.back().VersionAfter(), entries.back().Seq());
  std::erase_if(kept, [&](const TKept& k) { return newest && k.path == *newest; });
  return kept;
}

}  // namespace

TKeepCap ReadKeepCap(const THistoryFolder& folder) {
  const auto image = base::ReadWholeFile(folder.KeepFile(), kMaxKeepFileBytes);
  if (!image) return {};
  const auto object = nlohmann::json::parse(image->bytes.begin(), image->bytes.end(), nullptr, false);
  if (!object.is_object()) throw base::EStoreError(base::TErrorKind::History, "keep.json is no JSON object");
  // Days are capped so the cast to int64 holds and the date subtraction in DaysBefore stays small.
  return {static_cast<std::int64_t>(std::min<std::uint64_t>(NonNegative(object, "max_age_days"), 1000000)),
          NonNegative(object, "max_total_bytes")};
}

std::string DaysBefore(const std::string& nowUtc, std::int64_t days) {
  int year = 0, hour = 0, minute = 0, second = 0;
  unsigned month = 0, day = 0;
  if (std::sscanf(nowUtc.c_str(), "%4d-%2u-%2uT%2d:%2d:%2dZ", &year, &month, &day, &hour, &minute, &second) != 6)
    return {};
  using namespace std::chrono;
  const year_month_day date{
      sys_days{year_month_day{std::chrono::year{year}, std::chrono::month(month), std::chrono::day(day)}} -
      std::chrono::days{days}};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), hour, minute, second);
  return text;
}

std::vector<std::string> VersionsBeyondCap(const THistoryFolder& folder, const std::vector<TJournalEntry>& entries,
                                           const TKeepCap& cap, const std::string& nowUtc) {
  std::vector<std::string> beyond;
  // With no cap of either kind there is nothing to let go.
  if (cap.maxAgeDays == 0 && cap.maxTotalBytes == 0) return beyond;
  std::vector<TKept> kept = OlderVersions(folder, entries);
  const std::string oldest = cap.maxAgeDays > 0 ? DaysBefore(nowUtc, cap.maxAgeDays) : std::string();
  std::uint64_t total = 0;
  if (const auto newest = folder.FindVersion(entries.back().VersionAfter(), entries.back().Seq())) {
    std::error_code error;
    total = fs::file_size(base::PathFromUtf8(*newest), error);
  }
  for (const TKept& k : kept) total += k.bytes;
  for (const TKept& k : kept) {
    const bool tooOld = !oldest.empty() && k.time < oldest;
    const bool tooMuch = cap.maxTotalBytes > 0 && total > cap.maxTotalBytes;
    // The loop stops at the first version within both caps. Later versions are newer and the total
    // only falls, so none after it would go. Example: a 100-byte cap, newest version 40 bytes,
    // older versions 30, 30 and 30. The total of 130 drops the first; then 100 is not above the
    // cap and the loop stops.
    if (!tooOld && !tooMuch) break;
    beyond.push_back(k.path);
    total -= k.bytes;
  }
  return beyond;
}

}  // namespace rights::history
