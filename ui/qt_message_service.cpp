/*
 * Turns the program's message-dialog requests into a QMessageBox. The request type picks the icon
 * and, when no title is given, a German caption. Each requested button becomes a push button with
 * a German caption, and a map leads from it back to its button value. Ask shows the box modally
 * over the active window and turns the clicked button, or the escape choice when no mapped button
 * was clicked, into a modal result. PlaySound ignores which sound is asked for and only beeps.
 */
#include "ui/qt_message_service.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <map>

namespace ui {

// mtCustom and any value outside the listed cases fall through to the application's display name
// as the caption.
QString DialogCaption(TMsgDlgType type) {
  switch (type) {
    case mtWarning:
      return QStringLiteral("Warnung");
    case mtError:
      return QStringLiteral("Fehler");
    case mtInformation:
      return QStringLiteral("Informationen");
    case mtConfirmation:
      return QStringLiteral("Bestätigen");
    case mtCustom:
      break;
  }
  return QApplication::applicationDisplayName();
}

// The "&" marks the following letter as the keyboard accelerator; OK and the plain Cancel have
// none, and an unlisted value gives an empty caption.
QString ButtonCaption(TMsgDlgBtn button) {
  switch (button) {
    case mbYes:
      return QStringLiteral("&Ja");
    case mbNo:
      return QStringLiteral("&Nein");
    case mbOK:
      return QStringLiteral("OK");
    case mbCancel:
      return QStringLiteral("Abbrechen");
    case mbAbort:
      return QStringLiteral("&Abbrechen");
    case mbRetry:
      return QStringLiteral("&Wiederholen");
    case mbIgnore:
      return QStringLiteral("&Ignorieren");
    case mbAll:
      return QStringLiteral("&Alle");
    case mbNoToAll:
      return QStringLiteral("&Alle Nein");
    case mbYesToAll:
      return QStringLiteral("A&lle Ja");
    case mbHelp:
      return QStringLiteral("&Hilfe");
    case mbClose:
      return QStringLiteral("S&chließen");
  }
  return {};
}

namespace {

QMessageBox::Icon IconOf(TMsgDlgType type) {
  switch (type) {
    case mtWarning:
      return QMessageBox::Warning;
    case mtError:
      return QMessageBox::Critical;
    case mtInformation:
      return QMessageBox::Information;
    case mtConfirmation:
      return QMessageBox::Question;
    case mtCustom:
      break;
  }
  return QMessageBox::NoIcon;
}

// The program writes "\r" and "\r\n" for line breaks.
QString DisplayText(QString text) {
  // The pair must be replaced before a lone "\r", or each "\r\n" would turn into two line breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  return text;
}

// Esc answers as Cancel would, else as No; a box with one button closes with it.
TMsgDlgBtn EscapeButton(const TMessageRequest& request) {
  // The candidates are checked in this fixed order, so a box with both Cancel and No escapes as
  // Cancel; with none of them, a one-button box escapes with that button and any other box with
  // the default button.
  for (const TMsgDlgBtn candidate : {mbCancel, mbAbort, mbNo, mbClose})
    if (request.buttons.Contains(candidate)) return candidate;
  const auto buttons = request.buttons.InOrder();
  return buttons.size() == 1 ? buttons.front() : request.defaultButton;
}

}  // namespace

TModalResult QtMessageService::Ask(const TMessageRequest& request) {
  QMessageBox box(IconOf(request.type), request.title.isEmpty() ? DialogCaption(request.type) : request.title,
                  DisplayText(request.text), QMessageBox::NoButton, QApplication::activeWindow());
  // Action roles keep the buttons in the order asked for on every desktop.
  std::map<QAbstractButton*, TMsgDlgBtn> results;
  for (const TMsgDlgBtn button : request.buttons.InOrder()) {
    QPushButton* pushButton = box.addButton(ButtonCaption(button), QMessageBox::ActionRole);
    results[pushButton] = button;
    if (button == request.defaultButton) box.setDefaultButton(pushButton);
    if (button == EscapeButton(request)) box.setEscapeButton(pushButton);
  }
  box.exec();
  // A box closed without a button, for example by its window's close control, has no clicked
  // button in the map, and so it answers as the escape button would.
  const auto clicked = results.find(box.clickedButton());
  return clicked == results.end() ? ModalResultOf(EscapeButton(request)) : ModalResultOf(clicked->second);
}

void QtMessageService::PlaySound(TSound) { QApplication::beep(); }

}  // namespace ui
