// qxr history, diff, restore and --at, run as the built program.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <fstream>

#include "qxr_fixture.h"
#include "rights/history_folder.h"
#include "rights/history_journal.h"
#include "rights/history_recorder.h"

namespace {

using rights::history::TJournalEntry;

// A run whose output is not a JSON object gives an empty object, so lookups give undefined values
// and the expectations fail without crashing.
QJsonObject JsonOf(const QxrRun& run) { return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object(); }

class QxrHistoryTest : public QxrFixture {
 protected:
  // Reads every entry of the journal in the history folder that belongs to the fixture's rights
  // file.
  std::vector<TJournalEntry> Entries() const {
    return rights::history::ReadJournal(rights::history::THistoryFolder(path).Journal()).entries;
  }

  // A write as another writer of the history makes it, in process.
  void WriteAs(const char* program, const std::function<void(rights::TRechteDatei&)>& change) {
    rights::TRechteDatei rightsFile(path);
    rightsFile.Read(true);
    // With a writer identity set, the write goes through the history and is recorded under this
    // program name with signed-in user 1 "Admin". Writes without one are recorded later as program
    // "unknown", as HistoryRecordsAWriteOutsideTheHistoryFirst shows.
    rightsFile.SetHistoryWriter(std::make_shared<const rights::history::TWriterIdentity>(
        rights::history::TWriterIdentity{program, "1", "os", "PC", rights::history::TSignedInUser{1, "Admin"}}));
    change(rightsFile);
    rightsFile.Write();
  }

  // Gives the entries these times and chains them again, as if written then.
  void SetTimes(const std::vector<std::string>& times) {
    // The entries must be read before the journal is removed, because Entries reads them from that
    // file.
    auto entries = Entries();
    std::optional<TJournalEntry> last;
    const std::string journal = rights::history::THistoryFolder(path).Journal();
    // Removing the journal first means the rechained entries replace the old ones rather than
    // following them.
    std::filesystem::remove(journal);
    // Each entry gets times[i] and is appended after the entry returned for the one before it,
    // starting from none. Every hash is therefore recomputed over the new times. times.at throws
    // if fewer times than entries are given.
    for (std::size_t i = 0; i < entries.size(); ++i) {
      auto object = entries[i].object;
      object["time"] = times.at(i);
      last = rights::history::AppendEntry(journal, object, last);
    }
  }

  // Changes the journal's bytes without rechaining, so verification breaks at the edited entry.
  // Lines count from 0, while verify counts entries from 1: ReplaceLine(1, ...) edits the second
  // entry, which verify reports as first_broken 2.
  void ReplaceLine(std::size_t index, const std::string& from, const std::string& to) {
    const std::string journal = rights::history::THistoryFolder(path).Journal();
    std::string text = ReadText(journal);
    std::size_t start = 0;
    // Each pass skips past one newline. If the text has fewer newlines, find gives npos, and npos
    // + 1 wraps to 0, back to the start.
    for (std::size_t i = 0; i < index; ++i) start = text.find('\n', start) + 1;
    // Replaces the first match at or after the line's start, which can lie on a later line. No
    // match at all passes npos, and std::string::replace throws std::out_of_range.
    text.replace(text.find(from, start), from.size(), to);
    // Binary mode keeps the bytes exactly, with no line-ending translation.
    std::ofstream(journal, std::ios::binary | std::ios::trunc) << text;
  }

