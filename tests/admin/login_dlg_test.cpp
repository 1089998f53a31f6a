// The sign-in dialog: tries, administrator mode, the one-time service sign-in.
#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "admin/login_dlg.h"
#include "admin/password_field.h"
#include "service/service_code.h"
#include "modal_driver.h"
#include "ui/edits.h"
#include "support/scripted_message_service.h"
#include "support/named_child.h"

using namespace admin;
using test_support::NamedChild;

namespace {

// Any fixed key works here. Expected codes are computed from it with service::ServiceCode, so
// dialog and test agree.
const QByteArray kKey = "support-key-for-tests";

enum class Trigger { OkButton, EnterKey };

// Enters the password and submits it by the OK button or by Return in the password field, the two
// ways the data rows compare.
void TryPassword(TQVLoginDlg& dialog, const QString& password, Trigger trigger) {
  NamedChild<ui::TQVEdit>(dialog, "edPasswd")->setText(password);
  if (trigger == Trigger::OkButton)
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("bbLogin")), Qt::LeftButton);
  else
    QTest::keyClick(NamedChild<ui::TQVEdit>(dialog, "edPasswd"), Qt::Key_Return);
}

// A check that accepts one password and counts its calls.
struct CountingCheck {
  explicit CountingCheck(QString acceptedPassword = {}) : accepted(std::move(acceptedPassword)) {}
  QString accepted;
  int calls = 0;
  QStringList names;
  TLogonProc Proc() {
    return [this](const TLogonData& data, bool& success, bool&) {
      ++calls;
      names << data.Name;
      // Only success is set; the break flag is left as it came.
      success = data.Passwort == accepted;
    };
  }
};

}  // namespace

class LoginDlgTest : public QObject {
  Q_OBJECT

  ui::ScriptedMessageService messages;
  std::unique_ptr<ui::ScopedMessageService> scope;

 private slots:
  // Each test gets a fresh scripted message service installed for its run, so message counts start
  // at zero.
  void init() {
    messages.Clear();
    scope = std::make_unique<ui::ScopedMessageService>(messages);
  }
  void cleanup() { scope.reset(); }

  void threeFailuresCancel_data() {
    QTest::addColumn<Trigger>("trigger");
    QTest::newRow("OK") << Trigger::OkButton;
    QTest::newRow("Enter") << Trigger::EnterKey;
  }
  // Three wrong tries end the dialog. It is still open after two and cancelled (ModalResult 2)
  // after the third, with the password in data cleared although it started as "alt".
  void threeFailuresCancel() {
    QFETCH(Trigger, trigger);
    CountingCheck check{QStringLiteral("richtig")};
    bool openAfterTwo = false;
    WhenShown<TQVLoginDlg>([&](TQVLoginDlg& dialog) {
      TryPassword(dialog, QStringLiteral("falsch1"), trigger);
      TryPassword(dialog, QStringLiteral("falsch2"), trigger);
      openAfterTwo = dialog.isVisible();
      TryPassword(dialog, QStringLiteral("falsch3"), trigger);
    });
    TLogonData data{QStringLiteral("alt"), QStringLiteral("alt")};
    // ShowLogonDlg runs modally, so the steps armed with WhenShown run inside it.
    ShowLogonDlg(true, true, data, check.Proc(), std::nullopt);
    QVERIFY(openAfterTwo);
    QCOMPARE(check.calls, 3);
    QCOMPARE(data.ModalResult, 2);
    QVERIFY(data.Passwort.isEmpty());
  }

