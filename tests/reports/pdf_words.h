#pragma once
// A PDF read back as a reader's tools see it: the words of a page with their
// boxes in points, from pdftotext -bbox.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace reports_test {

struct TPdfWord {
  QString text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the page's top left
};

inline std::vector<TPdfWord> PdfWords(const QString& path, int page = 1) {
  QProcess process;
  process.start("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), path, "-"});
  std::vector<TPdfWord> words;
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return words;
  static const QRegularExpression word(
      QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  const QString html = QString::fromUtf8(process.readAllStandardOutput());
  for (auto match = word.globalMatch(html); match.hasNext();) {
    const auto found = match.next();
    QString text = found.captured(5);
    text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
    words.push_back({text, found.captured(1).toDouble(), found.captured(2).toDouble(), found.captured(3).toDouble(),
                     found.captured(4).toDouble()});
  }
  return words;
}

// The first word with this text, or an empty one.
inline TPdfWord FindWord(const std::vector<TPdfWord>& words, const QString& text) {
  for (const TPdfWord& w : words)
    if (w.text == text) return w;
  return {};
}

constexpr double kPointsPerMm = 72.0 / 25.4;

}  // namespace reports_test
