/*
 * Fixed-size dialog that asks twice for the administrator password of a new rights file, in masked
 * fields. Overriding done lets OK run the checks first, and any other result closes the dialog
 * unchecked. AskAdmPW runs the dialog modally over the active window and returns the first field's
 * text only after OK.
 */
#include "admin/adm_pw_dlg.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "admin/password_field.h"
#include "admin/stored_fields.h"
#include "rights/admin_password.h"
#include "ui/button.h"
#include "ui/edits.h"
#include "ui/messages.h"

namespace admin {

namespace {

// A label whose text colour comes from a style sheet with a named colour such as "navy".
QLabel* ColouredText(const QString& text, const char* colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
  return label;
}

}  // namespace

TAdmPWDlg::TAdmPWDlg(QWidget* parent) : ui::TQVForm(parent) {
  setObjectName(QStringLiteral("AdmPWDlg"));
  setWindowTitle(QStringLiteral("Administrator"));
  setProperty("HelpContext", 1001);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

  edPW = new ui::TQVEdit(this);
  edPW->setObjectName(QStringLiteral("edPW"));
  edPW2 = new ui::TQVEdit(this);
  edPW2->setObjectName(QStringLiteral("edPW2"));
  MaskWithStars(edPW);
  MaskWithStars(edPW2);

  auto* fields = new QFormLayout;
  fields->setLabelAlignment(Qt::AlignLeft);
  auto* lbPW = new ui::TQVLabel(QStringLiteral("Passwort:"), this);
  lbPW->setBuddy(edPW);
  auto* lbPW2 = new ui::TQVLabel(QStringLiteral("Wiederholung:"), this);
  lbPW2->setBuddy(edPW2);
  fields->addRow(lbPW, edPW);
  fields->addRow(lbPW2, edPW2);

  auto* ok = new ui::TQVButton(ui::bkOK, QStringLiteral("OK"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 10);
  layout->addWidget(ColouredText(QStringLiteral("Geben Sie das Administratorkennwort ein.\n"
                                                "Nur der Administrator kann später Benutzer und Gruppen anlegen\n"
                                                "sowie entsprechende Rechte vergeben oder löschen."),
                                 "navy", this));
  layout->addWidget(ColouredText(QStringLiteral("Das Passwort muß mindestens 6 Zeichen haben.\n"
                                                "Achten Sie auf Groß- bzw. Kleinschreibung."),
                                 "maroon", this));
  layout->addLayout(fields);
  layout->addLayout(buttons);
  // SetFixedSize ties the dialog's size to the layout's size hint, so the window cannot be
  // resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  edPW->setFocus();
}

// The checks run in a fixed order: equal entries, then storable text, then the password rules. The
// first failure shows its message, focuses the field to correct and returns false.
bool TAdmPWDlg::EntriesUsable() {
  if (edPW->text() != edPW2->text()) {
    ui::ShowErrorMessage(QStringLiteral("Die eingegebenen Passworte sind nicht identisch."));
    edPW2->setFocus();
    return false;
  }
  if (!TextStorable("Passwort", edPW->text())) {  // stored altered, it would lock the administrator out
    edPW->setFocus();
    return false;
  }
  // The rules are checked on the text converted to std::string, which is UTF-8.
  if (!rights::ValidAdmPW(edPW->text().toStdString())) {
    ui::ShowErrorMessage(QStringLiteral("Das verwendete Passwort ist ungültig."));
    edPW->setFocus();
    return false;
  }
  return true;
}

void TAdmPWDlg::done(int result) {
  // Only OK is checked. A failed check returns without calling the base, so the dialog stays open
  // with both entries kept.
  if (result == ui::mrOk && !EntriesUsable()) return;
  ui::TQVForm::done(result);
}

QString AskAdmPW() {
  TAdmPWDlg dialog(QApplication::activeWindow());
  // The text is read while the dialog still exists, before it leaves scope.
  return dialog.exec() == ui::mrOk ? dialog.PasswordEdit()->text() : QString();
}

}  // namespace admin
