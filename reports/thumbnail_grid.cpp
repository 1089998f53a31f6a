/*
 * Shows one thumbnail per page of a page store in a single-column table. ThumbGeometryFor derives
 * the sizes from the panel width and the page's proportions, ApplyGeometry applies them, and
 * SetPageRows sets the row count. The delegate paints each cell through Thumbnail, which renders
 * pages from the store and caches them by row. Clicks and keyboard moves emit PageChosen with a
 * 1-based page number, while SelectPage moves the selection without emitting it.
 */
#include "reports/thumbnail_grid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "reports/page_painter.h"
#include "reports/page_store.h"

namespace reports {

TThumbGeometry ThumbGeometryFor(int panelWidth, const QSize& pageSize, int letterHeight) {
  TThumbGeometry geometry;
  // The column is 4 px narrower than the panel and the drawn page 20 px narrower than the column.
  // For panel 204, page 210 x 297 and letter height 10: column 200, draw width 180, row round(180
  // * 1.414 - 10) = 245, left margin 10.
  geometry.columnWidth = std::max(1, panelWidth - 4);
  geometry.drawWidth = static_cast<int>(std::lround(geometry.columnWidth - 20.0));
  // A page of zero width is treated as square.
  const double ratio = pageSize.width() > 0 ? double(pageSize.height()) / pageSize.width() : 1.0;
  geometry.rowHeight = std::max(1, static_cast<int>(std::lround(geometry.drawWidth * ratio - letterHeight)));
  geometry.leftMargin = static_cast<int>(std::lround((geometry.columnWidth - geometry.drawWidth) / 2.0));
  return geometry;
}

class TQRThumbnailGrid::Delegate : public QStyledItemDelegate {
 public:
  explicit Delegate(TQRThumbnailGrid* grid) : QStyledItemDelegate(grid), fGrid(grid) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect cell = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(cell,
                      selected ? option.palette.color(QPalette::Highlight) : option.palette.color(QPalette::Base));
    // The page box is inset by leftMargin on the left, 10 at top and bottom and 30 on the right; a
    // cell too small for it gets only the number.
    const QRect page = cell.adjusted(fGrid->fGeometry.leftMargin, 10, -30, -10);
    if (page.width() > 0 && page.height() > 0) {
      // The thumbnail is asked for at the exact box size, so a resized cell gets a fresh rendering
      // rather than the cached one.
      painter->drawImage(page, fGrid->Thumbnail(index.row(), page.size()));
      painter->setPen(QColor(128, 128, 128));
      painter->drawRect(page.adjusted(0, 0, -1, -1));
    }
    painter->setPen(selected ? option.palette.color(QPalette::HighlightedText) : option.palette.color(QPalette::Text));
    // The 1-based page number is drawn in the cell's top-left corner, over the picture.
    painter->drawText(cell.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(index.row() + 1));
  }

 private:
  TQRThumbnailGrid* fGrid;
};

TQRThumbnailGrid::TQRThumbnailGrid(QWidget* parent) : QTableWidget(parent) {
  setObjectName(QStringLiteral("ThumbGrid"));
  setColumnCount(1);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setShowGrid(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setItemDelegate(new Delegate(this));
  // cellClicked covers the mouse; currentCellChanged covers keyboard moves, but only while the
  // grid has focus and the row really changed.
  connect(this, &QTableWidget::cellClicked, this, [this](int row, int) { emit PageChosen(row + 1); });
  connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
    if (row >= 0 && row != previous && hasFocus()) emit PageChosen(row + 1);
  });
}

void TQRThumbnailGrid::SetStore(const TQRPageStore* store) {
  fStore = store;
  Invalidate();
}

void TQRThumbnailGrid::ApplyGeometry(const TThumbGeometry& geometry) {
  const bool changed = geometry.columnWidth != fGeometry.columnWidth || geometry.rowHeight != fGeometry.rowHeight;
  fGeometry = geometry;
  setColumnWidth(0, geometry.columnWidth);
  verticalHeader()->setDefaultSectionSize(geometry.rowHeight);
  verticalHeader()->setMinimumSectionSize(1);
  // The default section size applies only to new rows, so existing rows are resized one by one.
  for (int row = 0; row < rowCount(); ++row) setRowHeight(row, geometry.rowHeight);
  // The cache is dropped only when the cell size changed.
  if (changed) Invalidate();
}

void TQRThumbnailGrid::SetPageRows(int rows) {
  // A negative count becomes zero; the viewport repaints even when the count is unchanged, so new
  // page content shows.
  rows = std::max(0, rows);
  if (rows != rowCount()) {
    setRowCount(rows);
    for (int row = 0; row < rows; ++row) setRowHeight(row, fGeometry.rowHeight);
  }
  viewport()->update();
}

void TQRThumbnailGrid::SelectPage(int pageNumber) {
  // Page numbers outside 1..rowCount are ignored.
  if (pageNumber < 1 || pageNumber > rowCount()) return;
  // Blocks currentCellChanged, so selecting from code emits no PageChosen.
  const QSignalBlocker blocker(this);
  setCurrentCell(pageNumber - 1, 0);
  scrollToItem(item(pageNumber - 1, 0));
  scrollTo(model()->index(pageNumber - 1, 0));
  viewport()->update();
}

void TQRThumbnailGrid::Invalidate() {
  fCache.clear();
  viewport()->update();
}

QImage TQRThumbnailGrid::Thumbnail(int index, const QSize& size) {
  auto found = fCache.find(index);
  // A cached picture is reused only at the same size.
  if (found != fCache.end() && found->second.size() == size) return found->second;
  // With no store, or a row past the store's last page, a null image is returned and nothing is
  // cached.
  if (!fStore || index >= fStore->PageCount()) return {};
  QImage image = RenderPage(fStore->Page(index), fStore->Report().PageSize(), size.width());
  // Rendered at the box's width, then stretched to the box exactly, so the picture fills it
  // whatever the rounding.
  image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  fCache[index] = image;
  return image;
}

}  // namespace reports
