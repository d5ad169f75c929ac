// Weeks of a newcomer's adventures against the game's own server, each a week of game time with the
// server's clock moved across a day's end and a week's end and the game restarted in the middle: the
// daily boss lost and won, heroes dead and revived, bought bosses carried over midnight. Each week holds
// what a sound game keeps: every grant paid once on the server and still there after the restart, every
// price taken once, and no refusal leaving the game behind its reconnect notice.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/list_place_check.h"
#include "app/shell/play_session.h"
#include "core/heroes/heroes_revive_controller.h"
#include "features/daily_boss/daily_boss_fight.h"
#include "features/world_map/custom_levels/custom_level_panels.h"
#include "features/world_map/custom_levels/custom_level_popup.h"
#include "local_server/game/daily_boss/daily_boss_routes.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/sieges/siege_services.h"
#include "net/session/online_controller.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using model::ViewType;
using BossState = model::DailyBossData::Satte;

constexpr std::int32_t Bottle = 10;
constexpr std::int32_t DamageHero = 2;

class AdventureWeeks : public testing::PlaySession {
 protected:
  // What the game holds of a loot item.
  generic::Quad Held(std::int32_t id) {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), id);
  }
  model::IDailyBossController* Boss() { return container->Resolve<model::IDailyBossController>(); }
  model::IHeroesProfile* Heroes() { return container->Resolve<model::IHeroesProfile>(); }
  model::IGameplayController* Gameplay() { return container->Resolve<model::IGameplayController>(); }

  // The server's clock at the next realm midnight (the realm's hours are UTC's) and `after` past it.
  static generic::DateTime NextMidnight(generic::DateTime now, generic::TimeSpan after = {}) {
    const generic::DateTime midnight(now.Year(), now.Month(), now.Day(), 0, 0);
    return midnight + generic::TimeSpan::FromDays(1) + after;
  }
  void AwayUntil(generic::DateTime when) {
    ASSERT_GT(when, serverNow);
    serverNow = when;
  }

  // The stored record of the player's daily boss, read while the game runs or is stopped.
  struct StoredBoss {
    std::int64_t day = 0;
    std::int32_t configId = 0, state = 0, killedToday = 0;
    bool freeUsed = false;
  };
  StoredBoss StoredDailyBoss() {
    auto db = Server();
    auto row = db.Prepare(
        "SELECT day, config_id, state, killed_today, free_used FROM daily_bosses WHERE account_uid = ?");
    row.Bind(1, AccountUid());
    StoredBoss boss;
    if (!row.Step()) return boss;
    boss = {row.Int(0), static_cast<std::int32_t>(row.Int(1)), static_cast<std::int32_t>(row.Int(2)),
            static_cast<std::int32_t>(row.Int(3)), row.Int(4) != 0};
    return boss;
  }
  std::optional<model::HeroData> StoredHero(std::int32_t heroId) {
    auto db = Server();
    auto read = db.Prepare("SELECT record FROM game_heroes WHERE account_uid = ? AND config_id = ?");
    read.Bind(1, AccountUid());
    read.Bind(2, static_cast<std::int64_t>(heroId));
    if (!read.Step()) return std::nullopt;
    return model::HeroData::Parse(generic::ParseJson(read.Text(0)));
  }

  // The daily boss's popup, from the HUD's shortcut list.
  features::world_map::CustomLevelUIPopup* Popup() {
    return dynamic_cast<features::world_map::CustomLevelUIPopup*>(
        container->Resolve<ui::IPopupManager>()->OpenedPopup());
  }
  bool PartShown(std::string_view part) {
    features::world_map::CustomLevelUIPopup* popup = Popup();
    if (popup == nullptr || popup->Type() != features::world_map::WorldMapPopupType::DailyBoss) return false;
    platform::Node* node = testing::NodeNamed(popup->OwnerNode(), std::string(part));
    return node != nullptr && node->ActiveInHierarchy();
  }
  void OpenBossPopup() {
    ui::LeftButton* button = ShowShortcut(ui::ShortcutButtonType::DailyBoss);
    ASSERT_NE(button, nullptr) << "the daily boss's shortcut shows";
    TapOn(button->OwnerNode());
    ASSERT_TRUE(Await([&] { return PartShown("_activeRoot") || PartShown("_waitingRoot"); }, 20));
    ASSERT_TRUE(Settled());
  }
  // The boss offered in the popup is fought by taps and the hero until it falls; back to the clicker.
  void WinTheOfferedBoss() {
    ASSERT_TRUE(PartShown("_activeRoot"));
    Press(One(Popup()->OwnerNode(), "_entranceButton"));
    ASSERT_TRUE(Await([&] { return Gameplay()->CurrentMode() == model::GameMode::DailyBoss; }, 20));
    ASSERT_TRUE(Await([&] { return Gameplay()->Enabled() || PartShown("_completedRoot"); }, 20));
    const glm::ivec2 size = game->Host().ScreenSize();
    for (int tap = 0; tap < 5 && Gameplay()->Enabled(); ++tap) {
      game->Host().Tap(glm::vec2(size.x * 0.7F, size.y * 0.45F));
      Frames(2);
    }
    ASSERT_TRUE(Await([&] { return PartShown("_completedRoot"); }, 60)) << "the boss fell";
    ASSERT_TRUE(Settled());
    Press(One(Popup()->OwnerNode(), "_okButton"));
    ASSERT_TRUE(Await(
        [&] { return Gameplay()->CurrentMode() == model::GameMode::Clicker && Gameplay()->Enabled(); }, 30));
    // The victory's rarity point may ask for a hero; the player puts it off.
    auto* popups = container->Resolve<ui::IPopupManager>();
    (void)PlayOnUntil([&] { return popups->OpenedPopup() == nullptr; }, 90);
    ASSERT_TRUE(Answered());
  }
  // Runs a controller's call to its callback.
  template <class Call>
  bool Await(Call call, std::optional<model::DailyBossData>& result, double seconds = 20) {
    bool done = false;
    call([&](std::optional<model::DailyBossData> data) {
      result = std::move(data);
      done = true;
    });
    return Await([&] { return done; }, seconds);
  }
  using PlaySession::Await;

  // Nothing refused has left the game behind its reconnect notice: the session is still connected.
  bool Connected() { return container->Resolve<net::IOnlineController>()->Connected(); }
};

