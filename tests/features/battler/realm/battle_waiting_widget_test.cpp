// The waiting message of a realm battle: its countdown text, its fades and its reset when hidden.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "features/battler/realm/battle_waiting_widget.h"
#include "localization/localization.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"

namespace orvik::features::battler {
namespace {

class BattleWaitingWidgetTest : public ::testing::Test {
 protected:
  BattleWaitingWidgetTest() {
    platform::Node& root = host.GetWorld().CreateScene("UI").CreateRoot("Waiting");
    platform::RectTransform::Of(root);
    group = &root.AddComponent<platform::CanvasGroup>();
    label = &root.AddComponent<platform::Label>();
    widget = &root.AddComponent<BattleWaitingWidget>();
    // The references are set by hand, as no layout file supplies them, and before the first frame
    // runs, so the widget finds them from the start.
    widget->_message = label;
    widget->_canvasAlpha = group;
    host.RunFrames(1);
  }

  // The texts of the two keys as the widget reads them.
  static std::string Get(const char* key) { return localization::Localization::Shared().Get(key); }

  platform::HeadlessHost host;
  platform::CanvasGroup* group = nullptr;
  platform::Label* label = nullptr;
  BattleWaitingWidget* widget = nullptr;
};

TEST_F(BattleWaitingWidgetTest, TheCountdownShowsWholeSecondsAndNoTimeOtherwise) {
  // 12.9 must show as 12: the fraction is cut off, not rounded.
  widget->Show([] { return 12.9; });
  host.RunFrames(1);
  EXPECT_EQ(std::string(label->Text()), Get(BattleWaitingWidget::_keyWaitNextRoundTime) + "\n12");
  struct Case {
    double seconds;
    std::string text;
  };
  // Zero, negative and NaN times all count as no time. Half a second is still a time and shows 0.
  // 1e30 doesn't fit a 64-bit integer, and converting it directly would be undefined, so the
  // expected text is the largest such integer.
  const Case cases[] = {
      {0, Get(BattleWaitingWidget::_keyWaitNextRound)},
      {-3, Get(BattleWaitingWidget::_keyWaitNextRound)},
      {std::numeric_limits<double>::quiet_NaN(), Get(BattleWaitingWidget::_keyWaitNextRound)},
      {0.5, Get(BattleWaitingWidget::_keyWaitNextRoundTime) + "\n0"},
      {1e30, Get(BattleWaitingWidget::_keyWaitNextRoundTime) + "\n9223372036854775807"},
  };
  for (const Case& c : cases) EXPECT_EQ(widget->Text([&c] { return c.seconds; }), c.text) << c.seconds;
  EXPECT_EQ(widget->Text({}), Get(BattleWaitingWidget::_keyWaitNextRound)) << "no time known";
}

TEST_F(BattleWaitingWidgetTest, ItFadesInAndOutAndAHiddenWidgetOnlyResets) {
  widget->Show([] { return 5.0; });
  // The limit of 60 frames makes a fade that never ends fail the check below instead of hanging
  // the test. The fade has to end exactly at 1, not just near it.
  for (int i = 0; i < 60 && group->Alpha() < 1; ++i) host.RunFrames(1);
  EXPECT_EQ(group->Alpha(), 1.0f);
  widget->Hide();
  for (int i = 0; i < 60 && widget->OwnerNode().ActiveSelf(); ++i) host.RunFrames(1);
  EXPECT_FALSE(widget->OwnerNode().ActiveSelf()) << "the fade-out ends by switching it off";

  // The widget is already switched off here, so no fade can run for it. The alpha is set by hand
  // to a leftover value that Hide has to clear without a single frame.
  group->SetAlpha(0.7f);
  widget->Hide();
  EXPECT_EQ(group->Alpha(), 0.0f) << "hiding a widget that is not shown resets it at once";
}

}  // namespace
}  // namespace orvik::features::battler
