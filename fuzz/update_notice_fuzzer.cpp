// Reads arbitrary bytes as a server's notice (RTF or text) and as an installer's
// file name. Neither may fail; a name that is no installer gives no version.
#include <cstdint>
#include <string>
#include <string_view>

#include "update/prg_version.h"
#include "update/rtf_text.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = update::RtfToPlainText(bytes);
  Check(text.size() <= 4 * size + 16);
  const std::string name(bytes);
  if (update::InstallerNameVersion(name)) Check(update::IsInstallerFileName(name));
  return 0;
}
