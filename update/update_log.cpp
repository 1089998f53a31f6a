/*
 * Shows the update window's log in a read-only, unwrapped text view with both scrollbars always
 * on. ShowFixedNotice and ShowNotice replace the whole content, while AddLine appends coloured
 * lines at the end. Plain text is passed through Lines so that "\r\n" and lone "\r" become Qt line
 * breaks. LogColor maps the shared log colour enum to a QColor.
 */
#include "update/update_log.h"

#include <QApplication>
#include <QPalette>
#include <QScrollBar>
#include <QTextCursor>

namespace update {

namespace {

const char* const kFixedNotice =
    "<p><u>wichtiger Hinweis</u></p>"
    "<p><b>Stellen Sie jetzt sicher, dass eine Verbindung zum Internet besteht.</b></p>"
    "<p>Eine Firewall muss dieses Programm ins Internet lassen, sonst sind weder eine Prüfung der Version "
    "noch eine Übertragung möglich.</p>"
    "<p>Klicken Sie dann auf die Schaltfläche [auf Updates prüfen].</p>";

// Turns "a\r\nb\rc" into "a\nb\nc". "\r\n" is replaced first so it gives one break, not two.
QString Lines(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

TUpdateLog::TUpdateLog(QWidget* parent) : QTextEdit(parent) {
  setObjectName(QStringLiteral("Memo"));
  setAccessibleName(QStringLiteral("Protokoll"));
  setReadOnly(true);
  setAcceptRichText(true);
  setLineWrapMode(QTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TUpdateLog::ShowFixedNotice() { setHtml(QString::fromUtf8(kFixedNotice)); }

void TUpdateLog::AddLine(const QString& line, const QColor& color) {
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  // A new block is inserted only when text is already there, so the first line does not start with
  // an empty paragraph.
  if (!document()->isEmpty()) cursor.insertBlock();
  QTextCharFormat format;
  format.setForeground(color);
  cursor.insertText(Lines(line), format);
  // Scrolls after the insert so the maximum already counts the new line.
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TUpdateLog::ShowNotice(const QString& text) { setPlainText(Lines(text)); }

QColor LogColor(TLogColor color) {
  switch (color) {
    case TLogColor::clRed:
      return Qt::red;
    case TLogColor::clNavy:
      return QColor(0, 0, 128);
    case TLogColor::clWindowText:
      return QApplication::palette().color(QPalette::WindowText);
    // clBlack and any value not listed fall through to black.
    case TLogColor::clBlack:
      break;
  }
  return Qt::black;
}

}  // namespace update
