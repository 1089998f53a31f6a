#pragma once
// TUserPanel: the user panel's controls, name and function, the pages
// "Anmeldung", "Gruppenmitgliedschaft", "Rechte" and "Rechteäquivalenz zu",
// and the apply button. The window fills and applies them.
#include <QString>
#include <QWidget>

class QAction;
class QPushButton;

namespace ui {
class TQVCheckBox;
class TQVEdit;
class TQVListView;
class TQVModifyWatch;
class TQVPageControl;
}  // namespace ui

namespace admin {

class TClientRightsPanel;

// The actions of the two relation pages' tool bars.
struct TUserPanelActions {
  QAction* addToGroups = nullptr;
  QAction* delFromGroups = nullptr;
  QAction* addEquivalences = nullptr;
  QAction* delEquivalences = nullptr;
};

class TUserPanel : public QWidget {
  Q_OBJECT
 public:
  TUserPanel(const TUserPanelActions& actions, TClientRightsPanel* rights, QWidget* parent = nullptr);

  ui::TQVEdit* edUsBez() const { return fName; }
  ui::TQVEdit* edFunc() const { return fFunction; }
  ui::TQVPageControl* pcUser() const { return fPages; }
  ui::TQVCheckBox* cbLocked() const { return fLocked; }
  ui::TQVCheckBox* cbPWExpired() const { return fPWExpired; }
  ui::TQVEdit* edLogin() const { return fLogin; }
  QPushButton* bbPWChg() const { return fChangePassword; }
  ui::TQVListView* lvUSGroups() const { return fGroups; }
  ui::TQVListView* lvUsEquals() const { return fEquals; }
  QPushButton* bbUsOK() const { return fApply; }
  // The panel's change tracker, the page "Rechte" and a new password included.
  ui::TQVModifyWatch* Watch() const { return fWatch; }
  // The password chosen with "Passwort ändern" and not yet applied; empty: none.
  const QString& NewPassword() const { return fNewPassword; }
  void SetNewPassword(const QString& password) { fNewPassword = password; }

 private:
  QWidget* BuildHead();
  QWidget* BuildLogonPage();

  ui::TQVEdit* fName = nullptr;
  ui::TQVEdit* fFunction = nullptr;
  ui::TQVPageControl* fPages = nullptr;
  ui::TQVCheckBox* fLocked = nullptr;
  ui::TQVCheckBox* fPWExpired = nullptr;
  ui::TQVEdit* fLogin = nullptr;
  QPushButton* fChangePassword = nullptr;
  ui::TQVListView* fGroups = nullptr;
  ui::TQVListView* fEquals = nullptr;
  QPushButton* fApply = nullptr;
  ui::TQVModifyWatch* fWatch = nullptr;
  QString fNewPassword;
};

}  // namespace admin
