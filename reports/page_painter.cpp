#include "reports/page_painter.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPaintEngine>
#include <QPen>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace reports {

namespace {

template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
// Deduced without it since C++20, but not by every compiler that reads this file (clang-tidy's).
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// A font's size in report units (one point is 0.3528 mm).
double FontUnits(const TTextRun& run) { return run.pointTenths / 10.0 * 25.4 / 72.0 * kUnitsPerMm; }

// Screens and images are pixels: there text and pictures are laid out at the
// device's own size instead of being scaled by the painter, which would space
// letters unevenly and drop thin lines. PDF and printers scale exactly.
bool DrawsInDevicePixels(const QPainter& painter) {
  return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster &&
         !painter.transform().isRotating();
}

QRect DevicePixels(const QPainter& painter, const QRect& units) {
  const QRectF mapped = painter.transform().mapRect(QRectF(units));
  const QPoint topLeft(qRound(mapped.left()), qRound(mapped.top()));
  const QPoint end(qRound(mapped.right()), qRound(mapped.bottom()));
  return QRect(topLeft, QSize(std::max(1, end.x() - topLeft.x()), std::max(1, end.y() - topLeft.y())));
}

QTextOption TextOptionOf(const TTextRun& run) {
  QTextOption option(Qt::Alignment(run.alignment & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)));
  // A wrapped run breaks at blanks, and inside a word longer than its box.
  option.setWrapMode((run.alignment & Qt::TextWordWrap) ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                                        : QTextOption::NoWrap);
  return option;
}

void DrawRun(QPainter& painter, const TTextRun& run, const QColor& color, bool devicePixels) {
  painter.setPen(color);
  if (!devicePixels) {
    painter.setFont(RunFont(run));
    painter.drawText(QRectF(run.rect), run.text, TextOptionOf(run));
    return;
  }
  QFont font = RunFont(run);
  const double pixels = FontUnits(run) * painter.transform().m22();
  font.setPointSizeF(std::max(0.5, pixels * 72.0 / painter.device()->logicalDpiY()));
  // Unhinted glyphs keep their fractional advances, so the spacing matches the paper.
  font.setHintingPreference(QFont::PreferNoHinting);
  const QRect target = DevicePixels(painter, run.rect);
  painter.save();
  painter.resetTransform();
  painter.setFont(font);
  painter.drawText(QRectF(target), run.text, TextOptionOf(run));
  painter.restore();
}

void DrawPicture(QPainter& painter, const TPicture& picture, bool devicePixels) {
  if (!devicePixels || picture.image.isNull()) {
    painter.drawImage(QRectF(picture.rect), picture.image);
    return;
  }
  // Scaled down from the high-resolution form with area averaging, so frames stay whole.
  const QRect target = DevicePixels(painter, picture.rect);
  const QImage scaled = picture.image.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  painter.save();
  painter.resetTransform();
  painter.drawImage(target.topLeft(), scaled);
  painter.restore();
}

QPen PenOf(const QColor& color, int width) {
  QPen pen(color);
  pen.setWidthF(width);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

}  // namespace

QFont RunFont(const TTextRun& run) {
  QFont font(run.family);
  // The painter works in report units.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(FontUnits(run)))));
  font.setBold(run.bold);
  font.setItalic(run.italic);
  return font;
}

void PaintPage(QPainter& painter, const TPreparedPage& page, const QSize& pageSize, const QRectF& target,
               const TPaintOptions& options) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.translate(target.topLeft());
  painter.scale(target.width() / pageSize.width(), target.height() / pageSize.height());
  const bool devicePixels = DrawsInDevicePixels(painter);
  for (const TPrimitive& item : page.items) {
    std::visit(Overloaded{
                   [&](const TTextRun& run) {
                     DrawRun(painter, run, options.fontBlack ? QColor(Qt::black) : run.color, devicePixels);
                   },
                   [&](const TLine& line) {
                     painter.setPen(PenOf(line.color, line.width));
                     painter.drawLine(line.from, line.to);
                   },
                   [&](const TBox& box) {
                     painter.setPen(PenOf(box.color, box.width));
                     painter.setBrush(Qt::NoBrush);
                     painter.drawRect(box.rect);
                   },
                   [&](const TFilledRect& fill) {
                     if (!options.backgroundWhite) painter.fillRect(fill.rect, fill.color);
                   },
                   [&](const TPicture& picture) { DrawPicture(painter, picture, devicePixels); },
               },
               item);
  }
  painter.restore();
}

double LaidOutHeight(const TTextRun& run) {
  QTextLayout layout(run.text, RunFont(run));
  layout.setTextOption(TextOptionOf(run));
  double height = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(run.rect.width());
    height += line.height();
  }
  layout.endLayout();
  return height;
}

QImage RenderPage(const TPreparedPage& page, const QSize& pageSize, int width, const TPaintOptions& options) {
  const int height = std::max(1, static_cast<int>(std::lround(double(width) * pageSize.height() / pageSize.width())));
  QImage image(std::max(1, width), height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintPage(painter, page, pageSize, QRectF(0, 0, image.width(), image.height()), options);
  return image;
}

}  // namespace reports
