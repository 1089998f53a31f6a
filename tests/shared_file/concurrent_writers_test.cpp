// Real processes writing one rights file at once: qxr passwd, qxr lock/unlock
// and a suite program changing a password through the library it keeps
// loaded. QXR_STRESS_ROUNDS sets the rounds (scripts/stress runs many).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <thread>

#include "base/file_io.h"
#include "base/crypto.h"
#include "rights/history_folder.h"
#include "rights/history_journal.h"
#include "rights/history_recorder.h"
#include "rights/rechte_datei.h"
#include "support/temp_dir.h"

namespace {

int Rounds(int ciDefault) {
  const char* value = std::getenv("QXR_STRESS_ROUNDS");
  return value != nullptr ? std::max(1, std::atoi(value)) : ciDefault;
}

// Exit code of a finished program; -1 when it did not end normally.
int RunProgram(const QString& program, const QStringList& arguments, const QByteArray& input = {},
               QByteArray* output = nullptr) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForStarted()) return -1;
  process.write(input);
  process.closeWriteChannel();
  if (!process.waitForFinished(120'000)) return -1;
  if (output != nullptr) *output = process.readAllStandardOutput();
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

class SharedFile : public ::testing::Test {
 protected:
  // Users 3 anna ("a0"), 4 bert ("b0"), 5 carl (unlocked); extra users make the file larger.
  void Create(int extraUsers) {
    rights::TRechteDatei file(path);
    file.CreateStdUsers("Geheim!1");
    for (const auto& [login, password] : {std::pair{"anna", "a0"}, {"bert", "b0"}, {"carl", "c0"}})
      AddUser(file, login, password);
    for (int i = 0; i < extraUsers; ++i) AddUser(file, "user" + std::to_string(i), "x");
    file.Write();
    startVersion = file.RFHeader().Version;
  }

  static void AddUser(rights::TRechteDatei& file, const std::string& login, const std::string& password) {
    rights::TFIUser user;
    user.Bez = login;
    user.Login = login;
    user.Passwd = password;
    file.UserList().AddItem(std::move(user));
  }

  // A write as qxr makes it, recorded in the history: user 3's password.
  void WriteAsQxr(const std::string& password) const {
    rights::TRechteDatei file = Load();
    file.SetHistoryWriter(std::make_shared<const rights::history::TWriterIdentity>(
        rights::history::TWriterIdentity{"qxr", "", "", "", std::nullopt}));
    file.ApplyAndWrite([&password](rights::TRechteDatei& current) {
      current.UserList().ItemByID(3)->Passwd = password;
      return true;
    });
  }

  rights::TRechteDatei Load() const {
    rights::TRechteDatei file(path);
    EXPECT_TRUE(file.Read(true));
    return file;
  }

  std::vector<std::string> TemporaryFiles() const {
    std::vector<std::string> found;
    for (const auto& name : dir.Entries())
      if (base::IsTemporaryFileOf(path, name)) found.push_back(name);
    return found;
  }

  // The journal after the writers: sound, no torn line, each entry taking the
  // file on from the one before to the file as it is, one entry per write
  // (a write whose line a kill prevented is the next writer's "unknown" one).
  // Answers the entries per program.
  std::map<std::string, int> CheckJournal() const {
    const auto journal = rights::history::ReadJournal(rights::history::THistoryFolder(path).Journal());
    EXPECT_EQ(journal.tornBytes, 0u);
    const auto check = rights::history::CheckChain(journal.entries);
    EXPECT_FALSE(check.firstBroken) << check.message;
    std::map<std::string, int> programs;
    int writes = 0;
    for (std::size_t i = 0; i < journal.entries.size(); ++i) {
      const auto& entry = journal.entries[i];
      const bool repair = entry.Changes().size() == 1 && entry.Changes()[0]["kind"] == "journal-repaired";
      if (i > 0) {
        EXPECT_EQ(entry.object["sha256_before"], journal.entries[i - 1].Sha256After()) << entry.line;
      }
      if (!repair) ++writes;
      ++programs[repair ? "repair" : entry.object["program"].get<std::string>()];
    }
    const auto image = base::ReadWholeFile(path);
    EXPECT_EQ(journal.entries.back().Sha256After(), base::HexText(base::Sha256Of(image->bytes)));
    EXPECT_EQ(writes, Load().RFHeader().Version - startVersion);
    return programs;
  }

  TempDir dir;
  std::string path = dir.File("QVRights.qxr");
  QString pathArgument = QString::fromStdString(path);  // path, for the programs started
  std::int32_t startVersion = 0;
};

}  // namespace

TEST_F(SharedFile, ThreeWritersAtOnceLoseNoChange) {
  Create(0);
  const int rounds = Rounds(20);
  QProcess library;
  library.start(QStringLiteral(PASSWORD_WRITER), {pathArgument, "4", QString::number(rounds), "b"});
  ASSERT_TRUE(library.waitForStarted());
  int passwdFailures = 0;
  int lockFailures = 0;
  std::thread passwd([&] {
    for (int i = 1; i <= rounds; ++i)
      if (RunProgram(QStringLiteral(QXR_BINARY), {"passwd", pathArgument, "anna"},
                     "a" + QByteArray::number(i) + "\n") != 0)
        ++passwdFailures;
  });
  std::thread lock([&] {
    for (int i = 1; i <= rounds; ++i)
      if (RunProgram(QStringLiteral(QXR_BINARY), {i % 2 == 1 ? "lock" : "unlock", pathArgument, "carl"}) != 0)
        ++lockFailures;
  });
  passwd.join();
  lock.join();
  ASSERT_TRUE(library.waitForFinished(120'000));
  const QByteArray report = library.readAllStandardOutput().trimmed();

  const rights::TRechteDatei result = Load();
  EXPECT_EQ(passwdFailures, 0);
  EXPECT_EQ(lockFailures, 0);
  EXPECT_EQ(report.toStdString(), "changed=" + std::to_string(rounds) + " failed=0")
      << library.readAllStandardError().toStdString();
  EXPECT_EQ(result.UserList().ItemByID(3)->Passwd, "a" + std::to_string(rounds));
  EXPECT_EQ(result.UserList().ItemByID(4)->Passwd, "b" + std::to_string(rounds));
  EXPECT_EQ(result.UserList().ItemByID(5)->Locked, rounds % 2 == 1);
  // Every write counts once: a write from an old copy would repeat a number.
  EXPECT_EQ(result.RFHeader().Version, startVersion + 3 * rounds);
  const auto programs = CheckJournal();
  EXPECT_EQ(programs, (std::map<std::string, int>{{"qxr", 2 * rounds}, {"rightsquery", rounds}}));
  std::printf("writers: %d rounds x 3 writers, %d writes expected, version grew by %d\n", rounds, 3 * rounds,
              result.RFHeader().Version - startVersion);
}

TEST_F(SharedFile, AKilledWriterLeavesTheOldOrTheNewFileAndNoTemporaryFile) {
  Create(20'000);  // a write of about a megabyte: long enough to be hit
  // The history begins before the first kill: a change made before the
  // journal has a line is where the history starts, not an entry of it.
  WriteAsQxr("first");
  const int rounds = Rounds(15);
  std::mt19937 random(12345);
  int killedInWindow = 0;
  for (int round = 0; round < rounds; ++round) {
    QProcess writer;
    writer.start(QStringLiteral(PASSWORD_WRITER), {pathArgument, "4", "0", "b"});
    ASSERT_TRUE(writer.waitForStarted());
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(30, 300)(random)));
    ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
    writer.waitForFinished();
    if (!TemporaryFiles().empty()) ++killedInWindow;

    rights::TRechteDatei after(path);
    ASSERT_TRUE(after.Read(true)) << "round " << round;  // throws when damaged
    const std::string password = after.UserList().ItemByID(4)->Passwd;
    ASSERT_TRUE(password == "b0" || password == "b1") << password;

    WriteAsQxr("next");
    ASSERT_TRUE(TemporaryFiles().empty()) << "round " << round;
  }
  const auto programs = CheckJournal();
  std::printf("kills: %d rounds, %d inside the write window; journal: %d library, %d unknown, %d repaired\n", rounds,
              killedInWindow, programs.count("rightsquery") ? programs.at("rightsquery") : 0,
              programs.count("unknown") ? programs.at("unknown") : 0,
              programs.count("repair") ? programs.at("repair") : 0);
}
