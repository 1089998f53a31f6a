/*
 * Reads program versions three ways. It scans a file's bytes for the fixed version block's
 * signature and decodes the two little-endian words after it. It parses four numbers out of an
 * installer's file name. It keeps one process-wide version, seeded from the build constants.
 * CompareVersions orders any two of these field by field, so a caller can set the version of a
 * file on disk against the version of an installer on offer. ReadFileVersion also records the size
 * and last-write time when the file opens.
 */
#include "update/prg_version.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include "base/build_version.h"
#include "base/codepage.h"
#include "base/file_io.h"
#include "platform/files.h"

namespace update {

namespace {

constexpr const char* kInstallerPrefix = "QVUPDATE_";
// Must equal the length of kInstallerPrefix (9 characters), because names are cut and parsed at
// this offset.
constexpr std::size_t kInstallerPrefixLength = 9;
constexpr std::uint32_t kMaxVersionPart = 65535;

// VS_FIXEDFILEINFO begins with this signature and the structure version 1.0.
constexpr std::array<unsigned char, 8> kFixedInfoStart = {0xBD, 0x04, 0xEF, 0xFE, 0x00, 0x00, 0x01, 0x00};
constexpr std::size_t kFixedInfoVersionBytes = 8;  // dwFileVersionMS, dwFileVersionLS
constexpr std::size_t kChunkBytes = 1 << 20;

// Joins four bytes with the lowest byte first; bytes 01 00 02 00 give 0x00020001.
std::uint32_t LittleEndian32(const unsigned char* bytes) {
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// The first word holds major (upper 16 bits) and minor (lower); the second holds release and
// build. A first word of 0x00020001 gives major 2, minor 1.
TPrgVersionData FromFixedInfo(const unsigned char* versionBytes) {
  const std::uint32_t high = LittleEndian32(versionBytes);
  const std::uint32_t low = LittleEndian32(versionBytes + 4);
  TPrgVersionData version;
  version.HauptV = static_cast<std::uint16_t>(high >> 16);
  version.NebenV = static_cast<std::uint16_t>(high & 0xFFFF);
  version.Ausg = static_cast<std::uint16_t>(low >> 16);
  version.Build = static_cast<std::uint16_t>(low & 0xFFFF);
  return version;
}

// Scans the file in chunks that overlap by one block, so a block across two chunks is found.
std::optional<TPrgVersionData> FindFixedInfo(std::istream& in) {
  // A block is 8 signature bytes plus 8 version bytes, 16 in all. A match is taken only when all
  // 16 are in the buffer, so the decode never reads past its end.
  const std::size_t blockBytes = kFixedInfoStart.size() + kFixedInfoVersionBytes;
  std::vector<unsigned char> buffer;
  std::vector<unsigned char> chunk(kChunkBytes);
  while (in) {
    in.read(reinterpret_cast<char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got == 0) break;
    buffer.insert(buffer.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
    for (std::size_t i = 0; i + blockBytes <= buffer.size(); ++i)
      if (std::memcmp(buffer.data() + i, kFixedInfoStart.data(), kFixedInfoStart.size()) == 0)
        return FromFixedInfo(buffer.data() + i + kFixedInfoStart.size());
    // Keeps the last 15 bytes (blockBytes - 1). A block that starts among them is completed by the
    // next chunk and found on the next scan.
    if (buffer.size() >= blockBytes) buffer.erase(buffer.begin(), buffer.end() - (blockBytes - 1));
  }
  return std::nullopt;
}

// A function-local static is built from the build constants on first use. SetRunningProgramVersion
// assigns through the same reference, so every later reader sees the new value.
TPrgVersionData& ProcessVersion() {
  static TPrgVersionData version = [] {
    TPrgVersionData built;
    built.HauptV = base::BuildVersionMajor;
    built.NebenV = base::BuildVersionMinor;
    built.Ausg = base::BuildVersionRelease;
    built.Build = base::BuildVersionBuild;
    return built;
  }();
  return version;
}

}  // namespace

int CompareVersions(const TPrgVersionData& a, const TPrgVersionData& b) {
  const auto left = std::tie(a.HauptV, a.NebenV, a.Ausg, a.Build);
  const auto right = std::tie(b.HauptV, b.NebenV, b.Ausg, b.Build);
  return left < right ? -1 : (right < left ? 1 : 0);
}

std::string VersionText(const TPrgVersionData& version) {
  return std::to_string(version.HauptV) + "." + std::to_string(version.NebenV) + "." + std::to_string(version.Ausg) +
         "." + std::to_string(version.Build);
}

bool IsInstallerFileName(const std::string& name) {
  // Needs at least the prefix plus ".EXE", 13 characters. "QVUPDATE_.EXE" passes and later parses
  // as 0.0.0.0.
  if (name.size() < kInstallerPrefixLength + 4) return false;
  return base::SameTextIgnoringCase(name.substr(0, kInstallerPrefixLength), kInstallerPrefix) &&
         base::SameTextIgnoringCase(name.substr(name.size() - 4), ".EXE");
}

std::optional<TPrgVersionData> InstallerNameVersion(const std::string& name) {
  if (!IsInstallerFileName(name)) return std::nullopt;
  std::array<std::uint32_t, 4> parts{};
  std::size_t part = 0;
  // For "QVUPDATE_3_1_0_42.EXE", the loop stops at '.' with parts 3, 1, 0, 42. A fourth '_' breaks
  // out before a fifth number. Letters are skipped, so "3a" counts as 3.
  for (std::size_t i = kInstallerPrefixLength; i < name.size() && name[i] != '.'; ++i) {
    const char c = name[i];
    if (c == '_') {
      if (++part == parts.size()) break;
    } else if (c >= '0' && c <= '9') {
      parts[part] = parts[part] * 10 + static_cast<std::uint32_t>(c - '0');
      // The check follows every digit, so a part never gets past 655359 before refusal and the
      // 32-bit value cannot overflow.
      if (parts[part] > kMaxVersionPart) return std::nullopt;
    }
  }
  TPrgVersionData version;
  version.HauptV = static_cast<std::uint16_t>(parts[0]);
  version.NebenV = static_cast<std::uint16_t>(parts[1]);
  version.Ausg = static_cast<std::uint16_t>(parts[2]);
  version.Build = static_cast<std::uint16_t>(parts[3]);
  version.FileName = name;
  return version;
}

TPrgVersionData ReadFileVersion(const std::string& fileName) {
  TPrgVersionData version;
  std::ifstream in(base::PathFromUtf8(fileName), std::ios::binary);
  if (in) {
    // Without a found block, the version fields stay zero, but size and time are still filled in.
    if (const auto found = FindFixedInfo(in)) version = *found;
    std::error_code error;
    const auto size = std::filesystem::file_size(base::PathFromUtf8(fileName), error);
    if (!error) version.FileSize = static_cast<std::int64_t>(size);
    if (const auto written = platform::FileLastWriteTime(fileName))
      version.FileAge = base::DateTimeFromSystemTime(*written);
  }
  // The name is set even when the file cannot be opened, so the caller can still report which file
  // it was.
  version.FileName = fileName;
  return version;
}

const TPrgVersionData& RunningProgramVersion() { return ProcessVersion(); }

void SetRunningProgramVersion(const TPrgVersionData& version) { ProcessVersion() = version; }

}  // namespace update
