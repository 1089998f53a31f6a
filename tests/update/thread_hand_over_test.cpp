// Work handed from a worker to the thread of a QObject: it runs there, the
// worker waits for it and gets its error; in that thread itself it runs at once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include "update/thread_hand_over.h"

namespace {

class ThreadHandOverTest : public testing::Test {
 protected:
  // Runs worker on its own thread while this thread handles events, until it ends.
  template <class Worker>
  void WhileHandlingEvents(Worker worker) {
    std::atomic<bool> finished{false};
    std::thread thread([&] {
      worker();
      finished.store(true);
    });
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (finished.load()) loop.quit();
    });
    poll.start(1);
    loop.exec();
    thread.join();
  }

  int fArgc = 1;
  char fName[24] = "thread_hand_over_test";
  char* fArgv[1] = {fName};
  QCoreApplication fApplication{fArgc, fArgv};
  QObject fReceiver;
};

TEST_F(ThreadHandOverTest, WorkRunsInTheReceiversThreadAndTheWorkerWaitsForIt) {
  const QThread* receiverThread = QThread::currentThread();
  const QThread* ranIn = nullptr;
  bool ranBeforeReturn = false;
  WhileHandlingEvents([&] {
    update::RunInThreadOf(&fReceiver, [&] { ranIn = QThread::currentThread(); });
    ranBeforeReturn = ranIn != nullptr;
  });
  EXPECT_EQ(ranIn, receiverThread);
  EXPECT_TRUE(ranBeforeReturn);
}

TEST_F(ThreadHandOverTest, TheWorksErrorIsRaisedInTheWorker) {
  std::string caught;
  WhileHandlingEvents([&] {
    try {
      update::RunInThreadOf(&fReceiver, [] { throw std::runtime_error("Verbindung unterbrochen"); });
    } catch (const std::runtime_error& error) {
      caught = error.what();
    }
  });
  EXPECT_EQ(caught, "Verbindung unterbrochen");
}

TEST_F(ThreadHandOverTest, InTheReceiversThreadWorkRunsAtOnceOrIsQueued) {
  bool ran = false;
  update::RunInThreadOf(&fReceiver, [&] { ran = true; });
  EXPECT_TRUE(ran);

  bool posted = false;
  update::PostToThreadOf(&fReceiver, [&] { posted = true; });
  EXPECT_FALSE(posted);
  QCoreApplication::processEvents();
  EXPECT_TRUE(posted);
}

}  // namespace
