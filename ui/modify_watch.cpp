/*
 * Tracks whether a form's input controls differ from the values they had when loaded. Collect
 * walks containers and controls into three lists: fControlList, switched by SetEnabled;
 * fInputControlList, entries with a loaded value; and fUserList, controls judged only by the
 * OnChangedCheck callback. Entries whose value ReadControlValue cannot read become user entries,
 * whose changed flag comes from Changed. Nothing is reported until LoadValues has run. Changing
 * the watched container, or SetInitialize(false), drops the lists, and the next LoadValues
 * collects fWatchAt again.
 */
#include "ui/modify_watch.h"

#include <QPushButton>

#include <algorithm>

#include "ui/control_kinds.h"
#include "ui/control_value.h"
#include "ui/number_edit.h"

namespace ui {

namespace {

// The control's own flags, as set by hide() and setEnabled(false); a page that
// is not shown or a disabled parent does not count.
bool IsOwnVisible(const QWidget* control) { return !control->isHidden(); }
// WA_ForceDisabled is set only by setEnabled(false) on this widget itself, not by a disabled
// parent.
bool IsOwnEnabled(const QWidget* control) { return !control->testAttribute(Qt::WA_ForceDisabled); }

// Push buttons count as containers here so that a childless one never becomes an input entry in
// Collect.
bool IsContainer(const QWidget* control) {
  return IsPageControl(control) || IsTabSheet(control) || IsPanel(control) || qobject_cast<const QPushButton*>(control);
}

}  // namespace

// Starts with empty lists and fFirstLoad set, so the first LoadValues collects.
TQVModifyWatch::TQVModifyWatch(QObject* owner) : QObject(owner) { SetInitialize(false); }

// Set so that DifferentControls returns nothing while the object is torn down.
TQVModifyWatch::~TQVModifyWatch() { fDestroying = true; }

void TQVModifyWatch::SetWatchAt(QWidget* container) {
  // The old container's destroyed connection is dropped, so its later destruction cannot reset
  // this watch.
  disconnect(fWatchAtGone);
  fWatchAt = container;
  // If the container is destroyed, the watch falls back to none and its lists are dropped.
  if (container) fWatchAtGone = connect(container, &QObject::destroyed, this, [this] { SetWatchAt(nullptr); });
  SetInitialize(false);
}

void TQVModifyWatch::SetInitialize(bool value) {
  fInitialize = value;
  // True only marks the watch as loaded. False forgets every collected list except
  // fNoDisableControlList.
  if (value) return;
  fFirstLoad = true;
  fInputControlList.clear();
  fNegativList.clear();
  fControlList.clear();
  fUserList.clear();
}

void TQVModifyWatch::AddWatchAt(const QList<QWidget*>& containers) {
  for (QWidget* container : containers) Collect(container, false);
}

void TQVModifyWatch::AddControls(const QList<QWidget*>& controls) {
  for (QWidget* control : controls) Collect(control, true);
}

void TQVModifyWatch::AddNoDisableControls(const QList<QWidget*>& controls) {
  for (QWidget* control : controls) fNoDisableControlList.append(control);
}

void TQVModifyWatch::AddToNegativeList(const QList<QWidget*>& containers) {
  for (QWidget* container : containers) {
    fNegativList.append(container);
    const auto entry = std::find_if(fInputControlList.begin(), fInputControlList.end(),
                                    [container](const auto& e) { return e->control == container; });
    // Only the entry for this exact widget is removed, not the entries of its children. Later
    // walks stop at it.
    if (entry != fInputControlList.end()) fInputControlList.erase(entry);
  }
}

void TQVModifyWatch::DeleteFromNegativeList(const QList<QWidget*>& containers) {
  for (QWidget* container : containers) {
    // A widget taken off the list becomes an entry at once, with its current value as the loaded
    // value. Its children are not walked.
    if (fNegativList.removeAll(container) > 0) AddEntry(container);
  }
}

void TQVModifyWatch::RemoveInput(QWidget* control) {
  fControlList.removeAll(control);
  std::erase_if(fInputControlList, [control](const auto& entry) { return entry->control == control; });
}

// The collecting walk: watch-at mode descends and registers no user-list
// entries; add mode stays at the control and does.
void TQVModifyWatch::Collect(QWidget* control, bool addMode) {
  // Controls on the negative list still join the enable list. Tab sheets, page controls and panels
  // never do.
  if (!IsTabSheet(control) && !IsPageControl(control) && !IsPanel(control)) fControlList.append(control);
  const bool checkToolButton = IsCheckToolButton(control);
  const bool graphic = IsGraphicControl(control) && !checkToolButton;
  // A negative-listed control that is not graphic ends here, with no entry and no descent.
  if (!graphic && fNegativList.contains(control)) return;
  // The position is remembered so that the user-list slot can be taken back if the control becomes
  // a regular entry.
  const qsizetype userPosition = addMode ? fUserList.size() : -1;
  if (addMode) fUserList.append(control);
  if (graphic) return;
  const QList<QWidget*> children = DesignChildren(control);
  // Combo edits, browse edits and TQVCurrEdit are leaves even though they have children.
  const bool leaf = checkToolButton || children.isEmpty() || IsComboEdit(control) || IsBrowseEdit(control) ||
                    qobject_cast<TQVCurrEdit*>(control);
  if (leaf && (checkToolButton || !IsContainer(control))) {
    if (userPosition >= 0) fUserList.removeAt(userPosition);
    AddEntry(control);
  }
  // Add mode never descends, and the inner parts of a combo edit are not walked either.
  if (checkToolButton || addMode || IsComboEdit(control)) return;
  for (QWidget* child : children) Collect(child, false);
}

void TQVModifyWatch::AddEntry(QWidget* control) {
  auto entry = std::make_unique<TInputControl>();
  entry->control = control;
  // A control with no readable value is judged as a user control.
  entry->isUser = !ReadControlValue(control, fDefaultAtListView).has_value();
  LoadValue(*entry);
  fInputControlList.push_back(std::move(entry));
}

TQVModifyWatch::TInputControl* TQVModifyWatch::EntryOf(const QWidget* control) const {
  for (const auto& entry : fInputControlList)
    if (control && entry->control == control) return entry.get();
  return nullptr;
}

void TQVModifyWatch::LoadValue(TInputControl& entry) const {
  // A user control's flag is cleared: null until Changed sets it.
  entry.loadedValue = entry.isUser || !entry.control
                          ? QVariant()
                          : ReadControlValue(entry.control, fDefaultAtListView).value_or(QVariant());
}

void TQVModifyWatch::LoadValues() {
  // Only the first load after a reset collects from fWatchAt; later loads just re-read the values.
  if (fFirstLoad && fWatchAt) AddWatchAt({fWatchAt});
  fFirstLoad = false;
  for (const auto& entry : fInputControlList) LoadValue(*entry);
  fInitialize = true;
}

void TQVModifyWatch::LoadControlValue(QWidget* control) {
  if (TInputControl* entry = EntryOf(control)) LoadValue(*entry);
}

TWCIsChanged TQVModifyWatch::AskHost(QWidget* control, TWCIsChanged question) const {
  TWCIsChanged answer = question;
  // The callback may overwrite the answer; without one the question comes back unchanged.
  if (OnChangedCheck) OnChangedCheck(control, answer);
  return answer;
}

bool TQVModifyWatch::IsDifferent(TInputControl& entry) const {
  QWidget* control = entry.control;
  // A hidden control never counts as changed, and a disabled one counts only with fCheckDisabled.
  if (!control || !IsOwnVisible(control)) return false;
  if (!IsOwnEnabled(control) && !fCheckDisabled) return false;
  if (entry.isUser) {
    if (entry.loadedValue.isNull()) entry.loadedValue = false;
    const TWCIsChanged answer = AskHost(control, wcNone);
    // wcNone from the host means the flag from Changed decides. Otherwise only wcTrue counts as
    // changed.
    return answer == wcNone ? entry.loadedValue.toBool() : answer == wcTrue;
  }
  const auto current = ReadControlValue(control, fDefaultAtListView);
  // A value that cannot be read now, or is null, counts as unchanged.
  if (!current || current->isNull()) return false;
  return *current != entry.loadedValue;
}

QString TQVModifyWatch::NamesText(const QList<QWidget*>& controls) {
  QStringList names;
  for (qsizetype i = 0; i < controls.size(); ++i) {
    const QWidget* control = controls.at(i);
    QString name = control->objectName().trimmed();
    // Example: an unnamed QLineEdit third in the list becomes "QLineEdit_2".
    if (name.isEmpty()) name = QString::fromLatin1(control->metaObject()->className()) + "_" + QString::number(i);
    names.append(name);
  }
  return names.join(QChar(','));
}

QString TQVModifyWatch::DifferentControls(QList<QWidget*>* list, bool clearList) {
  // Before LoadValues, or during destruction, nothing is reported.
  if (fDestroying || !fInitialize) return {};
  QList<QWidget*> temporary;
  QList<QWidget*>& changed = list ? *list : temporary;
  if (list && clearList) list->clear();
  for (const auto& entry : fInputControlList) {
    if (!IsDifferent(*entry)) continue;
    changed.append(entry->control);
    // Modified needs only one changed control, so it stops at the first.
    if (fInGetModifyed) return NamesText(changed);
  }
  if (OnChangedCheck) {
    // Destroyed controls are skipped through QPointer, and only those the host answers wcTrue for
    // are reported.
    for (const QPointer<QWidget>& control : fUserList) {
      if (!control || AskHost(control, wcNone) != wcTrue) continue;
      changed.append(control);
      if (fInGetModifyed) return NamesText(changed);
    }
  }
  return NamesText(changed);
}

bool TQVModifyWatch::Modified() {
  fInGetModifyed = true;
  // The guard clears the flag on every way out of this method.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{fInGetModifyed};
  return !DifferentControls().isEmpty();
}

bool TQVModifyWatch::IsControlsModified(const QList<QWidget*>& controls) {
  QList<QWidget*> changed;
  // The list is cleared and filled with every changed control before the given controls are
  // matched against it.
  DifferentControls(&changed, true);
  return std::any_of(controls.begin(), controls.end(),
                     [&changed](QWidget* control) { return control && changed.contains(control); });
}

void TQVModifyWatch::Changed(QWidget* control, bool isChanged) {
  TInputControl* entry = EntryOf(control);
  // The flag is ignored for controls that are not user entries.
  if (entry && entry->isUser) entry->loadedValue = isChanged;
}

void TQVModifyWatch::Undo(QWidget* control) {
  for (const auto& entry : fInputControlList) {
    // A null control means every entry is undone.
    if (control && entry->control != control) continue;
    // Only readable entries that differ get their loaded value written back.
    if (!entry->isUser && IsDifferent(*entry))
      WriteControlValue(entry->control, entry->loadedValue, fDefaultAtListView);
  }
  // User-list controls are told wcUndo only when everything is undone and a callback exists.
  if (control || !OnChangedCheck) return;
  for (const QPointer<QWidget>& userControl : fUserList)
    if (userControl) AskHost(userControl, wcUndo);
}

std::optional<QVariant> TQVModifyWatch::GetControlValue(QWidget* control) const {
  const TInputControl* entry = EntryOf(control);
  if (!entry) return std::nullopt;
  // An unwatched control gives nullopt, and a user entry gives a null variant.
  if (entry->isUser) return QVariant();
  return ReadControlValue(control, fDefaultAtListView).value_or(QVariant());
}

void TQVModifyWatch::SetControlValue(QWidget* control, const QVariant& value) {
  const TInputControl* entry = EntryOf(control);
  if (entry && !entry->isUser) WriteControlValue(control, value, fDefaultAtListView);
}

void TQVModifyWatch::SetEnabled(bool value, bool ignoreDisableC) {
  for (const QPointer<QWidget>& control : fControlList) {
    if (!control) continue;
    // A control on the no-disable list is always set enabled unless ignoreDisableC is given, even
    // by SetEnabled(false).
    control->setEnabled(ignoreDisableC || !fNoDisableControlList.contains(control) ? value : true);
  }
}

}  // namespace ui
