/*
 * Drives an FTP client on top of TCurlSession. TQVFtp tracks the current folder itself in fDir and
 * fAbsolute and sends each operation as requests whose URL carries the full path, so no command
 * depends on the server's working folder. ConnectOnce must come first: it builds the login,
 * possibly through an FTP proxy via FtpLoginPlan, and learns from FEAT whether MLSD listings are
 * used. A folder listing is cached in fListing until a folder change, transfer, delete or rename
 * drops it. Whole-file transfers go through a name ending in kPartSuffix, which gets the final
 * name on success.
 */
#include "update/ftp_client.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "base/codepage.h"
#include "update/error_texts.h"
#include "update/ftp_list_parser.h"
#include "update/ftp_proxy_login.h"

namespace update {
namespace {

// A listing larger than this is not a plausible answer of an update server.
constexpr std::size_t kMaxListingBytes = 32u << 20;

// The year is handed to ParseFtpListing together with the listing text.
int CurrentYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return local.tm_year + 1900;
}

// FEAT lists its features on indented lines, so a line counts only when "MLST" follows leading
// spaces: " MLST type*;size*;" offers it, "211-Features:" does not.
bool OffersMlsd(const std::vector<std::string>& replyLines) {
  for (const auto& line : replyLines) {
    const auto start = line.find_first_not_of(' ');
    if (start != std::string::npos && start > 0 && base::SameTextIgnoringCase(line.substr(start, 4), "MLST"))
      return true;
  }
  return false;
}

// The text of the 220 reply that opens a login, on one line and without control characters.
std::string Greeting(const std::vector<std::string>& replyLines) {
  std::string text;
  for (const auto& line : replyLines) {
    // A line is coded when it starts with "220 " or "220-"; uncoded lines are kept only as the
    // continuation of a reply already started.
    const bool coded = line.size() >= 4 && line.compare(0, 3, "220") == 0 && (line[3] == ' ' || line[3] == '-');
    // If the first reply line is not a 220 line, the greeting stays empty.
    if (!coded && text.empty()) break;
    std::string part = coded ? line.substr(4) : line;
    for (char& c : part)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    text += (text.empty() ? "" : " ") + part;
    // Example: {"220-Welcome", "to the server", "220 Ready", "331 ..."} gives "Welcome to the
    // server Ready" and stops before the 331.
    if (coded && line[3] == ' ') break;
  }
  return text;
}

bool StartsAtRoot(const std::string& path) { return !path.empty() && (path[0] == '/' || path[0] == '\\'); }

bool HasText(const std::string& text) { return text.find_first_not_of(" \t\r\n") != std::string::npos; }

// The names of an NLST answer, without folder parts, "." and "..".
std::vector<std::string> NameLines(const std::string& text) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string name = text.substr(start, end - start);
    start = end + 1;
    while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
    // A name sent with its folder, such as "pub/a.zip\r", becomes "a.zip".
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
    if (!name.empty() && name != "." && name != "..") names.push_back(std::move(name));
  }
  return names;
}

// "213 119" → "119"; empty unless the reply is 213.
std::string ReplyValue(const std::string& reply) {
  // The value is also empty for a reply shorter than five characters, such as "213 ".
  if (reply.size() < 5 || reply.compare(0, 4, "213 ") != 0) return {};
  std::string value = reply.substr(4);
  while (!value.empty() && value.back() == ' ') value.pop_back();
  return value;
}

EFtpError LocalFileError(const std::string& text) { return EFtpError(text, 0, false); }

}  // namespace

// Both slash kinds separate, empty parts are skipped, and "." and ".." are kept: "/a//b\c" gives
// {"a", "b", "c"}. The appended slash flushes the last part.
std::vector<std::string> SplitFtpPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (const char c : path + "/") {
    if (c != '/' && c != '\\') {
      part += c;
    } else if (!part.empty()) {
      parts.push_back(part);
      part.clear();
    }
  }
  return parts;
}

void TQVFtp::Status(TFtpStatus status, const std::string& text) const {
  if (fEvents.OnStatus) fEvents.OnStatus(status, text);
}

TCurlFtpRequest TQVFtp::FolderRequest(const std::vector<std::string>& folder) const {
  TCurlFtpRequest request;
  request.Path = folder;
  request.Absolute = fAbsolute;
  return request;
}

// File requests always name a file inside the current folder fDir.
TCurlFtpRequest TQVFtp::FileRequest(const std::string& name) const {
  TCurlFtpRequest request = FolderRequest(fDir);
  request.Path.push_back(name);
  request.IsFolder = false;
  return request;
}

