#include "app/shell/readable_text_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/canvas/canvas_fixture.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::app::testing {
namespace {

class ReadableTextCheck : public platform::testing::CanvasTest {
 protected:
  platform::Label& LabelOf(platform::Node& root, const char* id) {
    platform::Node* node = root.Find(id);
    if (node == nullptr) throw std::runtime_error(std::string("no label ") + id);
    return *node->GetComponent<platform::Label>();
  }
};

// A text is measured as it is drawn: at the size its box shrank it to, the smallest of its size tags, and
// the scale of the panel it stands in; a text of no letter or digit has no size to read.
TEST_F(ReadableTextCheck, ATextIsMeasuredAtTheSizeItIsDrawn) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
    <Label id="plain" size="300, 40" fontSize="20" text="Rewards"/>
    <Node id="panel" size="300, 200" scale="0.6, 0.6"><Label id="scaled" size="300, 40" fontSize="20" text="Rules"/></Node>
    <Label id="shrunk" size="60, 40" fontSize="20" wrap="false" shrink="true" minSize="8" text="The week ends in"/>
    <Label id="tagged" size="400, 40" fontSize="20" text="Points &lt;size=11&gt;of the week&lt;/size&gt;"/>
    <Label id="dots" size="300, 40" fontSize="8" text="..."/>
  </Node>)");
  EXPECT_FLOAT_EQ(SetTextSize(LabelOf(root, "plain")), 20);
  EXPECT_NEAR(SetTextSize(LabelOf(root, "panel/scaled")), 12, 0.01);
  const float shrunk = SetTextSize(LabelOf(root, "shrunk"));
  EXPECT_LT(shrunk, 13);
  EXPECT_GE(shrunk, 8);
  EXPECT_FLOAT_EQ(SetTextSize(LabelOf(root, "tagged")), 11);
  EXPECT_TRUE(std::isinf(SetTextSize(LabelOf(root, "dots"))));
}

// The check finds a text set under the floor where a player sees it, and leaves alone one as large as
// the floor, one fading out, one beside the screen and one outside its mask.
TEST_F(ReadableTextCheck, ATextUnderTheFloorIsFoundWhereItIsSeen) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
    <Label id="small" size="300, 40" fontSize="12" text="Each blow earns points"/>
    <Label id="floor" size="300, 40" fontSize="13" text="Each blow earns points"/>
    <Label id="beside" size="300, 40" pos="2000, 0" fontSize="12" text="Each blow earns points"/>
  </Node>)");
  const glm::vec2 screen{1280, 720};
  EXPECT_NE(UnreadableText(LabelOf(root, "small"), screen, 1, nullptr, 13).find("set at 12.0 pixels"),
            std::string::npos);
  EXPECT_EQ(UnreadableText(LabelOf(root, "floor"), screen, 1, nullptr, 13), "");
  EXPECT_EQ(UnreadableText(LabelOf(root, "small"), screen, 0.3F, nullptr, 13), "");
  EXPECT_EQ(UnreadableText(LabelOf(root, "beside"), screen, 1, nullptr, 13), "");
  const platform::Rect elsewhere{0, 0, 10, 10};
  EXPECT_EQ(UnreadableText(LabelOf(root, "small"), screen, 1, &elsewhere, 13), "");
}

// Across the wide screen, whose units are drawn at 0.64 of a pixel, a caption reads as small as the
// layout lifts a caption there and running text as small as it lifts a sentence: a caption at its lifted
// 19 units passes, one at the theme's own 17 does not, nor a sentence at 19 units, and a sentence at its
// lifted 20.5 passes. On the tall screen 12 pixels are too small.
TEST_F(ReadableTextCheck, TheFloorIsTheLayoutsCaptionOrBody) {
  platform::Node& root = Load(R"(<Node anchor="stretch">
    <Label id="caption" size="300, 40" fontSize="12.1" wrap="false" text="The week ends in"/>
    <Label id="shrunk" size="300, 40" fontSize="10.8" wrap="false" text="Units"/>
    <Label id="sentence" size="600, 40" fontSize="12.1" wrap="false" text="Each blow against a siege boss earns points"/>
    <Label id="wrapped" size="60, 80" fontSize="12.1" wrap="true" text="Rewards weekly"/>
    <Label id="body" size="600, 40" fontSize="13.06" wrap="false" text="Each blow against a siege boss earns points"/>
    <Label id="tall" size="300, 40" fontSize="12" wrap="false" text="Place"/>
  </Node>)");
  const glm::vec2 wide{1280, 720};
  const glm::vec2 tall{720, 1280};
  EXPECT_FALSE(RunningText(LabelOf(root, "caption")));
  EXPECT_TRUE(RunningText(LabelOf(root, "sentence")));
  EXPECT_TRUE(RunningText(LabelOf(root, "wrapped")));
  EXPECT_EQ(UnreadableText(LabelOf(root, "caption"), wide, 1, nullptr), "");
  EXPECT_NE(UnreadableText(LabelOf(root, "shrunk"), wide, 1, nullptr), "");
  EXPECT_NE(UnreadableText(LabelOf(root, "sentence"), wide, 1, nullptr), "");
  EXPECT_NE(UnreadableText(LabelOf(root, "wrapped"), wide, 1, nullptr), "");
  EXPECT_EQ(UnreadableText(LabelOf(root, "body"), wide, 1, nullptr), "");
  EXPECT_EQ(UnreadableText(LabelOf(root, "tall"), wide, 1, nullptr), "");
  EXPECT_NE(UnreadableText(LabelOf(root, "tall"), tall, 1, nullptr), "");
  EXPECT_NE(UnreadableText(LabelOf(root, "caption"), tall, 1, nullptr), "");
}

}  // namespace
}  // namespace orvik::app::testing
