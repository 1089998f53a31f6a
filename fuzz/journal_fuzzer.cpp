// Reads arbitrary bytes as a history journal. What parses must check its
// chain and hash without failing and give a text for every change; what does not parse must be refused with the store's
// error.
#include <cstdint>
#include <span>

#include "base/errors.h"
#include "rights/history_journal.h"
#include "rights/history_text.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rights::history::TJournalImage journal;
  try {
    journal = rights::history::ParseJournal(std::span(data, size));
  } catch (const base::EStoreError&) {
    return 0;
  }
  Check(journal.tornBytes <= size);
  rights::history::CheckChain(journal.entries);
  for (const auto& entry : journal.entries) {
    rights::history::EntryHash(entry.object);
    rights::history::WriterText(entry.object);
    for (const auto& change : entry.Changes()) {
      rights::history::ChangeText(change, [](std::int32_t) { return std::string("Recht"); });
      rights::history::ChangeConcernsUser(change, 3);
      rights::history::ChangeConcernsGroup(change, 1);
      rights::history::ChangeConcernsClient(change, 7);
    }
  }
  return 0;
}
