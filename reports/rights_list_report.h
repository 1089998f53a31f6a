#pragma once
// The two rights lists. TRightListDlg prints the catalog as a form for hand
// entries: nine empty tick boxes under nine blank columns per right.
// TUSRightListDlg prints the same tree for one user and one client with a
// state picture per right. Both are holders that are never shown: they build
// their rows and hand a report to the preview (ShowRightList,
// ShowUserRightList) or to a file (qxr report).
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "reports/report.h"
#include "reports/rights_list_rows.h"
#include "rights/right_list.h"

class QWidget;

namespace reports {

// Help topic of both lists.
constexpr int kRightListHelpContext = 1025;

// The layout of the lists, in millimetres from the band's left and top edge.
namespace right_list_layout {
constexpr double kHeaderHeight = 13.5;
constexpr double kTitleTop = 0.3;
constexpr double kHeaderTextTop = 6.6;
constexpr double kColumnLineTop = 6.0;
constexpr double kColumnLines[9] = {6.0, 12.0, 18.0, 24.1, 30.1, 36.1, 42.1, 48.1, 54.1};
constexpr double kBoxLefts[9] = {1.8, 7.8, 13.8, 19.8, 25.9, 31.9, 37.9, 43.9, 49.9};
constexpr double kBoxSize = 2.4;
constexpr double kBoxTop = 0.6;
constexpr double kRightListRowHeight = 3.4;
constexpr double kUserRowHeight = 3.7;
constexpr double kPictureTop = 0.26;
constexpr double kModulesLeft = 150.3;
constexpr int kCaptionOffsetRightList = 185;  // report pixels right of `left`
constexpr int kCaptionOffsetUser = 30;
constexpr int kPictureOffsetUser = 10;
constexpr double kNameLabelLeft = 0.0;
constexpr double kNameLeft = 10.3;
constexpr double kClientLabelLeft = 74.1;
constexpr double kClientLeft = 88.6;
constexpr double kClientRight = 170.0;
constexpr int kHeaderLineAbovePixels = 3;
}  // namespace right_list_layout

// "Seite N".
QString PageNumberText(int pageNumber);

class TRightListDlg {
 public:
  virtual ~TRightListDlg() = default;

  int HelpContext() const { return kRightListHelpContext; }
  void SetListe(const rights::TRightList& L) { fRows = reports::SetListe(L); }
  const std::vector<TRightListRow>& Rows() const { return fRows; }

  // The report: page header, one detail row per row, the row-colour handler
  // starting with TOff 200. Each call starts with fresh shading. Its hooks
  // refer to this holder, which must outlive the preparation.
  TQRReport Report() const;

 protected:
  std::vector<TRightListRow> fRows;

  virtual double RowHeight() const { return right_list_layout::kRightListRowHeight; }
  virtual void PrintHeaderFields(TBandContext& band) const;
  virtual void PrintDetail(TBandContext& band, const TRightListRow& row) const;
  // The colour handler's part after the background: the user list draws its picture.
  virtual void PrintRowState(TBandContext& band, const TRightListRow& row, bool shaded) const {
    (void)band, (void)row, (void)shaded;
  }
  virtual TReportRows ExportRows() const;

  void PrintModules(TBandContext& band, const TRightListRow& row) const;
  void PrintCaption(TBandContext& band, const TRightListRow& row, int offsetPixels) const;
};

class TUSRightListDlg : public TRightListDlg {
 public:
  // The two header labels.
  void SetLabels(const QString& userName, const QString& clientText);
  // Asks state for every row's rid: bit 1 is Assigned, bit 0 Granted.
  void SetStates(const std::function<std::uint8_t(std::int32_t rid)>& state);

 protected:
  double RowHeight() const override { return right_list_layout::kUserRowHeight; }
  void PrintHeaderFields(TBandContext& band) const override;
  void PrintDetail(TBandContext& band, const TRightListRow& row) const override;
  void PrintRowState(TBandContext& band, const TRightListRow& row, bool shaded) const override;
  TReportRows ExportRows() const override;

 private:
  // A header label and its value; the value moves right when the label would touch it.
  void PrintLabelled(TBandContext& band, double labelLeft, const QString& label, double valueLeft, double valueRight,
                     const QString& value) const;

  QString fUserName;
  QString fClientText;
};

// The catalog report in the modal preview; nothing without a catalog.
void ShowRightList(const rights::TRightList* catalog, QWidget* owner = nullptr);

// One user's rights for one client in the modal preview; nothing without a
// catalog. rightState answers a tree's GetRightState for a right number.
void ShowUserRightList(const rights::TRightList* catalog, const std::function<std::uint8_t(std::int32_t)>& rightState,
                       const QString& userName, const QString& clientText, QWidget* owner = nullptr);

}  // namespace reports