bool TQVFtp::Run(const TCurlFtpRequest& request) {
  // An abort belongs to the operation it was meant for: a late one must not fail the next.
  fSession.ClearAbort();
  // libcurl may have dropped the connection after an abort or error; a new
  // one would only be logged in at the proxy.
  if (fReloginNeeded) Login();
  // Login clears fReloginNeeded before its own Run, so the nested call does not log in again.
  try {
    if (!fSession.Perform(fLoginTarget, request)) {
      // A new login is needed only when fAfterLogin holds proxy commands that a fresh connection
      // would have to repeat.
      fReloginNeeded = !fAfterLogin.empty();
      // Transfers report an abort as false; every other request turns it into an error.
      if (request.Receive || request.Send) return false;
      throw EFtpError("Vorgang abgebrochen.", 0, false);
    }
    return true;
  } catch (const EFtpError& error) {
    fReloginNeeded = !fAfterLogin.empty();
    // A network error means the connection is gone, so the client no longer counts as connected.
    if (error.NetworkError()) fConnected = false;
    throw;
  }
}

void TQVFtp::Login() {
  fReloginNeeded = false;
  // Closing first drops any connection still open, so the request below logs in afresh; its quote
  // commands run right after the login.
  fSession.Close();
  TCurlFtpRequest request;
  request.NoBody = true;
  request.Quote = fAfterLogin;
  request.Quote.emplace_back("*FEAT");  // "*": a server without FEAT is no error
  Run(request);
}

void TQVFtp::ConnectOnce() {
  Disconnect();
  Status(TFtpStatus::ftpConnecting, "Verbinde mit " + fTarget.Host);
  // The plan can replace host, port and credentials with those of an FTP proxy, and it adds the
  // commands to send after login.
  const TFtpLoginPlan plan = FtpLoginPlan(fFtpProxy, fTarget.Host, fTarget.Port, fTarget.Username, fTarget.Password);
  fLoginTarget = fTarget;
  fLoginTarget.Host = plan.Host;
  fLoginTarget.Port = plan.Port;
  fLoginTarget.Username = plan.Username;
  fLoginTarget.Password = plan.Password;
  fAfterLogin = plan.AfterLogin;
  try {
    Login();
  } catch (const EFtpError& error) {
    Disconnect();
    Status(TFtpStatus::ftpAborted, error.what());
    throw;
  }
  // Both read the replies of the login request, which include the greeting and the FEAT answer.
  fMlsd = OffersMlsd(fSession.ReplyLines());
  SetGreeting(Greeting(fSession.ReplyLines()));
  // fConnected becomes true only after a successful login.
  fConnected = true;
  Status(TFtpStatus::ftpConnected, "Verbunden.");
}

void TQVFtp::Disconnect() {
  const bool wasConnected = fConnected;
  fSession.Close();
  fConnected = false;
  fReloginNeeded = false;
  fMlsd = false;
  fAbsolute = false;
  fDir.clear();
  fListing.clear();
  fHasListing = false;
  SetGreeting({});
  // The status is reported only if the client was connected, so a failed connect gives no
  // disconnected status.
  if (wasConnected) Status(TFtpStatus::ftpDisconnected, "Verbindung getrennt.");
}

std::string TQVFtp::TakeGreeting() {
  // Both greeting accessors hold fGreetingMutex; TakeGreeting hands the text out once and leaves
  // it empty.
  const std::lock_guard lock(fGreetingMutex);
  return std::exchange(fGreeting, std::string());
}

void TQVFtp::SetGreeting(std::string greeting) {
  const std::lock_guard lock(fGreetingMutex);
  fGreeting = std::move(greeting);
}

std::string TQVFtp::CurrentDir() const {
  // Example: absolute {"pub", "x"} gives "/pub/x", relative gives "pub/x", and the login folder
  // gives "".
  std::string dir = fAbsolute ? "/" : "";
  for (std::size_t i = 0; i < fDir.size(); ++i) dir += (i > 0 ? "/" : "") + fDir[i];
  return dir;
}

