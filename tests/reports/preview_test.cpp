// The preview window, driven offscreen: navigation, keys, zoom, search,
// save and load, settings and cancelling a preparation.
#include <QAction>
#include <QClipboard>
#include <QPrinter>
#include <QProcess>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTabBar>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <stdexcept>

#include "reports/demo/sample_report.h"
#include "reports/export_filter.h"
#include "reports/prepared_report_file.h"
#include "reports/preview.h"
#include "reports/preview_dialogs.h"
#include "reports/progress_form.h"
#include "reports/report_preview.h"
#include "reports/thumbnail_grid.h"
#include "ui/button.h"
#include "report_fixture.h"
#include "support/accessible_names.h"
#include "support/named_child.h"
#include "support/registry_roots.h"
#include "support/temp_dir.h"
#include "ui/page_control.h"
#include "support/scripted_message_service.h"
#include "ui/status_bar.h"

using namespace reports;
using namespace reports_test;

namespace {

// Answers the preview's dialogs from fields and records what was offered.
class FakeDialogs : public TPreviewDialogs {
 public:
  // This is returned unchanged by AskSaveFile. When left empty, the save dialog answers with no
  // choice.
  std::optional<TSaveChoice> save;
  QString open;
  // This is returned by InputQuery and is used as the text typed into the page-number prompt.
  std::optional<QString> input;
  QStringList offeredFilters;
  int offeredSelection = -1;
  QString proposedName;
  QString inputCaption;

  QStringList offeredSuffixes;
  // This counts AskSaveFile calls, so the shortcut test can tell that Ctrl+S reached the save
  // dialog.
  int saveAsked = 0;
  // Records every argument the preview offers, so tests can compare the filter list, suffixes,
  // preselected index and proposed name, then returns the preset answer.
  std::optional<TSaveChoice> AskSaveFile(QWidget*, const QString&, const QStringList& filters,
                                         const QStringList& suffixes, int selected, const QString& proposed) override {
    ++saveAsked;
    offeredFilters = filters;
    offeredSuffixes = suffixes;
    offeredSelection = selected;
    proposedName = proposed;
    return save;
  }
  QString AskOpenFile(QWidget*, const QString&, const QString&) override { return open; }
  std::optional<QString> InputQuery(QWidget*, const QString& caption, const QString&, const QString&) override {
    inputCaption = caption;
    return input;
  }
  // By default the print setup is refused. Tests replace this function to redirect the printer to
  // a PDF file or to throw.
  std::function<bool(QPrinter&)> printSetup = [](QPrinter&) { return false; };
  int printAsked = 0;
  // Counts the call before delegating, so a call that throws is still counted.
  bool PrintSetup(QWidget*, QPrinter& printer, int) override {
    ++printAsked;
    return printSetup(printer);
  }
};

// Installs a fake for its own lifetime and puts back whatever SetPreviewDialogs returned. The fake
// must be declared before this guard so that it outlives it.
class ScopedDialogs {
 public:
  explicit ScopedDialogs(TPreviewDialogs& dialogs) : fPrevious(SetPreviewDialogs(&dialogs)) {}
  ~ScopedDialogs() { SetPreviewDialogs(fPrevious); }

 private:
  TPreviewDialogs* fPrevious;
};

// A spreadsheet filter that writes nothing; only its place in the save dialog matters.
class StubXlsxFilter : public TQRExportFilter {
 public:
  QString Description() const override { return QStringLiteral("Excel-Arbeitsmappe"); }
  QString Extension() const override { return QStringLiteral("xlsx"); }
  bool Export(const TPreparedReport&, const QString&, const TExportProgress&) override { return true; }
};

// The preview's controls, found by their object names.
struct PreviewControls {
  // Members initialise in declaration order. Window is declared first, so it is already set when
  // each Named<> initialiser below runs.
  explicit PreviewControls(const TQRStandardPreview& preview) : window(&preview) {}
  template <class T>
  T* Named(const char* name) const {
    return test_support::NamedChild<T>(*window, name);
  }
  const TQRStandardPreview* window;
  QToolButton* btnZoomFit = Named<QToolButton>("btnZoomFit");
  QToolButton* btnZoom100 = Named<QToolButton>("btnZoom100");
  QToolButton* btnZoomWidth = Named<QToolButton>("btnZoomWidth");
  QToolButton* btnFirst = Named<QToolButton>("btnFirst");
  QToolButton* btnPrev = Named<QToolButton>("btnPrev");
  QToolButton* btnNext = Named<QToolButton>("btnNext");
  QToolButton* btnLast = Named<QToolButton>("btnLast");
  QToolButton* btnPrint = Named<QToolButton>("btnPrint");
  QToolButton* btnCancel = Named<QToolButton>("btnCancel");
  QLineEdit* edSearch = Named<QLineEdit>("edSearch");
  QAction* acMatchCase = Named<QAction>("acMatchCase");
  QComboBox* cbZoom = Named<QComboBox>("cbZoom");
  QCheckBox* cbThumbs = Named<QCheckBox>("cbThumbs");
  ui::TQVButton* bbClose = Named<ui::TQVButton>("bbClose");
  QSplitter* spMain = Named<QSplitter>("spMain");
  ui::TQVPageControl* pcLeft = Named<ui::TQVPageControl>("pcLeft");
  QWidget* tsSearch = Named<QWidget>("tsSearch");
  TQRThumbnailGrid* grThumbs = Named<TQRThumbnailGrid>("grThumbs");
  QLabel* lbSearchText = Named<QLabel>("lbSearchText");
  QTreeWidget* tvResults = Named<QTreeWidget>("tvResults");
  TQRPageView* qrView = Named<TQRPageView>("qrView");
  ui::TQVStatusBar* sbStatus = Named<ui::TQVStatusBar>("sbStatus");
};

// A prepared report in a window that is shown and has had its first idle update.
struct Opened {
  // The report is prepared into the store before the window exists, so the window opens on a
  // complete set of pages.
  explicit Opened(const TQRReport& report) {
    report.Prepare(store);
    Open();
  }
  Opened() { Open(); }
  void Open() {
    // The store is declared before the preview. Members are destroyed in reverse order, so the
    // preview goes first and never outlives the store it was given.
    preview.reset(TQRStandardPreview::CreatePreview(nullptr, &store));
    preview->resize(900, 700);
    preview->show();
    // A QVERIFY failure here returns only from Open(), not from the calling test. The test then
    // goes on and fails at its own checks.
    QVERIFY(QTest::qWaitForWindowExposed(preview.get()));
    // This stands in for the first idle update, which among other things presses the zoom button
    // taken from the stored settings.
    preview->updateActions();
  }
  PreviewControls Controls() const { return PreviewControls(*preview); }
  QString PageInfo() const { return Controls().sbStatus->PanelText(TQRStandardPreview::spPageInfo); }
  TQRPageStore store;
  std::unique_ptr<TQRStandardPreview> preview;
};

}  // namespace

