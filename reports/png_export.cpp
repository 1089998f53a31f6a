/*
 * Exports each page of a prepared report as its own PNG. RenderPage draws each page at a width
 * fixed by kDotsPerInch, and the image is tagged with that resolution. A single page goes to the
 * given path; more pages get numbered file names beside it.
 */
#include "reports/png_export.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "reports/page_painter.h"

namespace reports {

QString TPngExportFilter::PageFileName(const QString& path, int pageNumber, int pageCount) {
  if (pageCount <= 1) return path;
  const QFileInfo info(path);
  // Example: out.png with 12 pages gives two digits, so page 3 becomes out_03.png in the same
  // folder.
  const int digits = static_cast<int>(QString::number(pageCount).size());
  const QString suffix = info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix();
  return info.dir().filePath(QStringLiteral("%1_%2.%3")
                                 .arg(info.completeBaseName())
                                 .arg(pageNumber, digits, 10, QLatin1Char('0'))
                                 .arg(suffix));
}

bool TPngExportFilter::Export(const TPreparedReport& report, const QString& path, const TExportProgress& progress) {
  const int total = static_cast<int>(report.pages.size());
  // Page width in millimetres, then inches, times the dots per inch; RenderPage derives the height
  // from the page's proportions.
  const int width = qRound(report.PageSize().width() / double(kUnitsPerMm) / 25.4 * kDotsPerInch);
  for (int i = 0; i < total; ++i) {
    const QString name = PageFileName(path, i + 1, total);
    QImage image = RenderPage(report.pages[i], report.PageSize(), width);
    const int dotsPerMetre = qRound(kDotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
      throw EExportError::CannotWrite(name, file.errorString());
    // Cancelling stops further pages; the pages already saved remain.
    if (progress && !progress(i + 1, total)) return false;
  }
  return true;
}

}  // namespace reports
