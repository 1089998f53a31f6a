/*
 * Puts star masking, a press-to-reveal eye and a small edit menu on password line edits.
 * MaskWithStars switches an edit to password echo and attaches a style that asks for '*'.
 * TRevealImage shows the edit's text in plain form while the mouse is held on it and masks it
 * again on release, keeping the caret and selection each time. The edit menu acts on whatever line
 * edit has focus when an action fires. Its third action replaces that edit's text with
 * ScrambledText of it.
 */
#include "admin/password_field.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPainterPath>
#include <QProxyStyle>

#include "admin/painted_image.h"
#include "base/codepage.h"
#include "rights/scramble.h"

namespace admin {

namespace {

// Answers the password-character hint with '*' and passes every other hint to the base style.
class TStarMaskStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return '*';
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// A 16-pixel eye: the lid is drawn from two quadratic curves and filled white, with a blue pupil
// of radius 2.8 at the centre.
QPixmap EyeImage() {
  return PaintedImage(16, [](QPainter& painter) {
    painter.setPen(QPen(QColor(40, 40, 40), 1.3));
    QPainterPath lid;
    lid.moveTo(1, 8);
    lid.quadTo(8, 1, 15, 8);
    lid.quadTo(8, 15, 1, 8);
    painter.setBrush(Qt::white);
    painter.drawPath(lid);
    painter.setBrush(QColor(30, 80, 160));
    painter.drawEllipse(QPointF(8, 8), 2.8, 2.8);
  });
}

// Null when the focused widget is not a QLineEdit, and the menu actions then do nothing.
QLineEdit* FocusedEdit() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

}  // namespace

void MaskWithStars(QLineEdit* edit) {
  // The style is parented to the edit, so it is destroyed with it.
  auto* style = new TStarMaskStyle;
  style->setParent(edit);
  edit->setStyle(style);
  edit->setEchoMode(QLineEdit::Password);
}

// fEdit is the edit whose echo mode this image switches; the image does not own it.
TRevealImage::TRevealImage(QLineEdit* edit, QWidget* parent) : QLabel(parent), fEdit(edit) {
  setPixmap(EyeImage());
  setToolTip(QStringLiteral("Gedrückt halten, um das Passwort zu sehen"));
}

// The cursor and selection are read before the echo mode changes and set again afterwards.
void TRevealImage::SetEchoKeepingCaret(QLineEdit::EchoMode mode) {
  const int cursor = fEdit->cursorPosition();
  const int selStart = fEdit->selectionStart();
  const int selLength = fEdit->selectionLength();
  fEdit->setEchoMode(mode);
  // selectionStart is -1 when nothing is selected, and only the caret is restored then.
  if (selStart >= 0) {
    // setSelection leaves the caret at its end; a backward selection is given negative.
    if (cursor == selStart)
      fEdit->setSelection(selStart + selLength, -selLength);
    else
      fEdit->setSelection(selStart, selLength);
  } else {
    fEdit->setCursorPosition(cursor);
  }
}

void TRevealImage::mousePressEvent(QMouseEvent* event) {
  SetEchoKeepingCaret(QLineEdit::Normal);
  // Accepting the press keeps it from the parent and lets this label receive the release.
  event->accept();
}

void TRevealImage::mouseReleaseEvent(QMouseEvent* event) {
  SetEchoKeepingCaret(QLineEdit::Password);
  event->accept();
}

QString ScrambledText(const QString& text) {
  // The scrambling works on CP1252 bytes, so the text goes from UTF-8 to CP1252 first and back to
  // UTF-8 afterwards.
  std::string bytes = base::Utf8ToCp1252(text.toStdString());
  rights::ScrambleText(bytes);
  return QString::fromStdString(base::Cp1252ToUtf8(bytes));
}

QMenu* CreateEditMenu(QWidget* window) {
  auto* menu = new QMenu(window);
  menu->addAction(QStringLiteral("Kopieren"), [] {
    if (QLineEdit* edit = FocusedEdit()) QApplication::clipboard()->setText(edit->text());
  });
  menu->addAction(QStringLiteral("Einfügen"), [] {
    // Pasting replaces the edit's whole text instead of inserting at the caret.
    if (QLineEdit* edit = FocusedEdit()) edit->setText(QApplication::clipboard()->text());
  });
  menu->addAction(QStringLiteral("Decrypt"), [] {
    if (QLineEdit* edit = FocusedEdit()) edit->setText(ScrambledText(edit->text()));
  });
  return menu;
}

}  // namespace admin
