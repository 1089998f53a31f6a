/*
 * Checkable list dialog that offers the file's users or groups which the link tree does not
 * already list, so they can be added. The rows are filled at idle: first the link's record numbers
 * are gathered into a set, then each record that passes Offered gets a row with its ID stored
 * under UserRole. Picked takes the ticked rows, or the highlighted ones when none is ticked, and
 * looks each record up again by ID. It returns copies that the caller owns. SelectUsGr runs the
 * dialog modally and returns an empty list on cancel.
 */
#include "admin/group_dlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <unordered_set>

#include "admin/painted_image.h"
#include "ui/button.h"
#include "ui/list_view.h"

namespace admin {

namespace {

constexpr std::int32_t kTemplateUser = 2;  // the administrator and the template user are never offered

// The head is a circle 3.5 pixels above the point, and the body is the upper half of an ellipse
// below it; Qt angles are in sixteenths of a degree, so 180 * 16 is a half turn.
void PaintPerson(QPainter& painter, QPointF at, const QColor& colour) {
  painter.setPen(QPen(colour.darker(160), 1));
  painter.setBrush(colour);
  painter.drawEllipse(at + QPointF(0, -3.5), 2.6, 2.6);
  painter.drawChord(QRectF(at.x() - 4.5, at.y(), 9, 10), 0, 180 * 16);
}

// A person for a user, two for a group.
QIcon PaintRowImage(bool user) {
  // A 16-pixel image.
  return QIcon(PaintedImage(16, [user](QPainter& painter) {
    if (user) {
      PaintPerson(painter, {8, 8}, QColor(70, 130, 200));
      return;
    }
    // The grey figure is painted first so the blue one overlaps it in front.
    PaintPerson(painter, {10.5, 7}, QColor(150, 150, 160));
    PaintPerson(painter, {6, 9}, QColor(70, 130, 200));
  }));
}

// Painted once per kind: the rows share it.
const QIcon& RowImage(bool user) {
  static const QIcon userImage = PaintRowImage(true);
  static const QIcon groupImage = PaintRowImage(false);
  return user ? userImage : groupImage;
}

// The numbers of the link's rows, gathered once: a walk of its rows per
// record offered grew with users times members.
std::unordered_set<std::int32_t> ListedIDs(const QTreeWidget* link) {
  std::unordered_set<std::int32_t> ids;
  // A null link ends the loop at once and gives an empty set; a number that appears twice is kept
  // once.
  for (int i = 0; link && i < link->topLevelItemCount(); ++i)
    ids.insert(link->topLevelItem(i)->data(0, Qt::UserRole).toInt());
  return ids;
}

}  // namespace

TQXGroupDlg::TQXGroupDlg(bool user, const rights::TRechteDatei& rd, const QTreeWidget* link, std::int32_t toUser,
                         QWidget* parent)
    : ui::TSavePosForm(parent), RD(rd), Link(link), User(user), fToUser(toUser) {
  setObjectName(QStringLiteral("QXGroupDlg"));
  setProperty("HelpContext", 1030);
  lvGroups = new ui::TQVListView(this);
  lvGroups->setObjectName(QStringLiteral("lvGroups"));
  lvGroups->SetCheckBoxes(true);
  lvGroups->setHeaderHidden(true);
  lvGroups->setRootIsDecorated(false);
  lvGroups->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lvGroups->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvGroups->setColumnCount(1);
  lvGroups->setAccessibleName(user ? QStringLiteral("Benutzer") : QStringLiteral("Gruppen"));
  lvGroups->setHeaderLabels({lvGroups->accessibleName()});  // a hidden header is still read out

  auto* ok = new ui::TQVButton(ui::bkOK, QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("btOK"));
  auto* cancel = new ui::TQVButton(ui::bkCancel, QStringLiteral("Abbrechen"), this);
  cancel->setObjectName(QStringLiteral("btCancel"));
  auto* strip = new QHBoxLayout;
  strip->addStretch();
  strip->addWidget(ok);
  strip->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lvGroups, 1);
  layout->addLayout(strip);
  resize(296, 272);
  // Filling is deferred to idle, so the link and the file are read when the dialog is already
  // running.
  SetSingleIdleProc([this] { Fill(); });
}

bool TQXGroupDlg::Offered(const rights::TFIRClass& record) const {
  // Only in user mode are the target user and the numbers up to 2 excluded; groups are skipped
  // only when the link already lists them.
  if (User && (record.ID == fToUser || record.ID <= kTemplateUser)) return false;
  return !fListed.contains(record.ID);
}

template <class Records>
void TQXGroupDlg::AddRows(const Records& list) {
  const QIcon image = RowImage(User);
  for (std::size_t i = 0; i < list.Count(); ++i) {
    const rights::TFIRClass& record = list[i];
    if (!Offered(record)) continue;
    QTreeWidgetItem* row = lvGroups->AddItem(QString::fromStdString(record.Bez));
    row->setData(0, Qt::UserRole, record.ID);
    row->setIcon(0, image);
  }
}

void TQXGroupDlg::Fill() {
  fListed = ListedIDs(Link);
  setWindowTitle((User ? QStringLiteral("Benutzer") : QStringLiteral("Gruppe(n)")) + QStringLiteral(" hinzufügen"));
  lvGroups->BeginUpdate(true);
  if (User)
    AddRows(RD.UserList());
  else
    AddRows(RD.GroupList());
  lvGroups->EndUpdate();
}

// A highlighted row counts when nothing is ticked: "OK" on it must not add
// nobody without a word.
std::vector<std::unique_ptr<rights::TFIRClass>> TQXGroupDlg::Picked() const {
  bool ticked = false;
  // The loop stops at the first ticked row, since one is enough to switch the mode.
  for (int i = 0; i < lvGroups->topLevelItemCount() && !ticked; ++i)
    ticked = lvGroups->topLevelItem(i)->checkState(0) == Qt::Checked;
  std::vector<std::unique_ptr<rights::TFIRClass>> result;
  for (int i = 0; i < lvGroups->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = lvGroups->topLevelItem(i);
    // With any row ticked, only ticked rows count and highlighting is ignored; e.g. A ticked and B
    // highlighted yields only A.
    if (ticked ? row->checkState(0) != Qt::Checked : !row->isSelected()) continue;
    const std::int32_t id = row->data(0, Qt::UserRole).toInt();
    const rights::TFIRClass* record =
        User ? static_cast<const rights::TFIRClass*>(RD.UserList().ItemByID(id)) : RD.GroupList().ItemByID(id);
    // A number no longer found in the file's list is skipped rather than returned as null.
    if (!record) continue;
    auto copy = std::make_unique<rights::TFIRClass>();
    // Assign copies the record's fields into a separate object, so the result does not point into
    // the rights file.
    copy->Assign(*record);
    result.push_back(std::move(copy));
  }
  return result;
}

std::vector<std::unique_ptr<rights::TFIRClass>> SelectUsGr(bool user, const rights::TRechteDatei& rd,
                                                           const QTreeWidget* link, std::int32_t toUser) {
  TQXGroupDlg dialog(user, rd, link, toUser, QApplication::activeWindow());
  // Anything but OK, including the close box, returns an empty list.
  if (dialog.exec() != ui::mrOk) return {};
  return dialog.Picked();
}

}  // namespace admin
