/*
 * A form base that remembers its place per window in the current user's registry, under a key
 * built from a subkey and the form's name (its title, or else its object name). On the first show,
 * FormCreated records the created geometry and loads form data. PositionRoutine then reads the
 * stored rectangle, maximized flag and monitor, and ApplyStoredRect uses them only if nothing
 * moved the window since creation. Closing writes them back when fSavePosition is set, and holding
 * Shift and Ctrl while the form is built opens it at its designed place. IdleUpdate runs pending
 * idle work and moves focus to a requested control.
 */
#include "ui/save_pos_form.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QStyle>

#include <exception>

#include "ui/focus_order.h"
#include "ui/messages.h"

namespace ui {

using platform::Registry;
using platform::RegistryRoot;

namespace {

QList<QRect> WorkAreas() {
  QList<QRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) areas.append(screen->availableGeometry());
  return areas;
}

bool LiesOnAScreen(const QRect& bounds) {
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen->geometry().intersects(bounds)) return true;
  return false;
}

}  // namespace

TSavePosForm::TSavePosForm(QWidget* parent) : TQVForm(parent) {
  const auto held = QGuiApplication::queryKeyboardModifiers();
  // Both keys must be held at once, and only while the constructor runs.
  fDefaultOpen = (held & Qt::ShiftModifier) && (held & Qt::ControlModifier);
}

void TSavePosForm::FormCreated() {
  if (fCreated) return;
  fCreated = true;
  if (!testAttribute(Qt::WA_Resized)) adjustSize();
  // A height set before creation is kept; 0 takes the window's current height.
  if (fHeightValue == 0) fHeightValue = height();
  if (!IgnoreSavedPosition()) KeepDesignedSizeAsMinimum();
  if (IsSizeable()) setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  fCreateRect = geometry();
  if (!FormularName().isEmpty()) LoadRegistryData();
}

void TSavePosForm::KeepDesignedSizeAsMinimum() {
  // A minimum that only the layout gave counts as none set by the design.
  const QSize fromLayout = layout() ? layout()->totalMinimumSize() : QSize(0, 0);
  // Example: a layout minimum of 300 on a window 480 wide becomes a minimum width of 480, while a
  // designed minimum of 350 stays as it is.
  if (minimumWidth() == 0 || minimumWidth() == fromLayout.width()) setMinimumWidth(width());
  if (minimumHeight() == 0 || minimumHeight() == fromLayout.height()) setMinimumHeight(height());
}

void TSavePosForm::SetHeightValue(int value) {
  fHeightValue = value;
  setMinimumHeight(value);
  resize(width(), value);
}

QString TSavePosForm::FormularName() {
  // The name is worked out once and cached, so a later title change does not move the registry
  // key.
  if (fRegName.isEmpty()) fRegName = windowTitle().isEmpty() ? objectName() : windowTitle();
  return fRegName;
}

std::string TSavePosForm::FormKey() { return FormKeyPath(FormularSubKey(), FormularName()); }

void TSavePosForm::ChangeTopLeft(int top, int left) {
  move(left, top);
  // Moving fCreateRect along keeps ApplyStoredRect treating the window as untouched.
  fCreateRect = geometry();
}

void TSavePosForm::SetControl2Focus(QWidget* control, TNextCtrlDirection direction) {
  fCtrl2Focus = control;
  fNextCtrlDirection = direction;
}

void TSavePosForm::SetOnLoadSaveRegistry(TOnLoadSaveRegistryData handler) {
  fOnLoadSave = std::move(handler);
  // A handler set after creation loads at once, because FormCreated's load has already passed.
  if (fOnLoadSave && fCreated && !FormularName().isEmpty()) LoadRegistryData();
}

void TSavePosForm::LoadSaveRegistryData(bool, Registry&, bool) {}

void TSavePosForm::CallLoadSave(bool load, Registry& r, bool first) {
  if (fOnLoadSave)
    fOnLoadSave(load, r, first);
  else
    LoadSaveRegistryData(load, r, first);
}

void TSavePosForm::LoadRegistryData() {
  try {
    Registry r(RegistryRoot::CurrentUser);
    // first is true when the form's key does not exist yet, since it is opened without creating
    // it.
    const bool first = !r.OpenKey(FormKey(), false);
    CallLoadSave(true, r, first);
  } catch (const std::exception& failure) {
    ShowErrorMessage(
        QStringLiteral("LoadSaveRegData->") + FormularName() + QStringLiteral("\r") + QString::fromUtf8(failure.what()),
        {}, false);
  }
  PositionRoutine(true);
}

bool TSavePosForm::PositionRoutine(bool load) {
  // Without a name the window has no key of its own.
  if ((load && fDefaultOpen) || FormularName().isEmpty()) return false;
  // A save that stops at IgnoreSavedPosition answers true, and a load that stops there answers
  // false.
  bool result = !load;
  try {
    Registry r(RegistryRoot::CurrentUser);
    const std::string key = FormKey();
    if (!r.OpenKey(key, !load)) return false;
    if (!load) {
      CallLoadSave(false, r, false);
      // The form key is opened again after the handler, so the position is written under it
      // whatever key the handler left open.
      r.OpenKey(key, false);
    }
    if (IgnoreSavedPosition()) return result;
    // Away from 96 DPI each scale keeps its own place in a subkey named by ScaleText; clearing
    // fHasLoadForm lets that subkey be read even after the main key was.
    if (ScaleDPI() != 96) {
      if (!r.OpenKey(key + "\\" + ScaleText(ScaleDPI()).toStdString(), !load)) return false;
      fHasLoadForm = false;
    }
    result = LoadSavePosition(load, r);
  } catch (const std::exception&) {
    return false;
  }
  // A place that can no longer be reached is forgotten.
  if (load && result && !StoredRectReachable()) fRegRect = {};
  return result;
}

