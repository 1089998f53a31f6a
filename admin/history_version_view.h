#pragma once
// THistoryVersionView: a kept version of the rights file, read-only: the
// switches of the header, every user with its groups, equivalences and rights,
// every group with its members and rights. Nothing in it can be changed.
#include <QString>

#include "rights/rechte_datei.h"
#include "rights/right_list.h"
#include "ui/save_pos_form.h"

class QTreeWidget;

namespace admin {

class THistoryVersionView : public ui::TSavePosForm {
  Q_OBJECT
 public:
  // caption names the version ("Version 7 vom 13.12.2026 10:02:11"); the catalog may be null.
  THistoryVersionView(const rights::TRechteDatei& version, const rights::TRightList* catalog, const QString& caption,
                      QWidget* parent = nullptr);

 private:
  QTreeWidget* fTree = nullptr;
};

}  // namespace admin
