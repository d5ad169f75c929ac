/*
 * Drives the alpha fader and the colour and text switchers on nodes built from markup, and reads
 * the results from the canvas group, graphic or label on the same node. A fade is a routine that
 * the test steps by hand with MoveNext while the host supplies frames and time, so both have to
 * advance before it finishes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "generic/routines/routine.h"
#include "gui/widgets/alpha_fader.h"
#include "gui/widgets/gui_components.h"
#include "gui/widgets/switchers.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/widgets/widget_fixture.h"

namespace orvik::gui {
namespace {

class FaderTest : public platform::testing::WidgetTest {
 protected:
  FaderTest() { InstallGuiComponents(); }
};

TEST_F(FaderTest, AFadeShowsItsEndsExactlyAndAZeroTimeEndsAtOnce) {
  platform::Node& root = Load(R"(<Node size="100, 100"><CanvasGroup/><AlphaFader/></Node>)");
  auto& fader = Get<AlphaFader>(root);
  auto& group = Get<platform::CanvasGroup>(root);
  auto routine = std::make_shared<generic::Routine>(fader.FadeIn(0.5F));
  routine->MoveNext();
  host.RunFrames(1);
  EXPECT_EQ(group.Alpha(), 0);  // the first frame shows the source
  host.Advance(0.3);
  EXPECT_GT(group.Alpha(), 0.4F);
  EXPECT_LT(group.Alpha(), 1);
  // 0.3 and 0.4 seconds add up to 0.7, past the 0.5-second fade, so alpha has to stop at exactly 1
  // instead of running over.
  host.Advance(0.4);
  EXPECT_EQ(group.Alpha(), 1);
  routine->MoveNext();
  EXPECT_TRUE(routine->IsFinished());

  // A zero duration must not lead to a division by the time; one step and one frame take alpha
  // from 1 to 0.
  auto out = std::make_shared<generic::Routine>(fader.FadeOut(0));
  out->MoveNext();
  host.RunFrames(1);
  EXPECT_EQ(group.Alpha(), 0);
  EXPECT_FALSE(fader.IsFading());
}

TEST_F(FaderTest, SwitchersShowTheirItemsAndIgnoreBadIndices) {
  platform::Node& root = Load(R"(<Node>
      <Graphic id="box" size="10, 10"><ColorSwitcher colors="#ff0000; #00ff00"/></Graphic>
      <Label id="rich" size="100, 30"><RichTextSwitcher keys="HELLO; BYE"/></Label>
      <Label id="plain" size="100, 30"><TextSwitcher keys="ONE; TWO"/></Label>
    </Node>)");
  Get<ColorSwitcher>(root, "box").SetItem(1);
  EXPECT_EQ(Get<platform::Graphic>(root, "box").GetColor().g, 1);
  // Two colours give indices 0 and 1, so index 5 must leave the green from index 1 in place.
  Get<ColorSwitcher>(root, "box").SetItem(5);
  EXPECT_EQ(Get<platform::Graphic>(root, "box").GetColor().g, 1);

  auto& rich = Get<RichTextSwitcher>(root, "rich");
  rich.OnLocalize = [](const std::string& key) -> std::optional<std::string> {
    if (key == "BYE") return "Farewell";
    return std::nullopt;
  };
  rich.SetText(1);
  EXPECT_EQ(Get<platform::Label>(root, "rich").Text(), "Farewell");
  // With _localize off the label shows the raw key, so index 0 gives HELLO.
  rich._localize = false;
  rich.SetText(0);
  EXPECT_EQ(Get<platform::Label>(root, "rich").Text(), "HELLO");

  auto& plain = Get<TextSwitcher>(root, "plain");
  plain.SetText(1);
  EXPECT_EQ(Get<platform::Label>(root, "plain").Text(), "TWO");
  plain.SetText(-1);
  EXPECT_EQ(Get<platform::Label>(root, "plain").Text(), "TWO");
}

}  // namespace
}  // namespace orvik::gui
