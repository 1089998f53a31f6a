#pragma once
// Keeps an FTP client's own event handlers and puts them back when it goes,
// on every exit path: whoever redirected them (a thread, a window) may be gone
// by the client's next use.
#include "update/ftp_client.h"

namespace update {

class TSavedFtpHandlers {
 public:
  explicit TSavedFtpHandlers(TQVFtp& ftp) : fFtp(ftp), Events(ftp.Events()) {}
  ~TSavedFtpHandlers() { fFtp.SetEvents(Events); }
  TSavedFtpHandlers(const TSavedFtpHandlers&) = delete;
  TSavedFtpHandlers& operator=(const TSavedFtpHandlers&) = delete;

 private:
  TQVFtp& fFtp;

 public:
  const TFtpEvents Events;
};

}  // namespace update
