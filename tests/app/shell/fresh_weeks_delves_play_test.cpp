// Weeks of a delver's play on one server beside a friend: each week crosses a day's end and a week's end
// of the server's clock with a restart of the game in the middle, and holds what a sound game keeps:
// every grant paid once, in the game as on the server, every floor reached and saved still there after
// the restart, each player's run his own, and no refusal stopping the game behind its reconnect prompt.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/shell/other_player.h"
#include "app/shell/play_session.h"
#include "app/shell/portrait_check.h"
#include "features/sieges/requests/labyrinth_requests.h"
#include "features/sieges/screens/labyrinth/labyrinth_map_widgets.h"
#include "features/sieges/screens/labyrinth/labyrinth_ui_view.h"
#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "generic/time/time_span.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/player_store.h"
#include "local_server/server/database.h"
#include "localization/localization.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/hero_data.h"
#include "model/loot/loot_helper.h"
#include "model/realm/labyrinth_data.h"
#include "platform/canvas/label.h"
#include "platform/widgets/input_field.h"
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

class DelveWeeks : public testing::PlaySession {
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

}  // namespace
}  // namespace orvik::app
