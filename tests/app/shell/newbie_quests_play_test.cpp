#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/shell/panel_place_check.h"
#include "app/shell/play_session.h"
#include "app/shell/tab_column_check.h"
#include "config/enumerations/enumerations.h"
#include "features/loot/craft_loot_ui_item.h"
#include "features/quests/quests_ui_view.h"
#include "generic/numbers/quad.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/quests/quest_data.h"
#include "model/quests/quests_controller.h"
#include "model/ui/view_type.h"
#include "platform/canvas/label.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"

namespace orvik::app {
namespace {

using features::quests::QuestListUIItem;
using features::quests::QuestsUIView;
using model::QuestState;
using model::ViewType;

// The first steps as a new player meets them through the HUD's list of places: each step's reward taken
// from its row, and the list's own reward once every step is done, after which the list is gone.
class NewbieQuestsPlay : public testing::PlaySession {
 protected:
  // The shipped steps: hire the second hero, beat a boss, raise heroes fifty levels; the list's reward.
  static constexpr std::int32_t HireStep = 201;
  static constexpr std::int32_t BossStep = 202;
  static constexpr std::int32_t LevelsStep = 203;
  static constexpr std::int32_t ListRecord = 2;

  QuestsUIView* Screen() { return dynamic_cast<QuestsUIView*>(screens->GetView(ViewType::Quests)); }
  ui::GameHUDLeftButtons* List() {
    auto* hud = dynamic_cast<ui::GameHUDView*>(screens->GetView(ViewType::GameHUDView));
    return hud ? hud->LeftHudButtons() : nullptr;
  }
  void OpenList() {
    ui::GameHUDLeftButtons* list = List();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Await([&] { return list->OwnerNode().ActiveInHierarchy(); }, 10));
    if (!list->ListShown()) TapOn(list->OwnerNode());
    ASSERT_TRUE(Await([&] { return list->ListShown(); }, 5));
    ASSERT_TRUE(Settled());
  }
  void OpenSteps(ui::ShortcutButtonType button = ui::ShortcutButtonType::NewbieTasks) {
    ui::LeftButton* steps = ShowShortcut(button);
    ASSERT_NE(steps, nullptr) << "the list offers the first steps";
    Save("newbie_quests_play_shortcut_list");
    TapOn(steps->OwnerNode());
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::Quests) && !Screen()->ShownTiles().empty(); }, 20))
        << "the steps show";
    ASSERT_TRUE(Settled());
    Save("newbie_quests_play_steps");
  }
  QuestListUIItem* Row(std::int32_t id) {
    for (QuestListUIItem* row : Screen()->ShownTiles())
      if (row->Id() == id) return row;
    return nullptr;
  }
  const model::QuestData* Quest(std::int32_t configId) {
    for (const auto& [id, quest] : container->Resolve<model::IQuestsController>()->Quests())
      if (quest->ConfigId() == configId) return quest.get();
    return nullptr;
  }
  // Takes a finished step's reward from its row's button.
  void Take(std::int32_t id) {
    ASSERT_TRUE(Await([&] { return Row(id) && Row(id)->TakeShown(); }, 10)) << "step " << id << " is done";
    Press(One(Row(id)->OwnerNode(), "_take"));
    ASSERT_TRUE(Await([&] { return Quest(id) && Quest(id)->State() == QuestState::Finalized; }, 10));
    ASSERT_TRUE(Settled());
    // What the reward shows over the list is closed as a player would.
    if (auto* got = Screen()->GotReward(); got && got->Shown()) {
      Press(Captioned(got->OwnerNode(), "OK"));
      ASSERT_TRUE(Settled());
    }
  }
  void SetStep(std::int32_t id, std::int64_t progress, QuestState state) {
    auto db = Server();
    auto update = db.Prepare("UPDATE quest_records SET progress = ?, state = ? WHERE config_id = ?");
    update.Bind(1, progress);
    update.Bind(2, static_cast<std::int64_t>(state));
    update.Bind(3, static_cast<std::int64_t>(id));
    update.Step();
    ASSERT_EQ(db.Changes(), 1);
  }
  generic::Quad Bottles() {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), config::LootType::Bottle);
  }
  // Presses the heroes list's buy buttons until the second hero is hired.
  void HireTheSecondHero() {
    auto* heroes = container->Resolve<model::IHeroesProfile>();
    for (int round = 0; round < 10 && heroes->HeroLevel(2) == 0; ++round)
      for (const auto& button : HeldButtons(ViewNode(ViewType::HeroesView), "_buyButton")) {
        if (!Press(button)) continue;
        Frames(2);
      }
    ASSERT_GT(heroes->HeroLevel(2), 0) << "the second hero is hired";
  }
  // Presses the buy buttons of hired heroes until one has gained a level.
  void RaiseAHero() {
    auto* heroes = container->Resolve<model::IHeroesProfile>();
    auto levels = [&] {
      std::int64_t sum = 0;
      for (std::int32_t id : heroes->IDs()) sum += heroes->HeroLevel(id);
      return sum;
    };
    const std::int64_t before = levels();
    for (int round = 0; round < 10 && levels() == before; ++round)
      for (const auto& button : HeldButtons(ViewNode(ViewType::HeroesView), "_buyButton")) {
        if (!Press(button)) continue;
        Frames(2);
        if (levels() > before) break;
      }
    ASSERT_GT(levels(), before) << "a hero gained a level";
  }
};

