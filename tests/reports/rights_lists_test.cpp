// The rights lists: rows of the catalog tree, the module column, the state
// pictures, the row shading over page breaks and the band geometry in mm.
#include <QFileInfo>
#include <QFontMetricsF>
#include <QTest>

#include <sstream>

#include "report_fixture.h"
#include "reports/rights_list_report.h"
#include "reports/csv_export.h"
#include "reports/pdf_export.h"
#include "reports/prepared_report_file.h"
#include "reports/state_pictures.h"
#include "reports/xlsx_export.h"
#include "pdf_words.h"
#include "support/temp_dir.h"

using namespace reports;
using namespace reports_test;

namespace {

// Parses catalog text in the semicolon form of kCatalog by loading it from a string stream, so
// each test can state its catalog inline.
rights::TRightList Catalog(const std::string& text) {
  std::istringstream stream(text);
  return rights::TRightList::Load(stream);
}

// Groups 1000 > 1100 with rights below, a right on top level, a right whose
// group comes later (1300, left out with its group's own child), and a right
// of a missing group.
const char* const kCatalog =
    "RG;1000;0;Programm;;KIBUTYVWC;F;PRG;\r\n"
    "RI;1001;1000;Einstellungen;;KIB      ;F;R_EIN;0;\r\n"
    "RG;1100;1000;Stammdaten;;K        ;F;STD;\r\n"
    "RI;1101;1100;Konten;;K B      ;F;R_KTO;0;\r\n"
    "RI;1301;1300;Zu spaet;;K        ;F;R_SPAET;0;\r\n"
    "RG;1300;0;Leer;;  B      ;F;LEER;\r\n"
    "RI;1401;9999;Ohne Gruppe;;K        ;F;R_OHNE;0;\r\n"
    "RI;1002;0;Oben;;        C;F;R_OBEN;0;\r\n";

// Builds the blank runs of the fixed-width module text, where each module without its flag takes
// four blanks.
QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Items of a page that lie inside the band rectangle.
template <class T>
std::vector<T> ItemsIn(const TPreparedPage& page, const QRect& band) {
  // Results keep the page's item order. The tests rely on that when they index into the results
  // (header texts first the title, then the page number; header lines first the nine column lines,
  // then the rule).
  std::vector<T> found;
  for (const TPrimitive& item : page.items)
    if (const auto* typed = std::get_if<T>(&item)) {
      // A TLine has no rect, so its two end points are turned into a normalized rectangle. Its
      // top-left is then the upper-left end, whichever way the line was drawn.
      const QRect rect = [&] {
        if constexpr (std::is_same_v<T, TLine>)
          return QRect(typed->from, typed->to).normalized();
        else
          return typed->rect;
      }();
      // Only the top-left corner is tested, so an item counts if it starts in the band even when
      // it reaches past it. QRect's bottom is top plus height minus one, so an item starting on
      // the next band's top edge falls into that next band.
      if (band.contains(rect.topLeft())) found.push_back(*typed);
    }
  return found;
}

// Within 0.1 mm: one report unit.
void CompareMm(int units, double mm, const char* what) {
  // One report unit of tolerance either way. The message divides units by 10, which matches ten
  // units per mm.
  QVERIFY2(std::abs(units - mm * kUnitsPerMm) <= 1.0,
           qPrintable(QStringLiteral("%1: %2 mm, expected %3 mm").arg(what).arg(units / 10.0).arg(mm)));
}

// Prepares the report that the dialog builds, using the fixture's Prepared.
TPreparedReport PrepareList(const TRightListDlg& dialog) { return Prepared(dialog.Report()); }

}  // namespace

class RightsListsTest : public QObject {
  Q_OBJECT
 private slots:
  void rowsFollowTheCatalogTree_data();
  void rowsFollowTheCatalogTree();
  void emptyCatalogPrintsTheHeaderOnly();
  void moduleText_data();
  void moduleText();
  void statePictureIndex();
  void shadingStartsGreyOnEveryPage();
  void rightListBandsInMm();
  void userListBandsInMm();
  void userStatesComeFromTheTree();
  void userListPdfReadsAsItShould();
  void userListPdfStaysLight();
  void userExportsNameTheUserAndClient();
};

