// The history of the rights file: entries and their chain, the changes they
// name, writes found afterwards, a torn last line, tampering, kept versions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "base/crypto.h"
#include "base/errors.h"
#include "rights/history_changes.h"
#include "rights/history_folder.h"
#include "rights/history_journal.h"
#include "rights/history_keep.h"
#include "rights/history_packing.h"
#include "rights/history_recorder.h"
#include "rights/history_text.h"
#include "rights/history_versions.h"
#include "rights/rechte_datei.h"
#include "rights/scramble.h"
#include "support/temp_dir.h"

namespace {

using namespace rights;
using nlohmann::json;

// The identity fields become the entry's program, program_version, os_user, computer and signed_in
// values; signed-in user 1 "Admin" is the first standard user.
std::shared_ptr<const history::TWriterIdentity> Writer(const char* program = "qxr") {
  return std::make_shared<const history::TWriterIdentity>(
      history::TWriterIdentity{program, "1.2.3.4", "anna", "BUERO-PC", history::TSignedInUser{1, "Admin"}});
}

// The digest is hex text so it can be compared directly with the sha256_before and sha256_after
// strings in the journal.
std::string Sha256Hex(const std::vector<std::uint8_t>& bytes) { return base::HexText(base::Sha256Of(bytes)); }

std::string ReadText(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const std::string& fileName, const std::string& text) {
  // Truncating lets a test replace the journal or the rights file outright, for example to append
  // a torn line or restore an old copy.
  std::ofstream(fileName, std::ios::binary | std::ios::trunc) << text;
}

// Users 1 Admin, 2 template, 3 anna in group 1 "Buchhaltung" holding right
// 1200 for client 7.
class HistoryTest : public ::testing::Test {
 protected:
  // Each test starts from a file written before any history writer is set, so the journal is empty
  // and the first entry's version_before refers to this file as found.
  void SetUp() override {
    TRechteDatei file(path);
    file.CreateStdUsers("Geheim!1");
    TFIUser anna;
    anna.Bez = "Anna";
    anna.Login = "anna";
    anna.Passwd = "pw-anna";
    // CreateStdUsers makes users 1 and 2, so this third user gets ID 3, which the group assignment
    // and the expected changes rely on.
    file.UserList().AddItem(std::move(anna));
    TFIGroup group;
    group.Bez = "Buchhaltung";
    file.GroupList().AddItem(std::move(group));
    file.AssgnList().AddUs2Grp(3, 1);
    // A false first argument grants the right to a group, here group 1; true grants it to a user,
    // as the "right granted" case shows.
    file.AssRightList().AddUsGrRight(false, 1, 1200, "K        ", 7, true);
    file.Write();  // before the history begins
  }

  // One write through the history, as the writers make it.
  void Change(const std::function<void(TRechteDatei&)>& change, const char* program = "qxr") {
    // Each change reads the file afresh, so the history compares against what is on disk and never
    // against a copy held in memory.
    TRechteDatei file(path);
    file.Read(true);
    file.SetHistoryWriter(Writer(program));
    change(file);
    file.Write();
    // This ASSERT only returns from the helper; the calling test carries on after a failure.
    ASSERT_EQ(file.HistoryProblem(), "");
  }

  // A write that leaves no entry, as an old copy of the library makes it.
  void ChangeOutsideHistory(const std::function<void(TRechteDatei&)>& change) {
    TRechteDatei file(path);
    file.Read(true);
    change(file);
    file.Write();
  }

  std::vector<history::TJournalEntry> Entries() const { return history::ReadJournal(folder.Journal()).entries; }

  static void Lock(TRechteDatei& file) { file.UserList().ItemByID(3)->Locked = true; }
  static void Unlock(TRechteDatei& file) { file.UserList().ItemByID(3)->Locked = false; }

