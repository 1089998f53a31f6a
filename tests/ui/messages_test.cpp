/*
 * Tests the message functions against a ScriptedMessageService, which the ScopedMessageService
 * member installs for the whole test object, and the Qt message service against real QMessageBox
 * instances. Scripted tests read back the recorded requests and sounds; init clears them before
 * each slot. AskQt queues a zero timer before asking, so the inspection runs inside the box's own
 * modal loop and then closes it.
 */
#include "ui/messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

#include "ui/abort.h"
#include "ui/action_guard.h"
#include "ui/qt_message_service.h"
#include "support/scripted_message_service.h"

using namespace ui;

namespace {

// Texts in the order the box lists its buttons.
QStringList ButtonTexts(const QMessageBox& box) {
  QStringList texts;
  for (const QAbstractButton* button : box.buttons()) texts.append(button->text());
  return texts;
}

// Runs `inspect` on the message box the Qt service shows, then `close` on it.
TModalResult AskQt(const TMessageRequest& request, const std::function<void(QMessageBox&)>& inspect,
                   const std::function<void(QMessageBox&)>& close) {
  QTimer::singleShot(0, [&] {
    // The timer fires inside the loop of the shown box, so the active modal widget is that box.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box);
    inspect(*box);
    close(*box);
  });
  QtMessageService service;
  return service.Ask(request);
}

}  // namespace

class MessagesTest : public QObject {
  Q_OBJECT

 private slots:
  // Only requests and sounds are forgotten; answers queued by Answer stay queued.
  void init() { fScripted.Clear(); }

  void QuestionsCarryTextTypeButtonsAndDefault() {
    // Nothing is queued yet, so the default button mbNo decides the result.
    QCOMPARE(ShowMessageDialog("Mitglied entfernen?", mbNo, mtConfirmation, {mbYes, mbNo}, 1005), mrNo);
    fScripted.Answer(mrCancel);
    QCOMPARE(AskYesNoCancel("Änderungen speichern?"), mrCancel);
    QCOMPARE(fScripted.Requests().size(), 2u);
    const TMessageRequest& yesNo = fScripted.Requests().at(0);
    QCOMPARE(yesNo.text, QString("Mitglied entfernen?"));
    QCOMPARE(yesNo.type, mtConfirmation);
    QVERIFY(yesNo.buttons == TMsgDlgButtons({mbYes, mbNo}));
    QCOMPARE(yesNo.defaultButton, mbNo);
    QCOMPARE(yesNo.helpContext, 1005);
    const TMessageRequest& yesNoCancel = fScripted.Requests().at(1);
    // AskYesNoCancel offers three buttons with Yes as default, and questions play no sound.
    QVERIFY(yesNoCancel.buttons == TMsgDlgButtons({mbYes, mbNo, mbCancel}));
    QCOMPARE(yesNoCancel.defaultButton, mbYes);
    QCOMPARE(yesNoCancel.type, mtConfirmation);
    QVERIFY(fScripted.Sounds().empty());
  }

  void NoticesAndErrorsComeWithTheirSounds() {
    ShowInfoMessage("Geben Sie einen Anmeldenamen ein.");
    ShowInfoMessage("Still", "Hinweis", false);
    ShowErrorMessage("Datei fehlt", "Speichern");
    ShowError("Kaputt");
    // Four notices but three sounds: the second info message passes false and stays silent, and
    // both errors play the error sound.
    QCOMPARE(fScripted.Sounds(), (std::vector<TSound>{TSound::Exclamation, TSound::Error, TSound::Error}));
    const auto& requests = fScripted.Requests();
    QCOMPARE(requests.size(), 4u);
    QCOMPARE(requests.at(0).type, mtInformation);
    QCOMPARE(requests.at(1).title, QString("Hinweis"));
    QCOMPARE(requests.at(2).type, mtError);
    QCOMPARE(requests.at(2).title, QString("Speichern"));
    // ShowError leaves the title empty.
    QCOMPARE(requests.at(3).title, QString());
    for (const auto& request : requests) QVERIFY(request.buttons == TMsgDlgButtons({mbOK}));
  }

  void AbortAfterEndsTheOperationWithoutASecondMessage() {
    bool reachedEnd = false;
    // The abort-after flag makes the message throw EAbort once shown, ending the operation before
    // reachedEnd is set; the guard returns false and adds no message of its own.
    QVERIFY(!RunGuarded([&] {
      ShowErrorMessage("Datei fehlt", {}, true, true);
      reachedEnd = true;
    }));
    QVERIFY(!reachedEnd);
    QCOMPARE(fScripted.Requests().size(), 1u);
    // With its flag set, ShowError throws EAbort straight out when not guarded.
    QVERIFY_THROWS_EXCEPTION(EAbort, ShowError("x", true));
  }

  void FailuresOfAnOperationAreShownAsErrors() {
    // Any other exception's text is shown as one error message; a body that throws nothing makes
    // RunGuarded return true.
    QVERIFY(!RunGuarded([] { throw std::runtime_error("Die Datei ist beschädigt."); }));
    QCOMPARE(fScripted.Requests().size(), 1u);
    QCOMPARE(fScripted.Requests().at(0).text, QString("Die Datei ist beschädigt."));
    QCOMPARE(fScripted.Requests().at(0).type, mtError);
    QVERIFY(RunGuarded([] {}));
  }

