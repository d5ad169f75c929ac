#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "app/shell/play_session.h"
#include "config/constants/global_config.h"
#include "framework/container/factory_container.h"
#include "framework/events/notifier.h"
#include "generic/numbers/quad.h"
#include "generic/time/time_span.h"
#include "gui/widgets/display_formats.h"
#include "local_server/server/database.h"
#include "model/artifacts/artifacts_profile.h"
#include "model/events/artifacts_events.h"
#include "model/events/event_groups.h"
#include "model/events/heroes_events.h"
#include "model/formulas/core_math.h"
#include "model/formulas/hero_prices.h"
#include "model/formulas/idle_farming.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/profiles/player_profiles.h"
#include "model/profiles/progress_profile_interface.h"
#include "net/session/clicker_session_controller.h"
#include "platform/canvas/label.h"
#include "platform/host/headless_host.h"
#include "ui/screens/base_view.h"

namespace orvik::app {
namespace {

using generic::Quad;
using generic::TimeSpan;

// The artifact that multiplies the damage of a tap, and the currency it is upgraded with.
constexpr std::int32_t ClickDamageArtifact = 20007;
constexpr std::int32_t ArtifactCurrency = 33;
// The hero that the heroes list offers first.
constexpr std::int32_t FirstHero = 1;
// The free part of the scene right of the heroes list, where a tap reaches the monster.
constexpr glm::vec2 Scene{1000, 420};

// What the player has of the game, as the server gives it back at a start.
struct Standing {
  Quad gold;
  std::int32_t maxLevel = 0;
  std::int32_t level = 0;
  std::map<std::int32_t, std::int32_t> heroes;
  std::int64_t clicks = 0;
};

// The player's progress across closing and opening the game, with the local server's clock.
class NothingLost : public testing::PlaySession {
 protected:
  void Launch() {
    ASSERT_NO_FATAL_FAILURE(PlaySession::Launch());
    auto* gameplay = container->Resolve<model::IGameplayController>();
    ASSERT_TRUE(game->RunUntil([&] { return gameplay->Enabled(); }, 10));
  }
  // Frames of the game with the server's clock going along.
  void Play(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      game->ServerClock().Advance(TimeSpan::FromSeconds(Frame));
      Frames(1);
    }
  }
  // Taps the monster until `kills` more have died, ten taps a second.
  void Kill(int kills) {
    auto* progress = container->Resolve<model::IProgressProfile>();
    auto* statistics = container->Resolve<model::StatisticsProfile>();
    double start = statistics->MobsKilled;
    for (int tap = 0; tap < 400 && statistics->MobsKilled < start + kills; ++tap) {
      game->Host().Tap(Scene);
      Play(3);
    }
    ASSERT_GE(statistics->MobsKilled, start + kills) << "at level " << progress->CurrentLevel();
  }
  framework::INotifier<model::IHeroesEvent>& Heroes() const {
    return *container->Resolve<framework::INotifier<model::IHeroesEvent>>();
  }
  // Hires a hero; its request reports the kills so far on its way.
  void Hire(std::int32_t hero) {
    Heroes().Notify<model::HeroesEvents::CreateBaseHero>(hero);
    ASSERT_TRUE(game->RunUntil([&] { return Now().heroes.contains(hero); }, 10));
  }
  Standing Now() const {
    Standing now;
    now.gold = model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), config::LootType::Gold);
    auto* progress = container->Resolve<model::IProgressProfile>();
    now.maxLevel = progress->MaxReachedLevel();
    now.level = progress->CurrentLevel();
    auto* heroes = container->Resolve<model::IHeroesProfile>();
    for (std::int32_t id : heroes->IDs()) now.heroes[id] = heroes->HeroLevel(id);
    now.clicks = container->Resolve<model::StatisticsProfile>()->TotalClicks;
    return now;
  }
  Quad OfflineGold() const {
    return container->Resolve<net::IClickerSessionController>()->OfflineGold().Offline;
  }
  // The gold of a time away, by the idle formulas, at the pace of kills the server measured.
  Quad ExpectedOfflineGold(std::int32_t level, double awaySeconds) const {
    local_server::Database db(root / "server" / "server.sqlite");
    auto pace = db.Prepare("SELECT seconds_per_kill FROM game_activity");
    EXPECT_TRUE(pace.Step());
    double secondsPerKill = std::stod(pace.Text(0));
    EXPECT_GT(secondsPerKill, 0) << "the kills set a pace";
    auto* global = container->Resolve<config::IGlobalConfig>();
    Quad dps = model::idle_farming::DpsOfKillRate(model::core_math::Level2ObstacleHP(level), secondsPerKill,
                                                  global->SceneTransitionTime());
    return model::idle_farming::LevelGold(level, dps, awaySeconds, global->SceneTransitionTime(),
                                          global->BossTimer(), 1.0);
  }
  Quad GoldEarned() const { return container->Resolve<model::StatisticsProfile>()->TotalSessionGoldEarned; }
  bool OffersShown() const { return screens->ViewActive(model::ViewType::OffersView); }
  bool LeftPanelOpen() const {
    return screens->ViewActive(model::ViewType::HeroesView) && screens->ViewActive(model::ViewType::LeftView);
  }
  // The amount the offers screen shows, as the player reads it.
  std::string ShownGold() const {
    ui::BaseView* view = screens->GetView(model::ViewType::OffersView);
    if (!view) return "";
    for (auto* label : view->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_valueText") return std::string(label->Text());
    return "";
  }
};

