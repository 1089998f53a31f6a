#pragma once
// The changes between two states of a rights file, in the journal's form: a
// list of objects, each with its "kind". Users and groups are named by number
// and by the name they had then. A password is named as changed, never given.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <limits>

namespace rights {
class TRechteDatei;
}

namespace rights::history {

// The most changes one journal entry lists one by one. A write beyond it (an
// import or a restore of a large file) is recorded as one "changes-summarized"
// change with its count per kind: listed whole it made a line larger than a
// reader takes. Its versions before and after stay kept, so `qxr diff` still
// names every change.
constexpr std::size_t MaxListedChanges = 10000;

// Header first, then users, groups, memberships, equivalences and rights,
// each in the order of their numbers; past `limit` changes, the one summary.
nlohmann::json DiffRightsFiles(const TRechteDatei& before, const TRechteDatei& after,
                               std::size_t limit = std::numeric_limits<std::size_t>::max());

// The changes as a journal entry holds them.
nlohmann::json JournalChanges(const TRechteDatei& before, const TRechteDatei& after);

}  // namespace rights::history
