/*
 * Turns the catalog tree into printable rows, formats the module column and keeps the alternating
 * row shading. SetListe walks BuildCatalogTree's depth-first nodes once. TRowShading::Next must be
 * called once per printed row, in print order.
 */
#include "reports/rights_list_rows.h"

#include <cstddef>

#include "rights/catalog_tree.h"
#include "rights/modules.h"

namespace reports {

std::vector<TRightListRow> SetListe(const rights::TRightList& L) {
  const rights::CatalogTree tree = rights::BuildCatalogTree(L);
  std::vector<TRightListRow> rows;
  rows.reserve(tree.nodes.size());
  for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
    const rights::CatalogNode& node = tree.nodes[i];
    // Depth first: an entry has children exactly when the next node is deeper.
    const bool group = i + 1 < tree.nodes.size() && tree.nodes[i + 1].depth > node.depth;
    TRightListRow row;
    row.caption = QString::fromStdString(node.entry->Name);
    // Depth 0 gives left 25, depth 1 gives 50.
    row.left = kIndentPixels * static_cast<int>(node.depth + 1);
    row.group = group;
    row.Modules = group ? QString() : QString::fromStdString(node.entry->Modul);
    row.rid = node.entry->ID;
    rows.push_back(std::move(row));
  }
  return rows;
}

QString ModuleText(const QString& flags) {
  if (flags.isEmpty()) return {};
  const rights::TModulesStr modules = flags.toStdString();
  QString text;
  // Each module adds four characters: its three-letter short name and a blank, or four blanks.
  for (int module = 1; module <= rights::ModuleCount; ++module)
    text += rights::ModuleInStr(rights::ModuleLetter(module), modules)
                ? QString::fromLatin1(rights::ModuleShortCaptions[module].data(), 3) + QLatin1Char(' ')
                : QStringLiteral("    ");
  return text;
}

bool TRowShading::Next(int topPixels) {
  // Example: tops 50, 80, 110, 20 give grey, white, grey, grey. The 20 lies above 110, so the
  // state is reset to grey.
  if (TOff > topPixels) Shadow = true;
  TOff = topPixels;
  const bool shaded = Shadow;
  Shadow = !Shadow;
  return shaded;
}

}  // namespace reports
