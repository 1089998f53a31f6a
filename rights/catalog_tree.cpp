#include "rights/catalog_tree.h"

#include <limits>
#include <unordered_map>

namespace rights {

namespace {

constexpr std::size_t kTop = std::numeric_limits<std::size_t>::max();

struct TreeNode {
  std::size_t entry;    // index into the catalog
  std::size_t parent;   // kTop for a top-level entry
  std::size_t depth;    // 0 at the top
  std::size_t ordinal;  // place among its siblings
};

// True when node a stands before node b in the tree's depth-first order.
// Nodes keep their place once added (children are only appended), so the
// answer stays true while the tree grows.
bool Precedes(const std::vector<TreeNode>& nodes, std::size_t a, std::size_t b) {
  // An ancestor comes before everything below it.
  while (nodes[a].depth > nodes[b].depth) {
    a = nodes[a].parent;
    if (a == b) return false;
  }
  while (nodes[b].depth > nodes[a].depth) {
    b = nodes[b].parent;
    if (a == b) return true;
  }
  while (nodes[a].parent != nodes[b].parent) {
    a = nodes[a].parent;
    b = nodes[b].parent;
  }
  return nodes[a].ordinal < nodes[b].ordinal;
}

}  // namespace

CatalogTree BuildCatalogTree(const TRightList& catalog) {
  const std::size_t count = catalog.Count();
  std::vector<TreeNode> nodes;
  nodes.reserve(count);
  std::vector<std::vector<std::size_t>> children;
  children.reserve(count);
  std::vector<std::size_t> roots;
  // Per ID the node that comes first in the tree's order: a group is looked
  // up among the entries already in the tree, never among those left out.
  std::unordered_map<std::int32_t, std::size_t> firstNodeByID;
  CatalogTree tree;
  for (std::size_t i = 0; i < count; ++i) {
    const TCustomRight& entry = catalog[i];
    std::size_t parent = kTop;
    if (entry.GroupID != 0) {
      const auto group = firstNodeByID.find(entry.GroupID);
      if (group == firstNodeByID.end()) {
        tree.orphans.push_back(&entry);
        continue;
      }
      parent = group->second;
    }
    children.emplace_back();  // before taking a reference into children
    std::vector<std::size_t>& siblings = parent == kTop ? roots : children[parent];
    const std::size_t node = nodes.size();
    const std::size_t depth = parent == kTop ? 0 : nodes[parent].depth + 1;
    nodes.push_back({i, parent, depth, siblings.size()});
    siblings.push_back(node);
    const auto [known, added] = firstNodeByID.try_emplace(entry.ID, node);
    if (!added && Precedes(nodes, node, known->second)) known->second = node;
  }
  // An explicit stack: a hostile catalog may nest as deep as it has rows.
  std::vector<std::size_t> stack(roots.rbegin(), roots.rend());
  tree.nodes.reserve(nodes.size());
  while (!stack.empty()) {
    const TreeNode& next = nodes[stack.back()];
    const std::size_t index = stack.back();
    stack.pop_back();
    tree.nodes.push_back({&catalog[next.entry], next.depth});
    const auto& below = children[index];
    stack.insert(stack.end(), below.rbegin(), below.rend());
  }
  return tree;
}

}  // namespace rights
