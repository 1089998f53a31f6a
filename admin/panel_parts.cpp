#include "admin/panel_parts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "ui/list_view.h"

namespace admin {

QWidget* NewRelationPage(const char* listName, QAction* add, QAction* del, ui::TQVListView*& list) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* tools = new QToolBar(page);
  tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  tools->setIconSize(QSize(16, 16));
  tools->addActions({add, del});
  list = new ui::TQVListView(page);
  list->setObjectName(QString::fromLatin1(listName));
  list->setHeaderHidden(true);
  list->setRootIsDecorated(false);
  list->setColumnWidth(0, 500);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(tools);
  layout->addWidget(list, 1);
  return page;
}

QWidget* NewApplyStrip(const char* buttonName, QPushButton*& button) {
  auto* strip = new QWidget;
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch(1);
  button = new QPushButton(QStringLiteral("Ü&bernehmen"), strip);
  button->setObjectName(QString::fromLatin1(buttonName));
  button->setEnabled(false);
  // The default role is given when the panel is shown (ShowPanel): one default
  // button per window, that of the visible panel.
  button->setAutoDefault(false);
  row->addWidget(button);
  return strip;
}

}  // namespace admin
