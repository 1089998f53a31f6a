/*
 * Builds the sample window of the form framework: three visible pages of the framework's controls
 * plus one hidden page, a strip of buttons and a status bar. A modify watch covers the user group
 * box on the first page. FirstIdleAction loads the watch's reference values. Each ActionUpdate
 * compares the controls with those values, enables the apply button and names the differing
 * controls in the first status panel. Apply makes the current values the new reference and
 * schedules another update. Widgets get object names so they can be found by name, as the demo's
 * main does with edLogin and edRate.
 */
#include "ui/demo/sample_form.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

#include "ui/action_guard.h"
#include "ui/button.h"
#include "ui/check_buttons.h"
#include "ui/check_list_box.h"
#include "ui/combo_box.h"
#include "ui/combo_edit.h"
#include "ui/edits.h"
#include "ui/glyph_store.h"
#include "ui/list_view.h"
#include "ui/modify_watch.h"
#include "ui/number_edit.h"
#include "ui/page_control.h"
#include "ui/status_bar.h"

using namespace ui;

namespace {

// Names the widget and returns the same pointer with its own type, so a widget can be created,
// named and stored in one expression.
template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// With the label as the field's buddy, the caption's ampersand mnemonic moves focus to the field;
// for example, Alt+N for "&Name:" goes to edName.
void AddRow(QFormLayout* form, const QString& caption, QWidget* field) {
  auto* label = new TQVLabel(caption);
  label->setBuddy(field);
  form->addRow(label, field);
}

}  // namespace

TSampleForm::TSampleForm(QWidget* owner) : TSavePosForm(owner) {
  setObjectName("TSampleForm");
  setWindowTitle(QStringLiteral("Beispielformular"));
  auto* layout = new QVBoxLayout(this);
  pcMain = Named(new TQVPageControl(this), "pcMain");
  pcMain->addTab(UserPage(), QStringLiteral("S&tammdaten"));
  pcMain->addTab(ListPage(), QStringLiteral("&Listen"));
  pcMain->addTab(ButtonPage(), QStringLiteral("S&chaltflächen"));
  pcMain->addTab(Named(new QWidget, "tsHidden"), QStringLiteral("Verborgen"));
  // Index 3 is the fourth tab added, "Verborgen". It stays in the page control but its tab is not
  // shown.
  pcMain->setTabVisible(3, false);
  // With stretch 1, the pages take any extra height while the button strip keeps its own height.
  layout->addWidget(pcMain, 1);
  layout->addWidget(ButtonStrip());
  // AddStatusBar appends to this same layout, so the status bar comes below the button strip.
  AddStatusBar();

  // This must follow the addTab calls, because pnUser is only assigned inside UserPage.
  mwUser = Named(new TQVModifyWatch(this), "mwUser");
  mwUser->SetWatchAt(pnUser);
  resize(640, 500);
}