using HeroDeathPlay = AdventureWeeks;

// A hero the daily boss takes is dead on the server for as long as the game counts his death (the
// revive table's shortest time above nothing), where the server held him three and twenty hours longer:
// the game brought him back for nothing once its hour was over and the server took bottles for it, and a
// revival at once cost the server's price for a day rather than the game's for an hour.
TEST_F(HeroDeathPlay, AHeroTheBossTookIsDeadOnTheServerForTheGamesOwnHours) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(25));
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(25));
  ASSERT_TRUE(PutHero(DamageHero, 400, true));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottle, 100));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  std::optional<model::DailyBossData> data;
  ASSERT_TRUE(Await([&](auto done) { Boss()->Start(done); }, data));
  ASSERT_TRUE(data.has_value());
  bool lost = false;
  Boss()->Lose(
      [&](std::optional<model::DailyBossData>, std::optional<std::vector<std::int32_t>>) { lost = true; });
  ASSERT_TRUE(Await([&] { return lost; }));
  ASSERT_TRUE(Answered());
  const std::optional<generic::DateTime> shown = Heroes()->GetHeroReviveTime(DamageHero);
  ASSERT_TRUE(shown.has_value()) << "the game counts the hero's death down";
  const std::optional<model::HeroData> stored = StoredHero(DamageHero);
  ASSERT_TRUE(stored.has_value() && stored->DeadUntil.has_value());
  EXPECT_LT(std::abs((*stored->DeadUntil - *shown).TotalSeconds()), 60.0)
      << "the server's death ends when the game's does";
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Past the game's hour he is back, and the server took nothing for it.
  ASSERT_NO_FATAL_FAILURE(AwayFor(generic::TimeSpan::FromMinutes(61)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Await([&] { return !Heroes()->IsHeroDead(DamageHero); }, 10));
  ASSERT_TRUE(Answered());
  EXPECT_EQ(StoredHero(DamageHero)->State, model::HeroState::Active);
  EXPECT_EQ(StoredItem(Bottle), 100) << "a death that ran its time costs nothing";
  EXPECT_EQ(Held(Bottle), generic::Quad(100));
}

