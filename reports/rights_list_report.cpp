/*
 * Builds the two rights-list reports. TRightListDlg::Report wires the page header, detail and
 * band-colour hooks to virtual print methods. TUSRightListDlg overrides those methods to add user
 * and client labels, state pictures and two export columns. ShowRightList and ShowUserRightList
 * fill a holder from the catalog and hand its report to PreviewReport. The hooks capture this, and
 * each Show function keeps its holder alive until PreviewReport returns.
 */
#include "reports/rights_list_report.h"

#include <QFontMetricsF>
#include <QtMath>

#include <memory>

#include "reports/page_painter.h"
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
const QString kModulesFamily = QStringLiteral("Courier New");
const QColor kNameBlue(0, 0, 255);

// The least room between a header label and its value, where the value's own place is too close.
constexpr double kLabelGap = 1.5;

// Sets only text, size and family; every other field of the run keeps its default.
TTextRun RunOf(const QString& text, int pointTenths, const QString& family = QStringLiteral("Arial")) {
  TTextRun run;
  run.text = text;
  run.pointTenths = pointTenths;
  run.family = family;
  return run;
}

// The module column is set smaller than the caption; its top is moved down so
// both stand on one baseline.
int ModuleTop() {
  // Both ascents come from the same character. The module text moves down by their difference,
  // clamped at 0 so it is never moved up. Example: ascents of 9 and 7 give a top of 2.
  const double captionAscent = QFontMetricsF(RunFont(RunOf(QStringLiteral("A"), kCaptionPointTenths))).ascent();
  const double moduleAscent =
      QFontMetricsF(RunFont(RunOf(QStringLiteral("A"), kModulesPointTenths, kModulesFamily))).ascent();
  return std::max(0, qRound(captionAscent - moduleAscent));
}

QString YesOrEmpty(bool value) { return value ? QStringLiteral("ja") : QString(); }

// The level is left / 25, so the top level prints 1 (left 25) and the next prints 2 (left 50).
// Trimming drops the padding blanks of the module column. The order matches kCommonColumns.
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
  // Comes from the virtual ExportRows, so the user list's extra columns go along. It also has one
  // row per fRows entry, which band.row relies on below.
  report.rows = ExportRows();
  report.pageHeader.height = Mm(kHeaderHeight);
  report.pageHeader.onPrint = [this](TBandContext& band) {
    const int width = band.rect.width();
    band.canvas.AddText(QRect(0, Mm(kTitleTop), width, Mm(6)), QStringLiteral("Rechte - Liste"), kTitlePointTenths,
                        Qt::AlignHCenter | Qt::AlignTop, Qt::black, true);
    band.canvas.AddText(QRect(0, Mm(kHeaderTextTop), width, Mm(5)), PageNumberText(band.pageNumber), kHeaderPointTenths,
                        Qt::AlignRight | Qt::AlignTop);
    PrintHeaderFields(band);
    // The rule sits a few pixels above the header band's bottom edge.
    const int lineY = band.rect.height() - Px(kHeaderLineAbovePixels);
    band.canvas.AddLine(QPoint(0, lineY), QPoint(width, lineY));
  };
  // Virtual: 3.4 mm for the catalog list, 3.7 mm for the user list.
  report.detail.height = Mm(RowHeight());
  // band.row indexes fRows directly, because report.rows was built from fRows in the same order.
  report.detail.onPrint = [this](TBandContext& band) { PrintDetail(band, fRows[band.row]); };
  // Held through a shared_ptr, so every copy of the hook shares one shading state, and that state
  // lives as long as the hook.
  auto shading = std::make_shared<TRowShading>();
  report.onBandColor = [this, shading](TBandContext& band) {
    // Next compares this row's top with the previous one; a top that jumps upward marks a new page
    // and gives a grey row.
    const bool shaded = shading->Next(UnitsToPx(band.rect.top()));
    band.background = RowBackground(shaded);
    // Called after the background is set. The base version draws nothing; the user list draws its
    // state picture here.
    PrintRowState(band, fRows[band.row], shaded);
  };
  return report;
}

void TRightListDlg::PrintHeaderFields(TBandContext& band) const {
  // The column lines start at kColumnLineTop and run to the band's bottom, so they meet the lines
  // each detail row draws.
  for (const double x : kColumnLines)
    band.canvas.AddLine(QPoint(Mm(x), Mm(kColumnLineTop)), QPoint(Mm(x), band.rect.height()));
}

void TRightListDlg::PrintDetail(TBandContext& band, const TRightListRow& row) const {
  // Group rows get no boxes. Every other row gets nine, one just left of each column line: the box
  // from 1.8 to 4.2 mm, then the line at 6.0 mm.
  if (!row.group)
    for (const double x : kBoxLefts) band.canvas.AddBox(QRect(Mm(x), Mm(kBoxTop), Mm(kBoxSize), Mm(kBoxSize)));
  for (const double x : kColumnLines) band.canvas.AddLine(QPoint(Mm(x), 0), QPoint(Mm(x), band.rect.height()));
  PrintCaption(band, row, kCaptionOffsetRightList);
  PrintModules(band, row);
}

