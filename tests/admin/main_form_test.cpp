// The administration window driven through its widgets and actions, with every
// question and dialog scripted; each scenario reads the written file back.
#include <QCheckBox>
#include <QLabel>
#include <QStyleOptionButton>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <fstream>
#include <iterator>
#include <tuple>

#include "admin/about_box.h"
#include "admin/exit_codes.h"
#include "admin/group_dlg.h"
#include "admin/login_dlg.h"
#include "admin/help_window.h"
#include "admin/right_tree.h"
#include "base/build_version.h"
#include "main_form_fixture.h"
#include "modal_driver.h"
#include "preview_reader.h"
#include "support/accessible_names.h"
#include "support/named_child.h"
#include "rights/history_folder.h"
#include "rights/history_journal.h"
#include "rights/modules.h"
#include "rights/user_rights_list.h"
#include "ui/application_setup.h"
#include "ui/control_scale.h"
#include "ui/edits.h"
#include "ui/list_view.h"
#include "ui/help.h"

using rights::TRechteDatei;
using test_support::NamedChild;

namespace {

// The exact question the window asks when the user panel holds edits that are not yet applied and
// something would leave them. Tests compare the whole text, so the "\r" line break has to match
// character for character.
const QString kApplyUser = QStringLiteral(
    "Sie haben Rechte des aktuellen Benutzers geändert.\rSollen die Änderungen jetzt übernommen werden?");

// The group panel's version of the same question. It is asked, for example, when saving while the
// group name has a pending edit.
const QString kApplyGroup =
    QStringLiteral("Sie haben Rechte der aktuellen Gruppe geändert.\rSollen die Änderungen jetzt übernommen werden?");

// The help window's page, found by its object name.
QTextBrowser* HelpPage() { return NamedChild<QTextBrowser>(*admin::HelpWindow(), "tbHelp"); }

// A linear search. It is used where a scenario only needs one ID to be present, not the whole list
// to be equal.
bool Contains(const rights::IntList& list, std::int32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Users 3 "Berta" (login "berta", password "b") and 4 "Carl", group 1 "Buchhaltung".
void AddStaff(TRechteDatei& file) {
  // CreateFile has already given the standard users IDs 1 and 2, so these two become users 3 and
  // 4. Both get the password "b", and the scenarios select them by these IDs.
  for (const auto& [bez, login] : {std::pair{"Berta", "berta"}, std::pair{"Carl", "carl"}}) {
    rights::TFIUser user;
    user.Bez = bez;
    user.Login = login;
    user.Passwd = "b";
    file.UserList().AddItem(std::move(user));
  }
  // As the first group in the file, this becomes group 1, which the group tree shows as the first
  // child of its top-level node.
  rights::TFIGroup group;
  group.Bez = "Buchhaltung";
  file.GroupList().AddItem(std::move(group));
}

// The staff are added but not written. Callers add their own rights or assignments first and then
// call Write() themselves; without that call the window would start on the standard users only.
TRechteDatei CreateStaffFile(MainFormFixture& f) {
  TRechteDatei file = f.CreateFile();
  AddStaff(file);
  return file;
}

// The user's rights for all clients, as the suite's programs get them.
rights::TUserRightsList Effective(const TRechteDatei& file, std::int32_t userID) {
  // The list is filled in place, and scenarios then ask CanDo(client, right) on it to prove what a
  // suite program would actually be allowed.
  rights::TUserRightsList list;
  file.GetUserRightList(userID, list, false, false, 255);
  return list;
}

}  // namespace

// Each slot builds its own fixture, so every scenario starts on a fresh temporary folder. When the
// fixture goes out of scope, it destroys the window before putting the previous dialog and message
// services back.
class MainFormTest : public QObject {
  Q_OBJECT

