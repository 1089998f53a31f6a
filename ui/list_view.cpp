/*
 * A QTreeWidget used as a flat list. Sort takes every item out, orders it and puts it back, while
 * it keeps the current item and the selection. The count label is refreshed through model signals,
 * except while items are locked by BeginUpdate or while Sort runs. Right clicks on the header or
 * the rows open the menu chosen by PopupMenuFor. The end of a user column resize is detected by a
 * filter on the header. ChangeScale rescales the columns and then lets registry widths kept for
 * the window's DPI override them.
 */
#include "ui/list_view.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

#include "platform/registry.h"
#include "ui/control_scale.h"
#include "ui/save_pos_form.h"

namespace ui {

TQVListView::TQVListView(QWidget* parent) : QTreeWidget(parent), fDefaultColumnPrintPM(new QMenu(this)) {
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  header()->setSectionsClickable(true);
  header()->setSortIndicatorShown(false);
  // Needed so that eventFilter sees the header's mouse release that ends a drag resize.
  header()->installEventFilter(this);
  fDefaultColumnPrintPM->addAction(QStringLiteral("Drucken ..."), this, &TQVListView::OnDefaultColumnPrint);

  connect(header(), &QHeaderView::sectionClicked, this, &TQVListView::HeaderClicked);
  connect(header(), &QHeaderView::sectionResized, this,
          [this] { fColumnResizing = QGuiApplication::mouseButtons() & Qt::LeftButton; });
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { ShowPopup(false, viewport()->mapToGlobal(pos)); });
  header()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(header(), &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { ShowPopup(true, header()->mapToGlobal(pos)); });

  const auto countChanged = [this] { UpdateInfoLabel(); };
  connect(model(), &QAbstractItemModel::rowsInserted, this, countChanged);
  connect(model(), &QAbstractItemModel::rowsRemoved, this, countChanged);
  connect(model(), &QAbstractItemModel::modelReset, this, countChanged);
  connect(model(), &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
            // An empty role list means the roles are unknown. Text edits alone leave the label
            // untouched.
            if (roles.isEmpty() || roles.contains(Qt::CheckStateRole)) UpdateInfoLabel();
          });
}

// QTreeWidget's destructor clears its model, whose signals would otherwise reach
// UpdateInfoLabel on a view that is no longer a TQVListView (and its label may be gone).
TQVListView::~TQVListView() { disconnect(model(), nullptr, this, nullptr); }

QTreeWidgetItem* TQVListView::AddItem(const QString& caption, const QStringList& subItems, bool checked) {
  auto* item = new QTreeWidgetItem(QStringList{caption} + subItems);
  // Without fCheckBoxes, no check state is set and the row shows no box.
  if (fCheckBoxes) item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  addTopLevelItem(item);
  return item;
}

void TQVListView::setOrder(int column, bool desc) {
  // Sorting happens here even when auto-sort is off.
  if (column < 0 || column >= columnCount()) return;
  fSortCol = column;
  fSortDesc = desc;
  Sort();
}

int TQVListView::Compare(const QTreeWidgetItem* a, const QTreeWidgetItem* b) const {
  if (fAlterSortFunc) return fAlterSortFunc(a, b, fSortCol);
  // This is a case-sensitive comparison of the column texts, so "Zebra" sorts before "apfel".
  return a->text(fSortCol).compare(b->text(fSortCol), Qt::CaseSensitive);
}

void TQVListView::Sort() {
  // takeChildren drops the selection and the current item, so both are saved first.
  const QList<QTreeWidgetItem*> selected = selectedItems();
  QTreeWidgetItem* current = currentItem();
  // Removing and re-adding rows fires rowsRemoved and rowsInserted, and fSorting keeps
  // UpdateInfoLabel from running for them.
  fSorting = true;
  QList<QTreeWidgetItem*> items = invisibleRootItem()->takeChildren();
  std::stable_sort(items.begin(), items.end(), [this](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
    const int order = Compare(a, b);
    // Items that compare equal keep their previous order in both directions, because stable_sort
    // is used and the descending test is strict.
    return fSortDesc ? order > 0 : order < 0;
  });
  addTopLevelItems(items);
  fSorting = false;
  // NoUpdate moves the current item without replacing the selection that is restored next.
  if (current) setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
  for (QTreeWidgetItem* item : selected) item->setSelected(true);
  ShowSortImages();
}

void TQVListView::ShowSortImages() {
  if (!fAutoSort || fSmallImages.size() != 2) return;
  for (int column = 0; column < columnCount(); ++column)
    headerItem()->setIcon(column, column == fSortCol ? fSmallImages.at(fSortDesc ? 0 : 1) : QIcon());
}

