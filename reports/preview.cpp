/*
 * Builds and drives the report preview window: a tool bar, a splitter with the thumbnail and
 * search-result tabs beside the page view, and a three-panel status bar. The constructor builds
 * the widgets in a fixed order, gives the page store to the view and the thumbnail grid, then
 * connects the store's PageAvailable and Progress signals to PageArrived and ShowProgress.
 * PageArrived decides from the store's completeness whether navigation, printing and saving are
 * enabled, and CanNavigate reads that state back from btnFirst. PrepareInside runs the report's
 * preparation from an idle call and keeps any failure for RethrowPrepareFailure, while Closing
 * asks the store to cancel if the window closes during that preparation.
 */
#include "reports/preview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "reports/page_store.h"
#include "reports/thumbnail_grid.h"
#include "reports/tool_icons.h"
#include "ui/action_guard.h"
#include "ui/button.h"
#include "ui/create_form.h"
#include "ui/glyph_store.h"
#include "ui/modal_result.h"
#include "ui/page_control.h"
#include "ui/status_bar.h"

namespace reports {

namespace {

// Every tool button is built the same way: icon-only when an icon is given, text-only when the
// icon is null, flat and never taking the focus. The hint serves as both tooltip and accessible
// name.
QToolButton* ToolButton(QWidget* parent, const QString& name, const QString& hint, const QIcon& icon,
                        const QString& text = {}) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setAccessibleName(hint);
  button->setIcon(icon);
  if (!text.isEmpty()) button->setText(text);
  button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

QIcon Standard(QStyle::StandardPixmap pixmap) { return QApplication::style()->standardIcon(pixmap); }

// Added to the zoom box in this order; the box's validator accepts only digits, spaces and percent
// signs, so a typed entry has the same shape as these.
const char* const kZoomEntries[] = {"25 %", "50 %",  "60 %",  "70 %",  "80 %",  "90 %",  "100%",
                                    "110%", "120 %", "120%",  "140%",  "150%",  "160 %", "170%",
                                    "180%", "190%",  "200 %", "300 %", "400 %", "500 %"};

}  // namespace

TQRStandardPreview* TQRStandardPreview::CreatePreview(QWidget* owner, TQRPageStore* store) {
  // SetTitleTexts runs only after construction, and it reads the report's title and orientation
  // from the store.
  auto* preview = ui::CreateFormInstance<TQRStandardPreview>(owner, store);
  preview->SetTitleTexts();
  return preview;
}

TQRStandardPreview::TQRStandardPreview(QWidget* owner, TQRPageStore* store) : ui::TSavePosForm(owner), fStore(store) {
  // The window's key is named after the component, not after the changing caption.
  setObjectName(QStringLiteral("QRStandardPreview"));
  setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildToolBar(layout);
  spMain = new QSplitter(Qt::Horizontal, this);
  spMain->setObjectName(QStringLiteral("spMain"));
  spMain->setChildrenCollapsible(false);
  // BuildLeftPanel must run before setSizes below: it adds the left panel as the splitter's first
  // widget and computes fOpeningThumbsWidth. The view is added second.
  BuildLeftPanel();
  qrView = new TQRPageView(spMain);
  qrView->setObjectName(QStringLiteral("qrView"));
  spMain->addWidget(qrView);
  // Only the page view, at index 1, stretches when the window grows; the left panel keeps its
  // width.
  spMain->setStretchFactor(1, 1);
  spMain->setSizes({OpeningThumbsWidth(), 700});
  layout->addWidget(spMain, 1);
  BuildStatusBar();
  layout->addWidget(sbStatus);
  resize(900, 700);

  qrView->SetStore(store);
  grThumbs->SetStore(store);
  connect(qrView, &TQRPageView::ZoomApplied, this, &TQRStandardPreview::ShowZoom);
  connect(qrView, &TQRPageView::WheelStep, this, [this](int direction) { ScrollVertical(direction); });
  // A page picked in the grid goes through ui::RunGuarded, like the tool bar actions, so a failure
  // of SelectPage is shown and does not escape into Qt.
  connect(grThumbs, &TQRThumbnailGrid::PageChosen, this,
          [this](int page) { ui::RunGuarded([=, this] { SelectPage(page); }); });
  connect(spMain, &QSplitter::splitterMoved, this, [this] { ResizeThumb(); });
  fBlinkTimer.setInterval(500);
  connect(&fBlinkTimer, &QTimer::timeout, this, &TQRStandardPreview::BlinkHighlight);
  ConnectStore();
  NameControlsForScreenReaders();

  // At the start there is nothing to cancel or zoom yet and there are no search results, so the
  // search tab is hidden. UpdateThumbTab then makes the left panel's visibility match.
  btnCancel->setEnabled(false);
  cbZoom->setEnabled(false);
  pcLeft->setTabVisible(pcLeft->indexOf(tsSearch), false);
  UpdateThumbTab();
  // Pages already in the store get their grid rows now. A store that is already complete takes the
  // ready state at once instead of waiting for a PageAvailable signal.
  grThumbs->SetPageRows(store->PageCount());
  if (store->IsComplete()) PageArrived(false);
}

TQRStandardPreview::~TQRStandardPreview() = default;

void TQRStandardPreview::BuildToolBar(QLayout* into) {
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("pnToolBar"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 2, 4, 2);
  row->setSpacing(2);
  btnZoomFit = ToolButton(bar, "btnZoomFit", "Optimale Größe", FitPageIcon());
  btnZoom100 = ToolButton(bar, "btnZoom100", "100% Größe", {}, "1:1");
  btnZoomWidth = ToolButton(bar, "btnZoomWidth", "Auf Breite anpassen", FitWidthIcon());
  // The zoom buttons are checkable; which one shows as pressed is set by the zoom code (ShowZoom,
  // SetZoomButtons).
  for (QToolButton* button : {btnZoomFit, btnZoom100, btnZoomWidth}) button->setCheckable(true);
  btnFirst = ToolButton(bar, "btnFirst", "Erste Seite", Standard(QStyle::SP_MediaSkipBackward));
  btnPrev = ToolButton(bar, "btnPrev", "Vorherige Seite", Standard(QStyle::SP_MediaSeekBackward));
  btnNext = ToolButton(bar, "btnNext", "Nächste Seite", Standard(QStyle::SP_MediaSeekForward));
  btnLast = ToolButton(bar, "btnLast", "Letzte Seite", Standard(QStyle::SP_MediaSkipForward));
  btnGoto = ToolButton(bar, "btnGoto", "Seite auswählen", Standard(QStyle::SP_FileDialogContentsView));
  edSearch = new QLineEdit(bar);
  edSearch->setObjectName(QStringLiteral("edSearch"));
  edSearch->setToolTip(QStringLiteral("geben Sie hier den Suchtext ein"));
  edSearch->setFixedWidth(140);
  // The search button shows its caption, not its icon. Its drop-down menu holds the case option,
  // which is read back through acMatchCase.
  btnSearch = ToolButton(bar, "btnSearch", "Report durchsuchen", Standard(QStyle::SP_FileDialogDetailedView), "Suchen");
  btnSearch->setToolButtonStyle(Qt::ToolButtonTextOnly);
  btnSearch->setPopupMode(QToolButton::MenuButtonPopup);
  auto* searchMenu = new QMenu(btnSearch);
  acMatchCase = searchMenu->addAction(QStringLiteral("Groß-/Kleinschreibung"));
  acMatchCase->setObjectName(QStringLiteral("acMatchCase"));
  acMatchCase->setCheckable(true);
  btnSearch->setMenu(searchMenu);
  cbZoom = new QComboBox(bar);
  cbZoom->setObjectName(QStringLiteral("cbZoom"));
  cbZoom->setToolTip(QStringLiteral("Zoom setzen"));
  cbZoom->setEditable(true);
  // NoInsert keeps typed values out of the list, so the list entries stay those of kZoomEntries.
  cbZoom->setInsertPolicy(QComboBox::NoInsert);
  cbZoom->setMaxVisibleItems(21);
  cbZoom->setFixedWidth(80);
  for (const char* entry : kZoomEntries) cbZoom->addItem(QString::fromUtf8(entry));
  cbZoom->lineEdit()->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 %]*")), cbZoom));
  btnPrint = ToolButton(bar, "btnPrint", "Drucken", ui::StoredGlyph("FBPRINT"));
  btnLoad = ToolButton(bar, "btnLoad", "Bericht laden", Standard(QStyle::SP_DialogOpenButton));
  btnSave = ToolButton(bar, "btnSave", "Bericht speichern", ui::StoredGlyph("FBSAVE"));
  btnCopy = ToolButton(bar, "btnCopy", "Seite in Zwischenablage kopieren", CopyPageIcon());
  btnCancel = ToolButton(bar, "btnCancel", "Report abbrechen", ui::StoredGlyph("FBCANCEL"));
  cbThumbs = new QCheckBox(QStringLiteral("Seitenvorschau"), bar);
  cbThumbs->setObjectName(QStringLiteral("cbThumbs"));
  cbThumbs->setChecked(true);
  cbThumbs->setFocusPolicy(Qt::NoFocus);
  bbClose = new ui::TQVButton(bar);
  bbClose->setObjectName(QStringLiteral("bbClose"));
  bbClose->setText(QStringLiteral("&Schließen"));
  bbClose->SetKindGlyph(ui::bkClose);
  bbClose->setToolTip(QStringLiteral("Vorschau schließen"));
  bbClose->SetNoFocus(true);
  bbClose->SetCancel(true);

