// Reads arbitrary bytes as the JSON that qxr import takes. What it accepts
// (the import's checks included) must export and import again to the same
// JSON, and make a file image.
#include <cstdint>
#include <sstream>
#include <string>

#include "tools/qxr/command.h"
#include "tools/qxr/import_checks.h"
#include "tools/qxr/json_input.h"
#include "tools/qxr/rights_json.h"
#include "tools/qxr/rights_json_import.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void Import(std::span<const char> json, rights::TRechteDatei& file) {
  qxr::ReadRightsFileJson(*qxr::JsonInput::FromMemory(json), file);
}

std::string Export(const rights::TRechteDatei& file) {
  std::ostringstream out;
  qxr::JsonStreamWriter writer(out, false);
  qxr::WriteRightsFileJson(file, true, writer);
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rights::TRechteDatei file("unused.qxr");
  try {
    Import({reinterpret_cast<const char*>(data), size}, file);
    qxr::CheckImportedRecords(file);
  } catch (const qxr::Failure&) {
    return 0;
  }
  const std::string exported = Export(file);
  rights::TRechteDatei again("unused.qxr");
  Import(exported, again);
  Check(Export(again) == exported);
  again.BuildImage();
  return 0;
}
