#pragma once
// The journal's changes as German text, and which users, groups and clients
// a change concerns: what qxr history and the history window show and filter.
// Every function takes hostile input: a missing or wrong value reads as empty.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace rights::history {

// A right's name from the catalog; empty when it is not known.
using TRightNamer = std::function<std::string(std::int32_t right)>;

// "Recht 1200 „Bilanz drucken“ für Mandant 7 an Gruppe 3 „Buchhaltung“ vergeben"
std::string ChangeText(const nlohmann::json& change, const TRightNamer& rightName = {});

// Who made an entry: "rightsadmin Admin@BUERO-PC" (the signed-in login, else
// the system account), "unknown" for a write found afterwards.
std::string WriterText(const nlohmann::json& entry);

// The change names this user (as the one changed, a member, an equivalent or
// the holder of a right), this group, or a right for this client. A summary
// of a write too large to list may concern any of them.
bool ChangeConcernsUser(const nlohmann::json& change, std::int32_t id);
bool ChangeConcernsGroup(const nlohmann::json& change, std::int32_t id);
bool ChangeConcernsClient(const nlohmann::json& change, std::int32_t client);

}  // namespace rights::history
