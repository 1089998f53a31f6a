// The history window driven as the administrator uses it: opened from the
// menu over a file with a short history, filtered, an old version shown
// read-only, and restored after the question.
#include <QComboBox>
#include <QDateEdit>
#include <QTextBrowser>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <functional>

#include "admin/help_window.h"
#include "admin/history_version_view.h"
#include "admin/history_window.h"
#include "main_form_fixture.h"
#include "modal_driver.h"
#include "preview_reader.h"
#include "rights/history_folder.h"
#include "rights/history_journal.h"
#include "rights/history_recorder.h"
#include "rights/writers_lock.h"
#include "support/accessible_names.h"
#include "support/named_child.h"
#include "ui/button.h"

using rights::TRechteDatei;
using test_support::NamedChild;

namespace {

// User 3 "Berta", group 1 "Buchhaltung" with Berta as member, then Berta's
// right for client 5, each written by qxr as its own entry.
void WriteHistory(MainFormFixture& f) {
  // Each write() takes its own writers' lock, so the three changes land as three journal entries,
  // the count the tests below rely on.
  TRechteDatei file = f.CreateFile();
  file.SetHistoryWriter(std::make_shared<const rights::history::TWriterIdentity>(
      rights::history::TWriterIdentity{"qxr", "1.0.0.0", "buero", "BUERO-PC", std::nullopt}));
  const auto write = [&file] {
    const rights::TWritersLock lock(file.FileName());
    file.Write(lock);
  };
  rights::TFIUser user;
  user.Bez = "Berta";
  user.Login = "berta";
  file.UserList().AddItem(std::move(user));
  write();
  rights::TFIGroup group;
  group.Bez = "Buchhaltung";
  file.GroupList().AddItem(std::move(group));
  file.AssgnList().AddUs2Grp(3, 1);
  write();
  file.AssRightList().AddUsGrRight(true, 3, 1, "K        ", 5, true);
  write();
}

// Reads the journal from the history folder of the fixture's file and counts its entries. Used to
// see whether viewing or restoring wrote anything.
std::size_t JournalSize(const MainFormFixture& f) {
  return rights::history::ReadJournal(rights::history::THistoryFolder(f.FileName()).Journal()).entries.size();
}

// Entries are the top-level rows and their change lines are the children, so only children are
// collected.
QStringList ChangeLines(const QTreeWidget* list) {
  QStringList lines;
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    for (int c = 0; c < list->topLevelItem(i)->childCount(); ++c) lines << list->topLevelItem(i)->child(c)->text(0);
  return lines;
}

// The window's list of entries, found by its object name.
QTreeWidget* EntryList(const admin::THistoryWindow& window) { return NamedChild<QTreeWidget>(window, "lvHistory"); }

// A value not in the box (findData gives -1) falls back to the first item instead of clearing the
// box.
void Choose(QComboBox* box, const QVariant& data) { box->setCurrentIndex(std::max(0, box->findData(data))); }

// Selects the entry row that wrote this version.
void SelectVersion(admin::THistoryWindow& window, int version) {
  QTreeWidget* list = EntryList(window);
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (list->topLevelItem(i)->text(3) == QString::number(version)) {
      list->setCurrentItem(list->topLevelItem(i));
      // updateActions is called directly so the buttons follow the new selection before the caller
      // checks them.
      window.updateActions();
      return;
    }
  // QFAIL returns from this helper only. The failure is recorded for the running test, and the
  // caller's later checks still run.
  QFAIL("no entry of that version");
}

// Opens the window from the menu and runs the steps in it; it closes after them, also when a check failed.
void InHistoryWindow(MainFormFixture& f, const std::function<void(admin::THistoryWindow&)>& steps) {
  bool ran = false;
  WhenShown<admin::THistoryWindow>([&](admin::THistoryWindow& window) {
    // The Closer closes the window also when a QVERIFY in steps returns early, so the modal window
    // ends and the trigger below returns.
    struct Closer {
      QWidget& w;
      ~Closer() { w.close(); }
    } closer{window};
    ran = true;
    steps(window);
  });
  f.Action("acHistory")->trigger();
  // Fails when the window never came up, since then the steps did not run.
  QVERIFY(ran);
}

}  // namespace

class HistoryWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void listsTheEntriesAndTheFiltersNarrowThem_data();
  void listsTheEntriesAndTheFiltersNarrowThem();
  void showsAnOldVersionReadOnly();
  void restoresAfterTheQuestion_data();
  void restoresAfterTheQuestion();
  void reportsWhatIsShown();
  void f1OpensTheHistoryHelpPage();
  void aDamagedJournalIsNamedAndLeftAsItIs();
};

// Each row gives a combo box name, the value chosen in it and the expected entry count, with an
// empty name meaning no filter. Berta (user 3) figures in all three entries, group 1 only in the
// second, client 5 only in the third and client 8 in none.
void HistoryWindowTest::listsTheEntriesAndTheFiltersNarrowThem_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<int>("number");
  QTest::addColumn<int>("entries");
  QTest::newRow("no filter") << QString() << 0 << 3;
  QTest::newRow("user Berta") << "cbUser" << 3 << 3;
  QTest::newRow("group Buchhaltung") << "cbGroup" << 1 << 1;
  QTest::newRow("client 5") << "cbClient" << 5 << 1;
  QTest::newRow("client 8") << "cbClient" << 8 << 0;
}

void HistoryWindowTest::listsTheEntriesAndTheFiltersNarrowThem() {
  QFETCH(QString, box);
  QFETCH(int, number);
  QFETCH(int, entries);
  MainFormFixture f;
  WriteHistory(f);
  f.StartAsAdmin();
  InHistoryWindow(f, [&](admin::THistoryWindow& window) {
    // Every control must carry an accessible name; the failure message lists those that do not.
    QVERIFY2(test_support::ControlsWithoutAccessibleName(&window).isEmpty(),
             qPrintable(test_support::ControlsWithoutAccessibleName(&window).join(", ")));
    QTreeWidget* list = EntryList(window);
    QCOMPARE(list->topLevelItemCount(), 3);
    // Row 0 shows the program and "login@machine" from the identity used in WriteHistory.
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("qxr"));
    QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("buero@BUERO-PC"));
    QVERIFY(ChangeLines(list).join('\n').contains(QStringLiteral("„Buchhaltung“")));
    // Choosing in the box refilters the list at once, with no separate apply step.
    if (!box.isEmpty()) Choose(window.findChild<QComboBox*>(box), number);
    QCOMPARE(list->topLevelItemCount(), entries);
    // Every line shown concerns what was chosen.
    if (box == "cbGroup")
      for (const QString& line : ChangeLines(list))
        QVERIFY2(line.contains(QStringLiteral("Buchhaltung")), qPrintable(line));
    // A span after the last entry shows nothing.
    NamedChild<QDateEdit>(window, "deSince")->setDate(QDate::currentDate().addDays(1));
    NamedChild<QDateEdit>(window, "deUntil")->setDate(QDate::currentDate().addDays(2));
    QCOMPARE(list->topLevelItemCount(), 0);
    // With no entries shown the report button is off.
    QVERIFY(!NamedChild<ui::TQVButton>(window, "bbReport")->isEnabled());
  });
}

