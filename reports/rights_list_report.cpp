#include "reports/rights_list_report.h"

#include <memory>

#include "reports/report_preview.h"
#include "reports/state_pictures.h"

namespace reports {

using namespace right_list_layout;

namespace {

constexpr int kTitlePointTenths = 120;
constexpr int kHeaderPointTenths = 100;
constexpr int kCaptionPointTenths = 80;
// Courier New at 7 pt makes the 36 characters of the module column 53 mm
// wide: from 150.3 mm they would run 3 mm past the paper's edge and lose
// "DOC". The column keeps its place and font but is set so it ends at the
// band's right edge (36 x 0.6 em in 39.7 mm).
constexpr int kModulesPointTenths = 52;
const QColor kNameBlue(0, 0, 255);

QString YesOrEmpty(bool value) { return value ? QStringLiteral("ja") : QString(); }

QStringList CommonValues(const TRightListRow& row) {
  return {QString::number(row.rid), QString::number(row.left / kIndentPixels), row.caption, YesOrEmpty(row.group),
          ModuleText(row.Modules).trimmed()};
}

const QStringList kCommonColumns = {QStringLiteral("ID"), QStringLiteral("Ebene"), QStringLiteral("Bezeichnung"),
                                    QStringLiteral("Gruppe"), QStringLiteral("Module")};

}  // namespace

QString PageNumberText(int pageNumber) { return QStringLiteral("Seite %1").arg(pageNumber); }

TQRReport TRightListDlg::Report() const {
  TQRReport report;
  report.title = QStringLiteral("Rechte - Liste");
  report.helpContext = HelpContext();
  report.rows = ExportRows();
  report.pageHeader.height = Mm(kHeaderHeight);
  report.pageHeader.onPrint = [this](TBandContext& band) {
    const int width = band.rect.width();
    band.canvas.AddText(QRect(0, Mm(kTitleTop), width, Mm(6)), QStringLiteral("Rechte - Liste"), kTitlePointTenths,
                        Qt::AlignHCenter | Qt::AlignTop, Qt::black, true);
    band.canvas.AddText(QRect(0, Mm(kHeaderTextTop), width, Mm(5)), PageNumberText(band.pageNumber), kHeaderPointTenths,
                        Qt::AlignRight | Qt::AlignTop);
    PrintHeaderFields(band);
    const int lineY = band.rect.height() - Px(kHeaderLineAbovePixels);
    band.canvas.AddLine(QPoint(0, lineY), QPoint(width, lineY));
  };
  report.detail.height = Mm(RowHeight());
  report.detail.onPrint = [this](TBandContext& band) { PrintDetail(band, fRows[band.row]); };
  auto shading = std::make_shared<TRowShading>();
  report.onBandColor = [this, shading](TBandContext& band) {
    const bool shaded = shading->Next(UnitsToPx(band.rect.top()));
    band.background = RowBackground(shaded);
    PrintRowState(band, fRows[band.row], shaded);
  };
  return report;
}

void TRightListDlg::PrintHeaderFields(TBandContext& band) const {
  for (const double x : kColumnLines)
    band.canvas.AddLine(QPoint(Mm(x), Mm(kColumnLineTop)), QPoint(Mm(x), band.rect.height()));
}

void TRightListDlg::PrintDetail(TBandContext& band, const TRightListRow& row) const {
  if (!row.group)
    for (const double x : kBoxLefts) band.canvas.AddBox(QRect(Mm(x), Mm(kBoxTop), Mm(kBoxSize), Mm(kBoxSize)));
  for (const double x : kColumnLines) band.canvas.AddLine(QPoint(Mm(x), 0), QPoint(Mm(x), band.rect.height()));
  PrintCaption(band, row, kCaptionOffsetRightList);
  PrintModules(band, row);
}

void TRightListDlg::PrintCaption(TBandContext& band, const TRightListRow& row, int offsetPixels) const {
  const int left = Px(row.left + offsetPixels);
  band.canvas.AddText(QRect(left, 0, std::max(0, Mm(kModulesLeft) - left), band.rect.height()), row.caption,
                      kCaptionPointTenths);
}

void TRightListDlg::PrintModules(TBandContext& band, const TRightListRow& row) const {
  const QString text = ModuleText(row.Modules);
  if (text.isEmpty()) return;
  band.canvas.AddText(QRect(Mm(kModulesLeft), 0, band.rect.width() - Mm(kModulesLeft), band.rect.height()), text,
                      kModulesPointTenths, Qt::AlignLeft | Qt::AlignTop, Qt::black, false,
                      QStringLiteral("Courier New"));
}

TReportRows TRightListDlg::ExportRows() const {
  TReportRows rows;
  rows.columns = kCommonColumns;
  for (const TRightListRow& row : fRows) rows.rows.push_back(CommonValues(row));
  return rows;
}

void TUSRightListDlg::SetLabels(const QString& userName, const QString& clientText) {
  fUserName = userName;
  fClientText = clientText;
}

void TUSRightListDlg::SetStates(const std::function<std::uint8_t(std::int32_t)>& state) {
  for (TRightListRow& row : fRows) {
    const std::uint8_t answer = state(row.rid);
    row.Assigned = StateAssigned(answer);
    row.Granted = StateGranted(answer);
  }
}

void TUSRightListDlg::PrintHeaderFields(TBandContext& band) const {
  const int top = Mm(kHeaderTextTop);
  auto text = [&](double left, double right, const QString& value, const QColor& color) {
    band.canvas.AddText(QRect(Mm(left), top, Mm(right - left), Mm(5)), value, kHeaderPointTenths,
                        Qt::AlignLeft | Qt::AlignTop, color);
  };
  text(kNameLabelLeft, kNameLeft, QStringLiteral("Name:"), Qt::black);
  text(kNameLeft, kClientLabelLeft, fUserName, kNameBlue);
  text(kClientLabelLeft, kClientLeft, QStringLiteral("Mandant:"), Qt::black);
  text(kClientLeft, 170.0, fClientText, kNameBlue);
}

void TUSRightListDlg::PrintDetail(TBandContext& band, const TRightListRow& row) const {
  PrintCaption(band, row, kCaptionOffsetUser);
  PrintModules(band, row);
}

void TUSRightListDlg::PrintRowState(TBandContext& band, const TRightListRow& row, bool shaded) const {
  if (row.group) return;
  const QRect place(Px(row.left + kPictureOffsetUser), Mm(kPictureTop), Px(kStatePictureWidth),
                    Px(kStatePictureHeight));
  band.canvas.AddPicture(place, StatePicture(StatePictureIndex(row.Granted, row.Assigned, shaded)));
}

TReportRows TUSRightListDlg::ExportRows() const {
  TReportRows rows;
  rows.columns = kCommonColumns + QStringList{QStringLiteral("Zugewiesen"), QStringLiteral("Erhalten")};
  for (const TRightListRow& row : fRows)
    rows.rows.push_back(CommonValues(row) + QStringList{YesOrEmpty(row.Assigned), YesOrEmpty(row.Granted)});
  return rows;
}

void ShowRightList(const rights::TRightList* catalog, QWidget* owner) {
  if (catalog == nullptr) return;
  auto dialog = std::make_unique<TRightListDlg>();
  dialog->SetListe(*catalog);
  PreviewReport(dialog->Report(), owner);
}

void ShowUserRightList(const rights::TRightList* catalog, const std::function<std::uint8_t(std::int32_t)>& rightState,
                       const QString& userName, const QString& clientText, QWidget* owner) {
  if (catalog == nullptr) return;
  auto dialog = std::make_unique<TUSRightListDlg>();
  dialog->SetListe(*catalog);
  dialog->SetLabels(userName, clientText);
  dialog->SetStates(rightState);
  PreviewReport(dialog->Report(), owner);
}

}  // namespace reports
