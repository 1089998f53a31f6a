/*
 * Provides the Qt-backed answers to the preview's questions: a save dialog with per-type suffixes,
 * an open dialog, a text prompt and the print dialog. PreviewDialogs returns the implementation
 * installed through SetPreviewDialogs, or a static Qt one when none is installed.
 */
#include "reports/preview_dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace reports {

namespace {

class TQtPreviewDialogs : public TPreviewDialogs {
 public:
  std::optional<TSaveChoice> AskSaveFile(QWidget* parent, const QString& title, const QStringList& filters,
                                         const QStringList& suffixes, int selected,
                                         const QString& proposedName) override {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    // The suffix added to a bare name follows the type chosen, not the first one.
    const auto suffixOf = [&](qsizetype index) {
      return index >= 0 && index < suffixes.size() ? suffixes[index] : QString();
    };
    // Whenever the user picks another type, the default suffix follows it. A filter not found in
    // the list gives index -1 and therefore no suffix.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filters.indexOf(filter))); });
    // An index out of range preselects nothing and leaves the default suffix empty.
    if (selected >= 0 && selected < filters.size()) dialog.selectNameFilter(filters[selected]);
    dialog.setDefaultSuffix(suffixOf(selected));
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // filterIndex is -1 when the selected filter is not in the list.
    return TSaveChoice{dialog.selectedFiles().first(), static_cast<int>(filters.indexOf(dialog.selectedNameFilter()))};
  }

  QString AskOpenFile(QWidget* parent, const QString& title, const QString& filter) override {
    return QFileDialog::getOpenFileName(parent, title, {}, filter);
  }

  std::optional<QString> InputQuery(QWidget* parent, const QString& caption, const QString& prompt,
                                    const QString& value) override {
    bool ok = false;
    const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value, &ok);
    if (!ok) return std::nullopt;
    return text;
  }

  bool PrintSetup(QWidget* parent, QPrinter& printer, int pageCount) override {
    QPrintDialog dialog(&printer, parent);
    // Without an installed printer the dialog offers Qt's PDF printer only.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) dialog.setWindowTitle(QStringLiteral("Als PDF drucken"));
    // The maximum is at least 1, so an empty report still gives a valid range.
    dialog.setMinMax(1, std::max(1, pageCount));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
  }
};

TPreviewDialogs* gInstalled = nullptr;

}  // namespace

TPreviewDialogs& PreviewDialogs() {
  static TQtPreviewDialogs qtDialogs;
  return gInstalled ? *gInstalled : qtDialogs;
}

// Returns the implementation it replaces, so a caller can put that one back afterwards.
TPreviewDialogs* SetPreviewDialogs(TPreviewDialogs* dialogs) { return std::exchange(gInstalled, dialogs); }

}  // namespace reports
