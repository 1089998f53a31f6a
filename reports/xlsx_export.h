#pragma once
// XLSX export of the report's rows on libxlsxwriter: one sheet named after
// the report, the column names as a bold header row, the header row and the
// first column frozen, an autofilter over the table. Whole numbers are
// written as numbers, everything else as text.
#include "reports/export_filter.h"

namespace reports {

class TXlsxExportFilter : public TQRExportFilter {
 public:
  QString Description() const override { return QStringLiteral("Excel-Arbeitsmappe (Zeilen des Berichts)"); }
  QString Extension() const override { return QStringLiteral("xlsx"); }
  bool Export(const TPreparedReport& report, const QString& path, const TExportProgress& progress) override;

  // The sheet name for a title: characters a sheet name may not hold become
  // blanks, at most 31 characters, "Bericht" for an empty title.
  static QString SheetName(const QString& title);
};

}  // namespace reports
