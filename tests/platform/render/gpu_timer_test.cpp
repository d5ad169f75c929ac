#include "platform/render/gpu_timer.h"

#include <gtest/gtest.h>

#include "platform/render/gl_fixture.h"
#include "platform/render/renderer.h"

namespace orvik::platform {
namespace {

using testing::GlTest;

// Frames of real drawing come back as positive times where the context measures them, and as 0
// where it cannot; neither case waits on the GPU or leaves a query open.
TEST_F(GlTest, FramesAreTimedWhereTheContextCanAndReadAsZeroElsewhere) {
  GpuFrameTimer timer;
  DrawList list;
  for (int i = 0; i < 50; ++i)
    list.AddRect(nullptr, BlendMode::Alpha, {-1, -1, 2, 2}, {0, 0, 1, 1}, {9, 9, 9, 9});
  for (int frame = 0; frame < 12 && timer.LatestMilliseconds() <= 0; ++frame) {
    timer.BeginFrame();
    timer.BeginFrame();  // a second begin inside a frame changes nothing
    renderer->Clear(colors::Black);
    renderer->Draw(list, glm::mat4(1));
    timer.EndFrame();
    renderer->ReadPixels();  // lets the GPU finish, so that answers come back within the loop
  }
  if (timer.Supported()) {
    EXPECT_GT(timer.LatestMilliseconds(), 0);
    EXPECT_EQ(GpuFrameTimer::LatestFrameMilliseconds(), timer.LatestMilliseconds());
  } else {
    EXPECT_EQ(timer.LatestMilliseconds(), 0);
  }
  // An end without a begin is ignored.
  timer.EndFrame();
}

}  // namespace
}  // namespace orvik::platform
