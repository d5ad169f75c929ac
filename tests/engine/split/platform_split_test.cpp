/*
 * Checks the sorting of platforms into groups, their define names, the environments they run in,
 * and the current platform kept by SplitBase. The free functions are called with plain values and
 * their results compared. SplitBase holds static state, which the last test changes step by step
 * and sets back at the end.
 */
#include "engine/split/platform_split.h"

#include <gtest/gtest.h>

#include "generic/debug/errors.h"

namespace orvik::engine {
namespace {

using namespace split;

TEST(PlatformSplit, ClassifiesEveryValue) {
  struct Row {
    int value;
    bool mobile, stationary, desktop, android, standalone, exitMenu;
  };
  // In each row mobile and stationary are opposites. Value 1 is mobile but not android, 3 is
  // stationary but not desktop, and 4 is standalone but has no exit menu, so these groups cannot
  // be derived from one another. The row for -1, below the range of the others, gives the same
  // answers as 0.
  const Row rows[] = {
      {0, 0, 1, 1, 0, 0, 1},  {1, 1, 0, 0, 0, 0, 0},  {2, 1, 0, 0, 1, 0, 0},  {3, 0, 1, 0, 0, 0, 1},
      {4, 0, 1, 1, 0, 1, 0},  {5, 0, 1, 1, 0, 1, 1},  {6, 0, 1, 1, 0, 1, 1},  {7, 0, 1, 1, 0, 1, 1},
      {8, 1, 0, 0, 1, 0, 0},  {9, 0, 1, 1, 0, 1, 1},  {10, 0, 1, 1, 0, 1, 1}, {11, 1, 0, 0, 1, 0, 0},
      {12, 1, 0, 0, 1, 0, 0}, {13, 0, 1, 1, 0, 0, 1}, {14, 0, 1, 1, 0, 0, 0}, {-1, 0, 1, 1, 0, 0, 1},
  };
  for (const Row& row : rows) {
    auto p = static_cast<Platform>(row.value);
    EXPECT_EQ(IsMobile(p), row.mobile) << row.value;
    EXPECT_EQ(IsStationary(p), row.stationary) << row.value;
    EXPECT_EQ(IsDesktop(p), row.desktop) << row.value;
    EXPECT_EQ(IsAndroid(p), row.android) << row.value;
    EXPECT_EQ(IsStandalone(p), row.standalone) << row.value;
    EXPECT_EQ(ExitMenuSupported(p), row.exitMenu) << row.value;
  }
}

TEST(PlatformSplit, DefinesMapToPlatformsByExactUpperCaseName) {
  EXPECT_EQ(ToDefineString(Platform::GPlay), "PLATFORM_GPLAY");
  // Case does not matter on the way back, but blanks are not trimmed: a leading one gives
  // Undefined.
  EXPECT_EQ(FromDefineString("platform_gplay"), Platform::GPlay);
  EXPECT_EQ(FromDefineString(" PLATFORM_GPLAY"), Platform::Undefined);
  EXPECT_EQ(FromDefineString("PLATFORM_UNDEFINED"), Platform::Undefined);
  std::vector<std::string> defines = {"PLATFORM_STEAM", "NOT_A_PLATFORM", "PLATFORM_STEAM",
                                      "PLATFORM_UNDEFINED"};
  // Unknown names and the one for Undefined are dropped while a repeated platform stays twice, so
  // the count is 2.
  EXPECT_EQ(PlatformsFromDefines(defines), (std::vector<Platform>{Platform::Steam, Platform::Steam}));
  EXPECT_EQ(PlatformsCount(&defines), 2);
  EXPECT_EQ(PlatformsCount(nullptr), 0);
}

TEST(PlatformSplit, InvertGivesTheOtherMembersInOrder) {
  std::vector<Platform> given = {Platform::GPlay, Platform::GPlay};
  std::vector<Platform> inverted = Invert(&given);
  // The repeated GPlay takes out one member: 14 less 1 leaves 13.
  ASSERT_EQ(inverted.size(), 13u);
  EXPECT_EQ(inverted.front(), Platform::Undefined);
  EXPECT_EQ(std::count(inverted.begin(), inverted.end(), Platform::GPlay), 0);
  EXPECT_EQ(Invert(nullptr).size(), 14u);
}

TEST(PlatformSplit, EnvironmentsAndPortals) {
  EXPECT_TRUE(IsSupported(Platform::SelfStandalone, RuntimeEnvironment::LinuxPlayer));
  // This edition runs on Android yet IsAndroid says no, so support cannot be worked out from the
  // group.
  EXPECT_TRUE(IsSupported(Platform::GPlayStandalone, RuntimeEnvironment::Android));
  EXPECT_FALSE(IsAndroid(Platform::GPlayStandalone));
  EXPECT_FALSE(IsSupported(Platform::Undefined, RuntimeEnvironment::LinuxPlayer));
  EXPECT_TRUE(IsSupported(Platform::Undefined, RuntimeEnvironment::LinuxEditor));
  EXPECT_EQ(ParseWebPlatform("Kongregate"), WebPlatform::Kongregate);
  EXPECT_EQ(ParseWebPlatform("armor_games"), WebPlatform::Armor_Games);
  EXPECT_EQ(ParseWebPlatform(" kongregate"), WebPlatform::Undefined);
  EXPECT_EQ(ParseWebPlatform("armor games"), WebPlatform::Undefined);
}

TEST(SplitBase, TheBuildIsTheDesktopEditionUnlessATestSaysOtherwise) {
  EXPECT_EQ(SplitBase::CurrentPlatform(), Platform::SelfStandalone);
  EXPECT_TRUE(SplitBase::ExitMenuSupported());
  EXPECT_TRUE(SplitBase::MouseSupported());
  EXPECT_TRUE(IsSupported(SplitBase::CurrentPlatform(), SplitBase::CurrentEnvironment()));
  SplitBase::SetPlatform(Platform::GPlay);
  EXPECT_FALSE(SplitBase::ExitMenuSupported());
  EXPECT_TRUE(SplitBase::AppLinkSupported());
  // A portal is refused while the platform is GPlay, and the refused one is not stored.
  EXPECT_THROW(SplitBase::SetupWebPlatform(WebPlatform::Facebook), generic::NotSupportedError);
  EXPECT_EQ(SplitBase::CurrentWebPlatform(), WebPlatform::Undefined);
  SplitBase::SetPlatform(Platform::Web);
  SplitBase::SetupWebPlatform(WebPlatform::Standalone);
  EXPECT_EQ(SplitBase::CurrentWebPlatform(), WebPlatform::Standalone) << "the web edition takes its portal";
  SplitBase::SetWebPlatform(WebPlatform::Undefined);
  SplitBase::SetPlatform(Platform::SelfStandalone);
}

}  // namespace
}  // namespace orvik::engine
