// Reads a rights file from arbitrary bytes, from memory and from a file read in
// tiny pieces, which must agree; when it loads, writes it and reads it again,
// which must give the same lists.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <span>
#include <string>

#include "base/file_byte_source.h"
#include "rights/errors.h"
#include "rights/rechte_datei.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckSameLists(rights::TRechteDatei& a, rights::TRechteDatei& b) {
  Check(a.UserList().Count() == b.UserList().Count());
  Check(a.GroupList().Count() == b.GroupList().Count());
  Check(a.AssgnList().Count() == b.AssgnList().Count());
  Check(a.AssRightList().Count() == b.AssRightList().Count());
  for (std::size_t i = 0; i < a.UserList().Count(); ++i) {
    Check(a.UserList()[i].Login == b.UserList()[i].Login);
    Check(a.UserList()[i].Passwd == b.UserList()[i].Passwd);
  }
  for (std::size_t i = 0; i < a.AssRightList().Count(); ++i) {
    Check(a.AssRightList()[i].Right_ID == b.AssRightList()[i].Right_ID);
    Check(a.AssRightList()[i].Modules == b.AssRightList()[i].Modules);
  }
}

// Loads with load; the error kind when it throws, nothing when it loads.
template <class Load>
std::optional<rights::TErrorKind> ErrorOf(Load load) {
  try {
    load();
  } catch (const rights::ERightsError& error) {
    return error.Kind();
  }
  return std::nullopt;
}

// The file the input is written to, removed when the fuzzer ends.
struct PieceFile {
  std::string name;
  ~PieceFile() { std::remove(name.c_str()); }
};

const std::string& PieceFileName() {
  static const PieceFile file{[] {
    std::random_device random;
    return (std::filesystem::temp_directory_path() / ("qxr-fuzz-" + std::to_string(random()) + ".qxr")).string();
  }()};
  return file.name;
}

// The file read in pieces of three bytes gives what the image in memory gives.
void CheckPiecewiseRead(std::span<const std::uint8_t> data, rights::TRechteDatei& fromMemory,
                        std::optional<rights::TErrorKind> memoryError, bool memoryLoaded) {
  std::FILE* out = std::fopen(PieceFileName().c_str(), "wb");
  Check(out != nullptr);
  Check(std::fwrite(data.data(), 1, data.size(), out) == data.size());
  Check(std::fclose(out) == 0);
  base::test_hooks::SetDefaultPieceBytes(3);
  rights::TRechteDatei fromFile(PieceFileName());
  bool fileLoaded = false;
  const auto fileError = ErrorOf([&] { fileLoaded = fromFile.Read(false); });
  base::test_hooks::SetDefaultPieceBytes(0);
  Check(fileError == memoryError);
  Check(fileLoaded == memoryLoaded);
  if (memoryLoaded) CheckSameLists(fromMemory, fromFile);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rights::TRechteDatei file("fuzz.qxr");
  bool loaded = false;
  // Without the checksum test, so the fuzzer reaches the lists.
  const auto error = ErrorOf([&] { loaded = file.LoadImage(std::span(data, size), false); });
  CheckPiecewiseRead(std::span(data, size), file, error, loaded);
  if (error) return 0;
  const auto image = file.BuildImage();
  rights::TRechteDatei again("fuzz.qxr");
  again.LoadImage(image, true);  // must not throw: our own output is sound
  CheckSameLists(file, again);
  Check(again.BuildImage() == image);
  return 0;
}