 private slots:
  void firstRunWritesTheFileAtOnce();
  void firstRunWithoutPasswordCreatesNothing();
  void everySaveIsRecordedWithTheSignedInAdministrator();
  void signInWithThreeFailuresCloses();
  void userFromTemplateOwnsCopiesOfTheTemplatesRights();
  void membershipsAndEquivalencesAreStoredAtOnce();
  void cancelKeepsEverythingOnSaveCloseAndReload();
  void leavingAClientRowStoresItsEditsForThatClient();
  void applyingAGroupReloadsAMembersTreeWithReceivedMarks();
  void viewFilterAsksFirstAndDisablesModuleBoxes();
  void applyingAnotherUserLeavesItsRightsAlone();
  void deletingClearsThePanelAndEverythingThatReferredToIt();
  void newGroupIsCreatedAndSelectedByApply();
  void newPasswordIsAPendingEditUntilApplied();
  void clientAbove99StoresItsOwnRights();
  void fileChangedByAnotherProgramIsNotOverwrittenUnasked();
  void textTheFileCannotHoldIsRefusedNamingTheField();
  void emptyOrDamagedFileIsNamedAndLeftAlone();
  void failedFirstWriteEndsWithItsCode();
  void enterAndArrowsWalkThroughThePanels();
  void focusStaysInThePanelAfterApply();
  void missingCatalogIsNamed();
  void statusBarHintsFollowThePanelsAlsoEnlarged();
  void titleShowsUnsavedChangesAndRightsOff();
  void renameRefreshesBothListsAndRefusesATakenLogin();
  void administratorPasswordKeepsTheFirstRunRules();
  void popupEntriesFollowTheirActions();
  void groupPanelShowsOnlyWithAGroupNode();
  void discardingOnALostUpdateLeavesNothingToSave();
  void helpOpensThePageOfEachContext();
  void aboutBoxShowsVersionAndLibrary();
  void reportActionsFollowTheSelectionAndOpenThePreview();
  void passwordDialogStartsInThePasswordFieldAndStoresIt();
  // QtTest runs each _data slot first to fill its "user" column, then runs the matching slot once
  // per row: once for the user panel and once for the group panel.
  void yesToTheModuleQuestionStoresTheClientLeft_data();
  void yesToTheModuleQuestionStoresTheClientLeft();
  void noShowsTheStoredValuesAgain_data();
  void noShowsTheStoredValuesAgain();
  void selectionDialogTakesTheHighlightedRow();
  void ctrlEnterAppliesTheShownPanel_data();
  void ctrlEnterAppliesTheShownPanel();
  void groupKeepsPageClientAndSelection();
  void memberPageShowsReceivedRightsWithALegend();
  void everyFocusableControlHasAnAccessibleName();
};

// No rights file exists yet. The scripted answer to the administrator-password question lets
// start-up create the file and sign in user 1 without ever showing the sign-in dialog.
void MainFormTest::firstRunWritesTheFileAtOnce() {
  MainFormFixture f;
  f.fDialogs->admPW = QStringLiteral("geheim");
  admin::TMainForm& form = f.Start();
  QCOMPARE(form.LoggedOnUserID(), 1);
  // On a first run the sign-in dialog is never asked; the new administrator is signed in directly.
  QCOMPARE(f.fDialogs->logonAttempts, 0);
  const TRechteDatei file = f.ReadBack();
  // The freshly written file holds exactly the two standard users, and the administrator's login
  // works with the password given at start-up.
  QCOMPARE(file.UserList().Count(), std::size_t{2});
  QCOMPARE(file.UserLogin("Admin", "geheim"), 1);
  QCOMPARE(f.Child<QTreeWidget>("lvUser")->topLevelItemCount(), 2);
  // The file was written during start-up, so nothing is pending and closing would ask nothing.
  QVERIFY(!form.Modifyed());
}

// admPW is left unset here. The password question is asked once, and without an answer the window
// does not show and no file appears on disk.
void MainFormTest::firstRunWithoutPasswordCreatesNothing() {
  MainFormFixture f;
  admin::TMainForm& form = f.Start();
  QCOMPARE(f.fDialogs->admPWAsked, 1);
  QVERIFY(!form.isVisible());
  QVERIFY(!std::filesystem::exists(f.FileName()));
}

// The window writes the history as every writer does: one entry a write,
// naming the program and the signed-in administrator, with what changed.
void MainFormTest::everySaveIsRecordedWithTheSignedInAdministrator() {
  // A first run followed by one added user and one save produces the two journal entries checked
  // below.
  MainFormFixture f;
  f.fDialogs->admPW = QStringLiteral("geheim");
  f.Start();
  f.Action("acNewUser")->trigger();
  f.Child<QLineEdit>("edUsBez")->setText(QStringLiteral("Dörte"));
  f.Child<QLineEdit>("edLogin")->setText(QStringLiteral("doerte"));
  f.Idle();
  // Clicking apply puts the new user into the in-memory file; only the save that follows writes it
  // and adds the second journal entry.
  QTest::mouseClick(f.Child<QPushButton>("bbUsOK"), Qt::LeftButton);
  f.Action("acSave")->trigger();

  const auto journal = rights::history::ReadJournal(rights::history::THistoryFolder(f.FileName()).Journal());
  QCOMPARE(journal.entries.size(), std::size_t{2});  // the first file, then the save
  // A falsy firstBroken means CheckChain found every entry linked to its predecessor.
  QVERIFY(!rights::history::CheckChain(journal.entries).firstBroken);
  // Both entries, including the one written during the first run, name the program and user 1
  // "Admin" as the one signed in.
  for (const auto& entry : journal.entries) {
    QCOMPARE(entry.object.at("program").get<std::string>(), std::string("rightsadmin"));
    QCOMPARE(entry.object.at("signed_in").at("id").get<int>(), 1);
    QCOMPARE(entry.object.at("signed_in").at("login").get<std::string>(), std::string("Admin"));
  }
  // Only the last entry, the save, is required to report the added user among its changes.
  const auto& changes = journal.entries.back().Changes();
  QVERIFY(std::any_of(changes.begin(), changes.end(),
                      [](const nlohmann::json& change) { return change.at("kind") == "user-added"; }));
}

// The file already exists, so start-up goes to sign-in with the four scripted name and password
// pairs.
void MainFormTest::signInWithThreeFailuresCloses() {
  MainFormFixture f;
  f.CreateFile();
  // A fourth try would succeed: the dialog's limit ends the sign-in before it.
  f.fDialogs->logons = {{"Admin", "x"}, {"  ", "adm"}, {"admin", "ADM"}, {"Admin", "adm"}};
  // Each of the first three pairs differs from the good "Admin"/"adm": the password is wrong, the
  // name is blank, or the case is changed. The dialog's limit is reached before the fourth pair is
  // tried.
  admin::TMainForm& form = f.Start();
  QVERIFY(!form.isVisible());
  // -1 means nobody is signed in. The window stays hidden and reports ecSignInFailed as its exit
  // code.
  QCOMPARE(form.LoggedOnUserID(), -1);
  QCOMPARE(form.ExitCode(), int{admin::ecSignInFailed});
  QCOMPARE(f.fDialogs->logonAttempts, admin::kMaxLogonTrys);
  // One error message per failed attempt, so the number of messages equals the number of attempts.
  QCOMPARE(f.Questions().size(), std::size_t{admin::kMaxLogonTrys});
  for (const auto& request : f.Questions()) {
    QCOMPARE(request.text,
             QStringLiteral("Die Anmeldung ist fehlgeschlagen.\rÜberprüfen Sie Benutzernamen und Passwort."));
    QCOMPARE(request.type, ui::mtError);
  }
}

// User 2 is the template. It gets modules "K        " and right 1001 for client 1, special right
// 101, and a membership in group 1.
void MainFormTest::userFromTemplateOwnsCopiesOfTheTemplatesRights() {
  MainFormFixture f;
  TRechteDatei file = CreateStaffFile(f);
  auto& rightsList = file.AssRightList();
  rightsList.UpdateUsGrModules(true, 2, 1, "K        ");
  rightsList.AddUsGrRight(true, 2, 1001, "KIBUTYVWC", 1, true);
  rightsList.AddUsGrRight(true, 2, 101, "         ", 0, true);
  file.AssgnList().AddUs2Grp(2, 1);
  file.Write();

  f.StartAsAdmin();
  // Creating from the template opens the user panel for a new user. Only name and login are typed
  // before apply.
  f.Action("acNewUsfromTemplate")->trigger();
  f.Child<QLineEdit>("edUsBez")->setText(QStringLiteral("Dörte"));
  f.Child<QLineEdit>("edLogin")->setText(QStringLiteral("doerte"));
  f.Idle();
  QVERIFY(f.Child<QPushButton>("bbUsOK")->isEnabled());
  QTest::mouseClick(f.Child<QPushButton>("bbUsOK"), Qt::LeftButton);
  f.Action("acSave")->trigger();

  const TRechteDatei back = f.ReadBack();
  const std::int32_t id = back.UserList().GetIDbyLoginName("doerte");
  // IDs 1 to 4 are taken by the standard users and the staff, so the new user gets ID 5.
  QCOMPARE(id, 5);
  QCOMPARE(QString::fromStdString(back.UserList().ItemByID(id)->Bez), QStringLiteral("Dörte"));
  // A user made from the template must change the password at the first sign-in.
  QVERIFY(back.UserList().ItemByID(id)->PWExpired);
  // The rights and modules are copies held under the new user's own ID. Special right 101 falls in
  // the range 101 to 107 that MakeRange describes.
  QVERIFY(Contains(back.AssRightList().RightIDsFromUsGr(true, id, 1), 1001));
  QCOMPARE(back.AssRightList().ModulesFromUsGr(true, id, 1), std::string("K        "));
  QVERIFY(Contains(back.AssRightList().SpecRightIDsFromUsGr(rights::MakeRange(101, 107), true, id), 101));
  // Group memberships are not copied from the template.
  QVERIFY(back.AssgnList().GroupIDsFromUser(id).empty());
  const rights::TUserRightsList effective = Effective(back, id);
  // The copied right counts for client 1 only; client 2 got nothing from the template.
  QVERIFY(effective.CanDo(1, 1001));
  QVERIFY(!effective.CanDo(2, 1001));
}

// Group 1 holds right 1002. The membership added below must let user 3 use it, as CanDo(2, 1002)
// checks after the save.
void MainFormTest::membershipsAndEquivalencesAreStoredAtOnce() {
  MainFormFixture f;
  TRechteDatei file = CreateStaffFile(f);
  file.AssRightList().AddUsGrRight(false, 1, 1002, "KIBUTYVWC", 2, true);
  file.Write();
  admin::TMainForm& form = f.StartAsAdmin();
  f.SelectRow("lvUser", 3);
  QCOMPARE(form.AktUser()->ID, 3);
  // The scripted selection dialog will return group 1. Idle updates the actions so acUsGrAdd is
  // enabled before it is triggered.
  f.fDialogs->pick = {1};
  f.Idle();
  f.Action("acUsGrAdd")->trigger();
  // The scripted dialog records its request: a list of groups (user false), linked to
  // "lvUSGroups", with nobody left out (toUser 0).
  QCOMPARE(f.fDialogs->selection.user, false);
  QCOMPARE(f.fDialogs->selection.linkName, QStringLiteral("lvUSGroups"));
  QCOMPARE(f.fDialogs->selection.toUser, 0);
  // The membership is stored in the in-memory file at once, not on save, and the file counts as
  // modified.
  QVERIFY(form.RechteDatei()->AssgnList().UserInGroup(3, 1));
  QVERIFY(form.Modifyed());
  QCOMPARE(f.Child<QTreeWidget>("lvUSGroups")->topLevelItemCount(), 1);
  // The group's node in the group tree gains the member as a child without any reload.
  QCOMPARE(f.Child<QTreeWidget>("trGroups")->topLevelItem(0)->child(0)->childCount(), 1);
  f.fDialogs->pick = {4};
  f.Action("acUsEqAdd")->trigger();
  QCOMPARE(f.fDialogs->selection.user, true);
  QCOMPARE(f.fDialogs->selection.linkName, QStringLiteral("lvUsEquals"));
  // For equivalences the request names user 3, so the current user is kept out of the choice.
  QCOMPARE(f.fDialogs->selection.toUser, 3);  // nobody is equivalent to himself
  // After the save nothing is pending. The read-back shows the membership, the equivalence {4} and
  // the group's right reaching the user.
  f.Action("acSave")->trigger();
  QVERIFY(!form.Modifyed());

  const TRechteDatei back = f.ReadBack();
  QVERIFY(back.AssgnList().UserInGroup(3, 1));
  QCOMPARE(back.AssgnList().UserIDsFromUser(3), rights::IntList{4});
  const rights::TUserRightsList effective = Effective(back, 3);
  QVERIFY(effective.CanDo(2, 1002));

  // Removing asks first, No being the default.
  f.SelectRow("lvUSGroups", 1);
  // No answer is queued, so the removal does not happen; the question's default button is No.
  f.Action("acUsGrDel")->trigger();
  QCOMPARE(f.Questions().back().defaultButton, ui::mbNo);
  QVERIFY(form.RechteDatei()->AssgnList().UserInGroup(3, 1));
}

// Each step below answers a question with Cancel or No, and the file's header version proves that
// nothing was written in between.
void MainFormTest::cancelKeepsEverythingOnSaveCloseAndReload() {
  MainFormFixture f;
  TRechteDatei file = CreateStaffFile(f);
  file.Write();
  // Reading the version from disk before the window starts gives the value every later read-back
  // must still show.
  const std::int32_t version = f.ReadBack().RFHeader().Version;
  admin::TMainForm& form = f.StartAsAdmin();
  // Toggling "rights active" modifies the in-memory file, so the window has something to save.
  f.Action("acRightsActive")->trigger();
  auto* groups = f.Child<QTreeWidget>("trGroups");
  groups->setCurrentItem(groups->topLevelItem(0)->child(0));
  QCOMPARE(form.AktGroup()->ID, 1);
  // An unapplied edit in the group panel: save and close must first ask whether to apply it.
  f.Child<QLineEdit>("edGrBez")->setText(QStringLiteral("Buchhaltung Nord"));

  // Answer queues the reply for the next question. Cancel here stops the save at the question
  // about the group edits.
  f.fMessages.Answer(ui::mrCancel);
  f.Action("acSave")->trigger();
  QCOMPARE(f.Questions().back().text, kApplyGroup);
  QCOMPARE(f.Questions().back().defaultButton, ui::mbYes);
  QVERIFY(f.Questions().back().buttons.Contains(ui::mbCancel));
  QCOMPARE(f.ReadBack().RFHeader().Version, version);

  // Two replies are queued in order. No declines to apply the group name, and Cancel then stops
  // the close at the save question. The window stays open, still modified, and the group keeps its
  // old name.
  f.fMessages.Answer(ui::mrNo);  // the edits are not applied
  f.fMessages.Answer(ui::mrCancel);
  QVERIFY(!form.close());
  QVERIFY(form.isVisible());
  QCOMPARE(f.Questions().back().text, QStringLiteral("Sollen die Änderungen gespeichert werden?"));
  QVERIFY(form.Modifyed());
  QCOMPARE(f.ReadBack().RFHeader().Version, version);
  QCOMPARE(form.RechteDatei()->GroupList().ItemByID(1)->Bez, std::string("Buchhaltung"));

  // Reload asks first with No as default. Answering No keeps the in-memory state, so rights stay
  // active and the group stays selected.
  f.fMessages.Answer(ui::mrNo);
  f.Action("acReload")->trigger();
  QCOMPARE(f.Questions().back().defaultButton, ui::mbNo);
  QVERIFY(form.RechteDatei()->RightsActive());
  QVERIFY(form.AktGroup() != nullptr);

  // Yes reloads from disk, where rights were never made active. The group selection is cleared and
  // its panel hidden.
  f.fMessages.Answer(ui::mrYes);
  f.Action("acReload")->trigger();
  QVERIFY(!form.RechteDatei()->RightsActive());
  QVERIFY(form.AktGroup() == nullptr);
  QVERIFY(!f.Child<QWidget>("pGroup")->isVisibleTo(&form));
}

void MainFormTest::clientAbove99StoresItsOwnRights() {
  MainFormFixture f;
  {
    // Two client sections are appended to the copied client list. Section 120 has a number above
    // 99, and section 300 has no NR at all.
    std::ofstream ini(f.SettingsFile("QVMANDANT.INI"), std::ios::app);
    ini << "\r\n[120]\r\nNR=120\r\nName=Hof Hundertzwanzig\r\nLedgerPro=1\r\n"
        << "\r\n[300]\r\nName=Ohne Nummer\r\nLedgerPro=1\r\n";  // no NR: 65535
  }
  TRechteDatei file = CreateStaffFile(f);
  file.Write();
  admin::TMainForm& form = f.StartAsAdmin();
  auto* clients = f.Child<QTreeWidget>("lvUsMand");
  // Client 120 appears as exactly one row, with 120 as its data.
  const auto rows = clients->findItems(QStringLiteral("120"), Qt::MatchExactly);
  QCOMPARE(rows.size(), 1);
  QCOMPARE(rows.first()->data(0, Qt::UserRole).toInt(), 120);
  // The section without a number is listed by name in column 1, but its row cannot be selected.
  const auto invalid = clients->findItems(QStringLiteral("Ohne Nummer"), Qt::MatchExactly, 1);
  QCOMPARE(invalid.size(), 1);
  QVERIFY(!(invalid.first()->flags() & Qt::ItemIsEnabled));

  f.SelectRow("lvUser", 3);
  f.SelectRow("lvUsMand", 120);
  // AktMand is an 8-bit client number, so 120 still fits.
  QCOMPARE(form.AktMand(), std::uint8_t{120});
  // Ticking the module box and running Idle reloads the tree. After that, ChgRight can set right
  // 1001 for this client.
  f.Child<QCheckBox>("cbUsPrLedger")->setChecked(true);
  f.Idle();
  auto* tree = f.Child<admin::TRightTree>("tvUsRights");
  tree->ChgRight(1001, true);
  f.Idle();
  QTest::mouseClick(f.Child<QPushButton>("bbUsOK"), Qt::LeftButton);
  f.Action("acSave")->trigger();

  const TRechteDatei back = f.ReadBack();
  // The right is stored under client 120 alone, and nothing lands under 254.
  QCOMPARE(back.AssRightList().RightIDsFromUsGr(true, 3, 120), rights::IntList{1001});
  QVERIFY(back.AssRightList().RightIDsFromUsGr(true, 3, 254).empty());
  const rights::TUserRightsList effective = Effective(back, 3);
  // Effective rights grant 1001 for client 120 but not for client 12.
  QVERIFY(effective.CanDo(120, 1001));
  QVERIFY(!effective.CanDo(12, 1001));
}

// A second TRechteDatei instance writes the file while the window holds its own copy, just as
// another suite program would.
void MainFormTest::fileChangedByAnotherProgramIsNotOverwrittenUnasked() {
  MainFormFixture f;
  TRechteDatei file = CreateStaffFile(f);
  file.Write();
  admin::TMainForm& form = f.StartAsAdmin();
  f.Action("acRightsActive")->trigger();
  {
    // The other writer changes Berta's password; the window's copy still has "rights active"
    // pending.
    TRechteDatei other = f.ReadBack();  // a suite program changes a password
    other.UserList().ItemByID(3)->Passwd = "neu";
    other.Write();
  }
  f.fMessages.Answer(ui::mrCancel);
  // Saving detects the change and asks, with Cancel as default. Cancel leaves the other program's
  // password on disk and rights still off.
  f.Action("acSave")->trigger();
  const ui::TMessageRequest asked = f.Questions().back();
  QVERIFY(asked.text.startsWith(
      QStringLiteral("Die Rechtedatei wurde seit dem Laden von einem anderen Programm geändert.")));
  QCOMPARE(asked.defaultButton, ui::mbCancel);
  QVERIFY(form.Modifyed());
  QCOMPARE(f.ReadBack().UserLogin("berta", "neu"), 3);
  QVERIFY(!f.ReadBack().RightsActive());

  // Yes overwrites the file with the window's state, which clears Modifyed and turns rights on on
  // disk.
  f.fMessages.Answer(ui::mrYes);
  f.Action("acSave")->trigger();
  QVERIFY(!form.Modifyed());
  QVERIFY(f.ReadBack().RightsActive());

  // Our own write is no change by another program.
  f.Action("acRightsActive")->trigger();
  // After the window's own write, a further save must not treat that write as a change by another
  // program, so no new question appears.
  const std::size_t asksBefore = f.Questions().size();
  f.Action("acSave")->trigger();
  QCOMPARE(f.Questions().size(), asksBefore);
  QVERIFY(!f.ReadBack().RightsActive());
}

// Each case puts text into a field that the file cannot store. The refusal message must start with
// the field's quoted name, and nothing may be stored.
void MainFormTest::textTheFileCannotHoldIsRefusedNamingTheField() {
  MainFormFixture f;
  CreateStaffFile(f).Write();
  admin::TMainForm& form = f.StartAsAdmin();
  struct Case {
    const char* edit;
    QString text;
    QString named;
  };
  // One case uses a character outside what the file holds; the other uses a login 256 characters
  // long.
  const Case cases[] = {
      {"edUsBez", QStringLiteral("Łukasz"), QStringLiteral("„Benutzername“")},
      {"edLogin", QString(256, QLatin1Char('x')), QStringLiteral("„Anmeldename“")},
  };
  for (const Case& c : cases) {
    f.SelectRow("lvUser", 3);
    const std::string nameBefore = form.AktUser()->Bez;
    const std::string loginBefore = form.AktUser()->Login;
    auto* edit = f.Child<QLineEdit>(c.edit);
    // Raising the edit's own length limit lets the long text reach the apply check instead of
    // being cut off by the edit.
    edit->setMaxLength(1000);
    edit->setText(c.text);
    f.Idle();
    QTest::mouseClick(f.Child<QPushButton>("bbUsOK"), Qt::LeftButton);
    // On failure, the actual message text is printed.
    QVERIFY2(f.Questions().back().text.startsWith(c.named), qPrintable(f.Questions().back().text));
    QCOMPARE(form.AktUser()->Bez, nameBefore);
    QCOMPARE(form.AktUser()->Login, loginBefore);
    // The field is put back so the next case starts without a pending edit. The comparison goes
    // through std::string because c.edit is a const char*.
    edit->setText(QString::fromStdString(c.edit == std::string("edUsBez") ? nameBefore : loginBefore));
    f.Idle();
  }
  // The same rule holds for a new group: the unstorable name is refused, and no group is created
  // or selected.
  f.Action("acNewGroup")->trigger();
  f.Child<QLineEdit>("edGrBez")->setText(QStringLiteral("Łódź"));
  f.Idle();
  QTest::mouseClick(f.Child<QPushButton>("bbGrOK"), Qt::LeftButton);
  QVERIFY(f.Questions().back().text.startsWith(QStringLiteral("„Bezeichnung“")));
  QVERIFY(form.AktGroup() == nullptr);
}

// Edits made for client 1 must be stored for client 1 when another client row is chosen, after one
// question.
void MainFormTest::leavingAClientRowStoresItsEditsForThatClient() {
  MainFormFixture f;
  TRechteDatei file = CreateStaffFile(f);
  file.Write();
  admin::TMainForm& form = f.StartAsAdmin();
  f.SelectRow("lvUser", 3);
  f.SelectRow("lvUsMand", 1);
  auto* ledger = f.Child<QCheckBox>("cbUsPrLedger");
  ledger->setChecked(true);
  f.Idle();  // the first click reloads the tree and marks the panel changed, unasked
  QVERIFY(f.Questions().empty());
  QVERIFY(f.Child<QPushButton>("bbUsOK")->isEnabled());
  // A right ticked in the tree, in addition to the module box, so both pending edits have to reach
  // the stored rights.
  f.Child<admin::TRightTree>("tvUsRights")->ChgRight(1001, true);

  // Yes is queued before the row changes, and only one question may be asked for the whole switch.
  f.fMessages.Answer(ui::mrYes);
  f.SelectRow("lvUsMand", 2);
  QCOMPARE(f.Questions().size(), std::size_t{1});
  QCOMPARE(f.Questions().back().text, kApplyUser);
  QCOMPARE(f.Questions().back().defaultButton, ui::mbYes);
  QCOMPARE(form.AktMand(), std::uint8_t{2});
  const auto& stored = form.RechteDatei()->AssRightList();
  // Client 1 holds right 1001 and the ledger module "K        ", while client 2 still holds
  // nothing.
  QCOMPARE(stored.RightIDsFromUsGr(true, 3, 1), rights::IntList{1001});
  QCOMPARE(stored.ModulesFromUsGr(true, 3, 1), std::string("K        "));
  QVERIFY(stored.RightIDsFromUsGr(true, 3, 2).empty());
  // The panel now shows client 2, which has no modules, so the box is unticked.
  QVERIFY(!ledger->isChecked());  // client 2 has no modules
  // The edits are applied to the in-memory file but not saved.
  QVERIFY(form.Modifyed());
}

// User 3 is a member of group 1 and has the ledger module for client 1 of its own, so its tree for
// client 1 can show rights received from the group.
void MainFormTest::applyingAGroupReloadsAMembersTreeWithReceivedMarks() {
  MainFormFixture f;
  TRechteDatei file = CreateStaffFile(f);
  file.AssgnList().AddUs2Grp(3, 1);
  file.AssRightList().UpdateUsGrModules(true, 3, 1, "K        ");
  file.Write();
  admin::TMainForm& form = f.StartAsAdmin();
  f.SelectRow("lvUser", 3);
  auto* groups = f.Child<QTreeWidget>("trGroups");
  groups->setCurrentItem(groups->topLevelItem(0)->child(0));
  f.SelectRow("lvGrMand", 1);
  f.Child<QCheckBox>("cbGrPrLedger")->setChecked(true);
  f.Idle();
  // The group gets right 1001 for client 1 through its tree, which is enabled after the ledger box
  // is ticked.
  f.Child<admin::TRightTree>("tvGrRights")->ChgRight(1001, true);
  f.Idle();
  QTest::mouseClick(f.Child<QPushButton>("bbGrOK"), Qt::LeftButton);
  // Applying a group sets UserRefresh, so the members' rights view is reloaded later, while the
  // group stays selected.
  QVERIFY(form.UserRefresh());
  QCOMPARE(form.AktGroup()->ID, 1);
  f.Action("acSave")->trigger();

  // As the administrator goes on: back to the member, the page "Rechte" (which
  // takes the pending refresh), then the client.
  f.SelectRow("lvUser", 3);
  // Index 2 of the user panel is the page "Rechte". Showing it takes the pending refresh, so
  // UserRefresh is false again.
  f.Child<QTabWidget>("pcUser")->setCurrentIndex(2);
  QVERIFY(!form.UserRefresh());
  f.SelectRow("lvUsMand", 1);
  // State 1 in the member's tree means the right comes only from the group, not from the user's
  // own rights.
  QCOMPARE(f.Child<admin::TRightTree>("tvUsRights")->GetRightState(1001), std::uint8_t{1});  // received only
  const rights::TUserRightsList effective = Effective(f.ReadBack(), 3);
  QVERIFY(effective.CanDo(1, 1001));
}

// A pending function edit, then a change to the view filter: the filter must ask first and, on
// Yes, store the edit.
void MainFormTest::viewFilterAsksFirstAndDisablesModuleBoxes() {
  MainFormFixture f;
  TRechteDatei file = CreateStaffFile(f);
  file.Write();
  admin::TMainForm& form = f.StartAsAdmin();
  f.SelectRow("lvUser", 3);
  f.Child<QLineEdit>("edFunc")->setText(QStringLiteral("Buchhalterin"));
  // Yes is queued, and unticking the ledger box of the view filter triggers the apply question
  // before the filter changes.
  f.fMessages.Answer(ui::mrYes);
  f.Child<QCheckBox>("cbVFLedger")->setChecked(false);
  f.Idle();
  QCOMPARE(f.Questions().size(), std::size_t{1});
  QCOMPARE(f.Questions().back().text, kApplyUser);
  QCOMPARE(form.RechteDatei()->UserList().ItemByID(3)->Func, std::string("Buchhalterin"));
  // With the ledger module filtered out, its boxes in both panels are disabled, while other
  // modules such as open items stay enabled.
  QVERIFY(!f.Child<QCheckBox>("cbUsPrLedger")->isEnabled());
  QVERIFY(!f.Child<QCheckBox>("cbGrPrLedger")->isEnabled());
  QVERIFY(f.Child<QCheckBox>("cbUsPrOpenItems")->isEnabled());
  // The filter string is "KIBUTYVWC" with the ledger's "K" replaced by a blank, the same first
  // letter that ticking the ledger box stores among a client's modules.
  QCOMPARE(f.Child<admin::TRightTree>("tvUsRights")->ViewFilter(), std::string(" IBUTYVWC"));
}

// The tree still shows the previous user's client until a client row is
// selected; applying the next user's name must not store that tree for him.
void MainFormTest::applyingAnotherUserLeavesItsRightsAlone() {
  // User 3 has right 1001 and modules for client 1. Its tree is left on client 1 when user 4 is
  // selected.
  MainFormFixture f;
  TRechteDatei file = CreateStaffFile(f);
  file.AssRightList().UpdateUsGrModules(true, 3, 1, "K        ");
  file.AssRightList().AddUsGrRight(true, 3, 1001, "KIBUTYVWC", 1, true);
  file.Write();
  admin::TMainForm& form = f.StartAsAdmin();
  f.SelectRow("lvUser", 3);
  f.SelectRow("lvUsMand", 1);
  f.SelectRow("lvUser", 4);
  f.Child<QLineEdit>("edUsBez")->setText(QStringLiteral("Carl Berger"));
  f.Idle();
  // Applying only a name change for user 4 must not store the tree still showing user 3's client.
  QTest::mouseClick(f.Child<QPushButton>("bbUsOK"), Qt::LeftButton);
  const auto& stored = form.RechteDatei()->AssRightList();
  QCOMPARE(form.RechteDatei()->UserList().ItemByID(4)->Bez, std::string("Carl Berger"));
  QVERIFY(stored.RightIDsFromUsGr(true, 4, 1).empty());
  // User 4's modules for client 1 equal those for client 2, which nobody touched, so client 1 got
  // no modules from the tree either.
  QCOMPARE(stored.ModulesFromUsGr(true, 4, 1), stored.ModulesFromUsGr(true, 4, 2));
  QCOMPARE(stored.RightIDsFromUsGr(true, 3, 1), rights::IntList{1001});
}

// Berta is a member of group 1 and has user 4 as an equivalent; group 1 holds right 1001 for
// client 1.
void MainFormTest::deletingClearsThePanelAndEverythingThatReferredToIt() {
  MainFormFixture f;
  TRechteDatei file = CreateStaffFile(f);
  file.AssgnList().AddUs2Grp(3, 1);
  file.AssgnList().AddUsEqui(4, 3);
  file.AssRightList().AddUsGrRight(false, 1, 1001, "KIBUTYVWC", 1, true);
  file.Write();
  admin::TMainForm& form = f.StartAsAdmin();
  f.SelectRow("lvUser", 3);
  // Without a queued answer, the deletion question is declined by its default, No, and Berta
  // stays.
  f.Action("acDelUser")->trigger();  // asked, No being the default
  QCOMPARE(f.Questions().back().text, QStringLiteral("Soll der Benutzer „Berta“ gelöscht werden?"));
  QCOMPARE(f.Questions().back().defaultButton, ui::mbNo);
  QVERIFY(form.RechteDatei()->UserList().ItemByID(3) != nullptr);
  f.fMessages.Answer(ui::mrYes);
  f.Action("acDelUser")->trigger();
  // After the Yes, no user is selected, the user panel is hidden, and the list keeps users 1, 2
  // and 4.
  QVERIFY(form.AktUser() == nullptr);
  QVERIFY(!f.Child<QWidget>("pUser")->isVisibleTo(&form));
  QCOMPARE(f.Child<QTreeWidget>("lvUser")->topLevelItemCount(), 3);
  // Berta's node disappears from under group 1 in the group tree at once.
  QCOMPARE(f.Child<QTreeWidget>("trGroups")->topLevelItem(0)->child(0)->childCount(), 0);

  auto* groups = f.Child<QTreeWidget>("trGroups");
  groups->setCurrentItem(groups->topLevelItem(0)->child(0));
  // Deleting the group also asks, and Yes removes it from the tree.
  f.fMessages.Answer(ui::mrYes);
  f.Action("acDelGroup")->trigger();
  QCOMPARE(f.Questions().back().text, QStringLiteral("Soll die Gruppe „Buchhaltung“ gelöscht werden?"));
  QVERIFY(form.AktGroup() == nullptr);
  QCOMPARE(groups->topLevelItem(0)->childCount(), 0);
  QVERIFY(form.Modifyed());
  f.Action("acSave")->trigger();

  const TRechteDatei back = f.ReadBack();
  QVERIFY(back.UserList().ItemByID(3) == nullptr);
  QCOMPARE(back.GroupList().Count(), std::size_t{0});
  // The saved file holds no trace of the deleted user or group: no equivalence for user 4 and no
  // group rights for client 1.
  QVERIFY(back.AssgnList().UserIDsFromUser(4).empty());
  QVERIFY(back.AssRightList().RightIDsFromUsGr(false, 1, 1).empty());

  // The standard users stay, even when the action is triggered for them.
  f.SelectRow("lvUser", 2);
  // User 2 is a standard user. Even with the action triggered directly, it stays in the file.
  f.Action("acDelUser")->trigger();
  QVERIFY(form.RechteDatei()->UserList().ItemByID(2) != nullptr);
}

// A new group exists only once its name is applied. Until then nothing is selected and the rights
// page (tab 1) is hidden.
void MainFormTest::newGroupIsCreatedAndSelectedByApply() {
  MainFormFixture f;
  CreateStaffFile(f).Write();
  admin::TMainForm& form = f.StartAsAdmin();
  f.Action("acNewGroup")->trigger();
  QVERIFY(form.AktGroup() == nullptr);
  QVERIFY(!f.Child<QTabWidget>("pcGroups")->isTabVisible(1));
  f.Child<QLineEdit>("edGrBez")->setText(QStringLiteral("Lohnbüro"));
  f.Idle();
  QTest::mouseClick(f.Child<QPushButton>("bbGrOK"), Qt::LeftButton);
  QVERIFY(form.AktGroup() != nullptr);
  // The staff file's only group is 1, so the applied group becomes 2, is selected, and shows its
  // rights tab.
  QCOMPARE(form.AktGroup()->ID, 2);
  QVERIFY(f.Child<QTabWidget>("pcGroups")->isTabVisible(1));
  // Two users are picked at once. Idle enables acGRUSAdd, now that a group is selected.
  f.fDialogs->pick = {3, 4};
  f.Idle();
  QVERIFY(f.Action("acGRUSAdd")->isEnabled());
  f.Action("acGRUSAdd")->trigger();
  f.Action("acSave")->trigger();
  const TRechteDatei back = f.ReadBack();
  QCOMPARE(QString::fromStdString(back.GroupList().ItemByID(2)->Bez), QStringLiteral("Lohnbüro"));
  // Both members are saved with the group, in the order 3, 4.
  QCOMPARE(back.AssgnList().UserIDsFromGroup(2), (rights::IntList{3, 4}));
}

// A changed password is held as a pending edit of the user panel, and nothing reaches the file
// until apply.
void MainFormTest::newPasswordIsAPendingEditUntilApplied() {
  MainFormFixture f;
  TRechteDatei file = CreateStaffFile(f);
  // The password starts out expired, so the change dialog's effect on the "expired" box can be
  // seen.
  file.UserList().ItemByID(3)->PWExpired = true;
  file.Write();
  f.StartAsAdmin();
  f.SelectRow("lvUser", 3);
  auto* change = f.Child<QPushButton>("bbPWChg");
  auto* apply = f.Child<QPushButton>("bbUsOK");
  f.fDialogs->newPassword = QStringLiteral("neu");
  QTest::mouseClick(change, Qt::LeftButton);
  // Setting a new password unticks "expired" in the panel.
  QVERIFY(!f.Child<QCheckBox>("cbPWExpired")->isChecked());
  f.fDialogs->newPassword.clear();  // a second change, cancelled, drops the first
  QTest::mouseClick(change, Qt::LeftButton);
  // After the cancelled change and the box ticked again, the panel matches the stored user, so
  // apply is disabled.
  f.Child<QCheckBox>("cbPWExpired")->setChecked(true);
  f.Idle();
  QVERIFY(!apply->isEnabled());

  f.fDialogs->newPassword = QStringLiteral("neu");
  QTest::mouseClick(change, Qt::LeftButton);
  f.Idle();
  // A fresh password change makes the panel pending again, and apply then stores the password with
  // "expired" off.
  QVERIFY(apply->isEnabled());
  QTest::mouseClick(apply, Qt::LeftButton);
  f.Action("acSave")->trigger();
  const TRechteDatei back = f.ReadBack();
  QCOMPARE(back.UserLogin("berta", "neu"), 3);
  QVERIFY(!back.UserList().ItemByID(3)->PWExpired);
}

namespace {

// Focuses the field, presses the key and answers where the focus went.
QWidget* FocusAfterKey(QWidget* field, Qt::Key key) {
  // Events are processed after setting the focus so the key goes to a focused field, and after the
  // key so any queued focus move has happened.
  field->setFocus(Qt::OtherFocusReason);
  QCoreApplication::processEvents();
  QTest::keyClick(field, key);
  QCoreApplication::processEvents();
  return QApplication::focusWidget();
}

// Gives a readable name for messages, also when no widget has the focus.
QString NameOf(const QWidget* widget) { return widget ? widget->objectName() : QStringLiteral("(none)"); }

// The user or the group panel's object names, and its holder in the staff file.
struct TPanelNames {
  // The user panel and the group panel differ only in these object names and the holder's ID. This
  // lets one scenario body run for both panels.
  bool user;
  const char* clients;
  const char* moduleBox;
  const char* tree;
  const char* name;
  const char* apply;
  std::int32_t id;
};

// The user panel's name field here is the function edit. Its holder is user 3.
const TPanelNames kUserPanel{true, "lvUsMand", "cbUsPrLedger", "tvUsRights", "edFunc", "bbUsOK", 3};
// The group panel's name field is the group name, and its holder is group 1.
const TPanelNames kGroupPanel{false, "lvGrMand", "cbGrPrLedger", "tvGrRights", "edGrBez", "bbGrOK", 1};

// Shared by every _data slot: two rows, "user" and "group".
void PanelColumn() {
  QTest::addColumn<bool>("user");
  QTest::newRow("user") << true;
  QTest::newRow("group") << false;
}

// Shows the staff file's user 3 or group 1.
void ShowHolder(MainFormFixture& f, const TPanelNames& panel) {
  // Users are selected by ID in their list. Group 1 is the first child of the group tree's
  // top-level node.
  if (panel.user) {
    f.SelectRow("lvUser", panel.id);
    return;
  }
  auto* groups = f.Child<QTreeWidget>("trGroups");
  groups->setCurrentItem(groups->topLevelItem(0)->child(0));
}

}  // namespace

// Enter and Down move on, Up back; Enter reaches the apply button only where
// the field's parent holds it, and then applies.
void MainFormTest::enterAndArrowsWalkThroughThePanels() {
  // The window is made active because key presses and focus moves act only on the active window.
  MainFormFixture f;
  CreateStaffFile(f).Write();
  admin::TMainForm& form = f.StartActiveAsAdmin();
  f.SelectRow("lvUser", 3);
  // "Passwort ändern" cancelled first: it must not keep Enter for itself.
  QTest::mouseClick(f.Child<QPushButton>("bbPWChg"), Qt::LeftButton);
  // The password dialog was asked once and cancelled, since no new password is scripted. After
  // that, the user panel's apply button must be the default again.
  QCOMPARE(f.fDialogs->newPasswordAsked, 1);
  QVERIFY(f.Child<QPushButton>("bbUsOK")->isDefault());
  QVERIFY(!f.Child<QPushButton>("bbGrOK")->isDefault());
  struct TStep {
    const char* field;
    Qt::Key key;
    const char* focus;
  };
  // Each step focuses a field, presses a key, and names the field that must have the focus
  // afterwards. Enter and Down move forward, Up moves back.
  const TStep userSteps[] = {
      {"edUsBez", Qt::Key_Return, "edFunc"},      {"edUsBez", Qt::Key_Down, "edFunc"},
      {"edFunc", Qt::Key_Up, "edUsBez"},          {"cbLocked", Qt::Key_Down, "cbPWExpired"},
      {"cbPWExpired", Qt::Key_Return, "edLogin"}, {"edLogin", Qt::Key_Up, "cbPWExpired"},
      {"cbPWExpired", Qt::Key_Up, "cbLocked"},
  };
  for (const TStep& step : userSteps) {
    // The keyboard-focus flag is cleared before each step, so the check below proves that the key
    // itself set it again.
    form.setAttribute(Qt::WA_KeyboardFocusChange, false);
    QWidget* reached = FocusAfterKey(f.Child(step.field), step.key);
    QCOMPARE(NameOf(reached), QString::fromLatin1(step.focus));
    // A check box reached by a key shows its focus frame.
    QStyleOptionButton option;
    option.initFrom(reached);
    QVERIFY(option.state & QStyle::State_KeyboardFocusChange);
  }
  // Enter in the function field with nothing pending must neither apply nor reopen the password
  // dialog.
  FocusAfterKey(f.Child("edFunc"), Qt::Key_Return);
  QCOMPARE(f.fDialogs->newPasswordAsked, 1);
  QCOMPARE(form.RechteDatei()->UserList().ItemByID(3)->Bez, std::string("Berta"));

  // In the group panel the name's parent holds the apply button: Enter applies
  // a pending edit and moves on without one.
  f.Action("acNewGroup")->trigger();
  // Starting a new group makes the group panel's apply button the default, in place of the user
  // panel's.
  QVERIFY(f.Child<QPushButton>("bbGrOK")->isDefault());
  QVERIFY(!f.Child<QPushButton>("bbUsOK")->isDefault());
  auto* name = f.Child<QLineEdit>("edGrBez");
  name->setFocus(Qt::OtherFocusReason);
  QTest::keyClicks(name, QStringLiteral("Lager"));
  f.Idle();
  // The first Enter applies the typed name, so the staff group and "Lager" make two groups, with
  // "Lager" selected.
  FocusAfterKey(name, Qt::Key_Return);
  QCOMPARE(form.RechteDatei()->GroupList().Count(), std::size_t{2});
  QVERIFY(form.AktGroup() && form.AktGroup()->Bez == "Lager");
  // The second Enter, with nothing pending, only moves the focus on and creates no further group.
  QVERIFY(NameOf(FocusAfterKey(name, Qt::Key_Return)) != QStringLiteral("edGrBez"));
  QCOMPARE(form.RechteDatei()->GroupList().Count(), std::size_t{2});
}

void MainFormTest::focusStaysInThePanelAfterApply() {
  MainFormFixture f;
  CreateStaffFile(f).Write();
  f.StartActiveAsAdmin();
  // Runs the same check for the user panel and the group panel.
  for (const auto& [panel, field, apply] :
       {std::tuple{"pUser", "edFunc", "bbUsOK"}, std::tuple{"pGroup", "edGrBez", "bbGrOK"}}) {
    if (std::string(panel) == "pUser") {
      f.SelectRow("lvUser", 3);
    } else {
      auto* groups = f.Child<QTreeWidget>("trGroups");
      groups->setCurrentItem(groups->topLevelItem(0)->child(0));
    }
    f.Child<QLineEdit>(field)->setText(QStringLiteral("Neu"));
    f.Idle();
    auto* button = f.Child<QPushButton>(apply);
    button->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(button, Qt::Key_Return);
    QCoreApplication::processEvents();
    // After apply nothing is pending, so the button that had the focus is disabled. The focus must
    // move to another control inside the same panel.
    QVERIFY(!button->isEnabled());
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus && f.Child(panel)->isAncestorOf(focus), qPrintable(NameOf(focus)));
  }
}

