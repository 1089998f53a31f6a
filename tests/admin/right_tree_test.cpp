// The rules of the rights tree that are easy to get wrong.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <string>

#include "admin/right_tree.h"
#include "admin/right_tree_images.h"
#include "rights/modules.h"

using namespace admin;

namespace {

// Groups: 1000 master data (KI) with the customer dialog 1010 (five standard
// sub-rights) and 1020; 1100 reports (B) with 1101 and the sub-group 1110;
// 1300 budget (U). 1200 names group 1300 before it exists; 1400 is a ledger
// right inside the budget group.
const char* const kCatalog =
    "RG;1000;0;Stammdaten;;KI;F;STD;\r\n"
    "RG;1010;1000;Kunden;;KI;T;KND;\r\n"
    "RI;1011;1010;Auswählen;;KI;T;;2;\r\n"
    "RI;1012;1010;Eigenschaften Ansehen;;KI;T;;3;\r\n"
    "RI;1013;1010;Bearbeiten;;KI;T;;4;\r\n"
    "RI;1014;1010;Anlegen;;KI;T;;5;\r\n"
    "RI;1015;1010;Löschen;;KI;T;;6;\r\n"
    "RI;1020;1000;Preise ändern;Preise<LF>und Rabatte;K;F;R_PREISE;0;\r\n"
    "RG;1100;0;Auswertungen;;B;F;AUSW;\r\n"
    "RI;1101;1100;Bilanz;;B;F;R_BILANZ;0;\r\n"
    "RG;1110;1100;Sonderauswertungen;;B;F;SONDER;\r\n"
    "RI;1111;1110;Sonder A;;B;F;R_A;0;\r\n"
    "RI;1112;1110;Sonder B;;B;F;R_B;0;\r\n"
    "RI;1200;1300;Verwaist;;U;F;R_ORPHAN;0;\r\n"
    "RG;1300;0;Budget;;U;F;BUD;\r\n"
    "RI;1301;1300;Budget planen;;U;F;R_BUD;0;\r\n"
    "RI;1400;1300;Ledger im Budget;;K;F;R_X;0;\r\n";

rights::TRightList Catalog() {
  const std::string text = kCatalog;
  // Built byte by byte from the UTF-8 text, because TRightList::FromBytes reads the catalog's own
  // single-byte encoding.
  std::string cp1252;
  // The catalog file is Windows-1252; the fixture is written in UTF-8.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // In UTF-8, the characters U+00C0 to U+00FF are 0xC3 followed by 0x80 to 0xBF, and adding 0x40
    // to the second byte gives the Windows-1252 byte: "ä" is C3 A4, and A4 + 40 = E4. Only this
    // lead byte is handled, which covers the umlauts and ß in kCatalog.
    if (c == 0xC3) {
      // The pre-increment consumes the continuation byte, so it is never copied a second time.
      cp1252 += static_cast<char>(static_cast<unsigned char>(text[++i]) + 0x40);
    } else {
      cp1252 += text[i];
    }
  }
  return rights::TRightList::FromBytes({reinterpret_cast<const std::uint8_t*>(cp1252.data()), cp1252.size()});
}

QStringList Captions(const TRightTree& tree) {
  QStringList captions;
  // Captions follow the order of Nodes(), so comparisons against a list check order as well as
  // membership.
  for (const TRightNode* node : tree.Nodes()) captions << node->text(0);
  return captions;
}

}  // namespace

class RightTreeTest : public QObject {
  Q_OBJECT

  TRightTree* tree = nullptr;
  rights::TRightList catalog;

  // Skips the root and returns null for any node not shown, which lets the filter tests check
  // visibility as Node(id) == nullptr.
  TRightNode* Node(std::int32_t id) {
    for (TRightNode* node : tree->Nodes())
      if (node->State.ID == id && node != tree->Root()) return node;
    return nullptr;
  }
  // Dereferences Node(id) without a check, so it may only be used for IDs that are shown.
  TTreeState StateOf(std::int32_t id) { return Node(id)->State.State; }
  // Switches the node as a click does, with the master-data coupling on.
  void Tick(std::int32_t id) { tree->SwitchNodeState(Node(id), true); }

