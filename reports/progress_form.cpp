/*
 * A progress window for printing, exporting and preparing reports. StartPrint or StartExport
 * resets its counters and texts, ShowWhileBusy disables the other visible top-level windows and
 * shows it, and PageDone and SetProgress update it. Both of those also pump the event loop, so the
 * form repaints and a click on the cancel button can set fCancelled while the caller's work goes
 * on. Finish stops the animation, hides the form and re-enables only the windows it disabled. The
 * destructor re-enables them as well, so a form destroyed without Finish leaves no window
 * disabled.
 */
#include "reports/progress_form.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "reports/busy_animation.h"
#include "ui/button.h"

namespace reports {

namespace {

// The shortest gap between two advances of the bar in the record-count mode of SetProgress.
constexpr int kStepMs = 20;

// Each value label gets the same minimum width, so the two value columns of the grid stay aligned.
QLabel* ValueLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setMinimumWidth(60);
  return label;
}

}  // namespace

TQRProgressForm::TQRProgressForm(QWidget* owner) : ui::TQVForm(owner) {
  setObjectName(QStringLiteral("QRProgressForm"));
  setWindowTitle(QStringLiteral("Druckvorgang"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  lbTitle = new QLabel(this);
  QFont bold = lbTitle->font();
  bold.setBold(true);
  lbTitle->setFont(bold);
  lbTitle->setMinimumWidth(260);
  anAnimation = new TBusyAnimation(this);
  top->addWidget(lbTitle, 1);
  top->addWidget(anAnimation);
  layout->addLayout(top);
  lbDestination = new QLabel(this);
  layout->addWidget(lbDestination);

  auto* grid = new QGridLayout;
  lbFromValue = ValueLabel(this);
  lbToValue = ValueLabel(this);
  lbCurrentCaption = new QLabel(QStringLiteral("aktuelle Seite:"), this);
  lbCurrentValue = ValueLabel(this);
  lbDoneCaption = new QLabel(QStringLiteral("gedruckte Seiten:"), this);
  lbDoneValue = ValueLabel(this);
  grid->addWidget(new QLabel(QStringLiteral("von Seite:"), this), 0, 0);
  grid->addWidget(lbFromValue, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("bis Seite:"), this), 0, 2);
  grid->addWidget(lbToValue, 0, 3);
  grid->addWidget(lbCurrentCaption, 1, 0);
  grid->addWidget(lbCurrentValue, 1, 1);
  grid->addWidget(lbDoneCaption, 1, 2);
  grid->addWidget(lbDoneValue, 1, 3);
  layout->addLayout(grid);

  lbInfo = new QLabel(this);
  layout->addWidget(lbInfo);
  pbProgress = new QProgressBar(this);
  pbProgress->setRange(0, 100);
  pbProgress->setTextVisible(false);
  layout->addWidget(pbProgress);

  bbCancel = new ui::TQVButton(this);
  bbCancel->setObjectName(QStringLiteral("bbAbbrechen"));
  bbCancel->setText(QStringLiteral("&Abbrechen"));
  bbCancel->SetKindGlyph(ui::bkCancel);
  // Cancel only raises fCancelled; nothing is stopped here, so the code doing the work has to read
  // the flag.
  connect(bbCancel, &QPushButton::clicked, this, [this] { fCancelled = true; });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bbCancel);
  buttons->addStretch();
  layout->addLayout(buttons);
  // The clock runs from construction on; SetProgress paces the bar against it through fLastStep.
  fStepClock.start();
}

// A form destroyed while busy still gives the windows it disabled back their enabled state.
TQRProgressForm::~TQRProgressForm() { EnableOtherWindows(true); }

// Prepare, like any value without its own case, gives "erstellt".
QString TQRProgressForm::ActionWord() const {
  switch (fTask) {
    case TTask::Print:
      return QStringLiteral("gedruckt");
    case TTask::Export:
      return QStringLiteral("exportiert");
    case TTask::Prepare:
      break;
  }
  return QStringLiteral("erstellt");
}

// fLastShown is reset to -1 so that the first SetProgress value, even 0, is shown. A fromPage of 0
// or less shows as 1, and a toPage of 0 or less shows "alles".
void TQRProgressForm::StartPrint(TTask task, const QString& title, const QString& printerName, int fromPage,
                                 int toPage) {
  fTask = task;
  fTitle = title;
  fCancelled = false;
  fDonePages = 0;
  fLastShown = -1;
  ShowTitle();
  lbDestination->setText(task == TTask::Print ? QStringLiteral("an ") + printerName
                                              : QStringLiteral("Druck bzw. Anzeige wird vorbereitet"));
  lbFromValue->setText(QString::number(fromPage > 0 ? fromPage : 1));
  lbToValue->setText(toPage > 0 ? QString::number(toPage) : QStringLiteral("alles"));
  lbCurrentValue->setText({});
  lbDoneValue->setText(QStringLiteral("keine"));
  lbInfo->setText({});
  pbProgress->setValue(0);
}