  TempDir dir;
  const std::string path = dir.File("QVRights.qxr");
  // The folder is derived from path and is declared after it; because members initialise in
  // declaration order, dir, path and folder must keep this order.
  const history::THistoryFolder folder{path};
};

TEST_F(HistoryTest, EveryWriteAppendsAnEntryChainedToTheOneBefore) {
  Change(Lock);
  Change(Unlock);
  Change(Lock, "rightsadmin");

  const auto entries = Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_FALSE(history::CheckChain(entries).firstBroken);
  // The first entry has an empty prev; every later entry carries its predecessor's hash, and its
  // version and hash before must equal the predecessor's values after.
  EXPECT_EQ(entries[0].object["prev"], "");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const json& entry = entries[i].object;
    EXPECT_EQ(entry["seq"], i + 1);
    EXPECT_EQ(entry["hash"], history::EntryHash(entry));
    // The stored line must be exactly the canonical text, so any extra blank breaks the chain.
    EXPECT_EQ(entries[i].line, history::CanonicalText(entry));
    if (i > 0) {
      EXPECT_EQ(entry["prev"], entries[i - 1].Hash());
      EXPECT_EQ(entry["version_before"], entries[i - 1].VersionAfter());
      EXPECT_EQ(entry["sha256_before"], entries[i - 1].Sha256After());
    }
  }
  EXPECT_EQ(entries[2].object["program"], "rightsadmin");
  EXPECT_EQ(entries[2].object["signed_in"], json({{"id", 1}, {"login", "Admin"}}));
  EXPECT_EQ(entries[2].Sha256After(), Sha256Hex(ReadBytes(path)));
  // The file as the history found it and every version written are kept.
  TRechteDatei original(path);
  // Seq 0 stands for the file as the history first found it: user 3 was still unlocked then.
  EXPECT_TRUE(history::ReadVersionInto(folder, entries[0].object["version_before"], 0, original));
  EXPECT_FALSE(original.UserList().ItemByID(3)->Locked);
  for (const auto& entry : entries) {
    // Versions are looked up by version number together with seq, so the same version number
    // written twice is still kept as two separate files.
    const auto image = history::ReadVersionImage(folder, entry.VersionAfter(), entry.Seq());
    ASSERT_TRUE(image);
    EXPECT_EQ(Sha256Hex({image->begin(), image->end()}), entry.Sha256After());
  }
}

struct ChangeCase {
  const char* name;
  std::function<void(TRechteDatei&)> change;
  json expected;  // the one change, as stored
};