  void acceptedTryFillsData_data() { threeFailuresCancel_data(); }
  // The name field is disabled and holds "Admin", the name every check call sees. The right second
  // try gives ModalResult 1 with the password passed on.
  void acceptedTryFillsData() {
    QFETCH(Trigger, trigger);
    CountingCheck check{QStringLiteral("geheim")};
    bool nameEnabled = true;
    WhenShown<TQVLoginDlg>([&](TQVLoginDlg& dialog) {
      nameEnabled = NamedChild<ui::TQVEdit>(dialog, "edName")->isEnabled();
      TryPassword(dialog, QStringLiteral("falsch"), trigger);
      TryPassword(dialog, QStringLiteral("geheim"), trigger);
    });
    TLogonData data;
    ShowLogonDlg(true, true, data, check.Proc(), std::nullopt);
    QVERIFY(!nameEnabled);
    QCOMPARE(check.calls, 2);
    QCOMPARE(check.names, QStringList({"Admin", "Admin"}));
    QCOMPARE(data.ModalResult, 1);
    QCOMPARE(data.Name, QStringLiteral("Admin"));
    QCOMPARE(data.Passwort, QStringLiteral("geheim"));
    QVERIFY(!data.ELPass);
  }

  void breakEndsAtOnce() {
    int calls = 0;
    WhenShown<TQVLoginDlg>([&](TQVLoginDlg& dialog) { TryPassword(dialog, "x", Trigger::OkButton); });
    TLogonData data;
    ShowLogonDlg(
        false, false, data, [&](const TLogonData&, bool&, bool& brk) { ++calls, brk = true; }, std::nullopt);
    QCOMPARE(calls, 1);
    QCOMPARE(data.ModalResult, 2);
  }

  // Only the code for the number behind the shown name admits, and once
  // one-time mode is on the caller's check is out of the game.
  void oneTimeCode_data() {
    QTest::addColumn<int>("numberOffset");
    QTest::addColumn<bool>("lowerCase");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("right code") << 0 << false << true;
    QTest::newRow("right code, lower case") << 0 << true << true;
    QTest::newRow("code of the previous name") << -1 << false << false;
    QTest::newRow("code of the next name") << 1 << false << false;
  }
  void oneTimeCode() {
    QFETCH(int, numberOffset);
    QFETCH(bool, lowerCase);
    QFETCH(bool, accepted);
    CountingCheck check{QStringLiteral("geheim")};
    QString shownName;
    qint64 number = 0;
    WhenShown<TQVLoginDlg>([&](TQVLoginDlg& dialog) {
      QVERIFY(NamedChild<QAction>(dialog, "acEinmalLogin")->isEnabled());
      NamedChild<QAction>(dialog, "acEinmalLogin")->trigger();
      // DT() is the one-time number behind the shown name. The test computes the code for it, or
      // for its neighbours at offsets of -1 and +1, which must fail.
      number = dialog.DT();
      shownName = dialog.NameText();
      QVERIFY(!NamedChild<ui::TQVEdit>(dialog, "edName")->isEnabled());
      QString code = service::ServiceCode(kKey, number + numberOffset);
      if (lowerCase) code = code.toLower();
      TryPassword(dialog, code, Trigger::EnterKey);
      // A refused code leaves the dialog open, so it is rejected by hand to let ShowLogonDlg
      // return.
      if (dialog.isVisible()) dialog.reject();
    });
    TLogonData data;
    ShowLogonDlg(true, true, data, check.Proc(), kKey);
    // The caller's check is not called in one-time mode, whatever the outcome.
    QCOMPARE(check.calls, 0);
    QCOMPARE(shownName, service::OneTimeName(number));
    QCOMPARE(shownName.size(), 7);
    QCOMPARE(data.ModalResult, accepted ? 1 : 2);
    QCOMPARE(data.ELPass, accepted);
    // A refused code raises one failure message and an accepted one none.
    QCOMPARE(messages.Requests().size(), accepted ? 0u : 1u);
    if (accepted) {
      // The code does not travel on to the caller.
      QCOMPARE(data.Name, QStringLiteral("**********"));
      QCOMPARE(data.Passwort, QStringLiteral("**********"));
    } else {
      // The failure text uses \r as its line break.
      QCOMPARE(messages.Requests()[0].text,
               QStringLiteral("Die Anmeldung ist fehlgeschlagen.\rÜberprüfen Sie Benutzername und Passwort."));
    }
  }

