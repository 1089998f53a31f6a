/*
 * Shows the change journal of the open rights file as a filterable list and lets the administrator
 * open a kept version, restore it, or report on the shown entries. LoadJournal records pending
 * changes through the optional reader and reads the journal into fEntries. FillFilterChoices then
 * rebuilds the user, group and client boxes and the date span, and calls ShowRows. ShowRows asks
 * HistoryRows for the rows matching Filter() and rebuilds the tree, each top-level item carrying
 * its index into fRows so that SelectedRow can find it again. A successful restore through the
 * sources' callback reloads the journal.
 */
#include "admin/history_window.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

#include "admin/history_version_view.h"
#include "reports/history_report.h"
#include "rights/errors.h"
#include "rights/history_folder.h"
#include "rights/history_packing.h"
#include "rights/history_versions.h"
#include "rights/right_names.h"
#include "ui/action_guard.h"
#include "ui/button.h"
#include "ui/help.h"
#include "ui/messages.h"

namespace admin {

namespace {

using rights::history::TJournalEntry;
using TNames = std::map<std::int32_t, QString>;

// The index is valid only until the next ShowRows, which replaces fRows and clears the tree
// together.
constexpr int kRowRole = Qt::UserRole;  // a top-level row's index into the shown rows

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A reference {"id", "name", …} of the journal, checked: the journal may be hostile.
void TakeRef(const nlohmann::json& ref, TNames& names) {
  // A reference is skipped when its id is not an integer, its name is not a string, or the id
  // falls outside int32 (5000000000, for example). For an id seen twice, the later name overwrites
  // the earlier one.
  if (!ref.is_object()) return;
  const auto id = ref.find("id");
  const auto name = ref.find("name");
  if (id == ref.end() || !id->is_number_integer() || name == ref.end() || !name->is_string()) return;
  const auto number = id->get<std::int64_t>();
  if (number < INT32_MIN || number > INT32_MAX) return;
  names[static_cast<std::int32_t>(number)] = QString::fromStdString(name->get<std::string>());
}

// The users and groups the history names, by the name they had last; the open file's names last of all.
void CollectNames(const std::vector<TJournalEntry>& entries, const rights::TRechteDatei& file, TNames& users,
                  TNames& groups) {
  for (const TJournalEntry& entry : entries)
    for (const auto& change : entry.Changes()) {
      if (!change.is_object()) continue;
      for (const char* key : {"user", "to_user"})
        if (change.contains(key)) TakeRef(change[key], users);
      if (change.contains("group")) TakeRef(change["group"], groups);
      if (const auto holder = change.find("holder"); holder != change.end() && holder->is_object()) {
        const auto kind = holder->find("kind");
        const auto ref = holder->find("ref");
        // A kind of "user" files the reference under users; any other kind, including a non-string
        // one, files it under groups.
        if (kind != holder->end() && ref != holder->end()) TakeRef(*ref, *kind == "user" ? users : groups);
      }
    }
  // These loops run after the journal pass, so a record still in the open file shows its current
  // name.
  for (std::size_t i = 0; i < file.UserList().Count(); ++i)
    users[file.UserList()[i].ID] = Q(file.UserList()[i].Bez.view());
  for (std::size_t i = 0; i < file.GroupList().Count(); ++i)
    groups[file.GroupList()[i].ID] = Q(file.GroupList()[i].Bez.view());
}

// The first item ("alle") carries no data. The selection is kept by its number: if user 7 was
// chosen and is still listed it stays chosen, otherwise findData returns -1 and max picks index 0.
void FillChoice(QComboBox* box, const QString& all, const TNames& names) {
  const QVariant kept = box->currentData();
  box->clear();
  box->addItem(all);
  for (const auto& [id, name] : names) box->addItem(QStringLiteral("%1 %2").arg(id).arg(name), id);
  box->setCurrentIndex(std::max(0, box->findData(kept)));
}

std::optional<std::int32_t> ChosenNumber(const QComboBox* box) {
  const QVariant data = box->currentData();
  // The "alle" item has no data, so it yields nullopt, which means no filter on that box.
  if (!data.isValid()) return std::nullopt;
  return data.toInt();
}

// A local day's first or last second as a journal time.
std::string JournalTime(const QDate& day, const QTime& time) {
  // The time is converted to UTC. In a zone one hour ahead of UTC, a day's 00:00:00 becomes
  // 23:00:00 of the day before.
  return QDateTime(day, time).toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")).toStdString();
}

QLabel* BuddyLabel(const QString& caption, QWidget* control, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setBuddy(control);
  // The accessible name drops the mnemonic and colon, so "&Benutzer:" gives "Benutzer".
  control->setAccessibleName(QString(caption).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
  return label;
}

QDateEdit* DateEdit(const char* name, QWidget* parent) {
  auto* edit = new QDateEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setCalendarPopup(true);
  edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  return edit;
}

}  // namespace

THistoryWindow::THistoryWindow(THistorySources sources, QWidget* parent)
    : ui::TSavePosForm(parent), fSources(std::move(sources)) {
  setObjectName(QStringLiteral("fmHistory"));
  setWindowTitle(QStringLiteral("Änderungsprotokoll"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
  setProperty("HelpContext", reports::kHistoryHelpContext);
  // F1 opens the history help page even while this dialog is modal.
  connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
          [] { ui::ShowHelpContext(reports::kHistoryHelpContext); });

  fList = new QTreeWidget(this);
  fList->setObjectName(QStringLiteral("lvHistory"));
  fList->setAccessibleName(QStringLiteral("Einträge des Änderungsprotokolls"));
  fList->setHeaderLabels(
      {QStringLiteral("Zeit"), QStringLiteral("Programm"), QStringLiteral("Wer"), QStringLiteral("Version")});
  fList->setColumnWidth(0, 170);
  fList->setColumnWidth(1, 100);
  fList->setColumnWidth(2, 260);
  fList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  fList->setUniformRowHeights(true);
  connect(fList, &QTreeWidget::currentItemChanged, this, [this] { updateActions(); });
  // Activating a row, by double-click or Enter, opens its version, like the button.
  connect(fList, &QTreeWidget::itemActivated, this, ui::Guarded([this] { ShowVersion(); }));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildFilterBar());
  layout->addWidget(fList, 1);
  layout->addWidget(BuildButtons());
  resize(900, 560);
  // LoadJournal runs last because it fills the filter boxes and the list built above.
  LoadJournal();
}

QWidget* THistoryWindow::BuildFilterBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("pFilter"));
  fUser = new QComboBox(bar);
  fUser->setObjectName(QStringLiteral("cbUser"));
  fGroup = new QComboBox(bar);
  fGroup->setObjectName(QStringLiteral("cbGroup"));
  fClient = new QComboBox(bar);
  fClient->setObjectName(QStringLiteral("cbClient"));
  fSince = DateEdit("deSince", bar);
  fUntil = DateEdit("deUntil", bar);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  const std::pair<QString, QWidget*> fields[] = {{QStringLiteral("&Benutzer:"), fUser},
                                                 {QStringLiteral("&Gruppe:"), fGroup},
                                                 {QStringLiteral("&Mandant:"), fClient},
                                                 {QStringLiteral("&von:"), fSince},
                                                 {QStringLiteral("b&is:"), fUntil}};
  for (const auto& [caption, control] : fields) {
    row->addWidget(BuddyLabel(caption, control, bar));
    // The combo boxes share the spare width; the date edits keep their natural size.
    row->addWidget(control, control == fSince || control == fUntil ? 0 : 1);
  }
  // These overwrite the names BuddyLabel derived ("von", "bis").
  fSince->setAccessibleName(QStringLiteral("Zeitraum von"));
  fUntil->setAccessibleName(QStringLiteral("Zeitraum bis"));
  // Any change of a filter box or date rebuilds the shown rows.
  for (QComboBox* box : {fUser, fGroup, fClient})
    connect(box, &QComboBox::currentIndexChanged, this, [this] { ShowRows(); });
  for (QDateEdit* edit : {fSince, fUntil}) connect(edit, &QDateEdit::dateChanged, this, [this] { ShowRows(); });
  return bar;
}

