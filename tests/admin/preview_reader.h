#pragma once
// Reads the modal report preview a call opens: its title, texts and help
// context, once all pages are made; then closes it.
#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <variant>

#include "reports/page_store.h"
#include "reports/page_view.h"
#include "reports/preview.h"
#include "support/named_child.h"

// What the preview showed when it opened: its texts, title and help context.
struct Seen {
  bool opened = false;
  QString title;
  QStringList texts;
  int helpContext = 0;
};

// Runs open(), which may show a modal preview; reads it once its pages are made and closes it.
inline Seen OpenAndRead(const std::function<void()>& open) {
  Seen seen;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* preview = qobject_cast<reports::TQRStandardPreview*>(QApplication::activeModalWidget());
    if (!preview) return;
    const reports::TQRPageStore* store = test_support::NamedChild<reports::TQRPageView>(*preview, "qrView")->Store();
    if (!store || !store->IsComplete()) return;
    const reports::TPreparedReport& report = store->Report();
    seen = {true, report.title, {}, preview->property("HelpContext").toInt()};
    for (const auto& page : report.pages)
      for (const auto& item : page.items)
        if (const auto* run = std::get_if<reports::TTextRun>(&item)) seen.texts.append(run->text);
    preview->reject();
  });
  poll.start(20);
  open();
  return seen;
}