  void oneTimeFailuresCountAsTries() {
    WhenShown<TQVLoginDlg>([&](TQVLoginDlg& dialog) {
      dialog.StartOneTimeLogin();
      // Each wrong code counts as one of the three tries and brings its own message.
      for (int i = 0; i < 3; ++i) TryPassword(dialog, QStringLiteral("0000000000"), Trigger::OkButton);
    });
    TLogonData data;
    ShowLogonDlg(true, true, data, CountingCheck{}.Proc(), kKey);
    QCOMPARE(data.ModalResult, 2);
    QVERIFY(!data.ELPass);
    QCOMPARE(messages.Requests().size(), 3u);
  }

  // Without a key the menu item stays off and StartOneTimeLogin leaves the number at 0, though the
  // custom context menu is still set up as asked.
  void withoutKeyOneTimeIsDisabled() {
    TQVLoginDlg dialog(std::nullopt);
    dialog.SetOneTimeMenu(true);
    QVERIFY(!NamedChild<QAction>(dialog, "acEinmalLogin")->isEnabled());
    dialog.StartOneTimeLogin();
    QCOMPARE(dialog.DT(), 0);
    QCOMPARE(dialog.contextMenuPolicy(), Qt::CustomContextMenu);
  }

  void oneTimeMenuOnlyWhenAsked() {
    TQVLoginDlg dialog(kKey);
    dialog.SetOneTimeMenu(false);
    // With false the dialog keeps no custom context menu, even with a key.
    QVERIFY(dialog.contextMenuPolicy() != Qt::CustomContextMenu);
  }

  // The focus starts in "Passwort", the name field takes nothing, and Enter
  // on an empty password keeps the dialog open with a hint.
  void askNewPasswordStartsInThePasswordField() {
    QWidget* focus = nullptr;
    bool nameEnabled = true;
    QString caption;
    bool openAfterEmpty = false;
    WhenShown<TQVLoginDlg>([&](TQVLoginDlg& dialog) {
      focus = dialog.focusWidget();
      nameEnabled = NamedChild<ui::TQVEdit>(dialog, "edName")->isEnabled();
      caption = dialog.windowTitle();
      // Return on the empty password must keep the dialog open and raise the one hint counted
      // below.
      QTest::keyClick(focus, Qt::Key_Return);
      openAfterEmpty = dialog.isVisible();
      QTest::keyClicks(dialog.focusWidget(), QStringLiteral("Neu-Passwort"));
      QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    });
    // Starts from filled data. Afterwards only the new password is kept, the name is empty and
    // ELPass is false.
    TLogonData data{QStringLiteral("alt"), QStringLiteral("alt"), true, true};
    // Opens the dialog titled "Passwort ändern" with the focus in the password field.
    AskNewPassword(data);
    QCOMPARE(caption, QStringLiteral("Passwort ändern"));
    QVERIFY(focus != nullptr);
    QCOMPARE(focus->objectName(), QStringLiteral("edPasswd"));
    QVERIFY(!nameEnabled);
    QVERIFY(openAfterEmpty);
    QCOMPARE(messages.Requests().size(), std::size_t{1});
    QCOMPARE(data.ModalResult, 1);
    QCOMPARE(data.Passwort, QStringLiteral("Neu-Passwort"));
    QVERIFY(data.Name.isEmpty());
    QVERIFY(!data.ELPass);
  }

