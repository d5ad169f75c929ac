#include <gtest/gtest.h>

#include "app/composition/game_container.h"
#include "app/shell/clicker_application.h"
#include "app/shell/clicker_facade.h"
#include "app/support/headless_game.h"
#include "framework/events/notifier.h"
#include "model/events/gameplay_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "net/requests/request_controller.h"
#include "ui/hud/hud_mediator_interfaces.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::app {
namespace {

// The abilities panel opens over the clicker, and accepting the ascension restarts the run through
// the server: the player has ascended once and plays the clicker again from the first level.
TEST(Ascension, ThePanelOpensOverTheClickerAndAnAcceptedAscensionRestartsTheRun) {
  testing::HeadlessGame game;
  game.Start();
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
  auto* container = composition::ClickerContainer::Active();
  auto* main = game.Runtime().Application()->Facade()->GlobalContainer();
  ASSERT_NE(container, nullptr);
  auto* gameplay = container->Resolve<model::IGameplayController>();
  ASSERT_TRUE(game.RunUntil([&] { return gameplay->Enabled(); }, 10));

  auto* screens = container->Resolve<ui::IScreenManager>();
  screens->OpenPanelByView(model::ViewType::AbilitiesView);
  ASSERT_TRUE(game.RunUntil([&] { return screens->ViewActive(model::ViewType::AbilitiesView); }, 5));
  EXPECT_TRUE(screens->ViewActive(model::ViewType::GameHUDView)) << "the panel lies over the HUD";
  auto* panel = container->Resolve<ui::IAbilitiesUIMediator>();
  EXPECT_TRUE(panel->GetAbilityInfo(config::AbilityType::GoldIncrease).has_value());

  auto* user = main->Resolve<model::IUserProfile>();
  const std::int32_t ascended = user->RestartsCount();
  main->Resolve<framework::INotifier<model::IGameplayEvent>>()
      ->Notify<model::GameplayEvents::AscendTheWorld>();
  ASSERT_TRUE(game.RunUntil([&] { return user->RestartsCount() == ascended + 1; }, 20));
  EXPECT_TRUE(game.RunUntil([&] { return gameplay->Enabled(); }, 10)) << "play is given back";
  EXPECT_EQ(gameplay->CurrentMode(), model::GameMode::Clicker);
  EXPECT_EQ(main->Resolve<model::IProgressProfile>()->CurrentLevel(), 1);
  // One acceptance is one ascension: nothing else answers the event with a second ritual, once the new
  // run's screens have come to rest and every request the game sent is answered.
  auto* requests = main->Resolve<net::IRequestController>();
  EXPECT_EQ(game.AwaitStill(60), "");
  EXPECT_TRUE(game.RunUntil([&] { return game.AwaitTheServer() && !requests->Any(); }, 30));
  EXPECT_EQ(user->RestartsCount(), ascended + 1);
}

}  // namespace
}  // namespace orvik::app
