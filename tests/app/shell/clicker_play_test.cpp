#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "app/composition/game_container.h"
#include "app/shell/clicker_application.h"
#include "app/shell/clicker_facade.h"
#include "app/support/headless_game.h"
#include "framework/container/factory_container.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/gameplay_params.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/ui/view_type.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "ui/screens/base_view.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::app {
namespace {

// A new player's first minutes, played only through taps on the screen: the scene, the heroes list's
// buy buttons and the HUD's boss button. Frames are a thirtieth of a second of the game's clock.
class ClickerPlay : public ::testing::Test {
 protected:
  static constexpr double Frame = 1.0 / 30.0;
  // The free part of the scene right of the heroes list, where a tap reaches the HUD's tap area.
  static constexpr glm::vec2 Scene{1000, 420};

  void SetUp() override {
    game.Start();
    ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 60));
    ASSERT_NE(composition::ClickerContainer::Active(), nullptr);
    // The main container, which finds the game context's services first.
    container = game.Runtime().Application()->Facade()->GlobalContainer();
    gameplay = container->Resolve<model::IGameplayController>();
    ASSERT_TRUE(game.RunUntil([&] { return gameplay->Enabled(); }, 10));
    progress = container->Resolve<model::IProgressProfile>();
    loot = container->Resolve<model::ILootHelper>();
    heroes = container->Resolve<model::IHeroesProfile>();
    params = container->Resolve<model::IGameplayParams>();
    screens = container->Resolve<ui::IScreenManager>();
  }

  void Frames(int count) { game.Host().RunFrames(count, Frame); }
  void TapAt(glm::vec2 point) {
    game.Host().Tap(point);
    Frames(3);
  }
  // One tap on the monster, at ten taps a second.
  void TapScene() { TapAt(Scene); }

  // The active, pressable buttons of a node's subtree whose node has the name.
  static std::vector<platform::Button*> Buttons(platform::Node& root, std::string_view name) {
    std::vector<platform::Button*> found;
    for (auto* button : root.GetComponentsInChildren<platform::Button>())
      if (button->OwnerNode().Name() == name && button->IsInteractable()) found.push_back(button);
    return found;
  }
  platform::Node& ViewNode(model::ViewType type) { return screens->GetView(type)->OwnerNode(); }
  void Press(platform::Button& button) {
    TapAt(platform::RectTransform::Of(button.OwnerNode()).WorldBounds().Center());
  }
  // Presses every hire or level button of the heroes list that the player can pay for.
  void BuyWhatIsAffordable() {
    // Held weakly: a purchase may rebuild the list and destroy the buttons after it.
    std::vector<generic::Ref<platform::Button>> held;
    for (auto* button : Buttons(ViewNode(model::ViewType::HeroesView), "_buyButton"))
      held.emplace_back(button);
    for (const auto& button : held) {
      platform::Button* alive = button.Get();
      if (alive == nullptr) continue;
      Press(*alive);
      // The list rebuilds after a purchase and ignores taps until it has.
      Frames(2);
    }
  }

  int HiredHeroes() const {
    int hired = 0;
    for (std::int32_t id : heroes->IDs()) hired += heroes->HeroLevel(id) > 0 ? 1 : 0;
    return hired;
  }
  generic::Quad Gold() const { return model::loot_helper::Count(*loot, config::LootType::Gold); }
  bool OnBossLevel() const { return model::IsBossLevel(progress->CurrentLevel(), params->LevelsPerBoss()); }

  // Taps for `seconds` of the game's clock, buying what the gold allows once a second.
  void Play(double seconds) {
    for (int tap = 0; tap < static_cast<int>(seconds * 10); ++tap) {
      TapScene();
      if (tap % 10 == 9) BuyWhatIsAffordable();
    }
  }

  testing::HeadlessGame game;
  framework::IFactoryContainer* container = nullptr;
  model::IGameplayController* gameplay = nullptr;
  model::IProgressProfile* progress = nullptr;
  model::ILootHelper* loot = nullptr;
  model::IHeroesProfile* heroes = nullptr;
  model::IGameplayParams* params = nullptr;
  ui::IScreenManager* screens = nullptr;
};

TEST_F(ClickerPlay, TapsKillMonstersEarnGoldHireAHeroAndFailThenBeatTheFirstBoss) {
  ASSERT_TRUE(screens->ViewActive(model::ViewType::GameHUDView));
  ASSERT_TRUE(screens->ViewActive(model::ViewType::HeroesView)) << "the wide layout opens the heroes list";
  EXPECT_EQ(progress->CurrentLevel(), 1);
  const int hiredAtStart = HiredHeroes();

  // Taps kill monsters, and every kill pays gold.
  for (int tap = 0; tap < 100 && progress->CurrentMobNumber() < 2; ++tap) TapScene();
  EXPECT_GE(progress->CurrentMobNumber(), 2) << "taps on the scene kill monsters";
  EXPECT_GT(Gold(), generic::Quad(0));

  // The gold hires a hero from the list.
  for (int second = 0; second < 60 && HiredHeroes() == hiredAtStart; ++second) Play(1);
  EXPECT_GT(HiredHeroes(), hiredAtStart) << "a hero is hired with the gold";

  // Levels go by until the first boss stands on the scene.
  for (int second = 0; second < 180 && !OnBossLevel(); ++second) Play(1);
  ASSERT_TRUE(OnBossLevel()) << "level " << progress->CurrentLevel();
  EXPECT_GE(progress->MaxReachedLevel(), 2);
  const std::int32_t boss = progress->CurrentLevel();

  // Left alone, the boss outlasts its timer, and the player drops back a level to farm.
  for (int frame = 0; frame < 90 * 30 && progress->CurrentLevel() == boss; frame += 30) Frames(30);
  EXPECT_EQ(progress->CurrentLevel(), boss - 1) << "a failed boss sends the player one level back";

  // Stronger after a while of farming, the player calls the boss again and beats it.
  for (int attempt = 0; attempt < 6 && progress->MaxReachedLevel() <= boss; ++attempt) {
    Play(30);
    auto call = Buttons(ViewNode(model::ViewType::GameHUDView), "_beatBossButton");
    ASSERT_FALSE(call.empty()) << "the HUD offers the boss again";
    Press(*call.front());
    for (int frame = 0; frame < 60 && progress->CurrentLevel() != boss; ++frame) Frames(1);
    ASSERT_EQ(progress->CurrentLevel(), boss);
    for (int second = 0; second < 35 && progress->CurrentLevel() == boss; ++second) Play(1);
  }
  EXPECT_GT(progress->MaxReachedLevel(), boss) << "the boss is beaten";
}

}  // namespace
}  // namespace orvik::app
