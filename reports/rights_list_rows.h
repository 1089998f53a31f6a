#pragma once
// The rows of the two rights lists and the rules they print by: the catalog
// as an indented tree (SetListe), the module column, the state picture of the
// user report and the row shading. Data only, so it is testable without a
// display.
#include <QColor>
#include <QString>

#include <cstdint>
#include <vector>

#include "rights/right_list.h"

namespace reports {

struct TRightListRow {
  QString caption;        // the entry's Name
  int left = 0;           // indentation in report pixels: 25 x depth, depth 1 at the top
  bool group = false;     // the entry has children in the tree
  QString Modules;        // the entry's module flags; empty for an entry with children
  bool Assigned = false;  // user report: directly ticked for the user
  bool Granted = false;   // user report: received through a group or an equivalence
  std::int32_t rid = 0;   // the entry's ID
};

// Indentation per tree level, in report pixels.
constexpr int kIndentPixels = 25;

// The catalog as rows in print order (rights::BuildCatalogTree): an entry whose
// group is missing or stands later is left out, and so is everything under it.
// The invisible root is not a row.
std::vector<TRightListRow> SetListe(const rights::TRightList& L);

// The module column: per module letter in its fixed order the short name and
// a blank, or four blanks; always 36 characters. Empty flags print nothing,
// flags shorter than nine characters hold no module.
QString ModuleText(const QString& flags);

// Index 0..7 of the state picture: 1 when granted, 2 when assigned, 4 on a
// shaded row.
constexpr int StatePictureIndex(bool granted, bool assigned, bool shaded) {
  return (granted ? 1 : 0) + (assigned ? 2 : 0) + (shaded ? 4 : 0);
}

// Bit 1 of a tree's right state: ticked for the user; bit 0: received elsewhere.
constexpr bool StateAssigned(std::uint8_t state) { return (state & 2) != 0; }
constexpr bool StateGranted(std::uint8_t state) { return (state & 1) != 0; }

// The row shading: every new page starts with a grey row, then the rows
// alternate. TOff is the top of the previous row in report pixels (200 before
// the first one), so a row above it begins a new page.
struct TRowShading {
  int TOff = 200;
  bool Shadow = false;

  // The shading of the row whose top stands at topPixels; advances the state.
  bool Next(int topPixels);
};

// Light grey of a shaded row.
constexpr int kShadeGrey = 224;
inline QColor RowBackground(bool shaded) {
  return shaded ? QColor(kShadeGrey, kShadeGrey, kShadeGrey) : QColor(Qt::white);
}

}  // namespace reports
