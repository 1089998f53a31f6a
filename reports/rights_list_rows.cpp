#include "reports/rights_list_rows.h"

#include <cstddef>
#include <optional>

#include "rights/modules.h"

namespace reports {

namespace {

// The temporary tree of SetListe: nodes in depth-first order with their
// children in insertion order.
struct TTreeNode {
  const rights::TCustomRight* entry = nullptr;  // none for the root
  std::vector<std::size_t> children;
};

class TCatalogTree {
 public:
  TCatalogTree() : fNodes(1) {}

  void Add(const rights::TCustomRight& entry) {
    if (entry.GroupID == 0) return Append(0, entry);
    if (const auto parent = FindNode(entry.GroupID)) Append(*parent, entry);
  }

  void AppendRows(std::vector<TRightListRow>& rows) const { AppendChildren(0, 1, rows); }

 private:
  void Append(std::size_t parent, const rights::TCustomRight& entry) {
    fNodes.push_back({&entry, {}});
    fNodes[parent].children.push_back(fNodes.size() - 1);
  }

  // The first node after the root, depth first, whose entry has the ID.
  std::optional<std::size_t> FindNode(std::int32_t id, std::size_t from = 0) const {
    for (const std::size_t child : fNodes[from].children) {
      if (fNodes[child].entry->ID == id) return child;
      if (const auto found = FindNode(id, child)) return found;
    }
    return std::nullopt;
  }

  void AppendChildren(std::size_t node, int depth, std::vector<TRightListRow>& rows) const {
    for (const std::size_t child : fNodes[node].children) {
      const rights::TCustomRight& entry = *fNodes[child].entry;
      const bool group = !fNodes[child].children.empty();
      TRightListRow row;
      row.caption = QString::fromStdString(entry.Name);
      row.left = kIndentPixels * depth;
      row.group = group;
      row.Modules = group ? QString() : QString::fromStdString(entry.Modul);
      row.rid = entry.ID;
      rows.push_back(std::move(row));
      AppendChildren(child, depth + 1, rows);
    }
  }

  std::vector<TTreeNode> fNodes;  // [0] is the root "alle"
};

}  // namespace

std::vector<TRightListRow> SetListe(const rights::TRightList& L) {
  TCatalogTree tree;
  for (const auto& entry : L) tree.Add(*entry);
  std::vector<TRightListRow> rows;
  tree.AppendRows(rows);
  return rows;
}

QString ModuleText(const QString& flags) {
  if (flags.isEmpty()) return {};
  const rights::TModulesStr modules = flags.toStdString();
  QString text;
  for (int module = 1; module <= rights::ModuleCount; ++module)
    text += rights::ModuleInStr(rights::ModuleLetter(module), modules)
                ? QString::fromLatin1(rights::ModuleShortCaptions[module].data(), 3) + QLatin1Char(' ')
                : QStringLiteral("    ");
  return text;
}

bool TRowShading::Next(int topPixels) {
  if (TOff > topPixels) Shadow = true;
  TOff = topPixels;
  const bool shaded = Shadow;
  Shadow = !Shadow;
  return shaded;
}

}  // namespace reports
