#pragma once
// THelpWindow: the program's help pages, shown in a window of its own so that
// help works without a browser. The pages lie beside the program, at
// <program folder>/../share/qvrights/help/<context>.html, installed and in the
// build tree alike.
#include <QString>

#include "ui/qv_form.h"

class QTextBrowser;

namespace admin {

class THelpWindow : public ui::TQVForm {
  Q_OBJECT
 public:
  explicit THelpWindow(QString folder, QWidget* parent = nullptr);

  // Shows the page of the context; a missing page is said in the window.
  void ShowContext(int context);
  // The page file of the context.
  QString PageFile(int context) const;

 private:
  QString fFolder;
  QTextBrowser* tbHelp = nullptr;
};

// The help folder relative to the running program.
QString DefaultHelpFolder();
// Makes F1 and the help action open the pages of folder in one shared window.
void InstallHelpWindow(const QString& folder = DefaultHelpFolder());
// The shared window once help was shown; null before.
THelpWindow* HelpWindow();

}  // namespace admin
