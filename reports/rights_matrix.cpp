/*
 * Builds the rights matrix for one client. Each user in the rights file is run through
 * TraceUserRightList with its own TGrantCollector. The collector records, per right, the kind of
 * source that granted it to this client. Rows come from SetListe over the catalog, columns from
 * the file's user list in order, and each cell is the collector's mark for that row's rid.
 */
#include "reports/rights_matrix.h"

#include <unordered_map>

#include "rights/evaluation_trace.h"
#include "rights/user_rights_list.h"

namespace reports {

namespace {

// Any value outside the three kinds maps to None.
TMatrixMark MarkOf(rights::TSourceKind kind) {
  switch (kind) {
    case rights::TSourceKind::Own:
      return TMatrixMark::Own;
    case rights::TSourceKind::Group:
      return TMatrixMark::Group;
    case rights::TSourceKind::EquivalentUser:
      return TMatrixMark::EquivalentUser;
  }
  return TMatrixMark::None;
}

// The source that granted each right of one client.
class TGrantCollector : public rights::TEvaluationTrace {
 public:
  explicit TGrantCollector(std::uint8_t client) : fClient(client) {}
  void Granted(const rights::TRightSource& source, std::uint8_t mandant, std::int32_t rightID) override {
    // emplace keeps the first source reported for a right; later reports for the same right do not
    // replace it.
    if (mandant == fClient) fMarks.emplace(rightID, MarkOf(source.Kind));
  }
  TMatrixMark Mark(std::int32_t rightID) const {
    const auto found = fMarks.find(rightID);
    // Rights the trace never reported for this client map to None.
    return found == fMarks.end() ? TMatrixMark::None : found->second;
  }

 private:
  std::uint8_t fClient;
  std::unordered_map<std::int32_t, TMatrixMark> fMarks;
};

// By TMatrixMark: None, Own, Group, EquivalentUser.
struct TMarkTexts {
  const char* symbol;
  const char* word;
};
// MarkSymbol and MarkWord index this table by the enum's integer value, so a new mark needs an
// entry at its matching position.
constexpr TMarkTexts kMarkTexts[] = {{"", ""}, {"X", "direkt"}, {"G", "Gruppe"}, {"Ä", "Äquivalenz"}};

QString ColumnName(const rights::TFIUser& user) {
  // An empty Bez falls back to the login.
  return QString::fromStdString(user.Bez.empty() ? user.Login : user.Bez.str());
}

}  // namespace

TRightsMatrix BuildRightsMatrix(const rights::TRechteDatei& file, const rights::TRightList& catalog,
                                const TMatrixClient& client) {
  TRightsMatrix matrix;
  matrix.client = static_cast<std::uint8_t>(client.Nr);
  // Trimming drops the trailing blank when Name is empty, giving "5" instead of "5 ".
  matrix.clientText = QStringLiteral("%1 %2").arg(client.Nr).arg(client.Name).trimmed();
  matrix.rows = SetListe(catalog);
  // One empty vector per row; the user loop then appends one mark per user, so each row ends with
  // columns.size() cells.
  matrix.cells.assign(matrix.rows.size(), {});
  const auto& users = file.UserList();
  for (std::size_t u = 0; u < users.Count(); ++u) {
    const rights::TFIUser& user = users[u];
    matrix.columns.push_back({user.ID, ColumnName(user)});
    // All clients, as the library asks: the module filter takes the modules of every client.
    TGrantCollector collector(matrix.client);
    rights::TUserRightsList evaluated;
    file.TraceUserRightList(user.ID, evaluated, true, rights::AnyMandant, collector);
    for (std::size_t r = 0; r < matrix.rows.size(); ++r) matrix.cells[r].push_back(collector.Mark(matrix.rows[r].rid));
  }
  return matrix;
}

QString MarkSymbol(TMatrixMark mark) { return QString::fromUtf8(kMarkTexts[static_cast<int>(mark)].symbol); }

QString MarkWord(TMatrixMark mark) { return QString::fromUtf8(kMarkTexts[static_cast<int>(mark)].word); }

QString MatrixLegend() {
  return QStringLiteral("X direkt zugewiesen     G über eine Gruppe     Ä über einen äquivalenten Benutzer");
}

QString MatrixAdministratorNote() {
  return QStringLiteral("Benutzer 1 (Administrator) darf alles; seine Spalte bleibt leer.");
}

TReportRows MatrixExportRows(const TRightsMatrix& matrix) {
  TReportRows rows;
  rows.columns = {QStringLiteral("ID"), QStringLiteral("Ebene"), QStringLiteral("Recht")};
  for (const TMatrixColumn& column : matrix.columns)
    rows.columns.append(QStringLiteral("%1 (%2)").arg(column.name).arg(column.userID));
  for (std::size_t r = 0; r < matrix.rows.size(); ++r) {
    const TRightListRow& row = matrix.rows[r];
    QStringList values = {QString::number(row.rid), QString::number(row.left / kIndentPixels), row.caption};
    // MarkWord gives an empty string for None, so ungranted cells stay blank in CSV and XLSX.
    for (const TMatrixMark mark : matrix.cells[r]) values.append(MarkWord(mark));
    rows.rows.push_back(values);
  }
  return rows;
}

}  // namespace reports