QWidget* THistoryWindow::BuildButtons() {
  auto* strip = new QWidget(this);
  fShowVersion = new ui::TQVButton(ui::bkCustom, QStringLiteral("Version &anzeigen"), strip);
  fShowVersion->setObjectName(QStringLiteral("bbShowVersion"));
  fShowVersion->setToolTip(QStringLiteral("Die Rechte so zeigen, wie dieser Eintrag sie gespeichert hat"));
  fRestore = new ui::TQVButton(ui::bkCustom, QStringLiteral("Version &wiederherstellen …"), strip);
  fRestore->setObjectName(QStringLiteral("bbRestore"));
  fRestore->setToolTip(QStringLiteral("Diesen Stand als neue Version speichern"));
  fReport = new ui::TQVButton(ui::bkCustom, QStringLiteral("&Bericht …"), strip);
  fReport->setObjectName(QStringLiteral("bbReport"));
  fReport->setToolTip(QStringLiteral("Die gezeigten Einträge als Bericht „Änderungsprotokoll“"));
  auto* close = new ui::TQVButton(ui::bkClose, QStringLiteral("&Schließen"), strip);
  close->setObjectName(QStringLiteral("bbClose"));
  connect(fShowVersion, &QPushButton::clicked, this, ui::Guarded([this] { ShowVersion(); }));
  connect(fRestore, &QPushButton::clicked, this, ui::Guarded([this] { RestoreVersion(); }));
  connect(fReport, &QPushButton::clicked, this, ui::Guarded([this] { ShowReport(); }));
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(fShowVersion);
  row->addWidget(fRestore);
  row->addWidget(fReport);
  row->addStretch();
  row->addWidget(close);
  return strip;
}

