#include <gtest/gtest.h>

#include "app/shell/play_session.h"
#include "generic/time/clock.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"

namespace orvik::app {
namespace {

// Destroys its node a few frames after it came, as a list rebuilt under a waiting tap destroys a row.
class GoneAfterFrames : public platform::Component {
 public:
  int frames = 3;
  void Update(const platform::FrameTime&) override {
    if (--frames == 0) OwnerNode().Destroy();
  }
};

class PlaySessionTaps : public testing::PlaySession {
 protected:
  // A row that nothing can hit, off the screen, so that a tap on it waits until it goes.
  platform::Node& OutOfReach(const char* name) {
    platform::Node& row = UiRoot().AddChild(name);
    auto& rect = platform::RectTransform::Of(row);
    rect.SetSizeDelta({100, 100});
    rect.SetAnchoredPosition({-5000, -5000});
    row.AddComponent<GoneAfterFrames>();
    return row;
  }
};

// A tap, or a wheel, that waits for a row destroyed meanwhile stops at its going: it is missed and
// reads none of the freed row, where it read the row through a reference it kept across the frames.
TEST_F(PlaySessionTaps, ATapOrAWheelWaitingForARowThatGoesIsMissedAndReadsNothingFreed) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_FALSE(TapOn(OutOfReach("TappedRow"))) << "the row went before the tap could reach it";
  int asked = 0;
  EXPECT_FALSE(WheelUntil(OutOfReach("WheeledRow"), [&] { return ++asked > 100; }));
  EXPECT_LT(asked, 10) << "the wheel stopped once its area went";
}

// A game whose frames a test steps in lockstep counts the device's time on those frames from its very
// start, so that what start-up made (the HUD, the game's clock between two reports of the server) reads the
// same time at the same frame however long the machine took over it.
class DeviceClockOnFrames : public testing::PlaySession {
 protected:
  DeviceClockOnFrames() { lockstep = true; }
};

TEST_F(DeviceClockOnFrames, TheDevicesClockCountsTheFramesFromTheStart) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto* clock = container->Resolve<generic::IClock>();
  ASSERT_NE(clock, nullptr);
  EXPECT_NEAR(clock->SinceStart().TotalSeconds(), game->Host().Loop().Time().realTime, 1e-3);
  const generic::DateTime device = clock->UtcNow();
  game->Host().RunFrames(10, 0.1);
  EXPECT_NEAR((clock->UtcNow() - device).TotalSeconds(), 1.0, 1e-5);
}

}  // namespace
}  // namespace orvik::app