class PreviewTest : public QObject {
  Q_OBJECT
 private slots:
  // Each test gets fresh, temporary registry roots, so settings written by one test, such as zoom
  // or LastExpExt, cannot reach the next. The standard export filters are registered again for
  // every test.
  void init() {
    fRoots = std::make_unique<TempRegistryRoots>();
    RegisterStandardExportFilters();
  }
  void cleanup() {
    // This removes the spreadsheet filter that one test registers. After that, the temporary
    // registry is dropped.
    UnregisterExportFilter("xlsx");
    fRoots.reset();
  }
  void texts();
  void onePageReportStaysOnPageOne();
  void pageKeysAndEdges();
  void typingGoesToTheSearchField();
  void zoomBoxTakesTypedFactor();
  void ctrlWheelZoomsInSteps();
  void ctrlWheelSetsTheZoomButtons();
  void shortcutKeys();
  void aFailingCommandIsShownByButtonAndByKey();
  void anotherPageShowsFromItsTop();
  void leftPanelOpensWideEnoughForBothTabs();
  void everyControlHasAnAccessibleName();
  void aFailingPreparationReachesTheCaller();
  void searchListsMatchesPerPage();
  void searchNotFoundDisablesTheTree();
  void gotoPage_data();
  void gotoPage();
  void saveOffersPreparedFormatFirstAndPreselectsLastType();
  void saveOverAFileThatCannotBeDeletedStops();
  void saveAddsTheChosenTypesExtension_data();
  void saveAddsTheChosenTypesExtension();
  void saveAndLoadAgain();
  void loadRefusesMissingAndDamagedFiles();
  void settingsAreWrittenAndReadBack();
  void oldZoomButtonValueIsRead();
  void printsTheChosenPagesAndCopiesAPage();
  void progressPanel();
  void thumbnailGeometry();
  void cancelDuringPreparation();
  void closingDuringPreparationCancelsIt();

 private:
  std::unique_ptr<TempRegistryRoots> fRoots;
};

void PreviewTest::texts() {
  // Sample report with 120 records. The checks below expect three pages, and therefore three
  // thumbnail rows.
  Opened opened(SampleReport(120));
  TQRStandardPreview& p = *opened.preview;
  const PreviewControls c(p);
  QCOMPARE(p.windowTitle(), QStringLiteral("Report Vorschau : Rechte - Liste"));
  QCOMPARE(opened.PageInfo(), QStringLiteral("Seite 1 von 3"));
  QCOMPARE(c.sbStatus->PanelText(TQRStandardPreview::spTitle), QStringLiteral("Rechte - Liste"));
  QCOMPARE(c.btnZoomFit->toolTip(), QStringLiteral("Optimale Größe"));
  QCOMPARE(c.btnLast->toolTip(), QStringLiteral("Letzte Seite"));
  QCOMPARE(c.btnCancel->toolTip(), QStringLiteral("Report abbrechen"));
  QCOMPARE(c.acMatchCase->text(), QStringLiteral("Groß-/Kleinschreibung"));
  QCOMPARE(c.bbClose->text(), QStringLiteral("&Schließen"));
  // Twenty zoom factors are offered. maxVisibleItems is one larger, so the whole list opens
  // without a scroll bar.
  QCOMPARE(c.cbZoom->count(), 20);
  QCOMPARE(c.cbZoom->itemText(0), QStringLiteral("25 %"));
  QCOMPARE(c.cbZoom->maxVisibleItems(), 21);
  QVERIFY(!c.pcLeft->isTabVisible(c.pcLeft->indexOf(c.tsSearch)));
  QVERIFY(c.btnPrint->isEnabled());
  QVERIFY(!c.btnCancel->isEnabled());
  QCOMPARE(c.grThumbs->rowCount(), 3);
  // The stored settings' zoom button was pressed at the first idle update.
  QVERIFY(c.btnZoomFit->isChecked());
  QCOMPARE(c.qrView->ZoomState(), zsFitPage);
}

void PreviewTest::onePageReportStaysOnPageOne() {
  Opened opened(SmallReport(3));
  TQRStandardPreview& p = *opened.preview;
  const PreviewControls c(p);
  // With one page, every navigation button must leave the view on page 1.
  for (QToolButton* button : {c.btnFirst, c.btnPrev, c.btnNext, c.btnLast}) {
    button->click();
    QCOMPARE(p.CurrentPage(), 1);
  }
  p.Zoom100();
  c.qrView->setFocus();
  QScrollBar* bar = c.qrView->verticalScrollBar();
  // At the bottom of the only page, Down has no next page to go to and must not move the scroll
  // position.
  bar->setValue(bar->maximum());
  QTest::keyClick(c.qrView, Qt::Key_Down);
  QCOMPARE(p.CurrentPage(), 1);
  QCOMPARE(bar->value(), bar->maximum());
}