// Each row lists the expected rows as "rid left group modules". The indent grows by 25 per tree
// level (25, 50, 75), and a row that has children prints with the group flag set and no module
// text.
void RightsListsTest::rowsFollowTheCatalogTree_data() {
  QTest::addColumn<QString>("catalog");
  QTest::addColumn<QStringList>("rows");  // "rid left group modules"
  // Right 1301 names group 1300, which only comes later in the catalog, so 1301 is dropped. Right
  // 1401 names a group 9999 that never appears and is dropped too. Group 1300 is left without
  // children, so it prints as a plain row with its own flags.
  QTest::newRow("catalog order, late and missing groups left out")
      << QString::fromLatin1(kCatalog)
      << QStringList{"1000 25 1 ",          "1001 50 0 KIB      ", "1100 50 1 ",
                     "1101 75 0 K B      ", "1300 25 0   B      ", "1002 25 0         C"};
  // A group with no children gets group flag 0 and shows its module flags.
  QTest::newRow("a group without rights prints like a right") << "RG;1;0;G;;K        ;F;G;\r\n"
                                                              << QStringList{"1 25 0 K        "};
  // A right that something hangs below gets the group flag and loses its module text; its child,
  // one level down, keeps its flags.
  QTest::newRow("an entry under a right hangs below it")
      << "RI;5;0;A;;K        ;F;A;0;\r\nRI;6;5;B;;I        ;F;B;0;\r\n"
      << QStringList{"5 25 1 ", "6 50 0  I       "};
  // ID 30 occurs twice, once at top level and once under 10. Walked depth first, the one under 10
  // is met first, so right 40 attaches there and the top-level 30 stays childless. Flags shorter
  // than nine come back padded with blanks to nine.
  QTest::newRow("a group is the first node of its ID in the tree's order, not the catalog's")
      << "RG;10;0;P;;K;F;P;\r\nRG;30;0;Q;;K;F;Q;\r\nRG;30;10;R;;K;F;R;\r\nRI;40;30;T;;K;F;T;0;\r\n"
      << QStringList{"10 25 1 ", "30 50 1 ", "40 75 0 K        ", "30 25 0 K        "};
  // Right 50 is dropped for its missing group 99, so the group that 60 joins is the later group
  // 50, not the dropped right.
  QTest::newRow("an entry left out is no group for later ones")
      << "RI;50;99;U;;K;F;U;0;\r\nRG;50;0;W;;K;F;W;\r\nRI;60;50;V;;K;F;V;0;\r\n"
      << QStringList{"50 25 1 ", "60 50 0 K        "};
  // Each node's subtree is printed before its next sibling, and siblings keep insertion order.
  // Right 4, under 2, therefore comes before 3, which is 2's sibling under 1.
  QTest::newRow("children in insertion order under the first matching node")
      << "RG;1;0;G;;K;F;G;\r\nRG;2;1;H;;K;F;H;\r\nRI;3;1;R;;K;F;R;0;\r\nRI;4;2;S;;K;F;S;0;\r\n"
      << QStringList{"1 25 1 ", "2 50 1 ", "4 75 0 K        ", "3 50 0 K        "};
}

void RightsListsTest::rowsFollowTheCatalogTree() {
  QFETCH(QString, catalog);
  QFETCH(QStringList, rows);
  QStringList actual;
  for (const TRightListRow& row : SetListe(Catalog(catalog.toStdString())))
    actual.append(QStringLiteral("%1 %2 %3 %4").arg(row.rid).arg(row.left).arg(row.group ? 1 : 0).arg(row.Modules));
  QCOMPARE(actual, rows);
}

// With no catalog rows the report still prints one page with the title, the page number and the
// user label. It has no export rows, and its help context is 1025.
void RightsListsTest::emptyCatalogPrintsTheHeaderOnly() {
  TUSRightListDlg dialog;
  dialog.SetListe(rights::TRightList());
  dialog.SetLabels(QStringLiteral("Anna"), QStringLiteral("5 Hof"));
  const TPreparedReport prepared = PrepareList(dialog);
  QCOMPARE(prepared.pages.size(), std::size_t{1});
  const QStringList texts = PageTexts(prepared.pages[0]);
  QVERIFY(texts.contains(QStringLiteral("Rechte - Liste")));
  QVERIFY(texts.contains(QStringLiteral("Seite 1")));
  QVERIFY(texts.contains(QStringLiteral("Anna")));
  QVERIFY(prepared.rows.rows.empty());
  QCOMPARE(dialog.Report().helpContext, 1025);
}

