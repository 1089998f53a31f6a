#pragma once
// Keeps an FTP client's own event handlers and puts them back when it goes,
// on every exit path: whoever redirected them (a thread, a window) may be gone
// by the client's next use.
#include "update/ftp_client.h"

namespace update {

class TSavedFtpHandlers {
 public:
  explicit TSavedFtpHandlers(TQVFtp& ftp)
      : fFtp(ftp), Status(ftp.OnStatus), WorkBegin(ftp.OnWorkBegin), Work(ftp.OnWork), WorkEnd(ftp.OnWorkEnd) {}
  ~TSavedFtpHandlers() {
    fFtp.OnStatus = Status;
    fFtp.OnWorkBegin = WorkBegin;
    fFtp.OnWork = Work;
    fFtp.OnWorkEnd = WorkEnd;
  }
  TSavedFtpHandlers(const TSavedFtpHandlers&) = delete;
  TSavedFtpHandlers& operator=(const TSavedFtpHandlers&) = delete;

 private:
  TQVFtp& fFtp;

 public:
  const TFtpStatusEvent Status;
  const TFtpWorkBeginEvent WorkBegin;
  const TFtpWorkEvent Work;
  const TFtpWorkEndEvent WorkEnd;
};

}  // namespace update