void PreviewTest::pageKeysAndEdges() {
  // Four pages' worth of rows, so the page keys have room to move in both directions.
  Opened opened(SmallReport(4 * kRowsPerPage));
  TQRStandardPreview& p = *opened.preview;
  const PreviewControls c(p);
  p.Zoom100();
  c.qrView->setFocus();
  QTest::keyClick(c.qrView, Qt::Key_PageDown);
  QCOMPARE(p.CurrentPage(), 2);
  // Ctrl+PageDown goes to the last page and Ctrl+Home to the first, whatever the current page is.
  QTest::keyClick(c.qrView, Qt::Key_PageDown, Qt::ControlModifier);
  QCOMPARE(p.CurrentPage(), 4);
  QTest::keyClick(c.qrView, Qt::Key_Home, Qt::ControlModifier);
  QCOMPARE(p.CurrentPage(), 1);
  // Down at the bottom of a page goes on to the top of the next one.
  QScrollBar* bar = c.qrView->verticalScrollBar();
  QTest::keyClick(c.qrView, Qt::Key_End);
  QCOMPARE(bar->value(), bar->maximum());
  QTest::keyClick(c.qrView, Qt::Key_Down);
  QCOMPARE(p.CurrentPage(), 2);
  QCOMPARE(bar->value(), bar->minimum());
  // Up at the top goes back to the bottom of the page before.
  QTest::keyClick(c.qrView, Qt::Key_Up);
  QCOMPARE(p.CurrentPage(), 1);
  QCOMPARE(bar->value(), bar->maximum());
  QCOMPARE(opened.PageInfo(), QStringLiteral("Seite 1 von 4"));
  // The thumbnail grid keeps its own keys: Right does not scroll the page.
  c.qrView->SetZoom(300);
  QScrollBar* across = c.qrView->horizontalScrollBar();
  across->setValue(0);
  QTest::keyClick(c.qrView, Qt::Key_Right);
  QVERIFY(across->value() > 0);
  across->setValue(0);
  c.grThumbs->setFocus();
  QTest::keyClick(c.grThumbs, Qt::Key_Right);
  QCOMPARE(across->value(), 0);
}

void PreviewTest::typingGoesToTheSearchField() {
  struct Case {
    const char* name;
    Qt::Key key;
    QString text;
    QString expected;  // in the search field afterwards
  };
  // Each case opens a new window with "alt" in the search field. Key_unknown with the text "ü"
  // stands for a key that has no Qt key code and only carries text. F and F7 must move the focus
  // without changing the text.
  const Case cases[] = {
      {"a letter replaces the text", Qt::Key_X, "x", "x"},
      {"an umlaut", Qt::Key_unknown, QStringLiteral("ü"), QStringLiteral("ü")},
      {"F only jumps there", Qt::Key_F, "f", "alt"},
      {"F7 only jumps there", Qt::Key_F7, "", "alt"},
  };
  for (const Case& c : cases) {
    Opened opened(SmallReport(30));
    TQRStandardPreview& p = *opened.preview;
    const PreviewControls controls(p);
    controls.edSearch->setText("alt");
    controls.qrView->setFocus();
    // sendKeyEvent lets the key code and the text differ, which the umlaut case needs.
    QTest::sendKeyEvent(QTest::KeyAction::Click, controls.qrView, c.key, c.text, Qt::NoModifier);
    p.updateActions();
    QVERIFY2(controls.edSearch->text() == c.expected, c.name);
    QVERIFY2(p.focusWidget() == controls.edSearch, c.name);
    // When typing replaced the text with a single character, the cursor must sit after it.
    if (c.expected.size() == 1) QCOMPARE(controls.edSearch->cursorPosition(), 1);
  }
  // In the zoom box letters stay the box's own, and it takes only digits, blanks and "%".
  Opened opened(SmallReport(30));
  TQRStandardPreview& p = *opened.preview;
  const PreviewControls c(p);
  c.cbZoom->setFocus();
  c.cbZoom->lineEdit()->clear();
  // The letter is swallowed: "1a5 %" leaves "15 %" in the box, and nothing reaches the search
  // field.
  QTest::keyClicks(c.cbZoom->lineEdit(), "1a5 %");
  QCOMPARE(c.cbZoom->currentText(), QStringLiteral("15 %"));
  QCOMPARE(c.edSearch->text(), QString());
}

void PreviewTest::zoomBoxTakesTypedFactor() {
  Opened opened(SmallReport(30));
  TQRStandardPreview& p = *opened.preview;
  const PreviewControls c(p);
  c.cbZoom->setFocus();
  c.cbZoom->lineEdit()->clear();
  // A trailing blank is accepted, and Return applies 150 as a free factor, so none of the three
  // zoom buttons stays pressed.
  QTest::keyClicks(c.cbZoom->lineEdit(), "150 ");
  QTest::keyClick(c.cbZoom->lineEdit(), Qt::Key_Return);
  QCOMPARE(c.qrView->Zoom(), 150);
  QCOMPARE(c.qrView->ZoomState(), zsOther);
  QVERIFY(!c.btnZoomFit->isChecked() && !c.btnZoomWidth->isChecked() && !c.btnZoom100->isChecked());
  QCOMPARE(c.cbZoom->currentText(), QStringLiteral("150 %"));
  c.cbZoom->setCurrentIndex(c.cbZoom->findText("100%"));
  QTest::keyClick(c.cbZoom->lineEdit(), Qt::Key_Return);
  QCOMPARE(c.qrView->ZoomState(), zs100);
  QVERIFY(c.btnZoom100->isChecked());
  p.ZoomWidth();
  QVERIFY(c.btnZoomWidth->isChecked() && !c.btnZoom100->isChecked());
  // The fit-width factor is computed from the window size, so the box is only expected to show
  // that number followed by " %".
  QCOMPARE(c.cbZoom->currentText(), QString::number(c.qrView->Zoom()) + " %");
}

