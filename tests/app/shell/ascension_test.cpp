#include <gtest/gtest.h>

#include "app/composition/game_container.h"
#include "app/shell/clicker_application.h"
#include "app/shell/clicker_facade.h"
#include "app/support/headless_game.h"
#include "config/abilities/hero_abilities_config.h"
#include "features/heroes/hero_info_popups.h"
#include "framework/events/notifier.h"
#include "local_server/game/game_data.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/server/database.h"
#include "local_server/server/local_server.h"
#include "local_server/server/route_table.h"
#include "model/events/gameplay_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "net/requests/request_controller.h"
#include "platform/widgets/button.h"
#include "ui/hud/hud_mediator_interfaces.h"
#include "ui/popups/popup_manager_interface.h"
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

  // The player has the ascension ability that the ritual asks for: its hero in play at the level
  // that unlocks it, as a run's hires bring it.
  {
    local_server::Database db(game.DataRoot() / "server" / "server.sqlite");
    local_server::RouteContext context{db, game.ServerClock(), game.Runtime().Server()->Settings()};
    auto account = db.Prepare("SELECT account_uid FROM game_sessions LIMIT 1");
    ASSERT_TRUE(account.Step());
    const auto [heroId, level] =
        local_server::game::GameData::Of(context).HeroAbilities().FindHero(config::AbilityType::Ascension);
    ASSERT_NE(heroId, 0);
    model::HeroData hero;
    hero.ConfigId = heroId;
    hero.State = model::HeroState::Active;
    hero.Level = level;
    local_server::game::SaveHero(context, account.Text(0), hero);
  }

  auto* user = main->Resolve<model::IUserProfile>();
  const std::int32_t ascended = user->RestartsCount();
  main->Resolve<framework::INotifier<model::IGameplayEvent>>()
      ->Notify<model::GameplayEvents::AscendTheWorld>();
  ASSERT_TRUE(game.RunUntil([&] { return user->RestartsCount() == ascended + 1; }, 20));
  // The ascension's hero, who joined on the server, is greeted with the new run's heroes.
  auto* popups = container->Resolve<ui::IPopupManager>();
  auto greeting = [&] { return dynamic_cast<features::heroes::NewHeroUIPopup*>(popups->OpenedPopup()); };
  ASSERT_TRUE(game.RunUntil([&] { return greeting() != nullptr; }, 20)) << game.ScreenName();
  ASSERT_TRUE(greeting()->_button);
  greeting()->_button->Press();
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
