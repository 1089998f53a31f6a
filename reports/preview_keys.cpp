// TQRStandardPreview: the keys the window takes before its controls.
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

#include "reports/page_store.h"
#include "reports/preview.h"
#include "reports/thumbnail_grid.h"
#include "ui/help.h"

namespace reports {

namespace {

// Each arrow step moves by this share of the bar's whole travel plus one page.
constexpr double kScrollFraction = 0.05;

// A null widget, such as no focus, gives false; the container itself and any descendant give true.
bool IsInside(const QWidget* widget, const QWidget* container) {
  return widget && (widget == container || container->isAncestorOf(widget));
}

// With minimum 0, maximum 900 and pageStep 100, the step is (900 + 100) * 0.05 = 50. A bar with
// range 0..0 and pageStep 10 gives 0.5, which truncates to 0 and is raised to 1, so a step always
// moves.
int ScrollStep(const QScrollBar* bar) {
  return std::max(1, static_cast<int>((bar->maximum() - bar->minimum() + bar->pageStep()) * kScrollFraction));
}

}  // namespace

// A failure reaches the form's key filter, which shows it.
bool TQRStandardPreview::KeyPreview(QKeyEvent* event) {
  // F1 opens the topic of the report that is shown, when it has one.
  if (event->key() == Qt::Key_F1 && property("HelpContext").toInt() != 0)
    return ui::ShowHelpContext(property("HelpContext").toInt());
  // Commands and search keys come before the thumbnail check below, so they act, and typing starts
  // a search, even while the thumbnail grid has focus.
  if (HandleCommandKeys(event) || HandleSearchKeys(event)) return true;
  // Escape counts only without modifiers; a modified Escape falls through to the scroll keys,
  // which ignore it.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // An open zoom list closes first.
    if (cbZoom->view()->isVisible()) return false;
    // Closes the window with the cancel result.
    done(ui::mrCancel);
    return true;
  }
  // While the grid or a child of it has focus, the arrow and page keys are left to it.
  if (IsInside(focusWidget(), grThumbs)) return false;
  return HandleScrollKeys(event);
}

// The usual shortcuts beside the window's own keys; each acts only while its control is enabled.
bool TQRStandardPreview::HandleCommandKeys(QKeyEvent* event) {
  // `when` returns true even for a disabled control, so a matched shortcut is swallowed and never
  // reaches the focused control.
  const auto when = [](const QWidget* control, const auto& action) {
    if (control->isEnabled()) action();
    return true;
  };
  if (event->matches(QKeySequence::Print)) return when(btnPrint, [this] { Print(); });
  if (event->matches(QKeySequence::Save)) return when(btnSave, [this] { SaveReport(); });
  if (event->matches(QKeySequence::ZoomIn)) return when(cbZoom, [this] { qrView->ZoomBy(1); });
  if (event->matches(QKeySequence::ZoomOut)) return when(cbZoom, [this] { qrView->ZoomBy(-1); });
  if (event->matches(QKeySequence::Find))
    return when(edSearch, [this] {
      SetControl2Focus(edSearch);
      ScheduleIdleUpdate();
    });
  // Unmatched keys return false so that HandleSearchKeys gets them next.
  return false;
}

// Returns true when the key was taken for the search field: Return or Enter inside it, a key that
// focuses it, or a printable character typed elsewhere that starts new search text.
bool TQRStandardPreview::HandleSearchKeys(QKeyEvent* event) {
  const QWidget* focus = focusWidget();
  // The keypad flag is dropped, so a key from the number pad compares equal to its plain form.
  const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (focus == edSearch) {
    // Only Return and Enter are taken inside the field; every other key goes on to the field.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      DoSearch();
      return true;
    }
    return false;
  }
  if (!edSearch->isEnabled()) return false;
  // This is checked before the printable test, so F and Shift+F focus the field without typing the
  // letter.
  if ((event->key() == Qt::Key_F7 && modifiers == Qt::NoModifier) ||
      (event->key() == Qt::Key_F && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier))) {
    SetControl2Focus(edSearch);
    ScheduleIdleUpdate();
    return true;
  }
  const QString text = event->text();
  // Exactly one printable character, and neither Ctrl nor Alt; Shift is allowed so capitals start
  // a search too.
  const bool printable =
      text.size() == 1 && text.at(0).isPrint() && !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
  // Characters typed in the zoom box, such as digits, stay there.
  if (!printable || IsInside(focus, cbZoom)) return false;
  // The typed character replaces the field's earlier text with the caret after it, so "a" starts
  // the new text "a". The search itself does not run yet.
  edSearch->setFocus();
  edSearch->setText(text);
  edSearch->setCursorPosition(static_cast<int>(text.size()));
  return true;
}

// Page keys act even in the text fields. Home and End act there only with Ctrl, and the arrows
// never do. While the zoom list is open, every key handled here is swallowed without moving
// anything.
bool TQRStandardPreview::HandleScrollKeys(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const QWidget* focus = focusWidget();
  // The text fields keep their own caret keys.
  const bool inText = focus == edSearch || IsInside(focus, cbZoom);
  const bool listOpen = cbZoom->view()->isVisible();
  switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      // Returning true keeps the key from the open list as well as from the page.
      if (listOpen) return true;
      // Ctrl+PageUp and Ctrl+PageDown jump to the first and last page; without Ctrl they step one
      // page.
      if (event->key() == Qt::Key_PageUp)
        ctrl ? FirstPage() : PrevPage();
      else
        ctrl ? LastPage() : NextPage();
      return true;
    case Qt::Key_Home:
    case Qt::Key_End:
      // Without Ctrl, Home and End move the caret of a text field; with Ctrl they always jump to
      // the first or last page.
      if (inText && !ctrl) return false;
      if (listOpen) return true;
      // Without Ctrl, Home and End scroll to the top or bottom of the current page.
      if (ctrl)
        event->key() == Qt::Key_Home ? FirstPage() : LastPage();
      else
        qrView->verticalScrollBar()->setValue(event->key() == Qt::Key_Home ? qrView->verticalScrollBar()->minimum()
                                                                           : qrView->verticalScrollBar()->maximum());
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
      if (inText) return false;
      if (!listOpen) ScrollHorizontal(event->key() == Qt::Key_Left ? -1 : 1);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (inText) return false;
      if (!listOpen) ScrollVertical(event->key() == Qt::Key_Up ? -1 : 1);
      return true;
    default:
      return false;
  }
}

// setValue clamps to the bar's range, so stepping past either end stops there.
void TQRStandardPreview::ScrollHorizontal(int direction) {
  QScrollBar* bar = qrView->horizontalScrollBar();
  bar->setValue(bar->value() + direction * ScrollStep(bar));
}

// An arrow that cannot scroll any further moves on to the neighbouring page instead.
void TQRStandardPreview::ScrollVertical(int direction) {
  QScrollBar* bar = qrView->verticalScrollBar();
  const int before = bar->value();
  bar->setValue(before + direction * ScrollStep(bar));
  // The value is unchanged only when the clamped step could not move, meaning the bar is already
  // at that edge.
  if (bar->value() != before) return;
  // At the edge: on to the neighbouring page, if there is one.
  if (direction < 0 && CurrentPage() > 1) {
    PrevPage();
    // Going up from the top of page 2 shows page 1 from its bottom, so reading continues upwards
    // without a jump.
    bar->setValue(bar->maximum());
  } else if (direction > 0 && CurrentPage() < LastReachablePage()) {
    NextPage();
    // Going down, the next page starts at its top.
    bar->setValue(bar->minimum());
  }
}

}  // namespace reports
