/*
 * Writes a prepared report's rows to an XLSX workbook through libxlsxwriter. Export builds the
 * workbook in a temporary folder, with TWorkbook owning the handle so an early return or a throw
 * still closes it, then copies the finished bytes to the target through QSaveFile. WriteCell
 * chooses number or text per cell, PageHeader and SheetName fit their texts to the format's
 * limits, and column widths grow with the longest value seen.
 */
#include "reports/xlsx_export.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include <algorithm>

namespace reports {

namespace {

constexpr int kMaxSheetName = 31;
constexpr double kMaxColumnWidth = 60;
constexpr int kMaxHeaderBytes = 255;

// Text that a spreadsheet would show as the same whole number.
bool IsWholeNumber(const QString& text) {
  // Zero, or at most 15 digits with no leading zero and an optional minus: "007", "+5", "-0",
  // "1.5" and 16-digit numbers stay text, and every accepted value is held by a double exactly.
  static const QRegularExpression pattern(QStringLiteral("^(0|-?[1-9][0-9]{0,14})$"));
  return pattern.match(text).hasMatch();
}

// The workbook while it is written; closed (and so written) exactly once.
class TWorkbook {
 public:
  explicit TWorkbook(const QByteArray& fileName) : fBook(workbook_new(fileName.constData())) {}
  ~TWorkbook() {
    // Closes a workbook that Close did not, as on a cancelled export or a throw.
    if (fBook) workbook_close(fBook);
  }
  lxw_workbook* Get() const { return fBook; }
  lxw_error Close() {
    const lxw_error error = workbook_close(fBook);
    // Nulled so the destructor does not close the workbook a second time.
    fBook = nullptr;
    return error;
  }

 private:
  lxw_workbook* fBook;
};

void WriteCell(lxw_worksheet* sheet, int row, int column, const QString& value, lxw_format* format) {
  if (IsWholeNumber(value))
    worksheet_write_number(sheet, row, column, value.toDouble(), format);
  else
    worksheet_write_string(sheet, row, column, value.toUtf8().constData(), format);
}

// The printed page header: the text centred, "&" doubled as the header codes want.
QByteArray PageHeader(const QString& heading) {
  QString text = heading;
  text.replace(QLatin1Char('&'), QStringLiteral("&&"));
  // "&C" places the text in the centre section of the header.
  QByteArray header = QByteArrayLiteral("&C") + text.toUtf8();
  // Longer headers are refused; cut at a whole character.
  while (header.size() > kMaxHeaderBytes) {
    text.chop(1);
    if (text.endsWith(QLatin1Char('&')) && !text.endsWith(QStringLiteral("&&"))) text.chop(1);
    header = QByteArrayLiteral("&C") + text.toUtf8();
  }
  return header;
}

}  // namespace

QString TXlsxExportFilter::SheetName(const QString& title) {
  QString name = title;
  static const QRegularExpression forbidden(QStringLiteral("[\\[\\]:*?/\\\\]"));
  name.replace(forbidden, QStringLiteral(" "));
  // Cut to 31 characters, then trimmed, so a cut that ends in blanks loses them; "A:B" becomes "A
  // B".
  name = name.left(kMaxSheetName).trimmed();
  return name.isEmpty() ? QStringLiteral("Bericht") : name;
}

bool TXlsxExportFilter::Export(const TPreparedReport& report, const QString& path, const TExportProgress& progress) {
  // libxlsxwriter writes to a name of its own; the finished workbook then
  // replaces the target in one step, so a failure leaves the old file.
  QTemporaryDir folder;
  // Any failure before the last step throws or returns with the target file untouched.
  if (!folder.isValid()) throw EExportError::CannotWrite(path, folder.errorString());
  const QString workFile = folder.filePath(QStringLiteral("report.xlsx"));
  const TReportRows& rows = report.rows;
  const int columnCount = static_cast<int>(rows.columns.size());
  const int total = static_cast<int>(rows.rows.size());
  {
    TWorkbook book(QFile::encodeName(workFile));
    if (!book.Get())
      throw EExportError::CannotWrite(path, QStringLiteral("Die Arbeitsmappe kann nicht angelegt werden."));
    lxw_worksheet* sheet = workbook_add_worksheet(
        book.Get(), SheetName(rows.sheetName.isEmpty() ? report.title : rows.sheetName).toUtf8().constData());
    if (!rows.heading.isEmpty()) worksheet_set_header(sheet, PageHeader(rows.heading).constData());
    lxw_format* bold = workbook_add_format(book.Get());
    format_set_bold(bold);
    // Columns start 8 wide; each value asks for 1.1 per character plus 2, capped at 60, so 20
    // characters give 24.
    std::vector<double> widths(columnCount, 8);
    auto widen = [&](int column, const QString& value) {
      // Values beyond the column names are written but do not widen any column.
      if (column < columnCount)
        widths[column] = std::min(kMaxColumnWidth, std::max(widths[column], value.size() * 1.1 + 2));
    };
    for (int column = 0; column < columnCount; ++column) {
      WriteCell(sheet, 0, column, rows.columns[column], bold);
      widen(column, rows.columns[column]);
    }
    for (int row = 0; row < total; ++row) {
      const QStringList& values = rows.rows[row];
      for (int column = 0; column < values.size(); ++column) {
        WriteCell(sheet, row + 1, column, values[column], nullptr);
        widen(column, values[column]);
      }
      // A false return from progress cancels: leaving the scope closes the workbook in the
      // temporary folder, and the target is not written.
      if (progress && !progress(row + 1, total)) return false;
    }
    for (int column = 0; column < columnCount; ++column)
      worksheet_set_column(sheet, column, column, widths[column], nullptr);
    worksheet_freeze_panes(sheet, 1, 1);
    // The filter spans the header row 0 through the last data row, which is row total.
    if (columnCount > 0) worksheet_autofilter(sheet, 0, 0, total, columnCount - 1);
    // The workbook is written on closing, so write errors surface here.
    if (const lxw_error error = book.Close(); error != LXW_NO_ERROR)
      throw EExportError::CannotWrite(path, QString::fromUtf8(lxw_strerror(error)));
  }
  // Read back only after the scope above has closed the workbook.
  QFile written(workFile);
  if (!written.open(QIODevice::ReadOnly)) throw EExportError::CannotWrite(path, written.errorString());
  const QByteArray bytes = written.readAll();
  QSaveFile file(path);
  // commit replaces the target in one step; a failed write or commit leaves the old file.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw EExportError::CannotWrite(path, file.errorString());
  // An empty report still reports completion once.
  if (progress && total == 0) progress(1, 1);
  return true;
}

}  // namespace reports
