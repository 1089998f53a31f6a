// The crypto seam against published known answers: SHA-256 (FIPS 180-2),
// PBKDF2-HMAC-SHA256 (RFC 7914), Ed25519 (RFC 8032).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/crypto.h"
#include "base/signature.h"

namespace {

// Copies the characters as bytes, with no terminating zero.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Each pair of hex digits becomes one byte, so "0d29" gives 0x0d then 0x29.
std::vector<std::uint8_t> FromHex(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return bytes;
}

TEST(Sha256, KnownAnswersWholeAndInPieces) {
  struct Case {
    std::string message;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> message = Bytes(c.message);
    EXPECT_EQ(base::HexText(base::Sha256Of(message)), c.digest) << c.message;
    // Feeding one byte per Update call makes TSha256 build every block from single bytes, and its
    // digest must match the one-shot result.
    base::TSha256 pieces;
    for (std::uint8_t byte : message) pieces.Update(std::span(&byte, 1));
    EXPECT_EQ(base::HexText(pieces.Finish()), c.digest) << c.message;
  }
}

TEST(Pbkdf2HmacSha256, Rfc7914Vectors) {
  struct Case {
    const char* password;
    const char* salt;
    std::uint32_t iterations;
    const char* key;
  };
  const Case cases[] = {
      {"passwd", "salt", 1,
       "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e30bd"
       "509"
       "112041d3a19783"},
      {"Password", "NaCl", 80000,
       "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56a1d425a1225833549adb841b51c9b3176a272bdebba1d07"
       "8"
       "478f62b397f33c8d"},
  };
  for (const Case& c : cases) {
    // The size of the output buffer sets the key length: 64 bytes, which is the 128 hex digits of
    // each expected key.
    std::vector<std::uint8_t> key(64);
    // The second case runs 80000 iterations, so this test takes noticeably longer than the others.
    base::Pbkdf2HmacSha256(c.password, Bytes(c.salt), c.iterations, key);
    EXPECT_EQ(base::HexText(key), c.key) << c.password;
  }
}

TEST(RandomBytes, FillsAndDiffers) {
  std::vector<std::uint8_t> first(32), second(32);
  base::RandomBytes(first);
  base::RandomBytes(second);
  // Two 32-byte draws that are equal, or one that is all zero, would only come from a source that
  // does not fill the buffer.
  EXPECT_NE(first, second);
  EXPECT_NE(first, std::vector<std::uint8_t>(32, 0));
}

TEST(EqualInConstantTime, ComparesWholeSpans) {
  const std::vector<std::uint8_t> a = Bytes("secret"), same = Bytes("secret"), last = Bytes("secreT"),
                                  shorter = Bytes("secre");
  EXPECT_TRUE(base::EqualInConstantTime(a, same));
  EXPECT_FALSE(base::EqualInConstantTime(a, last));
  // Spans of different length compare unequal, even when one is a prefix of the other.
  EXPECT_FALSE(base::EqualInConstantTime(a, shorter));
  // Two empty spans count as equal.
  EXPECT_TRUE(base::EqualInConstantTime({}, {}));
}

// RFC 8032, section 7.1, test 2: a one-byte message.
constexpr const char* kKeyPem =
    "-----BEGIN PUBLIC KEY-----\nMCowBQYDK2VwAyEAPUAXw+hDiVqStwqnTRt+vJyYLM8uxJaMwM1V8Sr0Zgw=\n-----END PUBLIC "
    "KEY-----\n";
// A different valid key, under which the signature must not verify.
constexpr const char* kOtherKeyPem =
    "-----BEGIN PUBLIC KEY-----\nMCowBQYDK2VwAyEA11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=\n-----END PUBLIC "
    "KEY-----\n";
// The 64 signature bytes in hex, for the one-byte message 0x72 under kKeyPem.
constexpr const char* kSignature =
    "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb0"
    "0d291612bb0c00";

TEST(Ed25519, VerifiesOnlyTheSignedMessageUnderItsKey) {
  const std::vector<std::uint8_t> message{0x72}, changed{0x73}, signature = FromHex(kSignature);
  std::vector<std::uint8_t> flipped = signature;
  // Changing one bit in byte 10 must be enough to make the signature invalid.
  flipped[10] ^= 1;
  struct Case {
    const char* what;
    const char* key;
    const std::vector<std::uint8_t>& message;
    std::span<const std::uint8_t> signature;
    bool valid;
  };
  // Each case changes exactly one thing from the valid first case: the message, the key or the
  // signature. A 63-byte signature and text that is not PEM at all must give false.
  const Case cases[] = {
      {"the signed message", kKeyPem, message, signature, true},
      {"a changed message", kKeyPem, changed, signature, false},
      {"another key", kOtherKeyPem, message, signature, false},
      {"a changed signature", kKeyPem, message, flipped, false},
      {"a short signature", kKeyPem, message, std::span(signature).first(63), false},
      {"no key at all", "not a key", message, signature, false},
  };
  for (const Case& c : cases) EXPECT_EQ(base::VerifyEd25519(c.key, c.message, c.signature), c.valid) << c.what;
  EXPECT_TRUE(base::IsEd25519PublicKey(kKeyPem));
  // The PEM framing alone is not enough; a body too short to hold an Ed25519 key is rejected.
  EXPECT_FALSE(base::IsEd25519PublicKey("-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n"));
}

}  // namespace
