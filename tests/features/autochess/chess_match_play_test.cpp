// A whole match played by the match controller against the real match server over loopback web
// sockets, seven bots filling the room; the board and the HUD are the recording stand-ins.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

#include "../battler/support/battler_world.h"
#include "../support/service_fakes.h"
#include "chess_match_fakes.h"
#include "config/battler/battler_entries.h"
#include "config/heroes/battler_hero_entry.h"
#include "features/autochess/controller/chess_battle_controller.h"
#include "features/autochess/controller/chess_cards.h"
#include "framework/core/thread_helper.h"
#include "generic/csv/csv.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "generic/time/clock.h"
#include "local_server/battle/battle_catalogue.h"
#include "local_server/match/match_server.h"
#include "net/chess/chess_networking.h"

namespace orvik::features::autochess {
namespace {

using namespace model::chess;

// Socket work reaches the main thread through a queue that the test drains.
class QueuedThreads final : public framework::IThreadHelper {
 public:
  std::thread::id MainThread() const override { return _main; }
  bool IsMainThread() const override { return std::this_thread::get_id() == _main; }
  void OnMainThread(std::function<void()> action) override {
    if (IsMainThread()) {
      action();
      return;
    }
    std::lock_guard lock(_lock);
    _queue.push_back(std::move(action));
  }
  void Drain() {
    std::deque<std::function<void()>> work;
    {
      std::lock_guard lock(_lock);
      work.swap(_queue);
    }
    for (auto& action : work) action();
  }

 private:
  std::thread::id _main = std::this_thread::get_id();
  std::mutex _lock;
  std::deque<std::function<void()>> _queue;
};

class ChessMatchPlayTest : public ::testing::Test {
 protected:
  ChessMatchPlayTest() {
    std::string rows = "round;gold;win;add_damage;draw_damage\n";
    for (int round = 1; round <= 40; ++round)
      rows += std::to_string(round) + ";5;1;" + std::to_string(10 * round) + ";" +
              std::to_string(10 * round) + "\n";
    table.LoadData(generic::CsvUtils::LoadTable(rows, false));
    table.Process();
    auto klass = std::make_shared<config::BattlerHeroClassEntry>();
    klass->Stat = {battle_engine::StatType::ATK};
    catalogue.Classes().Add(10, klass);
    for (std::int32_t id : {1001, 1002}) {
      auto entry = std::make_shared<config::BattlerHeroEntry>(id, 2000, "");
      entry->Type = battle_engine::CardType::Hero;
      entry->Attack = 50;
      entry->Defense = 20;
      entry->Agility = 20;
      entry->Wisdom = 50;
      entry->Class = {10};
      entry->Race = {20};
      catalogue.AddCard(entry);
    }
    content->heroes = {{1001, Tier::One}};
    content->creatures = {{1, {1002}}, {2, {1002}}, {3, {1002, 1002}}};
    content->catalogue = &catalogue;
    content->money = &giver;
    content->damage = &table;
    server.Start();
    ticket = hub.OpenRoom({player}, {}, 5, content).at(0);
    generic::SetRoutineClock(&frames);
    controller.ChessNetworking = &networking;
    controller.ChessSceneController = &scene;
    controller.ChessHud = &hud;
    controller.BattlerConfig = &cards.battlerConfig;
    controller.RoutineExecutor = &routines;
    controller.RequestController = &requests;
    controller.PlayRound = testing::FramesPerContent(1, &played);
  }
  ~ChessMatchPlayTest() override {
    networking.Disconnect(0, "");
    generic::SetRoutineClock(nullptr);
  }

  model::ChessConnectData Ticket() const {
    model::ChessQueueToken token;
    token.Id = "q1";
    token.ConnectId = ticket.connectSecret.ToString();
    model::PlayerBattleData me;
    me.ID = player.ToString();
    me.Name = "Me";
    token.Users = {me};
    return {token, std::nullopt};
  }

