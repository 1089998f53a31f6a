// The report "Änderungsprotokoll" as a reader sees it: rendered to PDF and read
// back, long changes wrapped rather than cut, many entries over several pages,
// and the exports one row a change.
#include <QProcess>
#include <QTest>

#include "pdf_words.h"
#include "report_fixture.h"
#include "reports/csv_export.h"
#include "reports/history_report.h"
#include "reports/pdf_export.h"
#include "support/temp_dir.h"

using namespace reports;
using namespace reports_test;

namespace {

// The change is long enough that it cannot fit on one line of its column, so the PDF test below
// can check that it wraps.
const QString kLongChange = QStringLiteral(
    "Recht 1200 „Bilanz drucken und an das Finanzamt übermitteln, auch für Vorjahre und Nebenbücher“ für Mandant 7 "
    "an Gruppe 3 „Buchhaltung Außenstelle Nord“ vergeben");

// Builds one history entry for user "rightsadmin" on "Admin@BUERO-PC". The second field is seq +
// 1, and the exports show it as the fifth column. The seconds of the time are seq padded to two
// digits, so seq 1 gives "13.12.2026 10:02:01". The changes are passed through unchanged.
THistoryRow Row(std::int64_t seq, const QStringList& changes) {
  return {seq,
          static_cast<std::int32_t>(seq + 1),
          QStringLiteral("13.12.2026 10:02:%1").arg(seq, 2, 10, QChar('0')),
          QStringLiteral("rightsadmin"),
          QStringLiteral("Admin@BUERO-PC"),
          changes};
}

// Returns whatever pdftotext wrote to standard output within 30 seconds. The exit status is not
// checked, so a failed run yields text that the later contains() checks reject.
QString PdfText(const QString& path) {
  QProcess process;
  process.start("pdftotext", {"-layout", path, "-"});
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// pdftotext -layout breaks lines and pads columns with blanks. simplified() turns every run of
// whitespace, including line breaks, into one space, so a phrase wrapped at a blank still matches.
QString Collapsed(QString text) { return text.simplified(); }

}  // namespace

class HistoryReportTest : public QObject {
  Q_OBJECT
 private slots:
  void readsAsTheWindowShowsIt();
  void manyEntriesGoOnOverPages();
  void anEntryGoingOnOverAPageIsNamedAgain();
};

void HistoryReportTest::readsAsTheWindowShowsIt() {
  const THistoryReportData data{QStringLiteral("01.12.2026 bis 13.12.2026"),
                                QStringLiteral("Mandant 7 Hof Meier"),
                                {Row(1, {QStringLiteral("Benutzer 3 „Meier“ angelegt"), kLongChange}),
                                 Row(2, {QStringLiteral("Benutzer 3 „Meier“ gesperrt")})}};
  // Prepared() turns the report into pages plus the rows used by the exports. Both the PDF checks
  // and the CSV checks below read from this one result.
  const TPreparedReport prepared = Prepared(HistoryReport(data));
  QCOMPARE(prepared.title, QStringLiteral("Änderungsprotokoll"));
  TempDir dir;
  const QString path = QString::fromStdString(dir.File("history.pdf"));
  QVERIFY(TPdfExportFilter().Export(prepared, path, {}));
  const QString text = Collapsed(PdfText(path));
  for (const QString& expected :
       {QStringLiteral("Änderungsprotokoll"), QStringLiteral("Zeitraum: 01.12.2026 bis 13.12.2026"),
        QStringLiteral("Nur: Mandant 7 Hof Meier"), QStringLiteral("Seite 1"), QStringLiteral("13.12.2026 10:02:01"),
        QStringLiteral("rightsadmin"), QStringLiteral("Admin@BUERO-PC"), QStringLiteral("Benutzer 3 „Meier“ gesperrt")})
    QVERIFY2(text.contains(expected), qPrintable(expected));
  // The long change is wrapped inside its column: every word is printed, none runs past the paper's edge.
  const auto words = PdfWords(path);
  // The long change is checked word by word because wrapping can put any of its blanks at a line
  // end, where the collapsed text would not match the whole sentence.
  for (const QString& word : kLongChange.split(' ')) QVERIFY2(text.contains(word), qPrintable(word));
  // The limit is the 210 mm page width minus a 10 mm margin, converted to points, with one point
  // of slack: 200 × 72 / 25.4 ≈ 566.9, plus 1 gives about 567.9.
  const double pageRight = (210 - 10) * kPointsPerMm + 1;
  for (const TPdfWord& word : words) QVERIFY2(word.xMax <= pageRight, qPrintable(word.text));
  // The last word must lie more than 10 points below the first, which means it went onto a later
  // line. FindWord returns a word with yMin 0 when nothing matches, so a missing "vergeben" also
  // fails here.
  QVERIFY(FindWord(words, QStringLiteral("vergeben")).yMin > FindWord(words, QStringLiteral("Recht")).yMin + 10);
  // The exports: one row a change, whole, with the entry's columns repeated.
  QCOMPARE(prepared.rows.rows.size(), std::size_t{3});
  // Row 1 is entry 1's second change. It repeats the entry's seq, time, user and computer, then
  // seq + 1, then the whole change text.
  QCOMPARE(prepared.rows.rows[1],
           QStringList({"1", "13.12.2026 10:02:01", "rightsadmin", "Admin@BUERO-PC", "2", kLongChange}));
  // The CSV heading joins the title, the period and the "nur" filter into one line.
  const QString csv = QString::fromUtf8(TCsvExportFilter::Encode(prepared.rows));
  QVERIFY(csv.contains(QStringLiteral("Änderungsprotokoll 01.12.2026 bis 13.12.2026, nur Mandant 7 Hof Meier")));
  QVERIFY(csv.contains(kLongChange));
}

void HistoryReportTest::manyEntriesGoOnOverPages() {
  // The filter text is left empty, so no page may show a "Nur:" line. Ninety single-change entries
  // are more than one page holds.
  THistoryReportData data{QStringLiteral("01.12.2026 bis 13.12.2026"), {}, {}};
  for (int seq = 1; seq <= 90; ++seq) data.rows.push_back(Row(seq, {QStringLiteral("Änderung %1").arg(seq)}));
  const TPreparedReport prepared = Prepared(HistoryReport(data));
  QVERIFY(prepared.pages.size() >= 2);
  QStringList all;
  for (std::size_t page = 0; page < prepared.pages.size(); ++page) {
    const QStringList texts = PageTexts(prepared.pages[page]);
    // Pages are counted from 1, so index 0 must carry "Seite 1".
    QVERIFY(texts.contains(QStringLiteral("Seite %1").arg(page + 1)));
    QVERIFY(texts.contains(QStringLiteral("Änderung")));  // the column captions on every page
    QVERIFY(!texts.contains(QStringLiteral("Nur:")));
    all << texts;
  }
  // Every change must appear on some page, which shows that none is dropped at a page break.
  for (int seq = 1; seq <= 90; ++seq) QVERIFY(all.contains(QStringLiteral("Änderung %1").arg(seq)));
}

void HistoryReportTest::anEntryGoingOnOverAPageIsNamedAgain() {
  QStringList changes;
  // A single entry with 100 changes, so the entry itself must break across the page.
  for (int i = 1; i <= 100; ++i) changes << QStringLiteral("Änderung %1").arg(i);
  const TPreparedReport prepared =
      Prepared(HistoryReport({QStringLiteral("13.12.2026 bis 13.12.2026"), {}, {Row(1, changes)}}));
  QCOMPARE(prepared.pages.size(), std::size_t{2});
  for (const auto& page : prepared.pages) {
    const QStringList texts = PageTexts(page);
    // On both pages, the entry's time and computer appear exactly once. They are named again at
    // the top of the continuation, not printed once per change.
    QCOMPARE(texts.count(QStringLiteral("13.12.2026 10:02:01")), 1);
    QCOMPARE(texts.count(QStringLiteral("Admin@BUERO-PC")), 1);
  }
}

QTEST_MAIN(HistoryReportTest)
#include "history_report_test.moc"
