#include <gtest/gtest.h>

#include "platform/render/gl_fixture.h"
#include "platform/system/device_info.h"

namespace orvik::platform {
namespace {

// The offscreen display, like a virtual X display, reports no refresh rate: the window still tells the
// game a rate it can pace frames by, and the screen it shows on.
TEST(WindowScreen, AnOpenedWindowReportsItsScreenAndARateForEveryMode) {
  Window* window = testing::SharedWindow();
  ASSERT_NE(window, nullptr);
  ScreenFacts screen = testing::SharedWindowScreen();
  EXPECT_EQ(screen.width, window->Width());
  EXPECT_EQ(screen.height, window->Height());
  EXPECT_GT(screen.refreshRate, 0);
  for (const DisplayMode& mode : window->DisplayModes()) EXPECT_GT(mode.refreshRate, 0);
}

}  // namespace
}  // namespace orvik::platform
