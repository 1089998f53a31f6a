// The physical memory figures of the about boxes.
#include <gtest/gtest.h>

#include "platform/memory.h"

namespace {

TEST(PhysicalMemory, TellsATotalAndNoMoreFreeThanThat) {
  const auto memory = platform::PhysicalMemory();
  ASSERT_TRUE(memory.has_value());  // both supported systems tell
  EXPECT_GT(memory->totalBytes, 0u);
  EXPECT_LE(memory->freeBytes, memory->totalBytes);
}

}  // namespace
