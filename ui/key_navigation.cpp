/*
 * Makes Enter and the arrow keys move between controls. HandleNavigationKey ignores any key with
 * Shift, Ctrl or Alt held, and lets Enter through when a default button could take it. Otherwise
 * it calls SelectNextControl, which marks the move as a keyboard move and then moves the focus
 * through a TQVForm window's own order or through FocusNextTabTarget.
 */
#include "ui/key_navigation.h"

#include <QPushButton>

#include "ui/focus_order.h"
#include "ui/qv_form.h"

namespace ui {

void SelectNextControl(QWidget* from, bool forward) {
  // Qt shows the focus frame only after a real Tab; Enter and the arrows are
  // keyboard moves as well.
  from->window()->setAttribute(Qt::WA_KeyboardFocusChange);
  if (auto* form = qobject_cast<TQVForm*>(from->window()))
    form->SelectNextDialogControl(forward);
  else
    FocusNextTabTarget(from, forward);
}

bool ParentHoldsDefaultButton(const QWidget* control) {
  const QWidget* parent = control->parentWidget();
  if (!parent) return false;
  // findChildren also searches below the parent. A default button that is disabled or hidden in
  // the window does not count, so Enter then moves the focus instead.
  for (const QPushButton* button : parent->findChildren<QPushButton*>())
    if (button->isDefault() && button->isEnabled() && button->isVisibleTo(control->window())) return true;
  return false;
}

bool HandleNavigationKey(QWidget* control, QKeyEvent* event) {
  if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (ParentHoldsDefaultButton(control)) return false;
      // Without a default button, Enter moves forward just as Down does.
      [[fallthrough]];
    case Qt::Key_Down:
      SelectNextControl(control, true);
      break;
    case Qt::Key_Up:
      SelectNextControl(control, false);
      break;
    default:
      return false;
  }
  // Accepted so the key does not reach the parent widget as well.
  event->accept();
  return true;
}

}  // namespace ui
