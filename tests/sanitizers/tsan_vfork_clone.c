// Preloaded into the programs of the ThreadSanitizer stage (scripts/test).
// Its clone interceptor takes every clone for a fork; Qt's QProcess starts
// programs with clone(CLONE_VM | CLONE_VFORK), so the child's fork
// bookkeeping lands in the parent's memory, and the parent dies at its next
// thread ("starting new threads after multi-threaded fork") or, told not to,
// stops watching. Such a child only runs until exec while the parent waits:
// its clone goes straight to the C library; every other clone to the runtime.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <sched.h>
#include <stdarg.h>
#include <sys/types.h>

typedef int (*CloneFunction)(int (*)(void*), void*, int, void*, ...);

int clone(int (*function)(void*), void* stack, int flags, void* argument, ...) {
  va_list rest;
  va_start(rest, argument);
  pid_t* parentTid = va_arg(rest, pid_t*);
  void* tls = va_arg(rest, void*);
  pid_t* childTid = va_arg(rest, pid_t*);
  va_end(rest);
  const int vforkLike = (flags & CLONE_VM) && (flags & CLONE_VFORK);
  CloneFunction next = (CloneFunction)dlsym(RTLD_NEXT, "clone");
  if (vforkLike) next = (CloneFunction)dlsym(dlopen("libc.so.6", RTLD_NOLOAD | RTLD_LAZY), "clone");
  return next(function, stack, flags, argument, parentTid, tls, childTid);
}