bool TSavePosForm::LoadSavePosition(bool load, Registry& r) {
  if (load) {
    if (fHasLoadForm || IgnoreSavedPosition()) return true;
    fHasLoadForm = true;
    const auto position = r.ReadBinary("Position");
    const auto rect = position ? DecodePosition(*position) : std::nullopt;
    if (rect) fRegRect = *rect;
    fRegMaximized = r.ReadBool("Maximiert").value_or(false);
    if (const auto monitor = r.ReadInteger("Monitor")) fMonitorNr = *monitor;
    // Only a decodable Position counts as success; the maximized flag and monitor are read either
    // way.
    return rect.has_value();
  }
  // The normal rectangle of the client area: the frame is the window
  // manager's and not known before a window is shown.
  r.WriteBinary("Position", EncodePosition(TWinRect::FromQRect(normalGeometry())));
  r.WriteBool("Maximiert", isMaximized());
  const auto screens = QGuiApplication::screens();
  // The monitor index is stored only with more than one screen and is deleted otherwise.
  if (screens.size() > 1)
    r.WriteInteger("Monitor", static_cast<std::int32_t>(screens.indexOf(screen())));
  else
    r.DeleteValue("Monitor");
  return true;
}

bool TSavePosForm::StoredRectReachable() {
  if (fRegRect.left == fRegRect.right) return true;
  const auto screens = QGuiApplication::screens();
  // A monitor number past the current screens falls back to 0.
  if (fMonitorNr > 0 && fMonitorNr >= screens.size()) fMonitorNr = 0;
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (!primary) return false;
  const int titleHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
  return IsReachable(fRegRect, width(), titleHeight, primary->geometry(), WorkAreas());
}

bool TSavePosForm::IsSizeable() const { return minimumSize() != maximumSize(); }

bool TSavePosForm::ApplyStoredRect() {
  if (fRegRect.left == fRegRect.right) return false;
  // Code that moved or resized the window after creation has the last word.
  if (geometry() != fCreateRect) return false;
  if (IsSizeable()) {
    // A sizeable form takes the whole stored rectangle and clears it, so it is applied once; a
    // fixed-size form takes only the top-left and keeps its created size.
    setGeometry(fRegRect.ToQRect());
    fRegRect = {};
  } else {
    setGeometry(QRect(QPoint(fRegRect.left, fRegRect.top), fCreateRect.size()));
  }
  if (!LiesOnAScreen(geometry())) CenterWindow();
  setWindowState(fRegMaximized ? windowState() | Qt::WindowMaximized : windowState() & ~Qt::WindowMaximized);
  return true;
}

void TSavePosForm::setVisible(bool visible) {
  if (visible && fIsFirstShow) {
    fIsFirstShow = false;
    FormCreated();
    // FormCreated must run first: it sets fCreateRect, which ApplyStoredRect compares against, and
    // loads the form data.
    if (!IgnoreSavedPosition() && PositionRoutine(true)) ApplyStoredRect();
  }
  TQVForm::setVisible(visible);
}

void TSavePosForm::Closing() {
  if (fSavePosition) PositionRoutine(false);
}

void TSavePosForm::ScaleChanged(const QRect& boundsBefore) {
  fHeightValue = height();
  // fCreateRect follows the scale change only when the window was untouched before it.
  if (boundsBefore == fCreateRect) fCreateRect = geometry();
}

void TSavePosForm::Enlarged() {
  fCreateRect = geometry();
  // With a stored place applied, form data is loaded again; otherwise the enlarged window is
  // centred.
  if (!fDefaultOpen && PositionRoutine(true) && ApplyStoredRect()) {
    LoadRegistryData();
    return;
  }
  CenterWindow();
}

void TSavePosForm::IdleUpdate() {
  // The single idle proc is taken before ActionUpdate and FirstIdleAction run, and is called after
  // them.
  const auto proc = TakeSingleIdleProc();
  ActionUpdate();
  if (fDoFirstIdleAction) {
    fDoFirstIdleAction = false;
    FirstIdleAction();
  }
  if (proc) proc();
  FocusControl2Focus();
}

namespace {

bool TryFocus(QWidget* control) {
  if (!control->isEnabled() || !CanTakeFocus(control)) return false;
  control->setFocus(Qt::OtherFocusReason);
  return true;
}

}  // namespace

void TSavePosForm::FocusControl2Focus() {
  // The request stays pending while the form is hidden or disabled, and a later idle update tries
  // again.
  if (!fCtrl2Focus || !isVisible() || !isEnabled()) return;
  if (TryFocus(fCtrl2Focus)) {
    fCtrl2Focus = nullptr;
    return;
  }
  // ncStay drops a request whose control cannot take focus; other directions try the next
  // tab-order control that accepts tab focus, and the request stays if that fails too.
  if (fNextCtrlDirection == ncStay) {
    fCtrl2Focus = nullptr;
    return;
  }
  QWidget* other = FindInTabOrder(fCtrl2Focus, fNextCtrlDirection == ncForward,
                                  [](QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) && CanTakeFocus(w); });
  if (other && TryFocus(other)) fCtrl2Focus = nullptr;
}

}  // namespace ui
