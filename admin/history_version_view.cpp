#include "admin/history_version_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "reports/history_report.h"
#include "rights/right_names.h"
#include "ui/button.h"

namespace admin {

namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QTreeWidgetItem* AddLine(QTreeWidgetItem* parent, const QString& text) {
  auto* item = new QTreeWidgetItem(parent, {text});
  item->setData(0, Qt::AccessibleTextRole, text);
  return item;
}

QString YesNo(bool value) { return value ? QStringLiteral("ja") : QStringLiteral("nein"); }

QString UserText(const rights::TRechteDatei& file, std::int32_t id) {
  const rights::TFIUser* user = file.UserList().ItemByID(id);
  return user ? QStringLiteral("%1 „%2“").arg(id).arg(Q(user->Bez.view())) : QString::number(id);
}

QString GroupText(const rights::TRechteDatei& file, std::int32_t id) {
  const rights::TFIGroup* group = file.GroupList().ItemByID(id);
  return group ? QStringLiteral("%1 „%2“").arg(id).arg(Q(group->Bez.view())) : QString::number(id);
}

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

void AddRights(QTreeWidgetItem* holder, const rights::TRechteDatei& file, bool user, std::int32_t id,
               const rights::TRightList* catalog) {
  const auto& rights = file.AssRightList();
  for (std::size_t i = 0; i < rights.Count(); ++i)
    if (rights[i].User == user && rights[i].USGR_ID == id) AddLine(holder, RightText(rights[i], catalog));
}

void AddUsers(QTreeWidgetItem* root, const rights::TRechteDatei& file, const rights::TRightList* catalog) {
  const auto& users = file.UserList();
  const auto& assignments = file.AssgnList();
  for (std::size_t u = 0; u < users.Count(); ++u) {
    const rights::TFIUser& user = users[u];
    QString text = QStringLiteral("%1 (Anmeldename %2)").arg(UserText(file, user.ID), Q(user.Login));
    if (user.Locked) text += QStringLiteral(", gesperrt");
    QTreeWidgetItem* item = AddLine(root, text);
    for (std::size_t a = 0; a < assignments.Count(); ++a) {
      const rights::TFIAssignment& assignment = assignments[a];
      if (assignment.User_ID != user.ID) continue;
      if (assignment.ToGroupID != 0)
        AddLine(item, QStringLiteral("Mitglied von Gruppe %1").arg(GroupText(file, assignment.ToGroupID)));
      if (assignment.ToUserID != 0)
        AddLine(item, QStringLiteral("erhält die Rechte von Benutzer %1").arg(UserText(file, assignment.ToUserID)));
    }
    AddRights(item, file, true, user.ID, catalog);
  }
}

void AddGroups(QTreeWidgetItem* root, const rights::TRechteDatei& file, const rights::TRightList* catalog) {
  const auto& groups = file.GroupList();
  const auto& assignments = file.AssgnList();
  for (std::size_t g = 0; g < groups.Count(); ++g) {
    QTreeWidgetItem* item = AddLine(root, GroupText(file, groups[g].ID));
    for (std::size_t a = 0; a < assignments.Count(); ++a)
      if (assignments[a].ToGroupID == groups[g].ID)
        AddLine(item, QStringLiteral("Mitglied: Benutzer %1").arg(UserText(file, assignments[a].User_ID)));
    AddRights(item, file, false, groups[g].ID, catalog);
  }
}

void Fill(QTreeWidget* tree, const rights::TRechteDatei& file, const rights::TRightList* catalog) {
  auto* header = new QTreeWidgetItem(tree, {QStringLiteral("Einstellungen")});
  AddLine(header, QStringLiteral("Rechteverwaltung aktiv: %1").arg(YesNo(file.RightsActive())));
  AddLine(header, QStringLiteral("Windows-Domäne: %1").arg(Q(file.winDomain())));
  AddLine(header, QStringLiteral("Domänenbenutzern vertrauen: %1").arg(YesNo(file.TrustDomainUser())));
  auto* users = new QTreeWidgetItem(tree, {QStringLiteral("Benutzer (%1)").arg(file.UserList().Count())});
  AddUsers(users, file, catalog);
  auto* groups = new QTreeWidgetItem(tree, {QStringLiteral("Gruppen (%1)").arg(file.GroupList().Count())});
  AddGroups(groups, file, catalog);
  for (QTreeWidgetItem* top : {header, users, groups}) top->setExpanded(true);
}

}  // namespace

THistoryVersionView::THistoryVersionView(const rights::TRechteDatei& version, const rights::TRightList* catalog,
                                         const QString& caption, QWidget* parent)
    : ui::TSavePosForm(parent) {
  setObjectName(QStringLiteral("fmHistoryVersion"));
  setWindowTitle(QStringLiteral("%1 (nur lesen)").arg(caption));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
  setProperty("HelpContext", reports::kHistoryHelpContext);

  auto* note =
      new QLabel(QStringLiteral("So standen die Rechte in dieser Version. Hier kann nichts geändert werden."), this);
  fTree = new QTreeWidget(this);
  fTree->setObjectName(QStringLiteral("tvVersion"));
  fTree->setHeaderHidden(true);
  fTree->setColumnCount(1);
  fTree->setAccessibleName(caption);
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
