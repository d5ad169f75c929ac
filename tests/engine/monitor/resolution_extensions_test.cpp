/*
 * Checks how sizes are stepped through, listed and applied to a window. The functions under test
 * are static and work on the one window last given to SetWindow, so a test that needs a window
 * opens a headless one and hands it over first. TearDown takes it back, which the last test relies
 * on.
 */
#include "engine/monitor/resolution_extensions.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/window/window.h"

namespace orvik::engine {
namespace {

class ResolutionExtensionsTest : public ::testing::Test {
 protected:
  // SetWindow must follow the assignment: a second Open in one test destroys the earlier window
  // there. Of the four modes two share 1920 x 1080, which leaves three distinct sizes.
  void Open(int width, int height) {
    platform::WindowOptions options;
    options.graphics = false;
    options.width = width;
    options.height = height;
    options.headlessModes = {{1280, 720, 60}, {1920, 1080, 60}, {1920, 1080, 144}, {1920, 1200, 60}};
    window = std::move(platform::Window::Open(options).Value());
    ResolutionExtensions::SetWindow(window.get());
  }
  // Runs before the fixture's members are destroyed, so the static pointer is cleared while the
  // window still exists.
  void TearDown() override { ResolutionExtensions::SetWindow(nullptr); }
  std::unique_ptr<platform::Window> window;
};

TEST_F(ResolutionExtensionsTest, StepsThroughTheDisplayModesAndWraps) {
  Open(1280, 720);
  EXPECT_EQ(ResolutionExtensions::Next({1920, 1080}, false, false), (Resolution{1920, 1200}));
  EXPECT_EQ(ResolutionExtensions::Next({1920, 1200}, false, false), (Resolution{1280, 720}));
  EXPECT_EQ(ResolutionExtensions::Prev({1280, 720}, false, false), (Resolution{1920, 1200}));
  // Two refresh rates of one size are one line.
  EXPECT_EQ(ResolutionExtensions::Dump(), "1280 x 720\n1920 x 1080\n1920 x 1200");
}

TEST_F(ResolutionExtensionsTest, TheCurrentSizeIsListedOnlyWhenAskedAndTurnedInLandscape) {
  Open(1000, 700);
  EXPECT_EQ(ResolutionExtensions::Resolutions(false, false).size(), 3U);
  EXPECT_EQ(ResolutionExtensions::Resolutions(true, false).front(), resolutions::Uniq({1000, 700}));
  // With the current size listed, the order is 1000 x 700, 1280 x 720 and so on, so one step leads
  // to 1280 x 720.
  EXPECT_EQ(ResolutionExtensions::Next({1000, 700}, true, false), (Resolution{1280, 720}));

  Open(1080, 1920);
  std::vector<std::int64_t> keys = ResolutionExtensions::Resolutions(true, true);
  EXPECT_EQ(keys.size(), 3U);  // 1920 x 1080 is already a mode
  EXPECT_EQ(ResolutionExtensions::Prev({1080, 1920}, true, true), (Resolution{1920, 1200}));
}

TEST_F(ResolutionExtensionsTest, AppliesSizesAndFullScreen) {
  Open(1280, 720);
  EXPECT_FALSE(ResolutionExtensions::FullScreen());
  ResolutionExtensions::SetupResolution({1920, 1080}, true);
  EXPECT_TRUE(ResolutionExtensions::FullScreen());
  EXPECT_EQ(window->Mode(), platform::ScreenMode::FullScreenWindow);
  // Leaving out the second argument keeps the full-screen state set above and changes the size
  // alone.
  ResolutionExtensions::SetupResolution({1280, 720});
  EXPECT_TRUE(ResolutionExtensions::FullScreen());
  EXPECT_EQ(ResolutionExtensions::CurrentResolution(), (Resolution{1280, 720}));
  ResolutionExtensions::SetFullScreen(false);
  EXPECT_FALSE(ResolutionExtensions::FullScreen());
  // The two ways in differ: SetupResolution gave a full-screen window, SetFullScreen gives the
  // exclusive mode.
  ResolutionExtensions::SetFullScreen(true);
  EXPECT_EQ(window->Mode(), platform::ScreenMode::ExclusiveFullScreen);
}

TEST_F(ResolutionExtensionsTest, WithoutAWindowNothingIsListed) {
  EXPECT_EQ(ResolutionExtensions::Next({800, 600}, true, false), (Resolution{0, 0}));
  EXPECT_FALSE(ResolutionExtensions::FullScreen());
}

}  // namespace
}  // namespace orvik::engine
