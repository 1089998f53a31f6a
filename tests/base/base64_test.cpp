// base64 against RFC 4648's test vectors, and the spellings it must refuse.
#include <gtest/gtest.h>

#include "base/base64.h"

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Each vector is checked in both directions, and inputs of 0 to 6 bytes cover every padding case:
// a last group of one byte gets "==", of two bytes "=", and a full group of three gets none.
TEST(Base64, Rfc4648VectorsBothWays) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(base::Base64Encode(Bytes(plain)), encoded);
    EXPECT_EQ(base::Base64Decode(encoded), Bytes(plain)) << encoded;
  }
}

TEST(Base64, EveryByteValueRoundTrips) {
  std::vector<std::uint8_t> all(256);
  // The values 255 down to 0 put every byte value into the input, and the two checks below prove
  // that the '+' and '/' symbols of the alphabet are produced.
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(255 - i);
  const std::string text = base::Base64Encode(all);
  EXPECT_NE(text.find('+'), std::string::npos);
  EXPECT_NE(text.find('/'), std::string::npos);
  EXPECT_EQ(base::Base64Decode(text), all);
}

TEST(Base64, RefusesAllButTheCanonicalForm) {
  // The list covers missing padding, padding bits that are not zero ("Zh==", "Zm9="), padding
  // before more data, a newline or space, and URL-safe symbols.
  for (const char* text : {"Zg", "Zg=", "Zm9", "Zh==", "Zm9=", "Zg==Zg==", "Z===", "====", "Zm9v\n", "Zm-_", "Zm 9v"}) {
    EXPECT_EQ(base::Base64Decode(text), std::nullopt) << text;
  }
  // The explicit length keeps the four NUL bytes inside the view, so bytes after a valid group
  // must cause a rejection.
  EXPECT_EQ(base::Base64Decode(std::string_view("Zm8=\0\0\0\0", 8)), std::nullopt);
}

}  // namespace