// Every case applies one change to a fresh copy of the same file and compares it against the
// unchanged `before`, so exactly one change must come back.
TEST_F(HistoryTest, EachKindOfChangeIsNamedWithNumbersAndNames) {
  const json anna = {{"id", 3}, {"name", "Anna"}, {"login", "anna"}};
  const json group = {{"id", 1}, {"name", "Buchhaltung"}};
  const ChangeCase cases[] = {
      {"user added",
       [](TRechteDatei& f) {
         TFIUser bert;
         bert.Bez = "Bert";
         bert.Login = "bert";
         f.UserList().AddItem(std::move(bert));
       },
       {{"kind", "user-added"}, {"user", {{"id", 4}, {"name", "Bert"}, {"login", "bert"}}}}},
      {"user changed",
       [](TRechteDatei& f) {
         f.UserList().ItemByID(3)->Login = "anna2";
         f.UserList().ItemByID(3)->Passwd = "Neu!Geheim";
       },
       {{"kind", "user-changed"},
        {"user", {{"id", 3}, {"name", "Anna"}, {"login", "anna2"}}},
        {"fields", {{{"field", "login"}, {"old", "anna"}, {"new", "anna2"}}, {{"field", "password"}}}}}},
      {"group renamed",
       [](TRechteDatei& f) { f.GroupList().ItemByID(1)->Bez = "Lohn"; },
       {{"kind", "group-renamed"},
        {"group", {{"id", 1}, {"name", "Lohn"}}},
        {"old_name", "Buchhaltung"},
        {"new_name", "Lohn"}}},
      {"member removed",
       [](TRechteDatei& f) { f.AssgnList().DeleteUsFromGrp(3, 1); },
       {{"kind", "member-removed"}, {"user", anna}, {"group", group}}},
      {"equivalence added",
       [](TRechteDatei& f) { f.AssgnList().AddUsEqui(3, 1); },
       {{"kind", "equivalence-added"},
        {"user", anna},
        {"to_user", {{"id", 1}, {"name", "Administrator"}, {"login", "Admin"}}}}},
      {"right granted",
       [](TRechteDatei& f) { f.AssRightList().AddUsGrRight(true, 3, 1300, "  B      ", 7, true); },
       {{"kind", "right-granted"},
        {"holder", {{"kind", "user"}, {"ref", anna}}},
        {"right", 1300},
        {"client", 7},
        {"new_modules", "  B      "},
        {"new_allow", true}}},
      {"right changed",
       [](TRechteDatei& f) { f.AssRightList()[0].Modules = "KB       "; },
       {{"kind", "right-changed"},
        {"holder", {{"kind", "group"}, {"ref", group}}},
        {"right", 1200},
        {"client", 7},
        {"old_modules", "K        "},
        {"old_allow", true},
        {"new_modules", "KB       "},
        {"new_allow", true}}},
      {"header changed",
       [](TRechteDatei& f) { f.SetRightsActive(true); },
       {{"kind", "header-changed"}, {"field", "rights_active"}, {"old", false}, {"new", true}}},
  };
  TRechteDatei before(path);
  ASSERT_TRUE(before.Read(true));
  for (const auto& c : cases) {
    TRechteDatei after(path);
    ASSERT_TRUE(after.Read(true));
    c.change(after);
    // Standard users' names are whatever CreateStdUsers gives; compare what the case names.
    json changes = history::DiffRightsFiles(before, after);
    ASSERT_EQ(changes.size(), 1u) << c.name << ": " << changes.dump();
    if (c.expected["kind"] == "equivalence-added") changes[0]["to_user"]["name"] = "Administrator";
    EXPECT_EQ(changes[0], c.expected) << c.name;
  }
}

TEST_F(HistoryTest, GroupRemovalNamesTheGroupAndItsMembershipsAndRights) {
  TRechteDatei before(path), after(path);
  ASSERT_TRUE(before.Read(true) && after.Read(true));
  after.DeleteGroup(1);
  const json changes = history::DiffRightsFiles(before, after);
  std::vector<std::string> kinds;
  for (const auto& change : changes) kinds.push_back(change["kind"]);
  // Removing a group also reports anna's membership and the group's right 1200, in that order.
  EXPECT_EQ(kinds, (std::vector<std::string>{"group-removed", "member-removed", "right-revoked"}));
  // The callback supplies a right's name from its number; the text uses German quotation marks and
  // words.
  EXPECT_EQ(history::ChangeText(changes[2], [](std::int32_t) { return "Bilanz drucken"; }),
            "Recht 1200 „Bilanz drucken“ für Mandant 7 Gruppe 1 „Buchhaltung“ entzogen");
  EXPECT_TRUE(history::ChangeConcernsClient(changes[2], 7));
  EXPECT_TRUE(history::ChangeConcernsUser(changes[1], 3));
  // A right held by a group is not counted as concerning its members, so user 3 does not match it.
  EXPECT_FALSE(history::ChangeConcernsUser(changes[2], 3));
}

TEST_F(HistoryTest, ThePasswordIsNamedButNeverGivenEvenScrambled) {
  const std::string secret = "Sehr!Geheim42";
  Change([&](TRechteDatei& f) { f.UserList().ItemByID(3)->Passwd = secret; });
  const std::string journal = ReadText(folder.Journal());
  EXPECT_NE(journal.find("\"password\""), std::string::npos);
  // Neither the new password nor the old one appears in the journal, in plain or in scrambled
  // form.
  EXPECT_EQ(journal.find(secret), std::string::npos);
  EXPECT_EQ(journal.find("pw-anna"), std::string::npos);
  std::string scrambled = secret;
  ScrambleText(scrambled);
  EXPECT_EQ(journal.find(scrambled), std::string::npos);
}

