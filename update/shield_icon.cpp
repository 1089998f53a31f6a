/*
 * Returns the style's standard shield icon when the style supplies one with at least one size.
 * Otherwise it builds an icon from pixmaps drawn at 16, 24, 32 and 48 pixels. Each drawing is a
 * closed path of four cubic curves, filled in crossed quadrants through a clip and then outlined.
 */
#include "update/shield_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

#include <algorithm>

namespace update {

namespace {

// A shield in a square of the given size: blue and gold fields crosswise, a dark outline.
QPixmap DrawnShield(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal s = size;
  QPainterPath shield;
  // Coordinates are fractions of the size, so every pixmap has the same shape: top point (0.5,
  // 0.04), bottom point (0.5, 0.97).
  shield.moveTo(s * 0.5, s * 0.04);
  shield.cubicTo(s * 0.68, s * 0.14, s * 0.82, s * 0.16, s * 0.92, s * 0.16);
  shield.cubicTo(s * 0.92, s * 0.56, s * 0.78, s * 0.82, s * 0.5, s * 0.97);
  shield.cubicTo(s * 0.22, s * 0.82, s * 0.08, s * 0.56, s * 0.08, s * 0.16);
  shield.cubicTo(s * 0.18, s * 0.16, s * 0.32, s * 0.14, s * 0.5, s * 0.04);
  shield.closeSubpath();
  // The clip keeps the quadrant fills inside the shield. It is switched off before the outline so
  // the pen is not cut at the edge.
  painter.setClipPath(shield);
  const QColor blue(0x1F, 0x5F, 0xBF), gold(0xF2, 0xC2, 0x1B);
  const qreal middleX = s * 0.5, middleY = s * 0.5;
  painter.fillRect(QRectF(0, 0, middleX, middleY), blue);
  painter.fillRect(QRectF(middleX, 0, s - middleX, middleY), gold);
  painter.fillRect(QRectF(0, middleY, middleX, s - middleY), gold);
  painter.fillRect(QRectF(middleX, middleY, s - middleX, s - middleY), blue);
  painter.setClipping(false);
  // The pen width is s/16, at least 1: 1 at 16 pixels, 3 at 48.
  painter.setPen(QPen(QColor(0x20, 0x28, 0x40), std::max(1.0, s / 16)));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shield);
  return pixmap;
}

}  // namespace

QIcon ElevationShieldIcon(const QStyle& style) {
  QIcon own = style.standardIcon(QStyle::SP_VistaShield);
  // A non-null icon with no sizes is treated as missing, and the drawn one is used.
  if (!own.isNull() && !own.availableSizes().isEmpty()) return own;
  QIcon drawn;
  for (const int size : {16, 24, 32, 48}) drawn.addPixmap(DrawnShield(size));
  return drawn;
}

}  // namespace update
