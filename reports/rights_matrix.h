#pragma once
// The rights matrix ("Berechtigungsmatrix"): for one client, the catalog tree
// as rows and the users as columns; each cell tells whether the user is
// granted the right and whether directly, through a group or through an
// equivalent user. The cells come from the evaluation the query library runs
// (TraceUserRightList), so the matrix shows what the suite's programs get.
// Data only; rights_matrix_report prints it.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "reports/prepared_report.h"
#include "reports/rights_list_rows.h"
#include "rights/rechte_datei.h"

namespace reports {

enum class TMatrixMark { None, Own, Group, EquivalentUser };

struct TMatrixColumn {
  std::int32_t userID = 0;
  QString name;  // the user's Bez, else the login
};

// A client as the administration window lists it.
struct TMatrixClient {
  int Nr = 0;
  QString Name;
};

struct TRightsMatrix {
  std::uint8_t client = 0;
  QString clientText;                           // "5 Hof Lindenau GbR"
  std::vector<TRightListRow> rows;              // the catalog tree (SetListe)
  std::vector<TMatrixColumn> columns;           // the users in file order
  std::vector<std::vector<TMatrixMark>> cells;  // [row][column]

  TMatrixMark Cell(std::size_t row, std::size_t column) const { return cells[row][column]; }
};

// The matrix for the client: every user of the file evaluated once, for
// every client as the library does, and the entries of this client kept.
TRightsMatrix BuildRightsMatrix(const rights::TRechteDatei& file, const rights::TRightList& catalog,
                                const TMatrixClient& client);

// The mark as printed in a cell ("X", "G", "Ä"; empty for none) and as
// written to CSV and XLSX ("direkt", "Gruppe", "Äquivalenz").
QString MarkSymbol(TMatrixMark mark);
QString MarkWord(TMatrixMark mark);

// The legend line printed on every page.
QString MatrixLegend();
// The legend's second line: the administrator's column is empty because he may do everything.
QString MatrixAdministratorNote();

// One row per catalog row: ID, level, right, then one column per user.
TReportRows MatrixExportRows(const TRightsMatrix& matrix);

}  // namespace reports