// StartExport reuses StartPrint for the reset and then overwrites the texts. lbToValue is set
// again because StartPrint would have shown "alles" for a pageCount of 0; here it shows 0.
void TQRProgressForm::StartExport(const QString& title, const QString& filterName, int pageCount) {
  StartPrint(TTask::Export, title, {}, 1, pageCount);
  lbDestination->setText(QStringLiteral("in Datei exportieren"));
  lbCurrentCaption->setText(QStringLiteral("Export als ") + filterName);
  lbCurrentValue->setText(QStringLiteral("1"));
  lbToValue->setText(QString::number(pageCount));
  lbDoneCaption->setText(QStringLiteral("exportiert:"));
  lbDoneValue->setText(QStringLiteral("keine"));
  lbInfo->setText(QStringLiteral("Bitte warten..."));
}

void TQRProgressForm::PageDone(int pageNumber, bool inRange) {
  // While no page has been counted, this branch runs on every call. Pages reported out of range
  // therefore keep resetting the text and restarting the animation until one in range arrives.
  if (fDonePages == 0) {
    const QString what = fTask == TTask::Print    ? QStringLiteral("es wird gedruckt")
                         : fTask == TTask::Export ? QStringLiteral("Export wird vorbereitet")
                                                  : QStringLiteral("Druck wird vorbereitet");
    lbInfo->setText(QStringLiteral("Bitte warten, ") + what + QStringLiteral("..."));
    if (fTask != TTask::Print) setWindowTitle(QStringLiteral("Liste erstellen"));
    anAnimation->Start();
  }
  // A page outside the range still shows as the current page but is not counted as done.
  if (inRange) ++fDonePages;
  lbCurrentValue->setText(QString::number(pageNumber));
  lbDoneValue->setText(fDonePages == 0 ? QStringLiteral("keine") : QString::number(fDonePages));
  // Handles pending events, so a click on Abbrechen reaches fCancelled during the work.
  QCoreApplication::processEvents();
}

// A value up to 100 is a percentage. A larger value is a record count times 100, so 12345 shows
// "123 Datensätze verarbeitet" and moves the bar without measuring anything.
void TQRProgressForm::SetProgress(int value) {
  if (value <= 100) {
    // Every value when exporting, otherwise only multiples of five.
    if (fTask != TTask::Export && value % 5 != 0) return;
    // A repeated percentage is not redrawn.
    if (value == fLastShown) return;
    fLastShown = value;
    lbInfo->setText(QStringLiteral("%1% %2, bitte warten").arg(value).arg(ActionWord()));
    pbProgress->setValue(value);
  } else {
    lbInfo->setText(QStringLiteral("%1 Datensätze verarbeitet").arg(value / 100));
    // The bar steps by one at most every 20 ms and wraps from 100 back to 0. This shows movement
    // when there is no percentage to show.
    if (fStepClock.elapsed() - fLastStep >= kStepMs) {
      fLastStep = fStepClock.elapsed();
      pbProgress->setValue((pbProgress->value() + 1) % 101);
    }
  }
  QCoreApplication::processEvents();
}

void TQRProgressForm::ShowTitle() {
  // At least 40 pixels, so a label not yet laid out still shows the start of the title. The full
  // title always stays in the tooltip.
  const int room = std::max(40, lbTitle->width());
  lbTitle->setText(lbTitle->fontMetrics().elidedText(fTitle, Qt::ElideRight, room));
  lbTitle->setToolTip(fTitle);
}

// The title is elided again whenever the width changes.
void TQRProgressForm::resizeEvent(QResizeEvent* event) {
  ui::TQVForm::resizeEvent(event);
  ShowTitle();
}

// The windows are disabled before show, while this form is still hidden and skipped. processEvents
// then paints the form before the caller's work blocks the loop.
void TQRProgressForm::ShowWhileBusy() {
  EnableOtherWindows(false);
  show();
  ShowTitle();
  QCoreApplication::processEvents();
}

void TQRProgressForm::Finish() {
  anAnimation->Stop();
  hide();
  EnableOtherWindows(true);
}

// Only windows that are visible and enabled at that moment are disabled and recorded, so windows
// that were already disabled stay that way. Re-enabling touches only the recorded ones, and
// QPointer skips any destroyed since. The list is cleared, so a second call with true does
// nothing.
void TQRProgressForm::EnableOtherWindows(bool enable) {
  if (enable) {
    for (const QPointer<QWidget>& window : fDisabled)
      if (window) window->setEnabled(true);
    fDisabled.clear();
    return;
  }
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window == this || !window->isVisible() || !window->isEnabled()) continue;
    window->setEnabled(false);
    fDisabled.append(window);
  }
}

// The accessors report what the form currently shows: the label texts and the bar position.
QString TQRProgressForm::InfoText() const { return lbInfo->text(); }
QString TQRProgressForm::DestinationText() const { return lbDestination->text(); }
QString TQRProgressForm::CurrentPageText() const { return lbCurrentValue->text(); }
QString TQRProgressForm::DonePagesText() const { return lbDoneValue->text(); }
QString TQRProgressForm::FromText() const { return lbFromValue->text(); }
QString TQRProgressForm::ToText() const { return lbToValue->text(); }
int TQRProgressForm::BarValue() const { return pbProgress->value(); }

}  // namespace reports