 private slots:
  // Each test starts from a freshly loaded tree with every module assignable and nothing ticked;
  // the tree is created on the heap so cleanup can delete it between tests.
  void init() {
    catalog = Catalog();
    tree = new TRightTree();
    tree->Load(catalog);
    tree->SetAssgnFilter(rights::AllModulesStr());
  }
  void cleanup() { delete tree; }

  void filtersDecideWhatIsShown() {
    TRightTree fresh;
    fresh.Load(catalog);
    // Before any assignment filter is set, only the root is shown.
    QCOMPARE(Captions(fresh), QStringList{"alle Rechte"});

    // The catalog has 17 entries; dropping the orphan 1200 leaves 16, and the root brings the
    // count back to 17.
    QCOMPARE(tree->Nodes().size(), std::size_t{17});  // all but the orphan 1200
    QVERIFY(Node(1200) == nullptr);

    // Only rights and groups whose modules match the filter's first position stay: the root, the
    // 1000 group, 1010 with its five sub-rights, and 1020.
    tree->SetAssgnFilter("K        ");
    // 1400 is a ledger right, but its group is a budget group.
    QCOMPARE(Captions(*tree), (QStringList{"alle Rechte", "Stammdaten", "Kunden", "Auswählen", "Eigenschaften Ansehen",
                                           "Bearbeiten", "Anlegen", "Löschen", "Preise ändern"}));
    tree->SetAssgnFilter(rights::AllModulesStr());
    // The view filter works after the assignment filter: matching on the third position keeps only
    // the reports branch, and the ledger right 1020 disappears.
    tree->SetViewFilter("  B      ");
    QCOMPARE(Captions(*tree),
             (QStringList{"alle Rechte", "Auswertungen", "Bilanz", "Sonderauswertungen", "Sonder A", "Sonder B"}));
    QCOMPARE(Node(1020) == nullptr, true);
  }

  // Group states are derived from what lies below: partly ticked while some rights are ticked,
  // ticked once all are; the root stays partly ticked because other branches are still empty.
  void groupsFollowTheirChildren() {
    Tick(1111);
    QCOMPARE(StateOf(1110), tsGrChkPart);
    QCOMPARE(StateOf(1100), tsGrChkPart);
    Tick(1112);
    QCOMPARE(StateOf(1110), tsGrChecked);
    QCOMPARE(StateOf(1100), tsGrChkPart);
    Tick(1101);
    QCOMPARE(StateOf(1100), tsGrChecked);
    QCOMPARE(tree->Root()->State.State, tsGrChkPart);
    Tick(1100);  // a fully ticked group unticks everything below it
    for (const std::int32_t id : {1101, 1111, 1112}) QCOMPARE(StateOf(id), tsNone);
    // The group itself goes back to tsGrNone, not only its rights.
    QCOMPARE(StateOf(1100), tsGrNone);
  }

  // On a partly ticked group, a click leaves the group's own rights alone and switches each
  // sub-group as a whole.
  void clickingAPartlyTickedGroupSwitchesOnlyItsSubGroups() {
    Tick(1101);
    QCOMPARE(StateOf(1100), tsGrChkPart);
    Tick(1100);
    QCOMPARE(StateOf(1101), tsChecked);  // its own right stays
    QCOMPARE(StateOf(1111), tsChecked);  // the sub-group went from none to all
    QCOMPARE(StateOf(1112), tsChecked);
    QCOMPARE(StateOf(1100), tsGrChecked);  // re-derived, since rights below were switched
  }

