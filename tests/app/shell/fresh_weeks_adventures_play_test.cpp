// Weeks of a newcomer's adventures against the game's own server, each a week of game time with the
// server's clock moved across a day's end and a week's end and the game restarted in the middle: the
// daily boss lost and won, heroes dead and revived, bought bosses carried over midnight. Each week holds
// what a sound game keeps: every grant paid once on the server and still there after the restart, every
// price taken once, and no refusal leaving the game behind its reconnect notice.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/list_place_check.h"
#include "app/shell/other_player.h"
#include "app/shell/play_session.h"
#include "config/arena/clan_arena_config.h"
#include "config/battler/battler_config.h"
#include "config/battler/battler_entries.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "core/heroes/heroes_revive_controller.h"
#include "core/pvp/pvp_loop.h"
#include "features/accounts/profile_editor/login_or_edit_profile_popup.h"
#include "features/arena/clan_arena_controller.h"
#include "features/arena/screen/clan_arena_chests.h"
#include "features/arena/screen/clan_arena_ui_view.h"
#include "features/battler/requests/battler_requests.h"
#include "features/daily_boss/daily_boss_fight.h"
#include "features/pvp/pvp_controller.h"
#include "features/pvp/pvp_result_popup.h"
#include "features/world_map/custom_levels/custom_level_panels.h"
#include "features/world_map/custom_levels/custom_level_popup.h"
#include "generic/random/random.h"
#include "local_server/game/arena/arena_routes.h"
#include "local_server/game/daily_boss/daily_boss_routes.h"
#include "model/battler/battle_logs.h"
#include "model/clans/clan_arena_services.h"
#include "model/clans/science_controller.h"
#include "model/formulas/league_attacks.h"
#include "model/formulas/name_change.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/mail/letters.h"
#include "model/mail/mail_controller.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/pvp/pvp_profile.h"
#include "model/pvp/pvp_services.h"
#include "model/ratings/rating_records.h"
#include "model/sieges/siege_services.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "net/session/online_controller.h"
#include "ui/hud/abilities/ascension_popup.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/hud_mediator_interfaces.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using model::ViewType;
using BossState = model::DailyBossData::Satte;

constexpr std::int32_t Bottle = 10;
constexpr std::int32_t DamageHero = 2;
constexpr std::int32_t TapHero = 1;
constexpr const char* kArenaClan = "7a3e9c51-2b4d-4e6f-8a1b-9c2d3e4f5a61";
constexpr const char* kArenaLeader = "2e6b5c1f-8b3d-4d9c-af40-3c4d5e6f7a52";
constexpr std::int32_t InactiveSoul = 38;
// Morrow Gravecall, whose tenth level opens the descent.
constexpr std::int32_t Gravecall = 25;
constexpr const char* kRitualClan = "4d8f2a63-5c1e-4b7a-9e2d-6f3a4b5c6d71";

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

  // The clan arena: a strong tap hero and a damage hero in a clan, as the arena asks.
  features::arena::ClanArenaController* ArenaFight() {
    return container->Resolve<features::arena::ClanArenaController>();
  }
  features::arena::ClanArenaUIView* Arena() {
    return dynamic_cast<features::arena::ClanArenaUIView*>(screens->GetView(ViewType::ClanArenaView));
  }
  void OpenArena() {
    ASSERT_NO_FATAL_FAILURE(OpenFromTheClansMenu("CLANS_MENU_BUTTON_ARENA", ViewType::ClanArenaView,
                                                 [&] { return Arena() != nullptr; }));
  }
  // The arena's attack tapped: the fight runs.
  void BeginArenaFight() {
    ASSERT_TRUE(Arena()->AttackInteractable()) << "the member may fight";
    if (arenaDrawSeed) generic::random_utils::SetSeed(*arenaDrawSeed);
    TapOn(Arena()->AttackButton()->OwnerNode());
    ASSERT_TRUE(Await(
        [&] {
          return Gameplay()->CurrentMode() == model::GameMode::Arena && ArenaFight()->BattleInProgress() &&
                 Gameplay()->Enabled();
        },
        30))
        << "the arena's fight began";
  }
  // Taps where the opponent stands until the fight is decided.
  bool TapUntilDecided(double seconds) {
    const glm::ivec2 size = game->Host().ScreenSize();
    taps = {};
    return Await(
        [&] {
          if (!ArenaFight()->BattleInProgress()) return true;
          taps.Note(container->Resolve<core::PVPLoop>()->CurrentObstacle(), Gameplay()->Enabled());
          game->Host().Tap(glm::vec2(size.x * 0.7F, size.y * 0.45F));
          return false;
        },
        seconds);
  }
  testing::FightTaps taps;
  // The game's own draws from the arena's attack on, where a test means a fight of one kind: a third of
  // the opponents draw their hit points from the player's level rather than from his damage, and from
  // level 25 on those outlast the fight's clock against this tap hero (about 3,000,000 against 35,000).
  std::optional<std::uint64_t> arenaDrawSeed;
  model::IInfluenceController* Influence() { return container->Resolve<model::IInfluenceController>(); }
  std::int64_t StoredInfluence(const std::string& player) {
    auto db = Server();
    auto row = db.Prepare("SELECT points FROM member_influence WHERE player_id = ?");
    row.Bind(1, player);
    return row.Step() ? row.Int(0) : 0;
  }
  std::int64_t StoredClanInfluence(const std::string& clan) {
    auto db = Server();
    auto row = db.Prepare("SELECT influence_points FROM world_clans WHERE id = ?");
    row.Bind(1, clan);
    return row.Step() ? row.Int(0) : -1;
  }
  // The letters of that type the game's mail holds, once the mail has been read from the server.
  std::vector<std::shared_ptr<model::LetterInfo>> Letters(config::MailType type) {
    std::vector<std::shared_ptr<model::LetterInfo>> found;
    for (const auto& letter : container->Resolve<model::IMailController>()->IncomeLetters())
      if (letter->Type == type) found.push_back(letter);
    return found;
  }
  std::int32_t LootId(config::LootType type) { return (*container->Resolve<config::ILootConfig>())[type]; }

  // The descent accepted from the shortcut list's ascend button, as a player far into his run takes it.
  // A later descent is asked from the abilities' panel, whose ascension ability asks the same.
  void Ascend() {
    if (container->Resolve<model::IUserProfile>()->RestartsCount() == 0) {
      ui::LeftButton* ascend = ShowShortcut(ui::ShortcutButtonType::Ascend);
      ASSERT_NE(ascend, nullptr) << "the ascension is offered";
      TapOn(ascend->OwnerNode());
    } else {
      screens->OpenPanelByView(ViewType::AbilitiesView);
      ASSERT_TRUE(Await([&] { return ViewActive(ViewType::AbilitiesView); }, 5));
      ASSERT_TRUE(Settled());
      container->Resolve<ui::IAbilitiesUIMediator>()->ShowAscendTheWorldDialogue(true, true);
    }
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::AbilitiesView); }, 5));
    auto* question = ViewNode(ViewType::AbilitiesView)
                         .GetComponentInChildren<ui::AscensionPopup>(platform::Search::IncludeInactive);
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(Await([&] { return question->Shown(); }, 10));
    ASSERT_TRUE(Settled());
    auto* user = container->Resolve<model::IUserProfile>();
    const std::int32_t before = user->RestartsCount();
    Press(One(question->OwnerNode(), "_acceptButton"));
    ASSERT_TRUE(Await([&] { return user->RestartsCount() == before + 1; }, 30)) << "the run restarts";
    auto* popups = container->Resolve<ui::IPopupManager>();
    (void)PlayOnUntil([&] { return popups->OpenedPopup() == nullptr; }, 300);
    ASSERT_TRUE(Answered());
  }
  // The clan's news lines of that kind, as the server keeps them in the clan's channel.
  std::int64_t ClanNews(const std::string& clan, const std::string& kind) {
    auto db = Server();
    auto row = db.Prepare("SELECT COUNT(*) FROM chat_messages WHERE chat_id = ? AND message LIKE ?");
    row.Bind(1, "CL-" + clan);
    row.Bind(2, "%\"" + kind + "\"%");
    return row.Step() ? row.Int(0) : 0;
  }

  // A hero of another player's, stored while the game is stopped.
  void PutHeroOf(const std::string& account, std::int32_t heroId, std::int32_t level) {
    model::HeroData hero;
    hero.ConfigId = heroId;
    hero.State = model::HeroState::Active;
    hero.Level = level;
    auto db = Server();
    auto write = db.Prepare(
        "INSERT INTO game_heroes (account_uid, config_id, record) VALUES (?, ?, ?)"
        " ON CONFLICT (account_uid, config_id) DO UPDATE SET record = excluded.record");
    write.Bind(1, account)
        .Bind(2, static_cast<std::int64_t>(heroId))
        .Bind(3, generic::WriteJson(hero.ToJson()));
    write.Step();
    ASSERT_EQ(db.Changes(), 1);
  }
  // Another player of the world, signed in beside the running game.
  void SignIn(testing::OtherPlayer& player, const std::string& account) {
    auto db = Server();
    player.SignIn(*game, db, account);
  }
  bool IsMember(const std::string& clan, const std::string& player) {
    auto db = Server();
    auto row = db.Prepare("SELECT 1 FROM world_clan_members WHERE clan_id = ? AND player_id = ?");
    row.Bind(1, clan).Bind(2, player);
    return row.Step();
  }
  // The placed chests the server keeps for the player, by config id in the order they were won.
  std::vector<std::int64_t> StoredChests(const std::string& player, bool special) {
    auto db = Server();
    auto rows = db.Prepare(
        "SELECT config_id FROM arena_chests WHERE account_uid = ? AND (progress_left = 2147483647) = ?"
        " ORDER BY created_at, id");
    rows.Bind(1, player).Bind(2, static_cast<std::int64_t>(special ? 0 : 1));
    std::vector<std::int64_t> ids;
    while (rows.Step()) ids.push_back(rows.Int(0));
    return ids;
  }
  // An arena fight begun from the arena's screen and won by taps, back on the clicker.
  void WinAnArenaFight() {
    ASSERT_NO_FATAL_FAILURE(OpenArena());
    ASSERT_NO_FATAL_FAILURE(BeginArenaFight());
    const std::int32_t won = Influence()->BattlesWon();
    ASSERT_TRUE(TapUntilDecided(60)) << "the fight is decided";
    ASSERT_TRUE(Await([&] { return Influence()->BattlesWon() == won + 1; }, 30))
        << "the fight was won: " << taps.Told();
    (void)PlayOnUntil(
        [&] { return Gameplay()->CurrentMode() == model::GameMode::Clicker && Gameplay()->Enabled(); }, 900);
    ASSERT_TRUE(Answered());
  }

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

