// TQRStandardPreview: the text search and the "Suchergebnisse" page.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "reports/page_store.h"
#include "reports/preview.h"
#include "ui/page_control.h"

namespace reports {

namespace {

// The value indexes fMatches and is continuous across pages.
constexpr int kMatchRole = Qt::UserRole;  // index into the matches; -1 on a page node

// The close mark "x": grey, in the highlight colour while the mouse is over it.
class TCloseMark : public QLabel {
 public:
  // A bold "x" that starts grey and calls onClick on a left button press.
  TCloseMark(QWidget* parent, std::function<void()> onClick)
      : QLabel(QStringLiteral("x"), parent), fOnClick(std::move(onClick)) {
    setObjectName(QStringLiteral("lbCloseMark"));
    setToolTip(QStringLiteral("Suchergebnisse schließen"));
    setCursor(Qt::PointingHandCursor);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    Paint(false);
  }

 protected:
  void enterEvent(QEnterEvent*) override { Paint(true); }
  void leaveEvent(QEvent*) override { Paint(false); }
  // Acts on the press rather than the release; an empty function is ignored.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && fOnClick) fOnClick();
  }

 private:
  // Sets WindowText in the label's own palette: the palette's highlight colour while hot,
  // otherwise a mid grey.
  void Paint(bool hot) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, hot ? colours.color(QPalette::Highlight) : QColor(128, 128, 128));
    setPalette(colours);
  }
  std::function<void()> fOnClick;
};

}  // namespace

// Builds the search page's widgets: a group box showing the searched text with the close mark,
// above the result tree that fills the rest.
void TQRStandardPreview::BuildSearchPage() {
  tsSearch = new QWidget(pcLeft);
  tsSearch->setObjectName(QStringLiteral("tsSearch"));
  auto* layout = new QVBoxLayout(tsSearch);
  layout->setContentsMargins(2, 2, 2, 2);
  gbSearchText = new QGroupBox(QStringLiteral("Suchtext"), tsSearch);
  gbSearchText->setObjectName(QStringLiteral("gbSearchText"));
  auto* header = new QHBoxLayout(gbSearchText);
  lbSearchText = new QLabel(gbSearchText);
  lbSearchText->setObjectName(QStringLiteral("lbSearchText"));
  lbCloseMark = new TCloseMark(gbSearchText, [this] { CloseSearch(); });
  header->addWidget(lbSearchText, 1);
  header->addWidget(lbCloseMark);
  layout->addWidget(gbSearchText);
  tvResults = new QTreeWidget(tsSearch);
  tvResults->setObjectName(QStringLiteral("tvResults"));
  tvResults->setHeaderHidden(true);
  tvResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(tvResults, 1);
  // Clicking the current item again emits no currentItemChanged, so itemClicked lets a second
  // click show that match again.
  connect(tvResults, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { ShowMatch(item); });
  connect(tvResults, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ShowMatch(item); });
}

// Returns false for empty text, which makes DoSearch do nothing.
bool TQRStandardPreview::GetTextSearch(bool& matchCase, QString& text) const {
  matchCase = acMatchCase->isChecked();
  text = edSearch->text();
  return !text.isEmpty();
}

// Runs a search as if the text had been typed into the field and confirmed.
void TQRStandardPreview::SearchFor(const QString& text) {
  edSearch->setText(text);
  DoSearch();
}

void TQRStandardPreview::DoSearch() {
  bool matchCase = false;
  QString text;
  if (!GetTextSearch(matchCase, text)) return;
  // The search tab is made visible and selected, and the left pane shown, before the scan starts.
  const int searchIndex = pcLeft->indexOf(tsSearch);
  pcLeft->setTabVisible(searchIndex, true);
  pcLeft->setVisible(true);
  pcLeft->setCurrentIndex(searchIndex);
  lbSearchText->setText(text);
  // The blink and the old highlight stop before the previous results go.
  fBlinkTimer.stop();
  qrView->SetHighlights({});
  {
    // Blocking signals keeps clear() from raising currentItemChanged into ShowMatch while the old
    // items go away.
    const QSignalBlocker blocker(tvResults);
    tvResults->clear();
  }
  // Emptied together with the tree, because the tree's kMatchRole values index into it.
  fMatches.clear();
  // Enabled again, since an earlier search without results disables the tree.
  tvResults->setEnabled(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QTreeWidgetItem* firstMatch = nullptr;
  // Pages without matches get no node. Page nodes are labelled from 1, so page index 0 shows as
  // "Seite 1".
  for (int page = 0; page < fStore->PageCount(); ++page) {
    const auto found = FindOnPage(fStore->Page(page), page, text, matchCase);
    if (found.empty()) continue;
    auto* pageNode = new QTreeWidgetItem(tvResults, {QStringLiteral("Seite %1").arg(page + 1)});
    pageNode->setData(0, kMatchRole, -1);
    for (const TSearchMatch& match : found) {
      auto* node = new QTreeWidgetItem(pageNode, {match.found});
      // The index is taken before push_back, so it equals the match's position in fMatches: the
      // first match gets 0, the next 1, and so on across pages.
      node->setData(0, kMatchRole, static_cast<int>(fMatches.size()));
      fMatches.push_back(match);
      if (!firstMatch) firstMatch = node;
    }
    pageNode->setExpanded(true);
    // Runs only after pages that had matches, keeping the window and the growing tree drawn during
    // a long search.
    QCoreApplication::processEvents();
  }
  QApplication::restoreOverrideCursor();
  if (firstMatch) {
    // Making the first match current emits currentItemChanged, which shows it through ShowMatch.
    tvResults->setCurrentItem(firstMatch);
  } else {
    // This line has no kMatchRole data, so ShowMatch would ignore it; the tree is disabled as
    // well.
    new QTreeWidgetItem(tvResults, {QStringLiteral("Suchtext nicht gefunden")});
    tvResults->setEnabled(false);
  }
}

// Shows the match behind a tree item: it selects the match's page, highlights its rectangle,
// scrolls it into view and starts the blink.
void TQRStandardPreview::ShowMatch(QTreeWidgetItem* item) {
  if (!item) return;
  // A page node stands for its first match.
  if (item->data(0, kMatchRole).toInt() < 0 && item->childCount() > 0) item = item->child(0);
  bool ok = false;
  const int index = item->data(0, kMatchRole).toInt(&ok);
  // Items without a number or with an index outside fMatches are ignored.
  if (!ok || index < 0 || index >= static_cast<int>(fMatches.size())) return;
  const TSearchMatch& match = fMatches[index];
  // match.page counts from 0 and SelectPage from 1, so page 0 selects page 1.
  SelectPage(match.page + 1);
  qrView->SetHighlights({match.rect});
  qrView->EnsureVisible(match.rect);
  // The timer restarts for each match; BlinkHighlight toggles the highlight's visibility on each
  // tick.
  fBlinkTimer.start();
}

void TQRStandardPreview::BlinkHighlight() { qrView->SetHighlightVisible(!qrView->HighlightVisible()); }

// Stops the blink, drops the highlight and hides the search tab. The results and fMatches stay
// until the next search.
void TQRStandardPreview::CloseSearch() {
  fBlinkTimer.stop();
  qrView->SetHighlights({});
  pcLeft->setTabVisible(pcLeft->indexOf(tsSearch), false);
  UpdateThumbTab();
}

}  // namespace reports
