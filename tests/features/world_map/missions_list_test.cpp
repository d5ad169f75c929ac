#include <gtest/gtest.h>

#include "features/heroes/hero_slot_items.h"
#include "features/heroes/install.h"
#include "features/world_map/install.h"
#include "features/world_map/missions/missions_list_popup.h"
#include "features/world_map/missions/show_missions_list_popup_command.h"
#include "gui/sprites/sprite_sources.h"
#include "missions_fixture.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "ui/support/english_texts.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::world_map {
namespace {

using config::MissionCompletionState;
using model::MissionId;

class MissionsListTest : public ::testing::TestWithParam<bool>, public testing::MissionsWorld {
 protected:
  MissionsListTest() : ui(GetParam()) {
    heroes::InstallHeroesComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(gui::SpriteSources::Load(ui::testing::ContentRoot()).Ok());
  }
  void SetUp() override {
    ui.Start();
    Wire();
    controller.LootPopups = nullptr;
  }
  void TearDown() override { controller.OnDispose(); }

  std::shared_ptr<ShowMissionsListPopupCommand> Command() {
    auto command = std::make_shared<ShowMissionsListPopupCommand>();
    command->HeroesConfig = &roster.heroes;
    command->MissionsController = &controller;
    command->PopupManager = ui.popups;
    command->DateTimeProvider = &clock;
    command->MissionsNotifier = &missionEvents;
    command->GlobalNotifier = &globalEvents;
    command->UserProfile = &user;
    command->RoutineExecutor = &ui.routines;
    command->RealmsController = &realms;
    command->MinesHelper = &helper;
    command->MissionsConfig = &missions;
    return command;
  }
  MissionListUIPopup* List() { return dynamic_cast<MissionListUIPopup*>(ui.popups->OpenedPopup()); }
  std::vector<std::int32_t> Shown() {
    std::vector<std::int32_t> ids;
    for (const MissionArgs& row : List()->Rows())
      ids.push_back(row.MissionInfo ? row.MissionInfo->ID().ConfigId : 0);
    return ids;
  }
  MineListItem* Row(int index) { return dynamic_cast<MineListItem*>(List()->_list->ActiveCell(index)); }
  void Capture(const std::string& name) {
    if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
    ui::testing::CaptureWithoutClipping(ui, name + (ui.landscape ? "_landscape" : "_portrait"));
  }

  ui::testing::UiFixture ui;
  ui::testing::EnglishTexts texts;
};

TEST_P(MissionsListTest, TheListShowsTheOpenMinesRichestFirstAndFollowsTheirChanges) {
  auto command = Command();
  command->Execute();
  ui.Frames(2);
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(Shown(), (std::vector<std::int32_t>{3, 2, 1}));
  // The perfect miner brings both bulk buttons: nothing is finished yet, so only the send is on.
  EXPECT_TRUE(List()->_sendButton->OwnerNode().ActiveSelf());
  EXPECT_TRUE(List()->_sendButton->Interactable());
  EXPECT_FALSE(List()->_lootButton->Interactable());

  // A mine's button opens its popup over the list; sending from it shows the heroes on the row.
  Row(1)->_sendButton->Press();
  ui.Frames(2);
  auto* popup = dynamic_cast<MissionUIPopup*>(ui.popups->OpenedPopup());
  ASSERT_NE(popup, nullptr);
  for (std::int32_t id : {2, 3, 4, 5}) popup->OnIdleHeroClick(id);
  popup->_sendButton->Press();
  ui.Frames(3);
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->Rows()[1].MissionInfo->State(), MissionCompletionState::InProgress);
  ASSERT_NE(Row(1), nullptr);
  EXPECT_TRUE(Row(1)->_inProgressRoot->ActiveSelf());
  EXPECT_EQ(Row(1)->_slot0->Index, 2);
  Capture("missions_list");

  // The seven heroes left make one group for the bulk send, which takes the richest free mine; once
  // the time is over the collect takes both.
  List()->_sendButton->Press();
  ui.Frames(3);
  EXPECT_EQ(controller.GetMissionState(MissionId::ForMine(3)), MissionCompletionState::InProgress);
  EXPECT_EQ(controller.GetMissionState(MissionId::ForMine(1)), MissionCompletionState::Idle);
  EXPECT_FALSE(List()->_sendButton->Interactable());
  clock.now = clock.now.AddSeconds(10800);
  command->ExecuteUpdate();
  ui.Frames(2);
  EXPECT_TRUE(List()->_lootButton->Interactable());
  EXPECT_TRUE(Row(0)->_finishedRoot->ActiveSelf());
  List()->_lootButton->Press();
  ui.Frames(2);
  EXPECT_TRUE(heroes.ActiveMissions().empty());
  ASSERT_FALSE(loot.issued.empty());
  EXPECT_EQ(loot.issued[0].Count(), generic::Quad(12 + 30));
}

TEST_P(MissionsListTest, WithoutAPerfectMinerThereAreNoBulkButtons) {
  heroes.RemoveHero(14);
  auto command = Command();
  command->Execute();
  ui.Frames(2);
  ASSERT_NE(List(), nullptr);
  EXPECT_FALSE(List()->_sendButton->OwnerNode().ActiveSelf());
  EXPECT_FALSE(List()->_lootButton->OwnerNode().ActiveSelf());
  List()->_backButton->Press();
  ui.Frames(2);
  EXPECT_EQ(ui.popups->OpenedPopup(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Orientations, MissionsListTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::world_map