  void askNewPasswordCancelled() {
    WhenShown<TQVLoginDlg>([&](TQVLoginDlg& dialog) {
      NamedChild<ui::TQVEdit>(dialog, "edPasswd")->setText(QStringLiteral("egal"));
      // Escape cancels, and the text typed before is not passed on.
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    TLogonData data;
    AskNewPassword(data);
    QCOMPARE(data.ModalResult, 2);
    QVERIFY(data.Passwort.isEmpty());
  }

  // Holding the eye shows the text; the caret stays where it was.
  void revealWhileHeld() {
    TQVLoginDlg dialog(std::nullopt);
    dialog.show();
    NamedChild<ui::TQVEdit>(dialog, "edPasswd")->setText(QStringLiteral("abcdef"));
    NamedChild<ui::TQVEdit>(dialog, "edPasswd")->setCursorPosition(2);
    auto* eye = dialog.findChild<TRevealImage*>();
    QVERIFY(eye);
    // Pressing the eye switches to Normal echo and releasing it back to Password, with the cursor
    // at 2 both times.
    QTest::mousePress(eye, Qt::LeftButton);
    QCOMPARE(NamedChild<ui::TQVEdit>(dialog, "edPasswd")->echoMode(), QLineEdit::Normal);
    QCOMPARE(NamedChild<ui::TQVEdit>(dialog, "edPasswd")->cursorPosition(), 2);
    QTest::mouseRelease(eye, Qt::LeftButton);
    QCOMPARE(NamedChild<ui::TQVEdit>(dialog, "edPasswd")->echoMode(), QLineEdit::Password);
    QCOMPARE(NamedChild<ui::TQVEdit>(dialog, "edPasswd")->cursorPosition(), 2);
  }

  // The edits' menu acts on the focused edit only, always on its whole text.
  void editMenu() {
    QWidget window;
    auto* edit = new QLineEdit(QStringLiteral("Anna"), &window);
    auto* button = new QPushButton(&window);
    button->move(0, 40);
    // CreateEditMenu is tried on a plain window with a QLineEdit, apart from the sign-in dialog.
    QMenu* menu = CreateEditMenu(&window);
    auto run = [menu](const QString& entry) {
      for (QAction* action : menu->actions())
        if (action->text() == entry) action->trigger();
    };
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    edit->setSelection(1, 2);
    // With two letters selected, Kopieren still copies all of "Anna", and Einfügen replaces the
    // whole text.
    run(QStringLiteral("Kopieren"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Anna"));
    QApplication::clipboard()->setText(QStringLiteral("Bernd"));
    run(QStringLiteral("Einfügen"));
    QCOMPARE(edit->text(), QStringLiteral("Bernd"));
    edit->setText(QStringLiteral("Geheim-ä"));
    // "Decrypt" replaces the text with ScrambledText of it, which differs from the input.
    run(QStringLiteral("Decrypt"));
    QCOMPARE(edit->text(), ScrambledText(QStringLiteral("Geheim-ä")));
    QVERIFY(edit->text() != QStringLiteral("Geheim-ä"));

    // With the focus on the button no edit is targeted, so Einfügen changes nothing.
    button->setFocus();
    run(QStringLiteral("Einfügen"));
    QCOMPARE(edit->text(), ScrambledText(QStringLiteral("Geheim-ä")));
  }

  // The warning shows exactly while Caps Lock is known to be on; where the
  // state cannot be read it goes away again.
  void capsLockWarningHiddenWhenUnknown() {
    TQVLoginDlg dialog(std::nullopt);
    platform::TLockState state = platform::TLockState::On;
    // The state comes from a lambda over the local variable, so each loop step changes it and
    // updateActions reads it again.
    dialog.SetCapsLockSource([&state] { return state; });
    dialog.show();
    // Unknown must hide the warning even right after On showed it.
    for (const auto& [given, shown] :
         {std::pair{platform::TLockState::On, true}, std::pair{platform::TLockState::Unknown, false},
          std::pair{platform::TLockState::On, true}, std::pair{platform::TLockState::Off, false}}) {
      state = given;
      dialog.updateActions();
      QCOMPARE(NamedChild<QLabel>(dialog, "lFST")->isVisible(), shown);
    }
  }
};

QTEST_MAIN(LoginDlgTest)
#include "login_dlg_test.moc"
