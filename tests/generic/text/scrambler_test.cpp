/*
 * Checks a keyed byte transform, its string form and the Base64 codec. The byte functions work in
 * place, so the round trip keeps a copy of the plain bytes to compare with. They throw on an empty
 * key, while decrypting a string reports failure through its result.
 */
#include "generic/text/scrambler.h"

#include <gtest/gtest.h>

#include "generic/debug/errors.h"
#include "generic/text/base64.h"

namespace orvik::generic {
namespace {

TEST(Scrambler, RoundTripsAndChains) {
  const std::vector<uint8_t> key{7, 200, 33};
  // The lengths lie below, at and above the key's three bytes, so the key also has to repeat.
  for (size_t n : {0u, 1u, 2u, 3u, 4u, 10u}) {
    std::vector<uint8_t> plain(n);
    for (size_t i = 0; i < n; ++i) plain[i] = static_cast<uint8_t>(i * 37 + 1);
    std::vector<uint8_t> data = plain;
    scrambler::EncryptBytes(data, key);
    scrambler::DecryptBytes(data, key);
    EXPECT_EQ(data, plain) << n;
  }
  std::vector<uint8_t> pair{0x41, 0x41};
  const std::vector<uint8_t> one{0x10};
  scrambler::EncryptBytes(pair, one);
  // The second byte also mixes in the plain byte before it: 0x41 ^ 0x41 ^ 0x10 = 0x10.
  EXPECT_EQ(pair, (std::vector<uint8_t>{0x41 ^ 0x10, 0x10}));
  std::vector<uint8_t> a{1, 2, 3, 4}, b{1, 9, 3, 4};
  scrambler::EncryptBytes(a, key);
  scrambler::EncryptBytes(b, key);
  // The inputs differ at index 1 alone. Index 2 changes with it through the chaining, and index 3
  // agrees again because its predecessor is equal.
  EXPECT_EQ(a[0], b[0]);
  EXPECT_NE(a[1], b[1]);
  EXPECT_NE(a[2], b[2]);
  EXPECT_EQ(a[3], b[3]);
  EXPECT_THROW(scrambler::EncryptBytes(a, {}), ArgumentError);
}

TEST(Scrambler, TextForms) {
  const std::vector<uint8_t> key{1, 2, 3, 4, 5};
  std::string sealed = scrambler::EncryptString("Héros;42", key);
  EXPECT_EQ(scrambler::DecryptString(sealed, key), "Héros;42");
  EXPECT_EQ(scrambler::EncryptString("", key), "");
  EXPECT_EQ(scrambler::DecryptString("", key), "");
  EXPECT_FALSE(scrambler::DecryptString("not base64!", key));
  EXPECT_FALSE(scrambler::DecryptString(sealed, {}));
}

TEST(Base64, StandardAlphabetWithPadding) {
  const std::string text = "any carnal pleas";
  // Lengths 0 to 16 cover each remainder modulo 3, and so endings with no, one and two padding
  // characters.
  for (size_t n = 0; n <= text.size(); ++n) {
    std::vector<uint8_t> bytes(text.begin(), text.begin() + static_cast<long>(n));
    EXPECT_EQ(base64::Decode(base64::Encode(bytes)), bytes);
  }
  EXPECT_EQ(base64::Encode(std::vector<uint8_t>{'M', 'a'}), "TWE=");
  EXPECT_EQ(base64::Decode(" TW\nE= "), (std::vector<uint8_t>{'M', 'a'}));
  // Padding must complete the last group of four and end the text: "TWE" lacks it, and in "TW=E"
  // and "TWE=TWE=" more letters follow it.
  for (const char* bad : {"TWE", "T=WE", "TW=E", "TWE=TWE=", "TW*=", "===="})
    EXPECT_FALSE(base64::Decode(bad)) << bad;
}

}  // namespace
}  // namespace orvik::generic