void TRightListDlg::PrintCaption(TBandContext& band, const TRightListRow& row, int offsetPixels) const {
  // The text box runs from the indented left to the module column and is clamped at zero width.
  const int left = Px(row.left + offsetPixels);
  band.canvas.AddText(QRect(left, 0, std::max(0, Mm(kModulesLeft) - left), band.rect.height()), row.caption,
                      kCaptionPointTenths);
}

void TRightListDlg::PrintModules(TBandContext& band, const TRightListRow& row) const {
  const QString text = ModuleText(row.Modules);
  if (text.isEmpty()) return;
  // Static, so it is measured once on first use and reused for every later row and report.
  static const int top = ModuleTop();
  band.canvas.AddText(QRect(Mm(kModulesLeft), top, band.rect.width() - Mm(kModulesLeft), band.rect.height() - top),
                      text, kModulesPointTenths, Qt::AlignLeft | Qt::AlignTop, Qt::black, false, kModulesFamily);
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

// Must follow SetListe, since it only visits rows already in fRows. Example: an answer of 3 sets
// both flags, 2 sets only Assigned, 1 only Granted.
void TUSRightListDlg::SetStates(const std::function<std::uint8_t(std::int32_t)>& state) {
  for (TRightListRow& row : fRows) {
    const std::uint8_t answer = state(row.rid);
    row.Assigned = StateAssigned(answer);
    row.Granted = StateGranted(answer);
  }
}

void TUSRightListDlg::PrintHeaderFields(TBandContext& band) const {
  // The name's right edge is the client label's left, so a long name cannot run into it.
  PrintLabelled(band, kNameLabelLeft, QStringLiteral("Name:"), kNameLeft, kClientLabelLeft, fUserName);
  PrintLabelled(band, kClientLabelLeft, QStringLiteral("Mandant:"), kClientLeft, kClientRight, fClientText);
}

void TUSRightListDlg::PrintLabelled(TBandContext& band, double labelLeft, const QString& label, double valueLeft,
                                    double valueRight, const QString& value) const {
  const int top = Mm(kHeaderTextTop);
  // The label's end is its left edge plus its measured width in the header font, rounded up.
  const int labelEnd =
      Mm(labelLeft) + qCeil(QFontMetricsF(RunFont(RunOf(label, kHeaderPointTenths))).horizontalAdvance(label));
  // The value keeps its place unless the label reaches into it.
  const int left = std::max(Mm(valueLeft), labelEnd + Mm(kLabelGap));
  // The label's box reaches to the value, so a screen font a little wider than on paper is not cut.
  band.canvas.AddText(QRect(Mm(labelLeft), top, left - Mm(labelLeft), Mm(5)), label, kHeaderPointTenths);
  // The width is clamped at zero when the value has been pushed past valueRight.
  band.canvas.AddText(QRect(left, top, std::max(0, Mm(valueRight) - left), Mm(5)), value, kHeaderPointTenths,
                      Qt::AlignLeft | Qt::AlignTop, kNameBlue);
}

void TUSRightListDlg::PrintDetail(TBandContext& band, const TRightListRow& row) const {
  // The user list has no tick boxes or column lines, and its caption sits 30 pixels right of the
  // indent instead of 185.
  PrintCaption(band, row, kCaptionOffsetUser);
  PrintModules(band, row);
}

void TUSRightListDlg::PrintRowState(TBandContext& band, const TRightListRow& row, bool shaded) const {
  // Group rows get no picture.
  if (row.group) return;
  const QRect place(Px(row.left + kPictureOffsetUser), Mm(kPictureTop), Px(kStatePictureWidth),
                    Px(kStatePictureHeight));
  // The shading is part of the index, so the picture matches the row's grey or white background.
  band.canvas.AddPicture(place, StatePicture(StatePictureIndex(row.Granted, row.Assigned, shaded)));
}

TReportRows TUSRightListDlg::ExportRows() const {
  TReportRows rows;
  // A file on its own says whose rights these are.
  rows.heading = QStringLiteral("Rechte von %1, Mandant %2").arg(fUserName, fClientText);
  rows.sheetName = QStringLiteral("%1 - %2").arg(fUserName, fClientText);
  // The two user columns follow the five common ones, and each row appends its two values in the
  // same order.
  rows.columns = kCommonColumns + QStringList{QStringLiteral("Zugewiesen"), QStringLiteral("Erhalten")};
  for (const TRightListRow& row : fRows)
    rows.rows.push_back(CommonValues(row) + QStringList{YesOrEmpty(row.Assigned), YesOrEmpty(row.Granted)});
  return rows;
}

void ShowRightList(const rights::TRightList* catalog, QWidget* owner) {
  // Without a catalog nothing is built and no preview opens.
  if (catalog == nullptr) return;
  // The holder stays alive until PreviewReport returns, because the report's hooks capture it.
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
  // Comes after SetListe, since it walks the rows SetListe created.
  dialog->SetStates(rightState);
  PreviewReport(dialog->Report(), owner);
}

}  // namespace reports
