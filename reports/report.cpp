/*
 * Lays a TQRReport out into prepared pages held by a TQRPageStore. Prepare rejects a detail band
 * that cannot fit below the header, opens the store with the report's frame, hands it the rows and
 * runs onBeforePrint. A Layout object then walks the rows, and finally the store is finished.
 * Layout keeps the page being filled, its number and the y of the next band. It opens each page
 * with the header band, adds detail bands until the next would cross the bottom margin or
 * startsPage asks for a break, and passes each full page to the store, calling yield after each
 * one.
 */
#include "reports/report.h"

#include <stdexcept>

namespace reports {

// The state of one preparation: the page being filled and where the next band goes.
class TQRReport::Layout {
 public:
  Layout(const TQRReport& report, TQRPageStore& store, const std::function<void()>& yield)
      : fReport(report), fStore(store), fYield(yield), fPageSize(PreparedFrame(report).PageSize()) {}

  // With no rows, StartPage(-1) still produces a single page holding just the header.
  void Run() {
    const int rowCount = static_cast<int>(fReport.rows.rows.size());
    StartPage(rowCount > 0 ? 0 : -1);
    for (int row = 0; row < rowCount && !fStore.CancelRequested(); ++row) {
      // Row 0 is never a forced break, because it already opens the first page.
      const bool forced = row > 0 && fReport.startsPage && fReport.startsPage(row);
      // For a page 2970 high with a bottom margin of 100, Bottom is 2870. With fY at 2800 and a
      // detail height of 80, 2880 > 2870, so the row moves to a new page.
      if (forced || fY + fReport.detail.height > Bottom()) {
        EndPage();
        // A cancel raised during EndPage's yield stops the layout before another page is opened.
        if (fStore.CancelRequested()) break;
        StartPage(row);
      }
      PrintBand(fReport.detail, row, fReport.onBandColor);
      ReportProgress(row + 1, rowCount);
    }
    // The last page is added here, also after a cancel.
    EndPage();
  }

  static TPreparedReport PreparedFrame(const TQRReport& report) {
    TPreparedReport frame;
    frame.title = report.title;
    frame.orientation = report.orientation;
    frame.allowDuplex = report.allowDuplex;
    return frame;
  }

 private:
  int Bottom() const { return fPageSize.height() - fReport.margins.bottom(); }

  // The header band learns the first row this page takes, or -1 when the report is empty.
  void StartPage(int firstRow) {
    ++fPageNumber;
    fPage = {};
    fPageOpen = true;
    fY = fReport.margins.top();
    PrintBand(fReport.pageHeader, -1, {}, firstRow);
  }

  // fPageOpen keeps a page from reaching the store twice.
  void EndPage() {
    if (!fPageOpen) return;
    fPageOpen = false;
    fStore.AddPage(std::move(fPage));
    fPage = {};
    if (fYield) fYield();
  }

  // The band spans the printable width at fY. The hooks draw in band-local coordinates and
  // TakeItems shifts the items by the band's top-left. The colour hook runs before onPrint, and
  // its background is added first, so it lies under the drawn items.
  void PrintBand(const TQRBand& band, int row, const TBandHook& colorHook, int firstRowOfPage = -1) {
    const QRect rect(fReport.margins.left(), fY, fReport.PrintableSize().width(), band.height);
    TBandCanvas canvas(rect.width(), rect.height());
    const QStringList* values = row >= 0 ? &fReport.rows.rows[row] : nullptr;
    TBandContext context{canvas, fPageNumber, row, values, rect};
    context.firstRowOfPage = firstRowOfPage;
    if (colorHook) colorHook(context);
    if (band.onPrint) band.onPrint(context);
    if (context.background.alpha() != 0) fPage.items.emplace_back(TFilledRect{rect, context.background});
    for (TPrimitive& item : canvas.TakeItems(rect.topLeft())) fPage.items.push_back(std::move(item));
    fY += band.height;
  }

  void ReportProgress(int done, int total) {
    // The product is taken in qint64 so that done * 100 cannot overflow; for example, row 1 of 3
    // gives 33.
    const int percent = static_cast<int>(static_cast<qint64>(done) * 100 / total);
    // The store hears only when the percentage changes.
    if (percent != fLastPercent) fStore.SetProgress(percent);
    fLastPercent = percent;
  }

  const TQRReport& fReport;
  TQRPageStore& fStore;
  // This is a reference to the caller's function and is held only while Prepare runs.
  const std::function<void()>& fYield;
  QSize fPageSize;
  TPreparedPage fPage;
  bool fPageOpen = false;
  int fPageNumber = 0;
  int fY = 0;
  int fLastPercent = -1;
};

TPreparedReport TQRReport::Frame() const { return Layout::PreparedFrame(*this); }

QSize TQRReport::PrintableSize() const {
  const QSize page = Layout::PreparedFrame(*this).PageSize();
  return {page.width() - margins.left() - margins.right(), page.height() - margins.top() - margins.bottom()};
}

void TQRReport::Prepare(TQRPageStore& store, const std::function<void()>& yield) const {
  // With a printable height of 2770 and a header of 200, the room is 2570; a detail band taller
  // than that, or of height 0 or less, throws before the store is touched.
  const int room = PrintableSize().height() - pageHeader.height;
  if (detail.height <= 0 || room < detail.height)
    throw std::invalid_argument("Der Detailbereich passt nicht auf die Seite.");
  store.Begin(Layout::PreparedFrame(*this));
  // exportRows only replace the rows handed to the store; the layout still prints rows.
  store.SetRows(exportRows ? *exportRows : rows);
  if (onBeforePrint) onBeforePrint();
  Layout(*this, store, yield).Run();
  store.Finish();
}

}  // namespace reports