// Each of the nine flag positions maps to a three-letter module code plus a blank, or to four
// blanks, which gives 36 characters. For example, "K B      " sets positions 0 and 2, giving LED,
// four blanks, BIL and 24 blanks for the six modules that are unset.
void RightsListsTest::moduleText_data() {
  QTest::addColumn<QString>("flags");
  QTest::addColumn<QString>("text");
  QTest::newRow("empty prints nothing") << QString() << QString();
  QTest::newRow("first and third module") << "K B      "
                                          << "LED " + Blanks(4) + "BIL " + Blanks(24);
  QTest::newRow("all modules") << "KIBUTYVWC"
                               << "LED OIT BIL BUD AST FIG LSE FLG DOC ";
  // The letter itself does not matter. A C in position 0 yields LED and a K in position 8 yields
  // DOC, so any non-blank character sets its position.
  QTest::newRow("letters count anywhere") << "C       K"
                                          << "LED " + Blanks(28) + "DOC ";
  QTest::newRow("shorter than nine holds none") << "KIB" << Blanks(36);
}

void RightsListsTest::moduleText() {
  QFETCH(QString, flags);
  QFETCH(QString, text);
  QCOMPARE(ModuleText(flags), text);
  // The width check skips empty flags, because they give an empty string rather than 36 blanks.
  if (!flags.isEmpty()) QCOMPARE(ModuleText(flags).size(), 36);
}

// The index is granted plus two times assigned, plus four on a shaded row. For example, granted
// and assigned on a shaded row gives 1 + 2 + 4 = 7.
void RightsListsTest::statePictureIndex() {
  struct Case {
    bool granted, assigned;
    int index;
  };
  for (const Case c : {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 2}, Case{true, true, 3}}) {
    QCOMPARE(StatePictureIndex(c.granted, c.assigned, false), c.index);
    QCOMPARE(StatePictureIndex(c.granted, c.assigned, true), c.index + 4);
  }
  // Eight different pictures, the shaded ones on grey.
  for (int i = 0; i < kStatePictureCount; ++i) {
    for (int j = 0; j < i; ++j) QVERIFY2(StatePicture(i) != StatePicture(j), qPrintable(QString::number(i)));
    // The top-left pixel is grey 224 for indices 4 to 7 and transparent for 0 to 3.
    QCOMPARE(StatePicture(i).pixelColor(0, 0), i >= 4 ? QColor(224, 224, 224) : QColor(Qt::transparent));
  }
}

// Every row adds exactly one filled rectangle, grey or not, and nothing else on a page is filled.
// The count of fills per page therefore gives the row index, and the first row of each page must
// be grey.
void RightsListsTest::shadingStartsGreyOnEveryPage() {
  // 200 rights: the rows of 3.4 mm fill two pages and part of a third.
  std::string text;
  for (int i = 0; i < 200; ++i)
    text += "RI;" + std::to_string(2000 + i) + ";0;R" + std::to_string(i) + ";;K;F;R;0;\r\n";
  TRightListDlg dialog;
  dialog.SetListe(Catalog(text));
  const TPreparedReport prepared = PrepareList(dialog);
  QVERIFY(prepared.pages.size() >= 3);
  int rowsSeen = 0;
  for (const TPreparedPage& page : prepared.pages) {
    int onPage = 0;
    for (const TPrimitive& item : page.items)
      if (const auto* fill = std::get_if<TFilledRect>(&item)) {
        const bool grey = fill->color == QColor(224, 224, 224);
        QVERIFY2(grey == (onPage % 2 == 0), qPrintable(QStringLiteral("row %1 of a page").arg(onPage)));
        ++onPage;
      }
    rowsSeen += onPage;
  }
  QCOMPARE(rowsSeen, 200);
}

