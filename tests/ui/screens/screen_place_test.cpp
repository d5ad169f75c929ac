#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/canvas_fixture.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "ui/screens/widgets/screen_place.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui {
namespace {

class ScreenPlaceTest : public platform::testing::CanvasTest {
 protected:
  ScreenPlaceTest() { testing::InstallTestComponents(); }
};

// A box of 400 by 200 beside a target of the size and place given (its middle from the screen's, on a
// screen of 1280 by 720): at the target's left where there is room, else at its right, else under it,
// else over it, and within the screen less its margin either way; with no target, in the screen's middle
// across, or back where its template put it.
TEST_F(ScreenPlaceTest, TheBoxStandsBesideItsTargetOnTheFirstSideWithRoom) {
  platform::Node& made = Load(R"(<Node anchor="stretch">
    <Node id="box" size="400, 200" pos="-300, 100"><ScreenPlace _gap="10" _margin="12"/></Node>
  </Node>)");
  platform::Node& box = *made.Find("box");
  auto* place = box.GetComponent<ScreenPlace>();
  ASSERT_NE(place, nullptr);
  platform::Node& target = Box(made, "target", {60, 60});
  enum class Side { Left, Right, Under, Over };
  struct Case {
    const char* what;
    glm::vec2 size, middle;
    Side side;
  };
  for (const Case& c : {Case{"room at the left", {60, 60}, {360, 0}, Side::Left},
                        Case{"at the screen's left edge", {60, 60}, {-590, 0}, Side::Right},
                        Case{"too wide for either side", {1100, 60}, {0, 150}, Side::Under},
                        Case{"at the screen's foot", {1100, 60}, {0, -300}, Side::Over},
                        Case{"at the screen's top corner", {60, 60}, {360, 330}, Side::Left}}) {
    SCOPED_TRACE(c.what);
    R(target).SetSizeDelta(c.size);
    R(target).SetAnchoredPosition(c.middle);
    place->SetBeside(&target);
    host.RunFrames(2);
    const platform::Rect b = R(box).WorldBounds(), t = R(target).WorldBounds();
    EXPECT_TRUE(b.x >= 11.5F && b.Right() <= 1268.5F && b.y >= 11.5F && b.Top() <= 708.5F)
        << "on the screen: " << b.x << ".." << b.Right() << ", " << b.y << ".." << b.Top();
    switch (c.side) {
      case Side::Left:
        EXPECT_NEAR(b.Right(), t.x - 10, 0.5F);
        break;
      case Side::Right:
        EXPECT_NEAR(b.x, t.Right() + 10, 0.5F);
        break;
      case Side::Under:
        EXPECT_NEAR(b.Top(), t.y - 10, 0.5F);
        break;
      case Side::Over:
        EXPECT_NEAR(b.y, t.Top() + 10, 0.5F);
        break;
    }
    if (c.side == Side::Left || c.side == Side::Right)
      EXPECT_TRUE(b.y < t.Top() && b.Top() > t.y) << "across from the target";
  }
  place->SetBeside(nullptr);
  host.RunFrames(2);
  EXPECT_NEAR(R(box).WorldBounds().Center().x, 640 - 300, 0.5F) << "back where its template put it";
  EXPECT_NEAR(R(box).WorldBounds().Center().y, 360 + 100, 0.5F);
}

TEST_F(ScreenPlaceTest, WithNoTargetAMiddleBoxStandsAcrossTheScreensMiddle) {
  platform::Node& made = Load(R"(<Node anchor="stretch">
    <Node id="place" anchor="right-stretch" width="300"><Node id="box" size="500, 200" pos="-100, 40"><ScreenPlace _middle="true"/></Node></Node>
  </Node>)");
  host.RunFrames(2);
  const platform::Rect b = R(*made.Find("place/box")).WorldBounds();
  EXPECT_NEAR(b.Center().x, 640, 0.5F) << "across the screen's middle, out of its panel's place";
  EXPECT_NEAR(b.Center().y, 400, 0.5F) << "at the height its template gave it";
}

}  // namespace
}  // namespace orvik::ui