  static std::string ReadText(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// Two qxr writes add one entry each, recorded as program qxr with a null signed_in. history must
// print German change texts, never the new password. The --json hash must equal the journal's, and
// --user bert must keep one entry.
TEST_F(QxrHistoryTest, EveryWriteCommandAppendsItsEntryAndHistoryShowsItInGerman) {
  ASSERT_EQ(RunQxr({"lock", file, "anna"}).exitCode, 0);
  // passwd reads the new password twice from standard input.
  ASSERT_EQ(RunQxr({"passwd", file, "bert"}, "Neu!Geheim9\nNeu!Geheim9\n").exitCode, 0);
  const auto entries = Entries();
  ASSERT_EQ(entries.size(), 2u);
  for (const auto& entry : entries) {
    EXPECT_EQ(entry.object["program"], "qxr");
    EXPECT_EQ(entry.object["signed_in"], nullptr);
  }

  const QxrRun text = RunQxr({"history", file});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  EXPECT_NE(text.out.find("qxr "), std::string::npos);
  EXPECT_NE(text.out.find("Benutzer 3 „Anna Ärmel“ geändert: gesperrt nein → ja"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Benutzer 4 „Bert“ geändert: Kennwort geändert"), std::string::npos) << text.out;
  EXPECT_EQ(text.out.find("Neu!Geheim9"), std::string::npos);

  const QxrRun json = RunQxr({"history", file, "--json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  const QJsonArray listed = JsonOf(json)["entries"].toArray();
  ASSERT_EQ(listed.size(), 2);
  EXPECT_EQ(listed[1].toObject()["hash"].toString().toStdString(), entries[1].Hash());

  const QxrRun onlyBert = RunQxr({"history", file, "--user", "bert", "--json"});
  EXPECT_EQ(JsonOf(onlyBert)["entries"].toArray().size(), 1);
}

// The in-process write with no history writer removes user 3 from group 1. The next history run
// records it as entry 2 under "unknown" before showing anything, and the chain must still verify.
TEST_F(QxrHistoryTest, HistoryRecordsAWriteOutsideTheHistoryFirst) {
  ASSERT_EQ(RunQxr({"lock", file, "anna"}).exitCode, 0);
  {
    rights::TRechteDatei other(path);  // no history writer: an old copy of the library
    other.Read(true);
    other.AssgnList().DeleteUsFromGrp(3, 1);
    other.Write();
  }
  const QxrRun run = RunQxr({"history", file, "--client", "5"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto entries = Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].object["program"], "unknown");
  EXPECT_EQ(entries[1].Changes()[0]["kind"], "member-removed");
  EXPECT_EQ(RunQxr({"history", file, "--verify"}).exitCode, 0);
}

TEST_F(QxrHistoryTest, VerifyNamesTheFirstBrokenEntry) {
  ASSERT_EQ(RunQxr({"lock", file, "anna"}).exitCode, 0);
  ASSERT_EQ(RunQxr({"unlock", file, "anna"}).exitCode, 0);
  ASSERT_EQ(RunQxr({"lock", file, "anna"}).exitCode, 0);
  // Three commands give three entries: lock, unlock, lock.
  const QxrRun sound = RunQxr({"history", file, "--verify", "--json"});
  EXPECT_EQ(sound.exitCode, 0) << sound.out;
  EXPECT_TRUE(JsonOf(sound)["sound"].toBool());
  EXPECT_TRUE(JsonOf(sound)["first_broken"].isNull());

  // The second entry is the unlock. "true " with its trailing space is as long as "false", so only
  // the content changes, not the line length.
  ReplaceLine(1, "\"locked\",\"new\":false", "\"locked\",\"new\":true ");
  const QxrRun broken = RunQxr({"history", file, "--verify", "--json"});
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_FALSE(JsonOf(broken)["sound"].toBool());
  EXPECT_EQ(JsonOf(broken)["first_broken"].toInt(), 2) << broken.out;
}

// The write with no history writer comes after the only entry. Verify counts it as broken at 2,
// one past the single entry.
TEST_F(QxrHistoryTest, VerifyFindsAFileChangedAfterTheLastEntry) {
  ASSERT_EQ(RunQxr({"lock", file, "anna"}).exitCode, 0);
  {
    rights::TRechteDatei other(path);
    other.Read(true);
    other.SetRightsActive(false);
    other.Write();
  }
  const QxrRun run = RunQxr({"history", file, "--verify", "--json"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(JsonOf(run)["first_broken"].toInt(), 2) << run.out;
}

TEST_F(QxrHistoryTest, AtAnswersFromTheVersionInEffectAndRestoreAppends) {
  // anna gains right 1400 for client 5 in the second write, a month after the first.
  WriteAs("rightsadmin", [](rights::TRechteDatei& f) { f.SetTrustDomainUser(true); });
  WriteAs("rightsadmin",
          [](rights::TRechteDatei& f) { f.AssRightList().AddUsGrRight(true, 3, 1400, "K        ", 5, true); });
  // Places the two writes a month apart, so the --at dates below fall before, between and after
  // them.
  SetTimes({"2026-01-10T12:00:00Z", "2026-02-10T12:00:00Z"});
  // Any "1400" in the JSON output counts as holding the right. The exit code is checked on each
  // call too.
  auto hasRight = [&](const QStringList& extra) {
    const QxrRun run = RunQxr(QStringList{"rights", file, "--user", "anna", "--client", "5", "--json"} + extra);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out.find("1400") != std::string::npos;
  };
  EXPECT_TRUE(hasRight({}));
  EXPECT_FALSE(hasRight({"--at", "2026-01-20"}));
  EXPECT_TRUE(hasRight({"--at", "2026-02-11T00:00"}));
  EXPECT_FALSE(hasRight({"--at", "2026-01-01"}));  // before the history: the file it found
  // The day.month.year form is expected to exit 2, unlike the ISO dates above, which exit 0 inside
  // hasRight.
  EXPECT_EQ(
      RunQxr({"explain", file, "--user", "anna", "--right", "1400", "--client", "5", "--at", "31.01.2026"}).exitCode,
      2);

  // Restoring the version after the first entry appends a third entry rather than rewriting the
  // journal. Its version is one past the second's and it revokes the right. A version the history
  // lacks, 999, exits 1.
  const std::int32_t firstVersion = Entries()[0].VersionAfter();
  const QxrRun restore = RunQxr({"restore", file, "--version", QString::number(firstVersion)});
  ASSERT_EQ(restore.exitCode, 0) << restore.err;
  EXPECT_FALSE(hasRight({}));
  const auto entries = Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[2].object["program"], "qxr");
  EXPECT_EQ(entries[2].VersionAfter(), entries[1].VersionAfter() + 1);
  EXPECT_EQ(entries[2].Changes()[0]["kind"], "right-revoked");
  EXPECT_EQ(RunQxr({"history", file, "--verify"}).exitCode, 0);
  EXPECT_EQ(RunQxr({"restore", file, "--version", "999"}).exitCode, 1);
}

// Only the copy is written, from the image of the edited file2, so the original file keeps the old
// group name and password. diff lists the user change before the group rename and never shows the
// new password.
TEST_F(QxrHistoryTest, DiffShowsTheChangesBetweenTwoFiles) {
  const std::string other = dir.File("neu.qxr");
  {
    rights::TRechteDatei file2(path);
    file2.Read(true);
    file2.GroupList().ItemByID(2)->Bez = "Versand";
    file2.UserList().ItemByID(5)->Passwd = "ganz-geheim";
    rights::TRechteDatei copy(other);
    copy.LoadImage(file2.BuildImage(), true);
    copy.Write();
  }
  const QxrRun text = RunQxr({"diff", file, Q(other)});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  EXPECT_EQ(text.out,
            "Benutzer 5 „Carl“ geändert: Kennwort geändert\nGruppe 2 „Versand“ umbenannt: „Lager“ → „Versand“\n");
  const QxrRun json = RunQxr({"diff", file, Q(other), "--json"});
  const QJsonArray changes = JsonOf(json)["changes"].toArray();
  ASSERT_EQ(changes.size(), 2);
  EXPECT_EQ(changes[1].toObject()["kind"].toString(), "group-renamed");
  EXPECT_EQ(json.out.find("ganz-geheim"), std::string::npos);
}

}  // namespace