// The right list lays out a header of 13.5 mm under a 10 mm margin, then detail bands of 3.4 mm
// each, 190 mm wide.
void RightsListsTest::rightListBandsInMm() {
  TRightListDlg dialog;
  dialog.SetListe(Catalog(kCatalog));
  const TPreparedReport prepared = PrepareList(dialog);
  const TPreparedPage& page = prepared.pages.at(0);
  // The header: title, page number, nine column lines from 6.0 mm to its bottom, the rule 3 px above it.
  const QRect header(Mm(10), Mm(10), Mm(190), Mm(13.5));
  const auto headerTexts = ItemsIn<TTextRun>(page, header);
  QCOMPARE(headerTexts.at(0).text, QStringLiteral("Rechte - Liste"));
  QCOMPARE(headerTexts.at(0).pointTenths, 120);
  QVERIFY(headerTexts.at(0).bold);
  CompareMm(headerTexts.at(0).rect.top() - header.top(), 0.3, "title top");
  QCOMPARE(headerTexts.at(1).text, QStringLiteral("Seite 1"));
  QVERIFY(headerTexts.at(1).alignment & Qt::AlignRight);
  // QRect's right() is one less than left plus width, so one is added back to reach the edge.
  CompareMm(headerTexts.at(1).rect.right() + 1 - header.left(), 190, "page number right edge");
  CompareMm(headerTexts.at(1).rect.top() - header.top(), 6.6, "page number top");
  const auto headerLines = ItemsIn<TLine>(page, header);
  QCOMPARE(headerLines.size(), std::size_t{10});
  // The column lines stand about 6 mm apart. Each state box starts 4.2 mm to the left of its
  // column line (12.0 - 7.8 = 4.2).
  const double columns[] = {6.0, 12.0, 18.0, 24.1, 30.1, 36.1, 42.1, 48.1, 54.1};
  for (int i = 0; i < 9; ++i) {
    CompareMm(headerLines[i].from.x() - header.left(), columns[i], "header column line");
    CompareMm(headerLines[i].from.y() - header.top(), 6.0, "header column line top");
    CompareMm(headerLines[i].to.y() - header.top(), 13.5, "header column line bottom");
  }
  // The rule stands three pixels above the header bottom, at 0.2646 mm per pixel (25.4 mm / 96
  // dpi).
  CompareMm(headerLines[9].from.y() - header.top(), 13.5 - 3 * 0.2646, "rule");
  CompareMm(headerLines[9].to.x() - headerLines[9].from.x(), 190, "rule width");

  // The second detail band: the right 1001 at depth 2.
  const QRect band(Mm(10), Mm(10 + 13.5 + 3.4), Mm(190), Mm(3.4));
  const auto boxes = ItemsIn<TBox>(page, band);
  const double boxLefts[] = {1.8, 7.8, 13.8, 19.8, 25.9, 31.9, 37.9, 43.9, 49.9};
  QCOMPARE(boxes.size(), std::size_t{9});
  for (int i = 0; i < 9; ++i) {
    CompareMm(boxes[i].rect.left() - band.left(), boxLefts[i], "box left");
    CompareMm(boxes[i].rect.top() - band.top(), 0.6, "box top");
    CompareMm(boxes[i].rect.width(), 2.4, "box width");
    CompareMm(boxes[i].rect.height(), 2.4, "box height");
  }
  const auto lines = ItemsIn<TLine>(page, band);
  QCOMPARE(lines.size(), std::size_t{9});
  for (int i = 0; i < 9; ++i) {
    CompareMm(lines[i].from.x() - band.left(), columns[i], "row column line");
    CompareMm(lines[i].to.y() - lines[i].from.y(), 3.4, "row column line height");
  }
  const auto texts = ItemsIn<TTextRun>(page, band);
  QCOMPARE(texts.size(), std::size_t{2});
  QCOMPARE(texts[0].text, QStringLiteral("Einstellungen"));
  QCOMPARE(texts[0].pointTenths, 80);
  // The caption starts at the row's left of 50 plus 185 pixels, converted to mm at 0.2646 mm per
  // pixel.
  CompareMm(texts[0].rect.left() - band.left(), (50 + 185) * 0.2646, "caption left");
  QCOMPARE(texts[1].family, QStringLiteral("Courier New"));
  CompareMm(texts[1].rect.left() - band.left(), 150.3, "module text left");
  // Flags "KIB      " of right 1001 give LED, OIT and BIL, followed by six blank modules.
  QCOMPARE(texts[1].text, QStringLiteral("LED OIT BIL ") + Blanks(24));
  // The first band is a group: no boxes, but its lines.
  const QRect groupBand = band.translated(0, -Mm(3.4));
  QVERIFY(ItemsIn<TBox>(page, groupBand).empty());
  QCOMPARE(ItemsIn<TLine>(page, groupBand).size(), std::size_t{9});
}