TEST_F(HistoryTest, AWriteOutsideTheHistoryIsRecordedAsUnknownWithItsChanges) {
  Change(Lock);
  ChangeOutsideHistory([](TRechteDatei& f) { f.AssgnList().DeleteUsFromGrp(3, 1); });
  const auto foreignSha = Sha256Hex(ReadBytes(path));
  Change(Unlock);

  const auto entries = Entries();
  ASSERT_EQ(entries.size(), 3u);
  // The outside write sits between the two history writes and is recorded when the second one
  // runs, with no signed-in user.
  const json& unknown = entries[1].object;
  EXPECT_EQ(unknown["program"], "unknown");
  EXPECT_EQ(unknown["signed_in"], nullptr);
  // Its hashes bridge the gap: before is entry 1's after, and after is the file the outside write
  // left, so the chain still holds.
  EXPECT_EQ(unknown["sha256_before"], entries[0].Sha256After());
  EXPECT_EQ(unknown["sha256_after"], foreignSha);
  ASSERT_EQ(unknown["changes"].size(), 1u);
  EXPECT_EQ(unknown["changes"][0]["kind"], "member-removed");
  EXPECT_EQ(entries[2].object["sha256_before"], foreignSha);
  EXPECT_FALSE(history::CheckChain(entries).firstBroken);
}

// An import of a large file once wrote every change into one line, larger
// than the journal's reader takes: the journal could no longer be read.
TEST_F(HistoryTest, AWriteTooLargeToListIsSummarizedAndTheJournalStaysReadable) {
  // One right more than MaxListedChanges is enough to force a summary.
  const std::int32_t rights = static_cast<std::int32_t>(history::MaxListedChanges) + 1;
  Change([&](TRechteDatei& f) {
    for (std::int32_t right = 0; right < rights; ++right)
      f.AssRightList().AddUsGrRight(true, 3, 5000 + right, "K        ", 7, true);
  });
  Change(Lock);

  const auto entries = Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_FALSE(history::CheckChain(entries).firstBroken);
  const json& changes = entries[0].object["changes"];
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0]["kind"], "changes-summarized");
  EXPECT_EQ(changes[0]["count"], rights);
  // The summary counts the changes per kind instead of listing each one.
  EXPECT_EQ(changes[0]["kinds"], json({{"right-granted", rights}}));
  const std::string text = history::ChangeText(changes[0], [](std::int32_t) { return std::string(); });
  EXPECT_NE(text.find(std::to_string(rights) + " Änderungen"), std::string::npos) << text;
  // It may concern anyone, so no filter hides it.
  EXPECT_TRUE(history::ChangeConcernsUser(changes[0], 2));
  EXPECT_TRUE(history::ChangeConcernsGroup(changes[0], 9));
  EXPECT_TRUE(history::ChangeConcernsClient(changes[0], 3));
  // The versions kept before and after still name every change.
  TRechteDatei before(path), after(path);
  ASSERT_TRUE(history::ReadVersionInto(folder, entries[0].object["version_before"], 0, before));
  ASSERT_TRUE(history::ReadVersionInto(folder, entries[0].VersionAfter(), entries[0].Seq(), after));
  // Reading the kept versions and comparing them again restores the full list that the summary
  // left out.
  EXPECT_EQ(history::DiffRightsFiles(before, after).size(), static_cast<std::size_t>(rights));
}

TEST_F(HistoryTest, AFileCopiedBackByHandKeepsEveryVersionApart) {
  Change(Lock);
  const auto backup = ReadBytes(path);
  Change(Unlock);
  // The copy brings back a version number the history has seen already.
  WriteText(path, std::string(backup.begin(), backup.end()));
  Change(Unlock);

  const auto entries = Entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[2].object["program"], "unknown");
  EXPECT_EQ(entries[2].VersionAfter(), entries[0].VersionAfter());
  EXPECT_EQ(entries[3].VersionAfter(), entries[1].VersionAfter());
  for (const auto& entry : entries) {
    const auto image = history::ReadVersionImage(folder, entry.VersionAfter(), entry.Seq());
    ASSERT_TRUE(image) << entry.Seq();
    EXPECT_EQ(Sha256Hex({image->begin(), image->end()}), entry.Sha256After()) << entry.Seq();
  }
}

