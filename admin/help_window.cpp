/*
 * Shows the program's HTML help pages in one shared, non-modal window. InstallHelpWindow registers
 * a help handler that creates the window on first use and reuses it after that. Each context
 * number maps to the file <context>.html in the help folder. A QPointer holds the window, so it
 * reads null again once the window, deleted on close, is gone.
 */
#include "admin/help_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/help.h"

namespace admin {

namespace {

// A function-local static, so the whole program shares a single pointer.
QPointer<THelpWindow>& SharedWindow() {
  static QPointer<THelpWindow> window;
  return window;
}

}  // namespace

THelpWindow::THelpWindow(QString folder, QWidget* parent) : ui::TQVForm(parent), fFolder(std::move(folder)) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Velmora Rechteverwaltung – Hilfe"));
  setModal(false);
  tbHelp = new QTextBrowser(this);
  tbHelp->setObjectName(QStringLiteral("tbHelp"));
  tbHelp->setAccessibleName(QStringLiteral("Hilfetext"));
  tbHelp->setOpenLinks(true);
  // Relative links inside a page resolve against the help folder.
  tbHelp->setSearchPaths({fFolder});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tbHelp);
  resize(720, 600);
}

// Context 12, for example, gives <folder>/12.html.
QString THelpWindow::PageFile(int context) const {
  return QDir(fFolder).filePath(QStringLiteral("%1.html").arg(context));
}

void THelpWindow::ShowContext(int context) {
  const QString page = PageFile(context);
  if (QFileInfo::exists(page)) {
    tbHelp->setSource(QUrl::fromLocalFile(page));
  } else {
    // The source is cleared first so that the notice replaces the page shown before.
    tbHelp->setSource({});
    tbHelp->setHtml(
        QStringLiteral("<h2>Hilfe nicht gefunden</h2><p>Die Hilfeseite „%1“ ist nicht vorhanden. "
                       "Die Hilfe wird mit dem Programm im Ordner „%2“ installiert.</p>")
            .arg(QDir::toNativeSeparators(page).toHtmlEscaped(), QDir::toNativeSeparators(fFolder).toHtmlEscaped()));
  }
  show();
  raise();
  activateWindow();
}

QString DefaultHelpFolder() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/qvrights/help"));
}

void InstallHelpWindow(const QString& folder) {
  // Any earlier window is deleted before the handler is replaced, so a window bound to an older
  // folder is never reused; deleting null does nothing.
  delete SharedWindow().data();
  ui::SetHelpHandler([folder](int context) {
    QPointer<THelpWindow>& window = SharedWindow();
    if (!window) {
      window = new THelpWindow(folder);
      window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->ShowContext(context);
  });
}

THelpWindow* HelpWindow() { return SharedWindow().data(); }

}  // namespace admin