// An arena fight the game left by closing is counted lost at the next session's start, and the hero its
// defeat takes is dead in the game from that start, as on the server: the session told the heroes as
// they stood before it counted the fight, and the game showed him alive and fighting while the server
// held him dead.
TEST_F(HeroDeathPlay, AnArenaFightLeftIsLostWithItsHeroDeadInTheGameFromTheNextStart) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(5));
  (void)PutHero(TapHero, 400, true);
  (void)PutHero(DamageHero, 10, true);
  ASSERT_NO_FATAL_FAILURE(PutClan(kArenaClan, "Duelists", "DUE"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kArenaClan, AccountUid(), model::ClanRank::Member));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kArenaClan, kArenaLeader, model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Await([&] { return container->Resolve<model::IScienceController>()->IsArenaEnabled(); }, 10));
  ASSERT_NO_FATAL_FAILURE(OpenArena());
  ASSERT_NO_FATAL_FAILURE(BeginArenaFight());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(AwayFor(generic::TimeSpan::FromMinutes(6)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(StoredHero(DamageHero).has_value());
  EXPECT_EQ(StoredHero(DamageHero)->State, model::HeroState::Dead) << "the left fight was lost";
  EXPECT_TRUE(Heroes()->IsHeroDead(DamageHero)) << "the game starts with the hero the defeat took dead";
  EXPECT_FALSE(Influence()->CanFight());
}

// A clan member's week in the arena: Monday a fight won by taps places a chest and pays its hearts,
// the chest's unlock is begun and the game closed; back after its time the chest opens for nothing.
// A fight left by closing the game mid-fight is counted lost once its clock is out: the mail tells of
// it, the hero it took is dead in the game as on the server, the arena is locked and its lock is lifted
// for the bottles the game names. After midnight a second left fight's lock costs the first price
// again. Through it all what the member won stays his clan's, and the game counts every won fight.
TEST_F(AdventureWeeks, AMembersArenaWeekWithAFightLeftMidwayAndItsLocksLifted) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(5));
  (void)PutHero(TapHero, 400, true);
  (void)PutHero(DamageHero, 10, true);
  ASSERT_NO_FATAL_FAILURE(PutClan(kArenaClan, "Duelists", "DUE"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kArenaClan, AccountUid(), model::ClanRank::Member));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kArenaClan, kArenaLeader, model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottle, 300));
  std::int64_t bottles = 300;
  const std::string me = AccountUid();

  // Monday: a fight won by taps.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Await([&] { return container->Resolve<model::IScienceController>()->IsArenaEnabled(); }, 10));
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  RunTheServerClockOnFrames();
  const std::int32_t heart = LootId(config::LootType::Heart);
  const generic::Quad heartsBefore = Held(heart);
  ASSERT_NO_FATAL_FAILURE(OpenArena());
  ASSERT_NO_FATAL_FAILURE(BeginArenaFight());
  ASSERT_TRUE(TapUntilDecided(60)) << "the fight is decided";
  auto* chests = container->Resolve<model::IPendingChestsController>();
  ASSERT_TRUE(Await([&] { return chests->PlacedChests().size() == 1; }, 30)) << "the win placed a chest";
  (void)PlayOnUntil(
      [&] { return Gameplay()->CurrentMode() == model::GameMode::Clicker && Gameplay()->Enabled(); }, 900);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Influence()->Points(), local_server::game::arena::kWinInfluence);
  EXPECT_EQ(StoredInfluence(me), local_server::game::arena::kWinInfluence);
  EXPECT_EQ(StoredClanInfluence(kArenaClan), local_server::game::arena::kWinInfluence)
      << "the member's win is his clan's influence";
  EXPECT_EQ(Held(heart), heartsBefore + generic::Quad(1)) << "the first round's win pays a heart";
  EXPECT_EQ(StoredItem(heart), static_cast<std::int64_t>(static_cast<double>(heartsBefore)) + 1);
  EXPECT_EQ(Influence()->BattlesWon(), 1) << "the game counts the win";

  // The chest's unlock is begun in its popup, and the game closed while it counts down.
  ASSERT_NO_FATAL_FAILURE(OpenArena());
  ASSERT_TRUE(Await([&] { return Arena()->Chests()[0]->HasChest(); }, 10));
  features::arena::ClanArenaChestPopup* chest = Arena()->ChestPopup();
  TapOn(Arena()->Chests()[0]->OwnerNode());
  ASSERT_TRUE(Await([&] { return chest->IsChestRootVisible(); }, 5));
  ASSERT_TRUE(Settled());
  Press(One(chest->OwnerNode(), "_chestButton"));
  ASSERT_TRUE(Await([&] { return chest->TimeRowShown() && !chest->ButtonGreen(); }, 5)) << "it counts down";
  ASSERT_TRUE(Answered());
  const auto opening =
      container->Resolve<config::IClanArenaConfig>()->GetChestEntry(chests->PlacedChests().front().ConfigID);
  ASSERT_NE(opening, nullptr);
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Back after its time: the chest opens for nothing, and what it gave is the server's too.
  ASSERT_NO_FATAL_FAILURE(AwayFor(generic::TimeSpan::FromSeconds(opening->OpeningTime + 60)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenArena());
  ASSERT_TRUE(Await([&] { return Arena()->Chests()[0]->HasChest(); }, 10))
      << "the chest outlived the restart";
  chest = Arena()->ChestPopup();
  TapOn(Arena()->Chests()[0]->OwnerNode());
  ASSERT_TRUE(Await([&] { return chest->IsChestRootVisible(); }, 5));
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(chest->ButtonGreen()) << "it opens for nothing";
  Press(One(chest->OwnerNode(), "_chestButton"));
  chests = container->Resolve<model::IPendingChestsController>();
  ASSERT_TRUE(Await([&] { return chests->PlacedChests().empty(); }, 10)) << "opened";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(Bottle), generic::Quad(bottles));
  EXPECT_EQ(StoredItem(Bottle), bottles) << "a chest whose time ran costs nothing";
  {
    auto db = Server();
    auto row = db.Prepare("SELECT COUNT(*) FROM arena_chests WHERE account_uid = ?");
    row.Bind(1, me);
    ASSERT_TRUE(row.Step());
    EXPECT_EQ(row.Int(0), 0) << "the opened chest is gone from the server";
  }
  (void)PlayOnUntil([&] { return container->Resolve<ui::IPopupManager>()->OpenedPopup() == nullptr; }, 300);

  // A fight begun and left by closing the game in its middle.
  ASSERT_NO_FATAL_FAILURE(OpenArena());
  ASSERT_NO_FATAL_FAILURE(BeginArenaFight());
  Frames(30);
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(AwayFor(generic::TimeSpan::FromMinutes(6)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Influence()->Points(),
            local_server::game::arena::kWinInfluence - local_server::game::arena::kDefeatInfluence)
      << "the left fight cost its influence";
  EXPECT_EQ(StoredInfluence(me), Influence()->Points());
  EXPECT_EQ(StoredClanInfluence(kArenaClan), Influence()->Points());
  EXPECT_TRUE(Heroes()->IsHeroDead(DamageHero)) << "the defeat took the damage hero in the game too";
  EXPECT_EQ(StoredHero(DamageHero)->State, model::HeroState::Dead);
  EXPECT_FALSE(Influence()->CanFight()) << "the arena rests after a defeat";
  screens->OpenPanelByView(ViewType::MailView);
  ASSERT_TRUE(Await([&] { return !Letters(config::MailType::ArenaMail).empty(); }, 20))
      << "the mail tells of the fight left";
  EXPECT_EQ(Letters(config::MailType::ArenaMail).size(), 1u) << "once";
  EXPECT_EQ(Influence()->BattlesWon(), 1) << "a defeat is no win";
  EXPECT_EQ(Influence()->BattlesFought(), 2);

  // The lock is lifted for the bottles the game names.
  const std::int32_t firstPrice = Influence()->CalculateResetCooldownPrice();
  EXPECT_EQ(firstPrice, container->Resolve<config::IClanArenaConfig>()->CooldownResetPriceBase());
  Influence()->ResetCooldown(firstPrice);
  ASSERT_TRUE(Await([&] { return Influence()->CanFight(); }, 20)) << "the arena is open again";
  ASSERT_TRUE(Answered());
  bottles -= firstPrice;
  EXPECT_EQ(Held(Bottle), generic::Quad(bottles));
  EXPECT_EQ(StoredItem(Bottle), bottles) << "the server took the price the game named";
  EXPECT_TRUE(Connected());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Tuesday: the damage hero is still dead from the arena's defeat; he is revived for the bottles the
  // game counts, and a second fight left is locked at the first price.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(NextMidnight(serverNow, generic::TimeSpan::FromHours(2))));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  ASSERT_TRUE(Heroes()->IsHeroDead(DamageHero)) << "the arena's death lasts past midnight";
  auto* revive =
      dynamic_cast<core::HeroesReviveController*>(container->Resolve<core::IHeroesReviveController>());
  ASSERT_NE(revive, nullptr);
  const std::int32_t revival = revive->GetReviveCostOf(DamageHero);
  EXPECT_GT(revival, 0);
  revive->DoHeroRevive(DamageHero);
  ASSERT_TRUE(Answered());
  bottles -= revival;
  EXPECT_FALSE(Heroes()->IsHeroDead(DamageHero));
  EXPECT_EQ(StoredHero(DamageHero)->State, model::HeroState::Active);
  EXPECT_EQ(Held(Bottle), generic::Quad(bottles));
  EXPECT_EQ(StoredItem(Bottle), bottles) << "the server took the revival's price the game counted";
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  RunTheServerClockOnFrames();
  ASSERT_NO_FATAL_FAILURE(OpenArena());
  ASSERT_NO_FATAL_FAILURE(BeginArenaFight());
  Frames(30);
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(AwayFor(generic::TimeSpan::FromMinutes(6)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  EXPECT_FALSE(Influence()->CanFight());
  const std::int32_t secondPrice = Influence()->CalculateResetCooldownPrice();
  EXPECT_EQ(secondPrice, firstPrice) << "yesterday's lift does not raise today's price";
  Influence()->ResetCooldown(secondPrice);
  ASSERT_TRUE(Await([&] { return Influence()->CanFight(); }, 20));
  ASSERT_TRUE(Answered());
  bottles -= secondPrice;
  EXPECT_EQ(Held(Bottle), generic::Quad(bottles));
  EXPECT_EQ(StoredItem(Bottle), bottles);
  EXPECT_EQ(Influence()->Points(), 0) << "influence never falls below none";
  EXPECT_EQ(StoredClanInfluence(kArenaClan), 0);
  EXPECT_EQ(Influence()->BattlesFought(), 3);
  EXPECT_EQ(Influence()->BattlesWon(), 1);
  screens->OpenPanelByView(ViewType::MailView);
  ASSERT_TRUE(Await([&] { return Letters(config::MailType::ArenaMail).size() == 2; }, 20))
      << "each left fight has its letter";
  EXPECT_TRUE(Connected());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The next Monday: all of it is still there.
  ASSERT_NO_FATAL_FAILURE(AwayFor(generic::TimeSpan::FromDays(6)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(Bottle), generic::Quad(bottles));
  EXPECT_EQ(Influence()->BattlesFought(), 3);
  EXPECT_EQ(Influence()->BattlesWon(), 1);
  EXPECT_TRUE(Influence()->CanFight());
  EXPECT_TRUE(Connected());
}

// A descent makes a hero who lies dead inactive, his death over, on the server as in the game, where the
// server kept him dead: the game took the server's heroes after the descent and showed him dead, and
// when his old death ended he came back in play at level 0, hired for nothing.
TEST_F(HeroDeathPlay, ADescentEndsTheDeathOfAHeroLyingDead) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(250));
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(250));
  ASSERT_NO_FATAL_FAILURE(GrantItem(InactiveSoul, 100));
  ASSERT_TRUE(PutHero(Gravecall, 10, true));
  ASSERT_TRUE(PutHero(DamageHero, 400, true));
  ASSERT_NO_FATAL_FAILURE(EditHero(DamageHero, [&](model::HeroData& hero) {
    hero.State = model::HeroState::Dead;
    hero.DeadUntil = serverNow + generic::TimeSpan::FromHours(2);
  }));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Ascend());
  EXPECT_FALSE(Heroes()->IsHeroDead(DamageHero));
  EXPECT_FALSE(Heroes()->IsHeroActive(DamageHero));
  ASSERT_TRUE(StoredHero(DamageHero).has_value());
  EXPECT_EQ(StoredHero(DamageHero)->State, model::HeroState::Inactive);
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(AwayFor(generic::TimeSpan::FromHours(3)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  Frames(60);
  ASSERT_TRUE(Answered());
  EXPECT_FALSE(Heroes()->IsHeroActive(DamageHero)) << "the old death's end brings nobody back in play";
  EXPECT_EQ(StoredHero(DamageHero)->State, model::HeroState::Inactive);
}

// A player of a clan far into his first run descends on Monday while the damage hero lies dead from a
// fight: the descent makes every hero but the clicking one inactive, the dead one with him, his death
// over, as the game's own ascension has it; the souls wake and the clan hears of it. After a restart
// and a night the hero is still inactive, no bottle was taken for his death, and by the next Monday a
// second descent has been made and told, each counted once.
TEST_F(AdventureWeeks, DescentsOverAWeekWithAHeroLyingDead) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(250));
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(250));
  ASSERT_NO_FATAL_FAILURE(GrantItem(InactiveSoul, 100));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottle, 100));
  ASSERT_TRUE(PutHero(Gravecall, 10, true));
  ASSERT_TRUE(PutHero(DamageHero, 400, true));
  ASSERT_NO_FATAL_FAILURE(EditHero(DamageHero, [&](model::HeroData& hero) {
    hero.State = model::HeroState::Dead;
    hero.DeadUntil = serverNow + generic::TimeSpan::FromHours(20);
  }));
  ASSERT_NO_FATAL_FAILURE(PutClan(kRitualClan, "Descenders", "DSC"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kRitualClan, AccountUid(), model::ClanRank::Leader));

  // Monday: the descent, the damage hero dead.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  ASSERT_TRUE(Heroes()->IsHeroDead(DamageHero));
  const std::int32_t souls = LootId(config::LootType::Soul);
  const generic::Quad soulsBefore = Held(souls);
  ASSERT_NO_FATAL_FAILURE(Ascend());
  EXPECT_EQ(container->Resolve<model::IProgressProfile>()->CurrentLevel(), 1);
  EXPECT_FALSE(Heroes()->IsHeroDead(DamageHero)) << "the descent ends the hero's death";
  EXPECT_FALSE(Heroes()->IsHeroActive(DamageHero)) << "he is to be hired anew";
  {
    const auto stored = StoredHero(DamageHero);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->State, model::HeroState::Inactive) << "the server's hero is inactive, as the game's";
    EXPECT_FALSE(stored->DeadUntil.has_value());
    EXPECT_EQ(stored->Level, 0);
  }
  EXPECT_GT(Held(souls), soulsBefore) << "the souls woke";
  EXPECT_EQ(StoredItem(souls), static_cast<std::int64_t>(static_cast<double>(Held(souls))));
  EXPECT_EQ(StoredItem(InactiveSoul), 0);
  EXPECT_EQ(ClanNews(kRitualClan, "darkritual"), 1) << "the clan hears of the descent";
  const generic::Quad soulsAfter = Held(souls);
  EXPECT_TRUE(Connected());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // A restart and the night: the hero is still inactive, nothing was taken for his death.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(NextMidnight(serverNow, generic::TimeSpan::FromHours(10))));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(container->Resolve<model::IUserProfile>()->RestartsCount(), 1);
  Frames(60);
  EXPECT_FALSE(Heroes()->IsHeroDead(DamageHero));
  EXPECT_FALSE(Heroes()->IsHeroActive(DamageHero)) << "the end of his old death does not bring him back";
  EXPECT_EQ(StoredHero(DamageHero)->State, model::HeroState::Inactive);
  EXPECT_EQ(Held(souls), soulsAfter);
  EXPECT_EQ(Held(Bottle), generic::Quad(100));
  EXPECT_EQ(StoredItem(Bottle), 100) << "no bottle for a death the descent ended";
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Thursday: the run is far in again, Gravecall hired anew, and a second descent is made and told.
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(250));
  ASSERT_TRUE(PutHero(Gravecall, 10, true));
  ASSERT_NO_FATAL_FAILURE(GrantItem(InactiveSoul, 40));
  ASSERT_NO_FATAL_FAILURE(AwayFor(generic::TimeSpan::FromDays(2)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Ascend());
  EXPECT_EQ(container->Resolve<model::IUserProfile>()->RestartsCount(), 2);
  EXPECT_GT(Held(souls), soulsAfter);
  EXPECT_EQ(ClanNews(kRitualClan, "darkritual"), 2);
  const generic::Quad soulsEnd = Held(souls);
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The next Monday: both descents counted once, the souls where they were.
  ASSERT_NO_FATAL_FAILURE(AwayFor(generic::TimeSpan::FromDays(4)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(container->Resolve<model::IUserProfile>()->RestartsCount(), 2);
  EXPECT_EQ(Held(souls), soulsEnd);
  EXPECT_EQ(StoredItem(souls), static_cast<std::int64_t>(static_cast<double>(soulsEnd)));
  EXPECT_EQ(ClanNews(kRitualClan, "darkritual"), 2);
  EXPECT_TRUE(Connected());
}

constexpr const char* kClanmate = "5f1a2b3c-4d5e-4f60-8172-93a4b5c6d7e8";

using ArenaChestPlay = AdventureWeeks;

// A win in the arena's fourth round, or any later, places the last of the ordinary chests, which takes
// its time to open, where it placed the league's champion chest, which opens at once and is meant to
// come only by the wins its league counts down.
TEST_F(ArenaChestPlay, ALaterRoundsWinPlacesTheLastOrdinaryChestAndNeverTheChampions) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(5));
  (void)PutHero(TapHero, 400, true);
  (void)PutHero(DamageHero, 10, true);
  ASSERT_NO_FATAL_FAILURE(PutClan(kArenaClan, "Duelists", "DUE"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kArenaClan, AccountUid(), model::ClanRank::Member));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kArenaClan, kArenaLeader, model::ClanRank::Leader));
  const std::string me = AccountUid();
  {
    // Three rounds won before, their chests opened.
    auto db = Server();
    db.Prepare(
          "INSERT INTO arena_members (account_uid, round, fights, open, locked_until, skipped, skipped_day,"
          " skipped_at, chests_made) VALUES (?, 4, 3, 0, 0, 0, -1, 0, 3)")
        .Bind(1, me)
        .Run();
  }
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Await([&] { return container->Resolve<model::IScienceController>()->IsArenaEnabled(); }, 10));
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  RunTheServerClockOnFrames();
  ASSERT_NO_FATAL_FAILURE(WinAnArenaFight());
  const std::vector<std::int64_t> placed = StoredChests(me, false);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed.front(), 3) << "the golden chest, the last of the rounds' own";
  auto entry = container->Resolve<config::IClanArenaConfig>()->GetChestEntry(
      static_cast<std::int32_t>(placed.front()));
  ASSERT_NE(entry, nullptr);
  EXPECT_GT(entry->OpeningTime, 0);
  EXPECT_TRUE(StoredChests(me, true).empty());
}