// The user list uses taller bands of 3.7 mm and shows one state picture per right instead of nine
// boxes.
void RightsListsTest::userListBandsInMm() {
  TUSRightListDlg dialog;
  dialog.SetListe(Catalog(kCatalog));
  dialog.SetLabels(QStringLiteral("Anna Ärmel"), QStringLiteral("5 Hof Lindenau"));
  // State 3 sets both the assigned and the granted bit, as userStatesComeFromTheTree shows.
  dialog.SetStates([](std::int32_t rid) -> std::uint8_t { return rid == 1001 ? 3 : 0; });
  const TPreparedReport prepared = PrepareList(dialog);
  const TPreparedPage& page = prepared.pages.at(0);
  const QRect header(Mm(10), Mm(10), Mm(190), Mm(13.5));
  struct Label {
    QString text;
    double left;
    QColor color;
  };
  const auto headerTexts = ItemsIn<TTextRun>(page, header);
  // A value keeps its place or moves right of a label that reaches into it (pdf test below).
  const Label labels[] = {{"Name:", 0, Qt::black},
                          {"Anna Ärmel", 10.3, QColor(0, 0, 255)},
                          {"Mandant:", 74.1, Qt::black},
                          {"5 Hof Lindenau", 88.6, QColor(0, 0, 255)}};
  // Black labels must sit exactly at their place. The blue values may stand further right but
  // never further left.
  for (const Label& label : labels) {
    const auto found = std::find_if(headerTexts.begin(), headerTexts.end(),
                                    [&](const TTextRun& run) { return run.text == label.text; });
    QVERIFY2(found != headerTexts.end(), qPrintable(label.text));
    if (label.color == Qt::black)
      CompareMm(found->rect.left() - header.left(), label.left, qPrintable(label.text));
    else
      QVERIFY2(found->rect.left() - header.left() >= Mm(label.left), qPrintable(label.text));
    CompareMm(found->rect.top() - header.top(), 6.6, qPrintable(label.text));
    QCOMPARE(found->color, label.color);
  }
  // Second band, right 1001 at depth 2, assigned and granted on a white row.
  const QRect band(Mm(10), Mm(10 + 13.5 + 3.7), Mm(190), Mm(3.7));
  const auto pictures = ItemsIn<TPicture>(page, band);
  QCOMPARE(pictures.size(), std::size_t{1});
  // The picture starts 10 pixels past the indent of 50 and measures 15 by 12 pixels.
  CompareMm(pictures[0].rect.left() - band.left(), (50 + 10) * 0.2646, "picture left");
  CompareMm(pictures[0].rect.top() - band.top(), 0.26, "picture top");
  CompareMm(pictures[0].rect.width(), 15 * 0.2646, "picture width");
  CompareMm(pictures[0].rect.height(), 12 * 0.2646, "picture height");
  QCOMPARE(pictures[0].image, StatePicture(3));
  const auto texts = ItemsIn<TTextRun>(page, band);
  QCOMPARE(texts.at(0).text, QStringLiteral("Einstellungen"));
  CompareMm(texts.at(0).rect.left() - band.left(), (50 + 30) * 0.2646, "caption left");
  CompareMm(texts.at(1).rect.left() - band.left(), 150.3, "module text left");
  // Groups show no picture; right 1101 (white row) the empty box, the empty
  // group 1300 (grey row, printed like a right) the empty box on grey.
  QVERIFY(ItemsIn<TPicture>(page, band.translated(0, -Mm(3.7))).empty());
  QVERIFY(ItemsIn<TPicture>(page, band.translated(0, Mm(3.7))).empty());
  QCOMPARE(ItemsIn<TPicture>(page, band.translated(0, 2 * Mm(3.7))).at(0).image, StatePicture(0));
  QCOMPARE(ItemsIn<TPicture>(page, band.translated(0, 3 * Mm(3.7))).at(0).image, StatePicture(4));
}

