// Throughput of the rights file on the large shape of rbac_shape.h (about
// 75 MB): reading it with fread, copying it with memcpy, its checksum, the
// checked load from the file and from memory, and the write, at 10,000 to
// 1,000,000 users. Every figure is wall time; the load and checksum also give
// their ratio to fread and memcpy measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "base/checksum.h"
#include "base/file_io.h"
#include "rbac_shape.h"
#include "rights/rechte_datei.h"

namespace {

const bench::Shape& LargeShape() { return bench::Shapes[2]; }

struct LargeFile {
  LargeFile() : path((std::filesystem::temp_directory_path() / "qxr-bench-QVRights.qxr").string()) {
    rights::TRechteDatei file(path);
    bench::FillShape(file, LargeShape());
    file.Write();
    image = base::ReadWholeFile(path)->bytes;
  }
  ~LargeFile() {
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".lock");
  }

  std::string path;
  base::ByteBuffer image;
};

LargeFile& Large() {
  static LargeFile large;
  return large;
}

void FreadInto(const std::string& path, std::vector<std::uint8_t>& buffer) {
  std::FILE* stream = std::fopen(path.c_str(), "rb");
  if (stream == nullptr) return;
  const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), stream);
  std::fclose(stream);
  benchmark::DoNotOptimize(read);
}

// Bytes per second of work, the best of a few rounds (a shared machine only
// ever makes a round slower).
template <class Work>
double BestBytesPerSecond(std::size_t bytes, Work work) {
  double best = 0;
  for (int round = 0; round < 7; ++round) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::max(best, static_cast<double>(bytes) / took.count());
  }
  return best;
}

double FreadBytesPerSecond() {
  static const double rate = [] {
    const auto& large = Large();
    std::vector<std::uint8_t> buffer(large.image.size());
    return BestBytesPerSecond(buffer.size(), [&] { FreadInto(large.path, buffer); });
  }();
  return rate;
}

double MemcpyBytesPerSecond() {
  static const double rate = [] {
    const auto& image = Large().image;
    std::vector<std::uint8_t> copy(image.size());
    return BestBytesPerSecond(image.size(), [&] {
      std::memcpy(copy.data(), image.data(), image.size());
      benchmark::ClobberMemory();
    });
  }();
  return rate;
}

// Heap bytes in use (glibc); 0 where it cannot be asked.
double HeapInUse() {
#if defined(__GLIBC__)
  const auto info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
#else
  return 0;
#endif
}

// Times the measured part of each iteration on the wall clock, so MB/s and the
// ratios come from wall time even where setup and release are left out.
class WallClock {
 public:
  template <class Work>
  auto Time(Work work) {
    const auto start = std::chrono::steady_clock::now();
    struct Stop {
      WallClock& clock;
      std::chrono::steady_clock::time_point start;
      ~Stop() { clock.fSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
    } stop{*this, start};
    return work();
  }
  double Seconds() const { return fSeconds; }

 private:
  double fSeconds = 0;
};

// MB/s from wall time, and the ratios to the reference rates given.
void SetThroughput(benchmark::State& state, const WallClock& clock, std::size_t bytes,
                   std::initializer_list<std::pair<const char*, double>> references = {}) {
  const double rate = static_cast<double>(bytes) * static_cast<double>(state.iterations()) / clock.Seconds();
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["MB_per_s"] = rate / 1e6;
  for (const auto& [name, reference] : references) state.counters[name] = rate / reference;
}

void BM_Fread(benchmark::State& state) {
  const auto& large = Large();
  std::vector<std::uint8_t> buffer(large.image.size());
  WallClock clock;
  for (auto _ : state) clock.Time([&] { FreadInto(large.path, buffer); });
  SetThroughput(state, clock, buffer.size());
}

void BM_Memcpy(benchmark::State& state) {
  const auto& image = Large().image;
  std::vector<std::uint8_t> copy(image.size());
  WallClock clock;
  for (auto _ : state) {
    clock.Time([&] { std::memcpy(copy.data(), image.data(), image.size()); });
    benchmark::ClobberMemory();
  }
  SetThroughput(state, clock, image.size());
}

void BM_CalcCrc(benchmark::State& state) {
  const auto& image = Large().image;
  const double memcpyRate = MemcpyBytesPerSecond();
  WallClock clock;
  for (auto _ : state) benchmark::DoNotOptimize(clock.Time([&] { return base::CalcCrc(image); }));
  SetThroughput(state, clock, image.size(), {{"x_memcpy", memcpyRate}});
}

// Read(true): the file copied into memory, checked and parsed. Releasing the
// container is left out of the time; the heap it holds is reported against the file.
void BM_ReadChecked(benchmark::State& state) {
  const auto& large = Large();
  const double freadRate = FreadBytesPerSecond();
  double heap = 0;
  WallClock clock;
  for (auto _ : state) {
    auto file = std::make_unique<rights::TRechteDatei>(large.path);
    const double before = HeapInUse();
    clock.Time([&] { return file->Read(true); });
    heap = HeapInUse() - before;
    state.PauseTiming();
    file.reset();
    state.ResumeTiming();
  }
  SetThroughput(state, clock, large.image.size(), {{"x_fread", freadRate}});
  state.counters["heap_MB"] = heap / 1e6;
  state.counters["heap_per_file"] = heap / static_cast<double>(large.image.size());
}

// The same load from the image already in memory: what the records cost
// without the file system.
void BM_LoadImage(benchmark::State& state) {
  const auto& large = Large();
  const double freadRate = FreadBytesPerSecond();
  WallClock clock;
  for (auto _ : state) {
    auto file = std::make_unique<rights::TRechteDatei>(large.path);
    clock.Time([&] { return file->LoadImage(large.image, true); });
    state.PauseTiming();
    file.reset();
    state.ResumeTiming();
  }
  SetThroughput(state, clock, large.image.size(), {{"x_fread", freadRate}});
}

// A file of the shape with this many users (groups of ten), kept for the write benchmarks.
rights::TRechteDatei& FileWithUsers(int users) {
  static std::map<int, std::unique_ptr<rights::TRechteDatei>> files;
  auto& file = files[users];
  if (!file) {
    const auto path = std::filesystem::temp_directory_path() / ("qxr-bench-write-" + std::to_string(users) + ".qxr");
    file = std::make_unique<rights::TRechteDatei>(path.string());
    bench::FillShape(*file, bench::Shape{"write", users, users / 10});
  }
  return *file;
}

void ReleaseFileWithUsers(rights::TRechteDatei& file) {
  std::filesystem::remove(file.FileName());
  std::filesystem::remove(file.FileName() + ".lock");
}

// The image in memory only: the part of Write that is this program's work.
void BM_BuildImage(benchmark::State& state) {
  auto& file = FileWithUsers(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  WallClock clock;
  for (auto _ : state) {
    auto image = clock.Time([&] { return file.BuildImage(); });
    bytes = image.size();
    state.PauseTiming();
    image = {};
    state.ResumeTiming();
  }
  SetThroughput(state, clock, bytes);
}

// Write as a program calls it: the image, the writers' lock and the safe replace.
void BM_Write(benchmark::State& state) {
  auto& file = FileWithUsers(static_cast<int>(state.range(0)));
  WallClock clock;
  for (auto _ : state) clock.Time([&] { file.Write(); });
  SetThroughput(state, clock, static_cast<std::size_t>(std::filesystem::file_size(file.FileName())));
  ReleaseFileWithUsers(file);
}

}  // namespace

BENCHMARK(BM_Fread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CalcCrc)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadChecked)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadImage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuildImage)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Write)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