void PreviewTest::ctrlWheelZoomsInSteps() {
  Opened opened(SmallReport(30));
  TQRStandardPreview& p = *opened.preview;
  const PreviewControls c(p);
  // 120 units of angle delta make one wheel notch. Positive values turn away from the user.
  const auto wheel = [&](int notches, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(QPointF(50, 50), c.qrView->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, 120 * notches),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(c.qrView->viewport(), &event);
  };
  // One notch up from 490 stops at 500, and a further notch stays there. Two notches down from 40
  // stop at 25, which is also the first entry of the zoom box.
  c.qrView->SetZoom(490);
  wheel(1, Qt::ControlModifier);
  QCOMPARE(c.qrView->Zoom(), 500);
  wheel(1, Qt::ControlModifier);
  QCOMPARE(c.qrView->Zoom(), 500);
  c.qrView->SetZoom(40);
  wheel(-2, Qt::ControlModifier);
  QCOMPARE(c.qrView->Zoom(), 25);
  QCOMPARE(c.cbZoom->currentText(), QStringLiteral("25 %"));
  // Without Ctrl a notch scrolls like Down.
  c.qrView->SetZoom(200);
  QScrollBar* bar = c.qrView->verticalScrollBar();
  bar->setValue(0);
  // A negative delta without Ctrl scrolls the page down and leaves the zoom at 200.
  wheel(-1, Qt::NoModifier);
  QVERIFY(bar->value() > 0);
  QCOMPARE(c.qrView->Zoom(), 200);
}