TEST_F(HistoryTest, ATornLastLineIsCutAndTheRepairRecorded) {
  Change(Lock);
  const std::string whole = ReadText(folder.Journal());
  // The appended text is 22 bytes with no newline, just like a write that stopped partway through
  // a line.
  WriteText(folder.Journal(), whole + R"({"seq":2,"time":"2026-)");
  Change(Unlock);

  const auto journal = history::ReadJournal(folder.Journal());
  // The next write cuts the partial line, records the cut as its own entry before the user change,
  // and leaves no torn bytes behind.
  EXPECT_EQ(journal.tornBytes, 0u);
  ASSERT_EQ(journal.entries.size(), 3u);
  EXPECT_EQ(journal.entries[1].Changes()[0]["kind"], "journal-repaired");
  EXPECT_EQ(journal.entries[1].Changes()[0]["bytes_cut"], 22);
  EXPECT_EQ(journal.entries[2].Changes()[0]["kind"], "user-changed");
  EXPECT_FALSE(history::CheckChain(journal.entries).firstBroken);
}

TEST_F(HistoryTest, ADamagedJournalRefusesTheWriteAndLeavesTheFile) {
  Change(Lock);
  // This line ends in a newline, so it counts as damage rather than a torn tail, and nothing gets
  // cut.
  WriteText(folder.Journal(), ReadText(folder.Journal()) + "kein JSON\n");
  const auto before = ReadBytes(path);
  TRechteDatei file(path);
  file.Read(true);
  file.SetHistoryWriter(Writer());
  Unlock(file);
  try {
    // Write must throw an EStoreError of kind History before replacing the rights file, so its
    // bytes stay as they were.
    file.Write();
    FAIL() << "written";
  } catch (const base::EStoreError& error) {
    EXPECT_EQ(error.Kind(), base::TErrorKind::History);
  }
  EXPECT_EQ(ReadBytes(path), before);
}

struct TamperCase {
  const char* name;
  std::function<void(std::vector<std::string>&)> tamper;
  // firstBroken counts entries from one in list order; the removal case shows that it is the
  // position, not the seq.
  std::int64_t firstBroken;
};

TEST_F(HistoryTest, TamperingBreaksTheChainAtThatEntry) {
  // Four writes alternate between locking and unlocking, so each one changes something and adds an
  // entry.
  for (int i = 0; i < 4; ++i) Change(i % 2 == 0 ? Lock : Unlock);
  const auto replace = [](std::string& line, const std::string& from, const std::string& to) {
    line.replace(line.find(from), from.size(), to);
  };
  const TamperCase cases[] = {
      {"a value changed", [&](auto& lines) { replace(lines[1], "\"qxr\"", "\"xqr\""); }, 2},
      {"a line removed", [](auto& lines) { lines.erase(lines.begin() + 2); }, 3},
      {"two lines swapped", [](auto& lines) { std::swap(lines[1], lines[2]); }, 2},
      {"a line rehashed after a change",
       [](auto& lines) {
         json object = json::parse(lines[1]);
         object["os_user"] = "mallory";
         object["hash"] = history::EntryHash(object);
         lines[1] = history::CanonicalText(object);
       },
       3},
      {"blanks added", [&](auto& lines) { replace(lines[3], ":", ": "); }, 4},
  };
  std::vector<std::string> original;
  for (const auto& entry : Entries()) original.push_back(entry.line);
  for (const auto& c : cases) {
    auto lines = original;
    c.tamper(lines);
    std::vector<history::TJournalEntry> entries;
    for (const auto& line : lines) entries.push_back(history::ParseEntry(line));
    EXPECT_EQ(history::CheckChain(entries).firstBroken, c.firstBroken) << c.name;
  }
}