void HistoryWindowTest::showsAnOldVersionReadOnly() {
  MainFormFixture f;
  WriteHistory(f);
  // Reads the file as written, for its current version number. That number minus 2 is the version
  // of the first of the three entries.
  const TRechteDatei first = [&] {
    TRechteDatei file(f.FileName());
    file.Read(true);
    return file;
  }();
  f.StartAsAdmin();
  InHistoryWindow(f, [&](admin::THistoryWindow& window) {
    // The entry that added Berta: no group yet.
    SelectVersion(window, first.RFHeader().Version - 2);
    QVERIFY(NamedChild<ui::TQVButton>(window, "bbShowVersion")->isEnabled());
    QStringList shown;
    bool editable = false;
    // Armed before ShowVersion, which does not return while the view is up; the view is closed
    // inside so that it does.
    WhenShown<admin::THistoryVersionView>([&](admin::THistoryVersionView& view) {
      QVERIFY(test_support::ControlsWithoutAccessibleName(&view).isEmpty());
      for (QTreeWidgetItemIterator it(NamedChild<QTreeWidget>(view, "tvVersion")); *it; ++it) {
        shown << (*it)->text(0);
        // Records whether any item in the whole tree carries ItemIsEditable.
        editable = editable || ((*it)->flags() & Qt::ItemIsEditable);
      }
      view.close();
    });
    window.ShowVersion();
    QVERIFY(shown.contains(QStringLiteral("3 „Berta“ (Anmeldename berta)")));
    QVERIFY(shown.contains(QStringLiteral("Gruppen (0)")));
    QVERIFY(!editable);
  });
  QCOMPARE(JournalSize(f), std::size_t{3});  // looking changes nothing
}

// unsaved makes a change in the main window first, answer is what the scripted messages reply to
// the question, and restored is the expected outcome. It is false with unsaved changes, because
// the restore is refused before asking.
void HistoryWindowTest::restoresAfterTheQuestion_data() {
  QTest::addColumn<bool>("unsaved");
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("restored");
  QTest::newRow("Ja") << false << int{ui::mrYes} << true;
  QTest::newRow("Nein") << false << int{ui::mrNo} << false;
  QTest::newRow("Ja with unsaved changes") << true << int{ui::mrYes} << false;
}

// Restoring the version before the group came writes a new version without
// it, recorded as a new entry; the main window shows it at once.
void HistoryWindowTest::restoresAfterTheQuestion() {
  QFETCH(bool, unsaved);
  QFETCH(int, answer);
  QFETCH(bool, restored);
  MainFormFixture f;
  WriteHistory(f);
  admin::TMainForm& form = f.StartAsAdmin();
  // The version now on disk. before - 2 is the version the first entry wrote, before the group
  // existed.
  const std::int32_t before = form.RechteDatei()->RFHeader().Version;
  // Toggling this action leaves the main window with an unsaved change.
  if (unsaved) f.Action("acRightsActive")->trigger();
  // Sets the reply the fixture's scripted messages give to the restore question.
  f.fMessages.Answer(static_cast<ui::TModalResult>(answer));
  InHistoryWindow(f, [&](admin::THistoryWindow& window) {
    SelectVersion(window, before - 2);
    QVERIFY(NamedChild<ui::TQVButton>(window, "bbRestore")->isEnabled());
    window.RestoreVersion();
    // A restore adds its own entry to the window's list at once.
    QCOMPARE(EntryList(window)->topLevelItemCount(), restored ? 4 : 3);
  });
  // With unsaved changes it is refused before the question; otherwise asked with "Nein" as default.
  QCOMPARE(f.Questions().size(), std::size_t{1});
  if (!unsaved) {
    QVERIFY(f.Questions().front().text.startsWith(QStringLiteral("Soll der Stand von Version %1").arg(before - 2)));
    QCOMPARE(f.Questions().front().defaultButton, ui::mbNo);
  }
  QCOMPARE(JournalSize(f), std::size_t{restored ? 4u : 3u});
  const TRechteDatei onDisk = f.ReadBack();
  QCOMPARE(onDisk.GroupList().Count(), std::size_t{restored ? 0u : 1u});
  // A restore writes one new version on top, before + 1, and does not go back to the old number.
  QCOMPARE(onDisk.RFHeader().Version, restored ? before + 1 : before);
  // The window shows the file as it is now; edits not yet saved are kept when nothing was restored.
  QCOMPARE(form.RechteDatei()->GroupList().Count(), onDisk.GroupList().Count());
  // The main window's group tree lacks "Buchhaltung" exactly when it was restored away.
  QCOMPARE(f.Child<QTreeWidget>("trGroups")->findItems(QStringLiteral("Buchhaltung"), Qt::MatchRecursive).isEmpty(),
           restored);
  QCOMPARE(form.Modifyed(), unsaved);
  // With unsaved changes, the one question recorded is the refusal that names them.
  if (unsaved) QVERIFY(f.Questions().back().text.contains(QStringLiteral("noch nicht gespeichert")));
  if (restored) {
    const auto journal = rights::history::ReadJournal(rights::history::THistoryFolder(f.FileName()).Journal());
    const auto& last = journal.entries.back();
    // The restore entry names rightsadmin as program and user 1 as signed in, and CheckChain finds
    // no break in the entries.
    QCOMPARE(last.object.at("program").get<std::string>(), std::string("rightsadmin"));
    QCOMPARE(last.object.at("signed_in").at("id").get<int>(), 1);
    QVERIFY(!rights::history::CheckChain(journal.entries).firstBroken);
  }
}

