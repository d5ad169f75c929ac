// Weeks of a delver's play on one server beside a friend: each week crosses a day's end and a week's end
// of the server's clock with a restart of the game in the middle, and holds what a sound game keeps:
// every grant paid once, in the game as on the server, every floor reached and saved still there after
// the restart, each player's run his own, and no refusal stopping the game behind its reconnect prompt.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "app/shell/other_player.h"
#include "app/shell/play_session.h"
#include "app/shell/portrait_check.h"
#include "app/shell/world_map_session.h"
#include "core/recipes/recipe_controller.h"
#include "features/autochess/commands/start_chess_match_command.h"
#include "features/autochess/controller/chess_battle_controller.h"
#include "features/autochess/hud/chess_ui.h"
#include "features/autochess/scene/chess_scene_controller.h"
#include "features/craft/craft_actions.h"
#include "features/craft/craft_pot.h"
#include "features/heroes/recycling/recycle_popup.h"
#include "features/loot/loot_issued_popups.h"
#include "features/sieges/requests/labyrinth_requests.h"
#include "features/sieges/screens/labyrinth/labyrinth_map_widgets.h"
#include "features/sieges/screens/labyrinth/labyrinth_ui_view.h"
#include "features/world_map/custom_levels/custom_level_popup.h"
#include "features/world_map/screen/world_map_markers.h"
#include "framework/core/facade.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "generic/lifetime/tracked.h"
#include "generic/numbers/quad.h"
#include "generic/time/time_span.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/player_store.h"
#include "local_server/server/database.h"
#include "localization/localization.h"
#include "model/chat/chat_controller.h"
#include "model/chess/chess_frames.h"
#include "model/chess/chess_networking.h"
#include "model/events/quest_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/gameplay_params.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/hero_recycle.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/obstacles/obstacle.h"
#include "model/obstacles/obstacle_loop.h"
#include "model/players/player_records.h"
#include "model/realm/labyrinth_data.h"
#include "model/save/player_profile_snapshot.h"
#include "model/world_map/caves_controller.h"
#include "model/world_map/world_map_ui.h"
#include "platform/canvas/label.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using features::sieges::LabyrinthUIView;
using generic::Json;
using generic::TimeSpan;
using model::LabyrinthState;
using model::ViewType;
using platform::HttpMethod;

// One of the shipped labyrinth's unlocking heroes, the void shards its chests hold and its save costs,
// and the beta's ticket that shows it while it is in its beta.
constexpr std::int32_t kUnlockingHero = 20;
constexpr std::int32_t kVoidShards = 37;
constexpr std::int32_t kBetaTicket = 53;