TEST_F(HistoryTest, TheTailReaderFindsTheLastEntryBehindLongLines) {
  // Some thousand users added at once make a line far longer than one read.
  Change([](TRechteDatei& f) {
    for (int i = 0; i < 3000; ++i) {
      TFIUser user;
      user.Bez = "Benutzer " + std::to_string(i);
      user.Login = "u" + std::to_string(i);
      f.UserList().AddItem(std::move(user));
    }
  });
  Change(Lock);
  // The tail reader starts from the end of the journal, so it has to step back across the long
  // first line as well as the short last one.
  const auto tail = history::ReadJournalTail(folder.Journal());
  ASSERT_TRUE(tail.last);
  EXPECT_EQ(tail.last->line, Entries().back().line);
  EXPECT_EQ(tail.tornBytes, 0u);
  // This confirms that the first line really is longer than 64 KiB, so the case the test is meant
  // for actually happens.
  EXPECT_GT(Entries()[0].line.size(), 64u * 1024);
}

TEST_F(HistoryTest, PackingKeepsTheNewestVersionUnpackedAndEveryVersionReadable) {
  Change(Lock);
  Change(Unlock);
  Change(Lock);
  // PackOldVersions returns an empty text on success.
  ASSERT_EQ(history::PackOldVersions(path), "");
  const auto entries = Entries();
  const auto newest = folder.FindVersion(entries.back().VersionAfter(), entries.back().Seq());
  ASSERT_TRUE(newest);
  // The newest version stays unpacked while every older one is packed, and all of them still hash
  // to their entry's sha256_after.
  EXPECT_TRUE(newest->ends_with(history::RawVersionSuffix));
  for (const auto& entry : entries) {
    const auto stored = folder.FindVersion(entry.VersionAfter(), entry.Seq());
    ASSERT_TRUE(stored);
    if (&entry != &entries.back()) {
      EXPECT_TRUE(stored->ends_with(history::PackedVersionSuffix)) << *stored;
    }
    const auto image = history::ReadVersionImage(folder, entry.VersionAfter(), entry.Seq());
    ASSERT_TRUE(image);
    EXPECT_EQ(Sha256Hex({image->begin(), image->end()}), entry.Sha256After());
  }
}

// A cap lets older versions go, oldest first, never the newest; the journal keeps every entry.
TEST_F(HistoryTest, ACapLetsOlderVersionsGoButNeverTheJournalNorTheNewest) {
  Change(Lock);
  Change(Unlock);
  Change(Lock);
  const auto entries = Entries();
  // The current file's size stands for the size of one unpacked version.
  const auto versionSize = std::filesystem::file_size(path);
  // Unpacked, the four versions take the same room: a cap of two keeps the newest and the one before.
  const auto now = history::CurrentUtcTime();
  // A cap is {max age in days, max total bytes}, where 0 means no limit. Four versions of equal
  // size against a cap of two go beyond it by two: the file as found, then entry 1's version,
  // oldest first.
  const auto bySize = history::VersionsBeyondCap(folder, entries, {0, 2 * versionSize}, now);
  ASSERT_EQ(bySize.size(), 2u);
  EXPECT_EQ(bySize[1], folder.FindVersion(entries[0].VersionAfter(), entries[0].Seq()));
  EXPECT_EQ(history::VersionsBeyondCap(folder, entries, {1, 0}, now).size(), 0u);
  // DaysBefore with -2 gives a time two days later, at which all three older versions are over a
  // day old and go beyond the cap; the newest is never listed.
  EXPECT_EQ(history::VersionsBeyondCap(folder, entries, {1, 0}, history::DaysBefore(now, -2)).size(), 3u);
  struct TCase {
    const char* keep;       // keep.json; null: none
    std::size_t keptOlder;  // of the three older versions (the file as found and two entries')
  };
  const TCase cases[] = {
      {nullptr, 3}, {"{\"max_age_days\": 30}", 3}, {"{\"max_total_bytes\": 0}", 3}, {"{\"max_total_bytes\": 1}", 0},
      {nullptr, 0},  // what a cap let go does not come back
  };
  for (const TCase& c : cases) {
    // std::filesystem::remove does not throw when the file is missing, so the first round, with no
    // keep file yet, is fine.
    std::filesystem::remove(folder.KeepFile());
    if (c.keep) WriteText(folder.KeepFile(), c.keep);
    ASSERT_EQ(history::PackOldVersions(path), "") << (c.keep ? c.keep : "none");
    // The file as found is stored under seq 0, and the loop leaves out the last entry, whose
    // version is the newest.
    std::size_t kept = folder.FindVersion(entries.front().object["version_before"], 0) ? 1 : 0;
    for (std::size_t i = 0; i + 1 < entries.size(); ++i)
      kept += folder.FindVersion(entries[i].VersionAfter(), entries[i].Seq()) ? 1 : 0;
    EXPECT_EQ(kept, c.keptOlder) << (c.keep ? c.keep : "none");
    EXPECT_TRUE(history::ReadVersionImage(folder, entries.back().VersionAfter(), entries.back().Seq()));
    EXPECT_EQ(Entries().size(), entries.size());
    EXPECT_FALSE(history::CheckChain(Entries()).firstBroken);
  }
}