  // The groups are separated by 8-pixel gaps. The final stretch pushes the close button to the
  // right end.
  for (QWidget* widget : std::initializer_list<QWidget*>{btnZoomFit, btnZoom100, btnZoomWidth}) row->addWidget(widget);
  row->addSpacing(8);
  for (QWidget* widget : std::initializer_list<QWidget*>{btnFirst, btnPrev, btnNext, btnLast, btnGoto})
    row->addWidget(widget);
  row->addSpacing(8);
  for (QWidget* widget : std::initializer_list<QWidget*>{edSearch, btnSearch, cbZoom}) row->addWidget(widget);
  row->addSpacing(8);
  for (QWidget* widget : std::initializer_list<QWidget*>{btnPrint, btnLoad, btnSave, btnCopy, btnCancel})
    row->addWidget(widget);
  row->addSpacing(8);
  row->addWidget(cbThumbs);
  row->addStretch(1);
  row->addWidget(bbClose);
  into->addWidget(bar);

  // What a button starts may fail; the failure is shown, never handed to Qt.
  const auto onClick = [this](QToolButton* button, void (TQRStandardPreview::*action)()) {
    // Each button's click calls its member function through ui::Guarded. The pointer-to-member
    // keeps the wiring to one line per button.
    connect(button, &QToolButton::clicked, this, ui::Guarded([this, action] { (this->*action)(); }));
  };
  onClick(btnZoomFit, &TQRStandardPreview::ZoomFit);
  onClick(btnZoom100, &TQRStandardPreview::Zoom100);
  onClick(btnZoomWidth, &TQRStandardPreview::ZoomWidth);
  onClick(btnFirst, &TQRStandardPreview::FirstPage);
  onClick(btnPrev, &TQRStandardPreview::PrevPage);
  onClick(btnNext, &TQRStandardPreview::NextPage);
  onClick(btnLast, &TQRStandardPreview::LastPage);
  onClick(btnGoto, &TQRStandardPreview::GotoPage);
  onClick(btnSearch, &TQRStandardPreview::DoSearch);
  onClick(btnPrint, &TQRStandardPreview::Print);
  onClick(btnLoad, &TQRStandardPreview::LoadReport);
  onClick(btnSave, &TQRStandardPreview::SaveReport);
  onClick(btnCopy, &TQRStandardPreview::CopyPage);
  onClick(btnCancel, &TQRStandardPreview::CancelReport);
  connect(bbClose, &QPushButton::clicked, this, [this] { done(ui::mrCancel); });
  connect(cbThumbs, &QCheckBox::toggled, this, [this] { UpdateThumbTab(); });
  // Choosing a list entry and pressing Enter in the typed text both end in ZoomBoxConfirmed.
  connect(cbZoom, &QComboBox::activated, this, [this] { ZoomBoxConfirmed(); });
  connect(cbZoom->lineEdit(), &QLineEdit::returnPressed, this, ui::Guarded([this] { ZoomBoxConfirmed(); }));
}

