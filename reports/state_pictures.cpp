#include "reports/state_pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <array>

#include "reports/prepared_page.h"
#include "reports/rights_list_rows.h"

namespace reports {

namespace {

struct TPictureLook {
  QColor frame;
  QColor tick;  // transparent: no tick
};

TPictureLook LookOf(int index) {
  static const QColor blue(0, 70, 200);
  static const QColor beige(200, 180, 130);
  static const QColor orange(240, 130, 0);
  static const QColor green(0, 150, 40);
  static const QColor grey(128, 128, 128);
  switch (index % 4) {
    case 1:
      return {beige, grey};
    case 2:
      return {blue, green};
    case 3:
      return {orange, green};
    default:
      return {blue, Qt::transparent};
  }
}

// Drawn at four times the report pixels, so print and PNG stay sharp.
constexpr int kScale = 4;

QImage DrawStatePicture(int index) {
  QImage image(kStatePictureWidth * kScale, kStatePictureHeight * kScale, kPictureFormat);
  image.fill(index >= 4 && index < kStatePictureCount ? QColor(kShadeGrey, kShadeGrey, kShadeGrey)
                                                      : QColor(Qt::transparent));
  if (index < 0 || index >= kStatePictureCount) return image;
  const TPictureLook look = LookOf(index);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(2.5 * kScale, 0.5 * kScale, 11 * kScale, 11 * kScale);
  painter.fillRect(box, Qt::white);
  painter.setPen(QPen(look.frame, 1.2 * kScale));
  painter.drawRect(box);
  if (look.tick.alpha() != 0) {
    QPainterPath tick;
    tick.moveTo(box.left() + 2.2 * kScale, box.top() + 5.5 * kScale);
    tick.lineTo(box.left() + 4.5 * kScale, box.top() + 8.2 * kScale);
    tick.lineTo(box.left() + 9.0 * kScale, box.top() + 2.5 * kScale);
    painter.setPen(QPen(look.tick, 1.8 * kScale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(tick);
  }
  painter.end();
  return image;
}

}  // namespace

QImage StatePicture(int index) {
  // One image per picture for the whole program: every row shares it, so a long
  // list holds eight images, and a PDF embeds each of them once.
  static const std::array<QImage, kStatePictureCount> pictures = [] {
    std::array<QImage, kStatePictureCount> drawn;
    for (int i = 0; i < kStatePictureCount; ++i) drawn[i] = DrawStatePicture(i);
    return drawn;
  }();
  return index >= 0 && index < kStatePictureCount ? pictures[index] : DrawStatePicture(index);
}

}  // namespace reports
