/*
 * Small string helpers: trimming, strict integer parsing, splitting, and ending a folder with the
 * path delimiter.
 */
#include "clients/text_utils.h"

#include <charconv>

#include "platform/files.h"

namespace clients {

// Every byte up to and including space counts as blank, so tabs and line breaks are cut too. The
// unsigned cast keeps bytes from 0x80 up, such as UTF-8 letters.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// Only an optional sign followed by decimal digits is accepted. "+42" gives 42, while " 5", "5x",
// "+" and "" give nothing. Values outside int32 make from_chars report an error and give nothing.
std::optional<std::int32_t> TryStrToInt(std::string_view text) {
  const std::size_t sign = !text.empty() && (text.front() == '+' || text.front() == '-') ? 1 : 0;
  if (text.size() == sign || text.find_first_not_of("0123456789", sign) != std::string_view::npos) return std::nullopt;
  if (text.front() == '+') text.remove_prefix(1);  // from_chars takes no plus sign
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// There is always at least one part. "" gives one empty part, "a,,b" gives "a", "", "b", and a
// trailing separator adds an empty last part.
std::vector<std::string> SplitString(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

std::string IncludeTrailingPathDelimiter(std::string_view folder) {
  // An empty folder stays empty rather than becoming the root.
  std::string result(folder);
  // A folder written with '/' counts as ended too: Windows takes both.
  if (!result.empty() && result.back() != platform::kPathDelimiter && result.back() != '/')
    result += platform::kPathDelimiter;
  return result;
}

}  // namespace clients
