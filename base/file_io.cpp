/*
 * Reads files whole or in part and names the temporary files that a replace uses; the system calls
 * behind ReadableFile, FileAge and WriteFileAtomically are defined per platform. OpenWholeFile
 * turns ReadableFile's open problem into nothing (missing) or EFileError and enforces the size
 * cap; ReadWholeFile then reads exactly the opened size through ReadOpenFile. Temporary names come
 * from a swappable function pointer, so TemporaryFileName and IsTemporaryFileOf must agree on the
 * same pattern of prefix, 16 lowercase hex digits and ".tmp".
 */
#include "base/file_io.h"

#include <cstdio>
#include <random>
#include <system_error>
#include <utility>

#include "base/errors.h"
#include "base/readable_file.h"

namespace base {

namespace fs = std::filesystem;

namespace {

std::string RandomTemporaryName(const fs::path& target) {
  // The generator is thread_local, so threads never share or race on its state; it is seeded once
  // per thread from two 32-bit random_device draws joined into 64 bits.
  static thread_local std::mt19937_64 generator{[] {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  }()};
  // 16 hex digits plus the terminating NUL; "%016llx" zero-pads, so the name length is fixed, e.g.
  // target "data.bin" gives ".data.bin.00000000000000ff.tmp".
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(generator()));
  return "." + target.filename().string() + "." + digits + ".tmp";
}

std::string (*gTemporaryNameSource)(const fs::path&) = &RandomTemporaryName;

// Lowercase only, matching what "%016llx" produces.
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Up to count bytes of an open file, with its age. Throws std::system_error.
FileImage ReadOpenFile(ReadableFile& file, std::size_t count) {
  FileImage image;
  image.age = file.Age();
  // Sized to count first, then shrunk to what was actually read, so a file that shrank since it
  // was opened yields a shorter image rather than trailing zeros.
  image.bytes.resize(count);
  image.bytes.resize(file.ReadUpTo(image.bytes.data(), count));
  return image;
}

}  // namespace

std::string FileOpenErrorText(const std::string& fileName, const std::string& reason) {
  return "Datei " + fileName + " kann nicht geöffnet werden. " + reason;
}

std::string FileCreateErrorText(const std::string& fileName, const std::string& reason) {
  return "Datei " + fileName + " kann nicht erstellt werden. " + reason;
}

fs::path PathFromUtf8(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string Utf8FromPath(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// A relative link is resolved against the folder holding the link. Any error stops the walk and
// returns the path reached so far; for a dangling link the next round sees a missing path, which
// is no symlink, so it is returned.
fs::path ResolvedTarget(const fs::path& path) {
  fs::path current = path;
  // The same bound the systems put on nested links.
  for (int depth = 0; depth < 40; ++depth) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(current, error))) return current;
    const fs::path link = fs::read_symlink(current, error);
    if (error) return current;
    current = link.is_absolute() ? link : current.parent_path() / link;
  }
  return current;
}

std::string TemporaryFileName(const fs::path& target) { return gTemporaryNameSource(target); }

bool IsTemporaryFileOf(const fs::path& target, const std::string& name) {
  const std::string prefix = "." + target.filename().string() + ".";
  const std::string suffix = ".tmp";
  // Length is checked first: for target "x" the prefix ".x." has 3 characters, so only names of 3
  // + 16 + 4 = 23 characters can match.
  if (name.size() != prefix.size() + 16 + suffix.size()) return false;
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  for (std::size_t i = prefix.size(); i < prefix.size() + 16; ++i)
    if (!IsHexDigit(name[i])) return false;
  return true;
}

namespace test_hooks {
void SetTemporaryNameSource(std::string (*source)(const fs::path& target)) {
  // A null pointer puts back the random source.
  gTemporaryNameSource = source != nullptr ? source : &RandomTemporaryName;
}
}  // namespace test_hooks

// The source's handle becomes -1, which both destructors treat as "nothing to close", so only the
// new object closes the file.
ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : fNative(std::exchange(other.fNative, -1)),
      fProblem(other.fProblem),
      fProblemText(std::move(other.fProblemText)),
      fSize(other.fSize),
      fAge(other.fAge) {}

void ReadableFile::Fail(Problem problem, std::string text) {
  fProblem = problem;
  fProblemText = std::move(text);
}

// A file that fails to open is still returned by ReadableFile::Open with a problem set; the switch
// maps Missing to nothing and the other problems to EFileError. The size check runs only after a
// successful open.
std::optional<ReadableFile> OpenWholeFile(const std::string& fileName, std::uint64_t maxBytes) {
  auto file = ReadableFile::Open(fileName);
  switch (file.OpenProblem()) {
    case ReadableFile::Problem::None:
      break;
    case ReadableFile::Problem::Missing:
      return std::nullopt;
    case ReadableFile::Problem::NotRegular:
      throw EFileError(FileOpenErrorText(fileName, "Es ist keine gewöhnliche Datei."));
    case ReadableFile::Problem::Other:
      throw EFileError(FileOpenErrorText(fileName, file.ProblemText()));
  }
  if (file.Size() > maxBytes)
    throw EFileError(FileOpenErrorText(fileName, "Die Datei ist zu groß (" + std::to_string(file.Size()) + " Bytes)."));
  return file;
}

std::optional<FileImage> ReadWholeFile(const std::string& fileName, std::uint64_t maxBytes) {
  auto file = OpenWholeFile(fileName, maxBytes);
  if (!file) return std::nullopt;
  try {
    // The cast cannot lose bits on the usual builds because Size was already bounded by maxBytes.
    return ReadOpenFile(*file, static_cast<std::size_t>(file->Size()));
  } catch (const std::system_error& failure) {
    throw EFileError(FileOpenErrorText(fileName, failure.code().message()));
  }
}

// Unlike ReadWholeFile, any open or read problem, including a non-regular file, gives nothing, and
// there is no size cap because at most count bytes are read.
std::optional<FileImage> ReadFileStart(const std::string& fileName, std::size_t count) {
  auto file = ReadableFile::Open(fileName);
  if (file.OpenProblem() != ReadableFile::Problem::None) return std::nullopt;
  try {
    return ReadOpenFile(file, count);
  } catch (const std::system_error&) {
    return std::nullopt;
  }
}

}  // namespace base