TEST_F(NewbieQuestsPlay, TheStepsRewardsAndTheListsOwnRewardAreTakenAndTheListEnds) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Await([&] { return Quest(ListRecord) != nullptr; }, 20));
  ASSERT_NO_FATAL_FAILURE(Stop());
  // Back after a while of play: a boss beaten and heroes raised, all but a level.
  ASSERT_NO_FATAL_FAILURE(SetStep(BossStep, 1, QuestState::Unlooted));
  ASSERT_NO_FATAL_FAILURE(SetStep(LevelsStep, 49, QuestState::Active));
  ASSERT_NO_FATAL_FAILURE(GrantGold(generic::Quad(200)));

  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(HireTheSecondHero());
  ASSERT_NO_FATAL_FAILURE(RaiseAHero());
  ASSERT_TRUE(Await(
      [&] {
        return Quest(HireStep)->State() == QuestState::Unlooted &&
               Quest(LevelsStep)->State() == QuestState::Unlooted;
      },
      30))
      << "hiring the hero and raising one finish the other two steps";
  const generic::Quad before = Bottles();
  ASSERT_NO_FATAL_FAILURE(OpenSteps());
  EXPECT_EQ(Screen()->ShownTiles().size(), 3u);
  ASSERT_NO_FATAL_FAILURE(Take(HireStep));
  ASSERT_NO_FATAL_FAILURE(Take(BossStep));
  ASSERT_NO_FATAL_FAILURE(Take(LevelsStep));
  EXPECT_EQ(Bottles(), before + generic::Quad(5 + 10)) << "the boss's and the levels' steps give bottles";

  // Three steps done make the list's own reward.
  ASSERT_TRUE(Await([&] { return Screen()->SpecialCompleted(); }, 10)) << "the list's reward waits";
  // Every step's row is gone by now, and the one button that reads so takes the list's reward.
  Press(Captioned(ViewNode(ViewType::Quests), "Take"));
  ASSERT_TRUE(Await([&] { return Quest(ListRecord)->State() == QuestState::Finalized; }, 10));
  EXPECT_EQ(Bottles(), before + generic::Quad(5 + 10 + 50));
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_TRUE(Await([&] { return Bottles() == before + generic::Quad(5 + 10 + 50); }, 10))
      << "the server granted every reward: " << Bottles().ToString();
  EXPECT_EQ(Quest(ListRecord)->State(), QuestState::Finalized);
  EXPECT_FALSE(container->Resolve<model::IQuestsController>()->CanSeeNewbieTasks()) << "the list has ended";
  ASSERT_NO_FATAL_FAILURE(OpenList());
  ui::LeftButton* steps = List()->ButtonOf(ui::ShortcutButtonType::NewbieTasks);
  EXPECT_TRUE(steps == nullptr || !steps->Shown()) << "the list's button is gone";
}

