/*
 * Builds the "Änderungsprotokoll" report. THistoryPrinter wraps every change of every entry into
 * printed lines up front, and the report gets one empty detail row per printed line, so the engine
 * calls the detail hook once per line with band.row as the index. The header, detail and colour
 * hooks all hold the same printer through a shared_ptr. CSV and XLSX use ExportRows instead, one
 * unwrapped row per change.
 */
#include "reports/history_report.h"

#include <QFontMetricsF>

#include <memory>

#include "reports/page_painter.h"
#include "reports/report_preview.h"
#include "reports/rights_list_report.h"
#include "reports/rights_list_rows.h"

namespace reports {

namespace {

// Millimetres, converted with Mm where they are used.
constexpr double kHeaderHeight = 22.0;  // mm
constexpr double kRowHeight = 3.7;
constexpr int kRowPointTenths = 80;
// Column lefts in millimetres; the change takes the rest of the width.
constexpr double kTimeLeft = 0.0;
constexpr double kProgramLeft = 29.0;
constexpr double kWhoLeft = 50.0;
constexpr double kChangeLeft = 88.0;

// One printed line: the entry's columns on its first line only.
struct TPrintedLine {
  // Index into fData.rows.
  std::size_t entry;
  bool first;
  QString change;
};

// Every other field of the run keeps its default, so rows and the wrap measurement share one font.
TTextRun RowRun(const QRect& box, const QString& text) {
  TTextRun run;
  run.rect = box;
  run.text = text;
  run.pointTenths = kRowPointTenths;
  return run;
}

// The change text broken at blanks into lines that fit the width; a word
// wider than the line is broken inside it, so nothing is cut off.
QStringList WrappedLines(const QString& text, int width) {
  // Measures with the font the row text is drawn in, so a line judged to fit is the line printed.
  const QFontMetricsF metrics(RunFont(RowRun(QRect(0, 0, width, Mm(kRowHeight)), text)));
  QStringList lines;
  QString line;
  // Empty parts are skipped, so runs of blanks collapse into single blanks.
  for (QString word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    if (metrics.horizontalAdvance(joined) <= width) {
      line = joined;
      continue;
    }
    if (!line.isEmpty()) lines << line;
    // Cuts off the longest prefix that fits, but never less than one character, so the loop always
    // ends; what remains starts the next line.
    while (metrics.horizontalAdvance(word) > width && word.size() > 1) {
      int fits = word.size() - 1;
      while (fits > 1 && metrics.horizontalAdvance(word.left(fits)) > width) --fits;
      lines << word.left(fits);
      word = word.mid(fits);
    }
    line = word;
  }
  // An empty change still gives one empty line, so every change takes at least one printed line.
  if (!line.isEmpty() || lines.isEmpty()) lines << line;
  return lines;
}

class THistoryPrinter {
 public:
  // The screen's fonts run a little wider than the metrics of the report's
  // units say, so lines are broken with some room to spare.
  THistoryPrinter(THistoryReportData data, int changeWidth, int firstRowTop)
      : fData(std::move(data)), fFirstRowTop(firstRowTop) {
    // Keeps 92 % of the width: 1000 units become 920.
    changeWidth = changeWidth * 92 / 100;
    for (std::size_t e = 0; e < fData.rows.size(); ++e) {
      bool first = true;
      for (const QString& change : fData.rows[e].changes)
        for (const QString& line : WrappedLines(change, changeWidth)) {
          // Only the first line of an entry's first change is marked first; later changes of the
          // same entry continue without the entry's columns.
          fLines.push_back({e, first, line});
          first = false;
        }
    }
  }

  int LineCount() const { return static_cast<int>(fLines.size()); }
  std::size_t EntryOf(int line) const { return fLines[static_cast<std::size_t>(line)].entry; }

