// The administrator password, selection and domain dialogs.
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "admin/adm_pw_dlg.h"
#include "admin/domain_dlg.h"
#include "admin/group_dlg.h"
#include "admin/login_dlg.h"
#include "modal_driver.h"
#include "support/accessible_names.h"
#include "support/registry_roots.h"
#include "ui/button.h"
#include "ui/edits.h"
#include "ui/list_view.h"
#include "support/scripted_message_service.h"
#include "support/named_child.h"

using namespace admin;
using test_support::NamedChild;

namespace {

// The texts the dialog reports, compared whole against what the message recorder received.
const QString kNotIdentical = QStringLiteral("Die eingegebenen Passworte sind nicht identisch.");
const QString kInvalid = QStringLiteral("Das verwendete Passwort ist ungültig.");

// Users 1 Admin, 2 Vorlage, 3 Anna, 4 Bernd, 5 Carla; groups 1 Buchhaltung,
// 2 Vertrieb (without members), 3 Lager.
std::unique_ptr<rights::TRechteDatei> SampleFile() {
  // The file name is never read; AddItem numbers the records in insertion order, which gives the
  // IDs listed above.
  auto rd = std::make_unique<rights::TRechteDatei>("test.dat");
  for (const char* name : {"Admin", "Vorlage", "Anna", "Bernd", "Carla"}) {
    rights::TFIUser user;
    user.Bez = name;
    rd->UserList().AddItem(std::move(user));
  }
  for (const char* name : {"Buchhaltung", "Vertrieb", "Lager"}) {
    rights::TFIGroup group;
    group.Bez = name;
    rd->GroupList().AddItem(std::move(group));
  }
  return rd;
}

// Whether the test confirms the dialog or closes it by the close box.
void ConfirmColumn() {
  // Used as the data function of every test where either exit has to give the same outcome.
  QTest::addColumn<bool>("confirm");
  QTest::newRow("OK") << true;
  QTest::newRow("close box") << false;
}

QStringList Offered(const ui::TQVListView& list) {
  QStringList captions;
  // Only top-level rows are read, in display order.
  for (int i = 0; i < list.topLevelItemCount(); ++i) captions << list.topLevelItem(i)->text(0);
  return captions;
}

}  // namespace

class SmallDialogsTest : public QObject {
  Q_OBJECT

  ui::ScriptedMessageService messages;
  std::unique_ptr<ui::ScopedMessageService> scope;
  std::unique_ptr<TempRegistryRoots> registry;

 private slots:
  // Each test gets an empty recorder that ScopedMessageService routes messages to for as long as
  // it lives, plus its own temporary registry.
  void init() {
    messages.Clear();
    scope = std::make_unique<ui::ScopedMessageService>(messages);
    registry = std::make_unique<TempRegistryRoots>();
  }
  void cleanup() {
    // The scope is released first, so no message after the test can reach the recorder.
    scope.reset();
    registry.reset();
  }

