/*
 * Checks which layout is chosen from a screen's size and how panel sizes follow from it. Setup
 * picks portrait or landscape, and screen::Set later changes the size that ratios and panels are
 * computed from without changing that pick. Platform, layout and screen are shared by the whole
 * process, so tests call Setup first and put back what others could trip over.
 */
#include "engine/orientation/orientation.h"

#include <gtest/gtest.h>

#include "engine/orientation/screen.h"
#include "engine/split/platform_split.h"

namespace orvik::engine {
namespace {

TEST(Orientation, TheDesktopWindowsShapeDecides) {
  OR::Setup(1280, 720, "");
  EXPECT_TRUE(OR::Landscape());
  EXPECT_EQ(OR::OriginalOrientation(), DeviceOrientation::LandscapeLeft);
  EXPECT_TRUE(OR::ScaleLandscape()) << "a ratio of 1.78";
  EXPECT_FLOAT_EQ(OR::LandscapeReferenceHeight(), 1130);
  // Panel sizes are given for the reference height and scaled by the real one: 720 / 1130 * 752 is
  // about 479 pixels.
  EXPECT_FLOAT_EQ(OR::LandscapeLeftPanelWidth(), 720 / 1130.0f * 752);
  OR::Setup(720, 1280, "landscape");
  EXPECT_TRUE(OR::Portrait()) << "a portrait window, whatever the phone preference says";
  EXPECT_FLOAT_EQ(OR::LandscapeTopPanelHeight(), 0);
  EXPECT_FALSE(OR::AllowChangeOrientation());
}

TEST(Orientation, MobileEditionsFollowThePreferenceOnPhonesOnly) {
  // The platform outlives the test, so it is set back on the last line. The checks between are
  // EXPECTs, which carry on after a failure and so reach it.
  SplitBase::SetPlatform(Platform::GPlay);
  OR::Setup(1080, 2400, "");
  EXPECT_TRUE(OR::Portrait());
  OR::Setup(1080, 2400, "landscape");
  EXPECT_TRUE(OR::Landscape());
  OR::Setup(1536, 2048, "");
  EXPECT_TRUE(OR::Landscape()) << "a tablet is always landscape";
  // 2048 / 1536 is 1.33 and not scaled, while 2560 / 1600 below is 1.6 and is.
  EXPECT_FALSE(OR::ScaleLandscape());
  OR::Setup(1600, 2560, "");
  EXPECT_TRUE(OR::ScaleLandscape());
  OR::Setup(0, 0, "");
  EXPECT_TRUE(OR::IsPhone());
  EXPECT_EQ(OR::GetScreenRatio(), 0);
  SplitBase::SetPlatform(Platform::SelfStandalone);
}

TEST(Orientation, AResizedScreenKeepsTheLayoutAndReportsItsNewShape) {
  OR::Setup(2000, 1130, "");
  screen::Set({2000, 1130});
  ASSERT_TRUE(OR::Landscape());
  EXPECT_FLOAT_EQ(OR::LandscapeLeftPanelWidth(), 752);
  // The window is made narrow and tall, then wide again at another height.
  screen::Set({900, 1400});
  EXPECT_TRUE(OR::Landscape()) << "the layout is chosen once a run";
  EXPECT_EQ(OR::ScreenOrientation(), DeviceOrientation::Portrait);
  EXPECT_FLOAT_EQ(OR::GetScreenRatio(), 1400 / 900.0f);
  // 1400 / 900 is 1.56, wide enough for the 1130 reference although the window is now upright:
  // about 932 pixels.
  EXPECT_FLOAT_EQ(OR::LandscapeLeftPanelWidth(), 1400 / 1130.0f * 752);
  screen::Set({1000, 1300});
  EXPECT_FLOAT_EQ(OR::LandscapeLeftPanelWidth(), 1300 / 1280.0f * 752) << "a ratio of 1.3 is not scaled";
  screen::Set({1280, 720});
  EXPECT_EQ(OR::ScreenOrientation(), DeviceOrientation::LandscapeLeft);
  EXPECT_FLOAT_EQ(OR::LandscapeTabPanelWidth(), 720 / 1130.0f * 112);
  screen::Reset();
}

TEST(Orientation, FamiliesAndRequests) {
  OR::Setup(1280, 720, "");
  EXPECT_TRUE(OR::IsSame(DeviceOrientation::LandscapeLeft, DeviceOrientation::LandscapeRight));
  // AutoRotation belongs to neither family, so it does not even match itself.
  EXPECT_FALSE(OR::IsSame(DeviceOrientation::AutoRotation, DeviceOrientation::AutoRotation));
  OR::SetScreenOrientation(DeviceOrientation::LandscapeRight);
  EXPECT_EQ(OR::RequestedOrientation(), std::nullopt);
  OR::SetScreenOrientation(DeviceOrientation::AutoRotation);
  EXPECT_EQ(OR::RequestedOrientation(), DeviceOrientation::AutoRotation);
  // The third argument is a distance without a sign, and the result stops at the target: 9 + 3
  // gives 10, 10 - 15 gives 0.
  EXPECT_EQ(canvas_utils::Move(0, 10, 3), 3);
  EXPECT_EQ(canvas_utils::Move(9, 10, 3), 10);
  EXPECT_EQ(canvas_utils::Move(10, 0, 15), 0);
}

}  // namespace
}  // namespace orvik::engine
