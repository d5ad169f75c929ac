#include <gtest/gtest.h>

#include <cstdint>

#include "app/shell/play_session.h"
#include "model/ui/view_type.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"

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
  ui::LeftButton* ascend = list->ButtonOf(ui::ShortcutButtonType::Ascend);
  ASSERT_NE(ascend, nullptr);
  EXPECT_TRUE(ascend->Shown());
  EXPECT_TRUE(ascend->Glowing());
  TapOn(ascend->OwnerNode());
  EXPECT_TRUE(Await([&] { return ViewActive(model::ViewType::AbilitiesView); }, 5));
  EXPECT_FALSE(list->ListShown()) << "a click closes the list";
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShortcutsPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::app
