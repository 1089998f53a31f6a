/*
 * Runs single FTP requests on one libcurl easy handle. Perform resets the handle, lets
 * ApplyOptions build the URL and options from a target and a request, and then performs it. The
 * static CurlCallbacks route libcurl's callbacks back to the session through the `this` pointer;
 * they read the running request via fRequest and collect the server's reply lines through
 * AddReplyText. An abort flag that may be set from any thread is checked in the progress, receive
 * and send callbacks. A failure that is not such an abort becomes ETlsError or EFtpError in
 * RaiseError.
 */
#include "update/curl_session.h"

#include <curl/curl.h>

#include <algorithm>

#include "update/error_texts.h"

namespace update {
namespace {

constexpr long kSecondMs = 1000;

struct SList {
  curl_slist* List = nullptr;
  SList() = default;
  explicit SList(const std::vector<std::string>& lines) {
    for (const auto& line : lines) List = curl_slist_append(List, line.c_str());
  }
  ~SList() { curl_slist_free_all(List); }
  SList(const SList&) = delete;
  SList& operator=(const SList&) = delete;
};

// Rounds milliseconds up to whole seconds, never below 1: 6000 gives 6, 1500 gives 2, and 0 or a
// negative value gives 1.
long Seconds(std::int32_t milliseconds) {
  return std::max<long>(1, (static_cast<long>(milliseconds) + kSecondMs - 1) / kSecondMs);
}

// Any value other than the two SOCKS4 kinds maps to SOCKS5 with names resolved by the proxy;
// ApplyOptions calls this only when a proxy is configured.
long CurlProxyType(TSocksType socks) {
  switch (socks) {
    case TSocksType::stSocks4:
      return CURLPROXY_SOCKS4;
    case TSocksType::stSocks4A:
      return CURLPROXY_SOCKS4A;
    default:
      return CURLPROXY_SOCKS5_HOSTNAME;
  }
}

// These four results mark a failure as a network error, which the FTP client takes as a lost
// connection.
bool IsNetworkError(CURLcode code) {
  return code == CURLE_COULDNT_RESOLVE_PROXY || code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_CONNECT ||
         code == CURLE_OPERATION_TIMEDOUT;
}

// A host containing a colon is taken as an IPv6 literal and bracketed for the URL, as in "[::1]".
std::string HostForUrl(const std::string& host) {
  return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

}  // namespace

// libcurl's global set-up is not thread-safe: done once, before the first handle.
CURL* NewCurlHandle() {
  // A failed global set-up is remembered, so every later call returns nullptr.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return initialised ? curl_easy_init() : nullptr;
}

struct TCurlSession::Handle {
  CURL* Curl = NewCurlHandle();
  // libcurl writes its error text here; the buffer lives as long as the handle it is registered
  // on.
  char ErrorText[CURL_ERROR_SIZE] = {};
  ~Handle() { curl_easy_cleanup(Curl); }
};

struct CurlCallbacks {
  // This is called only because ApplyOptions turns on CURLOPT_VERBOSE; the incoming header data of
  // an FTP transfer are the server's reply lines.
  static int Debug(CURL*, curl_infotype type, char* data, size_t size, void* self) {
    if (type == CURLINFO_HEADER_IN) static_cast<TCurlSession*>(self)->AddReplyText(data, size);
    return 0;
  }
  // A non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK. The upload counters are
  // reported when the request sends, the download counters otherwise.
  static int Progress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
    auto* session = static_cast<TCurlSession*>(self);
    if (session->fAbortRequested) return 1;
    const auto& progress = session->fRequest->Progress;
    if (progress) {
      if (session->fRequest->Send)
        progress(ulNow, ulTotal);
      else
        progress(dlNow, dlTotal);
    }
    return 0;
  }
  static size_t Receive(char* data, size_t size, size_t count, void* self) {
    auto* session = static_cast<TCurlSession*>(self);
    if (session->fAbortRequested) return 0;
    // Answering fewer bytes than offered makes libcurl fail with CURLE_WRITE_ERROR; that is how a
    // false from the request's Receive, or an abort, ends the download.
    return session->fRequest->Receive(data, size * count) ? size * count : 0;
  }
  static size_t Send(char* buffer, size_t size, size_t count, void* self) {
    auto* session = static_cast<TCurlSession*>(self);
    if (session->fAbortRequested) return CURL_READFUNC_ABORT;
    const std::int64_t given = session->fRequest->Send(buffer, size * count);
    // A negative answer and an abort both end the upload with CURL_READFUNC_ABORT; 0 tells libcurl
    // the data are complete.
    return given < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(given);
  }
};

TCurlSession::TCurlSession() : fHandle(std::make_unique<Handle>()) {}
TCurlSession::~TCurlSession() = default;

// The new handle replaces the old one, whose destruction cleans up its easy handle and with it the
// open connection.
void TCurlSession::Close() { fHandle = std::make_unique<Handle>(); }

// Header data can arrive in pieces, so text after the last newline waits in fPartialReply for the
// next call; each finished line loses its trailing CR.
void TCurlSession::AddReplyText(const char* data, std::size_t size) {
  fPartialReply.append(data, size);
  for (std::size_t end = fPartialReply.find('\n'); end != std::string::npos; end = fPartialReply.find('\n')) {
    std::string line = fPartialReply.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    fReplyLines.push_back(std::move(line));
    fPartialReply.erase(0, end + 1);
  }
}

void TCurlSession::ApplyOptions(const TCurlFtpTarget& target, const TCurlFtpRequest& request) {
  CURL* curl = fHandle->Curl;
  std::string url = "ftp://" + HostForUrl(target.Host) + ":" + std::to_string(target.Port) + "/";
  if (request.Absolute) url += "%2F";
  for (std::size_t i = 0; i < request.Path.size(); ++i) {
    // Each part is escaped on its own, so a slash or space inside a name stays part of that name.
    char* escaped = curl_easy_escape(curl, request.Path[i].c_str(), static_cast<int>(request.Path[i].size()));
    if (i > 0) url += "/";
    url += escaped ? escaped : "";
    curl_free(escaped);
  }
  // A trailing slash makes libcurl treat the last part as a folder to change into rather than a
  // file.
  if (request.IsFolder && !request.Path.empty()) url += "/";
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, fHandle->ErrorText);
  curl_easy_setopt(curl, CURLOPT_USERNAME, target.Username.c_str());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, target.Password.c_str());
  // Active mode announces the address of the control connection.
  curl_easy_setopt(curl, CURLOPT_FTPPORT, target.Passive ? nullptr : "-");
  // The connect timeout uses the read timeout in milliseconds; the reply and low-speed timeouts
  // take seconds, rounded up by Seconds.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(target.ReadTimeoutMs));
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, Seconds(target.ReadTimeoutMs));
  // A transfer that moves no byte for the read timeout fails.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, Seconds(target.ReadTimeoutMs));
  if (target.Socks == TSocksType::stNoSocks) {
    // Not the environment's proxy either: only the configured one is used.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
  } else {
    curl_easy_setopt(curl, CURLOPT_PROXY, HostForUrl(target.SocksHost).c_str());
    curl_easy_setopt(curl, CURLOPT_PROXYPORT, static_cast<long>(target.SocksPort));
    curl_easy_setopt(curl, CURLOPT_PROXYTYPE, CurlProxyType(target.Socks));
    if (target.SocksAuthentication) {
      curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, target.SocksUsername.c_str());
      curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, target.SocksPassword.c_str());
    }
  }
  ApplyTlsOptions(curl, target.Tls);
  // Verbose output feeds the debug callback that fills ReplyLines, and NOPROGRESS 0 enables the
  // progress callback that Abort relies on.
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, CurlCallbacks::Debug);
  curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CurlCallbacks::Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  // NoBody on a folder URL only logs in and changes folders; Login, ChangeDir and the commands
  // sent as quotes use it.
  if (request.NoBody) curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  if (request.CreateMissingFolders) curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS, CURLFTP_CREATE_DIR);
  if (!request.CustomCommand.empty()) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.CustomCommand.c_str());
  if (request.ResumeFrom > 0)
    curl_easy_setopt(curl, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(request.ResumeFrom));
  if (request.Append) curl_easy_setopt(curl, CURLOPT_APPEND, 1L);
  if (request.Receive) {
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CurlCallbacks::Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
  }
  if (request.Send) {
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, CurlCallbacks::Send);
    curl_easy_setopt(curl, CURLOPT_READDATA, this);
    // A negative SendSize leaves the upload size unknown to libcurl.
    if (request.SendSize >= 0)
      curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(request.SendSize));
  }
}