void TQRStandardPreview::BuildLeftPanel() {
  pcLeft = new ui::TQVPageControl(spMain);
  pcLeft->setObjectName(QStringLiteral("pcLeft"));
  pcLeft->setMinimumWidth(kMinThumbsWidth);
  tsThumbs = new QWidget(pcLeft);
  tsThumbs->setObjectName(QStringLiteral("tsThumbs"));
  auto* thumbsLayout = new QVBoxLayout(tsThumbs);
  thumbsLayout->setContentsMargins(0, 0, 0, 0);
  grThumbs = new TQRThumbnailGrid(tsThumbs);
  grThumbs->setObjectName(QStringLiteral("grThumbs"));
  thumbsLayout->addWidget(grThumbs);
  pcLeft->addTab(tsThumbs, QStringLiteral("Seitenvorschau"));
  BuildSearchPage();
  pcLeft->addTab(tsSearch, QStringLiteral("Suchergebnisse"));
  // Wide enough for both captions while both tabs still show.
  fOpeningThumbsWidth = std::max(kMinThumbsWidth + 7, pcLeft->tabBar()->sizeHint().width() + 8);
  spMain->addWidget(pcLeft);
  spMain->setStretchFactor(0, 0);
}

// The controls that take the focus without a caption of their own.
void TQRStandardPreview::NameControlsForScreenReaders() {
  edSearch->setAccessibleName(QStringLiteral("Suchtext"));
  cbZoom->setAccessibleName(QStringLiteral("Zoom"));
  cbZoom->lineEdit()->setAccessibleName(QStringLiteral("Zoom"));
  pcLeft->setAccessibleName(QStringLiteral("Seitenvorschau und Suchergebnisse"));
  grThumbs->setAccessibleName(QStringLiteral("Seitenvorschau"));
  tvResults->setAccessibleName(QStringLiteral("Suchergebnisse"));
  qrView->setAccessibleName(QStringLiteral("Berichtsseite"));
}