void PreviewTest::ctrlWheelSetsTheZoomButtons() {
  Opened opened(SmallReport(30));
  TQRStandardPreview& p = *opened.preview;
  const PreviewControls c(p);
  const auto wheel = [&](int notches) {
    QWheelEvent event(QPointF(50, 50), c.qrView->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(c.qrView->viewport(), &event);
  };
  // The stored settings start the window at fit page, so the first wheel notch must release that
  // button.
  QVERIFY(c.btnZoomFit->isChecked());
  wheel(1);
  QCOMPARE(c.qrView->ZoomState(), zsOther);
  QVERIFY(!c.btnZoomFit->isChecked() && !c.btnZoomWidth->isChecked() && !c.btnZoom100->isChecked());
  // A resize keeps a factor of its own instead of refitting.
  const int zoom = c.qrView->Zoom();
  // processEvents lets the resize be delivered before the zoom is compared.
  p.resize(700, 500);
  QCoreApplication::processEvents();
  QCOMPARE(c.qrView->Zoom(), zoom);
  // Reaching 100 % by the wheel presses "1:1", leaving it lets it up again.
  p.Zoom100();
  // From 100 %, one notch down and one up lands exactly on 100 again. The zoom state then becomes
  // zs100 and "1:1" is pressed.
  wheel(-1);
  QVERIFY(!c.btnZoom100->isChecked());
  wheel(1);
  QCOMPARE(c.qrView->ZoomState(), zs100);
  QVERIFY(c.btnZoom100->isChecked());
  QCOMPARE(c.cbZoom->currentText(), QStringLiteral("100 %"));
}

void PreviewTest::shortcutKeys() {
  Opened opened(SmallReport(30));
  TQRStandardPreview& p = *opened.preview;
  const PreviewControls c(p);
  FakeDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  const auto press = [&](int key) {
    c.qrView->setFocus();
    QTest::keyClick(c.qrView, Qt::Key(key), Qt::ControlModifier);
    p.updateActions();
  };
  // Ctrl+S and Ctrl+P reach the fake dialogs. The save dialog answers with no choice and the print
  // setup refuses, so nothing is written or printed.
  press(Qt::Key_S);
  QCOMPARE(dialogs.saveAsked, 1);
  press(Qt::Key_P);
  QCOMPARE(dialogs.printAsked, 1);
  p.Zoom100();
  // Ctrl+Plus from 100 gives 110. Two Ctrl+Minus presses then give 90.
  press(Qt::Key_Plus);
  QCOMPARE(c.qrView->Zoom(), 110);
  QVERIFY(!c.btnZoom100->isChecked());
  press(Qt::Key_Minus);
  press(Qt::Key_Minus);
  QCOMPARE(c.qrView->Zoom(), 90);
  c.edSearch->setText("alt");
  press(Qt::Key_F);
  QVERIFY(p.focusWidget() == c.edSearch);
  QCOMPARE(c.edSearch->text(), QStringLiteral("alt"));  // only the focus moves
}

void PreviewTest::aFailingCommandIsShownByButtonAndByKey() {
  Opened opened(SmallReport(3));
  TQRStandardPreview& p = *opened.preview;
  const PreviewControls c(p);
  FakeDialogs dialogs;
  // The print setup throws. Both the button and Ctrl+P must show the exception's text through the
  // message service and keep the window open.
  dialogs.printSetup = [](QPrinter&) -> bool { throw std::runtime_error("Drucker nicht erreichbar"); };
  ScopedDialogs scoped(dialogs);
  ui::ScriptedMessageService messages;
  ui::ScopedMessageService scopedMessages(messages);
  QTest::mouseClick(c.btnPrint, Qt::LeftButton);
  c.qrView->setFocus();
  QTest::keyClick(c.qrView, Qt::Key_P, Qt::ControlModifier);
  QCOMPARE(dialogs.printAsked, 2);
  QCOMPARE(messages.Requests().size(), std::size_t{2});
  for (const auto& request : messages.Requests()) QCOMPARE(request.text, QStringLiteral("Drucker nicht erreichbar"));
  QVERIFY(p.isVisible());
}

void PreviewTest::anotherPageShowsFromItsTop() {
  Opened opened(SmallReport(3 * kRowsPerPage));
  TQRStandardPreview& p = *opened.preview;
  const PreviewControls c(p);
  p.Zoom100();
  QScrollBar* bar = c.qrView->verticalScrollBar();
  QVERIFY(bar->maximum() > 0);
  // Each way of changing page starts halfway down the current page and must land at the top of the
  // new one.
  for (const auto& turn : std::initializer_list<std::function<void()>>{[&] { p.NextPage(); }, [&] { p.LastPage(); },
                                                                       [&] { p.SelectPage(1); }}) {
    bar->setValue(bar->maximum() / 2);
    turn();
    QCOMPARE(bar->value(), bar->minimum());
  }
}

void PreviewTest::leftPanelOpensWideEnoughForBothTabs() {
  TQRPageStore store;
  // The store is only begun, not prepared, and the window is never shown. OpeningThumbsWidth is
  // checked as the window computes it before opening.
  store.Begin(SmallReport(1).Frame());
  std::unique_ptr<TQRStandardPreview> preview(TQRStandardPreview::CreatePreview(nullptr, &store));
  TQRStandardPreview& p = *preview;
  const PreviewControls c(p);
  c.pcLeft->setTabVisible(c.pcLeft->indexOf(c.tsSearch), true);
  // The opening width must respect the minimum and also fit the tab bar once the search tab is
  // shown next to the thumbnails.
  QVERIFY(p.OpeningThumbsWidth() >= TQRStandardPreview::kMinThumbsWidth);
  QVERIFY2(c.pcLeft->tabBar()->sizeHint().width() <= p.OpeningThumbsWidth(),
           qPrintable(QString::number(c.pcLeft->tabBar()->sizeHint().width())));
}

void PreviewTest::everyControlHasAnAccessibleName() {
  Opened opened(SmallReport(30));
  TQRStandardPreview& p = *opened.preview;
  const PreviewControls c(p);
  c.edSearch->setText("Zeile 1");
  // After the search, the results page and its tree are visible too, so their controls are
  // included in the name check.
  p.DoSearch();  // the results page shows too
  QCOMPARE(test_support::ControlsWithoutAccessibleName(&p), QStringList());
  // The progress form is checked separately, in its export mode.
  TQRProgressForm progress(nullptr);
  progress.StartExport("Testbericht", "PDF-Dokument", 2);
  QCOMPARE(test_support::ControlsWithoutAccessibleName(&progress), QStringList());
}

void PreviewTest::aFailingPreparationReachesTheCaller() {
  TQRReport report = SmallReport(3 * kRowsPerPage);
  // The throw happens at row kRowsPerPage + 3, which is on the second page. PreviewReport must let
  // the exception out and leave no modal window behind.
  report.detail.onPrint = [](TBandContext& band) {
    if (band.row == kRowsPerPage + 3) throw std::runtime_error("Zeile kaputt");
  };
  QVERIFY_THROWS_EXCEPTION(std::runtime_error, PreviewReport(report));
  QVERIFY(QApplication::activeModalWidget() == nullptr);  // the window is gone
}

void PreviewTest::searchListsMatchesPerPage() {
  Opened opened(SmallReport(3 * kRowsPerPage));
  TQRStandardPreview& p = *opened.preview;
  const PreviewControls c(p);
  // "Zeile 5" and "Zeile 5x": rows 5 and 50..59 lie on pages 1 and 2 and 3.
  c.edSearch->setFocus();
  // Upper-case text still matches, because case matching is off until acMatchCase is checked.
  QTest::keyClicks(c.edSearch, "ZEILE 5");
  QTest::keyClick(c.edSearch, Qt::Key_Return);
  QVERIFY(c.pcLeft->isTabVisible(c.pcLeft->indexOf(c.tsSearch)));
  QCOMPARE(c.pcLeft->currentWidget(), c.tsSearch);
  QCOMPARE(c.lbSearchText->text(), QStringLiteral("ZEILE 5"));
  QStringList pages;
  for (int i = 0; i < c.tvResults->topLevelItemCount(); ++i) pages << c.tvResults->topLevelItem(i)->text(0);
  QCOMPARE(pages, (QStringList{"Seite 1", "Seite 2", "Seite 3"}));
  QCOMPARE(c.tvResults->topLevelItem(0)->child(0)->text(0), QStringLiteral("Zeile 5"));
  QCOMPARE(c.tvResults->topLevelItem(1)->childCount(), 1);  // 50
  QCOMPARE(c.tvResults->topLevelItem(2)->childCount(), 9);  // 51..59
  // The first match is selected straight after the search, and its highlight is shown.
  QCOMPARE(c.tvResults->currentItem(), c.tvResults->topLevelItem(0)->child(0));
  QVERIFY(c.qrView->HighlightVisible());
  // Choosing a page node shows its first match; the highlight blinks.
  c.tvResults->setCurrentItem(c.tvResults->topLevelItem(2));
  QCOMPARE(p.CurrentPage(), 3);
  const bool before = c.qrView->HighlightVisible();
  // After 600 ms the highlight's visibility must differ from the value read just before.
  QTest::qWait(600);
  QVERIFY(c.qrView->HighlightVisible() != before);
  // With case matching the upper-case text is found nowhere.
  c.acMatchCase->setChecked(true);
  p.DoSearch();
  QCOMPARE(c.tvResults->topLevelItem(0)->text(0), QStringLiteral("Suchtext nicht gefunden"));
  // Closing the search hides the results tab and removes the highlight from the page.
  p.CloseSearch();
  QVERIFY(!c.pcLeft->isTabVisible(c.pcLeft->indexOf(c.tsSearch)));
  QVERIFY(!c.qrView->HighlightVisible());
}

void PreviewTest::searchNotFoundDisablesTheTree() {
  Opened opened(SmallReport(10));
  TQRStandardPreview& p = *opened.preview;
  const PreviewControls c(p);
  c.edSearch->setText("gibt es nicht");
  p.DoSearch();
  // When nothing is found, the tree holds a single notice node and is disabled, so the notice
  // cannot be chosen like a match.
  QCOMPARE(c.tvResults->topLevelItemCount(), 1);
  QCOMPARE(c.tvResults->topLevelItem(0)->text(0), QStringLiteral("Suchtext nicht gefunden"));
  QVERIFY(!c.tvResults->isEnabled());
  // An empty text searches nothing.
  c.edSearch->clear();
  p.DoSearch();
  QCOMPARE(c.tvResults->topLevelItem(0)->text(0), QStringLiteral("Suchtext nicht gefunden"));
}

void PreviewTest::gotoPage_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<int>("page");
  // The test starts on page 4. An entry with blanks around it is trimmed, while text, 0 and
  // anything past the last page all end on page 1 rather than staying on 4.
  QTest::newRow("a page") << "3" << 3;
  QTest::newRow("blanks around") << " 2 " << 2;
  QTest::newRow("not a number") << "abc" << 1;
  QTest::newRow("beyond the last") << "9" << 1;
  QTest::newRow("zero") << "0" << 1;
}

void PreviewTest::gotoPage() {
  QFETCH(QString, entry);
  QFETCH(int, page);
  Opened opened(SmallReport(4 * kRowsPerPage));
  FakeDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  opened.preview->SelectPage(4);
  dialogs.input = entry;
  opened.preview->GotoPage();
  // The prompt's caption names the valid range taken from the page count, here 1 to 4.
  QCOMPARE(dialogs.inputCaption, QStringLiteral("Wählen Sie eine Seite von 1 bis 4"));
  QCOMPARE(opened.preview->CurrentPage(), page);
}