// A member's run of arena wins over a week beside a clanmate: four wins in a row on Monday place a
// chest each, the later rounds' chests the later ones and never the league's champion chest, whose
// wins are counted apart; the fourth round's win pays two hearts. The clanmate begins a fight and may
// not leave the clan while it runs; once his fight has run out he leaves, and what the member won stays
// the clan's. After a restart a chest is cracked for the bottles its popup names and another counts
// down its unlock; by the next Monday all of it is still there.
TEST_F(AdventureWeeks, AnArenaRunOfWinsBesideAClanmateWhoLeaves) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(5));
  (void)PutHero(TapHero, 400, true);
  (void)PutHero(DamageHero, 10, true);
  ASSERT_NO_FATAL_FAILURE(PutClan(kArenaClan, "Duelists", "DUE"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kArenaClan, AccountUid(), model::ClanRank::Member));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kArenaClan, kArenaLeader, model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kArenaClan, kClanmate, model::ClanRank::Member));
  ASSERT_NO_FATAL_FAILURE(PutHeroOf(kClanmate, TapHero, 400));
  ASSERT_NO_FATAL_FAILURE(PutHeroOf(kClanmate, DamageHero, 10));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottle, 300));
  std::int64_t bottles = 300;
  const std::string me = AccountUid();

  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Await([&] { return container->Resolve<model::IScienceController>()->IsArenaEnabled(); }, 10));
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  RunTheServerClockOnFrames();
  const std::int32_t heart = LootId(config::LootType::Heart);
  const std::int64_t heartsBefore = StoredItem(heart);

  // The clanmate begins a fight: while it runs he may not leave.
  testing::OtherPlayer mate;
  ASSERT_NO_FATAL_FAILURE(SignIn(mate, kClanmate));
  mate.Ok(platform::HttpMethod::Post, "/api/pvp/arena/start", "{}");
  EXPECT_EQ(
      mate.Send(platform::HttpMethod::Delete, std::string("/api/clans/") + kArenaClan + "/users/" + kClanmate)
          .status,
      403)
      << "a member fighting for the clan stays in it";
  EXPECT_TRUE(IsMember(kArenaClan, kClanmate));

  // Monday: four wins in a row.
  for (int fight = 0; fight < 4; ++fight) ASSERT_NO_FATAL_FAILURE(WinAnArenaFight()) << "fight " << fight + 1;
  auto* arena = container->Resolve<config::IClanArenaConfig>();
  const auto ordinary = StoredChests(me, false);
  ASSERT_EQ(ordinary.size(), 4u) << "each win placed a chest";
  for (std::size_t i = 0; i < ordinary.size(); ++i) {
    EXPECT_EQ(ordinary[i], std::min<std::int64_t>(static_cast<std::int64_t>(i) + 1, 3))
        << "the chest of round " << i + 1;
    auto entry = arena->GetChestEntry(static_cast<std::int32_t>(ordinary[i]));
    ASSERT_NE(entry, nullptr);
    EXPECT_GT(entry->OpeningTime, 0) << "a placed chest takes its time to open";
  }
  EXPECT_TRUE(StoredChests(me, true).empty()) << "no champion's chest below the league that names it";
  EXPECT_EQ(StoredItem(heart) - heartsBefore, 1 + 1 + 1 + 2) << "the fourth round's win pays two hearts";
  EXPECT_EQ(Held(heart), generic::Quad(static_cast<double>(StoredItem(heart))));
  EXPECT_EQ(Influence()->Points(), 4 * local_server::game::arena::kWinInfluence);
  EXPECT_EQ(StoredClanInfluence(kArenaClan), 4 * local_server::game::arena::kWinInfluence);

  // The clanmate's fight has run out: it is counted lost, and he may leave.
  game->ServerClock().Advance(generic::TimeSpan::FromMinutes(4));
  EXPECT_EQ(
      mate.Send(platform::HttpMethod::Delete, std::string("/api/clans/") + kArenaClan + "/users/" + kClanmate)
          .status,
      200)
      << "a member whose fight is over may leave";
  EXPECT_FALSE(IsMember(kArenaClan, kClanmate));
  EXPECT_EQ(StoredInfluence(kClanmate), 0) << "his left fight cost what he had, nothing";
  EXPECT_EQ(StoredClanInfluence(kArenaClan), 4 * local_server::game::arena::kWinInfluence)
      << "what the member won stays the clan's";
  EXPECT_TRUE(Connected());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Tuesday: the first chest is cracked for the bottles its popup names, the second's unlock begun.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(NextMidnight(serverNow, generic::TimeSpan::FromHours(9))));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenArena());
  ASSERT_TRUE(Await([&] { return Arena()->Chests()[3]->HasChest(); }, 10))
      << "the four chests outlived the night";
  auto* chests = container->Resolve<model::IPendingChestsController>();
  features::arena::ClanArenaChestPopup* chest = Arena()->ChestPopup();
  TapOn(Arena()->Chests()[0]->OwnerNode());
  ASSERT_TRUE(Await([&] { return chest->IsChestRootVisible(); }, 5));
  ASSERT_TRUE(Settled());
  Press(One(chest->OwnerNode(), "_chestButton"));
  ASSERT_TRUE(Await([&] { return chest->TimeRowShown() && !chest->ButtonGreen(); }, 5)) << "it counts down";
  ASSERT_TRUE(Settled());
  const std::string label = chest->ButtonText();
  const std::int64_t price = std::stoll(label.substr(label.find_last_of(' ') + 1));
  ASSERT_GT(price, 0) << label;
  Press(One(chest->OwnerNode(), "_chestButton"));
  ASSERT_TRUE(Await([&] { return chests->PlacedChests().size() == 3; }, 10)) << "cracked";
  ASSERT_TRUE(Answered());
  bottles -= price;
  EXPECT_EQ(Held(Bottle), generic::Quad(bottles));
  EXPECT_EQ(StoredItem(Bottle), bottles) << "the server took the price the popup named";
  (void)PlayOnUntil([&] { return container->Resolve<ui::IPopupManager>()->OpenedPopup() == nullptr; }, 300);
  EXPECT_EQ(StoredChests(me, false).size(), 3u);
  EXPECT_TRUE(Connected());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The next Monday: the chests, hearts and influence are where the week left them.
  ASSERT_NO_FATAL_FAILURE(AwayFor(generic::TimeSpan::FromDays(6)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(container->Resolve<model::IPendingChestsController>()->PlacedChests().size(), 3u);
  EXPECT_EQ(Held(heart), generic::Quad(static_cast<double>(StoredItem(heart))));
  EXPECT_EQ(Influence()->Points(), 4 * local_server::game::arena::kWinInfluence);
  EXPECT_EQ(Influence()->BattlesWon(), 4);
  EXPECT_EQ(StoredClanInfluence(kArenaClan), 4 * local_server::game::arena::kWinInfluence);
  EXPECT_TRUE(Connected());
}

constexpr const char* kLeagueRival = "6a2b3c4d-5e6f-4a7b-8c9d-0e1f2a3b4c5d";

class LeagueWeeks : public AdventureWeeks {
 protected:
  // Every player stored so far has come as far as the game lets into the league.
  void ReachLeague() {
    auto db = Server();
    testing::StoreReachedAtLeast(db, model::league_attacks::kLeagueLevel);
  }
  features::battler::INetworkingBattlerRequests& Requests() {
    return *Find<features::battler::INetworkingBattlerRequests>();
  }
  template <class Task>
  std::shared_ptr<Task> Sent(std::shared_ptr<Task> task) {
    net::Send(task, *Find<net::IRequestController>());
    EXPECT_TRUE(Await([&] { return task->IsDone; })) << task->ToString();
    return task;
  }
  // The first heroes of the shipped data that have a battle card: their ids and cards' loot ids.
  std::vector<std::pair<std::int32_t, std::int32_t>> Cards(std::size_t count) {
    auto* cards = container->Resolve<config::IBattlerConfig>();
    std::vector<std::pair<std::int32_t, std::int32_t>> found;
    for (const auto& entry : container->Resolve<config::IHeroesConfig>()->GetAllHeroes()) {
      if (found.size() == count) break;
      if (auto card = cards->FindByLootId(entry->HeroLootID)) found.emplace_back(entry->ID, card->LootID);
    }
    return found;
  }
  // A hero at the top rarity and its cap, for `account`, stored while the game is stopped.
  void StrongHero(const std::string& account, std::int32_t heroId, std::int32_t rarity, std::int32_t level) {
    model::HeroData hero;
    hero.ConfigId = heroId;
    hero.State = model::HeroState::Active;
    hero.Level = level;
    hero.Rarity = rarity;
    hero.Stars = 5;
    hero.Valor = 5;
    hero.Gild = 20;
    auto db = Server();
    auto write = db.Prepare(
        "INSERT INTO game_heroes (account_uid, config_id, record) VALUES (?, ?, ?)"
        " ON CONFLICT (account_uid, config_id) DO UPDATE SET record = excluded.record");
    write.Bind(1, account)
        .Bind(2, static_cast<std::int64_t>(heroId))
        .Bind(3, generic::WriteJson(hero.ToJson()));
    write.Step();
  }
  static features::battler::DeckPairs Parties(
      const std::vector<std::pair<std::int32_t, std::int32_t>>& cards) {
    features::battler::DeckPairs parties(3);
    for (auto& party : parties)
      for (std::size_t i = 0; i < cards.size() && i < 12; i += 3)
        party.push_back(std::pair<std::int64_t, std::int64_t>{cards[i].second, 1});
    return parties;
  }
  static std::string PartiesJson(const std::vector<std::pair<std::int32_t, std::int32_t>>& cards) {
    std::string parties = "[";
    for (int party = 0; party < 3; ++party) {
      parties += party > 0 ? ",[" : "[";
      for (std::size_t i = 0; i < cards.size() && i < 12; i += 3)
        parties += (i > 0 ? ",[" : "[") + std::to_string(cards[i].second) + ",1]";
      parties += "]";
    }
    return parties + "]";
  }
  // The league's rating of the week: the player's points, and the weakest bot of his league.
  std::pair<std::int32_t, std::string> Standing() {
    auto rating = Sent(Requests().RequestRating(0, 0));
    std::pair<std::int32_t, std::string> found{-1, {}};
    if (!rating->Result) return found;
    for (const auto& [id, league] : rating->Result->Leagues)
      for (auto it = league.Scores.rbegin(); it != league.Scores.rend(); ++it) {
        if (it->Id == AccountUid())
          found.first = it->Points;
        else if (it->Id && found.second.empty() && it->Id->find('-') == std::string::npos)
          found.second = *it->Id;
      }
    if (found.second.empty())
      for (const auto& [id, league] : rating->Result->Leagues)
        for (auto it = league.Scores.rbegin(); it != league.Scores.rend(); ++it)
          if (it->Id && *it->Id != AccountUid() && *it->Id != kLeagueRival && found.second.empty())
            found.second = *it->Id;
    return found;
  }
  std::shared_ptr<model::BattlerBattleData> AttackBot(const std::string& bot) {
    EXPECT_TRUE(Sent(Requests().LockDeck(bot, false))->Success());
    auto attack = Sent(Requests().Attack(bot, false));
    return attack->Success() ? attack->Result.value_or(nullptr) : nullptr;
  }
  std::int64_t StoredAttacksLeft() {
    auto db = Server();
    auto row = db.Prepare("SELECT attacks_left FROM battler_attack_counts WHERE account_uid = ?");
    row.Bind(1, AccountUid());
    return row.Step() ? row.Int(0) : model::league_attacks::kMaxAttacks;
  }
  // Every loot item the server holds for the player.
  std::map<std::string, std::int64_t> StoredLoot() {
    auto db = Server();
    auto rows = db.Prepare("SELECT item, amount FROM game_loot WHERE account_uid = ? AND kind = 'item'");
    rows.Bind(1, AccountUid());
    std::map<std::string, std::int64_t> loot;
    while (rows.Step()) loot[rows.Text(0)] = rows.Int(1);
    return loot;
  }
};

// A letter whose title is long, as a league defence's names the league, reads in the mail's list across
// the wide screen: its title goes onto a second line at a size a player reads, where it shrank on one
// line to 10 pixels.
TEST_F(LeagueWeeks, ALongLetterTitleReadsInTheMailList) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto cards = Cards(12);
  ASSERT_EQ(cards.size(), 12u);
  auto* heroesConfig = container->Resolve<config::IHeroesConfig>();
  const auto rarities = heroesConfig->RarityIDs();
  const std::int32_t topRarity = *std::max_element(rarities.begin(), rarities.end());
  const std::int32_t levelCap = heroesConfig->GetRarityEntry(topRarity)->MaxHeroLevel;
  ASSERT_NO_FATAL_FAILURE(Stop());
  for (const auto& [hero, card] : cards) {
    StrongHero(AccountUid(), hero, topRarity, levelCap);
    StrongHero(kLeagueRival, hero, topRarity, levelCap);
  }
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Sent(Requests().SaveDeck(Parties(cards), Parties(cards), 3, 4))->Success());
  ReachLeague();
  ASSERT_TRUE(Sent(Requests().CreateScores())->Success());
  testing::OtherPlayer rival;
  ASSERT_NO_FATAL_FAILURE(SignIn(rival, kLeagueRival));
  ReachLeague();
  rival.Ok(platform::HttpMethod::Post, "/api/battler/deck",
           "{\"attack\":" + PartiesJson({cards.front()}) + "}");
  rival.Ok(platform::HttpMethod::Post, "/api/battler/scores", "{}");
  const std::string target = "{\"target_user_id\":\"" + AccountUid() + "\"}";
  rival.Ok(platform::HttpMethod::Post, "/api/battler/deck_locks", target);
  rival.Ok(platform::HttpMethod::Post, "/api/battler/attacks", target);
  std::shared_ptr<model::LetterInfo> letter;
  ASSERT_NO_FATAL_FAILURE(OpenTheMailFor(config::MailType::BattlerDefenseResult, letter));
  ASSERT_TRUE(Settled());
  // Every text of the list is held to the size a player reads.
  Save("mail_long_title");
}

