/*
 * Reads and writes rights-catalog rows for groups and rights. Both kinds share LoadCommonFields
 * and TCustomRight::Save for fields 1 to 6, then add their own: a group its short code, a right
 * its constant name and dialog flag. The five standard dialog flags override the name and clear
 * the constant name, both when loaded and when constructed, so those rights carry the fixed names.
 */
#include "rights/catalog_entries.h"

#include <array>

namespace rights {

namespace {

// Indexed by flag - dfCanShow, so the order follows the enum from dfCanShow to dfCanDelete.
constexpr std::array<std::string_view, dfCanDelete - dfCanShow + 1> StandardDialogRightNames = {
    "Auswählen", "Eigenschaften Ansehen", "Bearbeiten", "Anlegen", "Löschen"};

std::string JoinFields(std::initializer_list<std::string_view> values) {
  std::string row;
  for (const auto value : values) {
    // Every field ends in ';', so the kind prefix, the common fields and the kind's own fields
    // join directly into one row.
    row += CatalogFieldText(value);
    row += ';';
  }
  return row;
}

}  // namespace

bool IsStandardDialogRight(TDialogFlag flag) { return flag >= dfCanShow && flag <= dfCanDelete; }

std::string_view StandardDialogRightName(TDialogFlag flag) {
  return IsStandardDialogRight(flag) ? StandardDialogRightNames[static_cast<std::size_t>(flag - dfCanShow)]
                                     : std::string_view();
}

TCustomRight::TCustomRight(std::int32_t aID, std::int32_t aGroupID, std::string aName, std::string aDescr)
    : ID(aID), GroupID(aGroupID), Name(std::move(aName)), Description(std::move(aDescr)) {}

void TCustomRight::LoadCommonFields(const CatalogRow& aArray) {
  // Field 0 holds the kind; 1 and 2 are numbers, 3 and 4 texts, 5 the module letters, 6 the flag.
  ID = CatalogNumber(aArray, 1);
  GroupID = CatalogNumber(aArray, 2);
  Name = aArray[3];
  Description = aArray[4];
  // Modul is reset first, so only letters in the row are set; blanks are skipped.
  Modul = EmptyModulesStr();
  for (const char letter : aArray[5])
    if (letter != ' ') SetModuleLetter(letter, Modul, false);
  StammDlg = CatalogFlag(aArray[6]);
}

void TCustomRight::CopyStammDlgAndModulTo(TCustomRight& copy) const {
  copy.StammDlg = StammDlg;
  copy.Modul = Modul;
}

std::string TCustomRight::Save() const {
  return JoinFields({std::to_string(ID), std::to_string(GroupID), Name, Description, Modul, StammDlg ? "T" : "F"});
}

std::unique_ptr<TRightGroup> TRightGroup::Load(const CatalogRow& aArray) {
  RequireCatalogFields(aArray, FieldCount, "Eine Gruppe");
  auto group = std::make_unique<TRightGroup>(0, 0, "", "");
  group->LoadCommonFields(aArray);
  // Field 7 is the group's short code.
  group->ConstKurz = aArray[7];
  return group;
}

std::string TRightGroup::Save() const { return "RG;" + TCustomRight::Save() + JoinFields({ConstKurz}); }

std::unique_ptr<TCustomRight> TRightGroup::AssignedCopy() const {
  auto copy = std::make_unique<TRightGroup>(ID, GroupID, Name, Description);
  CopyStammDlgAndModulTo(*copy);
  return copy;
}

TRight::TRight(std::int32_t aID, std::int32_t aGroupID, std::string aConst, std::string aName, std::string aDescr,
               TDialogFlag aDlgFlag)
    : TCustomRight(aID, aGroupID, std::move(aName), std::move(aDescr)) {
  // A standard flag replaces the given name and drops aConst.
  if (IsStandardDialogRight(aDlgFlag))
    BecomeStandardDialogRight(aDlgFlag);
  else
    ConstName = std::move(aConst);
}

void TRight::BecomeStandardDialogRight(TDialogFlag flag) {
  Name = StandardDialogRightName(flag);
  ConstName.clear();
  DlgFlag = flag;
  StammDlg = true;
}

std::unique_ptr<TRight> TRight::Load(const CatalogRow& aArray) {
  RequireCatalogFields(aArray, FieldCount, "Ein Recht");
  auto right = std::make_unique<TRight>(0, 0, "", "", "", dfStamm);
  right->LoadCommonFields(aArray);
  // Field 8 is cast without a range check, so unknown numbers are kept and written back as read;
  // for a standard flag field 7 is ignored.
  right->DlgFlag = static_cast<TDialogFlag>(CatalogNumber(aArray, 8));
  if (IsStandardDialogRight(right->DlgFlag))
    right->BecomeStandardDialogRight(right->DlgFlag);
  else
    right->ConstName = aArray[7];
  return right;
}

std::string TRight::Save() const {
  return "RI;" + TCustomRight::Save() + JoinFields({ConstName, std::to_string(static_cast<std::int32_t>(DlgFlag))});
}

std::unique_ptr<TCustomRight> TRight::AssignedCopy() const {
  // dfStamm keeps ConstName and Name as given; DlgFlag stays dfStamm in the copy.
  auto copy = std::make_unique<TRight>(ID, GroupID, ConstName, Name, Description, dfStamm);
  CopyStammDlgAndModulTo(*copy);
  return copy;
}

}  // namespace rights
