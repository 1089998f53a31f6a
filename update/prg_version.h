#pragma once
// TPrgVersionData: the version of a program file (major.minor.release.build),
// read from its fixed version information or from an installer's file name,
// and the process-wide version of the running program.
#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"

namespace update {

struct TPrgVersionData {
  std::uint16_t NebenV = 0;  // minor
  std::uint16_t HauptV = 0;  // major
  std::uint16_t Build = 0;
  std::uint16_t Ausg = 0;  // release
  bool OnFileAge = false;
  std::string FileName;
  base::TDateTime FileAge = 0;
  std::int64_t FileSize = 0;
};

// By major, then minor, release and build: <0, 0 or >0.
int CompareVersions(const TPrgVersionData& a, const TPrgVersionData& b);
// "major.minor.release.build"
std::string VersionText(const TPrgVersionData& version);

// Whether the name is "QVUPDATE_" ... ".EXE" (any letter case): an installer on offer.
bool IsInstallerFileName(const std::string& name);
// The version in an installer's name: after "QVUPDATE_" four numbers separated
// by "_" (other characters skipped, "." ends the name, a number without digits
// is 0). Nothing when the name is no installer or a number exceeds 65535.
std::optional<TPrgVersionData> InstallerNameVersion(const std::string& name);

// The file's version from its fixed version information (the block a Windows
// program carries, found by its signature); zeros when the file or the block
// is missing. Also fills the name, time and size.
TPrgVersionData ReadFileVersion(const std::string& fileName);

// The running program's version; initially the build's version.
const TPrgVersionData& RunningProgramVersion();
void SetRunningProgramVersion(const TPrgVersionData& version);

}  // namespace update
