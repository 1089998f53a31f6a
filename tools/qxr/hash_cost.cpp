#include "tools/qxr/hash_cost.h"

#include <string>

#include "rights/password_hash.h"

namespace qxr {

namespace {

// Below this a hash protects little; tests and slow machines may still go this low.
constexpr std::int64_t kMinIterations = 1000;
const std::string kDescription = "PBKDF2 iterations of every password hash of the file (" +
                                 std::to_string(kMinIterations) + " to " +
                                 std::to_string(rights::MaxPasswordIterations) + ", default " +
                                 std::to_string(rights::DefaultPasswordIterations) + ").";

}  // namespace

void DeclareHashIterations(CommandLine& line) { line.AddOption("iterations", "N", kDescription.c_str()); }

std::uint32_t HashIterations(const CommandLine& line) {
  if (!line.Value("iterations")) return rights::DefaultPasswordIterations;
  return static_cast<std::uint32_t>(line.IntegerValue("iterations", kMinIterations, rights::MaxPasswordIterations));
}

}  // namespace qxr
