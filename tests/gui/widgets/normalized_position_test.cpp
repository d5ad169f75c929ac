/*
 * Loads a node with a position component for a table of attribute strings, runs a frame and
 * compares the node's anchored position with the expected offset, which scales with the node's own
 * size.
 */
#include <gtest/gtest.h>

#include "gui/widgets/gui_components.h"
#include "gui/widgets/normalized_position.h"
#include "platform/canvas/rect_transform.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::gui {
namespace {

class NormalizedPositionTest : public platform::testing::WidgetTest {
 protected:
  NormalizedPositionTest() { InstallGuiComponents(); }
};

TEST_F(NormalizedPositionTest, SlidesBetweenItsTwoSidesWithTheValueClamped) {
  struct Case {
    const char* attributes;
    glm::vec2 expected;
  };
  // A 200 by 60 rectangle: the defaults go from one height below (0) to the anchor (1).
  const Case cases[] = {
      {R"(_normalizedValue="0")", {0, -60}},
      {R"(_normalizedValue="1")", {0, 0}},
      {R"(_normalizedValue="0.5")", {0, -30}},
      {R"(_normalizedValue="1.7")", {0, 0}},
      {R"(_normalizedValue="-0.2")", {0, -60}},
      {R"(_normalizedValue="0.25" _positionAtOne="Left" _positionAtZero="Right")", {-100, 0}},
      {R"(_normalizedValue="0" _positionAtOne="Up")", {0, 60}},
  };
  // In these cases _positionAtOne names the side at value 0 and _positionAtZero the side at value
  // 1. With Left, Right and 0.25 on a width of 200 that gives -200 + 0.25 * 400 = -100.
  for (const Case& c : cases) {
    platform::Node& root = Load(std::string(R"(<Node anchor="center" size="200, 60">
        <RectTransformNormalizedPosition )") +
                                c.attributes + "/></Node>");
    // The position is read only after a frame has run.
    host.RunFrames(1);
    glm::vec2 at = platform::RectTransform::Of(root).AnchoredPosition();
    EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.attributes;
    EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.attributes;
  }
}

}  // namespace
}  // namespace orvik::gui
