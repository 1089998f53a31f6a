// "Spezial" -> "Passwörter geschützt speichern …": every password of the file
// stored as a salted hash from then on, after a question that says the price.
// The switch is one way: a hash cannot be turned back into the password.
#include <QApplication>

#include "admin/main_form.h"
#include "rights/password_hash.h"
#include "rights/password_protection.h"
#include "ui/messages.h"

namespace admin {

namespace {

const QString kQuestion = QStringLiteral(
    "Sollen die Passwörter ab jetzt geschützt gespeichert werden?\r\r"
    "Die Rechtedatei enthält dann statt der Passwörter nur noch Prüfwerte, aus denen sich die Passwörter nicht "
    "zurückgewinnen lassen. Das kann nicht rückgängig gemacht werden.\r\r"
    "Programme der Suite, die noch eine ältere Rechtebibliothek laden, können danach keine Benutzer mehr anmelden.");
const QString kAlreadyProtected = QStringLiteral("Die Passwörter werden bereits geschützt gespeichert.");

}  // namespace

void TMainForm::ProtectPasswords() {
  if (!Admin() || !fRechteDatei) return;
  if (rights::PasswordsProtected(*fRechteDatei)) {
    ui::ShowInfoMessage(kAlreadyProtected);
    return;
  }
  if (ui::ShowMessageDialog(kQuestion, ui::mbNo, ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes) return;
  // One slow hash per user, on purpose.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  rights::ProtectPasswords(*fRechteDatei, fPasswordIterations);
  QApplication::restoreOverrideCursor();
  MarkChanged();
}

}  // namespace admin
