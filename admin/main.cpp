// rightsadmin: the administration program of the suite's user rights.
#include <QApplication>
#include <QIcon>

#include "admin/help_window.h"
#include "admin/main_form.h"
#include "clients/paths.h"
#include "ui/application_setup.h"

int main(int argc, char** argv) {
  // The folders first: a failure there ends the program after its message.
  clients::InitPaths();
  QApplication application(argc, argv);
  ui::InitApplication(application);
  application.setWindowIcon(QIcon(QStringLiteral(":/icons/de.qvrights.rightsadmin.svg")));
  admin::InstallHelpWindow();
  admin::TMainForm form;
  form.show();
  const int result = application.exec();
  return result != 0 ? result : form.ExitCode();
}
