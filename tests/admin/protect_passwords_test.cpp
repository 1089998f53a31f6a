// Protected passwords through the real window: switching on after the
// question, and a changed password hashed once, when it is applied.
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "main_form_fixture.h"
#include "rights/password_hash.h"
#include "rights/password_protection.h"

namespace {

// Passed both to ProtectPasswords and to the form's SetPasswordIterations, so the second test can
// check that an applied hash records exactly this count.
constexpr std::uint32_t kFewIterations = 1000;  // the count is not what these tests test

// The standard users (administrator password "adm") and user 3 "berta" with password "b".
rights::TRechteDatei CreateFileWithBerta(MainFormFixture& f, bool protect) {
  // CreateFile gives the standard users; Berta is added after them, which is why the tests find
  // her as user 3 in ItemByID(3) and row 3 of lvUser.
  rights::TRechteDatei file = f.CreateFile();
  rights::TFIUser berta;
  berta.Bez = "Berta";
  berta.Login = "berta";
  berta.Passwd = "b";
  file.UserList().AddItem(std::move(berta));
  // Protection runs before Write, so the file on disk already holds hashes when the window signs
  // in.
  if (protect) rights::ProtectPasswords(file, kFewIterations);
  file.Write();
  return file;
}

// Sets a new password for the selected user and applies it.
void ApplyNewPassword(MainFormFixture& f, const QString& password) {
  // This is what the scripted AskNewPassword hands back; an empty string would count as cancelling
  // the dialog.
  f.fDialogs->newPassword = password;
  // bbPWChg only enters the new password; the separate click on bbUsOK applies it, and applying is
  // when the second test expects the hash to appear.
  QTest::mouseClick(f.Child<QPushButton>("bbPWChg"), Qt::LeftButton);
  f.Idle();
  QTest::mouseClick(f.Child<QPushButton>("bbUsOK"), Qt::LeftButton);
}

}  // namespace

class ProtectPasswordsTest : public QObject {
  Q_OBJECT
 private slots:
  void switchingOnAsksThenHashesEveryPassword();
  void aChangedPasswordIsHashedOnceWhenApplied();
  void aNewPasswordThatLooksLikeAHashIsRefused();
};

void ProtectPasswordsTest::switchingOnAsksThenHashesEveryPassword() {
  MainFormFixture f;
  CreateFileWithBerta(f, false);
  admin::TMainForm& form = f.StartAsAdmin();
  form.SetPasswordIterations(kFewIterations);
  QAction* protect = f.Action("acProtectPasswords");
  QVERIFY(protect != nullptr);
  QCOMPARE(protect->text(), QStringLiteral("&Passwörter geschützt speichern …"));

  // Answering No first shows that declining leaves the file both unprotected and unmodified.
  f.fMessages.Answer(ui::mrNo);
  protect->trigger();
  const ui::TMessageRequest asked = f.Questions().back();
  QVERIFY(asked.text.contains(QStringLiteral("nicht rückgängig")));
  QVERIFY(asked.text.contains(QStringLiteral("ältere Rechtebibliothek")));
  // No is the default button, so pressing Enter on this question changes nothing.
  QCOMPARE(asked.defaultButton, ui::mbNo);
  QVERIFY(!rights::PasswordsProtected(*form.RechteDatei()));
  QVERIFY(!form.Modifyed());

  f.fMessages.Answer(ui::mrYes);
  protect->trigger();
  // Switching on only marks the form modified; the file on disk changes once acSave runs.
  QVERIFY(form.Modifyed());
  f.Action("acSave")->trigger();
  const rights::TRechteDatei back = f.ReadBack();
  QVERIFY(rights::PasswordsProtected(back));
  // Every user must hold a parseable hash, the standard users as well as Berta.
  for (const auto& user : back.UserList()) QVERIFY(rights::ParsePasswordHash(user.Passwd).has_value());
  // UserLogin returns the user's ID on success and -1 on failure, so both old passwords still work
  // against their hashes.
  QCOMPARE(back.UserLogin("admin", "adm"), 1);
  QCOMPARE(back.UserLogin("berta", "b"), 3);

  const std::size_t asksBefore = f.Questions().size();
  // The notice that protection is already on is recorded as one more request, so the count grows
  // by exactly one.
  protect->trigger();  // already on: said so, nothing asked
  QCOMPARE(f.Questions().size(), asksBefore + 1);
  QCOMPARE(f.Questions().back().text, QStringLiteral("Die Passwörter werden bereits geschützt gespeichert."));
}

void ProtectPasswordsTest::aChangedPasswordIsHashedOnceWhenApplied() {
  MainFormFixture f;
  CreateFileWithBerta(f, true);
  admin::TMainForm& form = f.StartAsAdmin();  // signs in against the hash
  f.SelectRow("lvUser", 3);
  ApplyNewPassword(f, QStringLiteral("neu"));
  // Read straight after applying, before any save, so the later comparison shows whether saving
  // changed it.
  const std::string applied = form.RechteDatei()->UserList().ItemByID(3)->Passwd;
  const auto hash = rights::ParsePasswordHash(applied);
  QVERIFY(hash.has_value());
  QCOMPARE(hash->iterations, kFewIterations);

  f.Action("acSave")->trigger();
  // Saving twice and still comparing equal to the applied string shows that no save hashes an
  // already hashed password again.
  f.Action("acSave")->trigger();
  const rights::TRechteDatei back = f.ReadBack();
  QCOMPARE(back.UserList().ItemByID(3)->Passwd, applied);  // saving does not hash again
  QCOMPARE(back.UserLogin("berta", "neu"), 3);
  // The old password no longer signs in.
  QCOMPARE(back.UserLogin("berta", "b"), -1);
}

void ProtectPasswordsTest::aNewPasswordThatLooksLikeAHashIsRefused() {
  MainFormFixture f;
  // The file is left unprotected here, so the refusal does not depend on protection being switched
  // on.
  CreateFileWithBerta(f, false);
  admin::TMainForm& form = f.StartAsAdmin();
  f.SelectRow("lvUser", 3);
  // This password begins with the prefix that the refusal message names.
  ApplyNewPassword(f, QStringLiteral("$pbkdf2-sha256$1$x$y"));
  QCOMPARE(f.Questions().back().text, QStringLiteral("Ein Passwort darf nicht mit „$pbkdf2-“ beginnen."));
  // A refused password leaves the stored plain "b" untouched.
  QCOMPARE(form.RechteDatei()->UserList().ItemByID(3)->Passwd, std::string("b"));
}

QTEST_MAIN(ProtectPasswordsTest)
#include "protect_passwords_test.moc"
