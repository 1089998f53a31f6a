// The added cost of the history to a write of the rights file: the same
// password change written plainly and with the journal entry and the kept
// version, on a 100-user file and on the large shape (100,000 users); and
// packing a version after the lock. Old versions are removed outside the
// timing, so the disk does not fill.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "rbac_shape.h"
#include "rights/history_folder.h"
#include "rights/history_packing.h"
#include "rights/history_recorder.h"
#include "rights/rechte_datei.h"

namespace {

namespace fs = std::filesystem;

constexpr bench::Shape kHundredUsers{"100 users", 100, 10};

const bench::Shape& ShapeOf(const benchmark::State& state) {
  return state.range(0) == 0 ? kHundredUsers : bench::Shapes[2];
}

struct BenchFile {
  explicit BenchFile(const bench::Shape& shape)
      : folder(fs::temp_directory_path() / ("qxr-history-bench-" + std::to_string(shape.users))) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    path = (folder / "QVRights.qxr").string();
    rights::TRechteDatei file(path);
    bench::FillShape(file, shape);
    file.Write();
  }
  ~BenchFile() { fs::remove_all(folder); }

  void RemoveVersions() const {
    const rights::history::THistoryFolder history(path);
    if (!history.Exists()) return;
    fs::remove_all(history.VersionsFolder());
    history.Create();
  }

  fs::path folder;
  std::string path;
};

void ChangeAndWrite(benchmark::State& state, bool withHistory) {
  const BenchFile bench(ShapeOf(state));
  rights::TRechteDatei file(bench.path);
  file.Read(true);
  if (withHistory)
    file.SetHistoryWriter(std::make_shared<const rights::history::TWriterIdentity>(
        rights::history::TWriterIdentity{"qxr", "bench", "bench", "bench", std::nullopt}));
  int round = 0;
  for (auto _ : state) {
    file.UserList()[2].Passwd = "pw" + std::to_string(++round);
    file.Write();
    state.PauseTiming();
    bench.RemoveVersions();
    state.ResumeTiming();
  }
  state.SetLabel(ShapeOf(state).name);
}

void BM_WritePlain(benchmark::State& state) { ChangeAndWrite(state, false); }
void BM_WriteWithHistory(benchmark::State& state) { ChangeAndWrite(state, true); }

// Packing the previous version, as qxr does after releasing the lock.
void BM_PackVersion(benchmark::State& state) {
  const BenchFile bench(ShapeOf(state));
  rights::TRechteDatei file(bench.path);
  file.Read(true);
  file.SetHistoryWriter(std::make_shared<const rights::history::TWriterIdentity>(
      rights::history::TWriterIdentity{"qxr", "bench", "bench", "bench", std::nullopt}));
  for (auto _ : state) {
    state.PauseTiming();
    bench.RemoveVersions();
    file.Write();
    file.Write();  // the version before this one is now to be packed
    state.ResumeTiming();
    benchmark::DoNotOptimize(rights::history::PackOldVersions(bench.path));
  }
  state.SetLabel(ShapeOf(state).name);
}

BENCHMARK(BM_WritePlain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WriteWithHistory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PackVersion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
