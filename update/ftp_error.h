#pragma once
// The error of an FTP command: the server's refusal, or a German text for what
// libcurl or the system reported, with the reply code; their original words are
// the detail (shown only in service mode and by qxr, which serve support).
#include <stdexcept>
#include <string>

namespace update {

class EFtpError : public std::runtime_error {
 public:
  EFtpError(const std::string& text, int replyCode, bool networkError, std::string detail = {})
      : std::runtime_error(text), fReplyCode(replyCode), fNetworkError(networkError), fDetail(std::move(detail)) {}

  // The server's last reply code; 0 when there was none.
  int ReplyCode() const { return fReplyCode; }
  // The server could not be reached (host unknown, refused, unreachable, timed out).
  bool NetworkError() const { return fNetworkError; }
  bool LoginRefused() const { return fReplyCode == 530; }
  // The original words behind the German text; may be empty.
  const std::string& Detail() const { return fDetail; }

 private:
  int fReplyCode;
  bool fNetworkError;
  std::string fDetail;
};

// The detail of an error when it has one, for service mode and qxr.
inline std::string ErrorDetail(const std::exception& error) {
  const auto* ftpError = dynamic_cast<const EFtpError*>(&error);
  return ftpError ? ftpError->Detail() : std::string();
}

// The text for the user; with withDetail (service mode, qxr) the detail follows in parentheses.
inline std::string ErrorText(const std::exception& error, bool withDetail) {
  const std::string text = error.what();
  const std::string detail = withDetail ? ErrorDetail(error) : std::string();
  return detail.empty() || detail == text ? text : text + " (" + detail + ")";
}

}  // namespace update
