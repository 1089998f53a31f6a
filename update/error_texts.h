#pragma once
// German texts for the results of libcurl and the system's error numbers:
// their own texts are English and stay details.
#include <string>
#include <system_error>

namespace update {

// A libcurl result code (CURLcode).
std::string CurlResultText(int curlCode);
// An error of a file or process operation.
std::string SystemErrorText(const std::error_code& error);
inline std::string SystemErrorText(int errorNumber) {
  return SystemErrorText(std::error_code(errorNumber, std::generic_category()));
}

}  // namespace update