class DelveWeeks : public testing::WorldMapSession {
 protected:
  void Launch() {
    ASSERT_NO_FATAL_FAILURE(PlaySession::Launch());
    auto* gameplay = container->Resolve<model::IGameplayController>();
    ASSERT_TRUE(game->RunUntil([&] { return gameplay->Enabled(); }, 10));
    auto db = Server();
    if (friendPlayer) friendPlayer->SignIn(*game, db, friendPlayer->account);
  }
  // Stops the game once nothing it asked is on its way; it never showed its reconnect prompt.
  void Close(const std::string& when) {
    ASSERT_TRUE(Answered());
    EXPECT_FALSE(ReconnectShown()) << "a refusal stopped the game " << when;
    ASSERT_NO_FATAL_FAILURE(Stop());
  }
  bool ReconnectShown() {
    const std::string reconnect = localization::Localization::Shared().Get("RECONNECT");
    for (auto* label : UiRoot().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy() && label->Text() == reconnect) return true;
    return false;
  }
  static void PutUnlockingHero(local_server::Database& db, const std::string& account) {
    model::HeroData hero;
    hero.ConfigId = kUnlockingHero;
    hero.State = model::HeroState::Active;
    hero.Level = 50;
    hero.Rarity = 1;
    db.Prepare(
          "INSERT INTO game_heroes (account_uid, config_id, record) VALUES (?, ?, ?) ON CONFLICT DO NOTHING")
        .Bind(1, account)
        .Bind(2, static_cast<std::int64_t>(kUnlockingHero))
        .Bind(3, generic::WriteJson(hero.ToJson()))
        .Run();
  }
  // The friend: another player of the server who owns the unlocking hero too, and plays from his own game.
  void BringTheFriend() {
    auto db = Server();
    local_server::RouteContext context{db, game->ServerClock(), game->Runtime().Server()->Settings()};
    const std::string uid = local_server::backend::CreateAccount(context, "");
    testing::StorePlayer(db, uid, "Brannoc");
    local_server::game::PlayerRecord progress = local_server::game::LoadOrCreatePlayer(context, uid);
    progress.maxReachedLevel = 4000;
    local_server::game::SavePlayer(context, progress);
    PutUnlockingHero(db, uid);
    friendPlayer = std::make_unique<testing::OtherPlayer>();
    friendPlayer->SignIn(*game, db, uid);
  }
  // The delver: deep in the game, owning the week's unlocking hero, in the weeks of the shipped
  // labyrinth's schedule on a Tuesday noon.
  void SetUpTheDelver() {
    ASSERT_NO_FATAL_FAILURE(PlaySession::Launch());
    ASSERT_NO_FATAL_FAILURE(Stop());
    AwayFor(TimeSpan::FromDays(120));
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(4000));
    {
      auto db = Server();
      PutUnlockingHero(db, AccountUid());
    }
    ASSERT_NO_FATAL_FAILURE(GrantItem(kVoidShards, 40));
    ASSERT_NO_FATAL_FAILURE(GrantItem(kBetaTicket, 1));
  }

  LabyrinthUIView* View() { return screens->GetViewByType<LabyrinthUIView>(ViewType::Labyrinth); }
  features::sieges::LabyrinthMainUIView& Main() { return *View()->MainScreen(); }
  std::shared_ptr<const model::LabyrinthData> Run() {
    return Find<features::sieges::INetworkingLabyrinthRequests>()->Labyrinth();
  }
  bool Shows(LabyrinthState state) {
    auto run = Run();
    return run && run->State == state && View() && Main().IsShown();
  }
  std::int64_t Shards() {
    return static_cast<std::int64_t>(model::loot_helper::Count(*Find<model::ILootHelper>(), kVoidShards));
  }
  void OpenTheLabyrinth() {
    ui::LeftButton* button = ShowShortcut(ui::ShortcutButtonType::Labyrinth);
    ASSERT_NE(button, nullptr) << "the labyrinth stands in the shortcut list";
    ASSERT_TRUE(TapUntil([&] { TapOn(button->OwnerNode()); },
                         [&] { return ViewActive(ViewType::Labyrinth) && View() && Main().IsShown(); }));
    ASSERT_TRUE(Await([&] { return Run() != nullptr && Main().IsShown(); }, 20));
    ASSERT_TRUE(Settled());
  }
  // Goes down the floors by taps, a path a floor and every chest opened, until a guard stands or
  // `floors` floors were chosen; each chest's shards come once, in the game as on the server.
  void Descend(int floors, int& chests) {
    platform::Node& page = Main().OwnerNode();
    for (int floor = 0; floor < floors && !model::IsBoss(Run()->State); ++floor) {
      if (Run()->State == LabyrinthState::Chest) {
        const std::int64_t before = Shards();
        const std::int32_t level = Run()->Level;
        ASSERT_TRUE(
            TapUntil([&] { Press(One(page, "_chestButton")); },
                     [&] { return Shows(LabyrinthState::Choice) || Shows(LabyrinthState::Finished); }));
        ASSERT_TRUE(Answered());
        // A chest holds one to three shards, and one more for each five floors down.
        const std::int64_t got = Shards() - before;
        EXPECT_GE(got, 1 + level / 5) << "the chest of floor " << level;
        EXPECT_LE(got, 3 + level / 5) << "the chest of floor " << level;
        EXPECT_EQ(StoredItem(kVoidShards), Shards()) << "the server holds the chest's shards once";
        EXPECT_EQ(Run()->Level, level + 1) << "the chest opens the way to the next floor";
        ++chests;
        Find<ui::IPopupManager>()->CloseAllPopups();
        ASSERT_TRUE(Await([&] { return !Find<ui::IPopupManager>()->AnyPopupVisible(); }, 10));
        continue;
      }
      ASSERT_EQ(Run()->State, LabyrinthState::Choice);
      const std::int32_t level = Run()->Level;
      ASSERT_TRUE(TapUntil([&] { Press(One(page, "_path" + std::to_string(floor % 3))); },
                           [&] { return Run()->State != LabyrinthState::Choice || Run()->Level != level; }));
      ASSERT_TRUE(Await([&] { return Main().IsShown(); }, 20));
      ASSERT_TRUE(Settled());
    }
  }

  // The friend's labyrinth as his game reads it.
  Json FriendsRun() { return friendPlayer->Ok(HttpMethod::Get, "/api/profile/labyrinth")["labyrinth"]; }
  std::int64_t FriendsShards() {
    auto db = Server();
    auto read =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
    read.Bind(1, friendPlayer->account).Bind(2, std::to_string(kVoidShards));
    return read.Step() ? read.Int(0) : 0;
  }

  // The cave of the map's event, its row of the caves table and what that row pays.
  static constexpr std::int32_t kCaveEvent = 10, kCaveRow = 3, kCaveLoot = 10, kCaveCount = 3;
  // The explorer: a run on level 60, past the map's first cave at 15, with a strong tap hero.
  void SetUpTheExplorer() {
    ASSERT_NO_FATAL_FAILURE(PlaySession::Launch());
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(60));
    ASSERT_NO_FATAL_FAILURE(SetRunLevel(60));
    model::HeroData hero;
    hero.ConfigId = 1;
    hero.State = model::HeroState::Active;
    hero.Rarity = 3;
    hero.Level = 800;
    (void)PutHero(hero, true);
  }
  features::world_map::WorldMapCustomUIMarker* CaveMarker() {
    for (auto* marker :
         Map().OwnerNode().GetComponentsInChildren<features::world_map::WorldMapCustomUIMarker>())
      if (marker->OwnerNode().ActiveInHierarchy() && marker->Enabled() && marker->EventID == kCaveEvent)
        return marker;
    return nullptr;
  }
  // From the map's marker of the cave and its entrance, as a player goes in.
  void EnterTheCave() {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    container->Resolve<model::IWorldMapUIMediator>()->ScrollToEvent(config::WorldMapEventType::WithEvents,
                                                                    kCaveEvent);
    ASSERT_TRUE(Await([&] { return CaveMarker() != nullptr && !Map().Gliding(); }, 10));
    ASSERT_TRUE(Settled());
    TapOn(CaveMarker()->OwnerNode());
    ASSERT_TRUE(Settled());
    Press(One(UiRoot(), "_enterButton"));
    auto* params = container->Resolve<model::IGameplayParams>();
    auto* gameplay = container->Resolve<model::IGameplayController>();
    ASSERT_TRUE(Await([&] {
      return gameplay->CurrentMode() == model::GameMode::Custom &&
             params->CustomLevelMapEntryID() == kCaveEvent;
    }));
    ASSERT_TRUE(Still());
  }
  std::vector<platform::Button*> Continue() { return Buttons(UiRoot(), "_continue"); }
  // Confirms a story's dialogs one by one until `after` holds.
  void TellTheStory(const std::function<bool()>& after) {
    for (int dialog = 0; dialog < 10 && !after(); ++dialog) {
      ASSERT_TRUE(Await([&] { return !Continue().empty() || after(); }, 10)) << "a dialog or what follows it";
      if (after()) break;
      ASSERT_TRUE(Settled());
      Press(*Continue().front());
    }
    ASSERT_TRUE(Await(after, 10));
  }
  std::optional<glm::vec2> FightPoint() {
    for (auto* button : game->Host().GetWorld().FindObjectsOfType<ui::InvisibleButton>()) {
      const glm::vec2 centre = platform::RectTransform::Of(button->OwnerNode()).WorldBounds().Center();
      for (auto* hit = game->Host().Canvases().Raycast(centre); hit != nullptr; hit = hit->Parent())
        if (hit == &button->OwnerNode()) return centre;
    }
    return std::nullopt;
  }
  // Taps the cave's monsters until `done` holds.
  bool FightUntil(const std::function<bool()>& done, int taps = 3000) {
    for (int tap = 0; tap < taps && !done(); ++tap) {
      if (auto point = FightPoint()) game->Host().Tap(*point);
      Frames(2);
    }
    return done();
  }
  std::int64_t CavesKept(const std::string& account) {
    auto db = Server();
    auto read = db.Prepare("SELECT COUNT(*) FROM game_caves WHERE account_uid = ? AND cave_id = ?");
    read.Bind(1, account).Bind(2, static_cast<std::int64_t>(kCaveRow));
    return read.Step() ? read.Int(0) : 0;
  }
  std::int64_t ItemOf(const std::string& account, std::int32_t lootId) {
    auto db = Server();
    auto read =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
    read.Bind(1, account).Bind(2, std::to_string(lootId));
    return read.Step() ? read.Int(0) : 0;
  }
  std::int64_t Held(std::int32_t lootId) {
    return static_cast<std::int64_t>(model::loot_helper::Count(*Find<model::ILootHelper>(), lootId));
  }

  // The quests' counts of the caves completed, as the game raises them.
  struct CavesCounted : generic::Tracked {
    std::vector<std::int32_t> caves;
    void On(config::QuestType type, std::int32_t, std::int32_t id) {
      if (type == config::QuestType::CompleteCave) caves.push_back(id);
    }
  };

  // The first recipe: five of 100 and one of 101 make one of 11, which also serves as the catalyst.
  static constexpr std::int32_t kRecipe = 1, kDust = 100, kShard = 101, kCrafted = 11;
  // Crafts the pot `times` times over by the craft screen's own actions, with `catalyst` of the crafted
  // item added, and waits for the outcome.
  features::craft::CraftOutcome Craft(std::int64_t times, std::int32_t catalyst) {
    features::craft::CraftPot pot;
    EXPECT_TRUE(pot.Add(kDust, 5 * times));
    EXPECT_TRUE(pot.Add(kShard, times));
    features::craft::CatalystChoice chosen;
    if (catalyst > 0) chosen = {kCrafted, catalyst, 0.05F * static_cast<float>(catalyst)};
    std::optional<std::optional<features::craft::CraftOutcome>> answer;
    EXPECT_TRUE(Find<features::craft::CraftActions>()->Craft(
        pot, chosen,
        [&](std::optional<features::craft::CraftOutcome> outcome) { answer = std::move(outcome); }));
    EXPECT_TRUE(Await([&] { return answer.has_value(); }, 20)) << "the craft is answered";
    EXPECT_TRUE(Answered());
    EXPECT_TRUE(answer.has_value() && answer->has_value()) << "the craft went through";
    return answer && *answer ? **answer : features::craft::CraftOutcome{};
  }
  void PutItemOf(const std::string& account, std::int32_t lootId, std::int64_t amount) {
    auto db = Server();
    db.Prepare(
          "INSERT INTO game_loot (account_uid, kind, item, amount) VALUES (?, 'item', ?, ?)"
          " ON CONFLICT (account_uid, kind, item) DO UPDATE SET amount = excluded.amount")
        .Bind(1, account)
        .Bind(2, std::to_string(lootId))
        .Bind(3, amount)
        .Run();
  }
  bool KnowsRecipe(const std::string& account) {
    auto db = Server();
    auto read = db.Prepare("SELECT 1 FROM game_recipes WHERE account_uid = ? AND recipe_id = ?");
    read.Bind(1, account).Bind(2, static_cast<std::int64_t>(kRecipe));
    return read.Step();
  }

  features::autochess::ChessBattleController& Match() {
    return *dynamic_cast<features::autochess::ChessBattleController*>(
        container->Resolve<features::autochess::IChessBattleController>());
  }
  // Ends the room's steps on the server's clock one at a time until the match shows its result.
  bool PlayTheMatchOut() {
    for (int step = 0; step < 400 && !Match().ResultShown(); ++step) {
      const auto next = Match().CurrentSnapshot()->State.NextStepTime;
      const generic::TimeSpan left = next - game->ServerClock().UtcNow();
      if (left > generic::TimeSpan::Zero()) game->ServerClock().Advance(left);
      if (!Await(
              [&] { return Match().ResultShown() || Match().CurrentSnapshot()->State.NextStepTime != next; },
              30))
        return false;
    }
    return Match().ResultShown();
  }
  // The player's recorded matches: place from 0, the rating before and after, and the season.
  struct Recorded {
    std::int64_t position = -1, rating = -1, newRating = -1, period = 0;
  };
  std::vector<Recorded> RecordedMatches(const std::string& account) {
    auto db = Server();
    auto read = db.Prepare(
        "SELECT position, rating, new_rating, period FROM chess_room_users WHERE account = ? ORDER BY "
        "created_at");
    read.Bind(1, account);
    std::vector<Recorded> rows;
    while (read.Step()) rows.push_back({read.Int(0), read.Int(1), read.Int(2), read.Int(3)});
    return rows;
  }
  std::int64_t SeasonPoints(const std::string& account, std::int64_t period) {
    auto db = Server();
    auto read = db.Prepare(
        "SELECT points FROM world_standings WHERE board = 'autochess' AND period = ? AND player_id = ?");
    read.Bind(1, period).Bind(2, account);
    return read.Step() ? read.Int(0) : 0;
  }
  std::int64_t SeasonLetters(const std::string& account) {
    auto db = Server();
    auto read = db.Prepare("SELECT COUNT(*) FROM world_letters WHERE recipient = ? AND type = 'autochess'");
    read.Bind(1, account);
    return read.Step() ? read.Int(0) : 0;
  }

  // Every item the server holds for the account, by id.
  std::map<std::int32_t, std::int64_t> ItemsOf(const std::string& account) {
    std::map<std::int32_t, std::int64_t> items;
    auto db = Server();
    auto read = db.Prepare("SELECT item, amount FROM game_loot WHERE account_uid = ? AND kind = 'item'");
    read.Bind(1, account);
    while (read.Step()) items[std::stoi(read.Text(0))] = read.Int(1);
    return items;
  }
  bool ServerHasHero(const std::string& account, std::int32_t heroId) {
    auto db = Server();
    auto read = db.Prepare("SELECT 1 FROM game_heroes WHERE account_uid = ? AND config_id = ?");
    read.Bind(1, account).Bind(2, static_cast<std::int64_t>(heroId));
    return read.Step();
  }
  bool GameHasHero(std::int32_t heroId) {
    for (std::int32_t id : Find<model::IHeroesProfile>()->IDs())
      if (id == heroId) return true;
    return false;
  }
  // The first altar, opened from its button under the heroes list.
  features::heroes::RecycleUIPopup* OpenTheAltar() {
    screens->OpenPanelByView(ViewType::HeroesView);
    EXPECT_TRUE(Await([&] { return ViewActive(ViewType::HeroesView); }, 10));
    EXPECT_TRUE(Settled());
    platform::Node& heroes = ViewNode(ViewType::HeroesView);
    auto* scroll = heroes.GetComponentInChildren<platform::ScrollRect>();
    if (scroll == nullptr) return nullptr;
    auto inView = [&] {
      auto found = Buttons(heroes, "_altar0");
      return !found.empty() &&
             scroll->Viewport().WorldBounds().Contains(
                 platform::RectTransform::Of(found.front()->OwnerNode()).WorldBounds().Center());
    };
    EXPECT_TRUE(inView() || WheelUntil(scroll->OwnerNode(), inView) ||
                WheelUntil(scroll->OwnerNode(), inView, 6))
        << "the first altar's button";
    Press(One(heroes, "_altar0"));
    auto* popups = Find<ui::IPopupManager>();
    features::heroes::RecycleUIPopup* altar = nullptr;
    EXPECT_TRUE(Await(
        [&] {
          return (altar = dynamic_cast<features::heroes::RecycleUIPopup*>(popups->OpenedPopup())) != nullptr;
        },
        10))
        << "the altar opens";
    EXPECT_TRUE(Settled());
    return altar;
  }

  std::unique_ptr<testing::OtherPlayer> friendPlayer;
};

