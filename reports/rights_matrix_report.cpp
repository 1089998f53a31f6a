/*
 * Prints the rights matrix as a landscape report. Users that do not fit beside the tree are split
 * into column slices. The report gets RowCount × SliceCount detail rows, so printed row n shows
 * catalog row n mod RowCount for the users of slice n / RowCount. startsPage opens a new page at
 * each slice start, so a page's header finds its slice from the page's first row. One shared
 * TMatrixPrinter draws the header and rows.
 */
#include "reports/rights_matrix_report.h"

#include <QFontMetricsF>

#include <algorithm>
#include <utility>

#include "reports/page_painter.h"
#include "reports/report_preview.h"
#include "reports/rights_list_report.h"

namespace reports {

using namespace matrix_layout;

namespace {

// Indexed by TMatrixMark, in the same order as the mark texts.
const QColor kMarkColors[] = {Qt::black, QColor(0, 140, 40), QColor(0, 70, 200), QColor(220, 110, 0)};
const QColor kGridGrey(160, 160, 160);
constexpr int kCaptionPointTenths = 60;
constexpr int kSmallestCaptionPointTenths = 35;

QColor MarkColor(TMatrixMark mark) { return kMarkColors[static_cast<int>(mark)]; }

// True when the run's words each fit its width and its lines its height.
bool FitsWithoutBreakingWords(const TTextRun& run) {
  const QFontMetricsF metrics(RunFont(run));
  // Words are split on blanks only; a single word wider than the box fails at once.
  for (const QString& word : run.text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    if (metrics.horizontalAdvance(word) > run.rect.width()) return false;
  return LaidOutHeight(run) <= run.rect.height();
}

// A user's name over his column, wrapped at blanks; a name that does not fit
// at 6 pt is set smaller, down to 3.5 pt, and only then broken inside a word,
// so none is cut off.
TTextRun ColumnCaption(const QRect& box, const QString& name) {
  TTextRun run;
  run.rect = box;
  run.text = name;
  run.alignment = Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap;
  // Tries 6.0, 5.5, 5.0, 4.5 and 4.0 pt. If none fits, the loop stops at 3.5 pt without a check,
  // and word wrap then breaks inside words.
  for (run.pointTenths = kCaptionPointTenths; run.pointTenths > kSmallestCaptionPointTenths; run.pointTenths -= 5)
    if (FitsWithoutBreakingWords(run)) break;
  return run;
}

// The user columns on the pages of one column slice.
struct TSlice {
  std::size_t first;
  std::size_t end;
};

class TMatrixPrinter {
 public:
  // The width is clamped to at least 1, so slice arithmetic never divides by zero.
  TMatrixPrinter(std::shared_ptr<const TRightsMatrix> matrix, int columnsPerPage)
      : fMatrix(std::move(matrix)), fPerPage(std::max(1, columnsPerPage)) {}

  // Every slice prints every catalog row once.
  int SliceCount() const {
    const auto columns = static_cast<int>(fMatrix->columns.size());
    // Rounds up: 23 users at 10 per page give 3 slices. With no users there is still 1 slice, so
    // the tree prints.
    return std::max(1, (columns + fPerPage - 1) / fPerPage);
  }
  int RowCount() const { return static_cast<int>(fMatrix->rows.size()); }

  void PrintHeader(TBandContext& band) const {
    const int width = band.rect.width();
    band.canvas.AddText(QRect(0, Mm(0.3), width, Mm(6)), QStringLiteral("Berechtigungsmatrix"), 120,
                        Qt::AlignHCenter | Qt::AlignTop, Qt::black, true);
    band.canvas.AddText(QRect(0, Mm(6.6), Mm(16), Mm(5)), QStringLiteral("Mandant:"));
    band.canvas.AddText(QRect(Mm(16), Mm(6.6), Mm(kTreeWidth - 16), Mm(5)), fMatrix->clientText, 100,
                        Qt::AlignLeft | Qt::AlignTop, Qt::blue);
    band.canvas.AddText(QRect(Mm(kTreeWidth), Mm(6.6), width - Mm(kTreeWidth + 25), Mm(5)), MatrixLegend(), 80);
    band.canvas.AddText(QRect(Mm(kTreeWidth), Mm(9.8), width - Mm(kTreeWidth + 25), Mm(3.2)), MatrixAdministratorNote(),
                        80);
    band.canvas.AddText(QRect(0, Mm(6.6), width, Mm(5)), PageNumberText(band.pageNumber), 100,
                        Qt::AlignRight | Qt::AlignTop);
    band.canvas.AddText(QRect(0, Mm(kCaptionTop + 10), Mm(kTreeWidth), Mm(5)), QStringLiteral("Recht"), 90,
                        Qt::AlignLeft | Qt::AlignTop, Qt::black, true);
    // Works because startsPage keeps each page inside a single slice.
    const TSlice slice = SliceOf(band.firstRowOfPage);
    for (std::size_t c = slice.first; c < slice.end; ++c) {
      const TMatrixColumn& column = fMatrix->columns[c];
      const int left = ColumnLeft(c - slice.first);
      band.canvas.AddText(
          ColumnCaption(QRect(left + Mm(0.3), Mm(kCaptionTop), Mm(kColumnWidth - 0.6), Mm(12)), column.name));
      band.canvas.AddText(QRect(left, Mm(kCaptionTop + 12.2), Mm(kColumnWidth), Mm(3)), QString::number(column.userID),
                          55, Qt::AlignHCenter | Qt::AlignTop, Qt::darkGray);
      band.canvas.AddLine(QPoint(left, Mm(kCaptionTop)), QPoint(left, band.rect.height()), kGridGrey, 1);
    }
    const int lineY = band.rect.height() - Px(3);
    // The rule spans only the tree and this page's columns.
    band.canvas.AddLine(QPoint(0, lineY), QPoint(ColumnLeft(slice.end - slice.first), lineY));
  }

  void PrintRow(TBandContext& band) const {
    // Maps the printed row back to its catalog row: with 40 rows, printed row 85 is catalog row 5.
    const std::size_t row = static_cast<std::size_t>(band.row % RowCount());
    const TRightListRow& entry = fMatrix->rows[row];
    // Subtracting one indent puts the top level (left 25) at the tree's left edge plus 1 mm.
    const int indent = Px(entry.left - kIndentPixels) + Mm(1);
    band.canvas.AddText(QRect(indent, 0, Mm(kTreeWidth) - indent - Mm(0.5), band.rect.height()), entry.caption, 80,
                        Qt::AlignLeft | Qt::AlignTop, Qt::black, entry.group);
    const TSlice slice = SliceOf(band.row);
    for (std::size_t c = slice.first; c < slice.end; ++c) {
      const int left = ColumnLeft(c - slice.first);
      band.canvas.AddLine(QPoint(left, 0), QPoint(left, band.rect.height()), kGridGrey, 1);
      const TMatrixMark mark = fMatrix->Cell(row, c);
      if (mark != TMatrixMark::None)
        band.canvas.AddText(QRect(left, 0, Mm(kColumnWidth), band.rect.height()), MarkSymbol(mark), 80,
                            Qt::AlignHCenter | Qt::AlignTop, MarkColor(mark), true);
    }
    // Closes the last column on the right.
    const int right = ColumnLeft(slice.end - slice.first);
    band.canvas.AddLine(QPoint(right, 0), QPoint(right, band.rect.height()), kGridGrey, 1);
  }

 private:
  // Printed row n belongs to slice n / rows; a page without rows to the first.
  TSlice SliceOf(int printedRow) const {
    // Example: with 40 rows and 10 columns per page, printed row 85 is slice 2, columns 20 to 29,
    // both clamped to the number of columns.
    const int slice = printedRow < 0 || RowCount() == 0 ? 0 : printedRow / RowCount();
    const std::size_t first = static_cast<std::size_t>(slice) * fPerPage;
    return {std::min(first, fMatrix->columns.size()), std::min(first + fPerPage, fMatrix->columns.size())};
  }
  static int ColumnLeft(std::size_t index) { return Mm(kTreeWidth) + static_cast<int>(index) * Mm(kColumnWidth); }

  std::shared_ptr<const TRightsMatrix> fMatrix;
  int fPerPage;
};

}  // namespace

int MatrixColumnsPerPage(const TQRReport& report) {
  // Whole columns that fit beside the tree, at least 1. Example: 270 mm printable, a 90 mm tree
  // and 8 mm columns give 22.
  return std::max(1, (report.PrintableSize().width() - Mm(kTreeWidth)) / Mm(kColumnWidth));
}

TQRReport RightsMatrixReport(std::shared_ptr<const TRightsMatrix> matrix) {
  TQRReport report;
  report.title = QStringLiteral("Berechtigungsmatrix");
  report.orientation = QPageLayout::Landscape;
  report.helpContext = kRightListHelpContext;
  // Built before the matrix is moved into the printer on the next line; after that move, matrix no
  // longer holds it.
  report.exportRows = MatrixExportRows(*matrix);
  auto printer = std::make_shared<TMatrixPrinter>(std::move(matrix), MatrixColumnsPerPage(report));
  // Example: 40 catalog rows in 3 slices print 120 detail rows.
  const int printed = printer->RowCount() * printer->SliceCount();
  report.rows.columns = report.exportRows->columns;
  // Empty placeholder rows that only set how many detail bands print; the data for files comes
  // from exportRows.
  report.rows.rows.assign(static_cast<std::size_t>(printed), QStringList());
  report.startsPage = [printer](int row) { return row % printer->RowCount() == 0; };
  report.pageHeader.height = Mm(kHeaderHeight);
  report.pageHeader.onPrint = [printer](TBandContext& band) { printer->PrintHeader(band); };
  report.detail.height = Mm(kRowHeight);
  report.detail.onPrint = [printer](TBandContext& band) { printer->PrintRow(band); };
  auto shading = std::make_shared<TRowShading>();
  report.onBandColor = [shading](TBandContext& band) {
    band.background = RowBackground(shading->Next(UnitsToPx(band.rect.top())));
  };
  return report;
}

void ShowRightsMatrix(std::shared_ptr<const TRightsMatrix> matrix, QWidget* owner) {
  PreviewReport(RightsMatrixReport(std::move(matrix)), owner);
}

}  // namespace reports
