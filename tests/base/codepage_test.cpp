/*
 * Tests the conversion between Windows-1252 and UTF-8, together with the UTF-8 helpers for length,
 * prefix and case. Fixed pairs are checked both ways, and any text that has no Windows-1252 form
 * becomes '?'. A seeded random run checks that case-insensitive equality agrees with comparing the
 * lowercased texts.
 */
#include "base/codepage.h"

#include <gtest/gtest.h>

using namespace base;

TEST(Codepage, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // Every byte from 0 to 255 must map to UTF-8 and come back unchanged.
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Codepage, ConvertsBetweenWindows1252AndUtf8) {
  struct Case {
    std::string cp1252;
    std::string utf8;
  };
  const Case cases[] = {
      {"l\xF6schen", "löschen"},
      {"\x80 \x8A\x9F", "€ ŠŸ"},
      {"Stra\xDF"
       "e",
       "Straße"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
  }
}

TEST(Codepage, UnrepresentableAndMalformedTextBecomesQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1252("a\xE2\x82"), "a??");  // cut sequence
  EXPECT_EQ(Utf8ToCp1252("日本"), "??");        // no Windows-1252 byte
  EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), "??");    // overlong
  // The stray 0xFF byte counts as one character, so a, ä, 日 and 0xFF give 4.
  EXPECT_EQ(Utf8Length("aä日\xFF"), 4u);
}

TEST(Codepage, LeftNeverCutsACharacter) {
  // Utf8Left counts characters, not bytes: two characters of "äöü" are four bytes.
  EXPECT_EQ(Utf8Left("äöü", 2), "äö");
  EXPECT_EQ(Utf8Left("ab", 5), "ab");
}

TEST(Codepage, CaseFoldingCoversTheWindows1252Letters) {
  EXPECT_EQ(LowerCase("ÄÖÜ ŠŒŽŸ ABC ß ×"), "äöü šœžÿ abc ß ×");
  EXPECT_EQ(UpperCase("äöü šœžÿ abc"), "ÄÖÜ ŠŒŽŸ ABC");
  EXPECT_TRUE(SameTextIgnoringCase("MÜLLER", "müller"));
  EXPECT_FALSE(SameTextIgnoringCase("Müller", "Mueller"));
}

TEST(Codepage, CaseInsensitiveComparisonAgreesWithLowerCasing) {
  // The pieces mix ASCII, Windows-1252 letters, ß (which has no single uppercase letter here), a
  // character outside Windows-1252 and lone invalid bytes.
  const std::string pieces[] = {"a", "A", "ä", "Ä", "ß", "Š", "š", "Ÿ", "ÿ", "€", "日", "\xFF", "\xC3", "z", ""};
  std::uint32_t state = 1;
  // A linear congruential generator with a fixed start state makes all 5000 cases the same on
  // every run.
  auto next = [&state] { return state = state * 1103515245u + 12345u; };
  auto text = [&] {
    std::string s;
    for (int n = next() % 4; n > 0; --n) s += pieces[next() % std::size(pieces)];
    return s;
  };
  for (int i = 0; i < 5000; ++i) {
    const std::string a = text();
    // Every third case compares a text with its own uppercase form, so equal pairs occur often.
    const std::string b = i % 3 == 0 ? UpperCase(a) : text();
    ASSERT_EQ(SameTextIgnoringCase(a, b), LowerCase(a) == LowerCase(b)) << '"' << a << "\" \"" << b << '"';
  }
}
