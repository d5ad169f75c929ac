#pragma once
// A running game's daily tasks as a player opens them through the HUD's list of places, for the play
// tests that play through the server's cycle of tasks.
#include <gtest/gtest.h>

#include "app/shell/play_session.h"
#include "config/enumerations/enumerations.h"
#include "features/quests/daily_tasks_ui_view.h"
#include "generic/numbers/quad.h"
#include "model/loot/loot_helper.h"
#include "model/ui/view_type.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"

namespace orvik::app::testing {

class DailyTasksSession : public PlaySession {
 protected:
  features::quests::DailyTasksUIView* Tasks() {
    return dynamic_cast<features::quests::DailyTasksUIView*>(
        screens->GetView(model::ViewType::DailyTasksView));
  }
  // Opens the daily tasks from their shortcut and waits for the cycle's five tiles.
  void OpenTasks() {
    ui::LeftButton* tasks = ShowShortcut(ui::ShortcutButtonType::DailyTasks);
    ASSERT_NE(tasks, nullptr) << "the list offers the daily tasks";
    ASSERT_TRUE(Settled());
    TapOn(tasks->OwnerNode());
    ASSERT_TRUE(Await(
        [&] { return ViewActive(model::ViewType::DailyTasksView) && Tasks()->ShownTiles().size() == 5; }, 20))
        << "five tasks show";
    ASSERT_TRUE(Settled());
  }
  // The bottles the game holds.
  generic::Quad Bottles() {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), config::LootType::Bottle);
  }
};

}  // namespace orvik::app::testing
