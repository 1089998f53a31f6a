/*
 * Guards and openers for the three report previews. Each Can… function tells the window whether
 * its action is enabled, and each opener checks the same condition again before showing anything.
 * The user's rights list reads every right's state from the right tree as it stands, not from the
 * file. The matrix path filters the clients to numbers 1 to 254, lets the picker choose one,
 * builds the matrix from the in-memory file and catalog, and passes it on as a shared const
 * object.
 */
#include "admin/report_actions.h"

#include <QInputDialog>
#include <QTreeWidgetItem>

#include <memory>

#include "admin/right_tree.h"
#include "reports/rights_list_report.h"
#include "reports/rights_matrix_report.h"

namespace admin {

// The catalog pointer is passed on unchecked.
void OpenRightList(QWidget* owner, const rights::TRightList* catalog) { reports::ShowRightList(catalog, owner); }

bool CanOpenUserRightList(const QTreeWidgetItem* userRow, const QTreeWidgetItem* clientRow) {
  return userRow != nullptr && clientRow != nullptr;
}

QString UserRightListClientText(const QTreeWidgetItem& clientRow) {
  // Example: caption "3" with "Zentrale" in column 1 gives "3 Zentrale".
  return clientRow.text(0) + QLatin1Char(' ') + clientRow.text(1);
}

void OpenUserRightList(QWidget* owner, const TRightTree* tree, const QTreeWidgetItem* userRow,
                       const QTreeWidgetItem* clientRow) {
  if (tree == nullptr || !CanOpenUserRightList(userRow, clientRow)) return;
  // GetRightState gives 2 for a ticked right plus 1 for a granted one.
  reports::ShowUserRightList(
      tree->RightList(), [tree](std::int32_t rid) { return tree->GetRightState(rid); }, userRow->text(0),
      UserRightListClientText(*clientRow), owner);
}

std::vector<reports::TMatrixClient> MatrixClients(const std::vector<reports::TMatrixClient>& clients) {
  std::vector<reports::TMatrixClient> offered;
  for (const reports::TMatrixClient& client : clients)
    if (client.Nr >= 1 && client.Nr <= 254) offered.push_back(client);
  return offered;
}

std::optional<reports::TMatrixClient> PickMatrixClient(QWidget* owner,
                                                       const std::vector<reports::TMatrixClient>& clients) {
  QStringList items;
  for (const reports::TMatrixClient& client : clients)
    items.append(QStringLiteral("%1 %2").arg(client.Nr).arg(client.Name));
  bool ok = false;
  const QString chosen = QInputDialog::getItem(owner, QStringLiteral("Berechtigungsmatrix"), QStringLiteral("Mandant:"),
                                               items, 0, false, &ok);
  // Two clients with the same text map to the first of them.
  const auto index = items.indexOf(chosen);
  if (!ok || index < 0) return std::nullopt;
  return clients[static_cast<std::size_t>(index)];
}

bool CanOpenRightsMatrix(const rights::TRechteDatei* file, const rights::TRightList* catalog,
                         const std::vector<reports::TMatrixClient>& clients) {
  // At least one client must survive MatrixClients.
  return file != nullptr && catalog != nullptr && !MatrixClients(clients).empty();
}

void OpenRightsMatrix(QWidget* owner, const rights::TRechteDatei* file, const rights::TRightList* catalog,
                      const std::vector<reports::TMatrixClient>& clients, const TMatrixClientPicker& picker) {
  if (!CanOpenRightsMatrix(file, catalog, clients)) return;
  // The picker receives the filtered list, so the client it returns is one of those offered.
  const auto client = picker(owner, MatrixClients(clients));
  if (!client) return;
  reports::ShowRightsMatrix(
      std::make_shared<const reports::TRightsMatrix>(reports::BuildRightsMatrix(*file, *catalog, *client)), owner);
}

}  // namespace admin
