/*
 * Sends HTTP and HTTPS GET and POST requests with libcurl and returns the body as a string. Each
 * call sets up a fresh handle limited to http and https, with up to five redirects, a 6 s connect
 * timeout and a 30 s total timeout. Receive collects the body up to kMaxHttpAnswerBytes. A failed
 * start, a transport error, an oversized body or a status of 400 or above raises EHttpError.
 */
#include "update/http_client.h"

#include <curl/curl.h>

#include <memory>

namespace update {
namespace {

constexpr long kConnectTimeoutMs = 6000;
constexpr long kTotalTimeoutMs = 30000;

struct Answer {
  std::string Body;
  bool TooLarge = false;
};

size_t Receive(char* data, size_t size, size_t count, void* target) {
  auto* answer = static_cast<Answer*>(target);
  // Returning 0 instead of the offered byte count makes curl stop the transfer, and TooLarge tells
  // Request why it stopped.
  if (answer->Body.size() + size * count > kMaxHttpAnswerBytes) {
    answer->TooLarge = true;
    return 0;
  }
  answer->Body.append(data, size * count);
  return size * count;
}

std::string Request(const std::string& url, const std::string* postBody, const std::vector<std::string>& headers) {
  // The function-local static runs curl_global_init once, on first use; if that failed, every call
  // throws.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(initialised ? curl_easy_init() : nullptr, curl_easy_cleanup);
  if (!curl) throw EHttpError("Keine Verbindung möglich: " + url);
  Answer answer;
  char errorText[CURL_ERROR_SIZE] = {};
  curl_slist* headerList = nullptr;
  for (const auto& header : headers) headerList = curl_slist_append(headerList, header.c_str());
  // The header list is freed when Request returns, after curl_easy_perform has used it.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerOwner(headerList, curl_slist_free_all);
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(handle, CURLOPT_PROXY, "");  // only configured proxies, never the environment's
  // Keeps curl from using signals for its timeouts, which matters when requests run on worker
  // threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, kTotalTimeoutMs);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Receive);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer);
  if (headerList) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList);
  if (postBody) {
    // The explicit size sends the body as given, zero bytes included. curl reads postBody during
    // the perform, and it lives until Request returns.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, postBody->data());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
  }
  const CURLcode code = curl_easy_perform(handle);
  // The limit is checked before the result code, because stopping in Receive also makes the
  // perform fail.
  if (answer.TooLarge) throw EHttpError("Die Antwort von " + url + " ist zu groß.");
  if (code != CURLE_OK)
    throw EHttpError("Fehler bei der Abfrage von " + url + ": " +
                     (errorText[0] ? errorText : curl_easy_strerror(code)));
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  // Redirects are followed, so this is the status of the last response.
  if (status >= 400) throw EHttpError("Fehler bei der Abfrage von " + url + ": HTTP " + std::to_string(status));
  return answer.Body;
}

}  // namespace

std::string HttpGet(const std::string& url) { return Request(url, nullptr, {}); }

std::string HttpPost(const std::string& url, const std::string& body, const std::vector<std::string>& headers) {
  return Request(url, &body, headers);
}

}  // namespace update