// From level 80 the steps' button is one of the list's counted ones, and it still leads to the steps.
TEST_F(NewbieQuestsPlay, APlayerPastLevelEightyStillFindsTheStepsInTheList) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Await([&] { return Quest(ListRecord) != nullptr; }, 20));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(80));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenSteps(ui::ShortcutButtonType::NewbieTasksInner));
  EXPECT_EQ(Screen()->ShownTiles().size(), 3u);
  ui::LeftButton* young = List()->ButtonOf(ui::ShortcutButtonType::NewbieTasks);
  EXPECT_TRUE(young == nullptr || !young->Shown()) << "one button leads to the steps";
}

// The list's own reward, asked for by its drawn mark of more to read, shows what it holds by the items'
// pictures and amounts, as the steps' rewards show theirs, in either layout, where it wrote "50  Bottles" in
// words.
class NewbieQuestsLayoutPlay : public NewbieQuestsPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(NewbieQuestsLayoutPlay, TheListsRewardShowsItsItemsByTheirPictures) {
  ASSERT_NO_FATAL_FAILURE(Launch(GetParam() ? Landscape : Portrait));
  ASSERT_NO_FATAL_FAILURE(OpenSteps());
  Press(Pictured(ViewNode(ViewType::Quests), "mark_info"));
  features::quests::QuestLootPopup* popup = Screen()->LootPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(Await([&] { return popup->Shown(); }, 10)) << "the mark shows the list's reward";
  ASSERT_TRUE(Settled());
  Save(GetParam() ? "newbie_quests_reward_wide" : "newbie_quests_reward_tall");
  std::size_t shown = 0;
  for (auto* cell : popup->OwnerNode().GetComponentsInChildren<features::loot::CraftLootUIItem>()) {
    if (!cell->OwnerNode().ActiveInHierarchy()) continue;
    ++shown;
    ASSERT_NE(cell->Data(), nullptr);
    EXPECT_GT(cell->ItemId(), 0) << "the cell shows its item";
    EXPECT_FALSE(cell->Data()->Icon.empty()) << "the item has its picture";
  }
  EXPECT_EQ(shown, popup->SlotsShown()) << "each item of the reward stands in a cell of its own";
  EXPECT_GT(shown, 0U);
  for (auto* label : popup->OwnerNode().GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().ActiveInHierarchy())
      EXPECT_EQ(std::string(label->Text()).find("Bottles"), std::string::npos) << label->Text();
}

// The first steps and the list's reward over them stand in the side panel's place in the wide layout,
// where they stood small in the middle of the wide screen over the fight, and the fight goes on beside
// them; in the tall layout they stand in the middle over the game.
TEST_P(NewbieQuestsLayoutPlay, TheStepsStandInTheSidePanelsPlaceBesideTheFightInTheWideLayout) {
  const bool wide = GetParam();
  ASSERT_NO_FATAL_FAILURE(Launch(wide ? Landscape : Portrait));
  ASSERT_NO_FATAL_FAILURE(OpenSteps());
  platform::Node& view = ViewNode(ViewType::Quests);
  platform::Node* title = testing::NodeNamed(view, "_title");
  ASSERT_TRUE(title != nullptr && title->Parent() != nullptr);
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectInThePanelsPlace(game->Host(), view, *title->Parent(), wide, "the steps"));
  // Beside the tab column at the screen's edge, where the steps stood over it.
  testing::ExpectNoDialogOverTheTabColumns(game->Host(), "the steps");
  Press(Pictured(view, "mark_info"));
  features::quests::QuestLootPopup* popup = Screen()->LootPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(Await([&] { return popup->Shown(); }, 10));
  ASSERT_TRUE(Settled());
  platform::Node* lootTitle = testing::NodeNamed(view, "_lootTitle");
  ASSERT_TRUE(lootTitle != nullptr && lootTitle->Parent() != nullptr);
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectInThePanelsPlace(game->Host(), view, *lootTitle->Parent(), wide, "the list's reward"));
  testing::ExpectNoDialogOverTheTabColumns(game->Host(), "the list's reward");
}

INSTANTIATE_TEST_SUITE_P(Layouts, NewbieQuestsLayoutPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wide" : "Tall"; });

}  // namespace
}  // namespace orvik::app
