// Rights evaluation on the role-based access shapes of rbac_shape.h.
#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rbac_shape.h"
#include "rights/rechte_datei.h"
#include "support/reference_evaluation.h"

namespace {

using rights::TRechteDatei;
using rights::TUserRightsList;

using bench::Shape;
using bench::Shapes;
using bench::UserAt;
// The client argument 255 handed to every evaluation in these benchmarks.
constexpr std::uint8_t AllClients = 255;

// Files are cached by shape name in a static map and filled once on first use; every later
// benchmark of that shape reuses the same object, including the changes after_change made to it.
TRechteDatei& FileOf(const Shape& shape) {
  static std::map<std::string, std::unique_ptr<TRechteDatei>> files;
  auto& file = files[shape.name];
  if (!file) {
    file = std::make_unique<TRechteDatei>(std::string(shape.name) + ".qxr");
    bench::FillShape(*file, shape);
  }
  return *file;
}

void GetUserRightListFast(benchmark::State& state, Shape shape) {
  const TRechteDatei& file = FileOf(shape);
  TUserRightsList warmUp;
  // Runs outside the timed loop so the first measured call is not charged with building the index.
  file.GetUserRightList(3, warmUp, false, true, AllClients);  // builds the index
  std::int64_t i = 0;
  std::size_t entries = 0;
  for (auto _ : state) {
    TUserRightsList list;
    // A different user per iteration through UserAt, so one user's result is not measured over and
    // over.
    file.GetUserRightList(UserAt(shape, i++), list, false, true, AllClients);
    entries += list.Count();
    benchmark::DoNotOptimize(list);
  }
  // The average number of entries per evaluated list.
  state.counters["entries"] = static_cast<double>(entries) / static_cast<double>(state.iterations());
}

// No warm-up here: the reference evaluation is called on the shared file directly.
void GetUserRightListReference(benchmark::State& state, Shape shape) {
  const TRechteDatei& file = FileOf(shape);
  std::int64_t i = 0;
  for (auto _ : state) {
    TUserRightsList list;
    reference::GetUserRightList(file, UserAt(shape, i++), list, true, AllClients);
    benchmark::DoNotOptimize(list);
  }
}

// The first evaluation after the lists change: the index is built again.
void GetUserRightListAfterChange(benchmark::State& state, Shape shape) {
  TRechteDatei& file = FileOf(shape);
  std::int64_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Adding and deleting an assignment outside the timing changes the lists, so the timed call
    // that follows has to build the index again.
    file.AssRightList().AddUsGrRight(true, 2, 1, rights::EmptyModulesStr(), 1, true);
    file.AssRightList().DeleteUser(2);
    state.ResumeTiming();
    TUserRightsList list;
    file.GetUserRightList(UserAt(shape, i++), list, false, true, AllClients);
    benchmark::DoNotOptimize(list);
  }
}

// The evaluated list of the i-th user of the shape, with the same arguments as the fast path.
TUserRightsList EvaluatedList(const Shape& shape, std::int64_t i = 0) {
  TUserRightsList list;
  FileOf(shape).GetUserRightList(UserAt(shape, i), list, false, true, AllClients);
  return list;
}

// Questions spread over many users' lists, so no one list stays in the cache;
// half of them are granted, half are not.
void CanDo(benchmark::State& state, Shape shape) {
  constexpr std::size_t Lists = 512;
  constexpr std::size_t Questions = 8192;
  std::vector<TUserRightsList> lists;
  for (std::size_t k = 0; k < Lists; ++k) lists.push_back(EvaluatedList(shape, static_cast<std::int64_t>(k)));
  struct Question {
    const TUserRightsList* list;
    std::uint8_t client;
    std::int32_t right;
  };
  std::vector<Question> questions;
  // Each round adds two questions, so 4096 rounds fill 8192; since 193 is odd, k * 193 % 512
  // visits all 512 lists over 512 rounds (k = 1, 2, 3 gives lists 193, 386, 67).
  for (std::size_t k = 0; questions.size() < Questions; ++k) {
    const TUserRightsList& list = lists[k * 193 % Lists];
    const auto& entry = list[k * 37 % list.Count()];
    questions.push_back({&list, entry.Mandant, entry.RightID});
    // A shifted copy: client plus 11 wraps within uint8_t (250 becomes 5) and right plus one.
    questions.push_back({&list, static_cast<std::uint8_t>(entry.Mandant + 11), entry.RightID + 1});
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const Question& question = questions[i++ % Questions];
    benchmark::DoNotOptimize(question.list->CanDo(question.client, question.right));
  }
}

void MandSetOfModule(benchmark::State& state, Shape shape) {
  const TUserRightsList list = EvaluatedList(shape);
  int module = 0;
  for (auto _ : state) {
    // Cycles the module argument through 1 to 8.
    const auto set = list.MandSetOfModule(static_cast<rights::TRightsPrgModules>(1 + module++ % 8));
    benchmark::DoNotOptimize(set);
  }
}

}  // namespace

// Benchmarks are registered before Initialize, so a filter given on the command line selects among
// these names; unrecognised arguments end the program with 1.
int main(int argc, char** argv) {
  for (const Shape& shape : Shapes) {
    const std::string suffix = std::string("/") + shape.name;
    benchmark::RegisterBenchmark(("GetUserRightList/fast" + suffix).c_str(), GetUserRightListFast, shape)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("GetUserRightList/reference" + suffix).c_str(), GetUserRightListReference, shape)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("GetUserRightList/after_change" + suffix).c_str(), GetUserRightListAfterChange, shape)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("CanDo" + suffix).c_str(), CanDo, shape);
    benchmark::RegisterBenchmark(("MandSetOfModule" + suffix).c_str(), MandSetOfModule, shape);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
