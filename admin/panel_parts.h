#pragma once
// Parts both the user and the group panel are built from, and the row and
// relation helpers they share.
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rights/rechte_datei.h"

class QAction;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace ui {
class TQVListView;
}

namespace admin {

// A tool bar with an add and a remove action above a list of groups or users.
QWidget* NewRelationPage(const char* listName, const QString& accessibleName, QAction* add, QAction* del,
                         ui::TQVListView*& list);
// The strip with the panel's apply button "Übernehmen", disabled at first.
QWidget* NewApplyStrip(const char* buttonName, QPushButton*& button);

// A row carrying a record number (Qt::UserRole) with its list image.
QTreeWidgetItem* AddRecordRow(QTreeWidget* list, const std::string& caption, std::int32_t id, int image);
// The record numbers of the selected rows.
std::vector<std::int32_t> SelectedIDs(const QTreeWidget* list);
QString UserName(const rights::TRechteDatei& file, std::int32_t id);

// Ctrl+Enter (either Enter key) runs apply while the focus is in the panel.
void AddApplyKeys(QWidget* panel, const std::function<void()>& apply);
// Offers to apply a panel's pending edits (Yes the default, Cancel only when
// cancellable): "Ja" applies, "Nein" reverts. False when cancelled.
bool SettlePending(bool pending, const QString& question, bool cancellable, const std::function<void()>& apply,
                   const std::function<void()>& revert);

// Deleting takes everything that refers to the record along: asked first, No
// being the default.
bool ConfirmDelete(const QString& question);
// Lets the administrator pick users or groups not yet in the list, stores each
// and adds its row; answers how many were picked.
std::size_t AddPicked(const rights::TRechteDatei& file, bool users, QTreeWidget* list, std::int32_t toUser,
                      const std::function<void(std::int32_t id)>& store);
// Asks (default No), then removes every selected row; answers whether it did.
bool DelSelected(QTreeWidget* list, const QString& question, const std::function<void(std::int32_t id)>& remove);

}  // namespace admin
