/*
 * Tests a random pick of a key and its value from a JSON table that is read on demand and then
 * kept. The table and its source are static state, so the fixture replaces them before each test
 * and clears them after.
 */
#include "ui/client/easter_egg.h"

#include <gtest/gtest.h>

#include "engine/split/platform_split.h"

namespace orvik::ui {
namespace {

class EasterEggTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The platform is global as well; TearDown() puts this value back.
    previous = engine::SplitBase::CurrentPlatform();
    EasterEgg::Reset();
    EasterEgg::SetSource([this] {
      ++reads;
      return text;
    });
  }
  void TearDown() override {
    // The source captures the fixture, so it must be gone before the fixture is.
    EasterEgg::SetSource({});
    EasterEgg::Reset();
    engine::SplitBase::SetPlatform(previous);
  }
  engine::Platform previous{};
  std::optional<std::string> text;
  int reads = 0;
  std::string key, value;
};

TEST_F(EasterEggTest, PhonesNeverReadTheTable) {
  engine::SplitBase::SetPlatform(engine::Platform::GPlay);
  // A valid table is on offer, so the refusal comes from the platform alone.
  text = R"({"a": "joke"})";
  EXPECT_FALSE(EasterEgg::GetRandom(key, value));
  EXPECT_EQ(key, "");
  EXPECT_EQ(value, "");
  EXPECT_EQ(reads, 0);
}

TEST_F(EasterEggTest, DesktopsPickAJokeAndKeepNumbersAsText) {
  engine::SplitBase::SetPlatform(engine::Platform::Steam);
  // A single entry makes the random pick certain.
  text = R"({"answer": 42})";
  ASSERT_TRUE(EasterEgg::GetRandom(key, value));
  EXPECT_EQ(key, "answer");
  EXPECT_EQ(value, "42");
  EXPECT_TRUE(EasterEgg::GetRandom(key, value));
  EXPECT_EQ(reads, 1);  // read once
}

TEST_F(EasterEggTest, ATableThatIsNoObjectIsTriedAgain) {
  engine::SplitBase::SetPlatform(engine::Platform::Steam);
  text = R"(["not", "an", "object"])";
  EXPECT_FALSE(EasterEgg::GetRandom(key, value));
  // The failed read is not kept, which is why the next call reads again and the count ends at 2.
  EXPECT_FALSE(EasterEgg::IsLoaded());
  text = R"({"knock": "Who is there?"})";
  EXPECT_TRUE(EasterEgg::GetRandom(key, value));
  EXPECT_EQ(value, "Who is there?");
  EXPECT_EQ(reads, 2);
}

}  // namespace
}  // namespace orvik::ui