void TQVListView::HeaderClicked(int column) {
  if (!fAutoSort) return;
  // Clicking the sort column again reverses the order. A new column always starts ascending.
  if (column == fSortCol) {
    fSortDesc = !fSortDesc;
  } else {
    fSortCol = column;
    fSortDesc = false;
  }
  Sort();
}

void TQVListView::SetInfoLabel(QLabel* label) {
  fInfoLabel = label;
  UpdateInfoLabel();
}

void TQVListView::UpdateInfoLabel() {
  if (!fInfoLabel || ItemsLocked() || fSorting) return;
  const int count = topLevelItemCount();
  // Example: 1 item shows "1 Eintrag". With check boxes, 3 items of which 2 are checked show "3
  // Einträge (2 ausgewählt)".
  QString text = QString::number(count) + QStringLiteral(" ") + (count == 1 ? fItemBez.Singular : fItemBez.Plural);
  if (fCheckBoxes) text += QStringLiteral(" (%1 ausgewählt)").arg(CheckedCount());
  fInfoLabel->setText(text);
}

void TQVListView::BeginUpdate(bool clearItems) {
  // Only the outermost BeginUpdate switches repainting off, so pairs can nest.
  if (fUpdateCount++ == 0) setUpdatesEnabled(false);
  if (clearItems) clear();
}

void TQVListView::EndUpdate() {
  // An EndUpdate without a BeginUpdate leaves the count at zero.
  if (fUpdateCount > 0) --fUpdateCount;
  if (fUpdateCount == 0) setUpdatesEnabled(true);
  UpdateInfoLabel();
  // Inside a nested pair, the label refresh and the sort are skipped until the outermost
  // EndUpdate.
  if (fAutoSort && !ItemsLocked()) Sort();
}

int TQVListView::CheckedCount() const {
  if (!fCheckBoxes) return 0;
  int checked = 0;
  for (int i = 0; i < topLevelItemCount(); ++i)
    if (topLevelItem(i)->checkState(0) == Qt::Checked) ++checked;
  return checked;
}

void TQVListView::DeleteSelected() {
  // The loop runs backwards so that taking out row i does not shift rows that are still to be
  // checked.
  for (int i = topLevelItemCount() - 1; i >= 0; --i)
    if (topLevelItem(i)->isSelected()) delete takeTopLevelItem(i);
}

QMenu* TQVListView::PopupMenuFor(bool onHeader) const {
  // The header menu applies only on the header. Next, the print menu replaces fPopupMenu on both
  // the header and the rows. The result may be null, and then no menu opens.
  if (onHeader && fColumnPopupMenu) return fColumnPopupMenu;
  if (fDefaultColumnPrint) return fDefaultColumnPrintPM;
  return fPopupMenu;
}

void TQVListView::ShowPopup(bool onHeader, const QPoint& globalPos) {
  if (QMenu* menu = PopupMenuFor(onHeader)) menu->popup(globalPos);
}

bool TQVListView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == header() && event->type() == QEvent::MouseButtonRelease && fColumnResizing) {
    fColumnResizing = false;
    emit AfterColumnResize();
  }
  return QTreeWidget::eventFilter(watched, event);
}

void TQVListView::ChangeScale(int m, int d) {
  // Equal factors mean the scale did not change.
  if (m == d) return;
  header()->setMinimumSectionSize(ScaleValue(header()->minimumSectionSize(), m, d));
  // A stretched last column follows the view's width by itself.
  const int scaledColumns = header()->stretchLastSection() ? columnCount() - 1 : columnCount();
  for (int column = 0; column < scaledColumns; ++column) setColumnWidth(column, ScaleValue(columnWidth(column), m, d));
  LoadColumnWidths();
  if (currentItem()) scrollToItem(currentItem());
}

void TQVListView::LoadColumnWidths() {
  auto* form = qobject_cast<TSavePosForm*>(window());
  // Widths stay as scaled when the window is not a TSavePosForm, when DefaultOpen is set, or at 96
  // DPI.
  if (!form || form->DefaultOpen() || form->ScaleDPI() == 96) return;
  platform::Registry r(platform::RegistryRoot::CurrentUser);
  const std::string key =
      form->FormKey() + "\\" + ScaleText(form->ScaleDPI()).toStdString() + "\\" + objectName().toStdString();
  if (!r.OpenKeyReadOnly(key)) return;
  const auto version = r.ReadInteger("Version");
  // Versions below 1 count as 1, so stored 0 matches fRegColVersion 1. Any other mismatch ignores
  // all stored widths.
  if (!version || std::max(*version, 1) != std::max(fRegColVersion, 1)) return;
  for (int column = 0; column < columnCount(); ++column)
    if (const auto width = r.ReadInteger(std::to_string(column))) setColumnWidth(column, *width);
}

}  // namespace ui
