/*
 * A tab widget in which every page change from a click, a key, the wheel or SetActivePageIndex
 * must first pass AllowChange, which asks OnChanging. It also runs its own Tab walk:
 * FocusableControls lists a page's tab stops from the focus chain. SelectNextControl moves within
 * that list, on to the next visible page that has a stop, or out to the widget's neighbour in the
 * window's tab order. FindNextPageFS steps through the pages, optionally skipping hidden tabs and
 * wrapping around.
 */
#include "ui/page_control.h"

#include <QMouseEvent>
#include <QTabBar>

#include "ui/check_buttons.h"
#include "ui/control_kinds.h"
#include "ui/focus_order.h"

namespace ui {

namespace {

// Asks the page control before a click, a key or the wheel changes the page.
// Tab passes it by; a click on a tab hands the focus on to the page.
class TPageTabBar : public QTabBar {
 public:
  explicit TPageTabBar(TQVPageControl* pageControl) : QTabBar(pageControl), fPageControl(pageControl) {
    setFocusPolicy(Qt::ClickFocus);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    const int index = tabAt(event->position().toPoint());
    // Clicks on the current tab or beside the tabs pass without asking.
    if (index >= 0 && index != currentIndex() && !fPageControl->AllowChange()) return;
    QTabBar::mousePressEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    QTabBar::mouseReleaseEvent(event);
    // After the click, the focus goes to the page's first stop, or to the tab bar if the page has
    // none.
    fPageControl->FocusActivePage();
  }
  void keyPressEvent(QKeyEvent* event) override {
    static const QList<int> kTabKeys = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                                        Qt::Key_Down, Qt::Key_Home,  Qt::Key_End};
    if (kTabKeys.contains(event->key()) && !fPageControl->AllowChange()) return;
    QTabBar::keyPressEvent(event);
  }
  void wheelEvent(QWheelEvent* event) override {
    // A refused wheel turn is dropped.
    if (fPageControl->AllowChange()) QTabBar::wheelEvent(event);
  }

 private:
  TQVPageControl* fPageControl;
};

bool IsFocusableOn(const QWidget* widget, const QWidget* page) {
  // A widget that forwards its focus, or is a panel, is no stop itself.
  if (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy() || !widget->isEnabled() ||
      !widget->isVisibleTo(page) || IsPanel(widget))
    return false;
  // Unnamed widgets are Qt's own parts of a control.
  const QString name = widget->objectName();
  if (name.isEmpty() || name.startsWith(QStringLiteral("qt_"))) return false;
  const auto* radio = qobject_cast<const TQVRadioButton*>(widget);
  // Of the radio buttons, only a checked one is a stop.
  return !radio || radio->isChecked();
}

}  // namespace

TQVPageControl::TQVPageControl(QWidget* parent) : QTabWidget(parent) {
  setTabBar(new TPageTabBar(this));
  // The tab widget itself never takes Tab focus; focusInEvent passes any focus it gets on to the
  // page.
  setFocusPolicy(Qt::NoFocus);
  setFocusProxy(nullptr);
  // A page without input that Qt gave the focus to hands it to its tab.
  connect(this, &QTabWidget::currentChanged, this, [this] {
    if (QWidget* page = currentWidget(); page && page->hasFocus()) tabBar()->setFocus(Qt::OtherFocusReason);
  });
}

TQVPageControl* TQVPageControl::Holding(QWidget* widget) {
  // The search starts at the parent, so a page control passed in is not returned as its own
  // holder.
  for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
    if (auto* pageControl = qobject_cast<TQVPageControl*>(w)) return pageControl;
  return nullptr;
}

bool TQVPageControl::AllowChange() {
  bool allowChange = true;
  // The callback may set the flag to false to veto; without a callback changes are allowed.
  if (OnChanging) OnChanging(allowChange);
  return allowChange;
}

void TQVPageControl::SetActivePageIndex(int index) {
  // The current index or an index out of range returns without asking.
  if (index == currentIndex() || index < 0 || index >= count()) return;
  if (AllowChange()) setCurrentIndex(index);
}

QWidget* TQVPageControl::FirstPage() const {
  for (int i = 0; i < count(); ++i)
    if (isTabVisible(i)) return widget(i);
  return nullptr;
}

QWidget* TQVPageControl::LastPage() const {
  for (int i = count() - 1; i >= 0; --i)
    if (isTabVisible(i)) return widget(i);
  return nullptr;
}

int TQVPageControl::VisiblePageCount() const {
  int visible = 0;
  for (int i = 0; i < count(); ++i)
    if (isTabVisible(i)) ++visible;
  return visible;
}

void TQVPageControl::ShowAllPages() {
  for (int i = 0; i < count(); ++i) setTabVisible(i, true);
}

void TQVPageControl::SelectFirstPage() {
  if (QWidget* page = FirstPage()) SetActivePage(page);
}

void TQVPageControl::SelectLastPage() {
  if (QWidget* page = LastPage()) SetActivePage(page);
}

void TQVPageControl::SelectNextPageFS(bool goForward, bool around) {
  if (QWidget* page = FindNextPageFS(currentWidget(), goForward, true, around)) SetActivePage(page);
}

