/*
 * Builds the pieces the user and the group panel share: a relation page with a tool bar above a
 * list, the strip holding the apply button, and the Ctrl+Enter shortcuts. It also holds the row
 * helpers those panels use. Each row carries a record ID under Qt::UserRole. SelectedIDs reads
 * those IDs back, and AddPicked and DelSelected hand each ID to a callback given by the panel, so
 * the panel decides what is stored in or removed from the file. SettlePending asks about unapplied
 * edits and runs the panel's apply or revert.
 */
#include "admin/panel_parts.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "admin/dialog_service.h"
#include "admin/list_images.h"
#include "ui/action_guard.h"
#include "ui/list_view.h"
#include "ui/messages.h"

namespace admin {

// The page is returned without a parent, for the caller to place; list is set to the new list view
// so the caller can fill it.
QWidget* NewRelationPage(const char* listName, const QString& accessibleName, QAction* add, QAction* del,
                         ui::TQVListView*& list) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* tools = new QToolBar(page);
  tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  tools->setIconSize(QSize(16, 16));
  tools->addActions({add, del});
  list = new ui::TQVListView(page);
  list->setObjectName(QString::fromLatin1(listName));
  list->setAccessibleName(accessibleName);
  // A hidden header is still read out: by its caption, not as "1".
  list->setHeaderLabels({accessibleName});
  list->setHeaderHidden(true);
  list->setRootIsDecorated(false);
  list->setColumnWidth(0, 500);
  // Extended selection lets DelSelected remove several rows with one question.
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(tools);
  // Stretch factor 1 gives the list all spare height, while the tool bar keeps its own.
  layout->addWidget(list, 1);
  return page;
}

QWidget* NewApplyStrip(const char* buttonName, QPushButton*& button) {
  auto* strip = new QWidget;
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  // With no margins and a leading stretch, the button sits at the right edge of the strip.
  row->addStretch(1);
  // Alt+B belongs to the menu "&Benutzer"; no menu, action or button of the
  // window uses "m".
  button = new QPushButton(QStringLiteral("Überneh&men"), strip);
  button->setObjectName(QString::fromLatin1(buttonName));
  button->setToolTip(QStringLiteral("Änderungen übernehmen (%1)")
                         .arg(QKeySequence(Qt::CTRL | Qt::Key_Return).toString(QKeySequence::NativeText)));
  button->setEnabled(false);
  // The default role is given when the panel is shown (ShowPanel): one default
  // button per window, that of the visible panel.
  button->setAutoDefault(false);
  row->addWidget(button);
  return strip;
}

void AddApplyKeys(QWidget* panel, const std::function<void()>& apply) {
  // Ctrl+Return covers the main Enter key and Ctrl+Enter the one on the keypad.
  for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
    // WidgetWithChildrenShortcut limits each shortcut to focus inside its own panel, so both
    // panels can register the same keys in one window.
    auto* shortcut = new QShortcut(keys, panel, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, panel, ui::Guarded(apply));
  }
}

// Nothing pending means true without a question. A non-cancellable prompt offers only Yes and No,
// with Yes as the default. Any answer other than Yes or Cancel reverts; for example, "Nein" runs
// revert and still returns true.
bool SettlePending(bool pending, const QString& question, bool cancellable, const std::function<void()>& apply,
                   const std::function<void()>& revert) {
  if (!pending) return true;
  const auto answer = cancellable
                          ? ui::AskYesNoCancel(question)
                          : ui::ShowMessageDialog(question, ui::mbYes, ui::mtConfirmation, {ui::mbYes, ui::mbNo});
  // Cancel runs neither callback and leaves the edits pending; false tells the caller to stop.
  if (answer == ui::mrCancel) return false;
  if (answer == ui::mrYes)
    apply();
  else
    revert();
  return true;
}

QTreeWidgetItem* AddRecordRow(QTreeWidget* list, const std::string& caption, std::int32_t id, int image) {
  auto* row = new QTreeWidgetItem(list, {QString::fromStdString(caption)});
  // SelectedIDs reads the record ID back from this role.
  row->setData(0, Qt::UserRole, id);
  row->setIcon(0, ListImage(image));
  row->setToolTip(0, row->text(0));  // names cut off in a narrow column
  return row;
}

std::vector<std::int32_t> SelectedIDs(const QTreeWidget* list) {
  std::vector<std::int32_t> ids;
  for (const QTreeWidgetItem* item : list->selectedItems()) ids.push_back(item->data(0, Qt::UserRole).toInt());
  return ids;
}

// Returns an empty string when no user has that ID.
QString UserName(const rights::TRechteDatei& file, std::int32_t id) {
  const rights::TFIUser* user = file.UserList().ItemByID(id);
  return user ? QString::fromStdString(user->Bez) : QString();
}

bool ConfirmDelete(const QString& question) {
  // mbNo is the default button, so Enter alone does not delete.
  return ui::ShowMessageDialog(question, ui::mbNo, ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes;
}

std::size_t AddPicked(const rights::TRechteDatei& file, bool users, QTreeWidget* list, std::int32_t toUser,
                      const std::function<void(std::int32_t id)>& store) {
  // list and toUser are passed unchanged to the selection dialog; the caller owns the returned
  // records.
  const auto picked = Dialogs().SelectUsGr(users, file, list, toUser);
  for (const auto& record : picked) {
    // store runs before the row is added. Users get their own image index through UserImageIndex,
    // while groups always get image 0.
    store(record->ID);
    AddRecordRow(list, record->Bez, record->ID, users ? UserImageIndex(record->ID) : 0);
  }
  // Callers use a count above zero to refresh other views only when something was added.
  return picked.size();
}

bool DelSelected(QTreeWidget* list, const QString& question, const std::function<void(std::int32_t id)>& remove) {
  // With an empty selection the function returns false at once, without asking.
  if (list->selectedItems().isEmpty()) return false;
  if (!ConfirmDelete(question)) return false;
  // The IDs are collected before the rows are deleted, because qDeleteAll destroys the items that
  // hold them.
  for (std::int32_t id : SelectedIDs(list)) remove(id);
  qDeleteAll(list->selectedItems());
  return true;
}

}  // namespace admin