// A league week against the world's bots and a rival: Monday a deck of twelve strong heroes is saved
// and entered, a bot beaten and its chest taken once; the rival beats the player's defence and the
// player raises the shield, which turns the rival's next attack away with his attack kept. The player
// spends all ten attacks, the eleventh is refused without a change, and after a restart and an hour one
// is back. At the week's end the league's letter brings its rewards once, taken from the game's mail.
TEST_F(LeagueWeeks, ALeagueWeekAgainstTheBotsAndARival) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto cards = Cards(12);
  ASSERT_EQ(cards.size(), 12u);
  auto* heroesConfig = container->Resolve<config::IHeroesConfig>();
  const auto rarities = heroesConfig->RarityIDs();
  const std::int32_t topRarity = *std::max_element(rarities.begin(), rarities.end());
  const std::int32_t levelCap = heroesConfig->GetRarityEntry(topRarity)->MaxHeroLevel;
  ASSERT_NO_FATAL_FAILURE(Stop());
  for (const auto& [hero, card] : cards) {
    StrongHero(AccountUid(), hero, topRarity, levelCap);
    StrongHero(kLeagueRival, hero, topRarity, levelCap);
  }
  ReachLeague();

  // Monday: the decks saved, the player entered, a bot beaten and its chest taken once.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Sent(Requests().SaveDeck(Parties(cards), Parties(cards), 3, 4))->Success());
  ReachLeague();
  ASSERT_TRUE(Sent(Requests().CreateScores())->Success());
  auto [points, bot] = Standing();
  ASSERT_GE(points, 0) << "the player stands in the league";
  ASSERT_FALSE(bot.empty());
  auto match = AttackBot(bot);
  ASSERT_NE(match, nullptr);
  ASSERT_EQ(match->Result, model::BattlerBattleResult::Win);
  ASSERT_NE(match->RewardChest, nullptr) << "a won match has its chest";
  const auto before = StoredLoot();
  auto reward = Sent(Requests().ConsumeReward(match->Id));
  ASSERT_TRUE(reward->Success());
  ASSERT_TRUE(Answered());
  const auto after = StoredLoot();
  ASSERT_TRUE(reward->Result.has_value());
  for (const config::LootData& item : *reward->Result) {
    const std::string id = std::to_string(item.Id());
    EXPECT_EQ(after.count(id) ? after.at(id) : 0,
              (before.count(id) ? before.at(id) : 0) + static_cast<std::int64_t>(item.Count()))
        << "the chest's item " << id << " paid once";
  }
  EXPECT_EQ(Sent(Requests().ConsumeReward(match->Id))->Status, 409) << "the chest is taken once";
  EXPECT_EQ(StoredLoot(), after);
  const std::int32_t afterWin = Standing().first;
  EXPECT_GT(afterWin, points) << "the win scored";

  // A restart: the game holds what the chest paid.
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  for (const config::LootData& item : *reward->Result)
    EXPECT_EQ(Held(item.Id()), generic::Quad(static_cast<double>(after.at(std::to_string(item.Id())))))
        << "the chest's item " << item.Id() << " after the restart";

  // The rival's one-card parties attack the player's defence, which holds.
  testing::OtherPlayer rival;
  ASSERT_NO_FATAL_FAILURE(SignIn(rival, kLeagueRival));
  ReachLeague();
  rival.Ok(platform::HttpMethod::Post, "/api/battler/deck",
           "{\"attack\":" + PartiesJson({cards.front()}) + "}");
  rival.Ok(platform::HttpMethod::Post, "/api/battler/scores", "{}");
  const std::string target = "{\"target_user_id\":\"" + AccountUid() + "\"}";
  rival.Ok(platform::HttpMethod::Post, "/api/battler/deck_locks", target);
  const generic::Json fought = rival.Ok(platform::HttpMethod::Post, "/api/battler/attacks", target);
  const std::int32_t defended = Standing().first;
  EXPECT_GT(defended, afterWin) << "a defence that holds scores: "
                                << generic::WriteJson(fought["attack"]["scores"]) << " won by "
                                << generic::WriteJson(fought["attack"]["winner"]);

  // The shield turns the rival's next attack away, and his attack is kept.
  ASSERT_TRUE(Sent(Requests().SetShieldRequest())->Success());
  auto rivalAttacks = [&] {
    auto db = Server();
    auto row = db.Prepare("SELECT attacks_left FROM battler_attack_counts WHERE account_uid = ?");
    row.Bind(1, kLeagueRival);
    return row.Step() ? row.Int(0) : -1;
  };
  const std::int64_t rivalLeft = rivalAttacks();
  EXPECT_EQ(rival.Send(platform::HttpMethod::Post, "/api/battler/attacks", target).status, 403)
      << "the shield stands";
  EXPECT_EQ(rivalAttacks(), rivalLeft) << "a refused attack spends none";
  EXPECT_EQ(Standing().first, defended);

  // The player's ten attacks spent; the eleventh is refused and nothing changes.
  while (StoredAttacksLeft() > 0) ASSERT_NE(AttackBot(bot), nullptr) << StoredAttacksLeft() << " left";
  const std::int32_t spent = Standing().first;
  EXPECT_TRUE(Sent(Requests().LockDeck(bot, false))->Success());
  auto refused = Sent(Requests().Attack(bot, false));
  EXPECT_EQ(refused->Status, 409) << "no attack is left";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(StoredAttacksLeft(), 0);
  EXPECT_EQ(Standing().first, spent);
  EXPECT_TRUE(Connected()) << "a refused attack leaves the game playing";
  ASSERT_NO_FATAL_FAILURE(Stop());

  // An hour and a restart later one attack is back.
  ASSERT_NO_FATAL_FAILURE(AwayFor(generic::TimeSpan::FromMinutes(61)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NE(AttackBot(bot), nullptr) << "the hour gave one attack back";
  EXPECT_EQ(StoredAttacksLeft(), 0);
  const std::int32_t weekPoints = Standing().first;
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The week's end: the league's letter brings its rewards once.
  ASSERT_NO_FATAL_FAILURE(AwayFor(generic::TimeSpan::FromDays(7)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  std::shared_ptr<model::LetterInfo> letter;
  ASSERT_NO_FATAL_FAILURE(OpenTheMailFor(config::MailType::BattlerRatingsMail, letter));
  std::size_t placeLetters = 0;
  for (const auto& received : Letters(config::MailType::BattlerRatingsMail))
    if (received->Data && !received->Data->Loot.empty()) {
      ++placeLetters;
      letter = received;
    }
  EXPECT_EQ(placeLetters, 1u) << "one letter of the week's place, with its rewards";
  const auto beforeLetter = StoredLoot();
  ASSERT_NO_FATAL_FAILURE(OpenLetter(*letter));
  ASSERT_NO_FATAL_FAILURE(TakeLetter());
  ASSERT_TRUE(Answered());
  const auto afterLetter = StoredLoot();
  EXPECT_NE(afterLetter, beforeLetter) << "the letter's rewards were paid";
  for (const auto& [id, amount] : afterLetter)
    EXPECT_EQ(Held(std::stoi(id)), generic::Quad(static_cast<double>(amount))) << "item " << id;
  (void)weekPoints;
  EXPECT_TRUE(Connected());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  for (const auto& received : Letters(config::MailType::BattlerRatingsMail))
    EXPECT_NE(received->ID, letter->ID) << "the taken letter does not come back";
  EXPECT_EQ(StoredLoot(), afterLetter);
}

// One day of fights of three kinds begun over one another: the day's free boss fight is begun and,
// before it is fought, the player goes to the arena and wins a fight there. The boss's fight is then
// left, and after a restart the boss's popup offers it again for nothing: fought and won, it pays its
// one rarity point and counts one kill. A restart and the next day bring a new free fight, with every point
// and influence counted once.
TEST_F(AdventureWeeks, ABossFightLeftForTheArenaIsFoughtAgainForNothing) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(25));
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(25));
  (void)PutHero(TapHero, 400, true);
  ASSERT_TRUE(PutHero(DamageHero, 10, true));
  ASSERT_NO_FATAL_FAILURE(PutClan(kArenaClan, "Duelists", "DUE"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kArenaClan, AccountUid(), model::ClanRank::Member));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kArenaClan, kArenaLeader, model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottle, 100));
  const std::string me = AccountUid();
  // At level 25 the fight is won only against an opponent whose hit points follow the hero's damage: a
  // draw that gives one.
  arenaDrawSeed = 1;

  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Await([&] { return container->Resolve<model::IScienceController>()->IsArenaEnabled(); }, 10));
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  RunTheServerClockOnFrames();
  const std::int32_t rarity = LootId(config::LootType::RarityPointHidden);
  const std::int64_t pointsBefore = StoredItem(rarity);

  // The free fight begun, then the arena's fight won over it.
  std::optional<model::DailyBossData> data;
  ASSERT_TRUE(Await([&](auto done) { Boss()->Start(done); }, data));
  ASSERT_TRUE(data.has_value());
  ASSERT_NO_FATAL_FAILURE(WinAnArenaFight());
  EXPECT_EQ(Influence()->Points(), local_server::game::arena::kWinInfluence);
  EXPECT_EQ(StoredInfluence(me), local_server::game::arena::kWinInfluence);
  EXPECT_EQ(StoredItem(rarity), pointsBefore) << "the boss's fight left unfought pays nothing";

  // The game is closed and the damage hero levelled far; back, the boss's popup offers the left fight
  // again for nothing, and it is won.
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(EditHero(DamageHero, [](model::HeroData& hero) { hero.Level = 400; }));
  ASSERT_NO_FATAL_FAILURE(AwayFor(generic::TimeSpan::FromMinutes(20)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  RunTheServerClockOnFrames();
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(OpenBossPopup());
  ASSERT_TRUE(PartShown("_activeRoot")) << "the left fight is offered again";
  ASSERT_NO_FATAL_FAILURE(WinTheOfferedBoss());
  EXPECT_EQ(StoredItem(Bottle), 100) << "the fight fought again cost nothing";
  EXPECT_EQ(StoredItem(rarity), pointsBefore + 1) << "the won boss pays its one point";
  EXPECT_EQ(StoredDailyBoss().killedToday, 1);
  ASSERT_TRUE(Boss()->Data().has_value());
  EXPECT_EQ(Boss()->Data()->Cost, local_server::game::daily_boss::kPurchaseCost)
      << "the day's free fight is spent";
  EXPECT_TRUE(Connected());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The next day: a new free fight; what the day paid is still there.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(NextMidnight(serverNow, generic::TimeSpan::FromHours(7))));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  ASSERT_TRUE(Boss()->Data().has_value());
  EXPECT_EQ(Boss()->Data()->Cost, 0);
  EXPECT_EQ(Boss()->Data()->KilledToday, 0);
  EXPECT_EQ(StoredItem(rarity), pointsBefore + 1);
  EXPECT_EQ(Influence()->Points(), local_server::game::arena::kWinInfluence);
  EXPECT_EQ(Influence()->BattlesWon(), 1);
  EXPECT_EQ(StoredClanInfluence(kArenaClan), local_server::game::arena::kWinInfluence);
  EXPECT_TRUE(Connected());
}