  void ValidationMessages_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("shownType");  // -1: nothing shown
    QTest::addColumn<bool>("aborts");
    // Kind 0 informs and aborts; kind 2 asks with Cancel and Ignore, where Ignore lets the value
    // pass; kind 1 aborts without a message; quiet suppresses the message and aborts even with
    // Ignore queued.
    QTest::newRow("kind 0") << 0 << false << int(mrCancel) << int(mtInformation) << true;
    QTest::newRow("kind 2, cancel") << 2 << false << int(mrCancel) << int(mtConfirmation) << true;
    QTest::newRow("kind 2, ignore") << 2 << false << int(mrIgnore) << int(mtConfirmation) << false;
    QTest::newRow("kind 1") << 1 << false << int(mrCancel) << -1 << true;
    QTest::newRow("quiet") << 2 << true << int(mrIgnore) << -1 << true;
  }

  void ValidationMessages() {
    QFETCH(int, kind);
    QFETCH(bool, quiet);
    QFETCH(int, answer);
    QFETCH(int, shownType);
    QFETCH(bool, aborts);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* refused = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(refused);
    window.show();
    QApplication::setActiveWindow(&window);
    first->setFocus();
    fScripted.Answer(TModalResult(answer));
    bool aborted = false;
    try {
      ShowValidationMessage(refused, "Der Name fehlt.\r\n", kind, quiet);
    } catch (const EAbort&) {
      aborted = true;
    }
    QCOMPARE(aborted, aborts);
    // An abort moves the focus to the refused field; otherwise it stays on the first one.
    QCOMPARE(first->hasFocus(), !aborts);
    QCOMPARE(refused->hasFocus(), aborts);
    if (shownType < 0) {
      QVERIFY(fScripted.Requests().empty());
      return;
    }
    QCOMPARE(fScripted.Requests().size(), 1u);
    const TMessageRequest& shown = fScripted.Requests().at(0);
    // The trailing CR LF is removed from the shown text.
    QCOMPARE(shown.text, QString("Der Name fehlt."));
    QCOMPARE(int(shown.type), shownType);
    QCOMPARE(shown.defaultButton, mbCancel);
    QVERIFY(shown.buttons == (kind == 2 ? TMsgDlgButtons{mbCancel, mbIgnore} : TMsgDlgButtons{mbCancel}));
  }

  void QtBoxesSpeakGermanAndEnterTakesTheDefault() {
    TMessageRequest request;
    request.text = "Benutzer löschen?\rDas kann nicht rückgängig gemacht werden.";
    request.type = mtConfirmation;
    request.buttons = {mbYes, mbNo};
    request.defaultButton = mbNo;
    const TModalResult result = AskQt(
        request,
        [](QMessageBox& box) {
          QCOMPARE(box.windowTitle(), QString("Bestätigen"));
          QCOMPARE(ButtonTexts(box), (QStringList{"&Ja", "&Nein"}));
          QCOMPARE(box.defaultButton()->text(), QString("&Nein"));
          // The CR in the request appears as a line feed in the box.
          QCOMPARE(box.text(), QString("Benutzer löschen?\nDas kann nicht rückgängig gemacht werden."));
        },
        [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    QCOMPARE(result, mrNo);
  }

  void QtBoxesAnswerEscAsCancel() {
    TMessageRequest request;
    request.type = mtWarning;
    request.buttons = {mbYes, mbNo, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbClose};
    request.defaultButton = mbYes;
    const TModalResult result = AskQt(
        request,
        [](QMessageBox& box) {
          QCOMPARE(box.windowTitle(), QString("Warnung"));
          // Cancel and Abort both read Abbrechen, told apart only by the accelerator.
          QCOMPARE(ButtonTexts(box), (QStringList{"&Ja", "&Nein", "Abbrechen", "&Abbrechen", "&Wiederholen",
                                                  "&Ignorieren", "&Alle", "&Alle Nein", "A&lle Ja", "S&chließen"}));
        },
        [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    // Esc answers mrCancel even though Yes is the default.
    QCOMPARE(result, mrCancel);
  }

  void QtBoxesReturnTheClickedButton() {
    TMessageRequest request;
    request.type = mtError;
    request.buttons = {mbAbort, mbRetry, mbIgnore};
    request.defaultButton = mbRetry;
    const TModalResult result = AskQt(
        request, [](QMessageBox& box) { QCOMPARE(box.windowTitle(), QString("Fehler")); },
        [](QMessageBox& box) { box.buttons().at(2)->click(); });
    QCOMPARE(result, mrIgnore);
  }

 private:
  ScriptedMessageService fScripted;
  // Declared after fScripted, so it is built after and destroyed before the service it installs.
  ScopedMessageService fInstalled{fScripted};
};

QTEST_MAIN(MessagesTest)
#include "messages_test.moc"
