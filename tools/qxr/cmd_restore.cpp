// qxr restore FILE --version N: a kept version written back as a new one. The
// restore is a change in the journal like any other; history is never rewritten.
#include "tools/qxr/command_line.h"
#include "tools/qxr/commands.h"
#include "tools/qxr/history_access.h"
#include "tools/qxr/output.h"
#include "tools/qxr/rights_file.h"
#include "rights/errors.h"
#include "rights/history_folder.h"
#include "rights/history_restore.h"
#include "rights/history_versions.h"

namespace qxr {

namespace {

// The newest entry that wrote version N, or the file as the history found it.
rights::TRechteDatei KeptVersion(const std::string& fileName, std::int32_t version) {
  const auto seq = rights::history::SeqOfVersion(ReadHistory(fileName), version);
  if (!seq) throw Failure(ExitCheckFailed, fileName + ": the history has no version " + std::to_string(version));
  rights::TRechteDatei kept(fileName);
  if (!rights::history::ReadVersionInto(rights::history::THistoryFolder(fileName), version, *seq, kept))
    throw Failure(ExitFileError, fileName + ": version " + std::to_string(version) + " is not kept or is damaged");
  return kept;
}

void Declare(CommandLine& line) {
  line.AddArgument("FILE", "The rights file.");
  line.AddOption("version", "N", "The version to write back, as the history names it (required).");
}

int Run(const CommandLine& line) {
  const std::string fileName = line.Argument(0);
  const auto version = static_cast<std::int32_t>(line.IntegerValue("version", INT32_MIN, INT32_MAX));
  rights::TRechteDatei restored = KeptVersion(fileName, version);
  {
    const auto lock = LockForWriting(fileName);
    WriteRecorded(restored, [&] { rights::history::WriteBackVersion(restored, *lock); });
  }
  PackVersionsAfterWrite(fileName);
  PrintLine("Version " + std::to_string(version) + " written back as version " +
            std::to_string(restored.RFHeader().Version) + ".");
  return ExitOk;
}

}  // namespace

const Command RestoreCommand{"restore", "Writes a kept version of a rights file back as a new version.", Declare, Run};

}  // namespace qxr
