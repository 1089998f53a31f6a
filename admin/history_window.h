#pragma once
// THistoryWindow ("Änderungsprotokoll"): the entries of the rights file's
// history with their changes as German lines, filtered by user, group,
// client and time span; the version an entry wrote, read-only; restoring it
// after a question; the report of what is shown. The window reads the history;
// the restore itself is the main window's, which owns the open file.
#include <QDate>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "admin/client_rights_panel.h"
#include "reports/history_rows.h"
#include "rights/history_filter.h"
#include "rights/history_recorder.h"
#include "rights/rechte_datei.h"
#include "rights/right_list.h"
#include "ui/save_pos_form.h"

class QComboBox;
class QDateEdit;
class QTreeWidget;

namespace ui {
class TQVButton;
}

namespace admin {

// Writes the version that entry seq kept back as a new version; answers whether it did.
using TVersionRestorer = std::function<bool(std::int32_t version, std::int64_t seq)>;

struct THistorySources {
  const rights::TRechteDatei* file = nullptr;   // the open file: its name, users and groups
  const rights::TRightList* catalog = nullptr;  // names of rights; may be null
  std::vector<TMandEntry> clients;
  std::shared_ptr<const rights::history::TWriterIdentity> reader;  // records writes found meanwhile
  // Asked before the restore's question: false (having said why) when no restore may be made now.
  std::function<bool()> mayRestore;
  TVersionRestorer restore;
};

class THistoryWindow : public ui::TSavePosForm {
  Q_OBJECT
 public:
  explicit THistoryWindow(THistorySources sources, QWidget* parent = nullptr);

  // Reads the journal again and shows it; false with a message when it cannot be read.
  bool LoadJournal();
  // The filter the controls give.
  rights::history::THistoryFilter Filter() const;
  // The shown entries, oldest first.
  const std::vector<reports::THistoryRow>& Rows() const { return fRows; }

  // The buttons' work, for the keyboard, the mouse and the tests alike.
  void ShowVersion();
  void RestoreVersion();
  void ShowReport();

 protected:
  void ActionUpdate() override;

 private:
  QWidget* BuildFilterBar();
  QWidget* BuildButtons();
  void FillFilterChoices();
  void ShowRows();
  const reports::THistoryRow* SelectedRow() const;
  bool SelectedIsNewest() const;
  QString FilterText() const;
  QString SpanText() const;

  THistorySources fSources;
  std::vector<rights::history::TJournalEntry> fEntries;
  std::vector<reports::THistoryRow> fRows;

  QComboBox* fUser = nullptr;
  QComboBox* fGroup = nullptr;
  QComboBox* fClient = nullptr;
  QDateEdit* fSince = nullptr;
  QDateEdit* fUntil = nullptr;
  QTreeWidget* fList = nullptr;
  ui::TQVButton* fShowVersion = nullptr;
  ui::TQVButton* fRestore = nullptr;
  ui::TQVButton* fReport = nullptr;
};

}  // namespace admin