  void PrintHeader(TBandContext& band) const {
    const int width = band.rect.width();
    band.canvas.AddText(QRect(0, Mm(0.3), width, Mm(6)), QStringLiteral("Änderungsprotokoll"), 120,
                        Qt::AlignHCenter | Qt::AlignTop, Qt::black, true);
    band.canvas.AddText(QRect(0, Mm(7), Mm(20), Mm(5)), QStringLiteral("Zeitraum:"));
    band.canvas.AddText(QRect(Mm(20), Mm(7), width - Mm(45), Mm(5)), fData.spanText, 100, Qt::AlignLeft | Qt::AlignTop,
                        Qt::blue);
    band.canvas.AddText(QRect(0, Mm(7), width, Mm(5)), PageNumberText(band.pageNumber), 100,
                        Qt::AlignRight | Qt::AlignTop);
    if (!fData.filterText.isEmpty()) {
      band.canvas.AddText(QRect(0, Mm(11.5), Mm(20), Mm(5)), QStringLiteral("Nur:"));
      band.canvas.AddText(QRect(Mm(20), Mm(11.5), width - Mm(20), Mm(5)), fData.filterText, 100,
                          Qt::AlignLeft | Qt::AlignTop, Qt::blue);
    }
    const int captionTop = Mm(kHeaderHeight - 5.5);
    const std::pair<double, const char*> captions[] = {
        {kTimeLeft, "Zeit"}, {kProgramLeft, "Programm"}, {kWhoLeft, "Wer"}, {kChangeLeft, "Änderung"}};
    for (const auto& [left, caption] : captions)
      band.canvas.AddText(QRect(Mm(left), captionTop, Mm(40), Mm(4.5)), QString::fromUtf8(caption), 90,
                          Qt::AlignLeft | Qt::AlignTop, Qt::black, true);
    // The rule sits 3 px above the header band's bottom edge.
    const int lineY = band.rect.height() - Px(3);
    band.canvas.AddLine(QPoint(0, lineY), QPoint(width, lineY));
  }

  void PrintRow(TBandContext& band) const {
    // band.row indexes fLines; this holds because the report has exactly LineCount rows.
    const TPrintedLine& line = fLines[static_cast<std::size_t>(band.row)];
    const int height = band.rect.height();
    // An entry continued on a new page is named again, so no line stands there without its writer.
    if (line.first || band.rect.top() <= fFirstRowTop) {
      const THistoryRow& entry = fData.rows[line.entry];
      band.canvas.AddText(RowRun(QRect(Mm(kTimeLeft + 0.5), 0, Mm(kProgramLeft - kTimeLeft - 1), height), entry.time));
      band.canvas.AddText(RowRun(QRect(Mm(kProgramLeft), 0, Mm(kWhoLeft - kProgramLeft - 1), height), entry.program));
      band.canvas.AddText(RowRun(QRect(Mm(kWhoLeft), 0, Mm(kChangeLeft - kWhoLeft - 1), height), entry.who));
    }
    band.canvas.AddText(RowRun(QRect(Mm(kChangeLeft), 0, band.rect.width() - Mm(kChangeLeft), height), line.change));
  }

 private:
  THistoryReportData fData;
  int fFirstRowTop;  // the top of a page's first row, in page units
  std::vector<TPrintedLine> fLines;
};

// One row a change, as CSV and XLSX write it.
TReportRows ExportRows(const THistoryReportData& data) {
  TReportRows rows;
  rows.heading = QStringLiteral("Änderungsprotokoll %1").arg(data.spanText);
  if (!data.filterText.isEmpty()) rows.heading += QStringLiteral(", nur %1").arg(data.filterText);
  rows.sheetName = QStringLiteral("Änderungsprotokoll");
  rows.columns = {QStringLiteral("Nr."), QStringLiteral("Zeit"),    QStringLiteral("Programm"),
                  QStringLiteral("Wer"), QStringLiteral("Version"), QStringLiteral("Änderung")};
  for (const THistoryRow& entry : data.rows)
    for (const QString& change : entry.changes)
      rows.rows.push_back({QString::number(entry.seq), entry.time, entry.program, entry.who,
                           QString::number(entry.versionAfter), change});
  return rows;
}

}  // namespace

TQRReport HistoryReport(const THistoryReportData& data) {
  TQRReport report;
  report.title = QStringLiteral("Änderungsprotokoll");
  report.helpContext = kHistoryHelpContext;
  report.exportRows = ExportRows(data);
  // The change column gets the printable width minus 88 mm; the first row of a page begins below
  // the top margin and the header.
  auto printer = std::make_shared<THistoryPrinter>(data, report.PrintableSize().width() - Mm(kChangeLeft),
                                                   report.margins.top() + Mm(kHeaderHeight));
  report.rows.columns = report.exportRows->columns;
  // The rows are empty: the printer supplies the text, and only their count matters to the engine.
  report.rows.rows.assign(static_cast<std::size_t>(printer->LineCount()), QStringList());
  report.pageHeader.height = Mm(kHeaderHeight);
  report.pageHeader.onPrint = [printer](TBandContext& band) { printer->PrintHeader(band); };
  report.detail.height = Mm(kRowHeight);
  report.detail.onPrint = [printer](TBandContext& band) { printer->PrintRow(band); };
  // The lines of one entry share their shade; the entries alternate.
  report.onBandColor = [printer](TBandContext& band) {
    // Entries 0 and 2 share one shade and entry 1 the other, whatever the number of lines each
    // takes.
    band.background = RowBackground(printer->EntryOf(band.row) % 2 == 1);
  };
  return report;
}

void ShowHistoryReport(const THistoryReportData& data, QWidget* owner) { PreviewReport(HistoryReport(data), owner); }

}  // namespace reports
