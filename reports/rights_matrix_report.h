#pragma once
// The rights matrix printed: A4 landscape, the catalog tree on the left, one
// narrow column per user. When the users do not fit on one page width, the
// columns go on as further pages, each repeating the whole row tree; every
// page shows the client, the legend and the page number.
#include <memory>

#include "reports/report.h"
#include "reports/rights_matrix.h"

class QWidget;

namespace reports {

namespace matrix_layout {
constexpr double kHeaderHeight = 30.0;  // mm
constexpr double kRowHeight = 3.7;
constexpr double kTreeWidth = 95.0;  // the row tree left of the user columns
constexpr double kColumnWidth = 9.0;
constexpr double kCaptionTop = 13.0;  // the user names in the header
}  // namespace matrix_layout

// How many user columns one page takes beside the tree.
int MatrixColumnsPerPage(const TQRReport& report);

TQRReport RightsMatrixReport(std::shared_ptr<const TRightsMatrix> matrix);

// The matrix in the modal preview.
void ShowRightsMatrix(std::shared_ptr<const TRightsMatrix> matrix, QWidget* owner = nullptr);

}  // namespace reports