// The delver goes down the week's labyrinth on a Tuesday beside his friend, opening the chests on his
// way, and stops the game for the night; the next day his floor, its state and his shards are as he
// left them, in the game as on the server, and the friend's chests were the friend's alone. He meets a
// guard and calls it up; with his run taken down to floor ten meanwhile he saves that floor for its
// shards, once. Across the week's end the called guard's day has long run out: the new week's run
// starts from the saved floor, and what he paid stays paid once.
TEST_F(DelveWeeks, ALabyrinthRunOverTheDaysKeepsItsFloorsAcrossARestartAndStartsTheNextWeekFromTheSavedOne) {
  ASSERT_NO_FATAL_FAILURE(SetUpTheDelver());
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(BringTheFriend());
  ASSERT_NO_FATAL_FAILURE(OpenTheLabyrinth());
  ASSERT_TRUE(Shows(LabyrinthState::Inited));
  const std::int32_t weekOne = Run()->ConfigId;
  ASSERT_TRUE(TapUntil([&] { Press(One(Main().OwnerNode(), "_startButton")); },
                       [&] { return Shows(LabyrinthState::Choice); }))
      << "the run has begun";
  EXPECT_EQ(Run()->Level, 1);

  // The friend starts his own run and opens what chests his first floors hold.
  friendPlayer->Ok(HttpMethod::Post, "/api/profile/labyrinth/start", "{}");
  std::int64_t friendsGot = 0;
  for (int floor = 0; floor < 6; ++floor) {
    Json run = FriendsRun();
    const std::int64_t state = run["state"].AsInt();
    if (state == static_cast<std::int64_t>(LabyrinthState::Chest)) {
      Json opened = friendPlayer->Ok(HttpMethod::Post, "/api/profile/labyrinth/consume", "{}");
      for (const auto& [id, amount] : opened["loot"].AsObject()) friendsGot += amount.AsInt();
    } else if (state == static_cast<std::int64_t>(LabyrinthState::Choice)) {
      friendPlayer->Ok(HttpMethod::Post, "/api/profile/labyrinth/select", R"({"index":1})");
    } else {
      break;
    }
  }
  EXPECT_EQ(FriendsShards(), friendsGot) << "the friend holds what his chests gave him";

  const std::int64_t startShards = Shards();
  EXPECT_EQ(startShards, 40);
  int chests = 0;
  ASSERT_NO_FATAL_FAILURE(Descend(3, chests));
  const auto before = Run();
  const std::int64_t shardsBefore = Shards();
  ASSERT_NO_FATAL_FAILURE(Close("on the first day"));

  // The night away, across the day's end.
  AwayFor(TimeSpan::FromHours(14));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Shards(), shardsBefore) << "the shards are kept across the restart";
  EXPECT_EQ(StoredItem(kVoidShards), shardsBefore);
  ASSERT_NO_FATAL_FAILURE(OpenTheLabyrinth());
  ASSERT_TRUE(Await([&] { return Run()->Level == before->Level && Run()->State == before->State; }, 20))
      << "the run stands on floor " << Run()->Level << " in state " << static_cast<int>(Run()->State)
      << ", left on floor " << before->Level << " in state " << static_cast<int>(before->State);
  EXPECT_EQ(Run()->ConfigId, weekOne) << "the same week's labyrinth";
  EXPECT_EQ(FriendsShards(), friendsGot) << "the delver's chests gave the friend nothing";

  ASSERT_NO_FATAL_FAILURE(Descend(40, chests));
  ASSERT_TRUE(model::IsBoss(Run()->State)) << "a guard stood on one of the floors";
  const std::int32_t guardFloor = Run()->Level;
  platform::Node& page = Main().OwnerNode();
  if (!Buttons(page, "_callButton").empty() && One(page, "_callButton").OwnerNode().ActiveInHierarchy())
    ASSERT_TRUE(TapUntil([&] { Press(One(page, "_callButton")); }, [&] { return Run()->Siege != nullptr; }))
        << "the guard is called up";
  ASSERT_NE(Run()->Siege, nullptr);
  EXPECT_EQ(Run()->Level, guardFloor);
  const std::int64_t shardsAtTheGuard = Shards();
  EXPECT_EQ(StoredItem(kVoidShards), shardsAtTheGuard);
  ASSERT_NO_FATAL_FAILURE(Close("at the guard"));

  // He fought his way to floor ten meanwhile, and the guard of it is gone.
  Server().Prepare("UPDATE labyrinth_runs SET level = 10, state = 1, siege_id = '', boss_id = 0").Step();
  AwayFor(TimeSpan::FromHours(3));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenTheLabyrinth());
  ASSERT_TRUE(Await([&] { return Shows(LabyrinthState::Choice) && Run()->Level == 10; }, 20));
  auto* saving = View()->SavingPopup();
  ASSERT_TRUE(
      TapUntil([&] { Press(One(Main().OwnerNode(), "_saveButton")); }, [&] { return saving->IsShown(); }));
  ASSERT_TRUE(Settled());
  Press(One(saving->OwnerNode(), "_saveButton"));
  ui::ConfirmationPopup* confirm = nullptr;
  ASSERT_TRUE(Await(
      [&] {
        confirm = UiRoot().GetComponentInChildren<ui::ConfirmationPopup>();
        return confirm != nullptr && confirm->OwnerNode().ActiveInHierarchy();
      },
      20));
  ASSERT_TRUE(Settled());
  platform::InputField* field = nullptr;
  ASSERT_TRUE(TapUntil([&] { Press(One(confirm->OwnerNode(), "_yesButton")); },
                       [&] {
                         field = confirm->OwnerNode().GetComponentInChildren<platform::InputField>();
                         return field != nullptr && field->OwnerNode().ActiveInHierarchy();
                       }));
  field->SetText("CONFIRM");
  Press(One(confirm->OwnerNode(), "_yesButton"));
  ASSERT_TRUE(Await([&] { return Run()->SavedLevel == 10; }, 20)) << "the server saved floor 10";
  ASSERT_TRUE(Answered());
  // Floor ten costs 25 void shards.
  EXPECT_EQ(Shards(), shardsAtTheGuard - 25);
  EXPECT_EQ(StoredItem(kVoidShards), shardsAtTheGuard - 25) << "the save is paid once on the server";
  ASSERT_NO_FATAL_FAILURE(Close("after the save"));

  // Across the week's end, to the next Tuesday.
  AwayFor(TimeSpan::FromDays(7) - TimeSpan::FromHours(17));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Shards(), shardsAtTheGuard - 25) << "the week's end takes no shards and gives none back";
  ASSERT_NO_FATAL_FAILURE(OpenTheLabyrinth());
  ASSERT_TRUE(Await([&] { return Run()->State == LabyrinthState::Saved; }, 20))
      << "the new week's run starts from the saved floor; it stands in state "
      << static_cast<int>(Run()->State) << " on floor " << Run()->Level;
  EXPECT_EQ(Run()->Level, 10);
  EXPECT_EQ(Run()->SavedLevel, 10);
  EXPECT_EQ(Run()->Score, 0) << "the new week's points start at none";
  EXPECT_EQ(Run()->Siege, nullptr) << "last week's guard ran out with its day";
  // The friend's run, who saved nothing, starts afresh.
  Json friends = FriendsRun();
  EXPECT_EQ(friends["state"].AsInt(), static_cast<std::int64_t>(LabyrinthState::Inited));
  EXPECT_EQ(friends["saved_level"].AsInt(), 0);
  EXPECT_EQ(FriendsShards(), friendsGot);
  ASSERT_NO_FATAL_FAILURE(Close("in the new week"));
}

