/*
 * Turns a project index into its key text; an index outside the table gives "UNKNOWN" followed by
 * the number, so -1 gives "UNKNOWN-1".
 */
#include "clients/client_projects.h"

#include <array>

namespace clients {

std::string ClientProjectKey(int project) {
  static const std::array<const char*, kClientProjectCount> kKeys = {"LedgerPro", "LSE",     "FLG", "Lease",
                                                                     "Timber",    "BILLING", "DOC"};
  if (project < 0 || project >= kClientProjectCount) return "UNKNOWN" + std::to_string(project);
  return kKeys[static_cast<std::size_t>(project)];
}

}  // namespace clients
