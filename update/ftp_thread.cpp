/*
 * Runs one listing, download or upload of a TQVFtp, either through TCallMethodeThread or, with
 * FIsStartInThread, directly in the caller. Get, Put and List store their arguments in fields and
 * call Run. Run resets the results, sets the client's four events to wrappers that run the saved
 * handlers in the caller's thread, and starts Work. Work connects if needed, calls DoTransfer,
 * closes a connection it opened itself, and keeps any error as an EFtpError for Run to raise
 * again. State lets the caller watch for tfFinished or tfError meanwhile.
 */
#include "update/ftp_thread.h"

#include <algorithm>

#include <istream>
#include <ostream>

#include "update/call_methode_thread.h"
#include "update/saved_ftp_handlers.h"
#include "update/thread_hand_over.h"

namespace update {

// Only a null ftp makes the thread create and own a client. fInternalFtp is declared before fFtp,
// so it already exists when fFtp takes its address.
TFtpThread::TFtpThread(TQVFtp* ftp, TQVFTPAccount account, std::string clientNr)
    : fInternalFtp(ftp ? nullptr : std::make_unique<TQVFtp>()),
      fFtp(ftp ? ftp : fInternalFtp.get()),
      fAccount(account),
      fClientNr(std::move(clientNr)) {}

TFtpThread::~TFtpThread() = default;

template <typename Event>
Event TFtpThread::HandedToCaller(const Event& handler) {
  // An empty handler stays empty, and working in the caller's thread needs no hand-over.
  if (!handler || FIsStartInThread) return handler;
  // The worker waits until the caller's thread has handled the event.
  return [this, handler](auto... args) { RunInThreadOf(this, [&] { handler(args...); }); };
}

bool TFtpThread::Get(const std::string& sourceFile, const std::string& destFile, bool canOverwrite, bool resume) {
  fSourceFile = sourceFile;
  fDestFile = destFile;
  // A null fDestStream makes DoTransfer use the file form; the Put overloads clear fSourceStream
  // or fSourceFile the same way.
  fDestStream = nullptr;
  fCanOverwrite = canOverwrite;
  fResume = resume;
  return Run(TThreadFunction::tfGet);
}

bool TFtpThread::Get(const std::string& sourceFile, std::ostream& destStream, bool resume) {
  fSourceFile = sourceFile;
  fDestFile.clear();
  fDestStream = &destStream;
  fResume = resume;
  return Run(TThreadFunction::tfGet);
}

bool TFtpThread::Put(const std::string& sourceFile, const std::string& destFile, bool append, std::int64_t startPos) {
  fSourceFile = sourceFile;
  fSourceStream = nullptr;
  fDestFile = destFile;
  fAppend = append;
  fStartPos = startPos;
  return Run(TThreadFunction::tfPut);
}

bool TFtpThread::Put(std::istream& sourceStream, const std::string& destFile, bool append, std::int64_t startPos) {
  fSourceFile.clear();
  fSourceStream = &sourceStream;
  fDestFile = destFile;
  fAppend = append;
  fStartPos = startPos;
  return Run(TThreadFunction::tfPut);
}

void TFtpThread::List() { Run(TThreadFunction::tfList); }

void TFtpThread::SetAbort(bool abort) {
  fAbort = abort;
  // The client is told to abort at once, so a transfer in progress stops; the next Run resets
  // fAbort.
  if (abort) fFtp->Abort();
}

bool TFtpThread::Run(TThreadFunction function) {
  fWork = function;
  fThreadFunction = function;
  // Results of an earlier run are cleared before this one starts.
  fFatalException = nullptr;
  fCompleted = false;
  fAbort = false;
  {
    const TSavedFtpHandlers saved(*fFtp);
    fFtp->SetEvents({HandedToCaller(saved.Events.OnStatus), HandedToCaller(saved.Events.OnWorkBegin),
                     HandedToCaller(saved.Events.OnWork), HandedToCaller(saved.Events.OnWorkEnd)});
    if (FIsStartInThread)
      Work();
    else
      TCallMethodeThread::Run([this] { Work(); });
  }
  // The worker's error is raised here in the caller's thread; otherwise fCompleted tells whether
  // the transfer went through.
  if (fFatalException) std::rethrow_exception(fFatalException);
  return fCompleted;
}

void TFtpThread::Work() {
  try {
    bool ownConnection = false;
    // An existing connection is used as it is. A new one first gets the client number and account,
    // and after connecting it moves to FStartDir.
    if (!fFtp->Connected()) {
      fFtp->SetClientNr(fClientNr);
      fFtp->SetAccount(fAccount);
      fFtp->Connect();
      ownConnection = true;
      if (!FStartDir.empty()) fFtp->ChangedToDir(FStartDir, true, true);
    }
    try {
      DoTransfer();
    } catch (...) {
      // The connection opened here is closed before the error goes on, so it never outlives the
      // failure.
      if (ownConnection) fFtp->Disconnect();
      throw;
    }
    if (ownConnection) fFtp->Disconnect();
    fThreadFunction = TThreadFunction::tfFinished;
  } catch (const std::exception& error) {
    std::string prefix;
    // Only transfers get the file named in the message, ended by CR. The reply code and network
    // flag come from an EFtpError and are 0 and false for other errors.
    if (fWork == TThreadFunction::tfPut) prefix = "FTP Fehler beim Hochladen von \"" + fDestFile + "\"\r";
    if (fWork == TThreadFunction::tfGet) prefix = "FTP Fehler beim Herunterladen von \"" + fSourceFile + "\"\r";
    const auto* ftpError = dynamic_cast<const EFtpError*>(&error);
    fFatalException = std::make_exception_ptr(EFtpError(prefix + error.what(), ftpError ? ftpError->ReplyCode() : 0,
                                                        ftpError && ftpError->NetworkError(), ErrorDetail(error)));
    fThreadFunction = TThreadFunction::tfError;
  }
}

void TFtpThread::DoTransfer() {
  switch (fWork) {
    case TThreadFunction::tfList:
      fFtp->List();
      fCompleted = true;
      break;
    case TThreadFunction::tfGet:
      if (fDestStream) {
        // A stream download resumes at the stream's write position; tellp's -1 on failure becomes
        // 0.
        const std::int64_t resumeFrom = fResume ? std::max<std::int64_t>(0, fDestStream->tellp()) : 0;
        fCompleted = fFtp->Get(fSourceFile, *fDestStream, resumeFrom);
      } else {
        fCompleted = fFtp->GetFile(fSourceFile, fDestFile, fCanOverwrite, fResume);
      }
      break;
    case TThreadFunction::tfPut:
      if (fSourceStream) {
        // The source stream is placed at fStartPos before the upload reads it.
        fSourceStream->seekg(fStartPos);
        fCompleted = fFtp->PutThroughPart(*fSourceStream, fDestFile, fAppend);
      } else {
        fCompleted = fFtp->PutFile(fSourceFile, fDestFile, fAppend, fStartPos);
      }
      break;
    default:
      break;
  }
}

}  // namespace update