void HistoryWindowTest::reportsWhatIsShown() {
  MainFormFixture f;
  WriteHistory(f);
  f.StartAsAdmin();
  InHistoryWindow(f, [&](admin::THistoryWindow& window) {
    // Filters on group 1, so the report has to follow the window's filter. It carries the title
    // and help context 1050.
    Choose(NamedChild<QComboBox>(window, "cbGroup"), 1);
    const Seen seen = OpenAndRead([&] { window.ShowReport(); });
    QVERIFY(seen.opened);
    QCOMPARE(seen.title, QStringLiteral("Änderungsprotokoll"));
    QCOMPARE(seen.helpContext, 1050);
    QVERIFY(seen.texts.contains(QStringLiteral("Gruppe 1 Buchhaltung")));
    // Every change line the window shows must appear in the report text.
    for (const QString& line : ChangeLines(EntryList(window))) QVERIFY2(seen.texts.contains(line), qPrintable(line));
  });
}

void HistoryWindowTest::f1OpensTheHistoryHelpPage() {
  MainFormFixture f;
  WriteHistory(f);
  admin::InstallHelpWindow(QStringLiteral(QXR_HELP_PAGES));
  f.StartAsAdmin();
  InHistoryWindow(f, [&](admin::THistoryWindow& window) {
    // F1 goes to the active window, so the test waits until the history window is active and the
    // list has focus.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    EntryList(window)->setFocus();
    QTest::keyClick(EntryList(window), Qt::Key_F1);
    QVERIFY(admin::HelpWindow() && admin::HelpWindow()->isVisible());
    // The page opened is 1050.html, the same help context the report carries.
    QVERIFY(NamedChild<QTextBrowser>(*admin::HelpWindow(), "tbHelp")
                ->source()
                .toLocalFile()
                .endsWith(QStringLiteral("/1050.html")));
    QVERIFY(NamedChild<QTextBrowser>(*admin::HelpWindow(), "tbHelp")
                ->toPlainText()
                .contains(QStringLiteral("Version wiederherstellen")));
    admin::HelpWindow()->close();
  });
}

void HistoryWindowTest::aDamagedJournalIsNamedAndLeftAsItIs() {
  MainFormFixture f;
  WriteHistory(f);
  const std::string journal = rights::history::THistoryFolder(f.FileName()).Journal();
  { std::ofstream(journal, std::ios::app) << "{\"seq\": \"kaputt\"}\n"; }
  // The size before the window opens is compared at the end, showing the journal was neither
  // repaired nor cut.
  const auto damaged = std::filesystem::file_size(journal);
  f.StartAsAdmin();
  InHistoryWindow(f, [&](admin::THistoryWindow& window) {
    // Nothing is listed, and show and restore stay off; a message names the unreadable journal
    // instead.
    QCOMPARE(EntryList(window)->topLevelItemCount(), 0);
    QVERIFY(!NamedChild<ui::TQVButton>(window, "bbShowVersion")->isEnabled());
    QVERIFY(!NamedChild<ui::TQVButton>(window, "bbRestore")->isEnabled());
  });
  QVERIFY(f.Questions().back().text.startsWith(QStringLiteral("Das Änderungsprotokoll kann nicht gelesen werden")));
  QCOMPARE(std::filesystem::file_size(journal), damaged);
}

QTEST_MAIN(HistoryWindowTest)
#include "history_window_test.moc"