void TQVFtp::ChangeDir(const std::string& dir) {
  // Once absolute, the path stays absolute; a leading slash starts from the root with no parts.
  const bool absolute = StartsAtRoot(dir) || fAbsolute;
  std::vector<std::string> target = StartsAtRoot(dir) ? std::vector<std::string>{} : fDir;
  for (const auto& part : SplitFtpPath(dir)) {
    // ".." removes the last part. Above the start it is dropped for absolute paths and kept for
    // relative ones, so fDir {"a"} with "../../b" becomes {"..", "b"}.
    if (part == "..") {
      if (!target.empty() && target.back() != "..")
        target.pop_back();
      else if (!absolute)
        target.push_back(part);
    } else if (part != ".") {
      target.push_back(part);
    }
  }
  TCurlFtpRequest request;
  request.Path = target;
  request.Absolute = absolute;
  request.NoBody = true;
  // Run raises when the server cannot change into the folder; fDir, fAbsolute and the cached
  // listing change only after it succeeds.
  Run(request);
  fAbsolute = absolute;
  fDir = std::move(target);
  fListing.clear();
  fHasListing = false;
}

void TQVFtp::ChangeDirUp() { ChangeDir(".."); }

bool TQVFtp::ChangedToDir(const std::string& dir, bool canCreate, bool raise) {
  try {
    // The folder is entered one part at a time, so the failing part is known and can be created.
    if (StartsAtRoot(dir)) ChangeDir("/");
    for (const auto& part : SplitFtpPath(dir)) {
      try {
        ChangeDir(part);
      } catch (const EFtpError& error) {
        // A network error is never answered by creating the folder.
        if (!canCreate || error.NetworkError()) throw;
        TCurlFtpRequest request = FolderRequest(fDir);
        request.Path.push_back(part);
        request.NoBody = true;
        request.CreateMissingFolders = true;
        try {
          Run(request);
        } catch (const EFtpError& createError) {
          // The "\r" separates the German message from the server's reason.
          throw EFtpError("Verzeichnis \"" + part + "\" konnte nicht angelegt werden!\r" + createError.what(),
                          createError.ReplyCode(), createError.NetworkError(), createError.Detail());
        }
        // The created folder becomes current without another change request.
        fDir.push_back(part);
      }
    }
    return true;
  } catch (const EFtpError&) {
    // With raise false, any error gives false, and fDir stays at the last folder reached.
    if (raise) throw;
    return false;
  }
}

bool TQVFtp::DirExists(const std::string& dir) {
  const auto savedDir = fDir;
  const bool savedAbsolute = fAbsolute;
  try {
    ChangeDir(dir);
  } catch (const EFtpError& error) {
    // Only a network error is passed on; any other refusal means the folder is missing.
    if (error.NetworkError()) throw;
    return false;
  }
  // On success the former folder is restored, but the cached listing stays dropped; a failed
  // ChangeDir has left the folder unchanged anyway.
  fDir = savedDir;
  fAbsolute = savedAbsolute;
  return true;
}

std::string TQVFtp::ListFolder(const std::vector<std::string>& folder, const std::string& command) {
  std::string text;
  bool tooLarge = false;
  TCurlFtpRequest request = FolderRequest(folder);
  request.CustomCommand = command;
  request.Receive = [&](const char* data, std::size_t size) {
    // Returning false above kMaxListingBytes (32 MiB) makes libcurl fail with a write error, which
    // the catch below replaces with the size message.
    tooLarge = text.size() + size > kMaxListingBytes;
    if (!tooLarge) text.append(data, size);
    return !tooLarge;
  };
  try {
    // Run returns false here only after an abort, since the request has a Receive.
    if (!Run(request)) throw EFtpError("Vorgang abgebrochen.", 0, false);
  } catch (const EFtpError&) {
    if (tooLarge) throw EFtpError("Die Verzeichnisliste des Servers ist zu groß.", 0, false);
    throw;
  }
  return text;
}

void TQVFtp::List(const TFtpNameFilter& wanted) {
  // An empty command lets libcurl send its default listing command for the folder URL.
  const std::string text = ListFolder(fDir, fMlsd ? "MLSD" : "");
  fListing = ParseFtpListing(text, fMlsd, CurrentYear());
  // A folder with entries in a form we cannot read must not look empty.
  if (fListing.empty() && !fMlsd && HasText(text)) fListing = ListByNames(wanted);
  fHasListing = true;
}

// Fallback for listings the parser cannot read: NLST gives the names, and each wanted name then
// costs one more request.
TQVFtpFileList TQVFtp::ListByNames(const TFtpNameFilter& wanted) {
  TQVFtpFileList list;
  for (const std::string& name : NameLines(ListFolder(fDir, "NLST")))
    if (!wanted || wanted(name)) list.push_back(NamedItem(name));
  return list;
}