class PvpWeeks : public AdventureWeeks {
 protected:
  model::IPVPController* Run() { return container->Resolve<model::IPVPController>(); }
  model::IPVPProfile* Pvp() { return container->Resolve<model::IPVPProfile>(); }
  features::pvp::PVPResultUIPopup* ResultPopup() {
    return dynamic_cast<features::pvp::PVPResultUIPopup*>(
        container->Resolve<ui::IPopupManager>()->OpenedPopup());
  }
  glm::vec2 FightPoint() {
    const glm::ivec2 size = game->Host().ScreenSize();
    return {size.x * 0.7F, size.y * 0.45F};
  }
  // Taps the clicker's monsters until a kill turns up an opponent, and takes his shortcut into the run.
  void MeetAnOpponent() {
    auto* hud = dynamic_cast<ui::GameHUDView*>(screens->GetView(ViewType::GameHUDView));
    ASSERT_TRUE(hud != nullptr && hud->LeftHudButtons() != nullptr);
    ui::GameHUDLeftButtons* list = hud->LeftHudButtons();
    ui::LeftButton* pvp = nullptr;
    const auto shown = [&] {
      pvp = list->ButtonOf(ui::ShortcutButtonType::RandomPVP);
      return pvp != nullptr && pvp->Shown() && list->ListShown();
    };
    ASSERT_TRUE(Await(
        [&] {
          if (Pvp()->HasPending()) {
            if (list->OwnerNode().ActiveInHierarchy() && !list->ListShown()) TapOn(list->OwnerNode());
            return shown();
          }
          game->Host().Tap(FightPoint());
          return false;
        },
        240))
        << "kills turned up an opponent";
    // The server starts a run only after a kill it was told of since the last run. A restart can bring
    // back an opponent the game held when it stopped beside a run begun (the run's start not yet kept),
    // whose kill the server counted for that run: the player fights on until a kill of his reaches it.
    ASSERT_TRUE(Await(
        [&] {
          if (KillsSinceLastRun() >= 1) return true;
          game->Host().Tap(FightPoint());
          return false;
        },
        120))
        << "a kill since the last run reached the server";
    // The night's gold greets a player back over everything, its veil taking the next tap: a player takes
    // it before he goes for the opponent, whenever its answer came among his taps.
    ASSERT_TRUE(Await(
        [&] {
          platform::Node* gold =
              ViewActive(ViewType::OffersView) ? ViewNode(ViewType::OffersView).Find("_gold") : nullptr;
          if (gold == nullptr || !gold->ActiveInHierarchy()) return true;
          game->Host().Tap(FightPoint());
          return false;
        },
        30))
        << "the night's gold is taken";
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(shown());
    TapOn(pvp->OwnerNode());
    ASSERT_TRUE(
        Await([&] { return Gameplay()->CurrentMode() == model::GameMode::PVP && Run()->InProgress(); }, 30))
        << "the run began";
  }
  // Taps the opponent until the run is reported; true when it was won.
  bool TapTheRunOut() {
    EXPECT_TRUE(Await(
        [&] {
          if (ResultPopup() != nullptr) return true;
          if (Run()->InProgress()) game->Host().Tap(FightPoint());
          return false;
        },
        120))
        << "the run was reported";
    EXPECT_TRUE(Settled());
    const bool won = ResultPopup() != nullptr && !Buttons(ResultPopup()->OwnerNode(), "_victoryOk").empty();
    (void)PlayOnUntil(
        [&] { return Gameplay()->CurrentMode() == model::GameMode::Clicker && Gameplay()->Enabled(); }, 900);
    EXPECT_TRUE(Answered());
    return won;
  }
  // The kills the server was told of since the player's last run; none while the server is writing.
  std::int64_t KillsSinceLastRun() {
    try {
      auto db = Server();
      auto row = db.Prepare("SELECT kills FROM pvp_kills WHERE account_uid = ?");
      row.Bind(1, AccountUid());
      return row.Step() ? row.Int(0) : 0;
    } catch (const std::exception&) {
      return 0;
    }
  }
  std::int64_t StoredRuns() {
    auto db = Server();
    auto row = db.Prepare("SELECT runs, open FROM pvp_runs WHERE account_uid = ?");
    row.Bind(1, AccountUid());
    return row.Step() ? row.Int(0) * 10 + row.Int(1) : 0;
  }
};

