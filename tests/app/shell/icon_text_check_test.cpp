#include "app/shell/icon_text_check.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "platform/canvas/canvas_fixture.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/image/sprite_atlas.h"
#include "platform/render/gl_fixture.h"

namespace orvik::app::testing {
namespace {

class MarkOverTextCheck : public platform::testing::CanvasTest {
 protected:
  static void SetUpTestSuite() {
    // A mark whose left half is clear, as a picture's padding is, and a round badge.
    platform::Image half(16, 16, {0, 0, 0, 0});
    for (int y = 0; y < 16; ++y)
      for (int x = 8; x < 16; ++x) half.Set(x, y, {240, 200, 60, 255});
    auto atlas = std::make_unique<platform::SpriteAtlas>("marks over text", 64);
    atlas->Add("mark_half", half);
    atlas->Add("badge", platform::Image(16, 16, {200, 40, 40, 255}));
    atlas->Build();
    platform::CanvasResources::Shared().AddAtlas(std::move(atlas));
  }
  void SetUp() override { ASSERT_NE(platform::testing::SharedWindow(), nullptr); }
};

// Each place of the screen holds a text and a mark over it; the check names the marks a player sees
// over the text, whichever of the two is drawn last, and leaves alone those hidden under a panel drawn
// after them, clipped away by a mask, faded out, over the text only with their clear pixels, or over
// the text of a counter that they hold, and a text hidden under a panel that the mark stands on.
TEST_F(MarkOverTextCheck, NamesTheMarksAPlayerSeesOverAText) {
  platform::Node& made = Load(R"(<Node anchor="stretch">
    <Node id="over" size="200, 40" pos="-400, 250">
      <Label anchor="stretch" fontSize="28" color="#ffffff" text="Sword of Doom"/>
      <Image id="overMark" sprite="mark_half" size="40, 40"/></Node>
    <Node id="under" size="200, 40" pos="0, 250">
      <Image id="underMark" sprite="mark_half" size="40, 40"/>
      <Label anchor="stretch" fontSize="28" color="#ffffff" text="Sword of Doom"/></Node>
    <Node id="covered" size="200, 40" pos="400, 250">
      <Label anchor="stretch" fontSize="28" color="#ffffff" text="Sword of Doom"/>
      <Image id="coveredMark" sprite="mark_half" size="40, 40"/>
      <Image anchor="stretch" inset="-10" color="#203040"/></Node>
    <Node id="onPanel" size="200, 40" pos="-400, 100">
      <Label anchor="stretch" fontSize="28" color="#ffffff" text="Sword of Doom"/>
      <Image anchor="stretch" inset="-10" color="#203040"/>
      <Image id="onPanelMark" sprite="mark_half" size="40, 40"/></Node>
    <Node id="clipped" size="200, 40" pos="0, 100">
      <Label anchor="stretch" fontSize="28" color="#ffffff" text="Sword of Doom"/>
      <Node anchor="stretch" pos="0, 60"><RectMask/><Image id="clippedMark" sprite="mark_half" size="40, 40" pos="0, -60"/></Node></Node>
    <Node id="faded" size="200, 40" pos="400, 100">
      <Label anchor="stretch" fontSize="28" color="#ffffff" text="Sword of Doom"/>
      <Image id="fadedMark" sprite="mark_half" size="40, 40"><CanvasGroup alpha="0.2"/></Image></Node>
    <Node id="clear" size="200, 40" pos="-400, -50">
      <Label anchor="stretch" fontSize="28" color="#ffffff" align="Right" text="Sword of Doom"/>
      <Image id="clearMark" sprite="mark_half" size="40, 40" pos="110, 0"/></Node>
    <Node id="counter" size="40, 40" pos="0, -50">
      <Image id="counterMark" sprite="badge" anchor="stretch"/>
      <Label anchor="stretch" fontSize="24" color="#ffffff" align="Center" text="12"/></Node>
    <Node id="dot" size="200, 40" pos="400, -50">
      <Label anchor="stretch" fontSize="28" color="#ffffff" text="Sword of Doom"/>
      <Image id="dotMark" sprite="badge" size="14, 14" pos="-40, 4"/></Node>
  </Node>)");
  host.RunFrames(1);
  std::set<std::string> named;
  int marks = 0;
  for (const MarkOverText& found : MarksOverText(host, nullptr, &marks)) {
    EXPECT_EQ(found.text, "Sword of Doom") << found.mark;
    EXPECT_GE(found.pixels, 6) << found.mark;
    named.insert(found.mark.substr(found.mark.find(" at ") + 4));
  }
  EXPECT_EQ(marks, 7) << "the clipped mark is not drawn, the faded one at under half its light";
  const auto at = [&](const char* place) {
    return made.Find(place)->Find(std::string(place) + "Mark")->Path();
  };
  EXPECT_EQ(named, (std::set<std::string>{at("over"), at("under"), at("dot")}));
  // Read within one place of the screen only.
  int underCovered = 0;
  EXPECT_TRUE(MarksOverText(host, made.Find("covered"), &underCovered).empty());
  EXPECT_EQ(underCovered, 1);
}

}  // namespace
}  // namespace orvik::app::testing
