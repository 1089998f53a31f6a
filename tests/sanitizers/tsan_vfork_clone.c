// Preloaded into the programs of the ThreadSanitizer stage (scripts/test).
// Its clone interceptor takes every clone for a fork; Qt's QProcess starts
// programs with clone(CLONE_VM | CLONE_VFORK), so the child's fork
// bookkeeping lands in the parent's memory, and the parent dies at its next
// thread ("starting new threads after multi-threaded fork") or, told not to,
// stops watching. Such a child only runs until exec while its parent thread
// waits: its clone goes straight to the C library, and the child runs with
// the runtime's checks off, as it shares the parent thread's state; the parent
// takes them back on when clone returns. Every other clone goes to the runtime.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <sched.h>
#include <stdarg.h>
#include <stddef.h>
#include <sys/types.h>

typedef int (*CloneFunction)(int (*)(void*), void*, int, void*, ...);
typedef void (*IgnoreFunction)(void);
typedef void (*IgnoreSyncFunction)(const char*, int);

struct Unwatched {
  int (*function)(void*);
  void* argument;
  IgnoreFunction ignoreBegin;
  IgnoreSyncFunction ignoreSyncBegin;
};

static int RunUnwatched(void* pointer) {
  const struct Unwatched* child = pointer;
  child->ignoreBegin();
  child->ignoreSyncBegin(__FILE__, __LINE__);
  return child->function(child->argument);
}

int clone(int (*function)(void*), void* stack, int flags, void* argument, ...) {
  va_list rest;
  va_start(rest, argument);
  pid_t* parentTid = va_arg(rest, pid_t*);
  void* tls = va_arg(rest, void*);
  pid_t* childTid = va_arg(rest, pid_t*);
  va_end(rest);
  const CloneFunction runtimeClone = (CloneFunction)dlsym(RTLD_NEXT, "clone");
  const IgnoreFunction ignoreBegin = (IgnoreFunction)dlsym(RTLD_DEFAULT, "__tsan_ignore_thread_begin");
  const IgnoreFunction ignoreEnd = (IgnoreFunction)dlsym(RTLD_DEFAULT, "__tsan_ignore_thread_end");
  const IgnoreSyncFunction syncBegin = (IgnoreSyncFunction)dlsym(RTLD_DEFAULT, "AnnotateIgnoreSyncBegin");
  const IgnoreSyncFunction syncEnd = (IgnoreSyncFunction)dlsym(RTLD_DEFAULT, "AnnotateIgnoreSyncEnd");
  const int vforkLike = (flags & CLONE_VM) && (flags & CLONE_VFORK);
  if (!vforkLike || !ignoreBegin || !ignoreEnd || !syncBegin || !syncEnd)
    return runtimeClone(function, stack, flags, argument, parentTid, tls, childTid);
  const CloneFunction libcClone = (CloneFunction)dlsym(dlopen("libc.so.6", RTLD_NOLOAD | RTLD_LAZY), "clone");
  struct Unwatched child = {function, argument, ignoreBegin, syncBegin};
  const int pid = libcClone(RunUnwatched, stack, flags, &child, parentTid, tls, childTid);
  if (pid > 0) {
    syncEnd(__FILE__, __LINE__);
    ignoreEnd();
  }
  return pid;
}
