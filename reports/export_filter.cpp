/*
 * Keeps one process-wide list of export filters, created on first use, keyed by extension compared
 * without regard to case, so adding a filter again replaces it in its old position.
 */
#include "reports/export_filter.h"

#include "reports/csv_export.h"
#include "reports/pdf_export.h"
#include "reports/png_export.h"
#include "reports/xlsx_export.h"

namespace reports {

namespace {

TExportFilterList& Registered() {
  static TExportFilterList filters;
  return filters;
}

}  // namespace

const TExportFilterList& ExportFilters() { return Registered(); }

void RegisterExportFilter(std::shared_ptr<TQRExportFilter> filter) {
  auto& filters = Registered();
  // "PDF" and "pdf" count as the same extension; the new filter takes the old one's place in the
  // order.
  for (auto& existing : filters)
    if (existing->Extension().compare(filter->Extension(), Qt::CaseInsensitive) == 0) {
      existing = std::move(filter);
      return;
    }
  filters.push_back(std::move(filter));
}

void UnregisterExportFilter(const QString& extension) {
  // Removes every filter with that extension; without a match the list stays unchanged.
  std::erase_if(Registered(),
                [&](const auto& filter) { return filter->Extension().compare(extension, Qt::CaseInsensitive) == 0; });
}

void RegisterStandardExportFilters() {
  RegisterExportFilter(std::make_shared<TPdfExportFilter>());
  RegisterExportFilter(std::make_shared<TPngExportFilter>());
  RegisterExportFilter(std::make_shared<TCsvExportFilter>());
  RegisterExportFilter(std::make_shared<TXlsxExportFilter>());
}

}  // namespace reports