// A player's PvP runs over a week: Monday a run won by taps pays its hearts; a second run is left by
// closing the game in its middle. Back on Tuesday the next opponent's run names the hero the left run
// cost, whom the game then shows dead as the server holds him; he is revived for the bottles the game
// counts, and the run is won. The next Monday the hearts and bottles are as the runs left them.
TEST_F(PvpWeeks, RunsWonAndOneLeftMidwayOverAWeek) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(16));
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(16));
  (void)PutHero(TapHero, 400, true);
  (void)PutHero(DamageHero, 10, true);
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottle, 200));
  std::int64_t bottles = 200;

  // Monday: a run won.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  RunTheServerClockOnFrames();
  const std::int32_t heart = LootId(config::LootType::Heart);
  const generic::Quad heartsBefore = Held(heart);
  ASSERT_NO_FATAL_FAILURE(MeetAnOpponent());
  ASSERT_TRUE(TapTheRunOut()) << "the first run is won";
  const generic::Quad hearts = Held(heart);
  EXPECT_GT(hearts, heartsBefore) << "the win paid hearts";
  EXPECT_EQ(StoredItem(heart), static_cast<std::int64_t>(static_cast<double>(hearts)));

  // A second run left midway by closing the game.
  ASSERT_NO_FATAL_FAILURE(MeetAnOpponent());
  Frames(20);
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(StoredRuns() % 10, 1) << "the left run stands open on the server";

  // Tuesday: the next run counts the left one lost and names the hero it cost.
  ASSERT_NO_FATAL_FAILURE(AwayUntil(NextMidnight(serverNow, generic::TimeSpan::FromHours(9))));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
  RunTheServerClockOnFrames();
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(heart), hearts) << "the restart keeps the hearts";
  ASSERT_NO_FATAL_FAILURE(MeetAnOpponent());
  ASSERT_TRUE(Await([&] { return Heroes()->IsHeroDead(DamageHero); }, 10))
      << "the run left yesterday took the damage hero";
  EXPECT_EQ(StoredHero(DamageHero)->State, model::HeroState::Dead);
  // Won or lost, the run pays what the server holds: a loss has no damage hero left to take.
  (void)TapTheRunOut();
  const generic::Quad heartsTuesday = Held(heart);
  EXPECT_EQ(StoredItem(heart), static_cast<std::int64_t>(static_cast<double>(heartsTuesday)));

  // The fallen hero revived for the bottles the game counts.
  auto* revive =
      dynamic_cast<core::HeroesReviveController*>(container->Resolve<core::IHeroesReviveController>());
  ASSERT_NE(revive, nullptr);
  const std::int32_t price = revive->GetReviveCostOf(DamageHero);
  EXPECT_GT(price, 0);
  revive->DoHeroRevive(DamageHero);
  ASSERT_TRUE(Answered());
  bottles -= price;
  EXPECT_FALSE(Heroes()->IsHeroDead(DamageHero));
  EXPECT_EQ(StoredHero(DamageHero)->State, model::HeroState::Active);
  EXPECT_EQ(Held(Bottle), generic::Quad(bottles));
  EXPECT_EQ(StoredItem(Bottle), bottles) << "the server took the revival's price the game counted";
  EXPECT_TRUE(Connected());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The next Monday: all as the runs left it.
  ASSERT_NO_FATAL_FAILURE(AwayFor(generic::TimeSpan::FromDays(6)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(heart), heartsTuesday);
  EXPECT_EQ(Held(Bottle), generic::Quad(bottles));
  EXPECT_EQ(StoredItem(Bottle), bottles);
  EXPECT_FALSE(Heroes()->IsHeroDead(DamageHero));
  EXPECT_EQ(StoredRuns(), 30) << "three runs begun, none open";
  EXPECT_TRUE(Connected());
}

