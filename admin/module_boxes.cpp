/*
 * Builds one check box per module on a panel, then reads, ticks or enables those boxes by module
 * letter. Each box carries its module's letter as an int in the dynamic property "tag", which
 * AddModuleBoxes sets. The other three functions find the boxes again through ForEachBox and match
 * that letter against a modules string. The same table serves three panels, and the column decides
 * which of each row's object names a box gets.
 */
#include "admin/module_boxes.h"

#include <QCheckBox>

#include "ui/check_buttons.h"
#include <QLayout>
#include <QVariant>
#include <QWidget>
#include <array>

namespace admin {

namespace {

// One row per module: the box caption, its tooltip, and one object name for each of the three
// panels.
struct TModuleBox {
  const char* caption;
  const char* hint;
  std::array<const char*, 3> names;  // view filter, user panel, group panel
};

// A row's position gives its module number: row i is tagged with ModuleLetter(i + 1), so the first
// row gets the letter of module 1.
const std::array<TModuleBox, rights::ModuleCount> kBoxes = {{
    {"LED", "LedgerPro", {"cbVFLedger", "cbUsPrLedger", "cbGrPrLedger"}},
    {"OIT", "Open items", {"cbVFOpenItems", "cbUsPrOpenItems", "cbGrPrOIT"}},
    {"BIL", "Invoicing", {"cbVFBilling", "cbUsPrBilling", "cbGrPrBilling"}},
    {"BUD", "Budget", {"cbVFBudget", "cbUsPrBudget", "cbGrPrBudget"}},
    {"AST", "Asset register", {"cbVFAssets", "cbUsPrAssets", "cbGrPrAssets"}},
    {"FIG", "Figures", {"cbVFFigures", "cbUsPrFigures", "cbGrPrFigures"}},
    {"LSE", "Land and lease", {"cbVFLease", "cbUsPrLease", "cbGrPrLease"}},
    {"FLG", "Field log", {"cbVFFLG", "cbUSPrFLG", "cbGrPrFLG"}},
    {"DOC", "", {"cbVFDOC", "cbUsPrDOC", "cbGrPrDOC"}},
}};

// Turns the int stored in "tag" back into the module letter.
char LetterOf(const QCheckBox* box) { return static_cast<char>(box->property("tag").toInt()); }

template <class Visit>
void ForEachBox(const QWidget* panel, Visit visit) {
  // Only direct children are searched, and a box without a "tag" property reads as 0 and is
  // skipped, so other check boxes on the panel are left alone.
  for (QCheckBox* box : panel->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly))
    if (box->property("tag").toInt() > 0) visit(box, LetterOf(box));
}

}  // namespace

// column is 0 for the view filter, 1 for the user panel and 2 for the group panel, following the
// order of the names array.
void AddModuleBoxes(QWidget* panel, int column) {
  for (std::size_t i = 0; i < kBoxes.size(); ++i) {
    auto* box = new ui::TQVCheckBox(QString::fromLatin1(kBoxes[i].caption), panel);
    box->setObjectName(QString::fromLatin1(kBoxes[i].names[column]));
    box->setToolTip(QString::fromLatin1(kBoxes[i].hint));
    box->setProperty("tag", static_cast<int>(rights::ModuleLetter(static_cast<int>(i) + 1)));
    panel->layout()->addWidget(box);
  }
}

rights::TModulesStr GetPanelModules(const QWidget* panel) {
  // Starts from an empty modules string and sets the letter of each ticked box through
  // rights::SetModuleLetter.
  rights::TModulesStr modules = rights::EmptyModulesStr();
  ForEachBox(panel, [&](QCheckBox* box, char letter) {
    if (box->isChecked()) rights::SetModuleLetter(letter, modules, false);
  });
  return modules;
}

void TickPanelModules(QWidget* panel, const rights::TModulesStr& modules) {
  // A string shorter than nine positions holds no letter at all.
  const bool complete = modules.size() >= rights::ModuleCount;
  // Only the first ModuleCount characters are searched; a letter further on does not tick a box. A
  // short string leaves every box unticked.
  const std::string positions = complete ? modules.substr(0, rights::ModuleCount) : std::string();
  ForEachBox(panel, [&](QCheckBox* box, char letter) { box->setChecked(positions.find(letter) != std::string::npos); });
}

void EnablePanelModules(QWidget* panel, const rights::TModulesStr& filter) {
  // Unlike TickPanelModules, this searches the whole filter string, so a letter found at any
  // position enables its box.
  ForEachBox(panel, [&](QCheckBox* box, char letter) { box->setEnabled(filter.find(letter) != std::string::npos); });
}

}  // namespace admin
