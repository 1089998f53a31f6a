#pragma once
// What the main window's report actions call: the rights list ("&Rechte-Liste"),
// one user's rights for one client ("&Rechte anzeigen/drucken") and the rights
// matrix for a client ("Berechtigungsmatrix …"). Each opens the modal preview.
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "reports/rights_matrix.h"
#include "rights/rechte_datei.h"
#include "rights/right_list.h"

class QTreeWidgetItem;
class QWidget;

namespace admin {

class TRightTree;

// "&Rechte-Liste": always enabled; does nothing without a catalog.
void OpenRightList(QWidget* owner, const rights::TRightList* catalog);

// "&Rechte anzeigen/drucken" is enabled exactly when a user row and a client row are selected.
bool CanOpenUserRightList(const QTreeWidgetItem* userRow, const QTreeWidgetItem* clientRow);
// The client text of the header: the client row's caption, a blank and its first sub-item.
QString UserRightListClientText(const QTreeWidgetItem& clientRow);
// Opens the user's rights as the tree shows them; does nothing unless both
// rows are selected and the tree is there.
void OpenUserRightList(QWidget* owner, const TRightTree* tree, const QTreeWidgetItem* userRow,
                       const QTreeWidgetItem* clientRow);

// Asks for one of the clients; none when cancelled. Tests put their own in its place.
using TMatrixClientPicker =
    std::function<std::optional<reports::TMatrixClient>(QWidget* owner, const std::vector<reports::TMatrixClient>&)>;
std::optional<reports::TMatrixClient> PickMatrixClient(QWidget* owner,
                                                       const std::vector<reports::TMatrixClient>& clients);
// The clients the matrix is offered for: those that can hold catalog rights (1..254).
std::vector<reports::TMatrixClient> MatrixClients(const std::vector<reports::TMatrixClient>& clients);
// "Spezial" -> "Berechtigungsmatrix …" is enabled with a rights file, a catalog and a client to offer.
bool CanOpenRightsMatrix(const rights::TRechteDatei* file, const rights::TRightList* catalog,
                         const std::vector<reports::TMatrixClient>& clients);
// Picks a client and shows the matrix of the file as it stands in memory.
void OpenRightsMatrix(QWidget* owner, const rights::TRechteDatei* file, const rights::TRightList* catalog,
                      const std::vector<reports::TMatrixClient>& clients,
                      const TMatrixClientPicker& picker = PickMatrixClient);

}  // namespace admin
