#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "app/shell/play_session.h"
#include "features/quests/daily_tasks_ui_view.h"
#include "generic/time/time_span.h"
#include "model/quests/quests_controller.h"
#include "model/ui/view_type.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"

namespace orvik::app {
namespace {

using model::ViewType;

// The daily tasks as a player meets them through the HUD's list of places: five tasks of the server's
// cycle, and five new ones once the server's day has turned.
class DailyTasksPlay : public testing::PlaySession {
 protected:
  features::quests::DailyTasksUIView* Tasks() {
    return dynamic_cast<features::quests::DailyTasksUIView*>(screens->GetView(ViewType::DailyTasksView));
  }
  // Opens the daily tasks from their shortcut and waits for the cycle's tiles.
  void OpenTasks() {
    auto* hud = dynamic_cast<ui::GameHUDView*>(screens->GetView(ViewType::GameHUDView));
    ASSERT_NE(hud, nullptr);
    ui::GameHUDLeftButtons* list = hud->LeftHudButtons();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Await([&] { return list->OwnerNode().ActiveInHierarchy(); }, 10));
    if (!list->ListShown()) TapOn(list->OwnerNode());
    ASSERT_TRUE(Await([&] { return list->ListShown(); }, 5));
    ui::LeftButton* tasks = list->ButtonOf(ui::ShortcutButtonType::DailyTasks);
    ASSERT_NE(tasks, nullptr);
    ASSERT_TRUE(Await([&] { return tasks->Shown(); }, 5)) << "the list offers the daily tasks";
    Frames(Settle);
    TapOn(tasks->OwnerNode());
    ASSERT_TRUE(
        Await([&] { return ViewActive(ViewType::DailyTasksView) && Tasks()->ShownTiles().size() == 5; }, 20))
        << "five tasks show";
    Frames(Settle);
  }
  // The ids of the cycle's tasks, as the server named them.
  std::set<std::string> DailyIds() {
    std::set<std::string> ids;
    for (const auto& [id, quest] : container->Resolve<model::IQuestsController>()->Quests())
      if (id.rfind("d", 0) == 0 && id.find('-') != std::string::npos) ids.insert(id);
    return ids;
  }
};

TEST_F(DailyTasksPlay, ANewPlayerSeesFiveTasksAndTheNextDayFiveNewOnes) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenTasks());
  const std::set<std::string> first = DailyIds();
  EXPECT_EQ(first.size(), 5u);
  ASSERT_NO_FATAL_FAILURE(Stop());

  AwayFor(generic::TimeSpan::FromDays(1));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenTasks());
  const std::set<std::string> next = DailyIds();
  EXPECT_EQ(next.size(), 5u);
  std::set<std::string> kept;
  std::set_intersection(first.begin(), first.end(), next.begin(), next.end(),
                        std::inserter(kept, kept.end()));
  EXPECT_TRUE(kept.empty()) << "a new cycle names new tasks";
}

}  // namespace
}  // namespace orvik::app