bool TCurlSession::Perform(const TCurlFtpTarget& target, const TCurlFtpRequest& request) {
  // All options of the previous request are dropped here, so ApplyOptions has to set each of them
  // again.
  curl_easy_reset(fHandle->Curl);  // keeps the open connection
  fHandle->ErrorText[0] = '\0';
  fReplyLines.clear();
  fPartialReply.clear();
  // fRequest must be set before performing, since the callbacks read the running request through
  // it; it points to the caller's request only during this call.
  fRequest = &request;
  ApplyOptions(target, request);
  // libcurl does not copy these command lists, so they must outlive curl_easy_perform; they are
  // freed when this function returns.
  const SList quote(request.Quote), postQuote(request.PostQuote);
  if (quote.List) curl_easy_setopt(fHandle->Curl, CURLOPT_QUOTE, quote.List);
  if (postQuote.List) curl_easy_setopt(fHandle->Curl, CURLOPT_POSTQUOTE, postQuote.List);
  const CURLcode code = curl_easy_perform(fHandle->Curl);
  fRequest = nullptr;
  if (code == CURLE_OK) return true;
  // Only a failure caused by a requested abort returns false; a Receive or Send that fails while
  // no abort was requested still raises.
  if (fAbortRequested && (code == CURLE_ABORTED_BY_CALLBACK || code == CURLE_WRITE_ERROR || code == CURLE_READ_ERROR))
    return false;
  RaiseError(code);
}

void TCurlSession::RaiseError(int curlCode) const {
  const auto code = static_cast<CURLcode>(curlCode);
  long replyCode = 0;
  // The last reply code the server sent, or 0 if there was none.
  curl_easy_getinfo(fHandle->Curl, CURLINFO_RESPONSE_CODE, &replyCode);
  // A server that answered was reached, even when libcurl calls its 421 a timeout.
  const bool serverRefused = replyCode >= 400 && !fReplyLines.empty();
  // A refusal in the server's own words (with its code); for everything else
  // a German text, libcurl's own text being the detail.
  const std::string detail = serverRefused           ? fReplyLines.back()
                             : fHandle->ErrorText[0] ? std::string(fHandle->ErrorText)
                                                     : std::string(curl_easy_strerror(code));
  // TLS failures first: they are told to every user, not only in service mode.
  if (const auto tls = TlsFailureText(curlCode)) throw ETlsError(*tls, detail);
  // Example: a "550 File not found" reply gives that line as text and detail, code 550, and no
  // network error. A refused connection without any reply gives "Keine Verbindung zum Server
  // möglich", with libcurl's text as the detail.
  const std::string text = serverRefused ? detail : CurlResultText(code);
  throw EFtpError(text, static_cast<int>(replyCode), IsNetworkError(code) && !serverRefused, detail);
}

}  // namespace update