QWidget* TQVPageControl::FindNextPageFS(QWidget* curPage, bool goForward, bool checkTabVisible, bool around) const {
  const int n = count();
  if (n == 0) return nullptr;
  // Without a current page, the start lies just outside the range, so the first step lands on
  // index 0 or n-1.
  const int start = curPage ? indexOf(curPage) : (goForward ? -1 : n);
  for (int step = 1; step <= n; ++step) {
    const int raw = goForward ? start + step : start - step;
    const bool wrapped = raw >= n || raw < 0;
    if (wrapped && !around) return nullptr;
    // This maps a negative raw index into range. Example: n=4, start=0, going back gives raw -1,
    // which becomes index 3.
    const int index = (raw % n + n) % n;
    // A full lap back to the current page finds nothing.
    if (index == start && curPage) return nullptr;
    if (!checkTabVisible || isTabVisible(index)) return widget(index);
  }
  return nullptr;
}

QList<QWidget*> TQVPageControl::FocusableControls(QWidget* page) const {
  QList<QWidget*> controls;
  if (!page) return controls;
  // The focus chain gives the tab order; only the page's descendants are kept.
  for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
    if (page->isAncestorOf(w) && IsFocusableOn(w, page)) controls.append(w);
  return controls;
}

void TQVPageControl::SelectFirstControl(bool goForward, bool currentPage) {
  // Unless the current page is asked for, the walk starts at the first or last visible page.
  if (!currentPage) goForward ? SelectFirstPage() : SelectLastPage();
  QWidget* page = currentWidget();
  for (int examined = 0; page && examined < count(); ++examined) {
    const QList<QWidget*> controls = FocusableControls(page);
    if (!controls.isEmpty()) {
      SetActivePage(page);
      // The focus moves only if the page really became current, since a change may be refused.
      if (currentWidget() == page) (goForward ? controls.first() : controls.last())->setFocus(Qt::TabFocusReason);
      return;
    }
    // The search never wraps, and it gives up after count() pages.
    page = FindNextPageFS(page, goForward, true, false);
  }
}

QWidget* TQVPageControl::LeavingTarget(bool goForward) const {
  // The neighbour of the page control in the window's tab order.
  auto* self = const_cast<TQVPageControl*>(this);
  // FindInTabOrder takes a non-const widget, so constness is cast away.
  return FindInTabOrder(self, goForward, [self](QWidget* w) { return !self->isAncestorOf(w) && IsTabTarget(w); });
}

QWidget* TQVPageControl::TargetOnNextPages(bool goForward) {
  for (QWidget* page = FindNextPageFS(currentWidget(), goForward, true, false); page;
       page = FindNextPageFS(page, goForward, true, false)) {
    const QList<QWidget*> controls = FocusableControls(page);
    if (controls.isEmpty()) continue;
    SetActivePage(page);
    if (currentWidget() != page) return nullptr;  // refused: the focus stays
    return goForward ? controls.first() : controls.last();
  }
  // No later page has a stop, so the focus leaves the page control.
  return LeavingTarget(goForward);
}

void TQVPageControl::FocusActivePage() {
  const QList<QWidget*> controls = FocusableControls(currentWidget());
  if (controls.isEmpty())
    tabBar()->setFocus(Qt::OtherFocusReason);
  else
    controls.first()->setFocus(Qt::TabFocusReason);
}

bool TQVPageControl::SelectNextControl(bool goForward) {
  QWidget* active = window()->focusWidget();
  // False leaves focus that is outside this page control to the caller.
  if (!active || !isAncestorOf(active)) return false;
  QWidget* page = currentWidget();
  const QList<QWidget*> controls = FocusableControls(page);
  QWidget* target = nullptr;
  if (active == tabBar()) {
    // Forward from the tab bar enters the page; backward leaves the page control.
    target = goForward && !controls.isEmpty() ? controls.first() : LeavingTarget(goForward);
  } else if (!page || !page->isAncestorOf(active)) {
    FocusActivePage();  // the focus is on a page that is being hidden
    return true;
  } else {
    target = NextOnPage(controls, controls.indexOf(active), goForward);
  }
  if (target) target->setFocus(goForward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

QWidget* TQVPageControl::NextOnPage(const QList<QWidget*>& controls, qsizetype index, bool goForward) {
  QWidget* page = currentWidget();
  // Example: going back from the first stop of the first visible page leaves the page control.
  const bool atStart = !goForward && page == FirstPage() && index == 0;
  const bool atEnd = goForward && page == LastPage() && index == controls.size() - 1;
  if (atStart || atEnd) return LeavingTarget(goForward);
  // An index of -1 means the active widget is no stop, for example an unchecked radio button; the
  // walk starts at the page's first or last stop.
  if (index < 0 && !controls.isEmpty()) return goForward ? controls.first() : controls.last();
  const qsizetype next = index + (goForward ? 1 : -1);
  return index >= 0 && next >= 0 && next < controls.size() ? controls.at(next) : TargetOnNextPages(goForward);
}

bool TQVPageControl::HandleCtrlTab(QWidget* focus, bool backward) {
  if (!focus || !isVisible()) return false;
  const QWidget* parent = parentWidget();
  // Focus on a sibling under the same parent counts as well.
  if (focus != this && !isAncestorOf(focus) && !(parent && parent->isAncestorOf(focus))) return false;
  // Ctrl+Tab is consumed even when fTabChangeHotKey is off. When it is on, pages wrap around.
  if (fTabChangeHotKey) SelectNextPageFS(!backward, true);
  return true;
}

void TQVPageControl::focusInEvent(QFocusEvent* event) {
  QTabWidget::focusInEvent(event);
  FocusActivePage();
  update();
}

}  // namespace ui
