// Renders the preview of the rights list as the main window's action opens
// it, for the documentation: report_preview_shot FILE.png. Not a test.
#include <QApplication>
#include <QTimer>

#include "admin/report_actions.h"
#include "reports/page_store.h"
#include "reports/page_view.h"
#include "reports/preview.h"
#include "support/named_child.h"
#include "support/registry_roots.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) return 2;
  TempRegistryRoots roots;
  const rights::TRightList catalog = rights::TRightList::Load(QXR_DEMO_CATALOG);
  bool saved = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* preview = qobject_cast<reports::TQRStandardPreview*>(QApplication::activeModalWidget());
    if (!preview) return;
    const reports::TQRPageStore* store = test_support::NamedChild<reports::TQRPageView>(*preview, "qrView")->Store();
    if (!store || !store->IsComplete()) return;
    preview->resize(1100, 800);
    preview->ZoomWidth();
    QApplication::processEvents();
    saved = preview->grab().save(QString::fromLocal8Bit(argv[1]));
    preview->reject();
  });
  poll.start(100);
  admin::OpenRightList(nullptr, &catalog);
  return saved ? 0 : 1;
}
