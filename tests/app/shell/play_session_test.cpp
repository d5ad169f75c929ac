#include <gtest/gtest.h>

#include "app/shell/play_session.h"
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

}  // namespace
}  // namespace orvik::app
