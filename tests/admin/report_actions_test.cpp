// The report actions the main window calls: when they act, and that they
// open the preview with the right report, user and client.
#include <QTest>
#include <QTreeWidget>

#include <sstream>

#include "admin/report_actions.h"
#include "admin/right_tree.h"
#include "preview_reader.h"
#include "support/registry_roots.h"

using namespace admin;

namespace {

// A group 1100 with one right 1200 below it; "Belege erfassen" is the caption that the previews
// are checked for.
rights::TRightList Catalog() {
  std::istringstream stream(
      "RG;1100;0;Buchen;;KIBUTYVWC;F;BUCHEN;\r\n"
      "RI;1200;1100;Belege erfassen;;K        ;F;R_ERFASSEN;0;\r\n");
  return rights::TRightList::Load(stream);
}

}  // namespace

class ReportActionsTest : public QObject {
  Q_OBJECT
 private slots:
  // The preview keeps its position in the registry: a temporary one.
  void initTestCase() { fRoots = std::make_unique<TempRegistryRoots>(); }
  // Dropped only after the last test, so every preview in between keeps its position in the same
  // temporary registry.
  void cleanupTestCase() { fRoots.reset(); }
  void userRightListNeedsAUserAndAClientRow();
  void rightListOpensThePreview();
  void userRightListShowsUserAndClient();
  void matrixAsksForAClientAndOpensThePreview();

 private:
  std::unique_ptr<TempRegistryRoots> fRoots;
};

void ReportActionsTest::userRightListNeedsAUserAndAClientRow() {
  QTreeWidgetItem user({QStringLiteral("Anna")});
  QTreeWidgetItem client({QStringLiteral("5"), QStringLiteral("Hof")});
  // CanOpenUserRightList holds only when both the user row and the client row are present.
  QVERIFY(!CanOpenUserRightList(nullptr, nullptr));
  QVERIFY(!CanOpenUserRightList(&user, nullptr));
  QVERIFY(!CanOpenUserRightList(nullptr, &client));
  QVERIFY(CanOpenUserRightList(&user, &client));
  // Without a client row nothing opens.
  TRightTree tree;
  tree.Load(Catalog());
  // When no preview opens, OpenAndRead's timer never finds a modal preview, so opened stays false.
  QVERIFY(!OpenAndRead([&] { OpenUserRightList(nullptr, &tree, &user, nullptr); }).opened);
  // A null catalog opens nothing either.
  QVERIFY(!OpenAndRead([&] { OpenRightList(nullptr, nullptr); }).opened);
}

void ReportActionsTest::rightListOpensThePreview() {
  const rights::TRightList catalog = Catalog();
  const Seen seen = OpenAndRead([&] { OpenRightList(nullptr, &catalog); });
  QVERIFY(seen.opened);
  QCOMPARE(seen.title, QStringLiteral("Rechte - Liste"));
  // Both list reports carry help context 1025, read from the preview's HelpContext property.
  QCOMPARE(seen.helpContext, 1025);
  QVERIFY(seen.texts.contains(QStringLiteral("Belege erfassen")));
  // The page footer shows that at least one page was made before the preview was read.
  QVERIFY(seen.texts.contains(QStringLiteral("Seite 1")));
}

void ReportActionsTest::userRightListShowsUserAndClient() {
  TRightTree tree;
  tree.Load(Catalog());
  QTreeWidgetItem user({QStringLiteral("Anna Ärmel")});
  QTreeWidgetItem client({QStringLiteral("5"), QStringLiteral("Hof Lindenau")});
  // The client text joins the row's two columns with a space: "5" and "Hof Lindenau" become "5 Hof
  // Lindenau".
  QCOMPARE(UserRightListClientText(client), QStringLiteral("5 Hof Lindenau"));
  const Seen seen = OpenAndRead([&] { OpenUserRightList(nullptr, &tree, &user, &client); });
  QVERIFY(seen.opened);
  QCOMPARE(seen.helpContext, 1025);
  QVERIFY(seen.texts.contains(QStringLiteral("Anna Ärmel")));
  QVERIFY(seen.texts.contains(QStringLiteral("5 Hof Lindenau")));
  QVERIFY(seen.texts.contains(QStringLiteral("Belege erfassen")));
}

void ReportActionsTest::matrixAsksForAClientAndOpensThePreview() {
  // The file name is never read; CreateStdUsers supplies the users the matrix lists, among them
  // "Admin".
  rights::TRechteDatei file("unused.qxr");
  file.CreateStdUsers("Geheim!1");
  const rights::TRightList catalog = Catalog();
  const std::vector<reports::TMatrixClient> clients = {{0, "Allgemein"}, {5, "Hof Lindenau"}, {300, "zu groß"}};
  QVERIFY(!CanOpenRightsMatrix(nullptr, &catalog, clients));
  // A client list holding only client 0 is not enough to open the matrix.
  QVERIFY(!CanOpenRightsMatrix(&file, &catalog, {{0, "Allgemein"}}));
  QVERIFY(CanOpenRightsMatrix(&file, &catalog, clients));
  std::vector<int> offered;
  auto pick = [&](QWidget*, const std::vector<reports::TMatrixClient>& choices) {
    for (const auto& choice : choices) offered.push_back(choice.Nr);
    // Records every client offered and picks the first one, here 5.
    return std::optional<reports::TMatrixClient>(choices.front());
  };
  const Seen seen = OpenAndRead([&] { OpenRightsMatrix(nullptr, &file, &catalog, clients, pick); });
  // Of the three clients, only 5 reaches the choice: 0 and 300 are left out before pick is called.
  QCOMPARE(offered, std::vector<int>{5});
  QVERIFY(seen.opened);
  QCOMPARE(seen.title, QStringLiteral("Berechtigungsmatrix"));
  QVERIFY(seen.texts.contains(QStringLiteral("5 Hof Lindenau")));
  QVERIFY(seen.texts.contains(QStringLiteral("Admin")));
  // Cancelling the choice opens nothing.
  auto cancel = [](QWidget*, const std::vector<reports::TMatrixClient>&) {
    return std::optional<reports::TMatrixClient>();
  };
  // An empty optional from the choice ends the action before any preview opens.
  QVERIFY(!OpenAndRead([&] { OpenRightsMatrix(nullptr, &file, &catalog, clients, cancel); }).opened);
}

QTEST_MAIN(ReportActionsTest)
#include "report_actions_test.moc"
