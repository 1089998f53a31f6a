#pragma once
// The changes between two states of a rights file, in the journal's form: a
// list of objects, each with its "kind". Users and groups are named by number
// and by the name they had then. A password is named as changed, never given.
#include <nlohmann/json.hpp>

namespace rights {
class TRechteDatei;
}

namespace rights::history {

// Header first, then users, groups, memberships, equivalences and rights,
// each in the order of their numbers.
nlohmann::json DiffRightsFiles(const TRechteDatei& before, const TRechteDatei& after);

}  // namespace rights::history