  void masterDataCoupling() {
    Tick(1014);  // "Anlegen" includes the sub-rights before it
    QCOMPARE(StateOf(1011), tsChecked);
    QCOMPARE(StateOf(1012), tsChecked);
    QCOMPARE(StateOf(1013), tsChecked);
    // 1015 comes after 1014, so ticking "Anlegen" does not include it.
    QCOMPARE(StateOf(1015), tsNone);
    Tick(1012);  // unticking "Ansehen" unticks the later ones below 1011 + 5
    QCOMPARE(StateOf(1011), tsChecked);
    for (const std::int32_t id : {1012, 1013, 1014, 1015}) QCOMPARE(StateOf(id), tsNone);

    // Without coupling only 1014 itself is switched, so 1012 stays unticked.
    tree->SwitchNodeState(Node(1014), false);  // without coupling
    QCOMPARE(StateOf(1012), tsNone);
  }

  // Unlike a click, "all" and "nothing" on a partly ticked group reach every right below it,
  // including the group's own rights.
  void checkAllAndNothingOnPartlyTickedGroups() {
    Tick(1111);
    tree->CheckNodeAll(Node(1100));
    for (const std::int32_t id : {1101, 1111, 1112}) QCOMPARE(StateOf(id), tsChecked);
    QCOMPARE(StateOf(1100), tsGrChecked);

    Tick(1112);
    tree->CheckNodeNothing(Node(1100));
    for (const std::int32_t id : {1101, 1111, 1112}) QCOMPARE(StateOf(id), tsNone);
    QCOMPARE(StateOf(1100), tsGrNone);

    tree->CheckNodeAll(Node(1010));  // no coupling: every sub-right by itself
    for (std::int32_t id = 1011; id <= 1015; ++id) QCOMPARE(StateOf(id), tsChecked);
    tree->CheckNodeAll(Node(1101));  // a right: nothing
    QCOMPARE(StateOf(1101), tsNone);
  }

  // Modifyed compares against a snapshot, not a change count: ticking twice returns to the loaded
  // state, and MarkUnmodified takes a new snapshot.
  void modifiedAgainstTheSnapshot() {
    QVERIFY(!tree->Modifyed());
    Tick(1020);
    QVERIFY(tree->Modifyed());
    Tick(1020);
    QVERIFY(!tree->Modifyed());
    Tick(1020);
    tree->MarkUnmodified();
    QVERIFY(!tree->Modifyed());
  }

  void updateListAndRightState() {
    Tick(1020);
    // Granted is set on the field directly, next to the tick, to give 1101 both marks.
    Node(1101)->State.Granted = true;
    Tick(1101);
    const auto list = tree->GetUpdateList();
    // The 11 shown rights are 1011 to 1015, 1020, 1101, 1111, 1112, 1301 and 1400; groups and the
    // hidden orphan are left out.
    QCOMPARE(list->Count(), std::size_t{11});  // every right shown
    QVERIFY(list->GetRight(1020)->Allow);
    // The module string is copied from the catalog line of 1020.
    QCOMPARE(QString::fromStdString(list->GetRight(1020)->Modules), QString("K        "));
    QVERIFY(!list->GetRight(1011)->Allow);
    QVERIFY(list->GetRight(1110) == nullptr);  // groups are not rights
    // Two items to insert, matching the two ticked rights 1020 and 1101.
    QCOMPARE(list->InsertItems().size(), std::size_t{2});

    // The values are 3 for ticked and granted, 2 for ticked only, and 0 both for neither and for
    // an ID the tree does not hold.
    QCOMPARE(tree->GetRightState(1101), std::uint8_t{3});
    QCOMPARE(tree->GetRightState(1020), std::uint8_t{2});
    QCOMPARE(tree->GetRightState(1011), std::uint8_t{0});
    QCOMPARE(tree->GetRightState(4711), std::uint8_t{0});
  }

  void imageIndices() {
    struct Case {
      TStateObj state;
      int image = 0;
    };
    // Neighbouring rows differ in one or two fields, so each shows what moves the index; for
    // example, right 1020 goes 9, 10, 11, 12 as its tick and its sixth field change.
    const Case cases[] = {
        {{0, false, false, 0, tsGrNone, false, gesNone}, 0},
        {{0, false, false, 0, tsGrNone, false, gesAll}, 1},
        {{0, false, false, 0, tsGrNone, false, gesSome}, 2},
        {{1100, false, false, 0, tsGrNone, false, gesSome}, 5},
        {{1010, true, false, 1000, tsGrNone, false, gesAll}, 7},
        {{1020, false, true, 1000, tsNone, false, gesNone}, 9},
        {{1020, false, true, 1000, tsChecked, false, gesNone}, 10},
        {{1020, false, true, 1000, tsNone, true, gesNone}, 11},
        {{1020, false, true, 1000, tsChecked, true, gesNone}, 12},
    };
    for (const auto& c : cases) QCOMPARE(NodeImageIndex(c.state), c.image);
  }

