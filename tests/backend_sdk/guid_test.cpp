/*
 * Pins how Guid reads and prints text, how seeding makes its random identifiers repeat, and which
 * texts it refuses.
 */
#include "backend_sdk/core/guid.h"

#include <gtest/gtest.h>

#include "backend_sdk/core/log.h"

namespace ostrel {
namespace {

TEST(GuidTest, TextFormsRoundTrip) {
  Guid id = Guid::Parse("0123ABCD-4567-89ab-cdef-0123456789AB");
  EXPECT_EQ(id.ToString(), "0123abcd-4567-89ab-cdef-0123456789ab");
  EXPECT_EQ(Guid::Parse("{0123abcd-4567-89ab-cdef-0123456789ab}"), id);
  EXPECT_EQ(Guid::Parse("0123abcd456789abcdef0123456789ab"), id);
  EXPECT_TRUE(Guid().IsEmpty());
  EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
  EXPECT_NE(Guid::Random(), Guid::Random());
}

TEST(GuidTest, ASeedRepeatsItsIdentifiersUntilTheDeviceDrawsAgain) {
  // The seed outlives this test, so the nullopt call further down must put device randomness back
  // before later tests draw.
  Guid::SeedRandom(7);
  const Guid first = Guid::Random();
  const Guid second = Guid::Random();
  Guid::SeedRandom(7);
  EXPECT_EQ(Guid::Random(), first);
  EXPECT_EQ(Guid::Random(), second);
  EXPECT_NE(first, second);
  // Eight digits, a hyphen, four digits and a hyphen put the version digit at index 14.
  EXPECT_EQ(first.ToString()[14], '4') << "still a random (version 4) identifier";
  Guid::SeedRandom(std::nullopt);
  EXPECT_NE(Guid::Random(), first);
}

TEST(GuidTest, MalformedTextIsRefused) {
  // The near misses are one digit short, one non-hex letter, and a plus where a hyphen belongs.
  for (const char* text : {"", "0123abcd-4567-89ab-cdef-0123456789a", "0123abcd-4567-89ab-cdef-0123456789ag",
                           "0123abcd+4567-89ab-cdef-0123456789ab", "../../etc/passwd"}) {
    EXPECT_FALSE(Guid::TryParse(text)) << text;
  }
  EXPECT_THROW(Guid::Parse("nope"), XelException);
}

}  // namespace
}  // namespace ostrel