// The explorer goes into the map's first cave in the evening and beats its first monsters, then closes
// the game halfway through; the next morning, across the day's end, the cave stands as he left it, and
// he plays it from there to its end: its reward is paid once, in the game as on the server, and its
// quest counts it once. His friend, who went through the same cave by his own game, is paid his own
// reward once and refused a second. After the week's end the cave stays finished for both, and neither
// reward came again.
TEST_F(DelveWeeks, ACaveLeftHalfwayOverTheNightIsFinishedTheNextDayAndPaysOnceAcrossTheWeeksEnd) {
  ASSERT_NO_FATAL_FAILURE(SetUpTheExplorer());
  AwayFor(TimeSpan::FromHours(8));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(BringTheFriend());
  const std::string explorer = AccountUid();
  const std::int64_t rewardBefore = ItemOf(explorer, kCaveLoot);
  auto* caves = container->Resolve<model::ICavesController>();
  auto* gameplay = container->Resolve<model::IGameplayController>();
  ASSERT_NO_FATAL_FAILURE(EnterTheCave());
  ASSERT_NO_FATAL_FAILURE(TellTheStory([&] { return gameplay->Enabled() && Continue().empty(); }));
  const model::WorldMapEventState* state = (*caves)[kCaveEvent];
  ASSERT_NE(state, nullptr) << "the cave is started";
  const model::WorldMapEventState entered = *state;
  ASSERT_TRUE(FightUntil([&] {
    const model::WorldMapEventState* now = (*caves)[kCaveEvent];
    return now != nullptr && (now->MaxLevelProgress > 0 || now->MaxLevel > entered.MaxLevel);
  })) << "the cave's first monsters fall";
  ASSERT_FALSE(caves->IsEventFinished(kCaveEvent, 0)) << "the cave is left halfway";
  const model::WorldMapEventState left = *(*caves)[kCaveEvent];

  // The friend goes through the same cave from his own game: paid once, refused the second time.
  const std::int64_t friendsBefore = ItemOf(friendPlayer->account, kCaveLoot);
  friendPlayer->Ok(HttpMethod::Post, "/api/profile/caves/" + std::to_string(kCaveRow) + "/complete",
                   R"({"level":0})");
  EXPECT_EQ(friendPlayer
                ->Send(HttpMethod::Post, "/api/profile/caves/" + std::to_string(kCaveRow) + "/complete",
                       R"({"level":0})")
                .status,
            409)
      << "a cave finished is not paid again";
  EXPECT_EQ(ItemOf(friendPlayer->account, kCaveLoot), friendsBefore + kCaveCount);
  EXPECT_EQ(CavesKept(explorer), 0) << "the friend's cave is not the explorer's";
  ASSERT_NO_FATAL_FAILURE(Close("in the cave"));

  // The night away, across the day's end.
  AwayFor(TimeSpan::FromHours(10));
  ASSERT_NO_FATAL_FAILURE(Launch());
  caves = container->Resolve<model::ICavesController>();
  gameplay = container->Resolve<model::IGameplayController>();
  state = (*caves)[kCaveEvent];
  ASSERT_NE(state, nullptr) << "the cave's progress is kept across the restart";
  EXPECT_EQ(state->MaxLevel, left.MaxLevel) << "the cave's deepest level is kept";
  EXPECT_GE(state->MaxLevelProgress, left.MaxLevelProgress) << "the kills made in the cave are kept";
  EXPECT_FALSE(caves->IsCaveFinished(kCaveRow));

  CavesCounted counted;
  Find<framework::INotifier<model::IQuestEvent>>()->Subscribe<model::QuestEvents::IncreaseProgress>(
      &counted, &CavesCounted::On);
  if (gameplay->CurrentMode() != model::GameMode::Custom) {
    ASSERT_NO_FATAL_FAILURE(EnterTheCave());
    ASSERT_NO_FATAL_FAILURE(TellTheStory([&] { return gameplay->Enabled() && Continue().empty(); }));
  }
  ASSERT_TRUE(FightUntil([&] { return caves->IsEventFinished(kCaveEvent, 0); }))
      << "the cave is played to its end";
  EXPECT_EQ(counted.caves, std::vector<std::int32_t>{kCaveRow}) << "the cave's quest counts it once";
  auto* popups = Find<ui::IPopupManager>();
  ASSERT_NO_FATAL_FAILURE(TellTheStory(
      [&] { return dynamic_cast<features::loot::LootIssuedUIPopup*>(popups->OpenedPopup()) != nullptr; }));
  ASSERT_TRUE(Settled());
  Press(Captioned(UiRoot(), "OK"));
  ASSERT_TRUE(Await([&] { return !popups->AnyPopupVisible(); }, 10));
  ASSERT_TRUE(Answered());
  EXPECT_EQ(CavesKept(explorer), 1) << "the server keeps the cave finished";
  EXPECT_EQ(ItemOf(explorer, kCaveLoot), rewardBefore + kCaveCount) << "the server pays the cave once";
  EXPECT_EQ(Held(kCaveLoot), ItemOf(explorer, kCaveLoot)) << "the game holds what the server paid";
  ASSERT_NO_FATAL_FAILURE(Close("after the cave"));

  // Across the week's end.
  AwayFor(TimeSpan::FromDays(7));
  ASSERT_NO_FATAL_FAILURE(Launch());
  caves = container->Resolve<model::ICavesController>();
  EXPECT_TRUE(caves->IsCaveFinished(kCaveRow)) << "the cave stays finished after the week's end";
  EXPECT_EQ(ItemOf(explorer, kCaveLoot), rewardBefore + kCaveCount) << "nor is it paid again";
  EXPECT_EQ(Held(kCaveLoot), ItemOf(explorer, kCaveLoot));
  EXPECT_EQ(ItemOf(friendPlayer->account, kCaveLoot), friendsBefore + kCaveCount);
  EXPECT_EQ(friendPlayer
                ->Send(HttpMethod::Post, "/api/profile/caves/" + std::to_string(kCaveRow) + "/complete",
                       R"({"level":0})")
                .status,
            409)
      << "nor is the friend's";
  ASSERT_NO_FATAL_FAILURE(Close("in the new week"));
}

