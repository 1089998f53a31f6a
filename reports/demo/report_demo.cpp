// report_demo: opens a generated report of many pages in the preview.
// With --shots DIR it instead writes the preview and progress screenshots.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSplitter>
#include <QTimer>

#include <fstream>

#include "reports/demo/sample_report.h"
#include "reports/export_filter.h"
#include "reports/page_store.h"
#include "reports/preview.h"
#include "reports/pdf_export.h"
#include "reports/progress_form.h"
#include "reports/report_preview.h"
#include "reports/rights_list_report.h"
#include "ui/application_setup.h"

namespace {

// Runs a nested event loop for ms milliseconds so pending layout and paint events are handled
// before a window is grabbed.
void Settle(int ms = 200) {
  QTimer wait;
  wait.setSingleShot(true);
  QEventLoop loop;
  QObject::connect(&wait, &QTimer::timeout, &loop, &QEventLoop::quit);
  wait.start(ms);
  loop.exec();
}

// False when the image cannot be saved; callers combine it with && ok so that one failed shot
// still fails the run.
bool Shot(QWidget& window, const QDir& dir, const QString& name) {
  Settle();
  return window.grab().save(dir.filePath(name));
}

// Store.Begin must come before the preview is created on that store; the report is prepared
// through PrepareInside, which passes its yield callback on to Prepare. Answers 0 when all three
// images were saved, else 1.
int TakeShots(const QDir& dir, int rows) {
  using namespace reports;
  RegisterStandardExportFilters();
  const TQRReport report = SampleReport(rows);
  TQRPageStore store;
  store.Begin(report.Frame());
  std::unique_ptr<TQRStandardPreview> preview(TQRStandardPreview::CreatePreview(nullptr, &store));
  preview->resize(1100, 800);
  preview->show();
  preview->SetThumbsWidth(250);
  preview->PrepareInside([&](const std::function<void()>& yield) { report.Prepare(store, yield); });
  preview->updateActions();
  preview->SelectPage(2);
  bool ok = Shot(*preview, dir, "report-preview.png");
  preview->SearchFor(QStringLiteral("Lohn ändern"));
  ok = Shot(*preview, dir, "report-preview-search.png") && ok;
  TQRProgressForm progress(nullptr);
  progress.StartPrint(TQRProgressForm::TTask::Print, report.title, QStringLiteral("Buchhaltung-Laser"), 1, 0);
  progress.show();
  progress.PageDone(1, true);
  for (int page = 2; page <= 12; ++page) progress.PageDone(page, true);
  progress.SetProgress(40);
  ok = Shot(progress, dir, "report-progress.png") && ok;
  return ok ? 0 : 1;
}

// A user's rights list of the catalog in the preview, at "Optimale Größe" and at 100 %,
// and optionally the same pages as PDF, to be looked at side by side.
int TakeUserListShots(const QDir& dir, const QString& catalogPath, const QString& pdfPath) {
  using namespace reports;
  // The path is encoded with QFile::encodeName for the local file system; an unreadable catalog
  // gives 1 before any window opens.
  std::ifstream file(QFile::encodeName(catalogPath).toStdString(), std::ios::binary);
  if (!file) return 1;
  TUSRightListDlg dialog;
  dialog.SetListe(rights::TRightList::Load(file));
  dialog.SetLabels(QStringLiteral("Maria Meier"), QStringLiteral("5 Agrargenossenschaft Elbauen eG"));
  // Gives each right a state from its id, cycling through 0 to 3: id 7 gets 3, id 8 gets 0.
  dialog.SetStates([](std::int32_t rid) { return static_cast<std::uint8_t>(rid % 4); });
  const TQRReport report = dialog.Report();
  TQRPageStore store;
  store.Begin(report.Frame());
  std::unique_ptr<TQRStandardPreview> preview(TQRStandardPreview::CreatePreview(nullptr, &store));
  preview->resize(1100, 800);
  preview->show();
  preview->PrepareInside([&](const std::function<void()>& yield) { report.Prepare(store, yield); });
  preview->updateActions();
  preview->ZoomFit();
  bool ok = Shot(*preview, dir, "report-benutzerrechte-vorschau-optimal.png");
  preview->Zoom100();
  ok = Shot(*preview, dir, "report-benutzerrechte-vorschau-100.png") && ok;
  // Writes the pages already prepared in the store, with no progress callback.
  if (!pdfPath.isEmpty()) TPdfExportFilter().Export(store.Report(), pdfPath, {});
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::InitApplication(app);
  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addOption({"rows", "Rows of the generated report.", "n", "1600"});
  parser.addOption({"shots", "Write the screenshots into this folder and end.", "folder"});
  parser.addOption({"user-list", "With --shots: the user's rights list of this catalog instead.", "catalog"});
  parser.addOption({"pdf", "With --user-list: the same pages as PDF into this file.", "file"});
  parser.process(app);
  // Negative counts become 0; text that is no number also gives 0 through toInt.
  const int rows = std::max(0, parser.value("rows").toInt());
  // --user-list only takes effect together with --shots; on its own it is ignored and the normal
  // preview opens.
  if (parser.isSet("shots") && parser.isSet("user-list"))
    return TakeUserListShots(QDir(parser.value("shots")), parser.value("user-list"), parser.value("pdf"));
  if (parser.isSet("shots")) return TakeShots(QDir(parser.value("shots")), rows);
  reports::PreviewReport(reports::SampleReport(rows));
  return 0;
}
