#pragma once
// The rights catalog as the trees show it: every entry under the node of the
// tree built so far whose ID is its GroupID (the first such node in the tree's
// own depth-first order), top-level entries under none.
#include <cstddef>
#include <vector>

#include "rights/right_list.h"

namespace rights {

struct CatalogNode {
  const TCustomRight* entry;
  std::size_t depth;  // 0 for a top-level entry
};

struct CatalogTree {
  std::vector<CatalogNode> nodes;            // depth first, children in file order
  std::vector<const TCustomRight*> orphans;  // their group is not in the tree built so far
};

CatalogTree BuildCatalogTree(const TRightList& catalog);

}  // namespace rights
