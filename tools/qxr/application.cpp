#include "tools/qxr/application.h"

#include <cstring>

#ifdef QXR_WITH_REPORTS
#include <QGuiApplication>
#endif

namespace qxr {

#ifdef QXR_WITH_REPORTS
namespace {

// Qt's warnings about the session (no runtime folder, no fonts configured)
// mean nothing on a server: success stays quiet. Errors still show.
QtMessageHandler standardHandler = nullptr;

void QuietWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if ((type == QtCriticalMsg || type == QtFatalMsg) && standardHandler) standardHandler(type, context, message);
}

}  // namespace
#endif

std::unique_ptr<QCoreApplication> CreateApplication(int& argc, char** argv) {
#ifdef QXR_WITH_REPORTS
  if (argc > 1 && std::strcmp(argv[1], "report") == 0) {
    // Fonts and painting need a GUI application; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    standardHandler = qInstallMessageHandler(QuietWarnings);
    return std::make_unique<QGuiApplication>(argc, argv);
  }
#endif
  return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace qxr