void PreviewTest::saveOffersPreparedFormatFirstAndPreselectsLastType() {
  // The stub is registered after the standard filters, so it comes fifth. cleanup() removes it
  // again.
  RegisterExportFilter(std::make_shared<StubXlsxFilter>());
  {
    platform::Registry registry(platform::RegistryRoot::CurrentUser);
    QVERIFY(registry.OpenKey(ui::FormKeyPath({}, "QRStandardPreview"), true));
    // The stored "xls" must select the spreadsheet entry, index 4, whose extension is "xlsx".
    QVERIFY(registry.WriteString("LastExpExt", "xls"));
  }
  TQRReport report = SmallReport(2);
  // Characters that a file name cannot hold are dropped from the proposal. "Rechte: \"alle\"
  // <A|B>" loses the colon, the quotes, the angle brackets and the bar, which leaves "Rechte alle
  // AB".
  report.title = QStringLiteral("Rechte: \"alle\" <A|B>");
  Opened opened(report);
  FakeDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  opened.preview->SaveReport();
  QCOMPARE(dialogs.offeredFilters,
           (QStringList{"Vorbereiteter Bericht (*.qrp)", "PDF-Dokument (*.pdf)", "PNG-Bild je Seite (*.png)",
                        "CSV-Datei (Zeilen des Berichts) (*.csv)", "Excel-Arbeitsmappe (*.xlsx)"}));
  QCOMPARE(dialogs.offeredSelection, 4);
  QCOMPARE(dialogs.proposedName, QStringLiteral("Rechte alle AB"));
  // Exporting remembers the type; the spreadsheet type is stored as "xls".
  TempDir dir;
  dialogs.save = TSaveChoice{QString::fromStdString(dir.File("x.xlsx")), 4};
  opened.preview->SaveReport();
  // In memory the last type is "xlsx". Closing the window writes it to the registry as "xls", as
  // read back below.
  QCOMPARE(opened.preview->LastExportExt(), QStringLiteral("xlsx"));
  opened.preview->close();
  platform::Registry registry(platform::RegistryRoot::CurrentUser);
  QVERIFY(registry.OpenKeyReadOnly(ui::FormKeyPath({}, "QRStandardPreview")));
  QCOMPARE(registry.ReadString("LastExpExt").value_or(""), std::string("xls"));
}

void PreviewTest::saveOverAFileThatCannotBeDeletedStops() {
  Opened opened(SmallReport(2));
  FakeDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  ui::ScriptedMessageService messages;
  ui::ScopedMessageService scopedMessages(messages);
  TempDir dir;
  // A folder with something in it cannot be removed like a file.
  const std::string path = dir.File("bericht.qrp");
  std::filesystem::create_directories(std::filesystem::path(path) / "inhalt");
  dialogs.save = TSaveChoice{QString::fromStdString(path), 0};
  opened.preview->SaveReport();
  QCOMPARE(messages.Requests().size(), std::size_t{1});
  // The message names the path, is followed by two carriage returns, and ends with "!".
  QVERIFY(messages.Requests()[0].text.startsWith(
      QStringLiteral("Die zu ersetzende Datei %1 konnte nicht gelöscht werden.\r\r")
          .arg(QString::fromStdString(path))));
  QVERIFY(messages.Requests()[0].text.endsWith("!"));
  // The save did not go on: the folder is as it was.
  QVERIFY(std::filesystem::is_directory(std::filesystem::path(path) / "inhalt"));
}

void PreviewTest::saveAddsTheChosenTypesExtension_data() {
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("written");
  QTest::addColumn<QByteArray>("magic");
  // Each row gives the type index, the expected file name and the first bytes that file must start
  // with. PDF starts with "%PDF-", PNG with its standard signature, CSV with a UTF-8 byte order
  // mark, and xlsx with a ZIP local file header.
  QTest::newRow("prepared report") << 0 << "bericht.qrp" << QByteArray("QXRPREP\x1a");
  QTest::newRow("PDF") << 1 << "bericht.pdf" << QByteArray("%PDF-");
  QTest::newRow("PNG, one file per page") << 2 << "bericht_1.png" << QByteArray("\x89PNG\r\n\x1a\n");
  QTest::newRow("CSV") << 3 << "bericht.csv" << QByteArray("\xEF\xBB\xBF");
  QTest::newRow("XLSX") << 4 << "bericht.xlsx" << QByteArray("PK\x03\x04");
}

void PreviewTest::saveAddsTheChosenTypesExtension() {
  QFETCH(int, type);
  QFETCH(QString, written);
  QFETCH(QByteArray, magic);
  Opened opened(SmallReport(2 * kRowsPerPage));
  FakeDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  TempDir dir;
  // A name typed without an extension.
  dialogs.save = TSaveChoice{QString::fromStdString(dir.File("bericht")), type};
  opened.preview->SaveReport();
  QCOMPARE(dialogs.offeredSuffixes, (QStringList{"qrp", "pdf", "png", "csv", "xlsx"}));
  QDir folder(QString::fromStdString(dir.File("")));
  const QStringList files = folder.entryList(QDir::Files, QDir::Name);
  QVERIFY2(files.contains(written), qPrintable(files.join(", ")));
  // Only the prepared-report type may leave a .qrp file, so the exports must not also save the
  // prepared report.
  for (const QString& file : files) QVERIFY2(!file.endsWith(".qrp") || type == 0, qPrintable(file));
  QFile saved(folder.filePath(written));
  QVERIFY(saved.open(QIODevice::ReadOnly));
  QCOMPARE(saved.read(magic.size()), magic);
}

