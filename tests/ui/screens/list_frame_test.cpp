#include <gtest/gtest.h>

#include <optional>

#include "platform/canvas/canvas_fixture.h"
#include "platform/canvas/rect_transform.h"
#include "ui/screens/widgets/list_frame.h"

namespace orvik::ui {
namespace {

using ListFrameTest = platform::testing::CanvasTest;

// A list's frame that slides sideways, as the mail's thread list slides over the letters, keeps its
// place and width while its bottom edge is raised and stood back at its whole height: the frame's
// whole height is kept by its bottom edge alone, where its left edge went back to where it stood when
// first seen and the frame was drawn narrower or wider than its list.
TEST_F(ListFrameTest, ASlidFrameKeepsItsPlaceAndWidthWhileItsBottomEdgeMoves) {
  host.RunFrames(1);
  platform::Node& node = Box(canvas->OwnerNode(), "frame", {0, 0});
  platform::RectTransform& frame = R(node);
  frame.SetAnchors({0, 0}, {1, 1});
  frame.SetOffsets({16, 20}, {-16, -156});
  std::optional<glm::vec2> full;
  FrameAtWholeHeight(frame, full);
  const platform::Rect whole = frame.WorldBounds();

  frame.SetAnchoredPosition({frame.AnchoredPosition().x + 300, frame.AnchoredPosition().y});
  ASSERT_TRUE(RaiseFrameBottom(frame, *full, 200));
  platform::Rect raised = frame.WorldBounds();
  EXPECT_NEAR(raised.x, whole.x + 300, 0.01F) << "the slid frame's left edge";
  EXPECT_NEAR(raised.width, whole.width, 0.01F) << "the slid frame's width";
  EXPECT_NEAR(raised.height, whole.height - 200, 0.01F) << "the raised bottom edge";
  EXPECT_NEAR(raised.Top(), whole.Top(), 0.01F) << "the top edge stays";

  frame.SetAnchoredPosition({frame.AnchoredPosition().x - 500, frame.AnchoredPosition().y});
  FrameAtWholeHeight(frame, full);
  const platform::Rect back = frame.WorldBounds();
  EXPECT_NEAR(back.x, whole.x - 200, 0.01F);
  EXPECT_NEAR(back.width, whole.width, 0.01F);
  EXPECT_NEAR(back.height, whole.height, 0.01F) << "stood back at its whole height";
}

}  // namespace
}  // namespace orvik::ui
