/*
 * Shows one page of a page store inside a scroll area. A child canvas is sized to the page at the
 * current zoom plus a margin. It paints the page through PaintPage, using the page's widget-pixel
 * rectangle as the target, and then paints any highlights on top. ApplyZoom is where the zoom
 * percent is clamped, the canvas resized and ZoomApplied emitted. RefitZoom sends the fit states
 * back through it after a resize or a new store. Moving to another page clears the highlights and
 * scrolls back to the top.
 */
#include "reports/page_view.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "reports/page_painter.h"
#include "reports/page_store.h"

namespace reports {

namespace {

// Pixels at 96 dots per inch per report unit (0.1 mm).
constexpr double kScreenPixelsPerUnit = 96.0 / 254.0;
constexpr int kPageMargin = 10;  // grey border around the page

}  // namespace

class TQRPageView::Canvas : public QWidget {
 public:
  explicit Canvas(TQRPageView* view) : QWidget(view), fView(view) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    const TQRPageStore* store = fView->fStore;
    const int index = fView->fPageNumber - 1;
    // Page number 0, meaning no page, gives index -1, so only the dark background is painted.
    if (!store || index < 0 || index >= store->PageCount()) return;
    const QRect page(QPoint(kPageMargin, kPageMargin), fView->PagePixels());
    // A grey copy offset by 3 pixels gives the page a drop shadow.
    painter.fillRect(page.translated(3, 3), QColor(96, 96, 96));
    painter.fillRect(page, Qt::white);
    PaintPage(painter, store->Page(index), store->Report().PageSize(), page);
    if (!fView->fHighlightVisible) return;
    for (const QRect& match : fView->fHighlights) {
      // QRect's bottomRight is inclusive, so one unit is added to get the exclusive corner before
      // mapping; the result is grown a pixel on each side and filled with alpha 110 over the text.
      const QRect pixels(fView->ToPixels(match.topLeft()), fView->ToPixels(match.bottomRight() + QPoint(1, 1)));
      QColor color = palette().color(QPalette::Highlight);
      color.setAlpha(110);
      painter.fillRect(pixels.adjusted(-1, -1, 1, 1), color);
    }
  }

 private:
  TQRPageView* fView;
};

TQRPageView::TQRPageView(QWidget* parent) : QScrollArea(parent), fCanvas(new Canvas(this)) {
  setObjectName(QStringLiteral("QRPreview"));
  setWidget(fCanvas);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setFocusPolicy(Qt::StrongFocus);
  setBackgroundRole(QPalette::Dark);
}

void TQRPageView::SetStore(const TQRPageStore* store) {
  fStore = store;
  // No page is shown until SetPageNumber is called; the refit sizes the canvas for the new store's
  // page size.
  fPageNumber = 0;
  fHighlights.clear();
  RefitZoom();
}

// Without a store the view sizes itself for A4.
QSize TQRPageView::PageUnits() const { return fStore ? fStore->Report().PageSize() : QSize(kA4Width, kA4Height); }

// At 100 % one unit is 96/254 ≈ 0.378 pixels, so A4's 2100 units become 794 pixels after the
// rounding in PagePixels.
double TQRPageView::PixelsPerUnit(int zoom) const { return kScreenPixelsPerUnit * zoom / 100.0; }

QSize TQRPageView::PagePixels() const {
  const QSize units = PageUnits();
  const double scale = PixelsPerUnit(fZoom);
  return {qRound(units.width() * scale), qRound(units.height() * scale)};
}

QPoint TQRPageView::ToPixels(const QPoint& reportPoint) const {
  const double scale = PixelsPerUnit(fZoom);
  return QPoint(kPageMargin, kPageMargin) + QPoint(qRound(reportPoint.x() * scale), qRound(reportPoint.y() * scale));
}

void TQRPageView::SetPageNumber(int pageNumber) {
  if (!fStore || pageNumber < 1 || pageNumber > fStore->PageCount()) return;
  // Selecting the page already shown only repaints and keeps its highlights.
  if (pageNumber != fPageNumber) {
    fHighlights.clear();
    // Another page is read from its top.
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
  }
  fPageNumber = pageNumber;
  fCanvas->update();
}

