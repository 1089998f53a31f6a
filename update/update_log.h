#pragma once
// The update window's log: a read-only rich-text view that starts with a fixed
// notice and receives coloured lines. A server's notice replaces its content.
#include <QColor>
#include <QTextEdit>

#include "update/update_check.h"

namespace update {

class TUpdateLog : public QTextEdit {
  Q_OBJECT
 public:
  explicit TUpdateLog(QWidget* parent = nullptr);

  // "wichtiger Hinweis": connect to the internet, let the program through the
  // firewall, then click [auf Updates prüfen].
  void ShowFixedNotice();
  // Appends the line (its "\r\n" and "\r" as line breaks) and scrolls to it.
  void AddLine(const QString& line, const QColor& color);
  // The notice's text in place of everything shown.
  void ShowNotice(const QString& text);
};

QColor LogColor(TLogColor color);

}  // namespace update