void TQRStandardPreview::BuildStatusBar() {
  // The panels are added in the order of TStatusPanel, so spProgress, spPageInfo and spTitle index
  // them as 0, 1 and 2; reordering the AddPanel calls would send texts to the wrong panel. The
  // widths are only starting values.
  sbStatus = new ui::TQVStatusBar(this);
  sbStatus->setObjectName(QStringLiteral("sbStatus"));
  sbStatus->AddPanel(100, QStringLiteral("0%"));
  sbStatus->AddPanel(120);
  sbStatus->AddPanel(50, {}, true);
  sbStatus->SetPanelAlignment(spProgress, Qt::AlignRight);
}

void TQRStandardPreview::ConnectStore() {
  // Each new page runs PageArrived, which updates the enabled state, the page count and the grid
  // rows.
  connect(fStore, &TQRPageStore::PageAvailable, this, [this] { PageArrived(false); });
  connect(fStore, &TQRPageStore::Progress, this, &TQRStandardPreview::ShowProgress);
}

void TQRStandardPreview::SetTitleTexts() {
  const QString title = fStore->Report().title;
  setWindowTitle(QStringLiteral("Report Vorschau : ") + title);
  // ResizeThumb reads this orientation to decide whether the thumbnails use the paper size turned
  // sideways.
  fReportOrientation = fStore->Report().orientation;
  UpdateInfo();
}

void TQRStandardPreview::SetPanelText(int panel, const QString& text) {
  sbStatus->SetPanelText(panel, text);
  // A panel grows to its text plus 6 pixels when the text is wider.
  const int needed = sbStatus->fontMetrics().horizontalAdvance(text) + 6;
  if (needed > sbStatus->PanelWidth(panel)) sbStatus->SetPanelWidth(panel, needed);
}

// Nothing here fails on any page number (the view and the grid ignore one out
// of range): a failure would be a fault, so it is shown, not swallowed.
void TQRStandardPreview::UpdateInfo() {
  // The page number comes from the view, so it reads 0 until PageArrived moves the view to page 1
  // once pages exist.
  SetPanelText(spPageInfo, QStringLiteral("Seite %1 von %2").arg(CurrentPage()).arg(fStore->PageCount()));
  SetPanelText(spTitle, fLoadedFileName.isEmpty() ? fStore->Report().title : fLoadedFileName);
}