QWidget* TSampleForm::UserPage() {
  auto* page = Named(new QWidget, "tsUser");
  auto* pageLayout = new QVBoxLayout(page);
  pnUser = Named(new QGroupBox(QStringLiteral(" Benutzer "), page), "pnUser");
  pageLayout->addWidget(pnUser);
  auto* columns = new QHBoxLayout(pnUser);
  auto* left = new QFormLayout;
  auto* right = new QFormLayout;
  // Stretch factors 3 and 2 split the extra width between the left and right columns in a 3:2
  // ratio.
  columns->addLayout(left, 3);
  columns->addSpacing(12);
  columns->addLayout(right, 2);

  auto* edName = Named(new TQVEdit(pnUser), "edName");
  edName->setText(QStringLiteral("Huber, Josef"));
  edName->SetRequired(rqYes);
  AddRow(left, QStringLiteral("&Name:"), edName);
  auto* edLogin = Named(new TQVEdit(pnUser), "edLogin");
  edLogin->setText(QStringLiteral("jhuber"));
  edLogin->SetRequired(rqYes);
  AddRow(left, QStringLiteral("Anm&eldename:"), edLogin);
  auto* cbFunction = Named(new TQVComboBox(pnUser), "cbFunction");
  cbFunction->addItems({QStringLiteral("Buchhalter"), QStringLiteral("Verwalter"), QStringLiteral("Praktikant")});
  AddRow(left, QStringLiteral("&Funktion:"), cbFunction);
  auto* cbOffice = Named(new TQVComboBox(pnUser), "cbOffice");
  cbOffice->setEditable(true);
  cbOffice->addItems({QStringLiteral("Lohnbüro"), QStringLiteral("Hofstelle Nord")});
  AddRow(left, QStringLiteral("Abte&ilung:"), cbOffice);
  auto* edFolder = Named(new TQVBrowseEdit(pnUser), "edFolder");
  edFolder->setText(QStringLiteral("/srv/QUARN/DATEN"));
  edFolder->SetDialogTitle(QStringLiteral("Verzeichnis wählen"));
  AddRow(left, QStringLiteral("&Verzeichnis:"), edFolder);
  auto* mmNote = Named(new QPlainTextEdit(pnUser), "mmNote");
  mmNote->setPlainText(QStringLiteral("Vertretung für das Lohnbüro\nim Januar und Februar."));
  mmNote->setFixedHeight(64);
  AddRow(left, QStringLiteral("Bemer&kung:"), mmNote);

  // The demo's main moves focus here after changing edLogin, so the change is registered before
  // its picture is taken.
  auto* edRate = Named(new TQVCurrEdit(pnUser), "edRate");
  edRate->SetEinheit(QStringLiteral("€"));
  edRate->SetValue(48.5);
  AddRow(right, QStringLiteral("Stunden&satz:"), edRate);
  auto* edArea = Named(new TQVCurrEdit(pnUser), "edArea");
  edArea->SetEinheit(QStringLiteral("ha"));
  edArea->SetValue(1234.5);
  AddRow(right, QStringLiteral("Fl&äche:"), edArea);
  // A plain TCurrEdit with no unit set, given a fixed width instead.
  auto* edDiscount = Named(new TCurrEdit(pnUser), "edDiscount");
  edDiscount->SetValue(2.5);
  edDiscount->setFixedWidth(105);
  AddRow(right, QStringLiteral("&Rabatt (%):"), edDiscount);
  auto* cbLocked = Named(new TQVCheckBox(QStringLiteral("Benutzer &gesperrt"), pnUser), "cbLocked");
  right->addRow(cbLocked);
  auto* cbExpired = Named(new TQVCheckBox(QStringLiteral("Kenn&wort abgelaufen"), pnUser), "cbExpired");
  cbExpired->setChecked(true);
  right->addRow(cbExpired);
  auto* rbAll = Named(new TQVRadioButton(QStringLiteral("alle &Mandanten"), pnUser), "rbAll");
  auto* rbSome = Named(new TQVRadioButton(QStringLiteral("einzelne Man&danten"), pnUser), "rbSome");
  for (TQVRadioButton* radio : {rbAll, rbSome}) {
    radio->SetBoldIfChecked(true);
    right->addRow(radio);
  }
  // Checked only after both radios are in the layout, so the pair starts with "alle Mandanten"
  // selected.
  rbAll->setChecked(true);
  auto* tbFilter = Named(new QToolButton(pnUser), "tbFilter");
  tbFilter->setCheckable(true);
  tbFilter->setAutoRaise(true);
  tbFilter->setIcon(StoredGlyph(QStringLiteral("FBTOOLS")));
  tbFilter->setText(QStringLiteral("Filter"));
  tbFilter->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  right->addRow(tbFilter);

  auto* applyRow = new QHBoxLayout;
  applyRow->addStretch();
  bbApply = Named(new TQVButton(bkApply, QString(), page), "bbApply");
  // The kind table gives bkApply the default role; the flag is cleared here so this page button is
  // not the window's default.
  bbApply->setDefault(false);
  connect(bbApply, &QPushButton::clicked, this, Guarded([this] { Apply(); }));
  applyRow->addWidget(bbApply);
  pageLayout->addLayout(applyRow);
  pageLayout->addStretch();
  return page;
}