void PreviewTest::saveAndLoadAgain() {
  TempDir dir;
  const QString path = QString::fromStdString(dir.File("liste.qrp"));
  TPreparedReport saved;
  {
    Opened opened(SampleReport(150));
    FakeDialogs dialogs;
    ScopedDialogs scoped(dialogs);
    std::filesystem::path(path.toStdString());
    {
      // An existing file with other contents sits at the target. The save must replace it so that
      // the load matches the prepared report.
      std::ofstream old(path.toStdString());
      old << "alt";
    }
    dialogs.save = TSaveChoice{path, 0};
    opened.preview->SaveReport();
    saved = opened.store.Report();
  }
  // Loading the file must return exactly the pages the store held when it was saved.
  QVERIFY(LoadPreparedReport(path) == saved);
  Opened other(SmallReport(1));
  FakeDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  dialogs.open = path;
  other.preview->SelectPage(1);
  // The loaded file replaces the one-page report. The title and the status panel then show the
  // file name, and the page count, print button and thumbnail rows all follow the loaded pages.
  other.preview->LoadReport();
  QCOMPARE(other.store.PageCount(), static_cast<int>(saved.pages.size()));
  QCOMPARE(other.preview->windowTitle(), QStringLiteral("liste.qrp"));
  QCOMPARE(other.Controls().sbStatus->PanelText(TQRStandardPreview::spTitle), QStringLiteral("liste.qrp"));
  QCOMPARE(other.PageInfo(), QStringLiteral("Seite 1 von %1").arg(saved.pages.size()));
  QVERIFY(other.Controls().btnPrint->isEnabled());
  QCOMPARE(other.Controls().grThumbs->rowCount(), static_cast<int>(saved.pages.size()));
}

void PreviewTest::loadRefusesMissingAndDamagedFiles() {
  Opened opened(SmallReport(2 * kRowsPerPage));
  FakeDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  ui::ScriptedMessageService messages;
  ui::ScopedMessageService scopedMessages(messages);
  TempDir dir;
  dialogs.open = QString::fromStdString(dir.File("fehlt.qrp"));
  opened.preview->LoadReport();
  QCOMPARE(messages.Requests().back().text, QStringLiteral("Die Datei existiert nicht"));
  const std::string damaged = dir.File("kaputt.qrp");
  // Only the first half of a valid encoding is written, so the file exists but is cut short.
  QByteArray bytes = EncodePreparedReport(Prepared(SmallReport(3)));
  {
    std::ofstream out(damaged, std::ios::binary);
    out.write(bytes.constData(), bytes.size() / 2);
  }
  dialogs.open = QString::fromStdString(damaged);
  opened.preview->LoadReport();
  QVERIFY(messages.Requests().back().text.contains(QStringLiteral("beschädigt")));
  // Both failed loads must leave the earlier report in place: its 2 pages and its title.
  QCOMPARE(opened.store.PageCount(), 2);
  QCOMPARE(opened.preview->windowTitle(), QStringLiteral("Report Vorschau : Testbericht"));
}

void PreviewTest::settingsAreWrittenAndReadBack() {
  {
    Opened opened(SmallReport(30));
    TQRStandardPreview& p = *opened.preview;
    const PreviewControls c(p);
    // With thumbnails off, zoom at 150 and the splitter moved, closing must store ShowThumbs
    // false, ZoomState zsOther and the factor.
    c.cbThumbs->setChecked(false);
    c.qrView->SetZoom(150);
    c.spMain->setSizes({260, 600});
    p.close();
    platform::Registry registry(platform::RegistryRoot::CurrentUser);
    QVERIFY(registry.OpenKeyReadOnly(ui::FormKeyPath({}, "QRStandardPreview")));
    QCOMPARE(registry.ReadBool("ShowThumbs"), std::optional<bool>(false));
    QCOMPARE(registry.ReadInteger("ZoomState"), std::optional<std::int32_t>(zsOther));
    QCOMPARE(registry.ReadInteger("Zoomfaktor"), std::optional<std::int32_t>(150));
  }
  {
    Opened opened(SmallReport(30));
    TQRStandardPreview& p = *opened.preview;
    const PreviewControls c(p);
    QVERIFY(!c.cbThumbs->isChecked());
    // The thumbnail setting read back also hides the left panel.
    QVERIFY(!c.pcLeft->isVisible());
    QCOMPARE(c.qrView->Zoom(), 150);
    QCOMPARE(c.qrView->ZoomState(), zsOther);
    c.cbThumbs->setChecked(true);
    p.ZoomWidth();
    p.close();
    platform::Registry registry(platform::RegistryRoot::CurrentUser);
    QVERIFY(registry.OpenKeyReadOnly(ui::FormKeyPath({}, "QRStandardPreview")));
    QCOMPARE(registry.ReadInteger("ZoomState"), std::optional<std::int32_t>(zsFitWidth));
    // A fit state needs no factor, so Zoomfaktor is removed. The thumbnail width written is never
    // below the minimum.
    QVERIFY(!registry.ValueExists("Zoomfaktor"));
    QVERIFY(registry.ReadInteger("ThumbsWidth").value_or(0) >= TQRStandardPreview::kMinThumbsWidth);
  }
  Opened opened(SmallReport(30));
  QVERIFY(opened.Controls().btnZoomWidth->isChecked());
  QCOMPARE(opened.Controls().qrView->ZoomState(), zsFitWidth);
}

void PreviewTest::oldZoomButtonValueIsRead() {
  struct Case {
    // ZommBtn is the older setting. ZoomState is deleted first so that only the old value can
    // decide the state: 1 gives zs100, 2 fit width and 7 fit page.
    std::int32_t zommBtn;
    TZoomState state;
  };
  for (const Case c : {Case{1, zs100}, Case{2, zsFitWidth}, Case{7, zsFitPage}}) {
    {
      platform::Registry registry(platform::RegistryRoot::CurrentUser);
      QVERIFY(registry.OpenKey(ui::FormKeyPath({}, "QRStandardPreview"), true));
      registry.DeleteValue("ZoomState");
      QVERIFY(registry.WriteInteger("ZommBtn", c.zommBtn));
    }
    Opened opened(SmallReport(30));
    QCOMPARE(opened.Controls().qrView->ZoomState(), c.state);
  }
}

