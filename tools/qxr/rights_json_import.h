#pragma once
// `qxr import`'s reading of the JSON that `qxr export` writes, streamed: each
// record is checked and added to the file as soon as its object closes, so
// the memory needed is that of the rights file being built, not of the JSON.
#include "base/file_io.h"
#include "rights/rechte_datei.h"
#include "tools/qxr/json_input.h"

namespace qxr {

// What import builds is refused once its records would make a file larger
// than a rights file can be read back (base::MaxWholeFileBytes).
inline constexpr std::uint64_t kMaxImportedFileBytes = base::MaxWholeFileBytes;

// Fills an empty container from such JSON: header identity, switches and the
// four lists, every record in the order given. Every user must carry a
// password; no object may give a key twice. Failure(ExitFileError) naming the
// first wrong value; the container is then to be dropped.
void ReadRightsFileJson(JsonInput& json, rights::TRechteDatei& file);

}  // namespace qxr