QWidget* TSampleForm::ListPage() {
  auto* page = Named(new QWidget, "tsLists");
  auto* layout = new QGridLayout(page);
  auto* lvUser = Named(new TQVListView(page), "lvUser");
  lvUser->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Anmeldename"), QStringLiteral("Funktion")});
  lvUser->SetCheckBoxes(true);
  lvUser->SetAutoSort(true);
  lvUser->SetSmallImages({StoredGlyph(QStringLiteral("SORTDESC")), StoredGlyph(QStringLiteral("SORTASC"))});
  lvUser->SetDefaultColumnPrint(true);
  auto* lCount = Named(new QLabel(page), "lCount");
  lvUser->SetInfoLabel(lCount);
  // The six AddItem calls are bracketed by BeginUpdate and EndUpdate.
  lvUser->BeginUpdate();
  const QList<QStringList> users = {
      {"Huber, Josef", "jhuber", "Buchhalter"},   {"Maier, Anna", "amaier", "Verwalter"},
      {"Öller, Franz", "foeller", "Buchhalter"},  {"Bauer, Theresia", "tbauer", "Praktikantin"},
      {"Gruber, Martin", "mgruber", "Verwalter"}, {"Schmid, Lena", "lschmid", "Buchhalterin"},
  };
  // The first string is the item text and the rest are its columns; i % 2 == 0 holds for rows 0, 2
  // and 4 (Huber, Öller, Gruber).
  for (int i = 0; i < users.size(); ++i) lvUser->AddItem(users[i].at(0), users[i].mid(1), i % 2 == 0);
  lvUser->EndUpdate();
  lvUser->setColumnWidth(0, 170);
  lvUser->setColumnWidth(1, 120);
  layout->addWidget(new QLabel(QStringLiteral("Benutzer:"), page), 0, 0, 1, 2);
  layout->addWidget(lvUser, 1, 0, 1, 2);
  layout->addWidget(lCount, 2, 0, 1, 2);

  auto* clbModules = Named(new TQVCheckListBox(page), "clbModules");
  const QStringList modules = {"Kasse", "Lohn", "Finanzbuchhaltung", "Anlagen", "Ackerschlagkartei"};
  // i < 3 holds for the first three modules: Kasse, Lohn and Finanzbuchhaltung.
  for (int i = 0; i < modules.size(); ++i) clbModules->AddItem(modules.at(i), i < 3);
  auto* lbClients = Named(new QListWidget(page), "lbClients");
  lbClients->addItems({"1 Hofgut Lindenau", "2 Gärtnerei Sommer", "3 Weingut am Berg"});
  layout->addWidget(new QLabel(QStringLiteral("Module:"), page), 3, 0);
  layout->addWidget(new QLabel(QStringLiteral("Mandanten:"), page), 3, 1);
  layout->addWidget(clbModules, 4, 0);
  layout->addWidget(lbClients, 4, 1);
  // Extra height is shared 3:2 between row 1 (the user list) and row 4 (the two lower lists).
  layout->setRowStretch(1, 3);
  layout->setRowStretch(4, 2);
  return page;
}