  // A screen reader hears what each node's picture shows.
  void picturesAnnounceTheirState() {
    Node(1101)->State.Granted = true;
    Tick(1020);
    Tick(1101);
    Node(1011)->State.Granted = true;
    // The Granted fields were set directly, so UpdateTreeImages recomputes the pictures and their
    // accessible descriptions.
    tree->UpdateTreeImages();
    const auto said = [&](std::int32_t id) { return Node(id)->data(0, Qt::AccessibleDescriptionRole).toString(); };
    QCOMPARE(said(1020), QStringLiteral("zugewiesen"));
    QCOMPARE(said(1011), QStringLiteral("erhalten"));
    QCOMPARE(said(1101), QStringLiteral("zugewiesen und erhalten"));
    // 1012 is neither ticked nor granted.
    QCOMPARE(said(1012), QStringLiteral("nicht zugewiesen"));
  }

  // A group held only through a partly held sub-group is partly held, after a
  // click below it and after a full recount alike.
  void partlyHeldSubGroupsMakeTheirParentPartlyHeld() {
    Tick(1111);
    // Ticking 1111 holds half of 1110, so both 1110 and its parent 1100 become gesSome by way of
    // the click.
    QCOMPARE(Node(1110)->State.GrState, gesSome);
    QCOMPARE(Node(1100)->State.GrState, gesSome);
    // A full recount must reach the same gesSome as the click did.
    tree->UpdateTreeImages();
    QCOMPARE(Node(1100)->State.GrState, gesSome);
    QCOMPARE(tree->Root()->State.GrState, gesSome);

    Node(1101)->State.Granted = true;
    Tick(1112);
    tree->UpdateTreeImages();
    // 1101 is now held by grant and 1111 and 1112 by tick, so every right below 1100 is held and
    // the recount gives gesAll.
    QCOMPARE(Node(1100)->State.GrState, gesAll);
  }

  void chgRightLeavesAStoredRightTicked() {
    // Between BeginUpdate and EndUpdate, ChgRight stores rights as loading does; UpdateTreeImages
    // then derives the ticks.
    tree->BeginUpdate();
    tree->ChgRight(1014, true);  // ticks 1011..1013 by coupling
    tree->ChgRight(1012, true);  // stored as well: stays ticked
    tree->ChgRight(1014, true);  // stored twice
    tree->EndUpdate();
    tree->UpdateTreeImages();
    for (const std::int32_t id : {1011, 1012, 1013, 1014}) QCOMPARE(StateOf(id), tsChecked);
    // Coupling only reaches the sub-rights before 1014, so 1015 stays unticked.
    QCOMPARE(StateOf(1015), tsNone);
  }

