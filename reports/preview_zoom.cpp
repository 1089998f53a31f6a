// TQRStandardPreview: zoom buttons, the zoom box and the window's settings.
#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>

#include "reports/preview.h"
#include "ui/page_control.h"

namespace reports {

// Shows 150 as "150 %" in the box's edit text without changing the view's zoom.
void TQRStandardPreview::ShowZoomInBox(int percent) {
  cbZoom->setEditText(QString::number(percent) + QStringLiteral(" %"));
}

void TQRStandardPreview::ShowZoom(int percent) {
  ShowZoomInBox(percent);
  SetZoomButtons(qrView->ZoomState());
}

// At most one button ends up checked; zsOther leaves all three unchecked.
void TQRStandardPreview::SetZoomButtons(TZoomState state) {
  btnZoomFit->setChecked(state == zsFitPage);
  btnZoomWidth->setChecked(state == zsFitWidth);
  btnZoom100->setChecked(state == zs100);
}

void TQRStandardPreview::ZoomFit() {
  qrView->ZoomToFit();
  SetZoomButtons(zsFitPage);
}

void TQRStandardPreview::Zoom100() {
  qrView->Zoom100();
  SetZoomButtons(zs100);
}

void TQRStandardPreview::ZoomWidth() {
  qrView->ZoomToWidth();
  SetZoomButtons(zsFitWidth);
}

// Any button other than fit page or fit width falls to 100 %.
void TQRStandardPreview::PressZoomButton(QToolButton* button) {
  button->setChecked(true);
  if (button == btnZoomFit)
    ZoomFit();
  else if (button == btnZoomWidth)
    ZoomWidth();
  else
    Zoom100();
}

void TQRStandardPreview::ZoomBoxConfirmed() {
  const QString text = cbZoom->currentText();
  bool ok = false;
  // Takes the number before the '%': "150 %" gives "150" and then 150. Without a '%', indexOf
  // gives -1 and left(-1) keeps the whole text, so "150" works as well.
  const int percent = text.left(text.indexOf(QLatin1Char('%'))).trimmed().toInt(&ok);
  // Re-entering the current percentage is applied only in a fit mode, where it turns the fit into
  // a fixed zoom.
  if (ok && percent > 0 &&
      (percent != qrView->Zoom() || qrView->ZoomState() == zsFitPage || qrView->ZoomState() == zsFitWidth)) {
    qrView->SetZoom(percent);
    SetZoomButtons(qrView->ZoomState());
  }
  // The box is always rewritten from the view, so unreadable input such as "abc" is replaced by
  // the actual zoom.
  ShowZoomInBox(qrView->Zoom());
}

// The thumbnails get at least kMinThumbsWidth and the view the rest of the splitter, at least 1.
void TQRStandardPreview::SetThumbsWidth(int width) {
  const int left = std::max(kMinThumbsWidth, width);
  spMain->setSizes({left, std::max(1, spMain->width() - left)});
}

// With load false, the settings are written. With load true, fZoomBtn is reset to fit page; on the
// first load that is all, and later loads read every value.
void TQRStandardPreview::LoadSaveRegistry(bool load, platform::Registry& r, bool first) {
  if (!load) {
    r.WriteBool("ShowThumbs", cbThumbs->isChecked());
    r.WriteInteger("ZoomState", qrView->ZoomState());
    // The factor is kept only for a free zoom and removed otherwise, so an older factor does not
    // linger.
    if (qrView->ZoomState() == zsOther)
      r.WriteInteger("Zoomfaktor", qrView->Zoom());
    else
      r.DeleteValue("Zoomfaktor");
    r.WriteInteger("ThumbsWidth", pcLeft->width());
    // The spreadsheet export is remembered under its older extension.
    r.WriteString("LastExpExt", fLastExportExt.compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0
                                    ? std::string("xls")
                                    : fLastExportExt.toStdString());
    return;
  }
  fZoomBtn = btnZoomFit;
  if (first) return;
  cbThumbs->setChecked(r.ReadBool("ShowThumbs").value_or(true));
  if (const auto width = r.ReadInteger("ThumbsWidth")) SetThumbsWidth(*width);
  fLastExportExt = QString::fromStdString(r.ReadString("LastExpExt").value_or(""));
  // A saved zsOther with a factor is applied at once and leaves no button to press. Any other
  // state picks its button, and zsOther without a factor falls to 100 %.
  if (const auto state = r.ReadInteger("ZoomState")) {
    const auto factor = r.ReadInteger("Zoomfaktor");
    if (*state == zsOther && factor) {
      fZoomBtn = nullptr;
      qrView->SetZoom(*factor);
      SetZoomButtons(qrView->ZoomState());
    } else {
      fZoomBtn = *state == zsFitPage ? btnZoomFit : *state == zsFitWidth ? btnZoomWidth : btnZoom100;
    }
  } else {
    // Without ZoomState the "ZommBtn" value is used: 1 gives 100 %, 2 fit width, and anything else
    // fit page.
    const int button = r.ReadInteger("ZommBtn").value_or(0);
    fZoomBtn = button == 1 ? btnZoom100 : button == 2 ? btnZoomWidth : btnZoomFit;
  }
  ResizeThumb();
}

}  // namespace reports
