/*
 * Sets libcurl's TLS options for required FTPS and supplies German texts for four TLS failure
 * results. TlsFailureText answers nothing for every other code, which leaves those codes to
 * CurlResultText.
 */
#include "update/curl_tls.h"

#include <curl/curl.h>

namespace update {

void ApplyTlsOptions(void* curl, const TTlsSettings& tls) {
  if (!tls.Required) return;
  // CURLUSESSL_ALL makes libcurl fail with CURLE_USE_SSL_FAILED, instead of going on unencrypted,
  // when the server refuses AUTH TLS; VERIFYHOST 2 checks that the certificate names the host.
  curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // The file replaces libcurl's bundle; the system's CA folder (Linux) or store (Windows) still counts.
  if (!tls.CaFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, tls.CaFile.c_str());
#ifdef _WIN32
  curl_easy_setopt(curl, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
#endif
}

std::optional<std::string> TlsFailureText(int curlCode) {
  switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_USE_SSL_FAILED:
      return "Der Server bietet keine verschlüsselte Verbindung (TLS) an, das Update verlangt sie.";
    case CURLE_PEER_FAILED_VERIFICATION:
      return "Das Zertifikat des Servers ist nicht vertrauenswürdig oder gehört nicht zu seinem Namen.";
    case CURLE_SSL_CACERT_BADFILE:
      return "Die CA-Zertifikate (CAFile in update.ini) können nicht gelesen werden.";
    case CURLE_SSL_CONNECT_ERROR:
      return "Die verschlüsselte Verbindung (TLS) zum Server kam nicht zustande.";
    default:
      return std::nullopt;
  }
}

}  // namespace update
