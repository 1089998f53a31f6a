/*
 * Writes a report's rows as semicolon-separated CSV: an optional heading line, the column line and
 * one line per row, each ended by CR LF, in UTF-8 behind a byte order mark.
 */
#include "reports/csv_export.h"

#include <QSaveFile>

namespace reports {

namespace {

QString Field(const QString& value) {
  // Only fields holding a separator, a quote or a line break are quoted, with inner quotes
  // doubled: a"b becomes "a""b".
  if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\n')) &&
      !value.contains(QLatin1Char('\r')))
    return value;
  QString quoted = value;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString Line(const QStringList& values) {
  QStringList fields;
  for (const QString& value : values) fields.append(Field(value));
  return fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
}

}  // namespace

QByteArray TCsvExportFilter::Encode(const TReportRows& rows) {
  QString text = rows.heading.isEmpty() ? QString() : Line({rows.heading});
  text += Line(rows.columns);
  for (const QStringList& row : rows.rows) text += Line(row);
  return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool TCsvExportFilter::Export(const TPreparedReport& report, const QString& path, const TExportProgress& progress) {
  QSaveFile file(path);
  const QByteArray bytes = Encode(report.rows);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so any failure
  // leaves the old file and raises EExportError.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw EExportError::CannotWrite(path, file.errorString());
  // The whole file counts as one step; the callback's answer is ignored, so this export cannot be
  // cancelled.
  if (progress) progress(1, 1);
  return true;
}

}  // namespace reports