void TQRPageView::ApplyZoom(int percent, TZoomState state) {
  fZoom = std::clamp(percent, kMinZoom, kMaxZoom);
  fZoomState = state;
  // The canvas is the scroll area's widget, so its size sets the scroll range.
  fCanvas->resize(PagePixels() + QSize(2 * kPageMargin, 2 * kPageMargin));
  fCanvas->update();
  emit ZoomApplied(fZoom);
}

void TQRPageView::SetZoom(int percent) {
  const int zoom = std::clamp(percent, kMinZoom, kMaxZoom);
  // A result of exactly 100, whether asked for, stepped to or clamped to, is recorded as zs100.
  ApplyZoom(zoom, zoom == 100 ? zs100 : zsOther);
}

void TQRPageView::ZoomBy(int steps) { SetZoom(fZoom + steps * kZoomStep); }

void TQRPageView::ZoomToFit() {
  const QSize units = PageUnits();
  const QSize room = maximumViewportSize() - QSize(2 * kPageMargin, 2 * kPageMargin);
  // Example: an 800 × 600 room for A4 gives 800/793.7 ≈ 1.01 by width and 600/1122.5 ≈ 0.53 by
  // height; the smaller wins and truncates to 53 %, then ApplyZoom clamps it.
  const double byWidth = room.width() / (units.width() * kScreenPixelsPerUnit);
  const double byHeight = room.height() / (units.height() * kScreenPixelsPerUnit);
  ApplyZoom(static_cast<int>(std::min(byWidth, byHeight) * 100), zsFitPage);
}

void TQRPageView::ZoomToWidth() {
  const QSize units = PageUnits();
  // A vertical scroll bar's width is kept free, since at the fitted width the page can be taller
  // than the viewport and bring up the bar.
  const int scrollBar = verticalScrollBar()->sizeHint().width();
  const int room = maximumViewportSize().width() - 2 * kPageMargin - scrollBar;
  ApplyZoom(static_cast<int>(room / (units.width() * kScreenPixelsPerUnit) * 100), zsFitWidth);
}

void TQRPageView::Zoom100() { ApplyZoom(100, zs100); }

void TQRPageView::RefitZoom() {
  switch (fZoomState) {
    case zsFitPage:
      ZoomToFit();
      break;
    case zsFitWidth:
      ZoomToWidth();
      break;
    // Fixed zooms are applied again unchanged, which resizes the canvas for the current page size.
    default:
      ApplyZoom(fZoom, fZoomState);
  }
}

void TQRPageView::SetHighlights(std::vector<QRect> rects) {
  fHighlights = std::move(rects);
  // New matches switch the highlight on; an empty list switches it off.
  fHighlightVisible = !fHighlights.empty();
  fCanvas->update();
}

void TQRPageView::SetHighlightVisible(bool visible) {
  fHighlightVisible = visible;
  fCanvas->update();
}

void TQRPageView::EnsureVisible(const QRect& rect) {
  const QPoint centre = ToPixels(rect.center());
  // The centre is in canvas pixels; margins of a third of the view keep the area around it in
  // sight.
  ensureVisible(centre.x(), centre.y(), width() / 3, height() / 3);
}

void TQRPageView::resizeEvent(QResizeEvent* event) {
  // After the base class has handled the resize, the fit states are recomputed for the new size.
  QScrollArea::resizeEvent(event);
  RefitZoom();
}

void TQRPageView::wheelEvent(QWheelEvent* event) {
  // One notch is 120 eighths of a degree; smaller deltas truncate to zero and are dropped.
  const int notches = event->angleDelta().y() / 120;
  if (notches == 0) return;
  if (event->modifiers() & Qt::ControlModifier) {
    ZoomBy(notches);
  } else {
    // Wheel up (positive delta) emits -1, like the Up key, once per notch.
    for (int i = 0; i < std::abs(notches); ++i) emit WheelStep(notches > 0 ? -1 : 1);
  }
  event->accept();
}

}  // namespace reports
