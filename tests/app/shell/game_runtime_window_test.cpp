#include <gtest/gtest.h>

#include "app/shell/game_runtime.h"
#include "engine/monitor/resolution_extensions.h"
#include "platform/canvas/canvas_system.h"
#include "platform/frame/frame_loop.h"
#include "platform/render/gl_fixture.h"
#include "platform/scene/world.h"
#include "platform/window/window.h"

namespace orvik::app {
namespace {

// The game's runtime hands its window to the engine's screen helpers while it runs, so that the
// settings' resolution popup steps from the window's own size through the display's modes, where the
// windowed game showed "0 x 0" and had no mode to offer; it takes the window back when it ends.
TEST(GameRuntimeWindow, TheRuntimeLendsItsWindowToTheScreenHelpersWhileItRuns) {
  platform::Window* window = platform::testing::SharedWindow();
  if (window == nullptr) GTEST_SKIP() << "no window can be opened here";
  platform::World world;
  platform::FrameLoop loop(world);
  platform::CanvasSystem canvases(world);
  {
    GameRuntime runtime(world, loop, canvases, window, GameOptions{});
    EXPECT_EQ(engine::ResolutionExtensions::GameWindow(), window);
    const engine::Resolution current = engine::ResolutionExtensions::CurrentResolution();
    EXPECT_EQ(current, (engine::Resolution{window->Width(), window->Height()}));
    EXPECT_GT(current.width, 0) << "the resolution popup would read 0 x 0";
  }
  EXPECT_EQ(engine::ResolutionExtensions::GameWindow(), nullptr) << "the ended game's window is let go";
}

}  // namespace
}  // namespace orvik::app