  // One frame of the game: a tenth of a second of routines, the socket's work brought to the main thread.
  void Frame() {
    frames.Advance(0.1);
    threads.Drain();
    routines.Step();
  }
  // Waits for the server's answer with the game's clocks all but still, so a slow machine only waits
  // longer; bounded at five seconds.
  bool Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 1000 && !done(); ++i) {
      frames.Advance(0.001);
      threads.Drain();
      routines.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  bool FramesUntil(const std::function<bool()>& done, int limit = 2500) {
    for (int i = 0; i < limit && !done(); ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  const ClientSnapshot& Me() const { return *controller.GetOwnSnapshot(); }
  std::size_t CardCount() const {
    return Me().FieldCards() ? Me().FieldCards()->size() + Me().ReserveCards()->size() : 0;
  }

  local_server::battle::BattleCatalogue catalogue;
  RoundMoneyAndDmgConfigTbl table;
  SimpleMoneyGiver giver{table};
  std::shared_ptr<local_server::match::MatchContent> content =
      std::make_shared<local_server::match::MatchContent>();
  generic::VirtualClock matchClock{DateTime(2026, 12, 30, 7, 0)};
  local_server::match::MatchHub hub{matchClock};
  local_server::match::MatchServer server{hub, 0};
  Guid player = Guid::Parse("a1a2a3a4-b1b2-c1c2-d1d2-e1e2e3e4e5e6");
  local_server::match::MatchTicket ticket;

  QueuedThreads threads;
  generic::RoutineRunner routines;
  generic::ManualRoutineClock frames;
  features::testing::FakeRequests requests;
  // The round trip of a frame is measured on the device's clock.
  generic::SystemClock steady;
  net::ChessNetworking networking{threads, routines, requests, steady};
  testing::FakeScene scene;
  testing::FakeUI hud;
  // The client's own cards of the two heroes, for their portraits.
  battler::testing::BattlerWorld cards{
      "1001;hero_1;;;hero;0;100;10;20;;;;2000;50;20;50;20;10;0;1;;0;\n"
      "1002;hero_2;;;hero;0;100;10;20;;;;2000;50;20;50;20;10;0;1;;0;\n",
      ""};
  int played = 0;
  ChessBattleController controller;
};

TEST_F(ChessMatchPlayTest, OnePlayerAndSevenBotsPlayAMatchToItsPlace) {
  controller.Connect(Ticket(), player, server.Address());
  ASSERT_TRUE(Pump([&] { return controller.Connected(); }));
  ASSERT_EQ(controller.CurrentSnapshot()->Clients.size(), 8u);
  EXPECT_EQ(Me().Money, 5);
  // The round trip of the loopback, from the connect to its answer, whichever thread came first.
  EXPECT_GE(networking.Ping(), 0);
  EXPECT_LT(networking.Ping(), 60'000);

  // The room starts its first preparing round as soon as the player is in, with its clock standing.
  ASSERT_TRUE(Pump([&] { return controller.CurrentSnapshot()->State.State == RoomState::Preparing; }));

  // Three one-star cards: the shop predicts the merge before the third buy, and the server agrees.
  controller.OnShopCardClick(0);
  ASSERT_TRUE(Pump([&] { return CardCount() == 1; }));
  EXPECT_EQ(scene.cards.begin()->second.first, "field 2,2") << "the first card goes on the field";
  controller.OnShopCardClick(1);
  ASSERT_TRUE(Pump([&] { return CardCount() == 2; }));
  ASSERT_TRUE(hud.shop[2].Card);
  EXPECT_TRUE(hud.shop[2].WillStack.second);
  const auto predicted =
      cards::GetStackedCards(1001, {Me().FieldCards()->at(0), Me().ReserveCards()->at(0)}, 3);
  ASSERT_EQ(predicted.size(), 1u);
  controller.OnShopCardClick(2);
  EXPECT_EQ(hud.coins, 2) << "the money is predicted at once";
  ASSERT_TRUE(Pump([&] { return CardCount() == 1; }));
  const ChessCard merged = Me().FieldCards()->empty() ? Me().ReserveCards()->at(0) : Me().FieldCards()->at(0);
  EXPECT_EQ(merged.Stars, predicted[0].Stars);
  EXPECT_EQ(Me().Money, 2);

  // A move to another cell, a reroll and the lock, each answered by the server.
  const std::int16_t id = merged.Id;
  controller.OnCardPosition(id, MoveTarget::Party, BoardCell{1, 1});
  ASSERT_TRUE(Pump([&] {
    const ChessCard* card = cards::GetCard(Me(), id);
    return card && card->Position == FieldPos(1, 1);
  }));
  controller.OnRerollClick();
  ASSERT_TRUE(Pump([&] { return !controller.RerollPending(); }));
  EXPECT_TRUE(Me().Shop[0].HeroId != 0) << "a new shop";
  controller.OnShopLockClick();
  ASSERT_TRUE(Pump([&] { return Me().ShopIsLocked; }));
  controller.OnShopLockClick();
  ASSERT_TRUE(Pump([&] { return !Me().ShopIsLocked; }));

  // The rounds run from the server's clock; the player's own battles play from the server's log.
  bool leveled = false;
  const int level = Me().ExpInfo.Lvl;
  Guid bot;
  for (const ClientSnapshot& client : controller.CurrentSnapshot()->Clients)
    if (client.Id != player) bot = client.Id;
  bool spectating = false;
  bool watched = false;
  // Each step is ended on the server's clock once the game has done in it what the test waits for, the
  // clock standing meanwhile, so that a slow answer never costs the game a step: an experience bought
  // is answered, a battle's show has begun and the bot's watched battle has played. A step held for a
  // minute of the game's frames is ended all the same.
  auto step = controller.CurrentSnapshot()->State.NextStepTime;
  bool showBegun = false;
  int heldFrames = 0;
  auto endStepWhenDone = [&] {
    const auto& state = controller.CurrentSnapshot()->State;
    if (state.NextStepTime != step) {
      step = state.NextStepTime;
      showBegun = false;
      heldFrames = 0;
    }
    const bool battling = state.State == RoomState::Battling;
    if (battling && controller.BattlePlaying()) showBegun = true;
    const bool held = controller.ExpPending() || (battling && (!showBegun || (spectating && !watched)));
    if (held && ++heldFrames < 600) return;
    const generic::TimeSpan left = state.NextStepTime - matchClock.UtcNow();
    if (left > generic::TimeSpan::Zero()) matchClock.Advance(left);
  };
  ASSERT_TRUE(FramesUntil(
      [&] {
        // Once, a bot's battle is watched: the board switches to it and the server sends its log.
        if (!spectating && controller.CurrentSnapshot()->State.State == RoomState::Battling) {
          controller.OnSpectateUserClick(bot.ToString());
          spectating = true;
        }
        if (spectating && !watched && controller.CurrentId() == bot && !controller.WaitSpectate() &&
            controller.BattlePlaying())
          watched = true;
        if (!leveled && controller.CurrentSnapshot()->State.State == RoomState::Preparing &&
            Me().Money >= Me().ExpBuyCost && Me().ExpInfo.NextLvlExp > 0 && !controller.ExpPending()) {
          controller.OnExpClick();
          leveled = true;
        }
        endStepWhenDone();
        return controller.ResultShown();
      },
      12000));
  EXPECT_GT(Me().ExpInfo.Lvl, level);
  EXPECT_GT(played, 0);
  EXPECT_TRUE(watched) << "a bot's battle was played from the server's spectate data";
  const auto results = std::find_if(hud.log.begin(), hud.log.end(),
                                    [](const std::string& line) { return line.starts_with("results "); });
  ASSERT_NE(results, hud.log.end());
  const int place = std::stoi(results->substr(8));
  EXPECT_GE(place, 1);
  EXPECT_LE(place, 8);
  // The players list shows each field card with its battle hero's portrait.
  std::size_t portraits = 0;
  for (const ChessUserData& row : hud.users)
    for (const ChessUserCard& card : row.Cards) {
      EXPECT_EQ(card.Icon, "hero_" + std::to_string(card.HeroId - 1000)) << card.HeroId;
      ++portraits;
    }
  EXPECT_GT(portraits, 0u) << "the players list holds field cards";
  for (const auto& abort : requests.aborted) ADD_FAILURE() << "aborted: " << abort.Url << " " << abort.what();
  controller.Exit(false);
  EXPECT_FALSE(scene.on);
}

}  // namespace
}  // namespace orvik::features::autochess
