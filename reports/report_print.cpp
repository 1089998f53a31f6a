/*
 * Prints a prepared report's pages on a QPrinter. PaintOptionsOf and DuplexFor turn the print
 * flags into paint options and a duplex choice. PrintPreparedPages clamps the printer's page range
 * and sets the paper from the report's own size. It then paints the range once per copy and stops
 * when the progress callback returns false.
 */
#include "reports/report_print.h"

#include <QPainter>
#include <QPrinter>

namespace reports {

TPaintOptions PaintOptionsOf(const TQRPrintFlags& flags) {
  return {flags.Has(pfBackGroundWhite), flags.Has(pfFontBlack)};
}

std::optional<QPrinter::DuplexMode> DuplexFor(const TQRPrintFlags& flags, const TPreparedReport& report) {
  // With pfDuplexDefault the printer's duplex setting is left untouched. Otherwise two-sided
  // printing needs pfDuplex, A4 paper and allowDuplex together, and every other case forces
  // one-sided.
  if (flags.Has(pfDuplexDefault)) return std::nullopt;
  const bool twoSided = flags.Has(pfDuplex) && report.IsA4() && report.allowDuplex;
  return twoSided ? QPrinter::DuplexAuto : QPrinter::DuplexNone;
}

bool PrintPreparedPages(const TPreparedReport& report, QPrinter& printer, const TQRPrintFlags& flags,
                        const TExportProgress& progress) {
  const int count = static_cast<int>(report.pages.size());
  if (count == 0) return true;
  // A printer value of 0 means all pages. Example: with 10 pages and a printer range of 3..20,
  // first is 3 and last is 10; last never falls below first.
  const int first = printer.fromPage() > 0 ? std::clamp(printer.fromPage(), 1, count) : 1;
  const int last = printer.toPage() > 0 ? std::clamp(printer.toPage(), first, count) : count;
  // When the printer makes its own copies the loops run once. Otherwise the whole range repeats
  // copyCount times, at least once, so the copies come out collated.
  const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
  const QSizeF paperMm(report.paper.width() / double(kUnitsPerMm), report.paper.height() / double(kUnitsPerMm));
  printer.setPageLayout(QPageLayout(QPageSize(paperMm, QPageSize::Millimeter), report.orientation, QMarginsF()));
  printer.setFullPage(true);
  if (const auto duplex = DuplexFor(flags, report)) printer.setDuplex(*duplex);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const TPaintOptions options = PaintOptionsOf(flags);
  const int total = (last - first + 1) * copies;
  int done = 0;
  for (int copy = 0; copy < copies; ++copy) {
    for (int page = first; page <= last; ++page) {
      // A new sheet is started only between pages, never before the first.
      if (done > 0) printer.newPage();
      const QRectF target = printer.paperRect(QPrinter::DevicePixel);
      PaintPage(painter, report.pages[page - 1], report.PageSize(), QRectF(0, 0, target.width(), target.height()),
                options);
      ++done;
      if (progress && !progress(done, total)) {
        printer.abort();
        return false;
      }
    }
  }
  painter.end();
  return true;
}

}  // namespace reports