  // A mismatch is reported before the rules; each failure focuses the field to correct.
  void passwordChecks_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    // Both entries break the rules, yet the mismatch is reported, showing that identity is checked
    // first and focuses edPW2.
    QTest::newRow("mismatch of invalid entries") << "123"
                                                 << "456" << kNotIdentical << "edPW2";
    QTest::newRow("mismatch of valid entries") << "Geheim!1"
                                               << "geheim!1" << kNotIdentical << "edPW2";
    // Rule failures focus the first field, edPW.
    QTest::newRow("too short") << "Ab3$x"
                               << "Ab3$x" << kInvalid << "edPW";
    QTest::newRow("letter run") << "abcdef"
                                << "abcdef" << kInvalid << "edPW";
    QTest::newRow("accepted") << "Geheim!1"
                              << "Geheim!1" << QString() << QString();
  }
  void passwordChecks() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    TAdmPWDlg dialog;
    dialog.setModal(true);  // buttons close modal windows only
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.PasswordEdit()->setText(first);
    NamedChild<ui::TQVEdit>(dialog, "edPW2")->setText(second);
    // The first TQVButton in the dialog is clicked as its confirming button.
    QTest::mouseClick(dialog.findChild<ui::TQVButton*>(), Qt::LeftButton);
    // Lets the click's effects, closing or a message, happen before they are checked.
    QCoreApplication::processEvents();
    if (message.isEmpty()) {
      QVERIFY(!dialog.isVisible());
      QCOMPARE(dialog.result(), int(ui::mrOk));
      // An accepted password raises no message at all.
      QVERIFY(messages.Requests().empty());
      return;
    }
    QVERIFY(dialog.isVisible());
    QCOMPARE(messages.Requests().size(), 1u);
    QCOMPARE(messages.Requests()[0].text, message);
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
  }

  void askAdmPW_data() { ConfirmColumn(); }
  void askAdmPW() {
    QFETCH(bool, confirm);
    // WhenShown acts on the dialog once AskAdmPW shows it modally; AskAdmPW returns only after the
    // dialog has closed.
    WhenShown<TAdmPWDlg>([&](TAdmPWDlg& dialog) {
      // The close box skips the checks: the entries differ here.
      dialog.PasswordEdit()->setText(QStringLiteral("Geheim!1"));
      NamedChild<ui::TQVEdit>(dialog, "edPW2")->setText(confirm ? QStringLiteral("Geheim!1") : QString());
      // Return in the second field confirms the dialog just as the button does.
      if (confirm)
        QTest::keyClick(NamedChild<ui::TQVEdit>(dialog, "edPW2"), Qt::Key_Return);
      else
        dialog.close();
    });
    // The close box yields an empty string, not the typed password.
    QCOMPARE(AskAdmPW(), confirm ? QStringLiteral("Geheim!1") : QString());
    QVERIFY(messages.Requests().empty());
  }

  // The three callers of the selection.
  void selectionOffers_data() {
    QTest::addColumn<bool>("user");
    QTest::addColumn<QList<int>>("listed");
    QTest::addColumn<int>("toUser");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("offered");
    // Users 1 and 2 are never offered, and the listed user 4 is left out, leaving Anna and Carla.
    QTest::newRow("group members") << true << QList<int>{4} << 0 << "Benutzer hinzufügen"
                                   << QStringList{"Anna", "Carla"};
    // Group 3 is already listed, so only Buchhaltung and Vertrieb are offered.
    QTest::newRow("memberships") << false << QList<int>{3} << 0 << "Gruppe(n) hinzufügen"
                                 << QStringList{"Buchhaltung", "Vertrieb"};
    // Both the listed user 5 and the user 3 the equivalence is for are left out.
    QTest::newRow("equivalences") << true << QList<int>{5} << 3 << "Benutzer hinzufügen" << QStringList{"Bernd"};
  }
  void selectionOffers() {
    QFETCH(bool, user);
    QFETCH(QList<int>, listed);
    QFETCH(int, toUser);
    QFETCH(QString, caption);
    QFETCH(QStringList, offered);
    auto rd = SampleFile();
    QTreeWidget link;
    // Link rows carry their record ID in column 0 under Qt::UserRole; the caption "x" is never
    // read.
    for (int id : listed) (new QTreeWidgetItem(&link, {"x"}))->setData(0, Qt::UserRole, id);
    TQXGroupDlg dialog(user, *rd, &link, toUser);
    QVERIFY(Offered(*dialog.List()).isEmpty());  // filled only when idle
    // Calling updateActions directly stands in for the idle moment that fills the list.
    dialog.updateActions();
    QCOMPARE(dialog.windowTitle(), caption);
    QCOMPARE(Offered(*dialog.List()), offered);
  }

  // Ticks win over the highlight; without a tick the highlighted rows count;
  // the close box and "Abbrechen" add nobody.
  void selectionReturnsPickedCopies_data() {
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QList<int>>("highlighted");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<int>>("picked");
    // Rows follow ID order, so ticked rows 0 and 2 give IDs 1 and 3, and the highlighted row 1 is
    // ignored.
    QTest::newRow("ticked") << QList<int>{0, 2} << QList<int>{1} << "btOK" << QList<int>{1, 3};
    // Without ticks, the highlighted row 1 gives ID 2.
    QTest::newRow("highlighted") << QList<int>{} << QList<int>{1} << "btOK" << QList<int>{2};
    QTest::newRow("nothing") << QList<int>{} << QList<int>{} << "btOK" << QList<int>{};
    QTest::newRow("Abbrechen") << QList<int>{0} << QList<int>{1} << "btCancel" << QList<int>{};
    QTest::newRow("close box") << QList<int>{0} << QList<int>{1} << "" << QList<int>{};
  }
  void selectionReturnsPickedCopies() {
    QFETCH(QList<int>, ticked);
    QFETCH(QList<int>, highlighted);
    QFETCH(QString, button);
    QFETCH(QList<int>, picked);
    auto rd = SampleFile();
    WhenShown<TQXGroupDlg>([&](TQXGroupDlg& dialog) {
      dialog.updateActions();
      for (int row : ticked) dialog.List()->topLevelItem(row)->setCheckState(0, Qt::Checked);
      for (int row : highlighted) dialog.List()->setCurrentItem(dialog.List()->topLevelItem(row));
      if (button.isEmpty())
        dialog.close();
      else
        QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    });
    // With user false, the IDs refer to groups, so the returned records carry group captions.
    const auto result = SelectUsGr(false, *rd, nullptr, 0);
    QList<int> ids;
    for (const auto& record : result) ids << record->ID;
    QCOMPARE(ids, picked);
    // Only IDs 1 and 2 come first in these rows, so the expected caption is Buchhaltung or
    // Vertrieb.
    if (!result.empty()) QCOMPARE(result[0]->Bez, std::string(picked[0] == 1 ? "Buchhaltung" : "Vertrieb"));
  }

  // As a screen reader meets them: every control that takes the focus has a name.
  void everyDialogNamesItsControls() {
    auto rd = SampleFile();
    TQVLoginDlg login(std::nullopt);
    TQVLoginDlg newPassword(std::nullopt);
    // The new-password form is a different layout of the same dialog, so it is checked separately.
    newPassword.SetNewPasswordMode();
    TAdmPWDlg admPW;
    TQXGroupDlg users(true, *rd, nullptr, 0);
    users.updateActions();
    TQXGroupDlg groups(false, *rd, nullptr, 0);
    groups.updateActions();
    TfmDomain domain;
    for (QWidget* dialog : std::initializer_list<QWidget*>{&login, &newPassword, &admPW, &users, &groups, &domain}) {
      const QStringList missing = test_support::ControlsWithoutAccessibleName(dialog);
      // The failure message names the dialog and every control that is missing a name.
      QVERIFY2(missing.isEmpty(), qPrintable(dialog->objectName() + ": " + missing.join(", ")));
    }
  }

  // "Übernehmen" only while something differs from what was loaded.
  void domainApplyOnlyWhileChanged() {
    auto rd = SampleFile();
    rd->SetWinDomain("firma");
    TfmDomain dialog;
    dialog.LoadFrom(*rd);
    dialog.show();
    // Applies one edit, refreshes the actions, and reports whether bbOK is enabled.
    auto enabledAfter = [&](const std::function<void()>& edit) {
      edit();
      dialog.updateActions();
      return NamedChild<ui::TQVButton>(dialog, "bbOK")->isEnabled();
    };
    QVERIFY(!enabledAfter([] {}));
    QVERIFY(enabledAfter([&] { NamedChild<QCheckBox>(dialog, "chkTrust")->setChecked(true); }));
    QVERIFY(!enabledAfter([&] { NamedChild<QCheckBox>(dialog, "chkTrust")->setChecked(false); }));
    QVERIFY(enabledAfter([&] { QTest::keyClick(NamedChild<ui::TQVEdit>(dialog, "edDomain"), Qt::Key_X); }));
    // Typing x and then deleting it gives "firma" again and switches bbOK off, so the check
    // compares against the loaded values rather than remembering that an edit happened.
    QVERIFY(!enabledAfter([&] { QTest::keyClick(NamedChild<ui::TQVEdit>(dialog, "edDomain"), Qt::Key_Backspace); }));
  }

  void domainStoredInLowerCase_data() {
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<std::string>("stored");
    QTest::addColumn<bool>("trust");
    // Only a confirmed dialog stores the cut-down lower-case domain and the trust flag.
    QTest::newRow("Übernehmen") << true << std::string("abcdefghijklmnopqrstuvwx") << true;
    // Closing keeps the old domain "alt" and leaves trust off, even though the box was ticked.
    QTest::newRow("Schließen") << false << std::string("alt") << false;
  }
  void domainStoredInLowerCase() {
    QFETCH(bool, confirm);
    QFETCH(std::string, stored);
    QFETCH(bool, trust);
    auto rd = SampleFile();
    rd->SetWinDomain("alt");
    QString shown;
    WhenShown<TfmDomain>([&](TfmDomain& dialog) {
      NamedChild<ui::TQVEdit>(dialog, "edDomain")->clear();
      // Typed in upper case so the test can check that the edit turns it into lower case.
      QTest::keyClicks(NamedChild<ui::TQVEdit>(dialog, "edDomain"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
      shown = NamedChild<ui::TQVEdit>(dialog, "edDomain")->text();
      NamedChild<QCheckBox>(dialog, "chkTrust")->setChecked(true);
      dialog.updateActions();
      const QString button = confirm ? QStringLiteral("Ü&bernehmen") : QStringLiteral("&Schließen");
      // Buttons are found by their full caption, ampersand included.
      for (auto* b : dialog.findChildren<QPushButton*>())
        if (b->text() == button) QTest::mouseClick(b, Qt::LeftButton);
    });
    // EditDomain reports whether the dialog was confirmed.
    QCOMPARE(EditDomain(*rd), confirm);
    QCOMPARE(shown, QStringLiteral("abcdefghijklmnopqrstuvwx"));  // the 24 characters the header keeps
    QCOMPARE(rd->winDomain(), stored);
    QCOMPARE(rd->TrustDomainUser(), trust);
  }
};

QTEST_MAIN(SmallDialogsTest)
#include "small_dialogs_test.moc"