bool THistoryWindow::LoadJournal() {
  const std::string& fileName = fSources.file->FileName();
  try {
    rights::history::UseGzipVersions();
    // With a reader, RecordPendingChanges runs before the journal is read, so what it records is
    // already in the list.
    if (fSources.reader) rights::history::RecordPendingChanges(fileName, *fSources.reader);
    fEntries = rights::history::ReadJournal(rights::history::THistoryFolder(fileName).Journal()).entries;
  } catch (const rights::ERightsError& error) {
    // On failure the list is emptied and the filter boxes keep their previous choices, since
    // FillFilterChoices is not reached.
    fEntries.clear();
    ShowRows();
    ui::ShowErrorMessage(QStringLiteral("Das Änderungsprotokoll kann nicht gelesen werden:\r%1").arg(error.what()));
    return false;
  }
  FillFilterChoices();
  return true;
}

// The choices follow the journal; the span covers it from its first day to today.
void THistoryWindow::FillFilterChoices() {
  // The blockers stop each box and date from calling ShowRows while it is refilled; a single
  // ShowRows runs at the end.
  const QSignalBlocker blockUser(fUser), blockGroup(fGroup), blockClient(fClient), blockSince(fSince),
      blockUntil(fUntil);
  TNames users, groups;
  CollectNames(fEntries, *fSources.file, users, groups);
  FillChoice(fUser, QStringLiteral("alle"), users);
  FillChoice(fGroup, QStringLiteral("alle"), groups);
  TNames clients{{0, QStringLiteral("allgemeine Mandantenrechte")}};
  // Only client numbers 1 to 254 are offered, besides 0 for the general client rights.
  for (const TMandEntry& client : fSources.clients)
    if (client.Nr >= 1 && client.Nr <= 254) clients[client.Nr] = client.Name;
  FillChoice(fClient, QStringLiteral("alle"), clients);
  const QDate today = QDate::currentDate();
  // The span runs from the first entry's day to the last entry's day. An empty journal or an
  // invalid time falls back to today.
  const QDate first = fEntries.empty() ? today : reports::JournalLocalTime(fEntries.front().Time()).date();
  const QDate last = fEntries.empty() ? today : reports::JournalLocalTime(fEntries.back().Time()).date();
  fSince->setDate(first.isValid() ? first : today);
  // The end is never before today, so entries written later today still fall inside the span.
  fUntil->setDate(std::max(today, last.isValid() ? last : today));
  ShowRows();
}

rights::history::THistoryFilter THistoryWindow::Filter() const {
  rights::history::THistoryFilter filter;
  // The filter covers whole local days, from the first second of the start day to the last second
  // of the end day.
  filter.since = JournalTime(fSince->date(), QTime(0, 0, 0));
  filter.until = JournalTime(fUntil->date(), QTime(23, 59, 59));
  filter.user = ChosenNumber(fUser);
  filter.group = ChosenNumber(fGroup);
  filter.client = ChosenNumber(fClient);
  return filter;
}

void THistoryWindow::ShowRows() {
  fRows = reports::HistoryRows(fEntries, Filter(), rights::HistoryRightNamer(fSources.catalog));
  fList->clear();
  for (std::size_t r = 0; r < fRows.size(); ++r) {
    const reports::THistoryRow& row = fRows[r];
    auto* item = new QTreeWidgetItem(fList, {row.time, row.program, row.who, QString::number(row.versionAfter)});
    item->setData(0, kRowRole, static_cast<qulonglong>(r));
    // Entry rows are bold; their change lines beneath span all columns and carry the full text as
    // a tooltip.
    for (int column = 0; column < item->columnCount(); ++column) {
      QFont font = item->font(column);
      font.setBold(true);
      item->setFont(column, font);
    }
    item->setData(0, Qt::AccessibleTextRole,
                  QStringLiteral("%1, %2 %3, Version %4").arg(row.time, row.program, row.who).arg(row.versionAfter));
    for (const QString& change : row.changes) {
      auto* line = new QTreeWidgetItem(item, {change});
      line->setFirstColumnSpanned(true);
      line->setToolTip(0, change);
    }
    item->setExpanded(true);
  }
  // The last shown row becomes current, which also enables the buttons through the update call
  // below.
  if (fList->topLevelItemCount() > 0) fList->setCurrentItem(fList->topLevelItem(fList->topLevelItemCount() - 1));
  updateActions();
}