TEST(HistoryKeep, AgeAndDamagedSettings) {
  // These cases step back across a month end and across a leap day, and a text that is not a time
  // gives an empty result.
  EXPECT_EQ(history::DaysBefore("2026-03-01T10:02:11Z", 1), "2026-02-28T10:02:11Z");
  EXPECT_EQ(history::DaysBefore("2024-03-01T00:00:00Z", 366), "2023-03-01T00:00:00Z");
  EXPECT_EQ(history::DaysBefore("kein Datum", 1), "");
  TempDir dir;
  const std::string path = dir.File("QVRights.qxr");
  const history::THistoryFolder folder{path};
  // The folder has to exist before the keep file can be written into it.
  std::filesystem::create_directories(folder.Folder());
  // An array, a negative age, a text where a number belongs and text that is not JSON are each
  // refused.
  for (const char* damaged : {"[]", "{\"max_age_days\": -1}", "{\"max_total_bytes\": \"viel\"}", "kaputt"}) {
    WriteText(folder.KeepFile(), damaged);
    EXPECT_THROW(history::ReadKeepCap(folder), base::EStoreError) << damaged;
  }
  WriteText(folder.KeepFile(), "{\"max_age_days\": 3650, \"max_total_bytes\": 1000000}");
  const history::TKeepCap cap = history::ReadKeepCap(folder);
  EXPECT_EQ(cap.maxAgeDays, 3650);
  EXPECT_EQ(cap.maxTotalBytes, 1000000u);
}

TEST(HistoryJournal, LinesThatAreNoEntriesAreRefusedWithTheirNumber) {
  // Each line fails in its own way: an array, an entry missing most of its fields, a seq given as
  // text, and JSON that is cut off.
  const char* lines[] = {
      "[]",
      "{\"seq\":1}",
      "{\"seq\":\"1\",\"time\":\"\",\"program\":\"\",\"program_version\":\"\",\"os_user\":\"\",\"computer\":\"\","
      "\"signed_in\":null,\"version_before\":1,\"version_after\":2,\"sha256_before\":\"\",\"sha256_after\":\"\","
      "\"changes\":[],\"prev\":\"\",\"hash\":\"00\"}",
      "{\"a\":",
  };
  for (const char* line : lines) {
    const std::string text = std::string(line) + "\n";
    try {
      history::ParseJournal(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
      ADD_FAILURE() << line;
    } catch (const history::EJournalLineError& error) {
      EXPECT_EQ(error.Line(), 1u) << line;
    }
  }
}

}  // namespace
