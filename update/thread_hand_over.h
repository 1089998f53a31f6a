#pragma once
// Work handed from a worker thread to the thread a QObject lives in, through
// Qt's event queue. Qt's queue and wait are not built with ThreadSanitizer,
// which then takes every hand-over for a race: a std::mutex held while the
// work is posted and taken before it runs, and a std::promise for the wait,
// give the same ordering where it sees it.
#include <functional>

class QObject;

namespace update {

// Queues work to run in receiver's thread and returns at once; dropped when
// the receiver is deleted first.
void PostToThreadOf(QObject* receiver, std::function<void()> work);

// Runs work in receiver's thread and returns once it ran, directly when that
// is the calling thread. What work throws is raised again here; nothing is
// raised when the receiver was deleted before the work could run.
void RunInThreadOf(QObject* receiver, std::function<void()> work);

}  // namespace update