void PreviewTest::printsTheChosenPagesAndCopiesAPage() {
  Opened opened(SmallReport(4 * kRowsPerPage));
  FakeDialogs dialogs;
  ScopedDialogs scoped(dialogs);
  TempDir dir;
  const QString path = QString::fromStdString(dir.File("druck.pdf"));
  opened.preview->SelectPage(3);
  int offeredFrom = 0;
  // The print setup records which page was offered as the start. It then redirects output to a PDF
  // file and asks for pages 2 to 3 only.
  dialogs.printSetup = [&](QPrinter& printer) {
    offeredFrom = printer.fromPage();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    return true;
  };
  opened.preview->Print();
  QCOMPARE(offeredFrom, 3);  // the current page is offered
  QProcess text;
  text.start("pdftotext", {path, "-"});
  QVERIFY(text.waitForFinished(30000));
  const QString printed = QString::fromUtf8(text.readAllStandardOutput());
  // Only the headers of pages 2 and 3 may appear in the printed file.
  QVERIFY2(printed.contains("Kopf 2") && printed.contains("Kopf 3") && !printed.contains("Kopf 1"),
           qPrintable(printed));
  QVERIFY(opened.preview->isEnabled());  // enabled again after the progress window

  QGuiApplication::clipboard()->clear();
  opened.preview->CopyPage();
  const QImage copied = QGuiApplication::clipboard()->image();
  // The copied image has the page's pixel width at the current zoom.
  QCOMPARE(copied.size().width(), opened.Controls().qrView->PagePixels().width());
}

void PreviewTest::progressPanel() {
  Opened opened(SmallReport(2));
  TQRStandardPreview& p = *opened.preview;
  const PreviewControls c(p);
  const auto panel = [&] { return c.sbStatus->PanelText(TQRStandardPreview::spProgress); };
  struct Step {
    int value;
    QString shown;
  };
  // The progress panel does not show every value as a percentage. 3 shows "0%", 10 after 7 keeps
  // "7%", 100 and 102 clear the panel, 250 shows "Datensatz 2", and 0 clears it again.
  const Step steps[] = {{3, "0%"}, {7, "7%"},  {10, "7%"}, {12, "12%"}, {100, ""}, {102, ""}, {250, "Datensatz 2"},
                        {0, ""},   {60, "60%"}};
  for (const Step& step : steps) {
    opened.store.SetProgress(step.value);
    QCOMPARE(panel(), step.shown);
  }
  // A panel grows with a longer text.
  opened.store.SetProgress(0);
  // A large value gives a long text, and the panel must widen to hold it with at least 6 pixels to
  // spare.
  opened.store.SetProgress(123456700);
  QVERIFY(c.sbStatus->PanelWidth(TQRStandardPreview::spProgress) >=
          c.sbStatus->fontMetrics().horizontalAdvance(panel()) + 6);
}

void PreviewTest::thumbnailGeometry() {
  // A width of 204 gives columns of 200 pixels. The page is drawn 180 wide with a left margin of
  // 10, and the row height follows from the page's aspect ratio.
  const TThumbGeometry portrait = ThumbGeometryFor(204, QSize(kA4Width, kA4Height), 10);
  QCOMPARE(portrait.columnWidth, 200);
  QCOMPARE(portrait.drawWidth, 180);
  QCOMPARE(portrait.rowHeight, 245);  // 180 × 297 / 210 − 10
  QCOMPARE(portrait.leftMargin, 10);
  const TThumbGeometry landscape = ThumbGeometryFor(204, QSize(kA4Height, kA4Width), 10);
  QCOMPARE(landscape.rowHeight, 117);  // 180 × 210 / 297 − 10
}

void PreviewTest::cancelDuringPreparation() {
  const TQRReport report = SmallReport(200 * kRowsPerPage);
  TQRPageStore store;
  // The store is only begun, and the pages are produced inside PrepareInside. Its yield lets
  // events run between pages, so the PageAvailable handler sees the window mid-preparation.
  store.Begin(report.Frame());
  std::unique_ptr<TQRStandardPreview> preview(TQRStandardPreview::CreatePreview(nullptr, &store));
  const PreviewControls c(*preview);
  preview->show();
  bool stateWhilePreparing = false;
  QObject::connect(&store, &TQRPageStore::PageAvailable, preview.get(), [&](int count) {
    // The handler checks the window's state and clicks cancel once, at the third page and while
    // preparation is still running.
    if (count != 3 || store.IsComplete()) return;
    stateWhilePreparing = preview->InCreateReport() && c.btnCancel->isEnabled() && !c.btnPrint->isEnabled() &&
                          !c.cbZoom->isEnabled() && preview->CurrentPage() == 1;
    c.btnCancel->click();
  });
  preview->PrepareInside([&](const std::function<void()>& yield) { report.Prepare(store, yield); });
  preview->updateActions();
  QVERIFY(stateWhilePreparing);
  QVERIFY(store.WasCancelled());
  // Cancelling stops after the third page and well before all 200. The thumbnail grid then holds
  // exactly the pages that were made.
  QVERIFY(store.PageCount() >= 3 && store.PageCount() < 200);
  QVERIFY(!preview->InCreateReport());
  QVERIFY(c.btnPrint->isEnabled());
  QVERIFY(!c.btnCancel->isEnabled());
  QCOMPARE(c.grThumbs->rowCount(), store.PageCount());
}

void PreviewTest::closingDuringPreparationCancelsIt() {
  const TQRReport report = SmallReport(200 * kRowsPerPage);
  TQRPageStore store;
  std::unique_ptr<TQRStandardPreview> preview(TQRStandardPreview::CreatePreview(nullptr, &store));
  const PreviewControls c(*preview);
  preview->show();
  QObject::connect(&store, &TQRPageStore::PageAvailable, preview.get(), [&](int count) {
    // Escape at the second page, while preparation is still running, must cancel it and close the
    // window.
    if (count == 2 && !store.IsComplete()) QTest::keyClick(c.qrView, Qt::Key_Escape);
  });
  preview->PrepareInside([&](const std::function<void()>& yield) { report.Prepare(store, yield); });
  preview->updateActions();
  QVERIFY(store.WasCancelled());
  QVERIFY(!preview->isVisible());
}

QTEST_MAIN(PreviewTest)
#include "preview_test.moc"
