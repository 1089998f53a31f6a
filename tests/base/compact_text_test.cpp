// CompactText stands in for std::string in records: it must keep every byte,
// survive assignment from itself and leave a moved-from text empty.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "base/compact_text.h"

using base::CompactText;

TEST(CompactTextTest, KeepsEveryByteOfTheText) {
  for (const std::string& text : {std::string(), std::string("Berta"), std::string("a\0b", 3), std::string(300, 'x')}) {
    const CompactText compact(text);
    EXPECT_EQ(compact.size(), text.size());
    EXPECT_EQ(compact.empty(), text.empty());
    EXPECT_EQ(compact.str(), text);
    EXPECT_EQ(compact, text);
    EXPECT_EQ(compact.c_str()[compact.size()], '\0');
  }
}

TEST(CompactTextTest, CopiesMovesAndSelfAssignment) {
  CompactText a("Buchhaltung");
  CompactText b = a;
  EXPECT_EQ(b, "Buchhaltung");
  // Through a reference, as a container's algorithm meets it.
  const CompactText& self = a;
  a = self;
  EXPECT_EQ(a, "Buchhaltung");
  a = std::string_view(a).substr(4);  // from its own characters
  EXPECT_EQ(a, "haltung");
  CompactText c = std::move(b);
  EXPECT_EQ(c, "Buchhaltung");
  EXPECT_TRUE(b.empty());  // NOLINT(bugprone-use-after-move): the moved-from state is part of the contract
  c = "";
  EXPECT_TRUE(c.empty());
  EXPECT_EQ(std::string("x") + CompactText("y"), "xy");
}