TEST_F(NothingLost, AKillAndAnUpgradeJustBeforeClosingAreKeptWithTheOfflineGold) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantGold(Quad(1, 30)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  // The kills after the hire's report, sent with the quit, tell the server the player's pace.
  ASSERT_NO_FATAL_FAILURE(Kill(3));
  ASSERT_NO_FATAL_FAILURE(Hire(FirstHero));
  ASSERT_NO_FATAL_FAILURE(Kill(5));
  Heroes().Notify<model::HeroesEvents::DoHeroUpgrade>(FirstHero, model::HeroUpgradeStep::Ten);
  ASSERT_NO_FATAL_FAILURE(Kill(1));
  const Standing before = Now();
  ASSERT_GT(before.heroes.at(FirstHero), 1) << "the hero was upgraded";
  ASSERT_NO_FATAL_FAILURE(Stop());

  AwayFor(TimeSpan::FromMinutes(30));
  ASSERT_NO_FATAL_FAILURE(Launch());
  const Standing after = Now();
  EXPECT_EQ(after.heroes, before.heroes);
  EXPECT_EQ(after.maxLevel, before.maxLevel);
  EXPECT_EQ(after.level, before.level);
  EXPECT_EQ(after.clicks, before.clicks) << "the statistics travel in the save";
  EXPECT_GT(OfflineGold(), Quad::Zero);
  EXPECT_EQ(after.gold, before.gold + OfflineGold());
}

TEST_F(NothingLost, NineHoursAwayPayTheOfflineGoldOfTheFormulasOnce) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantGold(Quad(1, 30)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  // The kills after the hire's report, sent with the quit, tell the server the player's pace.
  ASSERT_NO_FATAL_FAILURE(Kill(3));
  ASSERT_NO_FATAL_FAILURE(Hire(FirstHero));
  ASSERT_NO_FATAL_FAILURE(Kill(6));
  const Standing before = Now();
  ASSERT_NO_FATAL_FAILURE(Stop());
  // The server saw the player last when the quit's progress arrived.
  const generic::DateTime left = serverNow;

  AwayFor(TimeSpan::FromHours(9));
  ASSERT_NO_FATAL_FAILURE(Launch());
  const Standing back = Now();
  const Quad expected = ExpectedOfflineGold(back.maxLevel, (serverNow - left).TotalSeconds());
  EXPECT_GT(expected, Quad::Zero);
  EXPECT_EQ(OfflineGold(), expected);
  EXPECT_EQ(back.gold, before.gold + OfflineGold()) << "the purse holds it";
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(OfflineGold(), Quad::Zero) << "the time away is paid once";
  EXPECT_EQ(Now().gold, back.gold);
}

TEST_F(NothingLost, NineHoursAwayShowTheOfflineGoldOnceAndItIsPaidOnce) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantGold(Quad(1, 30)));
  // The offer of the offline gold is made from level 10 on.
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(12));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Kill(3));
  ASSERT_NO_FATAL_FAILURE(Hire(FirstHero));
  ASSERT_NO_FATAL_FAILURE(Kill(6));
  EXPECT_FALSE(OffersShown()) << "a start straight after another brings no offline gold";
  const Standing before = Now();
  ASSERT_NO_FATAL_FAILURE(Stop());
  const generic::DateTime left = serverNow;

  AwayFor(TimeSpan::FromHours(9));
  ASSERT_NO_FATAL_FAILURE(Launch());
  const Standing back = Now();
  const Quad earnedAtStart = GoldEarned();
  const Quad expected = ExpectedOfflineGold(back.maxLevel, (serverNow - left).TotalSeconds());
  ASSERT_GT(expected, Quad::Zero);
  EXPECT_EQ(back.gold, before.gold + expected) << "the session pays it";
  ASSERT_TRUE(Await([&] { return OffersShown(); }, 5)) << "the offline gold is shown";
  EXPECT_TRUE(LeftPanelOpen()) << "the heroes list stays beside it";
  ASSERT_TRUE(Settled());
  EXPECT_EQ(ShownGold(), gui::count_extensions::LootCountString(expected, config::LootType::Gold));
  Press(Captioned(screens->GetView(model::ViewType::OffersView)->OwnerNode(), "Collect"));
  ASSERT_TRUE(Await([&] { return !OffersShown(); }, 5)) << "collecting closes it";
  EXPECT_TRUE(LeftPanelOpen()) << "and after it";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Now().gold, back.gold + (GoldEarned() - earnedAtStart)) << "collecting pays nothing more";
  const Quad goldAtQuit = Now().gold;
  const Quad earnedAtQuit = GoldEarned();
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_FALSE(Await([&] { return OffersShown(); }, 3)) << "the time away is shown once";
  EXPECT_EQ(OfflineGold(), Quad::Zero);
  EXPECT_EQ(Now().gold, goldAtQuit + (GoldEarned() - earnedAtQuit)) << "and paid once";
}

TEST_F(NothingLost, AnArtifactUpgradeJustBeforeClosingIsKept) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantArtifact(ClickDamageArtifact, 1));
  ASSERT_NO_FATAL_FAILURE(GrantItem(ArtifactCurrency, 1'000'000));
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto* artifacts = container->Resolve<model::IArtifactsProfile>();
  ASSERT_NE(artifacts->Item(ClickDamageArtifact), nullptr);
  container->Resolve<framework::INotifier<model::IArtifactEvent>>()
      ->Notify<model::ArtifactsEvents::UpgradeArtifact>(ClickDamageArtifact, 2);
  ASSERT_EQ(artifacts->Item(ClickDamageArtifact)->Level, 2);
  // Upgrades wait a few seconds to be sent together; the window is closed well inside that wait: the
  // two frames are what is held, not a wait.
  Frames(2);
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(Launch());
  artifacts = container->Resolve<model::IArtifactsProfile>();
  ASSERT_NE(artifacts->Item(ClickDamageArtifact), nullptr);
  EXPECT_EQ(artifacts->Item(ClickDamageArtifact)->Level, 2);
}

}  // namespace
}  // namespace orvik::app
