// The rights matrix printed: columns split over pages, each repeating the row
// tree, and its rows exported once.
#include <QTest>

#include <sstream>

#include "report_fixture.h"
#include "pdf_words.h"
#include "reports/pdf_export.h"
#include "reports/rights_matrix_report.h"
#include "support/temp_dir.h"

using namespace reports;
using namespace reports_test;

class RightsMatrixTest : public QObject {
  Q_OBJECT
 private slots:
  void columnsSplitOverPagesRepeatingTheRows();
  void longNamesWrapAndTheLegendExplainsTheAdministrator();
};

// Twenty-five users at 20 columns per landscape page give two pages: U1 to U20 on page one and U21
// to U25 on page two. Each page must still carry every row caption, the client caption "5 Hof" and
// its own page number.
void RightsMatrixTest::columnsSplitOverPagesRepeatingTheRows() {
  rights::TRechteDatei file("unused.qxr");
  for (int i = 1; i <= 25; ++i) {
    rights::TFIUser user;
    user.Bez = "U" + std::to_string(i);
    user.Login = "u" + std::to_string(i);
    file.UserList().AddItem(std::move(user));
  }
  // For client 5, user 22 holds right 1, which has no catalog row, and catalog right 1201 for
  // module K.
  file.AssRightList().AddUsGrRight(true, 22, 1, rights::EmptyModulesStr(), 5, true);
  file.AssRightList().AddUsGrRight(true, 22, 1201, "K        ", 5, true);
  // The catalog is group 1200 with rights 1201 and 1202. The Stornieren row's module field is
  // split over two literals that join to the same nine characters as the others.
  std::istringstream stream(
      "RG;1200;0;Buchen;;K        ;F;B;\r\nRI;1201;1200;Erfassen;;K        ;F;E;0;\r\nRI;1202;1200;Stornieren;;K       "
      " ;F;S;0;\r\n");
  const auto matrix = std::make_shared<TRightsMatrix>(
      BuildRightsMatrix(file, rights::TRightList::Load(stream), {5, QStringLiteral("Hof")}));
  const TQRReport report = RightsMatrixReport(matrix);
  QCOMPARE(report.orientation, QPageLayout::Landscape);
  const int perPage = MatrixColumnsPerPage(report);
  QCOMPARE(perPage, 20);  // (277 mm - 95 mm) / 9 mm
  // 25 users at 20 per page need two pages.
  const TPreparedReport prepared = Prepared(report);
  QCOMPARE(prepared.pages.size(), std::size_t{2});
  for (int page = 0; page < 2; ++page) {
    const QStringList texts = PageTexts(prepared.pages[page]);
    for (const char* caption : {"Buchen", "Erfassen", "Stornieren", "5 Hof"})
      QVERIFY2(texts.contains(QString::fromLatin1(caption)), caption);
    QVERIFY(texts.contains(QStringLiteral("Seite %1").arg(page + 1)));
    // A user caption appears on page one exactly when its number is at most perPage and on page
    // two otherwise, so no column is printed twice.
    for (int user = 1; user <= 25; ++user)
      QCOMPARE(texts.contains(QStringLiteral("U%1").arg(user)), (user <= perPage) == (page == 0));
    // User 22 holds 1201 on the second page only.
    QCOMPARE(texts.count(QStringLiteral("X")), page == 1 ? 1 : 0);
  }
  // Exported once: one row per catalog row, one column per user.
  QCOMPARE(prepared.rows.rows.size(), std::size_t{3});
  // Three leading columns come before the 25 user columns. Column 3 + 21 is therefore U22, whose
  // entry on row 1 (Erfassen, right 1201) is "direkt".
  QCOMPARE(prepared.rows.columns.size(), 3 + 25);
  QCOMPARE(prepared.rows.rows[1][3 + 21], QStringLiteral("direkt"));
}

void RightsMatrixTest::longNamesWrapAndTheLegendExplainsTheAdministrator() {
  rights::TRechteDatei file("unused.qxr");
  const std::string names[] = {"Administrator", "Maximiliane Obermüller-Hinterberger", "Buchhaltungsaushilfe"};
  for (const std::string& name : names) {
    rights::TFIUser user;
    user.Bez = name;
    user.Login = name;
    file.UserList().AddItem(std::move(user));
  }
  std::istringstream stream("RG;1200;0;Buchen;;K        ;F;B;\r\nRI;1201;1200;Erfassen;;K        ;F;E;0;\r\n");
  const auto matrix = std::make_shared<TRightsMatrix>(
      BuildRightsMatrix(file, rights::TRightList::Load(stream), {5, QStringLiteral("Hof")}));
  TempDir dir;
  const QString path = QString::fromStdString(dir.File("matrix.pdf"));
  QVERIFY(TPdfExportFilter().Export(Prepared(RightsMatrixReport(matrix)), path, {}));
  const auto words = PdfWords(path);
  // Each name is printed whole inside its 9 mm column, on as many lines as it needs.
  const double firstColumn = (10 + 95) * kPointsPerMm;
  for (std::size_t c = 0; c < std::size(names); ++c) {
    const double left = firstColumn + c * 9 * kPointsPerMm, right = left + 9 * kPointsPerMm;
    QString printed;
    for (const TPdfWord& word : words)
      if (word.xMin >= left - 0.5 && word.xMax <= right + 0.5 && word.yMin >= (10 + 13) * kPointsPerMm - 1 &&
          word.yMin < (10 + 25) * kPointsPerMm)
        printed += word.text;
    QString expected = QString::fromStdString(names[c]);
    // Words come out of the PDF without the blanks between them, so the expected name loses its
    // spaces before the comparison.
    expected.remove(QLatin1Char(' '));
    QCOMPARE(printed, expected);
  }
  QString text;
  // Joining all words with blanks lets the legend sentence be found even when it runs over several
  // lines.
  for (const TPdfWord& word : words) text += word.text + QLatin1Char(' ');
  QVERIFY2(text.contains(QStringLiteral("Benutzer 1 (Administrator) darf alles;")), qPrintable(text));
}

QTEST_MAIN(RightsMatrixTest)
#include "rights_matrix_test.moc"
