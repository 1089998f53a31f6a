#pragma once
// Parts both the user and the group panel are built from.
class QAction;
class QPushButton;
class QWidget;

namespace ui {
class TQVListView;
}

namespace admin {

// A tool bar with an add and a remove action above a list of groups or users.
QWidget* NewRelationPage(const char* listName, QAction* add, QAction* del, ui::TQVListView*& list);
// The strip with the panel's apply button "Übernehmen", disabled at first.
QWidget* NewApplyStrip(const char* buttonName, QPushButton*& button);

}  // namespace admin