std::unique_ptr<TFtpFileListItem> TQVFtp::NamedItem(const std::string& name) {
  TCurlFtpRequest request = FolderRequest(fDir);
  request.NoBody = true;
  // "*": a refusal is an answer too. SIZE needs the binary type on many servers.
  request.PostQuote = {"*TYPE I", "*SIZE " + name, "*MDTM " + name};
  Run(request);
  auto item = std::make_unique<TFtpFileListItem>();
  item->fFileName = name;
  const auto& replies = fSession.ReplyLines();
  // The last two reply lines are taken as the SIZE and MDTM answers, which are sent in that order
  // after TYPE I.
  const std::string sizeReply = replies.size() >= 2 ? replies[replies.size() - 2] : std::string();
  const std::string timeReply = replies.empty() ? std::string() : replies.back();
  const std::string sizeText = ReplyValue(sizeReply);
  const auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), item->FSize);
  const bool hasSize = !sizeText.empty() && error == std::errc() && end == sizeText.data() + sizeText.size();
  // Example: "213 119" makes a file of 119 bytes; a refusal such as "550 ..." or a negative size
  // makes a folder with size 0.
  item->FItemType = hasSize && item->FSize >= 0 ? TFtpItemType::ditFile : TFtpItemType::ditDirectory;
  if (item->FItemType == TFtpItemType::ditDirectory) item->FSize = 0;
  // Without a 213 answer to MDTM, the modification date keeps its default.
  if (const auto when = ParseFtpTime(ReplyValue(timeReply))) item->FModifiedDate = *when;
  return item;
}

base::TDateTime TQVFtp::GetFileDateTime(std::string& fileName) {
  // 0 stands for no date: not connected, entry not found, or not a file.
  if (!fConnected) return 0;
  const auto slash = fileName.find_last_of("/\\");
  const TFtpFileListItem* item = nullptr;
  TQVFtpFileList folderListing;
  if (slash == std::string::npos) {
    // A plain name uses the cached listing, loading it first; a name with folder parts always
    // lists that folder anew and leaves the cache alone.
    if (!fHasListing) List();
    item = FindFtpItem(fListing, fileName);
  } else {
    auto folder = fDir;
    for (auto& part : SplitFtpPath(fileName.substr(0, slash))) folder.push_back(std::move(part));
    folderListing = ParseFtpListing(ListFolder(folder, fMlsd ? "MLSD" : ""), fMlsd, CurrentYear());
    item = FindFtpItem(folderListing, fileName.substr(slash + 1));
  }
  if (item == nullptr || item->FItemType != TFtpItemType::ditFile) return 0;
  // The folder part stays as given; the name part becomes the listed entry's own name.
  fileName = (slash == std::string::npos ? "" : fileName.substr(0, slash + 1)) + item->fFileName;
  return item->FModifiedDate;
}

bool TQVFtp::Transfer(TCurlFtpRequest request, TWorkMode mode, std::int64_t size) {
  if (fEvents.OnWorkBegin) fEvents.OnWorkBegin(mode, size);
  // Progress goes to OnWork as bytes done; the total from libcurl is not passed on.
  if (fEvents.OnWork) request.Progress = [this, mode](std::int64_t done, std::int64_t) { fEvents.OnWork(mode, done); };
  Status(TFtpStatus::ftpTransferring, request.Path.empty() ? "" : request.Path.back());
  bool done = false;
  try {
    done = Run(request);
  } catch (...) {
    fSession.ClearAbort();
    if (fEvents.OnWorkEnd) fEvents.OnWorkEnd(mode);
    throw;
  }
  // An abort ends this transfer only, not the commands that follow.
  fSession.ClearAbort();
  if (fEvents.OnWorkEnd) fEvents.OnWorkEnd(mode);
  if (!done) Status(TFtpStatus::ftpAborted, "Übertragung abgebrochen.");
  // The cached listing may be stale after a transfer, so the next lookup lists the folder again.
  fHasListing = false;
  return done;
}

bool TQVFtp::Get(const std::string& source, std::ostream& dest, std::int64_t resumeFrom) {
  TCurlFtpRequest request = FileRequest(source);
  request.ResumeFrom = resumeFrom;
  request.Receive = [&dest](const char* data, std::size_t size) {
    dest.write(data, static_cast<std::streamsize>(size));
    // A stream that is no longer good ends the download with an error.
    return dest.good();
  };
  std::int64_t size = 0;
  // The expected size comes from the cached listing, or 0 when the file is not in it.
  if (const auto* item = FindFtpItem(fListing, source)) size = item->FSize;
  return Transfer(std::move(request), TWorkMode::wmRead, size);
}

