/*
 * Finds a search text in the text runs of a prepared page and turns each hit into a rectangle in
 * report units. FindOnPage scans every TTextRun with QString::indexOf and hands each hit to
 * TextPartRect, which lays the run out again with its own font and alignment to find where the
 * hit's characters sit.
 */
#include "reports/text_search.h"

#include <QFontMetricsF>

#include "reports/page_painter.h"

namespace reports {

QRect TextPartRect(const TTextRun& run, int position, int length) {
  // The run's font is sized in report units, so its metrics are too.
  const QFontMetricsF metrics(RunFont(run));
  // The run's full width places its text inside run.rect. QRect::right() is left + width - 1,
  // hence the + 1: for left 10, width 100 and a text 40 wide, right() is 109 and right-aligned
  // text starts at 70.
  const double whole = metrics.horizontalAdvance(run.text);
  double left = run.rect.left();
  if (run.alignment & Qt::AlignRight)
    left = run.rect.right() + 1 - whole;
  else if (run.alignment & Qt::AlignHCenter)
    left = run.rect.left() + (run.rect.width() - whole) / 2;
  const double start = left + metrics.horizontalAdvance(run.text.left(position));
  const double width = metrics.horizontalAdvance(run.text.mid(position, length));
  // The height is capped at the run's rectangle, so the hit's box never rises above or drops below
  // the run.
  const double height = std::min<double>(metrics.height(), run.rect.height());
  double top = run.rect.top();
  if (run.alignment & Qt::AlignBottom)
    top = run.rect.bottom() + 1 - height;
  else if (run.alignment & Qt::AlignVCenter)
    top = run.rect.top() + (run.rect.height() - height) / 2;
  // toAlignedRect rounds outward, so the integer box covers all of the fractional one.
  return QRectF(start, top, width, height).toAlignedRect();
}

std::vector<TSearchMatch> FindOnPage(const TPreparedPage& page, int pageIndex, const QString& text, bool matchCase) {
  std::vector<TSearchMatch> matches;
  if (text.isEmpty()) return matches;
  const Qt::CaseSensitivity sensitivity = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (const TPrimitive& item : page.items) {
    const auto* run = std::get_if<TTextRun>(&item);
    if (!run) continue;
    // The next search starts after the end of the last hit, so hits never overlap: "aa" in "aaaa"
    // matches at 0 and 2, not at 1.
    for (qsizetype at = run->text.indexOf(text, 0, sensitivity); at >= 0;
         at = run->text.indexOf(text, at + text.size(), sensitivity)) {
      const int position = static_cast<int>(at);
      // The hit's text comes from the run, so a case-insensitive search keeps the page's spelling.
      matches.push_back({pageIndex, run->text.mid(position, text.size()),
                         TextPartRect(*run, position, static_cast<int>(text.size()))});
    }
  }
  return matches;
}

}  // namespace reports