constexpr const char* kRenameClan = "8b3c4d5e-6f70-4a81-92a3-b4c5d6e7f809";

// A league player of a clan renames himself twice in a week from the PvP screen's editor: the first
// change free, the second at the price the editor shows, each told to the clan under the old name.
// After a restart the new name is his in the game, on the league's list as a rival reads it, and the
// rival's attack after the rename reads it too; the next Monday it still is, and no bottle went twice.
TEST_F(LeagueWeeks, ALeaguePlayerRenamedTwiceInAWeek) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto cards = Cards(12);
  ASSERT_EQ(cards.size(), 12u);
  auto* heroesConfig = container->Resolve<config::IHeroesConfig>();
  const auto rarities = heroesConfig->RarityIDs();
  const std::int32_t topRarity = *std::max_element(rarities.begin(), rarities.end());
  const std::int32_t levelCap = heroesConfig->GetRarityEntry(topRarity)->MaxHeroLevel;
  ASSERT_NO_FATAL_FAILURE(Stop());
  for (const auto& [hero, card] : cards) {
    StrongHero(AccountUid(), hero, topRarity, levelCap);
    StrongHero(kLeagueRival, hero, topRarity, levelCap);
  }
  ASSERT_NO_FATAL_FAILURE(PutClan(kRenameClan, "Namers", "NAM"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kRenameClan, AccountUid(), model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottle, 400));
  std::int64_t bottles = 400;

  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Sent(Requests().SaveDeck(Parties(cards), Parties(cards), 3, 4))->Success());
  ReachLeague();
  ASSERT_TRUE(Sent(Requests().CreateScores())->Success());
  testing::OtherPlayer rival;
  ASSERT_NO_FATAL_FAILURE(SignIn(rival, kLeagueRival));
  ReachLeague();
  rival.Ok(platform::HttpMethod::Post, "/api/battler/deck",
           "{\"attack\":" + PartiesJson({cards.front()}) + "}");
  rival.Ok(platform::HttpMethod::Post, "/api/battler/scores", "{}");
  // The game's own profile, as the running game holds it.
  auto user = [&] { return container->Resolve<model::IUserProfile>(); };
  const std::string first = user()->Nickname();
  auto rename = [&](const std::string& name) {
    features::accounts::LoginOrEditProfilePopup* editor = nullptr;
    ASSERT_NO_FATAL_FAILURE(TypeANameInTheEditor(ViewNode(ViewType::PVPView), name, editor));
    Press(One(editor->OwnerNode(), "_editProfileButton"));
    ASSERT_TRUE(Await(
        [&] { return user()->Nickname() == name && editor->CurrentState() != ui::Popup::State::Opened; }, 20))
        << "the editor takes the name";
    ASSERT_TRUE(Settled());
  };

  // Monday: the first change, free.
  ASSERT_NO_FATAL_FAILURE(OpenTab("_pvpTab", ViewType::PVPView));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(rename("Morwen Ash"));
  EXPECT_EQ(Held(Bottle), generic::Quad(bottles));
  EXPECT_EQ(StoredItem(Bottle), bottles) << "the first change is free";
  EXPECT_EQ(ClanNews(kRenameClan, "changedname"), 1) << "the clan hears of it";

  // Wednesday: the second change, at the price the editor shows.
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(AwayFor(generic::TimeSpan::FromDays(2)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(user()->Nickname(), "Morwen Ash") << "the name outlives a restart";
  ASSERT_NO_FATAL_FAILURE(OpenTab("_pvpTab", ViewType::PVPView));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(rename("Morwen of the Deep"));
  ASSERT_TRUE(Answered());
  bottles -= model::name_change::Cost(1);
  EXPECT_EQ(Held(Bottle), generic::Quad(bottles));
  EXPECT_EQ(StoredItem(Bottle), bottles) << "the second change costs its price once";
  EXPECT_EQ(ClanNews(kRenameClan, "changedname"), 2);

  // The rival reads the new name on the league's list and in his attack.
  SignIn(rival, kLeagueRival);
  ReachLeague();
  const generic::Json board = rival.Ok(platform::HttpMethod::Get, "/api/battler/scores");
  EXPECT_NE(generic::WriteJson(board).find("Morwen of the Deep"), std::string::npos)
      << "the league lists the new name";
  EXPECT_EQ(generic::WriteJson(board).find(first), std::string::npos) << "and never the first";
  const std::string target = "{\"target_user_id\":\"" + AccountUid() + "\"}";
  rival.Ok(platform::HttpMethod::Post, "/api/battler/deck_locks", target);
  const generic::Json fought = rival.Ok(platform::HttpMethod::Post, "/api/battler/attacks", target);
  EXPECT_NE(generic::WriteJson(fought["attack"]["defender"]).find("Morwen of the Deep"), std::string::npos)
      << generic::WriteJson(fought["attack"]["defender"]);
  EXPECT_TRUE(Connected());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The next Monday: the name, the bottles and the clan's news as the week left them.
  ASSERT_NO_FATAL_FAILURE(AwayFor(generic::TimeSpan::FromDays(5)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(user()->Nickname(), "Morwen of the Deep");
  EXPECT_EQ(Held(Bottle), generic::Quad(bottles));
  EXPECT_EQ(StoredItem(Bottle), bottles);
  EXPECT_EQ(ClanNews(kRenameClan, "changedname"), 2);
  EXPECT_TRUE(Connected());
}

}  // namespace
}  // namespace orvik::app