bool TQVFtp::Put(std::istream& source, const std::string& dest, bool append) {
  TCurlFtpRequest request = FileRequest(dest);
  request.Append = append;
  const auto start = source.tellg();
  // The upload size is what remains from the current position to the end; if the stream cannot
  // tell its position or seek, SendSize stays -1 (unknown).
  if (start >= 0 && source.seekg(0, std::ios::end)) {
    request.SendSize = static_cast<std::int64_t>(source.tellg() - start);
    source.seekg(start);
  }
  // Clears flags that a failed seek may have set, so reading can start.
  source.clear();
  request.Send = [&source](char* buffer, std::size_t size) -> std::int64_t {
    source.read(buffer, static_cast<std::streamsize>(size));
    if (source.bad()) return -1;
    // gcount reaches 0 at the end of the stream, which ends the upload; only a bad stream aborts.
    return source.gcount();
  };
  // Read before the move: the order in which arguments are evaluated is unspecified.
  const std::int64_t size = std::max<std::int64_t>(request.SendSize, 0);
  return Transfer(std::move(request), TWorkMode::wmWrite, size);
}

void TQVFtp::DeleteFile(const std::string& name) {
  TCurlFtpRequest request = FolderRequest(fDir);
  request.NoBody = true;
  // Without a leading "*", a refused DELE raises an error.
  request.PostQuote = {"DELE " + name};
  Run(request);
  fHasListing = false;
}

void TQVFtp::Rename(const std::string& from, const std::string& to) {
  TCurlFtpRequest request = FolderRequest(fDir);
  request.NoBody = true;
  // RNFR and RNTO run in this order within the current folder.
  request.PostQuote = {"RNFR " + from, "RNTO " + to};
  Run(request);
  fHasListing = false;
}

bool TQVFtp::GetFile(const std::string& source, const std::string& destFile, bool canOverwrite, bool resume) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  // exists with an error_code raises nothing; a failed check counts as missing.
  if (!canOverwrite && fs::exists(destFile, ignored))
    throw LocalFileError("Die Datei \"" + destFile + "\" existiert bereits.");
  const std::string partFile = destFile + kPartSuffix;
  // Resuming continues from the size of an existing part file; otherwise the part file is
  // truncated and the download starts at 0.
  const std::int64_t offset = resume && fs::is_regular_file(partFile, ignored)
                                  ? static_cast<std::int64_t>(fs::file_size(partFile, ignored))
                                  : 0;
  bool done = false;
  {
    std::ofstream out(partFile, std::ios::binary | (offset > 0 ? std::ios::app : std::ios::trunc));
    if (!out) throw LocalFileError("Die Datei \"" + partFile + "\" kann nicht angelegt werden.");
    try {
      done = Get(source, out, offset);
      out.close();
      if (done && out.fail()) throw LocalFileError("Die Datei \"" + partFile + "\" kann nicht geschrieben werden.");
    } catch (...) {
      out.close();
      fs::remove(partFile, ignored);
      throw;
    }
  }
  if (!done) {
    // An aborted download removes the part file as well.
    fs::remove(partFile, ignored);
    return false;
  }
  std::error_code renameError;
  // The part file gets the final name only after a complete download.
  fs::rename(partFile, destFile, renameError);
  if (renameError) {
    fs::remove(partFile, ignored);
    throw EFtpError("Die Datei \"" + destFile + "\" kann nicht ersetzt werden: " + SystemErrorText(renameError), 0,
                    false, renameError.message());
  }
  return true;
}

bool TQVFtp::PutFile(const std::string& sourceFile, const std::string& dest, bool append, std::int64_t startPos) {
  std::ifstream in(sourceFile, std::ios::binary);
  // Reading starts at startPos; a file that cannot be opened or seeked raises a local error.
  if (!in || !in.seekg(startPos)) throw LocalFileError("Die Datei \"" + sourceFile + "\" kann nicht gelesen werden.");
  return PutThroughPart(in, dest, append);
}

bool TQVFtp::PutThroughPart(std::istream& source, const std::string& dest, bool append) {
  const std::string partName = dest + kPartSuffix;
  // The upload goes to dest plus kPartSuffix and is renamed to dest only when it completes.
  if (!Put(source, partName, append)) {
    try {
      DeleteFile(partName);
    } catch (const EFtpError&) {
      // The part file stays on the server; the abort itself is what counts.
    }
    return false;
  }
  Rename(partName, dest);
  return true;
}

}  // namespace update
