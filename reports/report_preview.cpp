/*
 * Shows a report in the modal preview. The page store starts on the report's frame, and the
 * preview lets the report prepare its pages into that store, then runs modally.
 */
#include "reports/report_preview.h"

#include <memory>

#include "reports/export_filter.h"
#include "reports/page_store.h"
#include "reports/preview.h"
#include "reports/report.h"

namespace reports {

void PreviewReport(const TQRReport& report, QWidget* owner) {
  RegisterStandardExportFilters();
  TQRPageStore store;
  store.Begin(report.Frame());
  // Declared after store, so the preview is destroyed before the store it was given.
  std::unique_ptr<TQRStandardPreview> preview(TQRStandardPreview::CreatePreview(owner, &store));
  if (report.helpContext != 0) preview->setProperty("HelpContext", report.helpContext);
  preview->PrepareInside([&](const std::function<void()>& yield) { report.Prepare(store, yield); });
  preview->exec();
  // Runs after exec, so any failure kept from preparation reaches the caller only once the dialog
  // has closed.
  preview->RethrowPrepareFailure();
}

}  // namespace reports
