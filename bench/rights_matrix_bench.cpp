// The rights matrix for one client: one traced evaluation per user over a
// catalog of 500 rights (1000..1499, the numbers the shapes grant), and
// laying the matrix out into pages.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "rbac_shape.h"
#include "reports/page_store.h"
#include "reports/rights_matrix_report.h"

namespace {

// Ten groups, 900..909, each with 50 rights, so group g holds 1000+50g..1049+50g and the whole
// catalog covers 1000..1499.
rights::TRightList Catalog() {
  std::ostringstream text;
  for (int group = 0; group < 10; ++group) {
    const int groupID = 900 + group;
    text << "RG;" << groupID << ";0;Gruppe " << group << ";;KIBUTYVWC;F;G" << group << ";\r\n";
    for (int right = 1000 + group * 50; right < 1050 + group * 50; ++right)
      text << "RI;" << right << ";" << groupID << ";Recht " << right << ";;KIBUTYVWC;F;R" << right << ";0;\r\n";
  }
  std::istringstream stream(text.str());
  // The lines are written in the record text that TRightList::Load parses, CRLF-terminated, and
  // read back from a string stream.
  return rights::TRightList::Load(stream);
}

const rights::TRechteDatei& SmallFile() {
  // Built once and kept in memory; "bench.qxr" is only the container's name, because this file is
  // never written.
  static const auto file = [] {
    auto filled = std::make_unique<rights::TRechteDatei>("bench.qxr");
    bench::FillShape(*filled, bench::Shapes[0]);
    return filled;
  }();
  return *file;
}

void BM_BuildRightsMatrix(benchmark::State& state) {
  const rights::TRechteDatei& file = SmallFile();
  const rights::TRightList catalog = Catalog();
  // Each iteration builds the whole matrix for client 3 over the 1000 users of the small shape.
  for (auto _ : state) benchmark::DoNotOptimize(reports::BuildRightsMatrix(file, catalog, {3, "Hof"}));
  state.counters["users"] = static_cast<double>(file.UserList().Count());
}
BENCHMARK(BM_BuildRightsMatrix)->Unit(benchmark::kMillisecond);

void BM_PrepareRightsMatrixPages(benchmark::State& state) {
  // The matrix is built once before the loop, so the loop times only the page layout, with a fresh
  // page store each round.
  const auto matrix =
      std::make_shared<const reports::TRightsMatrix>(reports::BuildRightsMatrix(SmallFile(), Catalog(), {3, "Hof"}));
  const reports::TQRReport report = reports::RightsMatrixReport(matrix);
  std::size_t pages = 0;
  for (auto _ : state) {
    reports::TQRPageStore store;
    report.Prepare(store);
    pages = store.Report().pages.size();
  }
  // The page count is taken from the last round.
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_PrepareRightsMatrixPages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