  void onlyAClickOnTheImageSwitches() {
    tree->resize(400, 500);
    tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(tree));
    TRightNode* node = Node(1020);
    const QRect row = tree->visualItemRect(node);
    // 60 pixels in from the row's left lands on the caption, which must not switch the node.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 60, row.center().y()));
    QCOMPARE(node->State.State, tsNone);
    // 10 pixels in lands on the node's picture; the resulting index 10 matches the ticked right
    // without a grant in imageIndices.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 10, row.center().y()));
    QCOMPARE(node->State.State, tsChecked);
    QCOMPARE(NodeImageIndex(node->State), 10);
  }

  // The tree finds the menu's actions by their data values 11, 12, 21 and 23, not by their
  // captions.
  void popupActionsFollowTheSelection() {
    QMenu menu;
    QAction* all = menu.addAction("Alle");
    all->setData(11);
    QAction* nothing = menu.addAction("Keine");
    nothing->setData(12);
    QAction* expand = menu.addAction("Aufklappen");
    expand->setData(21);
    QAction* collapse = menu.addAction("Zuklappen");
    collapse->setData(23);
    tree->SetPopupMenu(&menu);

    tree->setCurrentItem(Node(1100));
    QVERIFY(all->isEnabled());
    // 1100 has nothing ticked, so "Keine" is off, and it is expanded after loading, so only
    // collapsing is offered.
    QVERIFY(!nothing->isEnabled());
    QVERIFY(!expand->isEnabled());
    QVERIFY(collapse->isEnabled());
    Node(1100)->setExpanded(false);
    QVERIFY(expand->isEnabled());
    QVERIFY(!collapse->isEnabled());
    tree->setCurrentItem(Node(1101));
    // On a right, the group actions and expanding are switched off.
    QVERIFY(!all->isEnabled());
    QVERIFY(!expand->isEnabled());
  }

  void statusBarShowsTheModulesOfTheSelection() {
    QStatusBar bar;
    tree->SetStatusBar(&bar);
    tree->setCurrentItem(Node(1011));
    const auto panels = bar.findChildren<QLabel*>(QRegularExpression("^pnModule"));
    // The bar gets nine panels named pnModule1 to pnModule9.
    QCOMPARE(panels.size(), 9);
    QStringList texts;
    for (int k = 1; k <= 9; ++k) texts << bar.findChild<QLabel*>(QString("pnModule%1").arg(k))->text();
    // The panels show the modules of the selected node's catalog line; the unused ones stay empty.
    QCOMPARE(texts, (QStringList{"LED", "OIT", "", "", "", "", "", "", ""}));
    tree->setCurrentItem(tree->Root());
    // Selecting the root clears the panels.
    QCOMPARE(bar.findChild<QLabel*>("pnModule1")->text(), QString());
  }

  // Space is the keyboard's click on the focused node's image.
  void spaceSwitchesTheFocusedNode() {
    tree->setCurrentItem(Node(1011));
    const std::uint8_t before = tree->GetRightState(1011);
    QTest::keyClick(tree, Qt::Key_Space);
    QVERIFY(tree->GetRightState(1011) != before);
    QTest::keyClick(tree, Qt::Key_Space);
    // A second Space restores the state from before the first, so Space toggles.
    QCOMPARE(tree->GetRightState(1011), before);
  }

  // A mouse over a panel's real centre names that panel's module, whatever
  // space the bar's layout puts between the panels; a gap names none.
  void statusBarHintNamesThePanelUnderTheMouse() {
    QWidget window;
    auto* bar = new QStatusBar(&window);
    bar->setGeometry(0, 0, 600, 24);
    tree->SetStatusBar(bar);
    window.resize(600, 24);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Sends a mouse move to the given widget and reads back the tooltip the tree put on the bar.
    const auto moveTo = [bar](QWidget* target, const QPoint& at) {
      QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(target, &move);
      return bar->toolTip();
    };
    for (int k = 1; k <= 9; ++k) {
      auto* panel = bar->findChild<QLabel*>(QString("pnModule%1").arg(k));
      // ModuleCaptions is indexed from 1 here, in step with the panel numbers.
      QCOMPARE(moveTo(panel, panel->rect().center()), QString::fromUtf8(rights::ModuleCaptions[k].data()));
    }
    auto* first = bar->findChild<QLabel*>("pnModule1");
    auto* second = bar->findChild<QLabel*>("pnModule2");
    // The gap is only checked when the layout leaves one; with the panels touching there is no
    // point that lies between two panels.
    if (second->x() > first->geometry().right() + 1) {
      const QPoint gap(first->geometry().right() + 1, first->geometry().center().y());
      QCOMPARE(moveTo(bar, gap), QString());
    }
    // Detached before the window, and the bar with it, is destroyed at the end of the test.
    tree->SetStatusBar(nullptr);
  }
};

QTEST_MAIN(RightTreeTest)
#include "right_tree_test.moc"