void RightsListsTest::userStatesComeFromTheTree() {
  TUSRightListDlg dialog;
  dialog.SetListe(Catalog(kCatalog));
  // Bit 2 of the state means assigned and bit 1 means granted. For example, 1001 % 4 = 1 means
  // granted only, and 1002 % 4 = 2 means assigned only.
  dialog.SetStates([](std::int32_t rid) -> std::uint8_t { return static_cast<std::uint8_t>(rid % 4); });
  for (const TRightListRow& row : dialog.Rows()) {
    QCOMPARE(row.Assigned, (row.rid % 4 & 2) != 0);
    QCOMPARE(row.Granted, (row.rid % 4 & 1) != 0);
  }
}

namespace {

TUSRightListDlg AnnasList(const rights::TRightList& catalog) {
  TUSRightListDlg dialog;
  dialog.SetListe(catalog);
  dialog.SetLabels(QStringLiteral("Anna Ärmel"), QStringLiteral("5 Hof Lindenau"));
  dialog.SetStates([](std::int32_t rid) -> std::uint8_t { return static_cast<std::uint8_t>(rid % 4); });
  return dialog;
}

// Writes the PDF into the temporary directory with empty options and returns its path for reading
// back.
QString ExportPdf(const TPreparedReport& report, const TempDir& dir, const std::string& name) {
  const QString path = QString::fromStdString(dir.File(name));
  TPdfExportFilter().Export(report, path, {});
  return path;
}

// The line on which a word's letters stand: its box split by the font's ascent and descent.
double Baseline(const TPdfWord& word, const QString& family) {
  QFont font(family);
  font.setPixelSize(100);
  const QFontMetricsF metrics(font);
  return word.yMin + (word.yMax - word.yMin) * metrics.ascent() / (metrics.ascent() + metrics.descent());
}

// A catalog of groups with rights below, long enough for several pages.
rights::TRightList LongCatalog(int groups, int rightsPerGroup) {
  std::string text;
  for (int g = 1; g <= groups; ++g) {
    const int group = 1000 + 100 * g;
    text += "RG;" + std::to_string(group) + ";0;Gruppe " + std::to_string(g) + ";;KIB      ;F;G;\r\n";
    for (int r = 1; r <= rightsPerGroup; ++r)
      text += "RI;" + std::to_string(group + r) + ";" + std::to_string(group) + ";Recht " + std::to_string(r) +
              " zurückspielen;;KIB  Y   ;F;R;0;\r\n";
  }
  return Catalog(text);
}

}  // namespace

void RightsListsTest::userListPdfReadsAsItShould() {
  TempDir dir;
  const TUSRightListDlg dialog = AnnasList(Catalog(kCatalog));
  const auto words = PdfWords(ExportPdf(PrepareList(dialog), dir, "anna.pdf"));
  // Each header label stands apart from its value.
  const std::pair<const char*, const char*> pairs[] = {{"Name:", "Anna"}, {"Mandant:", "5"}};
  // A word found with empty text counts as missing. The gap is measured from the label's right end
  // to the value's left end and must be at least 1 mm in points.
  for (const auto& [label, value] : pairs) {
    const TPdfWord before = FindWord(words, QString::fromUtf8(label));
    const TPdfWord after = FindWord(words, QString::fromUtf8(value));
    QVERIFY2(!before.text.isEmpty() && !after.text.isEmpty(), label);
    QVERIFY2(after.xMin - before.xMax >= 1.0 * kPointsPerMm,
             qPrintable(QStringLiteral("%1 gap %2 pt").arg(label).arg(after.xMin - before.xMax)));
  }
  // The small module column stands on the caption's baseline.
  const TPdfWord caption = FindWord(words, QStringLiteral("Einstellungen"));
  QVERIFY(!caption.text.isEmpty());
  const auto module = std::find_if(words.begin(), words.end(), [&](const TPdfWord& w) {
    // On the same row: rows stand 3.7 mm (10.5 pt) apart.
    return w.text == QStringLiteral("LED") && std::abs((w.yMin + w.yMax) - (caption.yMin + caption.yMax)) / 2 < 5;
  });
  QVERIFY(module != words.end());
  const double captionBase = Baseline(caption, QStringLiteral("Arial"));
  const double moduleBase = Baseline(*module, QStringLiteral("Courier New"));
  // The caption in Arial and the modules in Courier New differ in size, so their boxes differ.
  // Only their baselines must agree, within 0.3 pt.
  QVERIFY2(std::abs(captionBase - moduleBase) <= 0.3,
           qPrintable(QStringLiteral("caption %1 pt, modules %2 pt").arg(captionBase).arg(moduleBase)));
}