// The hint under the mouse at each of the nine panels' real centres, before
// and after Ctrl+Alt+Z enlarged the window; the lists' columns grow with it.
void MainFormTest::statusBarHintsFollowThePanelsAlsoEnlarged() {
  // InitApplication runs first, as the program does, so the controls rescale when Ctrl+Alt+Z
  // enlarges the window.
  ui::InitApplication(*qApp);  // as the program does: the controls' rescaling
  MainFormFixture f;
  CreateStaffFile(f).Write();
  admin::TMainForm& form = f.StartActiveAsAdmin();
  f.SelectRow("lvUser", 3);
  f.Child<QTabWidget>("pcUser")->setCurrentIndex(2);
  f.SelectRow("lvUsMand", 1);
  auto* bar = f.Child<QWidget>("sbUserRights");
  const auto checkHints = [&] {
    QCoreApplication::processEvents();
    // Each of the module panels in the status bar is found by its numbered name, from 1 up to
    // ModuleCount. ModuleCaptions is read with the same index.
    for (int k = 1; k <= rights::ModuleCount; ++k) {
      auto* panel = bar->findChild<QWidget*>(QStringLiteral("pnModule%1").arg(k));
      const QPoint centre = panel->rect().center();
      // A synthetic mouse move at the panel's centre, in its own coordinates, is what changes the
      // bar's tooltip.
      QMouseEvent move(QEvent::MouseMove, centre, panel->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
      QApplication::sendEvent(panel, &move);
      QCOMPARE(bar->toolTip(), QString::fromUtf8(rights::ModuleCaptions[k].data()));
    }
  };
  checkHints();
  const int columnBefore = f.Child<QTreeWidget>("lvUsMand")->columnWidth(0);
  // Ctrl+Alt+Z enlarges the window. Afterwards the first module panel measures 45 pixels.
  QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
  QVERIFY(form.IsScaled());
  QCOMPARE(bar->findChild<QWidget*>(QStringLiteral("pnModule1"))->width(), 45);
  // At least by half: the header's minimum section size grows too and may ask for more.
  QVERIFY(f.Child<QTreeWidget>("lvUsMand")->columnWidth(0) >= ui::ScaleValue(columnBefore, 144, 96));
  checkHints();
}

// Without the rights catalog, the window still opens and names the missing file in exactly one
// message. Users can still be selected.
void MainFormTest::missingCatalogIsNamed() {
  MainFormFixture f;
  CreateStaffFile(f).Write();
  std::filesystem::remove(f.SettingsFile("QV_AppRights.csv"));
  admin::TMainForm& form = f.StartAsAdmin();
  QVERIFY(form.isVisible());
  QCOMPARE(f.Questions().size(), std::size_t{1});
  QVERIFY2(f.Questions().back().text.contains(QStringLiteral("QV_AppRights.csv")),
           qPrintable(f.Questions().back().text));
  f.SelectRow("lvUser", 3);
  QVERIFY(form.AktUser() != nullptr);
}

void MainFormTest::titleShowsUnsavedChangesAndRightsOff() {
  MainFormFixture f;
  CreateStaffFile(f).Write();
  admin::TMainForm& form = f.StartAsAdmin();
  f.Idle();
  // Rights are not active in the staff file, and the title says so.
  QCOMPARE(form.windowTitle(), QStringLiteral("Velmora Rechteverwaltung – Rechteverwaltung nicht aktiv"));
  f.Action("acRightsActive")->trigger();
  f.Idle();
  // After toggling, the title shows only the unsaved-changes mark. Saving removes it.
  QCOMPARE(form.windowTitle(), QStringLiteral("Velmora Rechteverwaltung *"));
  f.Action("acSave")->trigger();
  f.Idle();
  QCOMPARE(form.windowTitle(), QStringLiteral("Velmora Rechteverwaltung"));
}

void MainFormTest::emptyOrDamagedFileIsNamedAndLeftAlone() {
  struct TCase {
    const char* name;
    std::string content;
  };
  // An empty file, one shorter than its header, and one whose header text is wrong.
  const TCase cases[] = {
      {"empty", ""},
      {"shorter than its header", std::string(10, 'Q')},
      {"wrong caption", std::string(4096, 'x')},
  };
  for (const TCase& c : cases) {
    MainFormFixture f;
    {
      std::ofstream out(f.FileName(), std::ios::binary);
      out << c.content;
    }
    // Sign-in is scripted but must never be asked: the damaged file ends start-up first.
    f.fDialogs->logons = {{"Admin", "adm"}};
    admin::TMainForm& form = f.Start();
    QVERIFY2(!form.isVisible(), c.name);
    QCOMPARE(form.ExitCode(), int{admin::ecDamagedFile});
    QCOMPARE(f.fDialogs->logonAttempts, 0);
    QCOMPARE(f.fDialogs->admPWAsked, 0);
    QCOMPARE(f.Questions().size(), std::size_t{1});
    QVERIFY2(f.Questions().back().text.contains(QStringLiteral("Die Rechtedatei „")), c.name);
    // The message names the file with native separators, so the expected path is converted the
    // same way.
    QVERIFY2(f.Questions().back().text.contains(QString::fromStdString(f.FileName()).replace('/', QDir::separator())),
             qPrintable(f.Questions().back().text));
    QCOMPARE(f.Questions().back().type, ui::mtError);
    // The file's bytes are exactly what was written; the window left the damaged file alone.
    std::ifstream in(f.FileName(), std::ios::binary);
    QCOMPARE(std::string(std::istreambuf_iterator<char>(in), {}), c.content);
  }
}

// The rights file is a link into a folder that does not exist: the first run
// cannot write it.
void MainFormTest::failedFirstWriteEndsWithItsCode() {
  // The rights file name is a dangling symbolic link, so the first run's write fails. The window
  // closes with ecFirstWriteFailed.
  MainFormFixture f;
  const std::filesystem::path missing = f.fRegistry.Path() / "missing";
  std::filesystem::create_symlink(missing / "QVRights.qxr", f.FileName());
  f.fDialogs->admPW = QStringLiteral("geheim");
  admin::TMainForm& form = f.Start();
  QVERIFY(!form.isVisible());
  QCOMPARE(form.ExitCode(), int{admin::ecFirstWriteFailed});
  QVERIFY2(f.Questions().back().text.contains(QStringLiteral("konnte nicht angelegt werden")),
           qPrintable(f.Questions().back().text));
  // The failed write must not have created the folder that the link points into.
  QVERIFY(!std::filesystem::exists(missing));
}

// Berta is a member of group 1, so her new name has to appear in the user list and under the
// group's node.
void MainFormTest::renameRefreshesBothListsAndRefusesATakenLogin() {
  MainFormFixture f;
  TRechteDatei file = CreateStaffFile(f);
  file.AssgnList().AddUs2Grp(3, 1);
  file.Write();
  admin::TMainForm& form = f.StartAsAdmin();
  f.SelectRow("lvUser", 3);
  f.Child<QLineEdit>("edUsBez")->setText(QStringLiteral("Berta Huber"));
  f.Idle();
  QTest::mouseClick(f.Child<QPushButton>("bbUsOK"), Qt::LeftButton);
  auto* users = f.Child<QTreeWidget>("lvUser");
  QCOMPARE(users->findItems(QStringLiteral("Berta Huber"), Qt::MatchExactly).size(), 1);
  QCOMPARE(users->findItems(QStringLiteral("Berta"), Qt::MatchExactly).size(), 0);
  QCOMPARE(f.Child<QTreeWidget>("trGroups")->topLevelItem(0)->child(0)->child(0)->text(0),
           QStringLiteral("Berta Huber"));

  // Carl may not take Berta's login, in whatever case.
  f.SelectRow("lvUser", 4);
  // Carl's login changed to Berta's in capitals is refused: the check ignores case. His stored
  // login stays "carl".
  f.Child<QLineEdit>("edLogin")->setText(QStringLiteral("BERTA"));
  f.Idle();
  QTest::mouseClick(f.Child<QPushButton>("bbUsOK"), Qt::LeftButton);
  QCOMPARE(f.Questions().back().text,
           QStringLiteral("Dieser Anmeldename wird bereits von einem anderen Benutzer verwendet."));
  QCOMPARE(form.RechteDatei()->UserList().ItemByID(4)->Login, std::string("carl"));
  // Keeping one's own login in another case is no conflict.
  f.Child<QLineEdit>("edLogin")->setText(QStringLiteral("Carl"));
  // Changing only the case of his own login is accepted and stored as typed.
  QTest::mouseClick(f.Child<QPushButton>("bbUsOK"), Qt::LeftButton);
  QCOMPARE(form.RechteDatei()->UserList().ItemByID(4)->Login, std::string("Carl"));
}

// The administrator's password change goes through the same rules as the first run.
void MainFormTest::administratorPasswordKeepsTheFirstRunRules() {
  MainFormFixture f;
  f.CreateFile();
  admin::TMainForm& form = f.StartAsAdmin();
  f.SelectRow("lvUser", 1);
  // The administrator's dialog (rules and repeat field) is asked, not the plain one.
  f.fDialogs->admPW = QStringLiteral("1");
  // For user 1 the administrator-password dialog is asked, not the plain one.
  QTest::mouseClick(f.Child<QPushButton>("bbPWChg"), Qt::LeftButton);
  QCOMPARE(f.fDialogs->admPWAsked, 1);
  QCOMPARE(f.fDialogs->newPasswordAsked, 0);
  f.Idle();
  // The password "1" does not meet the rules, so after apply the old password "adm" still signs in
  // and "1" does not.
  QTest::mouseClick(f.Child<QPushButton>("bbUsOK"), Qt::LeftButton);
  QCOMPARE(form.RechteDatei()->UserLogin("Admin", "1"), -1);
  QCOMPARE(form.RechteDatei()->UserLogin("Admin", "adm"), 1);

  // A password that meets the rules is stored on apply.
  f.fDialogs->admPW = QStringLiteral("Wiesen7Hof");
  QTest::mouseClick(f.Child<QPushButton>("bbPWChg"), Qt::LeftButton);
  f.Idle();
  QTest::mouseClick(f.Child<QPushButton>("bbUsOK"), Qt::LeftButton);
  QCOMPARE(form.RechteDatei()->UserLogin("Admin", "Wiesen7Hof"), 1);
}

// The popup entries of the user list are the actions: disabled for the
// administrator and the template, enabled for everyone else.
void MainFormTest::popupEntriesFollowTheirActions() {
  // The user list's popup entries are the actions themselves, so they follow the actions' enabled
  // state.
  MainFormFixture f;
  CreateStaffFile(f).Write();
  f.StartAsAdmin();
  auto* popup = f.Child<QMenu>("pmUsers");
  // Finds a popup entry by its text; returns null if none matches.
  const auto entry = [popup](const QString& text) {
    for (QAction* action : popup->actions())
      if (action->text() == text) return action;
    return static_cast<QAction*>(nullptr);
  };
  // Users 1 and 2 cannot be deleted, user 3 can. "Neu" is enabled for each of them.
  for (const auto& [id, deletable] : {std::pair{1, false}, std::pair{2, false}, std::pair{3, true}}) {
    f.SelectRow("lvUser", id);
    f.Idle();
    QCOMPARE(f.Action("acDelUser")->isEnabled(), deletable);
    QCOMPARE(entry(QStringLiteral("Löschen"))->isEnabled(), deletable);
    QVERIFY(entry(QStringLiteral("Neu"))->isEnabled());
  }
  // Disabling the action disables the group popup's first entry, which shows that the popup holds
  // the action itself.
  f.Action("acNewGroup")->setEnabled(false);
  QVERIFY(!f.Child<QMenu>("pmGroups")->actions().first()->isEnabled());
}

// The group panel shows only for a group node, not with no selection and not for the top-level
// node.
void MainFormTest::groupPanelShowsOnlyWithAGroupNode() {
  MainFormFixture f;
  CreateStaffFile(f).Write();
  admin::TMainForm& form = f.StartAsAdmin();
  auto* groups = f.Child<QTreeWidget>("trGroups");
  auto* panel = f.Child<QWidget>("pGroup");
  groups->setCurrentItem(groups->topLevelItem(0)->child(0));
  QVERIFY(panel->isVisibleTo(&form));
  groups->setCurrentItem(nullptr);
  QVERIFY(!panel->isVisibleTo(&form));
  groups->setCurrentItem(groups->topLevelItem(0));
  QVERIFY(!panel->isVisibleTo(&form));
}

// No to the lost-update question reloads the file from disk. The window's own edit is gone, and
// nothing is left to save.
void MainFormTest::discardingOnALostUpdateLeavesNothingToSave() {
  MainFormFixture f;
  CreateStaffFile(f).Write();
  admin::TMainForm& form = f.StartAsAdmin();
  f.Action("acRightsActive")->trigger();
  {
    TRechteDatei other = f.ReadBack();
    other.UserList().ItemByID(3)->Passwd = "neu";
    other.Write();
  }
  f.fMessages.Answer(ui::mrNo);
  f.Action("acSave")->trigger();
  QVERIFY(!form.Modifyed());
  QVERIFY(!form.RechteDatei()->RightsActive());  // the own edit is gone with the reload
  const std::size_t asked = f.Questions().size();
  // Close succeeds without a save question.
  QVERIFY(form.close());  // nothing left to save: no question
  QCOMPARE(f.Questions().size(), asked);
}

void MainFormTest::helpOpensThePageOfEachContext() {
  MainFormFixture f;
  CreateStaffFile(f).Write();
  // The help window is installed on the pages folder before the window starts, so acHelp opens it.
  admin::InstallHelpWindow(QStringLiteral(QXR_HELP_PAGES));
  admin::TMainForm& form = f.StartAsAdmin();
  f.Action("acHelp")->trigger();
  QVERIFY(admin::HelpWindow() && admin::HelpWindow()->isVisible());
  // The general help context opens page 1015.
  QVERIFY(HelpPage()->source().toLocalFile().endsWith(QStringLiteral("/1015.html")));
  f.SelectRow("lvUser", 3);
  struct TCase {
    const char* widget;
    int page;  // 0: the user panel's page control is left alone
    int context;
  };
  // Each widget's help context and, where needed, the user panel page it sits on.
  const TCase cases[] = {{"edUsBez", 0, 1005},  {"edLogin", 0, 1005},    {"lvUSGroups", 1, 1030},
                         {"lvUsMand", 2, 1035}, {"tvUsRights", 2, 1040}, {"edGrBez", 0, 1005}};
  for (const TCase& c : cases) {
    // The group name field is shown only with a group selected.
    if (std::string(c.widget) == "edGrBez") {
      auto* groups = f.Child<QTreeWidget>("trGroups");
      groups->setCurrentItem(groups->topLevelItem(0)->child(0));
    } else if (c.page) {
      f.Child<QTabWidget>("pcUser")->setCurrentIndex(c.page);
    }
    QWidget* widget = f.Child<QWidget>(c.widget);
    QCOMPARE(ui::HelpContextOf(widget), c.context);
    // Every context must open its own page, and the page must show text.
    QVERIFY(ui::ShowHelpContext(ui::HelpContextOf(widget)));
    QVERIFY2(HelpPage()->source().toLocalFile().endsWith(QStringLiteral("/%1.html").arg(c.context)), c.widget);
    QVERIFY(!HelpPage()->toPlainText().isEmpty());
  }
  // A folder without the pages says so in the window instead of failing silently.
  admin::InstallHelpWindow(QString::fromStdString(f.fRegistry.Path().string()));
  // Against a folder without pages, showing a context still succeeds, and the window names the
  // missing page file.
  QVERIFY(ui::ShowHelpContext(1015));
  QVERIFY(HelpPage()->toPlainText().contains(QStringLiteral("1015.html")));
  // The help window is pointed back at the real pages.
  admin::InstallHelpWindow(QStringLiteral(QXR_HELP_PAGES));
  (void)form;
}

void MainFormTest::aboutBoxShowsVersionAndLibrary() {
  // VersionText joins the first three numbers with dots, then adds "Build", the fourth number,
  // "vom" and the date text.
  QCOMPARE(admin::VersionText(1, 2, 3, 4, QStringLiteral("05.06.26 7:08")),
           QStringLiteral("1.2.3 Build 4 vom 05.06.26 7:08"));
  const QString text = admin::AboutText();
  QVERIFY2(text.contains(QStringLiteral("Version %1.%2.%3 Build %4 vom ")
                             .arg(base::BuildVersionMajor)
                             .arg(base::BuildVersionMinor)
                             .arg(base::BuildVersionRelease)
                             .arg(base::BuildVersionBuild)),
           qPrintable(text));
  QVERIFY(text.contains(QStringLiteral("Abfragebibliothek: ")));
  const admin::TLibraryInfo library = admin::FindQueryLibrary();
  // Without the query library, the box says it was not found and that the version is unknown.
  // Otherwise it shows the library's path.
  if (library.path.isEmpty())
    QVERIFY(text.contains(QStringLiteral("Abfragebibliothek: nicht gefunden\rVersion unbekannt")));
  else
    QVERIFY(text.contains(library.path));
  QVERIFY(text.contains(QStringLiteral("KByte")));
}

// The report actions for the list and the update check are always enabled. Printing a user's
// rights needs a user and a real client row.
void MainFormTest::reportActionsFollowTheSelectionAndOpenThePreview() {
  MainFormFixture f;
  CreateStaffFile(f).Write();
  f.StartAsAdmin();
  QVERIFY(f.Action("acListe")->isEnabled());
  QVERIFY(f.Action("acInetUpd")->isEnabled());
  QAction* print = f.Action("acPrintUsRights");
  QVERIFY(!print->isEnabled());
  f.SelectRow("lvUser", 3);
  f.SelectRow("lvUsMand", 1);
  QVERIFY(print->isEnabled());
  // Client row 0 holds the general client rights, which have no report.
  f.SelectRow("lvUsMand", 0);  // the general client rights have no report
  QVERIFY(!print->isEnabled());
  f.SelectRow("lvUsMand", 1);
  QVERIFY(print->isEnabled());

  // Printing opens the preview, and its texts must name the user and client 1 as the demo client
  // list calls it.
  const Seen user = OpenAndRead([&] { print->trigger(); });
  QVERIFY(user.opened);
  QVERIFY(user.texts.contains(QStringLiteral("Berta")));
  QVERIFY(user.texts.contains(QStringLiteral("01 Hof Lindenau GbR")));
  const Seen list = OpenAndRead([&] { f.Action("acListe")->trigger(); });
  QCOMPARE(list.title, QStringLiteral("Rechte - Liste"));

  QAction* matrix = f.Action("acRightsMatrix");
  // The matrix action's first associated object is the menu that holds it. Emitting aboutToShow
  // runs the menu's update before the check.
  auto* special = qobject_cast<QMenu*>(matrix->associatedObjects().value(0));
  QVERIFY(special);
  emit special->aboutToShow();
  QVERIFY(matrix->isEnabled());
}

// QTEST_MAIN provides main. The moc include is needed because MainFormTest is declared with
// Q_OBJECT in this file; the slot definitions below it are still part of the class.
QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"

// The real dialog: the focus starts in "Passwort", Enter on nothing is refused,
// the typed password is what the file holds afterwards.
void MainFormTest::passwordDialogStartsInThePasswordFieldAndStoresIt() {
  // This scenario drives the dialog that the program itself shows instead of a scripted one.
  MainFormFixture f;
  CreateStaffFile(f).Write();
  f.StartActiveAsAdmin();
  // Setting no dialog service takes the scripted one out and returns it. It must be put back,
  // because fDialogs points into that object and the fixture's destructor expects it installed.
  auto scripted = admin::SetDialogService(nullptr);
  f.SelectRow("lvUser", 3);
  QString focus;
  // The callback runs on the dialog once it is shown. First it presses Enter on the empty field,
  // then types the password and presses Enter.
  WhenShown<admin::TQVLoginDlg>([&](admin::TQVLoginDlg& dialog) {
    focus = NameOf(dialog.focusWidget());
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    QTest::keyClicks(NamedChild<ui::TQVEdit>(dialog, "edPasswd"), QStringLiteral("Sommer24"));
    QTest::keyClick(NamedChild<ui::TQVEdit>(dialog, "edPasswd"), Qt::Key_Return);
  });
  QTest::mouseClick(f.Child<QPushButton>("bbPWChg"), Qt::LeftButton);
  admin::SetDialogService(std::move(scripted));
  QCOMPARE(focus, QStringLiteral("edPasswd"));
  // The only message is the refusal of the empty password.
  QCOMPARE(f.Questions().size(), std::size_t{1});  // the empty password, refused
  f.Idle();
  QTest::mouseClick(f.Child<QPushButton>("bbUsOK"), Qt::LeftButton);
  f.Action("acSave")->trigger();
  QCOMPARE(f.ReadBack().UserLogin("berta", "Sommer24"), 3);
  // Only the typed password signs Berta in; an empty one does not.
  QCOMPARE(f.ReadBack().UserLogin("berta", ""), -1);
}

void MainFormTest::yesToTheModuleQuestionStoresTheClientLeft_data() { PanelColumn(); }

// A pending tick, then a module of the view filter unticked: one question,
// and "Ja" stores the tick for the client shown.
void MainFormTest::yesToTheModuleQuestionStoresTheClientLeft() {
  // The row name decides whether the user panel or the group panel is tested.
  QFETCH(bool, user);
  const TPanelNames& panel = user ? kUserPanel : kGroupPanel;
  MainFormFixture f;
  CreateStaffFile(f).Write();
  f.StartAsAdmin();
  ShowHolder(f, panel);
  f.SelectRow(panel.clients, 1);
  // The ledger module for client 1 plus right 1001 is the pending tick. Unticking open items in
  // the view filter then asks once, and Yes stores it under client 1.
  f.Child<QCheckBox>(panel.moduleBox)->setChecked(true);
  f.Idle();
  f.Child<admin::TRightTree>(panel.tree)->ChgRight(1001, true);
  f.fMessages.Answer(ui::mrYes);
  f.Child<QCheckBox>("cbVFOpenItems")->setChecked(false);
  f.Idle();
  QCOMPARE(f.Questions().size(), std::size_t{1});
  f.Action("acSave")->trigger();
  QCOMPARE(f.ReadBack().AssRightList().RightIDsFromUsGr(user, panel.id, 1), rights::IntList{1001});
}

void MainFormTest::noShowsTheStoredValuesAgain_data() { PanelColumn(); }

// "Nein" to the question before saving leaves the stored name on screen and nothing pending.
void MainFormTest::noShowsTheStoredValuesAgain() {
  // User 3 gets a stored function, so the user panel's name field shows stored text, just as the
  // group panel's does.
  QFETCH(bool, user);
  const TPanelNames& panel = user ? kUserPanel : kGroupPanel;
  MainFormFixture f;
  TRechteDatei file = CreateStaffFile(f);
  file.UserList().ItemByID(3)->Func = "Buchhalterin";
  file.Write();
  f.StartAsAdmin();
  ShowHolder(f, panel);
  auto* name = f.Child<QLineEdit>(panel.name);
  const QString stored = name->text();
  name->setText(QStringLiteral("nicht gespeichert"));
  f.Idle();
  // No to the apply question on save restores the stored name. Idle then leaves apply disabled.
  f.fMessages.Answer(ui::mrNo);
  f.Action("acSave")->trigger();
  QCOMPARE(name->text(), stored);
  f.Idle();
  QVERIFY(!f.Child<QPushButton>(panel.apply)->isEnabled());
}

// OK with a highlighted row and no tick makes the user a member.
void MainFormTest::selectionDialogTakesTheHighlightedRow() {
  // The group selection dialog is driven for real: a row is highlighted, nothing is ticked, and OK
  // is clicked.
  MainFormFixture f;
  CreateStaffFile(f).Write();
  f.StartAsAdmin();
  auto scripted = admin::SetDialogService(nullptr);
  f.SelectRow("lvUser", 3);
  WhenShown<admin::TQXGroupDlg>([&](admin::TQXGroupDlg& dialog) {
    // The dialog's actions are updated before the row is highlighted and OK is clicked.
    dialog.updateActions();
    dialog.List()->setCurrentItem(dialog.List()->topLevelItem(0));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btOK")), Qt::LeftButton);
  });
  f.Idle();
  f.Action("acUsGrAdd")->trigger();
  admin::SetDialogService(std::move(scripted));
  f.Action("acSave")->trigger();
  // The highlighted group 1 became Berta's membership and was saved.
  QVERIFY(f.ReadBack().AssgnList().UserInGroup(3, 1));
}

void MainFormTest::ctrlEnterAppliesTheShownPanel_data() { PanelColumn(); }

void MainFormTest::ctrlEnterAppliesTheShownPanel() {
  QFETCH(bool, user);
  const TPanelNames& panel = user ? kUserPanel : kGroupPanel;
  MainFormFixture f;
  CreateStaffFile(f).Write();
  admin::TMainForm& form = f.StartActiveAsAdmin();
  ShowHolder(f, panel);
  auto* name = f.Child<QLineEdit>(panel.name);
  name->setFocus(Qt::OtherFocusReason);
  name->setText(QStringLiteral("Lohnbüro"));
  // Ctrl+Enter in the name field applies the panel without a click. The user's function or the
  // group's name is stored.
  QTest::keyClick(name, Qt::Key_Return, Qt::ControlModifier);
  // The group name is read through view() into a std::string so both panels compare the same type.
  const std::string stored = user ? form.RechteDatei()->UserList().ItemByID(3)->Func
                                  : std::string(form.RechteDatei()->GroupList().ItemByID(1)->Bez.view());
  QCOMPARE(QString::fromStdString(stored), QStringLiteral("Lohnbüro"));
  auto* apply = f.Child<QPushButton>(panel.apply);
  // The apply button's tooltip names the shortcut in the platform's own notation, and its text
  // carries the "m" mnemonic.
  QVERIFY(apply->toolTip().contains(QKeySequence(Qt::CTRL | Qt::Key_Return).toString(QKeySequence::NativeText)));
  QVERIFY(apply->text().contains(QStringLiteral("&m")));
}

// After a group apply the page "Rechte" and its client row stay; after adding
// a member the group stays selected, so "Löschen" still acts on it.
void MainFormTest::groupKeepsPageClientAndSelection() {
  MainFormFixture f;
  CreateStaffFile(f).Write();
  admin::TMainForm& form = f.StartAsAdmin();
  ShowHolder(f, kGroupPanel);
  auto* pages = f.Child<QTabWidget>("pcGroups");
  pages->setCurrentIndex(1);
  // Client 2 with the ledger box ticked is applied. The rights page, the client and its row must
  // still be shown afterwards.
  f.SelectRow("lvGrMand", 2);
  f.Child<QCheckBox>("cbGrPrLedger")->setChecked(true);
  f.Idle();
  QTest::mouseClick(f.Child<QPushButton>("bbGrOK"), Qt::LeftButton);
  QCOMPARE(pages->currentIndex(), 1);
  QCOMPARE(form.AktMand(), std::uint8_t{2});
  QCOMPARE(f.Child<QTreeWidget>("lvGrMand")->currentItem()->data(0, Qt::UserRole).toInt(), 2);

  // Back on the members page (0), one member is added. The group must stay selected with the new
  // child under it.
  pages->setCurrentIndex(0);
  f.fDialogs->pick = {3};
  f.Idle();
  f.Action("acGRUSAdd")->trigger();
  auto* groups = f.Child<QTreeWidget>("trGroups");
  QVERIFY(groups->currentItem() == groups->topLevelItem(0)->child(0));
  QCOMPARE(groups->currentItem()->childCount(), 1);
  // Yes to the deletion removes the group that stayed selected, which leaves no groups.
  f.fMessages.Answer(ui::mrYes);
  f.Action("acDelGroup")->trigger();
  QCOMPARE(form.RechteDatei()->GroupList().Count(), std::size_t{0});
}

// A member without modules of its own sees what its group gives it for the
// client, explained by the legend under the tree.
void MainFormTest::memberPageShowsReceivedRightsWithALegend() {
  // Group 1 has the ledger module and right 1001 for client 1. Its member Berta has no modules of
  // her own.
  MainFormFixture f;
  TRechteDatei file = CreateStaffFile(f);
  file.AssgnList().AddUs2Grp(3, 1);
  file.AssRightList().UpdateUsGrModules(false, 1, 1, "K        ");
  file.AssRightList().AddUsGrRight(false, 1, 1001, "KIBUTYVWC", 1, true);
  file.Write();
  f.StartAsAdmin();
  f.SelectRow("lvUser", 3);
  f.Child<QTabWidget>("pcUser")->setCurrentIndex(2);
  f.SelectRow("lvUsMand", 1);
  // Berta's own ledger box stays unticked, while her tree shows right 1001 in state 1, received
  // from the group.
  QVERIFY(!f.Child<QCheckBox>("cbUsPrLedger")->isChecked());
  QCOMPARE(f.Child<admin::TRightTree>("tvUsRights")->GetRightState(1001), std::uint8_t{1});
  auto* legend = f.Child<QLabel>("lbUsRightsLegend");
  QVERIFY(legend && legend->isVisible());
  // The legend under the tree is visible and starts with the colour word that explains the marks.
  QVERIFY(legend->text().startsWith(QStringLiteral("Hellblau")));
  f.Idle();
  // Merely showing received rights is no edit, so apply stays disabled.
  QVERIFY(!f.Child<QPushButton>("bbUsOK")->isEnabled());  // showing is no edit
}

// Every page of both panels, with the trees of a client and of the general
// client rights, as a screen reader meets them.
void MainFormTest::everyFocusableControlHasAnAccessibleName() {
  MainFormFixture f;
  CreateStaffFile(f).Write();
  admin::TMainForm& form = f.StartAsAdmin();
  QStringList missing;
  // Collects every focusable control without an accessible name, tagged with the stage where it
  // was found.
  const auto walk = [&](const char* where) {
    for (const QString& control : test_support::ControlsWithoutAccessibleName(&form))
      missing << QStringLiteral("%1: %2").arg(QString::fromLatin1(where), control);
  };
  walk("start");
  for (const TPanelNames& panel : {kUserPanel, kGroupPanel}) {
    ShowHolder(f, panel);
    auto* pages = f.Child<QTabWidget>(panel.user ? "pcUser" : "pcGroups");
    for (int page = 0; page < pages->count(); ++page) {
      pages->setCurrentIndex(page);
      walk(panel.user ? "user page" : "group page");
    }
    // The rights page is index 2 of the user panel and index 1 of the group panel. Both a client
    // row and row 0, the general client rights, are walked there.
    pages->setCurrentIndex(panel.user ? 2 : 1);
    f.SelectRow(panel.clients, 1);
    walk("client");
    f.SelectRow(panel.clients, 0);
    walk("general client rights");
  }
  // A separate help window is checked on its own, since it is not a child of the main window.
  admin::THelpWindow help(QStringLiteral(QXR_HELP_PAGES));
  for (const QString& control : test_support::ControlsWithoutAccessibleName(&help))
    missing << QStringLiteral("help: %1").arg(control);
  // All missing names are reported together in one failure message.
  QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("\n"))));
}
