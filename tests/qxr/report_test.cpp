// qxr report: the rights matrix against the evaluation, and the three reports
// written as PDF, CSV, XLSX, PNG and .qrp by the built program.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <algorithm>
#include <fstream>

#include "qxr_fixture.h"
#include "reports/rights_matrix.h"
#include "tools/qxr/rights_explanation.h"

namespace {

// Four catalog rows: the group 1100 and three rights whose third field names 1100 as parent, which
// the matrix CSV shows as level 1 and level 2; the CRLF line ends are kept when the text is
// written to disk in binary mode.
const char* const kTestCatalog =
    "RG;1100;0;Buchen;;KIBUTYVWC;F;BUCHEN;\r\n"
    "RI;1200;1100;Belege erfassen;;K        ;F;R_ERFASSEN;0;\r\n"
    "RI;1300;1100;Bilanz drucken;;  B      ;F;R_BILANZ;0;\r\n"
    "RI;1400;1100;Kasse;;K        ;F;R_KASSE;0;\r\n";

// Group 1 (anna's) also holds 1400 for client 5: a right through a group.
void FillMatrixFixture(rights::TRechteDatei& file) {
  // FillFixture lays down the shared users, groups and rights first; the extra group right below
  // only adds to them.
  FillFixture(file);
  file.AssRightList().AddUsGrRight(false, 1, 1400, "K        ", 5, true);
}

// The mark a matrix cell should carry, derived from the kind of the first granting source that
// ExplainRight reports.
reports::TMatrixMark MarkOf(qxr::SourceKind kind) {
  switch (kind) {
    case qxr::SourceKind::Own:
      return reports::TMatrixMark::Own;
    case qxr::SourceKind::Group:
      return reports::TMatrixMark::Group;
    case qxr::SourceKind::EquivalentUser:
      return reports::TMatrixMark::EquivalentUser;
  }
  // Reached only for a value outside the three listed enumerators; such a source then counts as no
  // mark.
  return reports::TMatrixMark::None;
}

// Failures are recorded as non-fatal expectations, so the caller still gets whatever standard
// output was produced; the wait is capped at 30 seconds.
std::string RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
  EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
  return process.readAllStandardOutput().toStdString();
}

// Each test gets a rights file at path and a catalog file beside it, both written before the
// command under test runs.
class QxrReport : public QxrFixture {
 protected:
  void SetUp() override {
    rights::TRechteDatei rightsFile(path);
    FillMatrixFixture(rightsFile);
    rightsFile.Write();
    // The catalog member is initialised at construction, so its path is ready by the time SetUp
    // writes to it.
    std::ofstream(catalog, std::ios::binary) << kTestCatalog;
  }
  QString Out(const char* name) const { return Q(dir.File(name)); }
  const std::string catalog = dir.File("QV_AppRights.csv");
};

}  // namespace

// Cross-checks every cell of the matrix against an independent ExplainRight call, so the matrix
// can never disagree with the evaluation for any user, right or client.
TEST(QxrReportMatrix, CellsAreTheEvaluationsAnswerAndSource) {
  rights::TRechteDatei file("unused.qxr");
  FillMatrixFixture(file);
  std::istringstream stream(kTestCatalog);
  const rights::TRightList catalog = rights::TRightList::Load(stream);
  int granted = 0;
  // Client 5 is the one the extra group right is bound to; the other clients exercise cells with
  // no group grant.
  for (const int client : {0, 5, 7, 9}) {
    const auto matrix = reports::BuildRightsMatrix(file, catalog, {client, "Hof"});
    // One column per user in the file and one row per catalog entry, group row 1100 included.
    ASSERT_EQ(matrix.columns.size(), file.UserList().Count());
    ASSERT_EQ(matrix.rows.size(), 4u);
    for (std::size_t c = 0; c < matrix.columns.size(); ++c)
      for (std::size_t r = 0; r < matrix.rows.size(); ++r) {
        const auto explanation =
            qxr::ExplainRight(file, matrix.columns[c].userID, matrix.rows[r].rid, static_cast<std::uint8_t>(client));
        // Only the first granted source decides the mark, so the order ExplainRight lists sources
        // in determines whether a cell reads own, group or equivalent.
        const auto source = std::find_if(explanation.sources.begin(), explanation.sources.end(),
                                         [](const qxr::RightSource& s) { return s.granted; });
        const auto expected = source == explanation.sources.end() ? reports::TMatrixMark::None : MarkOf(source->kind);
        // A right is in the evaluated list exactly when some source grants it, which ties the two
        // halves of the explanation together.
        EXPECT_EQ(explanation.inEvaluatedList, expected != reports::TMatrixMark::None);
        EXPECT_EQ(matrix.Cell(r, c), expected)
            << "user " << matrix.columns[c].userID << " right " << matrix.rows[r].rid << " client " << client;
        // Counts granted cells over all four clients, so the final check proves the fixture is not
        // trivially empty.
        granted += expected != reports::TMatrixMark::None;
      }
  }
  // The fixture reaches all three kinds: bert's own 1200, anna's 1200 through
  // bert, anna's 1400 through her group.
  const auto matrix = reports::BuildRightsMatrix(file, catalog, {5, "Hof"});
  // Row 1 is right 1200 (rows run 1100, 1200, 1300, 1400) and column 3 is the fourth user, bert,
  // matching the column order in the CSV header.
  EXPECT_EQ(matrix.Cell(1, 3), reports::TMatrixMark::Own);
  EXPECT_EQ(matrix.Cell(1, 2), reports::TMatrixMark::EquivalentUser);
  // Row 3 is right 1400 and column 2 is anna, who holds it only through group 1.
  EXPECT_EQ(matrix.Cell(3, 2), reports::TMatrixMark::Group);
  EXPECT_GE(granted, 3);
}

