// The user's rights list for a large catalog: laying it out into pages and
// writing the PDF. The counters show the PDF's size and how many distinct
// state pictures the prepared pages hold (shared pictures: eight at most).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <set>
#include <sstream>

#include "reports/page_store.h"
#include "reports/pdf_export.h"
#include "reports/rights_list_report.h"

namespace {

// Adds groups of 50 rights while group × 51 is below the entry count: 1000 gives 20 groups and
// 1000 rights, and 20000 gives 393 groups and 19650 rights. Right numbers start at 100000.
rights::TRightList Catalog(int entries) {
  std::ostringstream text;
  const int perGroup = 50;
  for (int group = 0; group * (perGroup + 1) < entries; ++group) {
    const int groupID = 900 + group;
    text << "RG;" << groupID << ";0;Gruppe " << group << ";;KIBUTYVWC;F;G" << group << ";\r\n";
    for (int right = 0; right < perGroup; ++right) {
      const int rid = 100000 + group * perGroup + right;
      text << "RI;" << rid << ";" << groupID << ";Recht " << rid << " zurückspielen;;KIB  Y   ;F;R" << rid << ";0;\r\n";
    }
  }
  std::istringstream stream(text.str());
  return rights::TRightList::Load(stream);
}

reports::TPreparedReport PreparedUserList(const rights::TRightList& catalog) {
  reports::TUSRightListDlg dialog;
  dialog.SetListe(catalog);
  dialog.SetLabels("Anna Ärmel", "5 Hof Lindenau");
  // States cycle through four values by right number, so the pages repeat few state pictures.
  dialog.SetStates([](std::int32_t rid) { return static_cast<std::uint8_t>(rid % 4); });
  reports::TQRPageStore store;
  // The dialog's report is laid out into a page store, and the prepared report is returned.
  dialog.Report().Prepare(store);
  return store.Report();
}

// Pictures are counted by QImage::cacheKey, which copies sharing one image also share, so shared
// pictures count once.
std::size_t DistinctPictures(const reports::TPreparedReport& report) {
  std::set<qint64> keys;
  for (const reports::TPreparedPage& page : report.pages)
    for (const reports::TPrimitive& item : page.items)
      if (const auto* picture = std::get_if<reports::TPicture>(&item)) keys.insert(picture->image.cacheKey());
  return keys.size();
}

void BM_PrepareUserRightList(benchmark::State& state) {
  // The catalog is built outside the loop; each round times the dialog setup, the layout and the
  // picture count.
  const rights::TRightList catalog = Catalog(static_cast<int>(state.range(0)));
  std::size_t pictures = 0, pages = 0;
  for (auto _ : state) {
    const reports::TPreparedReport report = PreparedUserList(catalog);
    pictures = DistinctPictures(report);
    pages = report.pages.size();
  }
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["distinct_pictures"] = static_cast<double>(pictures);
}
BENCHMARK(BM_PrepareUserRightList)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_UserRightListPdf(benchmark::State& state) {
  // The report is prepared once, so the loop times only the PDF export, and Iterations(1) gives a
  // single export at each size.
  const reports::TPreparedReport report = PreparedUserList(Catalog(static_cast<int>(state.range(0))));
  QTemporaryDir dir;
  const QString path = dir.filePath("liste.pdf");
  for (auto _ : state) reports::TPdfExportFilter().Export(report, path, {});
  // The size of the PDF written by the last export.
  state.counters["pdf_bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_UserRightListPdf)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // Fonts need a GUI application; no window is shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Created before benchmark::Initialize, so Qt removes the options it recognises from argv before
  // the benchmark library parses it.
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