void TQRStandardPreview::SelectPage(int pageNumber) {
  qrView->SetPageNumber(pageNumber);
  UpdateInfo();
  // The grid is given the view's page number rather than pageNumber, so both agree even when the
  // view ignores a number out of range.
  grThumbs->SelectPage(qrView->PageNumber());
}

void TQRStandardPreview::PageArrived(bool causedByCancel) {
  const int count = fStore->PageCount();
  btnCancel->setEnabled(fInCreateReport && !fStore->IsComplete());
  // The first page to exist is shown at once and the zoom is fitted to it; later arrivals leave
  // the current page alone.
  if (count > 0 && qrView->PageNumber() == 0) {
    qrView->SetPageNumber(1);
    qrView->RefitZoom();
  }
  UpdateInfo();
  grThumbs->SetPageRows(count);
  // A cancel that left pages behind counts as ready, so the pages made so far can be browsed,
  // printed and saved.
  const bool ready = fStore->IsComplete() || (causedByCancel && count > 0);
  if (ready) {
    EnableReady(true);
    grThumbs->SetPageRows(count);
    btnCancel->setEnabled(false);
    // Page 1 is selected again through the event loop, kFirstPageDelayMs (100 ms) later.
    QTimer::singleShot(kFirstPageDelayMs, this, [this] { SelectPage(1); });
  } else {
    // While pages are still arriving, the grid shows one row fewer than the store holds, as
    // LastReachablePage does: 5 stored pages give 4 rows.
    grThumbs->SetPageRows(count - 1);
    EnableReady(false);
  }
}

void TQRStandardPreview::EnableReady(bool ready) {
  // btnFirst is in this list, and CanNavigate reads its enabled state.
  for (QWidget* control : std::initializer_list<QWidget*>{btnPrint, btnSave, btnLoad, btnSearch, edSearch, btnGoto,
                                                          btnFirst, btnPrev, btnNext, btnLast, btnCopy, cbZoom})
    control->setEnabled(ready);
}

void TQRStandardPreview::ShowProgress(int value) {
  // Zero starts a new run: the panel is cleared and the threshold is reset, so the next small
  // value is shown.
  if (value == 0) {
    SetPanelText(spProgress, {});
    fLastProgress = 0;
    return;
  }
  // A value is shown only when it is at least 5 above the last value shown: after 10, a value of
  // 13 is skipped and 15 is shown.
  if (value < fLastProgress + 5) return;
  fLastProgress = value;
  // Values under 100 are percentages and exactly 100 clears the panel. Larger values are divided
  // by 100 and shown as a record number, so 250 shows "Datensatz 2"; the panel then stays
  // left-aligned.
  if (value < 100) {
    SetPanelText(spProgress, QString::number(value) + QStringLiteral("%"));
  } else if (value == 100) {
    SetPanelText(spProgress, {});
  } else {
    SetPanelText(spProgress, QStringLiteral("Datensatz ") + QString::number(value / 100));
    sbStatus->SetPanelAlignment(spProgress, Qt::AlignLeft);
  }
}

void TQRStandardPreview::UpdateThumbTab() {
  // The left panel is hidden only when neither tab is visible. The thumbnail tab is brought to the
  // front when it is the only tab shown.
  fShowThumbs = cbThumbs->isChecked();
  pcLeft->setTabVisible(pcLeft->indexOf(tsThumbs), fShowThumbs);
  const bool searchShown = pcLeft->isTabVisible(pcLeft->indexOf(tsSearch));
  pcLeft->setVisible(fShowThumbs || searchShown);
  if (fShowThumbs && !searchShown) pcLeft->setCurrentWidget(tsThumbs);
  ResizeThumb();
}

