#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "app/shell/list_place_check.h"
#include "app/shell/play_session.h"
#include "app/shell/readable_text_check.h"
#include "model/events/clicker_event_args.h"
#include "model/ui/view_type.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/image/image.h"
#include "ui/clicker/effects_overlay.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"
#include "ui/scene/tap_damage_fx.h"

namespace orvik::app {
namespace {

// The inactive souls that an ascension wakes.
constexpr std::int32_t InactiveSouls = 38;

class ShortcutsPlay : public testing::PlaySession, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  ui::GameHUDLeftButtons* List() {
    auto* hud = dynamic_cast<ui::GameHUDView*>(screens->GetView(model::ViewType::GameHUDView));
    return hud ? hud->LeftHudButtons() : nullptr;
  }
};

// A player far into the first run, who has never ascended and holds the souls of an ascension, finds
// the shortcut list beside the scene with its attention mark; it opens to the glowing ascend button,
// which leads to the abilities panel. A newcomer's list holds the daily tasks and no ascension.
TEST_P(ShortcutsPlay, ALevel250PlayerWithSoulsToWakeFindsTheListAndItsAscendButton) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_TRUE(Settled());
  ASSERT_NE(List(), nullptr);
  ASSERT_TRUE(Await([&] { return List()->OwnerNode().ActiveInHierarchy(); }, 10))
      << "the daily tasks are there";
  ASSERT_NE(List()->ButtonOf(ui::ShortcutButtonType::DailyTasks), nullptr);
  EXPECT_TRUE(List()->ButtonOf(ui::ShortcutButtonType::DailyTasks)->Shown());
  EXPECT_FALSE(List()->ButtonOf(ui::ShortcutButtonType::Ascend)->Shown())
      << "a newcomer has nothing to ascend";
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(250));
  ASSERT_NO_FATAL_FAILURE(GrantItem(InactiveSouls, 100));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ui::GameHUDLeftButtons* list = List();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(Await([&] { return list->OwnerNode().ActiveInHierarchy(); }, 10)) << "the list shows";
  EXPECT_TRUE(list->AttentionShown());
  EXPECT_FALSE(list->ListShown());

  TapOn(list->OwnerNode());
  ASSERT_TRUE(Await([&] { return list->ListShown(); }, 5));
  ASSERT_TRUE(Settled());
  {
    // The open list's buttons name their screens at the size the tall screen gives its smallest text,
    // in both layouts, where across the wide screen their words stood at the wide layout's floor; and
    // the list stands whole on the screen.
    platform::Node* home = testing::NodeNamed(list->OwnerNode(), "_listHome");
    ASSERT_NE(home, nullptr);
    const glm::vec2 screen(game->Host().ScreenSize());
    const platform::Rect drawn = platform::RectTransform::Of(*home).WorldBounds();
    EXPECT_TRUE(drawn.x >= -1 && drawn.Right() <= screen.x + 1 && drawn.y >= -1 &&
                drawn.Top() <= screen.y + 1)
        << "the open list stands whole on the screen: " << drawn.x << ", " << drawn.y << " to "
        << drawn.Right() << ", " << drawn.Top();
    int read = 0;
    for (auto* label : home->GetComponentsInChildren<platform::Label>()) {
      if (!label->OwnerNode().ActiveInHierarchy() || label->Text().empty()) continue;
      const float size = testing::SetTextSize(*label);
      if (size == std::numeric_limits<float>::infinity()) continue;
      ++read;
      EXPECT_GE(size, 13.0F) << label->OwnerNode().Path() << " \"" << label->Text() << "\"";
    }
    EXPECT_GT(read, 2) << "the open list's buttons are captioned";
  }
  ui::LeftButton* ascend = list->ButtonOf(ui::ShortcutButtonType::Ascend);
  ASSERT_NE(ascend, nullptr);
  EXPECT_TRUE(ascend->Shown());
  EXPECT_TRUE(ascend->Glowing());
  TapOn(ascend->OwnerNode());
  EXPECT_TRUE(Await([&] { return ViewActive(model::ViewType::AbilitiesView); }, 5));
  EXPECT_FALSE(list->ListShown()) << "a click closes the list";
}

// The damage numbers rise from the fight over the HUD, and the open shortcut list covers them: a
// number that rose into the list was drawn over its buttons and their captions.
TEST_P(ShortcutsPlay, TheOpenListCoversTheDamageNumbersThatRiseIntoIt) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "the test looks at the drawn screen";
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_TRUE(Settled());
  ui::GameHUDLeftButtons* list = List();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(Await([&] { return list->OwnerNode().ActiveInHierarchy(); }, 10)) << "the list shows";
  TapOn(list->OwnerNode());
  ASSERT_TRUE(Await([&] { return list->ListShown(); }, 5));
  ASSERT_TRUE(Settled());
  ui::LeftButton* tasks = list->ButtonOf(ui::ShortcutButtonType::DailyTasks);
  ASSERT_TRUE(tasks != nullptr && tasks->Shown());
  const platform::Rect button = platform::RectTransform::Of(tasks->OwnerNode()).WorldBounds();

  auto* effects = dynamic_cast<ui::EffectsUIView*>(screens->GetView(model::ViewType::EffectsView));
  ASSERT_TRUE(effects != nullptr && !effects->TapDamageEffects().empty());
  ui::scene::TapDamageUIFX* number = effects->TapDamageEffects().front().Get();
  ASSERT_TRUE(number != nullptr && number->_text);
  const platform::Image before = Drawn();
  number->Show("8,888", model::TapType::Crit, button.Center());
  Frames(1);
  const platform::Rect figures = platform::RectTransform::Of(number->_text->OwnerNode()).WorldBounds();
  ASSERT_FALSE(figures.Intersect(button).Empty()) << "the number stands over the daily tasks' button";
  const platform::Image over = Drawn();
  number->Hide();

  int changed = 0, counted = 0;
  for (int row = 0; row < over.Height(); ++row) {
    const float y = static_cast<float>(over.Height() - row);
    if (y <= button.y || y > button.Top()) continue;
    for (int x = static_cast<int>(button.x); x < static_cast<int>(button.Right()); ++x, ++counted) {
      const platform::Rgba8 a = before.At(x, row), b = over.At(x, row);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) ++changed;
    }
  }
  ASSERT_GT(counted, 0);
  EXPECT_LT(changed, counted / 100) << changed << " of the button's " << counted
                                    << " pixels changed under the number";
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShortcutsPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::app