void RightsListsTest::userListPdfStaysLight() {
  TempDir dir;
  // 20 groups of 12 rights give 260 rows, enough for at least three pages of the user list.
  const rights::TRightList catalog = LongCatalog(20, 12);
  TRightListDlg plain;
  plain.SetListe(catalog);
  const TUSRightListDlg user = AnnasList(catalog);
  const TPreparedReport userReport = PrepareList(user);
  QVERIFY(userReport.pages.size() >= 3);
  const qint64 plainSize = QFileInfo(ExportPdf(PrepareList(plain), dir, "liste.pdf")).size();
  const qint64 userSize = QFileInfo(ExportPdf(userReport, dir, "anna.pdf")).size();
  // The user PDF repeats a state picture on every row but must stay within three times the size of
  // the plain list.
  QVERIFY2(userSize <= 3 * plainSize, qPrintable(QStringLiteral("%1 against %2 bytes").arg(userSize).arg(plainSize)));
  // The same holds for a report saved and loaded again: its pictures are shared once more.
  const QString saved = QString::fromStdString(dir.File("anna.qrp"));
  // Saving and loading the prepared report goes through the file form, and the PDF from the
  // reloaded report must meet the same bound.
  SavePreparedReport(userReport, saved);
  const qint64 reloadedSize = QFileInfo(ExportPdf(LoadPreparedReport(saved), dir, "wieder.pdf")).size();
  QVERIFY2(reloadedSize <= 3 * plainSize, qPrintable(QString::number(reloadedSize)));
}

void RightsListsTest::userExportsNameTheUserAndClient() {
  TempDir dir;
  const TPreparedReport report = PrepareList(AnnasList(Catalog(kCatalog)));
  const QString csv = QString::fromUtf8(TCsvExportFilter::Encode(report.rows));
  // The first CSV line is the title naming the user and the client. The second line starts the
  // column header.
  QCOMPARE(csv.section(QStringLiteral("\r\n"), 0, 0),
           QStringLiteral("Rechte von Anna Ärmel, Mandant 5 Hof Lindenau"));  // after the byte order mark
  QVERIFY(csv.section(QStringLiteral("\r\n"), 1, 1).startsWith(QStringLiteral("ID;Ebene;")));

  const QString xlsx = QString::fromStdString(dir.File("anna.xlsx"));
  QVERIFY(TXlsxExportFilter().Export(report, xlsx, {}));
  // Reads one member of the xlsx archive by piping it out with unzip -p, which requires unzip on
  // the path. It waits up to 30 seconds.
  const auto member = [&](const QString& name) {
    QProcess unzip;
    unzip.start("unzip", {"-p", xlsx, name});
    unzip.waitForFinished(30000);
    return QString::fromUtf8(unzip.readAllStandardOutput());
  };
  QVERIFY2(member("xl/workbook.xml").contains(QStringLiteral("name=\"Anna Ärmel - 5 Hof Lindenau\"")),
           qPrintable(member("xl/workbook.xml")));
  const QString sheet = member("xl/worksheets/sheet1.xml");
  // &C is the header code for the centre section, escaped as &amp; inside the XML.
  QVERIFY2(sheet.contains(QStringLiteral("<oddHeader>&amp;CRechte von Anna Ärmel, Mandant 5 Hof Lindenau</oddHeader>")),
           qPrintable(sheet.left(2000)));
}

QTEST_MAIN(RightsListsTest)
#include "rights_lists_test.moc"