// The crafter fills the pot four times over with the first recipe's dust and shards and crafts it,
// learning the recipe; he shares it into his clan's channel, where his clan mate learns it from the
// card and a stranger outside the clan is refused. After a restart across the day's end the pot's
// ingredients stay spent once, what came out is held in the game as on the server, the recipe is known
// still, and the day-old share has ended for a latecomer of the clan. A second craft with a catalyst of
// the crafted item spends it once. After the week's end all of it stands as it was.
TEST_F(DelveWeeks, ACraftAndItsSharedRecipeKeepTheirSpendsAndLearnersAcrossADaysAndAWeeksEnd) {
  drawSeed = 17;
  ASSERT_NO_FATAL_FAILURE(PlaySession::Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string crafter = AccountUid();
  ASSERT_NO_FATAL_FAILURE(GrantItem(kDust, 40));
  ASSERT_NO_FATAL_FAILURE(GrantItem(kShard, 8));
  const std::string clan = "5b1e2c3d-4f5a-4b6c-8d7e-9f0a1b2c3d4e";
  ASSERT_NO_FATAL_FAILURE(PutClan(clan, "Deepforge", "DPF"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(clan, crafter, model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(BringTheFriend());
  ASSERT_NO_FATAL_FAILURE(PutClanMember(clan, friendPlayer->account, model::ClanRank::Member));
  testing::OtherPlayer stranger;
  std::string latecomer;
  {
    auto db = Server();
    local_server::RouteContext context{db, game->ServerClock(), game->Runtime().Server()->Settings()};
    const std::string uid = local_server::backend::CreateAccount(context, "");
    testing::StorePlayer(db, uid, "Wandersby");
    stranger.SignIn(*game, db, uid);
    latecomer = local_server::backend::CreateAccount(context, "");
    testing::StorePlayer(db, latecomer, "Oathren");
  }

  const features::craft::CraftOutcome first = Craft(4, 0);
  const std::int64_t made = first.Successes;
  EXPECT_EQ(first.Successes + first.Fails, 4) << "four attempts of the pot";
  EXPECT_EQ(StoredItem(kDust), 20) << "the pot's dust is spent once";
  EXPECT_EQ(StoredItem(kShard), 4);
  EXPECT_EQ(StoredItem(kCrafted), made) << "what came out is the server's";
  EXPECT_EQ(Held(kCrafted), made);
  EXPECT_EQ(Held(kDust), 20);
  EXPECT_TRUE(KnowsRecipe(crafter)) << "a craft teaches its recipe";

  // Shared into the clan's channel from the game.
  Find<model::IChatController>()->SendRecipe(kRecipe);
  ASSERT_TRUE(Answered());
  std::string shareId;
  {
    auto db = Server();
    auto read = db.Prepare("SELECT id FROM recipe_shares WHERE account_uid = ? AND recipe_id = ?");
    read.Bind(1, crafter).Bind(2, static_cast<std::int64_t>(kRecipe));
    ASSERT_TRUE(read.Step()) << "the share is kept";
    shareId = read.Text(0);
  }
  EXPECT_EQ(stranger.Send(HttpMethod::Post, "/api/recipe_shares/" + shareId + "/learn").status, 403)
      << "a stranger to the clan learns nothing from its channel";
  EXPECT_FALSE(KnowsRecipe(stranger.account));
  friendPlayer->Ok(HttpMethod::Post, "/api/recipe_shares/" + shareId + "/learn");
  EXPECT_TRUE(KnowsRecipe(friendPlayer->account)) << "the clan mate learns the shared recipe";
  EXPECT_EQ(ItemOf(friendPlayer->account, kDust), 0) << "learning costs and gives nothing else";
  ASSERT_NO_FATAL_FAILURE(Close("after the craft"));

  // Across the day's end, a day and more after the share.
  AwayFor(TimeSpan::FromHours(25));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(clan, latecomer, model::ClanRank::Member));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(kDust), 20) << "the spent dust stays spent after the restart";
  EXPECT_EQ(Held(kShard), 4);
  EXPECT_EQ(Held(kCrafted), made) << "what came out is kept once";
  EXPECT_EQ(StoredItem(kCrafted), made);
  EXPECT_TRUE(KnowsRecipe(crafter));
  {
    testing::OtherPlayer late;
    auto db = Server();
    late.SignIn(*game, db, latecomer);
    EXPECT_EQ(late.Send(HttpMethod::Post, "/api/recipe_shares/" + shareId + "/learn").status, 410)
        << "a share a day old has ended";
    EXPECT_FALSE(KnowsRecipe(latecomer));
  }
  EXPECT_TRUE(KnowsRecipe(friendPlayer->account)) << "what the clan mate learnt stays his";

  // A second craft, with one of the crafted items as its catalyst where one came out.
  const std::int32_t catalyst = made > 0 ? 1 : 0;
  const features::craft::CraftOutcome second = Craft(4, catalyst);
  EXPECT_EQ(second.Successes + second.Fails, 4);
  EXPECT_EQ(StoredItem(kDust), 0);
  EXPECT_EQ(StoredItem(kShard), 0);
  const std::int64_t crafted = made - catalyst + second.Successes;
  EXPECT_EQ(StoredItem(kCrafted), crafted) << "the catalyst is spent once and what came out paid once";
  EXPECT_EQ(Held(kCrafted), crafted);
  ASSERT_NO_FATAL_FAILURE(Close("after the second craft"));

  // Across the week's end.
  AwayFor(TimeSpan::FromDays(7));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Held(kCrafted), crafted);
  EXPECT_EQ(StoredItem(kCrafted), crafted);
  EXPECT_EQ(Held(kDust), 0);
  EXPECT_TRUE(KnowsRecipe(crafter));
  EXPECT_TRUE(KnowsRecipe(friendPlayer->account));
  ASSERT_NO_FATAL_FAILURE(Close("in the new week"));
}

// Two days before the autochess season's end the player plays a match against the bots to its place
// from the game, leaves it from its results and plays on at the clicker while the bots play it out,
// then closes the game. Across the season's end, which is a day's end too, the restart finds the match
// recorded once with the place the game showed and the rating it moved, in the season it was played
// in, and that season closed on the standing the match made; the new season starts at none, and the
// season's letters come once: after the week's end none comes again.
TEST_F(DelveWeeks, AnAutochessMatchBeforeTheSeasonsEndKeepsItsPlaceAndRatingInThatSeasonAcrossItsClose) {
  dealSeed = 5;
  // Monday 29 June, noon: the second period ends on 30 June at 23:59:59.
  AwayFor(TimeSpan::FromDays(84));
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string player = AccountUid();
  ReachAutochess();
  auto start = std::make_shared<features::autochess::StartChessMatchCommand>();
  container->Resolve<framework::ICommandRunner>()->ExecuteCommand(*start);
  ASSERT_TRUE(Await([&] { return Match().Connected() && Match().GetOwnSnapshot() != nullptr; }, 30));
  ASSERT_EQ(Match().CurrentSnapshot()->Clients.size(), 8u) << "bots fill the room";
  ASSERT_TRUE(PlayTheMatchOut()) << "the match plays to its place";
  const std::int32_t place = Match().GetOwnSnapshot()->Position;
  ASSERT_GE(place, 1);
  ASSERT_LE(place, 8);

  // Leaving from the results, as a player does.
  platform::Button* leave = nullptr;
  ASSERT_TRUE(Await(
      [&] {
        for (auto* button : game->Host().GetWorld().FindObjectsOfType<platform::Button>())
          for (auto* label : button->OwnerNode().GetComponentsInChildren<platform::Label>())
            if (label->Text() == "Leave" && button->IsInteractable() &&
                button->OwnerNode().ActiveInHierarchy())
              leave = button;
        return leave != nullptr;
      },
      10))
      << "the results offer to leave";
  Press(*leave);
  platform::Button* yes = nullptr;
  ASSERT_TRUE(Await(
      [&] {
        for (auto* button : game->Host().GetWorld().FindObjectsOfType<platform::Button>())
          if (button->OwnerNode().Name() == "_yesButton" && button->OwnerNode().ActiveInHierarchy())
            yes = button;
        return yes != nullptr;
      },
      5));
  Press(*yes);
  ASSERT_TRUE(Answered());
  // Back at the clicker he plays on for an hour and a half, while the bots play the match out.
  for (int step = 0; step < 540; ++step) {
    game->ServerClock().Advance(TimeSpan::FromSeconds(10));
    ASSERT_TRUE(game->AwaitTheServer());
    Frames(1);
  }
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Close("after the match"));

  ASSERT_EQ(RecordedMatches(player).size(), 1u) << "the match is kept once";
  EXPECT_EQ(SeasonLetters(player), 0) << "nothing is posted before the season's end";

  // Across the season's end and the day's: Wednesday 1 July, ten in the morning. What the match made is
  // recorded by the time the game has started, in the season it was played in, before that season
  // closes.
  AwayFor(TimeSpan::FromHours(46));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  {
    auto db = Server();
    auto closed = db.Prepare("SELECT 1 FROM chess_closed_seasons WHERE period = 2");
    EXPECT_TRUE(closed.Step()) << "the first requests after the season's end close it";
  }
  std::vector<Recorded> matches = RecordedMatches(player);
  ASSERT_EQ(matches.size(), 1u) << "the match is neither lost nor recorded twice";
  static constexpr std::int64_t kChanges[] = {40, 25, 15, 5, -5, -15, -25, -40};
  EXPECT_EQ(matches[0].position, place - 1) << "the place the game showed";
  EXPECT_EQ(matches[0].period, 2) << "the season it was played in";
  EXPECT_EQ(matches[0].rating, 0);
  EXPECT_EQ(matches[0].newRating, std::max<std::int64_t>(0, kChanges[place - 1]));
  const std::int64_t points = SeasonPoints(player, 2);
  EXPECT_EQ(points, matches[0].newRating) << "the closed season's standing holds the rating the match made";
  EXPECT_EQ(SeasonPoints(player, 3), 0) << "the new season starts at none";
  const std::int64_t letters = SeasonLetters(player);
  ASSERT_NO_FATAL_FAILURE(Close("in the new season"));

  // Across the week's end.
  AwayFor(TimeSpan::FromDays(6));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(SeasonLetters(player), letters) << "the closed season's letters come once";
  EXPECT_EQ(SeasonPoints(player, 2), points);
  EXPECT_EQ(RecordedMatches(player).size(), 1u);
  ASSERT_NO_FATAL_FAILURE(Close("in the next week"));
}

