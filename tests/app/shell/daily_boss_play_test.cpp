// The daily boss played through taps against the game's server, in both layouts: at level 25 with a
// damage hero the HUD's shortcut opens the boss's popup, the attack starts a timed fight that the hero
// wins, and the victory leads back to the clicker's level; the day's second fight needs a new boss
// bought with bottles, which are taken once; and a fight lost on the clock shows the defeat and leads
// back to the clicker.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/list_place_check.h"
#include "app/shell/play_session.h"
#include "features/daily_boss/daily_boss_fight.h"
#include "features/heroes/rarity_popups.h"
#include "features/world_map/custom_levels/custom_level_panels.h"
#include "features/world_map/custom_levels/custom_level_popup.h"
#include "local_server/game/daily_boss/daily_boss_routes.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/loot/loot_helper.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/sieges/siege_services.h"
#include "platform/canvas/label.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using model::ViewType;
using State = model::DailyBossData::Satte;

constexpr std::int32_t Bottle = 10;
constexpr std::int32_t DamageHero = 2;

class DailyBossPlay : public testing::PlaySession, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  const char* Layout() const { return GetParam() ? "wide" : "tall"; }
  generic::Quad Held(std::int32_t id) {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), id);
  }
  model::IGameplayController* Gameplay() { return container->Resolve<model::IGameplayController>(); }
  model::IDailyBossController* Boss() { return container->Resolve<model::IDailyBossController>(); }
  features::daily_boss::DailyBossFightController* Fight() {
    return container->Resolve<features::daily_boss::DailyBossFightController>();
  }
  features::world_map::CustomLevelUIPopup* Popup() {
    return dynamic_cast<features::world_map::CustomLevelUIPopup*>(
        container->Resolve<ui::IPopupManager>()->OpenedPopup());
  }
  // The boss panel's part on screen: "_activeRoot", "_waitingRoot", "_completedRoot" or "_failedRoot".
  bool PartShown(std::string_view part) {
    features::world_map::CustomLevelUIPopup* popup = Popup();
    if (popup == nullptr || popup->Type() != features::world_map::WorldMapPopupType::DailyBoss) return false;
    platform::Node* node = testing::NodeNamed(popup->OwnerNode(), std::string(part));
    return node != nullptr && node->ActiveInHierarchy();
  }
  platform::Node& PopupNode() { return Popup()->OwnerNode(); }

  void HireDamageHero(std::int32_t level) { (void)PutHero(DamageHero, level, true); }
  // The boss's popup through the HUD's shortcut list.
  void OpenBossPopup() {
    ui::LeftButton* button = ShowShortcut(ui::ShortcutButtonType::DailyBoss);
    ASSERT_NE(button, nullptr)
        << "the daily boss's shortcut shows at level 25 with a damage hero: can attack "
        << Boss()->CanAttack() << ", level "
        << container->Resolve<model::IProgressProfile>()->MaxReachedLevel();
    TapOn(button->OwnerNode());
    ASSERT_TRUE(Await([&] { return PartShown("_activeRoot") || PartShown("_waitingRoot"); }, 20));
    ASSERT_TRUE(Settled());
  }
  // The screen over the field, named after the layout.
  void SaveScreen(const std::string& name) { SaveTheBattle(name + "_" + Layout()); }
  void TapTheBoss(int taps) {
    const glm::ivec2 size = game->Host().ScreenSize();
    for (int i = 0; i < taps; ++i) {
      game->Host().Tap(glm::vec2(GetParam() ? size.x * 0.7F : size.x * 0.5F, size.y * 0.45F));
      Frames(2);
    }
  }
};

