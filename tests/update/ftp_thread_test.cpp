// Transfers on the worker thread: events handled in the caller's thread while
// it keeps handling its own events, aborts from there, errors raised again.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include "update/ftp_fixture.h"
#include "update/ftp_thread.h"
#include "update/update_fixture.h"

namespace {

// Adds a QCoreApplication so that timers and queued calls can run while a transfer is under way.
// QCoreApplication keeps references to argc and argv, so fArgc, fName and fArgv are declared
// before fApplication: they are built first and live as long as it does.
class FtpThreadTest : public FtpClientTest {
 protected:
  int fArgc = 1;
  char fName[16] = "ftp_thread_test";
  char* fArgv[1] = {fName};
  QCoreApplication fApplication{fArgc, fArgv};
};

TEST_F(FtpThreadTest, EventsReachTheCallersThreadWhileItKeepsHandlingEvents) {
  // 200000 bytes, enough for several work events before the final count.
  WriteText(Served("update.bin"), AllBytes(200000));
  StartServer();
  update::TQVFtp ftp;
  Login(ftp);
  // The client is connected before the thread gets it, so the thread works on this open
  // connection.
  ftp.ConnectOnce();
  int eventsElsewhere = 0, workEvents = 0;
  std::int64_t lastCount = 0;
  // Every handler compares its own thread with this one; a call from anywhere else is counted in
  // eventsElsewhere.
  const QThread* caller = QThread::currentThread();
  ftp.SetEvents({
      .OnStatus =
          [&](update::TFtpStatus, const std::string&) {
            if (QThread::currentThread() != caller) ++eventsElsewhere;
          },
      .OnWork =
          [&](update::TWorkMode, std::int64_t count) {
            ++workEvents;
            lastCount = count;
            if (QThread::currentThread() != caller) ++eventsElsewhere;
          },
  });
  bool timerFired = false;
  // A zero-delay timer fires only if the caller's event loop runs. Its flag being set after Get
  // returns shows the caller kept handling its own events during the transfer.
  QTimer::singleShot(0, [&] { timerFired = true; });

  // The existing client is passed in; with nullptr the thread would open its own connection, as
  // the last test shows.
  update::TFtpThread thread(&ftp, update::TQVFTPAccount::facNone, "");
  ASSERT_TRUE(thread.Get("update.bin", fLocal.File("update.bin"), true, false));
  EXPECT_EQ(thread.State(), update::TFtpThread::TThreadFunction::tfFinished);
  EXPECT_EQ(Text(fLocal.File("update.bin")), AllBytes(200000));
  EXPECT_GT(workEvents, 0);
  // The last work event reports the whole file, 200000 bytes.
  EXPECT_EQ(lastCount, 200000);
  EXPECT_EQ(eventsElsewhere, 0);
  EXPECT_TRUE(timerFired);
  // The client's own handlers are back.
  workEvents = 0;
  // Calling the client's handler directly after Get must reach the test's lambda again, so the
  // thread put back the handlers it replaced.
  ftp.Events().OnWork(update::TWorkMode::wmRead, 1);
  EXPECT_EQ(workEvents, 1);
}

TEST_F(FtpThreadTest, AbortFromTheCallerKeepsTheOldFile) {
  {
    // Seeking to (8 << 20) - 1 = 8388607 and writing one byte makes a sparse file of 8388608 bytes
    // without writing 8 MiB of data.
    std::ofstream big(Served("gross.bin"), std::ios::binary);
    big.seekp((8 << 20) - 1);
    big.put('x');
  }
  // The old local copy whose content must survive the abort.
  WriteText(fLocal.File("gross.bin"), "alt");
  StartServer(true, 2 << 20);
  update::TQVFtp ftp;
  Login(ftp);
  ftp.ConnectOnce();
  // The thread is created before SetEvents because the work handler captures it.
  update::TFtpThread thread(&ftp, update::TQVFTPAccount::facNone, "");
  ftp.SetEvents({.OnWork = [&](update::TWorkMode, std::int64_t count) {
    // 512 << 10 = 524288 bytes; once the count passes that, the abort is requested from the
    // handler in the caller's thread.
    if (count > (512 << 10)) thread.SetAbort(true);
  }});
  // An aborted Get returns false rather than throwing.
  EXPECT_FALSE(thread.Get("gross.bin", fLocal.File("gross.bin"), true, false));
  EXPECT_EQ(Text(fLocal.File("gross.bin")), "alt");
  // No partial ".part" file is left next to the target.
  EXPECT_FALSE(std::filesystem::exists(fLocal.File("gross.bin.part")));
}

TEST_F(FtpThreadTest, ErrorsAreRaisedAgainInTheCallerWithTheirPrefix) {
  WriteText(fLocal.File("quelle.bin"), "x");
  StartServer();
  update::TQVFtp ftp;
  Login(ftp);
  ftp.ConnectOnce();
  update::TFtpThread thread(&ftp, update::TQVFTPAccount::facNone, "");
  // Each case holds a call that must throw and the start of the expected message. The message
  // continues after "\r" with the server's reply, whose code starts with 5, a permanent FTP error.
  const struct {
    std::function<void()> Work;
    std::string Prefix;
  } cases[] = {
      {[&] { thread.Get("fehlt.bin", fLocal.File("fehlt.bin"), true, false); },
       "FTP Fehler beim Herunterladen von \"fehlt.bin\"\r5"},
      {[&] { thread.Put(fLocal.File("quelle.bin"), "nicht/da.bin", false, 0); },
       "FTP Fehler beim Hochladen von \"nicht/da.bin\"\r5"},
  };
  for (const auto& item : cases) {
    try {
      item.Work();
      // Reached only when Work returned without throwing; the prefix names the failed case.
      FAIL() << item.Prefix;
    } catch (const update::EFtpError& error) {
      // Only the prefix is compared; the rest of the server's reply is free.
      EXPECT_EQ(std::string(error.what()).substr(0, item.Prefix.size()), item.Prefix) << error.what();
    }
    // After each thrown error the thread's state is tfError.
    EXPECT_EQ(thread.State(), update::TFtpThread::TThreadFunction::tfError);
  }
}

// Without a client the thread connects with the account, creates its start
// folder and closes its connection again.
TEST_F(FtpThreadTest, OwnClientConnectsWithTheAccount) {
  StartServer();
  UpdateSuite suite;
  // The [Updates] section gives the account host, the fixture server's actual port and the
  // credentials used by facUpdates.
  suite.UseUpdateIni("[Update]\r\nHost=127.0.0.1\r\n[Updates]\r\nHost=127.0.0.1\r\nPort=" +
                     std::to_string(fServer->Port()) + "\r\nUsername=updates\r\nPassword=geheim\r\n");
  WriteText(fLocal.File("neu.txt"), "Inhalt");
  // nullptr: no client is passed, so the thread builds its own from the account.
  update::TFtpThread thread(nullptr, update::TQVFTPAccount::facUpdates, "");
  thread.FStartDir = "/Updates/neu";
  ASSERT_TRUE(thread.Put(fLocal.File("neu.txt"), "neu.txt", false, 0));
  // The upload landed in the start folder "Updates/neu", which the thread created.
  EXPECT_EQ(Text(Served("Updates/neu/neu.txt")), "Inhalt");
  // The thread's own connection is closed again after Put.
  EXPECT_FALSE(thread.Ftp().Connected());
}

}  // namespace
