#pragma once
// The report "Änderungsprotokoll": the history's entries of a time span, one
// printed line a change, long changes wrapped onto further lines under their
// entry. A4 portrait; every page names the span, the filter and its number.
// The exports write one row a change, unwrapped.
#include <QString>

#include <vector>

#include "reports/history_rows.h"
#include "reports/report.h"

class QWidget;

namespace reports {

// The help topic of the history window and its report.
constexpr int kHistoryHelpContext = 1050;

struct THistoryReportData {
  QString spanText;    // "01.12.2026 bis 13.12.2026"
  QString filterText;  // "Benutzer 3 „Meier“", empty without a filter
  std::vector<THistoryRow> rows;
};

TQRReport HistoryReport(const THistoryReportData& data);

// The report in the modal preview.
void ShowHistoryReport(const THistoryReportData& data, QWidget* owner = nullptr);

}  // namespace reports
