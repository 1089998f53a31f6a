// Reading an installer's version: the fixed version block is looked for by its
// signature, so a file without one is read to its end. Measured over a 64 MiB
// file with the block at the start (a Windows installer's resources come before
// its appended payload) and with none at all (the worst case).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "update/prg_version.h"

namespace {

constexpr std::size_t kFileBytes = 64u << 20;

std::string MakeInstaller(bool withBlock) {
  const auto path = std::filesystem::temp_directory_path() /
                    (std::string("qxr-bench-installer-") + (withBlock ? "block" : "none") + ".exe");
  std::string bytes(kFileBytes, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131) >> 3);
  if (withBlock)
    bytes.replace(4096, 16, std::string("\xBD\x04\xEF\xFE\x00\x00\x01\x00\x01\x00\x05\x00\x0C\x00\x00\x00", 16));
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path.string();
}

void ReadVersion(benchmark::State& state) {
  const std::string file = MakeInstaller(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(update::ReadFileVersion(file));
  std::filesystem::remove(file);
}
BENCHMARK(ReadVersion)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