void TQRStandardPreview::ResizeThumb() {
  const QFontMetrics metrics(grThumbs->font());
  // For a landscape report the paper size is transposed, so 210 x 297 becomes 297 x 210.
  const QSize page =
      fReportOrientation == QPageLayout::Landscape ? fStore->Report().paper.transposed() : fStore->Report().paper;
  // The geometry depends on the panel's current width and on the tight height of a capital P in
  // the grid's font. It is therefore recomputed on splitter moves, resizes and the first show.
  grThumbs->ApplyGeometry(
      ThumbGeometryFor(pcLeft->width(), page, metrics.tightBoundingRect(QStringLiteral("P")).height()));
}

int TQRStandardPreview::LastReachablePage() const {
  const int count = fStore->PageCount();
  // While the report is incomplete, the newest page is not reachable: 4 stored pages give 3, and 0
  // or 1 page still gives 1.
  return fStore->IsComplete() ? count : std::max(1, count - 1);
}

// While pages are still arriving the page buttons are off, and so are the page keys.
bool TQRStandardPreview::CanNavigate() const { return btnFirst->isEnabled(); }

void TQRStandardPreview::FirstPage() {
  if (CanNavigate()) SelectPage(1);
}

void TQRStandardPreview::PrevPage() {
  if (CanNavigate()) SelectPage(std::max(1, CurrentPage() - 1));
}

void TQRStandardPreview::NextPage() {
  // Each step is clamped between 1 and LastReachablePage, so Next on the last reachable page
  // selects that page again.
  if (CanNavigate()) SelectPage(std::min(LastReachablePage(), CurrentPage() + 1));
}

void TQRStandardPreview::LastPage() {
  if (CanNavigate()) SelectPage(LastReachablePage());
}

void TQRStandardPreview::PrepareInside(const std::function<void(const std::function<void()>& yield)>& prepare) {
  // The flag and the enabled cancel button are set before prepare starts, so a close or cancel
  // during preparation can ask the store to stop. prepare receives YieldWhilePreparing as its
  // yield callback.
  SetSingleIdleProc([this, prepare] {
    qrView->setFocus();
    fInCreateReport = true;
    btnCancel->setEnabled(true);
    try {
      prepare([this] { YieldWhilePreparing(); });
    } catch (...) {
      // The caller shows the failure; the window only closes.
      fInCreateReport = false;
      // The exception is kept rather than rethrown from the idle call; RethrowPrepareFailure hands
      // it to the caller later.
      fPrepareFailure = std::current_exception();
      done(ui::mrCancel);
      return;
    }
    fInCreateReport = false;
  });
}

void TQRStandardPreview::RethrowPrepareFailure() const {
  if (fPrepareFailure) std::rethrow_exception(fPrepareFailure);
}

void TQRStandardPreview::YieldWhilePreparing() {
  // The first page is shown at once; later ones at the window's usual pace.
  if (fStore->PageCount() <= 1)
    QCoreApplication::processEvents();
  else
    AntiFreeze();
}

void TQRStandardPreview::IdleUpdate() {
  // std::exchange clears fZoomBtn before the press. The pending button is therefore pressed once,
  // and a press that queues another button keeps it for the next idle update.
  if (fZoomBtn) PressZoomButton(std::exchange(fZoomBtn, nullptr));
  ui::TSavePosForm::IdleUpdate();
}

void TQRStandardPreview::Closing() {
  if (fInCreateReport) fStore->RequestCancel();
  // The timer is stopped so that BlinkHighlight no longer fires on a closing window.
  fBlinkTimer.stop();
  ui::TSavePosForm::Closing();
}

void TQRStandardPreview::showEvent(QShowEvent* event) {
  ui::TSavePosForm::showEvent(event);
  // The registry callback is hooked on the first show only; without this guard, every later show
  // would register it again. The thumbnails are then laid out for the panel's width at that point.
  if (!fSettingsHooked) {
    fSettingsHooked = true;
    SetOnLoadSaveRegistry([this](bool load, platform::Registry& r, bool first) { LoadSaveRegistry(load, r, first); });
    ResizeThumb();
  }
}

void TQRStandardPreview::resizeEvent(QResizeEvent* event) {
  ui::TSavePosForm::resizeEvent(event);
  // Each resize of the window lays the thumbnails out again for the left panel's width.
  ResizeThumb();
}

}  // namespace reports