QWidget* TSampleForm::ButtonPage() {
  auto* page = Named(new QWidget, "tsButtons");
  auto* grid = new QGridLayout(page);
  // The kinds left with an empty caption are exactly those whose kind-table row carries a caption.
  // Every other kind gets its caption here.
  const std::vector<std::pair<TBitBtnKind, const char*>> kinds = {
      {bkCustom, "Eigene"},
      {bkOK, "OK"},
      {bkCancel, ""},
      {bkHelp, "&Hilfe"},
      {bkYes, "&Ja"},
      {bkNo, "&Nein"},
      {bkClose, "S&chließen"},
      {bkAbort, ""},
      {bkRetry, "&Wiederholen"},
      {bkIgnore, "&Ignorieren"},
      {bkAll, "&Alle"},
      {bkDelete, ""},
      {bkSave, ""},
      {bkPrint, ""},
      {bkPreview, ""},
      {bkNew, ""},
      {bkNext, ""},
      {bkPrev, ""},
      {bkTools, ""},
      {bkApply, ""},
  };
  for (int i = 0; i < int(kinds.size()); ++i) {
    auto* button = new TQVButton(kinds[i].first, QString::fromUtf8(kinds[i].second), page);
    button->setObjectName(QStringLiteral("bbKind%1").arg(i));
    button->setDefault(false);
    // The modal result is cleared for every kind, including bkOK, bkCancel and bkApply, which the
    // kind table gives a result.
    button->SetModalResult(mrNone);  // the sample page closes nothing
    // Four buttons per row: the 20 kinds fill rows 0 to 4, and i = 19 lands in row 4, column 3.
    grid->addWidget(button, i / 4, i % 4);
  }
  auto* speed = new TQVSpeedButton(page);
  speed->SetKindGlyph(bkPrint);
  speed->setToolTip(QStringLiteral("Drucken"));
  // kinds.size() / 4 is 5, so the speed button sits in row 5, below the last button row; row 6
  // takes the stretch and pushes the grid up.
  grid->addWidget(speed, int(kinds.size()) / 4, 0, Qt::AlignLeft);
  grid->setRowStretch(int(kinds.size()) / 4 + 1, 1);
  return page;
}

QWidget* TSampleForm::ButtonStrip() {
  auto* strip = Named(new QWidget(this), "pnButtons");
  auto* layout = new QHBoxLayout(strip);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Named(new TQVButton(bkHelp, QStringLiteral("&Hilfe"), strip), "bbHelp"));
  layout->addStretch();
  layout->addWidget(Named(new TQVButton(bkOK, QStringLiteral("OK"), strip), "bbOK"));
  // An empty caption, for a kind whose table row supplies "&Abbrechen".
  layout->addWidget(Named(new TQVButton(bkCancel, QString(), strip), "bbCancel"));
  return strip;
}

void TSampleForm::AddStatusBar() {
  sbMain = Named(new TQVStatusBar(this), "sbMain");
  sbMain->AddPanel(150, QStringLiteral("Keine Änderungen"));
  sbMain->AddPanel(110, QStringLiteral("6 Benutzer"));
  // The panel without text returns its index, which is then used to place the progress bar in it.
  const int progressPanel = sbMain->AddPanel(130);
  auto* progress = new QProgressBar(sbMain);
  progress->setValue(70);
  progress->setMaximumHeight(14);
  sbMain->SetPanelControl(progressPanel, progress);
  sbMain->AddPanel(120, QStringLiteral("Bereit"), true);
  layout()->addWidget(sbMain);
}

// Loading here makes the values set in UserPage the reference, so the window starts with "Keine
// Änderungen".
void TSampleForm::FirstIdleAction() { mwUser->LoadValues(); }

void TSampleForm::ActionUpdate() {
  // An empty string means no watched control differs from the reference.
  const QString changed = mwUser->DifferentControls();
  bbApply->setEnabled(!changed.isEmpty());
  sbMain->SetPanelText(0,
                       changed.isEmpty() ? QStringLiteral("Keine Änderungen") : QStringLiteral("Geändert: ") + changed);
}

void TSampleForm::Apply() {
  // The current values become the reference, so the apply button turns off again at the next
  // update.
  mwUser->LoadValues();
  ScheduleIdleUpdate();
}