TEST_F(QxrReport, RightsListPdfReadsBackAsText) {
  const QString pdf = Out("liste.pdf");
  // The demo catalog is used here rather than the fixture's four rows, because the expected page 2
  // needs more rows than fit on one page.
  const QxrRun run = RunQxr({"report", "rights-list", "--catalog", QStringLiteral(QXR_DEMO_CATALOG), "--output", pdf});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // pdftotext with -layout and output "-" prints the text of the whole PDF to standard output,
  // which is searched as plain text.
  const std::string text = RunTool("pdftotext", {"-layout", pdf, "-"});
  for (const char* expected : {"Rechte - Liste", "Seite 1", "Seite 2", "Programmeinstellungen ändern", "LED OIT BIL"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  EXPECT_EQ(text.find("alle"), std::string::npos) << "the root is not printed";
}

TEST_F(QxrReport, UserRightsPdfShowsUserAndClient) {
  const QString pdf = Out("anna.pdf");
  // The client name is taken from the command line, so the PDF must echo "5 Hof Lindenau" as
  // given.
  const QxrRun run = RunQxr({"report", "user-rights", file, "--user", "anna", "--client", "5", "--client-name",
                             "Hof Lindenau", "--catalog", Q(catalog), "--output", pdf});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string text = RunTool("pdftotext", {"-layout", pdf, "-"});
  for (const char* expected : {"Name:", "Anna Ärmel", "Mandant:", "5 Hof Lindenau", "Belege erfassen", "Seite 1"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

TEST_F(QxrReport, MatrixCsvParsesBack) {
  const QString csv = Out("matrix.csv");
  const QxrRun run = RunQxr({"report", "matrix", file, "--client", "5", "--catalog", Q(catalog), "--output", csv});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  QFile written(csv);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray bytes = written.readAll();
  // The file must start with the UTF-8 byte order mark; mid(3) strips those three bytes before
  // splitting into CRLF lines.
  ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // A header line plus one line per catalog row: 1 + 4 = 5.
  ASSERT_EQ(lines.size(), 5);
  // User columns read "name (ID)" in ID order, after the fixed columns ID, Ebene and Recht.
  EXPECT_EQ(lines[0], "ID;Ebene;Recht;Admin (1);Vorlage (2);Anna Ärmel (3);Bert (4);Carl (5)");
  EXPECT_EQ(lines[1], "1100;1;Buchen;;;;;");
  // anna gets 1200 through her equivalence to bert, who holds it directly; empty fields mean not
  // granted.
  EXPECT_EQ(lines[2], "1200;2;Belege erfassen;;;Äquivalenz;direkt;");
  EXPECT_EQ(lines[3], "1300;2;Bilanz drucken;;;;;");
  // bert reaches group 1 through his equivalence to anna: still a group.
  EXPECT_EQ(lines[4], "1400;2;Kasse;;;Gruppe;Gruppe;");
}

TEST_F(QxrReport, MatrixXlsxHoldsTheCellsFrozenAndFiltered) {
  const QString xlsx = Out("matrix.xlsx");
  const QxrRun run = RunQxr({"report", "matrix", file, "--client", "5", "--catalog", Q(catalog), "--output", xlsx});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // An XLSX file is a ZIP archive; unzip -p prints one member to standard output so the XML can be
  // searched as text.
  const std::string sheet = RunTool("unzip", {"-p", xlsx, "xl/worksheets/sheet1.xml"});
  const std::string strings = RunTool("unzip", {"-p", xlsx, "xl/sharedStrings.xml"});
  const std::string workbook = RunTool("unzip", {"-p", xlsx, "xl/workbook.xml"});
  // The frozen pane keeps the first row and first column in view; topLeftCell B2 is the first cell
  // that scrolls.
  EXPECT_NE(
      sheet.find("<pane xSplit=\"1\" ySplit=\"1\" topLeftCell=\"B2\" activePane=\"bottomRight\" state=\"frozen\""),
      std::string::npos)
      << sheet;
  // A1:H5 spans 8 columns (three fixed plus five users) by 5 rows (header plus four rights).
  EXPECT_NE(sheet.find("<autoFilter ref=\"A1:H5\""), std::string::npos);
  // A3 is the second data row, right 1200; a bare v element without a shared-string type means it
  // is stored as a number.
  EXPECT_NE(sheet.find("<c r=\"A3\"><v>1200</v></c>"), std::string::npos) << "numbers stay numbers";
  for (const char* expected : {"Belege erfassen", "Äquivalenz", "direkt", "Gruppe", "Anna Ärmel (3)"})
    EXPECT_NE(strings.find(expected), std::string::npos) << expected;
  EXPECT_NE(workbook.find("name=\"Berechtigungsmatrix\""), std::string::npos);
}

TEST_F(QxrReport, PngAndPreparedReportAreWritten) {
  // The output extension alone selects PNG or the prepared-report format.
  for (const char* name : {"liste.png", "liste.qrp"}) {
    const QxrRun run = RunQxr({"report", "rights-list", "--catalog", Q(catalog), "--output", Out(name)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QFile written(Out(name));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << name;
    // A size above 100 bytes only shows that real content was written, not just an empty or
    // header-only file.
    EXPECT_GT(written.size(), 100) << name;
  }
  QFile png(Out("liste.png"));
  ASSERT_TRUE(png.open(QIODevice::ReadOnly));
  // A PNG file begins with one non-ASCII byte followed by "PNG", so the first four bytes end with
  // those letters.
  EXPECT_TRUE(png.read(4).endsWith("PNG"));
}

TEST_F(QxrReport, MistakesGiveTheExitCodesOfTheOtherCommands) {
  const QString pdf = Out("x.pdf");
  const QString cat = Q(catalog);
  struct Case {
    QStringList arguments;
    int exitCode = 0;
  };
  // Exit code 2 marks a usage mistake (unknown report, unsupported extension, a file where none
  // belongs, a missing file or --user, client 255), 1 an unknown user, 3 a file that cannot be
  // read or written.
  const Case cases[] = {
      {{"report", "bericht", file, "--catalog", cat, "--output", pdf}, 2},
      {{"report", "rights-list", "--catalog", cat, "--output", Out("x.doc")}, 2},
      {{"report", "rights-list", file, "--catalog", cat, "--output", pdf}, 2},
      {{"report", "matrix", "--client", "5", "--catalog", cat, "--output", pdf}, 2},
      {{"report", "matrix", file, "--client", "255", "--catalog", cat, "--output", pdf}, 2},
      {{"report", "user-rights", file, "--client", "5", "--catalog", cat, "--output", pdf}, 2},
      {{"report", "user-rights", file, "--user", "nobody", "--client", "5", "--catalog", cat, "--output", pdf}, 1},
      {{"report", "matrix", Out("missing.qxr"), "--client", "5", "--catalog", cat, "--output", pdf}, 3},
      {{"report", "rights-list", "--catalog", Out("missing.csv"), "--output", pdf}, 3},
      {{"report", "rights-list", "--catalog", cat, "--output", Out("no/such/folder/x.pdf")}, 3},
  };
  for (const Case& c : cases) {
    const QxrRun run = RunQxr(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString() << "\n" << run.err;
    // Every failing run must also explain itself on standard error.
    if (c.exitCode != 0) {
      EXPECT_FALSE(run.err.empty());
    }
  }
}