TEST_P(DailyBossPlay, TheDaysBossIsWonThenABoughtOneIsLostOnTheClock) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(25));
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(25));
  ASSERT_NO_FATAL_FAILURE(HireDamageHero(400));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottle, 80));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  RunTheServerClockOnFrames();
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(OpenBossPopup());
  ASSERT_TRUE(PartShown("_activeRoot")) << "the day's free fight is offered";
  SaveScreen("daily_boss_enter");
  {
    // The chance of victory is said in words before its figure.
    platform::Node* chance =
        testing::NodeNamed(*testing::NodeNamed(PopupNode(), "_activeRoot"), "_chanceRoot");
    ASSERT_NE(chance, nullptr);
    EXPECT_TRUE(chance->ActiveInHierarchy());
    std::string line;
    for (auto* label : chance->GetComponentsInChildren<platform::Label>())
      line += std::string(label->Text()) + " ";
    EXPECT_EQ(line.find("Chance of victory: "), 0u) << line;
    EXPECT_NE(line.find('%'), std::string::npos) << line;
  }

  // The attack: a timed fight in the daily boss's mode, which the hero and the taps win.
  Press(One(PopupNode(), "_entranceButton"));
  ASSERT_TRUE(Await(
      [&] {
        return Gameplay()->CurrentMode() == model::GameMode::DailyBoss && Fight()->BossFightInProgress();
      },
      20));
  ASSERT_NE(Fight()->CurrentClickerLevel(), nullptr);
  EXPECT_GT(Fight()->CurrentClickerLevel()->Progress(), 0.0F) << "the fight runs against a clock";
  // Play is given back after the boss level's pause, unless the hero has felled the boss already.
  ASSERT_TRUE(Await([&] { return Gameplay()->Enabled() || PartShown("_completedRoot"); }, 20));
  if (Gameplay()->Enabled()) TapTheBoss(5);
  ASSERT_TRUE(Await([&] { return PartShown("_completedRoot"); }, 60))
      << "the boss fell and the victory shows";
  ASSERT_TRUE(Settled());
  SaveScreen("daily_boss_won");
  {
    // The beaten boss has no hit points left and the finished fight no clock.
    platform::Node* won = testing::NodeNamed(PopupNode(), "_completedRoot");
    ASSERT_NE(won, nullptr);
    platform::Node* hp = testing::NodeNamed(*won, "_hpText");
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->GetComponent<platform::Label>()->Text(), "0");
    platform::Node* bar = testing::NodeNamed(*won, "_hpBar");
    EXPECT_TRUE(bar == nullptr || !bar->ActiveInHierarchy()) << "no full bar over a beaten boss";
    platform::Node* clock = testing::NodeNamed(*won, "_timeRoot");
    EXPECT_TRUE(clock == nullptr || !clock->ActiveInHierarchy()) << "no hourglass without a time";
    platform::Node* chance = testing::NodeNamed(*won, "_chanceRoot");
    EXPECT_TRUE(chance == nullptr || !chance->ActiveInHierarchy()) << "no chance after the fight";
  }
  Press(One(PopupNode(), "_okButton"));
  ASSERT_TRUE(Await(
      [&] { return Gameplay()->CurrentMode() == model::GameMode::Clicker && Gameplay()->Enabled(); }, 30))
      << "the victory leads back to the clicker";
  EXPECT_EQ(container->Resolve<model::IProgressProfile>()->CurrentLevel(),
            container->Resolve<model::IProgressProfile>()->CurrentMaxLevel())
      << "a victory returns to the run's furthest level";
  // The victory's hidden rarity point is spent on a hero the player picks, when one can rise.
  auto* popups = container->Resolve<ui::IPopupManager>();
  auto rarity = [&] {
    return dynamic_cast<features::heroes::HeroRaritySelectionUIPopup*>(popups->OpenedPopup());
  };
  if (Await([&] { return rarity() != nullptr; }, 3)) {
    ASSERT_TRUE(Settled());
    if (platform::Node* slot = testing::NodeNamed(rarity()->OwnerNode(), "_slot0")) TapOn(*slot);
    Press(One(rarity()->OwnerNode(), "_choseButton"));
    ASSERT_TRUE(Await([&] { return rarity() == nullptr; }, 10));
    auto risen = [&] {
      return dynamic_cast<features::heroes::HeroRarityIncreasedUIPopup*>(popups->OpenedPopup());
    };
    ASSERT_TRUE(Await([&] { return risen() != nullptr; }, 10)) << "the hero's new rarity is told";
    ASSERT_TRUE(Settled());
    Press(One(risen()->OwnerNode(), "_backButton"));
    ASSERT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10));
  }

  // The day's second fight: only a bought boss, for the bottles the popup shows, taken once.
  ASSERT_NO_FATAL_FAILURE(OpenBossPopup());
  ASSERT_TRUE(PartShown("_waitingRoot")) << "the free fight is spent";
  const std::int32_t price = local_server::game::daily_boss::kPurchaseCost;
  EXPECT_NE(One(PopupNode(), "_waitingButton")
                .OwnerNode()
                .GetComponentsInChildren<platform::Label>()
                .front()
                ->Text()
                .find(std::to_string(price)),
            std::string::npos);
  SaveScreen("daily_boss_waiting");
  Press(One(PopupNode(), "_waitingButton"));
  ASSERT_TRUE(Await([&] { return PartShown("_activeRoot"); }, 20)) << "the bought boss is offered";
  EXPECT_EQ(Held(Bottle), generic::Quad(80 - price));
  EXPECT_EQ(Boss()->Data()->State, State::Purchased);
  const std::int32_t bought = Boss()->Data()->ConfigId;

  // A hero far weaker now: the bought boss outlasts it, and the defeat leads back to the clicker.
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(EditHero(DamageHero, [](model::HeroData& hero) { hero.Level = 1; }));
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  RunTheServerClockOnFrames();
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(Bottle), generic::Quad(80 - price)) << "the server took the bottles once";
  ASSERT_NO_FATAL_FAILURE(OpenBossPopup());
  ASSERT_TRUE(PartShown("_activeRoot")) << "the bought boss is still today's to fight";
  Press(One(PopupNode(), "_entranceButton"));
  ASSERT_TRUE(Await([&] { return Fight()->BossFightInProgress(); }, 20));
  EXPECT_EQ(Boss()->Data()->ConfigId, bought);
  ASSERT_TRUE(Await([&] { return PartShown("_failedRoot"); }, 120)) << "the clock ran out";
  ASSERT_TRUE(Settled());
  SaveScreen("daily_boss_lost");
  {
    // The fallen hero is named over his portrait at the size of the defeat's message, where his name
    // stood in a small grey caption.
    platform::Node* named = testing::NodeNamed(PopupNode(), "_singleHeroText");
    platform::Node* message = testing::NodeNamed(PopupNode(), "_failedMessage");
    ASSERT_TRUE(named && message && named->ActiveInHierarchy());
    EXPECT_GE(named->GetComponent<platform::Label>()->Layout().FontSize(),
              message->GetComponent<platform::Label>()->Layout().FontSize() - 0.5F)
        << "\"" << named->GetComponent<platform::Label>()->Text() << "\" is written small";
  }
  Press(One(PopupNode(), "_okButton2"));
  ASSERT_TRUE(Await(
      [&] { return Gameplay()->CurrentMode() == model::GameMode::Clicker && Gameplay()->Enabled(); }, 30));
  ASSERT_TRUE(Boss()->Data().has_value());
  EXPECT_EQ(Boss()->Data()->State, State::Created);
  EXPECT_EQ(Boss()->Data()->Cost, price) << "nothing more is free today";
}

INSTANTIATE_TEST_SUITE_P(Layouts, DailyBossPlay, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Wide" : "Tall";
                         });

}  // namespace
}  // namespace orvik::app