// Monday: the day's free fight is lost, the fallen hero revived for bottles at once; a second boss is
// bought just before midnight and the game closed. Tuesday: the bought boss is still there and is won,
// and the day's own free fight waits after it; a second defeat leaves the hero dead, and a night away
// brings him back for nothing. The next Monday the boss is free again, and every bottle is where the
// prices left it, on the server and in the game.
TEST_F(AdventureWeeks, TheDailyBossLostRevivedBoughtOverMidnightAndWon) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(25));
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(25));
  ASSERT_TRUE(PutHero(DamageHero, 400, true));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottle, 200));
  std::int64_t bottles = 200;

  // Monday afternoon: the free fight begun and lost.
  ASSERT_NO_FATAL_FAILURE(Launch());
  RunTheServerClockOnFrames();
  ASSERT_TRUE(Answered());
  std::optional<model::DailyBossData> data;
  ASSERT_TRUE(Boss()->Data().has_value());
  EXPECT_EQ(Boss()->Data()->State, BossState::Created);
  EXPECT_EQ(Boss()->Data()->Cost, 0) << "the day's fight is free";
  ASSERT_TRUE(Await([&](auto done) { Boss()->Start(done); }, data));
  ASSERT_TRUE(data.has_value()) << "the free fight begins";
  Frames(30);
  bool lost = false;
  std::vector<std::int32_t> fallen;
  Boss()->Lose([&](std::optional<model::DailyBossData>, std::optional<std::vector<std::int32_t>> heroes) {
    lost = true;
    if (heroes) fallen = *heroes;
  });
  ASSERT_TRUE(Await([&] { return lost; }));
  ASSERT_TRUE(Answered());
  ASSERT_EQ(fallen, std::vector<std::int32_t>{DamageHero}) << "the boss takes the one hero";
  EXPECT_TRUE(Heroes()->IsHeroDead(DamageHero));
  {
    auto stored = StoredHero(DamageHero);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->State, model::HeroState::Dead) << "the server holds the hero fallen";
  }
  EXPECT_EQ(StoredDailyBoss().killedToday, 0);
  EXPECT_TRUE(StoredDailyBoss().freeUsed);

  // He is revived at once, for the hours he had left.
  auto* revive =
      dynamic_cast<core::HeroesReviveController*>(container->Resolve<core::IHeroesReviveController>());
  ASSERT_NE(revive, nullptr);
  const std::int32_t price = revive->GetReviveCostOf(DamageHero);
  EXPECT_GT(price, 0) << "a fresh death costs bottles";
  revive->DoHeroRevive(DamageHero);
  ASSERT_TRUE(Answered());
  bottles -= price;
  EXPECT_FALSE(Heroes()->IsHeroDead(DamageHero));
  EXPECT_EQ(Held(Bottle), generic::Quad(bottles));
  EXPECT_EQ(StoredItem(Bottle), bottles) << "the server took the revival's price once";
  EXPECT_EQ(StoredHero(DamageHero)->State, model::HeroState::Active);
  EXPECT_TRUE(Connected());

  // A second boss is bought at a quarter to midnight; the game is closed with it unfought.
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(AwayUntil(NextMidnight(serverNow, generic::TimeSpan::FromMinutes(-15))));
  ASSERT_NO_FATAL_FAILURE(Launch());
  RunTheServerClockOnFrames();
  ASSERT_TRUE(Answered());
  ASSERT_TRUE(Boss()->Data().has_value());
  EXPECT_EQ(Boss()->Data()->Cost, local_server::game::daily_boss::kPurchaseCost)
      << "after the free fight a boss is sold";
  ASSERT_TRUE(Await([&](auto done) { Boss()->Skip(done); }, data));
  ASSERT_TRUE(data.has_value()) << "the boss is bought";
  ASSERT_TRUE(Answered());
  bottles -= local_server::game::daily_boss::kPurchaseCost;
  EXPECT_EQ(Held(Bottle), generic::Quad(bottles));
  EXPECT_EQ(StoredItem(Bottle), bottles);
  const std::int32_t bought = Boss()->Data()->ConfigId;
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Tuesday morning: the bought boss stands, is won, and the new day's free fight waits after it.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(NextMidnight(serverNow, generic::TimeSpan::FromHours(8))));
  ASSERT_NO_FATAL_FAILURE(Launch());
  RunTheServerClockOnFrames();
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(Bottle), generic::Quad(bottles)) << "the restart keeps the bottles";
  ASSERT_TRUE(Boss()->Data().has_value());
  EXPECT_EQ(Boss()->Data()->State, BossState::Purchased) << "the paid boss was carried over midnight";
  EXPECT_EQ(Boss()->Data()->ConfigId, bought);
  ASSERT_NO_FATAL_FAILURE(OpenBossPopup());
  ASSERT_NO_FATAL_FAILURE(WinTheOfferedBoss());
  EXPECT_EQ(StoredItem(Bottle), bottles) << "the bought boss's fight cost nothing more";
  ASSERT_TRUE(Boss()->Data().has_value());
  EXPECT_EQ(Boss()->Data()->State, BossState::Created);
  EXPECT_EQ(Boss()->Data()->Cost, 0) << "Tuesday's free fight waits after yesterday's bought boss";
  EXPECT_EQ(Boss()->Data()->KilledToday, 1);
  EXPECT_FALSE(StoredDailyBoss().freeUsed);
  EXPECT_TRUE(Connected());

  // Tuesday's free fight is lost; the hero is left dead and the game closed for the night.
  ASSERT_TRUE(Await([&](auto done) { Boss()->Start(done); }, data));
  ASSERT_TRUE(data.has_value()) << "Tuesday's free fight begins";
  Frames(30);
  lost = false;
  Boss()->Lose(
      [&](std::optional<model::DailyBossData>, std::optional<std::vector<std::int32_t>>) { lost = true; });
  ASSERT_TRUE(Await([&] { return lost; }));
  ASSERT_TRUE(Answered());
  EXPECT_TRUE(Heroes()->IsHeroDead(DamageHero));
  EXPECT_EQ(Boss()->Data()->Cost, local_server::game::daily_boss::kPurchaseCost);
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Wednesday: the night's hours are past his death's end; he is back for nothing.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(NextMidnight(serverNow, generic::TimeSpan::FromHours(9))));
  ASSERT_NO_FATAL_FAILURE(Launch());
  RunTheServerClockOnFrames();
  ASSERT_TRUE(Await([&] { return !Heroes()->IsHeroDead(DamageHero); }, 10)) << "the hero's time has come";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(StoredHero(DamageHero)->State, model::HeroState::Active);
  EXPECT_EQ(Held(Bottle), generic::Quad(bottles)) << "a death that ran its time costs nothing";
  EXPECT_EQ(StoredItem(Bottle), bottles);
  EXPECT_EQ(Boss()->Data()->Cost, 0) << "Wednesday's fight is free";
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The next Monday: a new week, a free boss, the bottles as the prices left them.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(serverNow + generic::TimeSpan::FromDays(5)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  RunTheServerClockOnFrames();
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Boss()->Data()->State, BossState::Created);
  EXPECT_EQ(Boss()->Data()->Cost, 0);
  EXPECT_EQ(Boss()->Data()->KilledToday, 0);
  EXPECT_EQ(Held(Bottle), generic::Quad(bottles));
  EXPECT_EQ(StoredItem(Bottle), bottles);
  EXPECT_FALSE(Heroes()->IsHeroDead(DamageHero));
  EXPECT_TRUE(Connected());
}

}  // namespace
}  // namespace orvik::app
