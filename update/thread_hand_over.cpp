#include "update/thread_hand_over.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <utility>

namespace update {

namespace {

std::mutex& HandOverMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

// Everything the poster wrote, the queued call's own memory included, is
// ordered before the receiver's first look at it.
void PostToThreadOf(QObject* receiver, std::function<void()> work) {
  const std::lock_guard posting(HandOverMutex());
  QMetaObject::invokeMethod(
      receiver,
      [work = std::move(work)] {
        { const std::lock_guard received(HandOverMutex()); }
        work();
      },
      Qt::QueuedConnection);
}

void RunInThreadOf(QObject* receiver, std::function<void()> work) {
  if (QThread::currentThread() == receiver->thread()) {
    work();
    return;
  }
  // The promise lives only in the posted call, so a call dropped with its
  // receiver breaks it and ends the wait. The work's error is taken out of the
  // shared slot before it is raised, so only this thread holds it afterwards.
  auto done = std::make_shared<std::promise<void>>();
  auto error = std::make_shared<std::exception_ptr>();
  std::future<void> ran = done->get_future();
  PostToThreadOf(receiver, [done, error, work = std::move(work)] {
    try {
      work();
    } catch (...) {
      *error = std::current_exception();
    }
    done->set_value();
  });
  ran.wait();
  if (std::exception_ptr raised = std::exchange(*error, nullptr)) std::rethrow_exception(raised);
}

}  // namespace update