const reports::THistoryRow* THistoryWindow::SelectedRow() const {
  // A highlighted change line maps to the entry row above it.
  QTreeWidgetItem* item = fList->currentItem();
  while (item && item->parent()) item = item->parent();
  if (!item) return nullptr;
  const auto index = item->data(0, kRowRole).toULongLong();
  // An index past fRows, or an item without row data, yields null.
  return index < fRows.size() ? &fRows[index] : nullptr;
}

bool THistoryWindow::SelectedIsNewest() const {
  const reports::THistoryRow* row = SelectedRow();
  // The compare is with the newest entry of the whole journal, not of the filtered rows, so a
  // filter cannot make an older entry look newest.
  return row && !fEntries.empty() && row->seq == fEntries.back().Seq();
}

void THistoryWindow::ActionUpdate() {
  const bool selected = SelectedRow() != nullptr;
  fShowVersion->setEnabled(selected);
  // The newest entry's version is the file as it is: nothing to restore.
  fRestore->setEnabled(selected && !SelectedIsNewest() && fSources.restore != nullptr);
  // A report needs at least one shown row.
  fReport->setEnabled(!fRows.empty());
}

void THistoryWindow::ShowVersion() {
  const reports::THistoryRow* row = SelectedRow();
  if (!row) return;
  // The version is read into a fresh object named after the open file, so the open file itself
  // stays untouched.
  rights::TRechteDatei version(fSources.file->FileName());
  if (!rights::history::ReadVersionInto(rights::history::THistoryFolder(version.FileName()), row->versionAfter,
                                        row->seq, version)) {
    ui::ShowErrorMessage(QStringLiteral("Die Version %1 ist nicht erhalten oder beschädigt.").arg(row->versionAfter));
    return;
  }
  THistoryVersionView view(version, fSources.catalog,
                           QStringLiteral("Version %1 vom %2").arg(row->versionAfter).arg(row->time), this);
  view.exec();
}

void THistoryWindow::RestoreVersion() {
  const reports::THistoryRow* row = SelectedRow();
  // The guards are repeated here because the button can be clicked before the enabled state is
  // updated.
  if (!row || SelectedIsNewest() || !fSources.restore) return;
  if (fSources.mayRestore && !fSources.mayRestore()) return;
  const std::int32_t version = row->versionAfter;
  const std::int64_t seq = row->seq;
  const QString question =
      QStringLiteral(
          "Soll der Stand von Version %1 vom %2 wiederhergestellt werden?\r"
          "Er wird als neue Version gespeichert; das Änderungsprotokoll bleibt vollständig erhalten.")
          .arg(version)
          .arg(row->time);
  // No is the default, and any answer other than Yes cancels.
  if (ui::ShowMessageDialog(question, ui::mbNo, ui::mtConfirmation, {ui::mbYes, ui::mbNo},
                            reports::kHistoryHelpContext) != ui::mrYes)
    return;
  // Only a successful restore reloads the journal, so the new version's entry appears in the list.
  if (fSources.restore(version, seq)) LoadJournal();
}

// Gives "dd.MM.yyyy bis dd.MM.yyyy" from the two date edits.
QString THistoryWindow::SpanText() const {
  return QStringLiteral("%1 bis %2")
      .arg(fSince->date().toString(QStringLiteral("dd.MM.yyyy")),
           fUntil->date().toString(QStringLiteral("dd.MM.yyyy")));
}

// Only boxes with a record chosen contribute, each as caption plus the item's text, for example
// "Benutzer 3 Berta, Mandant 0 allgemeine Mandantenrechte". With every box on "alle" the text is
// empty.
QString THistoryWindow::FilterText() const {
  QStringList parts;
  const std::pair<const char*, QComboBox*> boxes[] = {{"Benutzer", fUser}, {"Gruppe", fGroup}, {"Mandant", fClient}};
  for (const auto& [caption, box] : boxes)
    if (box->currentData().isValid())
      parts << QStringLiteral("%1 %2").arg(QString::fromUtf8(caption), box->currentText());
  return parts.join(QStringLiteral(", "));
}

void THistoryWindow::ShowReport() {
  if (fRows.empty()) return;
  reports::ShowHistoryReport({SpanText(), FilterText(), fRows}, this);
}

}  // namespace admin