// A player past the first altar's level gives a spare hero up at it by taps in the evening: the hero
// goes, on the server as in the game, and what the altar's packs held is paid once, in the game as on
// the server. After a restart across the day's end the hero is still gone and nothing paid is lost or
// paid twice, and the same stands after the week's end.
TEST_F(DelveWeeks, AHeroGivenUpAtTheAltarStaysGoneAndItsPacksPaidOnceAcrossADaysAndAWeeksEnd) {
  drawSeed = 23;
  constexpr std::int32_t kSpare = 3;
  ASSERT_NO_FATAL_FAILURE(PlaySession::Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(250));
  ASSERT_TRUE(PutHero(kSpare, 10));
  AwayFor(TimeSpan::FromHours(8));
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string player = AccountUid();
  ASSERT_TRUE(GameHasHero(kSpare));
  const std::map<std::int32_t, std::int64_t> before = ItemsOf(player);

  features::heroes::RecycleUIPopup* altar = OpenTheAltar();
  ASSERT_NE(altar, nullptr);
  std::size_t index = altar->Candidates().size();
  for (std::size_t i = 0; i < altar->Candidates().size(); ++i)
    if (altar->Candidates()[i].Type == model::RecycleType::Hero && altar->Candidates()[i].Index() == kSpare)
      index = i;
  ASSERT_LT(index, altar->Candidates().size()) << "the spare hero may be given up";
  ASSERT_NE(altar->Cell(index), nullptr);
  TapOn(altar->Cell(index)->OwnerNode());
  ASSERT_TRUE(Await([&] { return altar->IsSelected(kSpare); }, 10)) << "the hero's cell chooses him";
  const std::int32_t packs = altar->RewardCount();
  EXPECT_GE(packs, 1) << "the altar says how many packs he gives";
  Press(*altar->_sendButton);
  ASSERT_TRUE(Settled());
  ASSERT_TRUE(altar->_confirmationPopup);
  ASSERT_TRUE(Await(
      [&] {
        return altar->_confirmationPopup->_okButton &&
               altar->_confirmationPopup->_okButton->OwnerNode().ActiveInHierarchy();
      },
      10))
      << "the altar asks first";
  ASSERT_TRUE(Settled());
  Press(*altar->_confirmationPopup->_okButton);
  ASSERT_TRUE(Await([&] { return !ServerHasHero(player, kSpare); }, 20)) << "the server takes the hero";
  ASSERT_TRUE(Answered());
  Find<ui::IPopupManager>()->CloseAllPopups();
  ASSERT_TRUE(Await([&] { return !Find<ui::IPopupManager>()->AnyPopupVisible(); }, 10));
  EXPECT_FALSE(GameHasHero(kSpare)) << "the game lets the hero go";
  const std::map<std::int32_t, std::int64_t> paid = ItemsOf(player);
  bool gained = false;
  for (const auto& [id, amount] : paid) {
    const auto was = before.find(id);
    gained = gained || amount > (was == before.end() ? 0 : was->second);
    EXPECT_EQ(Held(id), amount) << "item " << id << " as the server holds it";
  }
  EXPECT_TRUE(gained) << "the packs held something";
  ASSERT_NO_FATAL_FAILURE(Close("after the altar"));

  // Across the day's end.
  AwayFor(TimeSpan::FromHours(14));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_FALSE(GameHasHero(kSpare)) << "the hero given up stays gone after the restart";
  EXPECT_FALSE(ServerHasHero(player, kSpare));
  EXPECT_EQ(ItemsOf(player), paid) << "what the packs paid is neither lost nor paid again";
  for (const auto& [id, amount] : paid) EXPECT_EQ(Held(id), amount) << "item " << id;
  ASSERT_NO_FATAL_FAILURE(Close("the next day"));

  // Across the week's end.
  AwayFor(TimeSpan::FromDays(7));
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_FALSE(GameHasHero(kSpare));
  for (const auto& [id, amount] : paid) EXPECT_EQ(Held(id), ItemsOf(player)[id]) << "item " << id;
  ASSERT_NO_FATAL_FAILURE(Close("in the next week"));
}

}  // namespace
}  // namespace orvik::app
