/*
 * Collects the items a band's hooks draw, each as one TPrimitive alternative in call order, and
 * hands them over with TakeItems, which shifts every item by the band's offset on the page and
 * leaves the canvas empty for the next band.
 */
#include "reports/band_canvas.h"

namespace reports {

void TBandCanvas::AddText(const QRect& rect, const QString& text, int pointTenths, int alignment, const QColor& color,
                          bool bold, const QString& family) {
  TTextRun run;
  run.rect = rect;
  run.text = text;
  run.pointTenths = pointTenths;
  run.alignment = alignment;
  run.color = color;
  run.bold = bold;
  run.family = family;
  fItems.emplace_back(std::move(run));
}

void TBandCanvas::AddLine(const QPoint& from, const QPoint& to, const QColor& color, int width) {
  fItems.emplace_back(TLine{from, to, color, width});
}

void TBandCanvas::AddBox(const QRect& rect, const QColor& color, int width) {
  fItems.emplace_back(TBox{rect, color, width});
}

void TBandCanvas::AddFill(const QRect& rect, const QColor& color) { fItems.emplace_back(TFilledRect{rect, color}); }

void TBandCanvas::AddPicture(const QRect& rect, const QImage& image) {
  // The picture is converted to kPictureFormat once, when it is added, not at each later use.
  fItems.emplace_back(TPicture{rect, image.convertToFormat(kPictureFormat)});
}

std::vector<TPrimitive> TBandCanvas::TakeItems(const QPoint& offset) {
  // A moved-from vector is only valid, not guaranteed empty; the clear makes the canvas surely
  // empty so it can be filled again.
  auto moved = std::move(fItems);
  fItems.clear();
  for (TPrimitive& item : moved) {
    std::visit(
        [&](auto& primitive) {
          using T = std::decay_t<decltype(primitive)>;
          // Lines are the only alternative with two points; all others carry a rect. An offset of
          // (0, 500) moves a box at (10, 20) to (10, 520).
          if constexpr (std::is_same_v<T, TLine>) {
            primitive.from += offset;
            primitive.to += offset;
          } else {
            primitive.rect.translate(offset);
          }
        },
        item);
  }
  return moved;
}

}  // namespace reports
