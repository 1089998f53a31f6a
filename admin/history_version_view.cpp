/*
 * Shows one stored version of the rights file as a read-only, fully expanded tree with three top
 * nodes: the header's settings, every user and every group. Under each user and group hang its
 * memberships, equivalences and assigned rights. HolderLines gathers these first, with one pass
 * over the assignments and one over the assigned rights, keyed by record number. Names come from
 * the version's own user and group lists, so a number the version lacks is shown bare.
 */
#include "admin/history_version_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <unordered_map>

#include "reports/history_report.h"
#include "rights/right_names.h"
#include "ui/button.h"

namespace admin {

namespace {

// The conversion takes the view's size, so the text needs no terminating null.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QTreeWidgetItem* AddLine(QTreeWidgetItem* parent, const QString& text) {
  auto* item = new QTreeWidgetItem(parent, {text});
  // Screen readers get the same text as the visible line.
  item->setData(0, Qt::AccessibleTextRole, text);
  return item;
}

QString YesNo(bool value) { return value ? QStringLiteral("ja") : QStringLiteral("nein"); }

using TNames = std::unordered_map<std::int32_t, QString>;

// "3 „Berta“", or the bare number of a record the version does not hold.
QString Named(const TNames& names, std::int32_t id) {
  const auto found = names.find(id);
  return found != names.end() ? QStringLiteral("%1 „%2“").arg(id).arg(found->second) : QString::number(id);
}

template <class List>
TNames NamesOf(const List& list) {
  TNames names;
  // emplace keeps the first name when the same number appears twice in a list.
  for (std::size_t i = 0; i < list.Count(); ++i) names.emplace(list[i].ID, Q(list[i].Bez.view()));
  return names;
}

// Example: Mandant 5, Right_ID 12 named "Lesen", Modules " A,B ", Allow false gives "Mandant 5:
// Recht 12 „Lesen“, Module A,B, verweigert". Mandant 0 with blank modules and Allow true gives
// "alle Mandanten: Recht 12", plus a name only when RightName yields one.
QString RightText(const rights::TFIAssignedRight& right, const rights::TRightList* catalog) {
  const auto name = rights::RightName(right.Right_ID, catalog);
  QString text =
      right.Mandant == 0 ? QStringLiteral("alle Mandanten") : QStringLiteral("Mandant %1").arg(right.Mandant);
  text += QStringLiteral(": Recht %1").arg(right.Right_ID);
  if (name) text += QStringLiteral(" „%1“").arg(Q(*name));
  const QString modules = Q(right.Modules.view()).trimmed();
  if (!modules.isEmpty()) text += QStringLiteral(", Module %1").arg(modules);
  if (!right.Allow) text += QStringLiteral(", verweigert");
  return text;
}

// The assignments and rights of every user and group, gathered in one pass
// each, so a large file is not walked once per record.
struct THolderLines {
  // Both name maps are filled before the passes so that Named can label each line. The line maps
  // take a user or group number to its lines.
  TNames userNames, groupNames;
  std::unordered_map<std::int32_t, QStringList> users, groups;
};

THolderLines HolderLines(const rights::TRechteDatei& file, const rights::TRightList* catalog) {
  THolderLines lines{NamesOf(file.UserList()), NamesOf(file.GroupList()), {}, {}};
  const auto& assignments = file.AssgnList();
  for (std::size_t a = 0; a < assignments.Count(); ++a) {
    const rights::TFIAssignment& assignment = assignments[a];
    // One assignment can carry both a group and a user target. A membership adds a line to the
    // user and to the group, while an equivalence adds one only to the user.
    if (assignment.ToGroupID != 0) {
      lines.users[assignment.User_ID]
          << QStringLiteral("Mitglied von Gruppe %1").arg(Named(lines.groupNames, assignment.ToGroupID));
      lines.groups[assignment.ToGroupID]
          << QStringLiteral("Mitglied: Benutzer %1").arg(Named(lines.userNames, assignment.User_ID));
    }
    if (assignment.ToUserID != 0)
      lines.users[assignment.User_ID]
          << QStringLiteral("erhält die Rechte von Benutzer %1").arg(Named(lines.userNames, assignment.ToUserID));
  }
  const auto& rights = file.AssRightList();
  for (std::size_t i = 0; i < rights.Count(); ++i)
    (rights[i].User ? lines.users : lines.groups)[rights[i].USGR_ID] << RightText(rights[i], catalog);
  return lines;
}

void AddLines(QTreeWidgetItem* holder, const std::unordered_map<std::int32_t, QStringList>& lines, std::int32_t id) {
  // A holder that has no lines gets no child rows.
  if (const auto found = lines.find(id); found != lines.end())
    for (const QString& line : found->second) AddLine(holder, line);
}

void AddUsers(QTreeWidgetItem* root, const rights::TRechteDatei& file, const THolderLines& lines) {
  const auto& users = file.UserList();
  for (std::size_t u = 0; u < users.Count(); ++u) {
    const rights::TFIUser& user = users[u];
    QString text = Named(lines.userNames, user.ID);
    // The login and the lock note appear only when present.
    if (!user.Login.empty()) text += QStringLiteral(" (Anmeldename %1)").arg(Q(user.Login));
    if (user.Locked) text += QStringLiteral(", gesperrt");
    AddLines(AddLine(root, text), lines.users, user.ID);
  }
}

void AddGroups(QTreeWidgetItem* root, const rights::TRechteDatei& file, const THolderLines& lines) {
  const auto& groups = file.GroupList();
  for (std::size_t g = 0; g < groups.Count(); ++g)
    AddLines(AddLine(root, Named(lines.groupNames, groups[g].ID)), lines.groups, groups[g].ID);
}

void Fill(QTreeWidget* tree, const rights::TRechteDatei& file, const rights::TRightList* catalog) {
  auto* header = new QTreeWidgetItem(tree, {QStringLiteral("Einstellungen")});
  // The header node lists the file's switches, and an empty domain reads "keine".
  AddLine(header, QStringLiteral("Rechteverwaltung aktiv: %1").arg(YesNo(file.RightsActive())));
  const QString domain = Q(file.winDomain());
  AddLine(header, QStringLiteral("Windows-Domäne: %1").arg(domain.isEmpty() ? QStringLiteral("keine") : domain));
  AddLine(header, QStringLiteral("Domänenbenutzern vertrauen: %1").arg(YesNo(file.TrustDomainUser())));
  // The counts in the captions are the list sizes, so each equals the number of child rows below
  // it.
  auto* users = new QTreeWidgetItem(tree, {QStringLiteral("Benutzer (%1)").arg(file.UserList().Count())});
  const THolderLines lines = HolderLines(file, catalog);
  AddUsers(users, file, lines);
  auto* groups = new QTreeWidgetItem(tree, {QStringLiteral("Gruppen (%1)").arg(file.GroupList().Count())});
  AddGroups(groups, file, lines);
  tree->expandAll();
}

}  // namespace

THistoryVersionView::THistoryVersionView(const rights::TRechteDatei& version, const rights::TRightList* catalog,
                                         const QString& caption, QWidget* parent)
    : ui::TSavePosForm(parent) {
  setObjectName(QStringLiteral("fmHistoryVersion"));
  setWindowTitle(QStringLiteral("%1 (nur lesen)").arg(caption));
  // Dialog frame with close and maximize buttons only.
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
  setProperty("HelpContext", reports::kHistoryHelpContext);

  auto* note =
      new QLabel(QStringLiteral("So standen die Rechte in dieser Version. Hier kann nichts geändert werden."), this);
  fTree = new QTreeWidget(this);
  fTree->setObjectName(QStringLiteral("tvVersion"));
  fTree->setHeaderHidden(true);
  fTree->setColumnCount(1);
  fTree->setAccessibleName(caption);
  // NoEditTriggers keeps the tree's rows from being edited in place.
  fTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Fill(fTree, version, catalog);

  auto* close = new ui::TQVButton(ui::bkClose, QStringLiteral("&Schließen"), this);
  close->setObjectName(QStringLiteral("bbClose"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addWidget(fTree, 1);
  layout->addLayout(buttons);
  resize(640, 520);
}

}  // namespace admin
