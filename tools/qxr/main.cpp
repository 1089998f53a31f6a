// qxr: the command-line tool for administrators and support.
#include "tools/qxr/application.h"
#include "tools/qxr/dispatch.h"
#include "tools/qxr/terminal.h"

int main(int argc, char** argv) {
  const auto application = qxr::CreateApplication(argc, argv);
  QCoreApplication::setApplicationName("qxr");
  qxr::PrepareConsole();
  return qxr::RunQxr(QCoreApplication::arguments().mid(1));
}
