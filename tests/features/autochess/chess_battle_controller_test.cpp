/*
 * Drives one ChessBattleController through whole matches with fakes for the network, UI, scene,
 * requests and input, and a hand-driven clock. The fixture wires the fakes into the controller,
 * and its Join connects, runs a frame and dispatches the room snapshot that makes the match live.
 * Tests then dispatch server messages or call click handlers, and read the outcome from the
 * commands in net.sent, the calls in ui.log and the fakes' fields. Time moves only when a test
 * advances the clock, and routines run only in Frames, so a test must step enough frames before it
 * checks deferred work.
 */
#include "features/autochess/controller/chess_battle_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../support/service_fakes.h"
#include "chess_match_fakes.h"
#include "config/battler/battler_bonus_entry.h"
#include "config/battler/battler_bonuses_config.h"
#include "engine/input/keyboard_input.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "localization/localization_interface.h"
#include "model/networking/networking_exception.h"
#include "model/players/avatar.h"
#include "model/players/profile_helper.h"
#include "platform/canvas/input_state.h"
#include "platform/input/input_events.h"

namespace orvik::features::autochess {
namespace {

using namespace model::chess;
using testing::FakeNetworking;
using testing::FakeScene;
using testing::FakeUI;

// The same three ids serve every test. kMe and kRival are the players; kSeat is the connection id
// from the ticket, which must reach the server in the connect command but must not appear in the
// match log.
const Guid kMe = Guid::Parse("11111111-2222-3333-4444-555555555555");
const Guid kRival = Guid::Parse("66666666-7777-8888-9999-000000000000");
const Guid kSeat = Guid::Parse("abababab-0000-1111-2222-333333333333");

// The numbers here carry through the tests: 10 coins, experience for 4, a reroll for 2, and a
// field limit of one card. Changing one shifts expectations elsewhere, for example the 4 coins
// left after one experience purchase and one reroll (10 - 4 - 2).
ClientSnapshot Client(const Guid& id, std::int16_t money = 10) {
  ClientSnapshot client;
  client.Id = id;
  client.Money = money;
  client.Health = 100;
  client.State = ClientState::Connected;
  client.ExpBuyCost = 4;
  client.ShopRefreshCost = 2;
  client.ExpInfo.FieldLimit = 1;
  client.ExpInfo.NextLvlExp = 2;
  // Five equal offers of hero 1001 at price 3. They must be alike so that two owned copies mark a
  // remaining offer as a merge, and so that a buy takes 10 coins to 7.
  for (int i = 0; i < 5; ++i) client.Shop.push_back({1001, 3, Tier::One, 1});
  return client;
}

// The own player sits at index 0 and the rival at index 1. Tests rely on that order when they
// erase the first client or change Clients[0] and Clients[1].
RoomSnapshot Room(RoomState state, std::uint8_t round = 1) {
  RoomSnapshot room;
  room.Id = Guid::Parse("cdcdcdcd-0000-1111-2222-333333333333");
  room.State.State = state;
  room.State.Round = round;
  // A fixed date makes the controller's clock comparable exactly. The step starts at the server's
  // time and lasts 30 s unless a test moves its ends.
  room.ServerTime = DateTime(2026, 12, 30, 9, 0);
  room.State.StepStartTime = room.ServerTime;
  room.State.NextStepTime = room.ServerTime + generic::TimeSpan::FromSeconds(30);
  room.Clients = {Client(kMe), Client(kRival)};
  return room;
}

model::PlayerBattleData User(const Guid& id, std::string name) {
  model::PlayerBattleData user;
  user.ID = id.ToString();
  user.Name = std::move(name);
  return user;
}

// Every test gets a new fixture, so no match, log or clock carries over. The routine clock and the
// touch input are reached through global setters, which is why the constructor installs them and
// the destructor takes them out again.
class ChessBattleControllerTest : public ::testing::Test {
 protected:
  ChessBattleControllerTest() {
    generic::SetRoutineClock(&frames);
    engine::mouse_touch_input::SetInput(&input);
    controller.ChessHud = &ui;
    controller.PlayRound = testing::FramesPerContent(2, &played);
    controller.ChessNetworking = &net;
    controller.ChessSceneController = &scene;
    controller.RoutineExecutor = &routines;
    controller.RequestController = &requests;
  }
  ~ChessBattleControllerTest() override {
    // The destructor's body runs before the members are destroyed, so the globals let go of frames
    // and input while both still exist.
    generic::SetRoutineClock(nullptr);
    engine::mouse_touch_input::SetInput(nullptr);
  }

  // Only the action of the pointer is recorded, not a position. Which card lies under the finger
  // is set apart from this, through scene.touched.
  void Press(bool down) {
    platform::PointerEvent event;
    event.action = down ? platform::PointerAction::Down : platform::PointerAction::Up;
    input.Record(event);
  }

  // Users[0] is the own player and Users[1] the rival, and tests edit them by index before they
  // connect. The token's id q1 is what the match log may show, in contrast to its ConnectId.
  model::ChessConnectData Ticket() {
    model::ChessQueueToken token;
    token.Id = "q1";
    token.ConnectId = kSeat.ToString();
    token.Users = {User(kMe, "Me"), User(kRival, "Rival")};
    return {token, std::nullopt};
  }

  // The clock moves before the routines step, so a routine sees the new time in the same frame. At
  // the default 1/30 s, 30 frames are one second. OnSceneProcess is not called from here; tests of
  // the timer and of dragging call it themselves.
  void Frames(int count, double seconds = 1.0 / 30) {
    for (int i = 0; i < count; ++i) {
      frames.Advance(seconds);
      routines.Step();
    }
  }

  // Connected and in the room's first preparing round.
  void Join(RoomSnapshot room = Room(RoomState::Preparing)) {
    // The order matters: the frame lets the open and connect commands go out, and only the
    // snapshot after it makes the controller connected. As that frame runs before the snapshot, it
    // takes nothing off the time a test measures from the snapshot on.
    controller.Connect(Ticket(), kMe, "ws://127.0.0.1:1");
    Frames(1);
    net.OnChessResponseSnapshot.Dispatch(room);
  }

  // Members are destroyed in reverse order of declaration, so the controller, which holds pointers
  // to the fakes and to played, goes first. A fake declared below it would be gone while the
  // controller still points to it.
  generic::ManualRoutineClock frames;
  platform::InputState input;
  generic::RoutineRunner routines;
  features::testing::FakeRequests requests;
  FakeNetworking net;
  FakeUI ui;
  FakeScene scene;
  int played = 0;
  ChessBattleController controller;
};

TEST_F(ChessBattleControllerTest, AnEmptyAddressResetsTheMatchAndOpensNothing) {
  controller.Connect(Ticket(), kMe, "");
  // Two frames are run so that an open put off to a routine would show up in net.sent as well.
  Frames(2);
  EXPECT_TRUE(net.sent.empty());
  EXPECT_FALSE(scene.on);
  EXPECT_EQ(scene.initialized, 0);
}

TEST_F(ChessBattleControllerTest, ConnectingSendsTheSeatSecretAndTheSnapshotConnects) {
  controller.Connect(Ticket(), kMe, "ws://127.0.0.1:1");
  EXPECT_TRUE(scene.on);
  EXPECT_EQ(ui.overlay, std::optional<std::string>("Connecting"));
  // There is no server time before the first snapshot, so the clock reads the minimum value rather
  // than the local time.
  EXPECT_EQ(controller.GetTime(), DateTime::MinValue());
  Frames(1);
  // Comparing the whole list checks the order too: the address is opened first, and the seat's id
  // follows once the socket is open.
  EXPECT_EQ(net.sent, (std::vector<std::string>{"open ws://127.0.0.1:1", "connect " + kSeat.ToString()}));
  EXPECT_FALSE(controller.Connected());
  RoomSnapshot room = Room(RoomState::Preparing);
  net.OnChessResponseSnapshot.Dispatch(room);
  EXPECT_TRUE(controller.Connected());
  EXPECT_EQ(ui.coins, 10);
  EXPECT_EQ(scene.health, 100);
  EXPECT_EQ(ui.ready, "active");
  // The server's clock runs 0.23 s ahead of the snapshot, then with the real time of the frame loop,
  // which goes on while the game's time is scaled to a stop.
  EXPECT_EQ(controller.GetTime(), room.ServerTime + generic::TimeSpan::FromSeconds(0.23));
  frames.Advance(0.5, 0);
  EXPECT_EQ(controller.GetTime(), room.ServerTime + generic::TimeSpan::FromSeconds(0.73));
  // The overlay stays its 3 s in a running room, then goes.
  Frames(60);
  // 60 frames are 2 s, and with the half second advanced above still under 3 s. The next 40 bring
  // the frames alone to 3.33 s, past the limit.
  EXPECT_TRUE(ui.overlayWait);
  Frames(40);
  EXPECT_FALSE(ui.overlayWait);
}

TEST_F(ChessBattleControllerTest, ASecondMatchSubscribesNothingTwice) {
  Join();
  controller.Exit(false);
  EXPECT_FALSE(controller.Connected());
  EXPECT_FALSE(scene.on);
  Join();
  // The scene is initialized once for the controller, not once a match; the second Join reuses it
  // after Exit has switched it off.
  EXPECT_EQ(scene.initialized, 1);
  ui.log.clear();
  net.OnChessResponseRoundStart.Dispatch(PrepareRoundDTO{Room(RoomState::Preparing, 2).State, {}});
  EXPECT_TRUE(controller.ClientResults().empty());
  // One handler a message: a second subscription would count the round's actions twice.
  EXPECT_EQ(controller.RoundActions(), 0);
}

TEST_F(ChessBattleControllerTest, ASnapshotWithoutThePlayerAsksToLeave) {
  controller.Connect(Ticket(), kMe, "ws://127.0.0.1:1");
  Frames(1);
  RoomSnapshot room = Room(RoomState::Preparing);
  // Removes the own player, who is first in the list. The message names the id that was looked for
  // and then the ids the room did hold, here just the rival's.
  room.Clients.erase(room.Clients.begin());
  net.OnChessResponseSnapshot.Dispatch(room);
  EXPECT_FALSE(controller.Connected());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].Literal,
            "Could not get own client: " + kMe.ToString() + " in " + kRival.ToString());
}

TEST_F(ChessBattleControllerTest, RefusalsKeepThePlayerAndOtherErrorsLeaveWithNoConnection) {
  Join();
  net.OnChessResponseError.Dispatch(ChessErrorDTO{ChessErrorType::InvalidArguments, ""});
  net.OnChessResponseError.Dispatch(ChessErrorDTO{ChessErrorType::Forbidden, ""});
  // Both refusals pass without a message and leave the match running. The next error, of another
  // type, ends it under the general connection text.
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(controller.Connected());
  net.OnChessResponseError.Dispatch(ChessErrorDTO{ChessErrorType::NotEnoughMoney, ""});
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].TextKey, "POPUP_NO_INTERNET");
  // The match is left when the message is closed, so the test calls its OnClose as a tap would.
  ui.messages[0].OnClose();
  EXPECT_TRUE(controller.PrepareToExit());
  EXPECT_FALSE(scene.on);
}

TEST_F(ChessBattleControllerTest, OneReconnectAtATimeWithinThreeSeconds) {
  std::vector<std::string> lines;
  controller.SetMatchLog([&](std::string_view line) { lines.emplace_back(line); });
  Join();
  net.sent.clear();
  // Keeps the fake socket from opening by itself, which leaves the reconnect pending until the
  // test sets the state to open.
  net.openOnConnect = false;
  net.state = ChessNetworkingState::None;
  net.OnSocketClosed.Dispatch(1006, "gone");
  net.OnSocketDisconnected.Dispatch(1006, "gone");
  Frames(1);
  // Two loss events arrive, closed and disconnected, yet the list holds exactly one open command.
  // The first starts the reconnect, and the second finds it running and only logs that.
  EXPECT_EQ(net.sent, (std::vector<std::string>{"open ws://127.0.0.1:1"}))
      << "the second loss starts nothing";
  // With the frame before, 81 frames or 2.7 s have passed, just inside the three seconds. The
  // socket opens on the next frame, at about 2.73 s, so nothing is aborted.
  Frames(80);
  // Only the state changes and no event is dispatched: the waiting reconnect has to notice the
  // open socket by itself in the next frame.
  net.state = ChessNetworkingState::SocketOpen;
  Frames(1);
  EXPECT_EQ(net.sent.back(), "connect " + kSeat.ToString());
  EXPECT_TRUE(requests.aborted.empty());
  // A reconnect into the same phase keeps the board and asks for the watched battle again.
  EXPECT_EQ(controller.Connections(), 2);

  // The match log tells the story, and never holds the seat's secret.
  auto logged = [&](std::string_view start) {
    // Counts lines by their beginning, so a test fixes the part that matters and leaves the rest
    // of the line free to change.
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.starts_with(start); });
  };
  EXPECT_EQ(logged("Connect start: data {token: q1"), 1);
  EXPECT_EQ(logged("OnConnected: token q1, reconnected false"), 1);
  EXPECT_EQ(logged("OnSocketClosed: code 1006, error gone"), 1);
  EXPECT_EQ(logged("Already reconnecting"), 1);
  EXPECT_EQ(logged("Reconnected: "), 1);
  EXPECT_EQ(logged("OnConnected: token q1, reconnected true"), 1);
  // Searches every line, not just those of the connect, because the seat's id could slip in with
  // any logged data.
  for (const std::string& line : lines) EXPECT_EQ(line.find(kSeat.ToString()), std::string::npos) << line;
}

TEST_F(ChessBattleControllerTest, AReconnectThatTakesThreeSecondsAbortsWithTheSocketsError) {
  Join();
  net.openOnConnect = false;
  net.state = ChessNetworkingState::None;
  net.OnSocketClosed.Dispatch(1006, "gone");
  // 95 frames are about 3.17 s, past the three seconds, with the socket never open. The abort
  // carries the url of the closed socket rather than that of a request.
  Frames(95);
  ASSERT_EQ(requests.aborted.size(), 1u);
  EXPECT_EQ(requests.aborted[0].Url, "chess/socket/closed");
  // The abort raises the networking error, which leaves the match once.
  controller.Exit(false);
  net.OnSocketClosed.Dispatch(1006, "gone");
  Frames(5);
  EXPECT_EQ(requests.aborted.size(), 1u) << "no reconnect while leaving";
}

// Texts that show which key was asked for and what filled it.
class KeyTexts final : public localization::ILocalization {
 public:
  // Returns the key itself as its text, so an expectation shows which key was asked for. Only
  // SECONDS becomes a short s, to make the unit readable in the result.
  std::string Get(std::string_view key) const override { return key == "SECONDS" ? "s" : std::string(key); }
  bool HasKey(std::string_view) const override { return true; }
  std::string Language() const override { return "english"; }
  std::string Format(std::string_view key, const std::vector<std::string>& arguments) const override {
    // Appends each argument after a bar, so CHESS_ASK_SKIP_TEXT with the single argument "10 s"
    // reads CHESS_ASK_SKIP_TEXT|10 s, and a missing or additional argument would be seen.
    std::string out(key);
    for (const auto& argument : arguments) out += "|" + argument;
    return out;
  }
  std::string Join(const std::vector<std::string>& keys, std::string_view) const override {
    return keys.empty() ? "" : keys.front();
  }
};

TEST_F(ChessBattleControllerTest, TheAwayPromptCountsWholeSecondsLeft) {
  KeyTexts texts;
  controller.Localization = &texts;
  EXPECT_EQ(controller.GetSkipText(ChessBattleController::SkipWaitPeriod), "CHESS_ASK_SKIP_TEXT|10 s");
  // The seconds are cut, not rounded: 0.99 gives 0, where rounding would give 1.
  EXPECT_EQ(controller.GetSkipText(0.99), "CHESS_ASK_SKIP_TEXT|0 s");
  // The controller belongs to the fixture and outlives the local texts, so the pointer is taken
  // back before they go out of scope.
  controller.Localization = nullptr;
}

TEST_F(ChessBattleControllerTest, TheTimerTurnsTheReadyButtonUnderASecondAndShowsWholeSeconds) {
  RoomSnapshot room = Room(RoomState::Preparing, 2);
  room.ServerTime = DateTime(2026, 12, 30, 9, 0);
  room.State.StepStartTime = room.ServerTime - generic::TimeSpan::FromSeconds(10);
  // The 0.22 above five seconds offsets the 0.23 s by which the controller's clock runs ahead of
  // the snapshot: 5.22 - 0.23 leaves 4.99 s. Advancing 3.5 s then leaves 1.49 and another 0.6
  // leaves 0.89, which is below the second at which the button turns.
  room.State.NextStepTime = room.ServerTime + generic::TimeSpan::FromSeconds(5.22);
  Join(room);
  controller.OnSceneProcess();
  EXPECT_EQ(ui.timerSeconds, 4) << "4.99 s shows 4";
  EXPECT_TRUE(ui.timerShown);
  frames.Advance(3.5);
  controller.OnSceneProcess();
  EXPECT_EQ(ui.ready, "active") << "1.49 s left";
  frames.Advance(0.6);
  controller.OnSceneProcess();
  EXPECT_EQ(ui.ready, "pressed");
  EXPECT_FALSE(ui.timerShown);
  EXPECT_EQ(ui.log.back(), "hide timer 0.5");
}

TEST_F(ChessBattleControllerTest, ABuyPredictsTheMoneyAndTheFirstCardGoesOnTheField) {
  Join();
  controller.OnShopCardClick(0);
  EXPECT_EQ(net.sent.back(), "buy 0");
  // No answer has been dispatched yet, so 7 is the controller's own sum, 10 - 3. The offer is
  // emptied in the same step, ahead of the server's word.
  EXPECT_EQ(ui.coins, 7) << "the price is taken at once";
  EXPECT_FALSE(ui.shop[0].Card.has_value());
  ChessCard card;
  card.Id = 5;
  card.HeroId = 1001;
  card.Stars = 1;
  card.Price = 3;
  card.Position = FieldPos(1, 0);
  // The answer names the buyer, his money with its change, and the shop slot, then the card. It
  // puts the card on the bench at 1,0, and as the field is empty and its limit is one, the
  // controller moves the card to 2,2 on its own.
  net.OnChessResponseCardBought.Dispatch(CardBoughtDTO{{kMe, {7, -3}, 0}, card});
  EXPECT_EQ(net.sent.back(), "move 5 party 2,2");
  EXPECT_EQ(scene.cards.at(5).first, "field 2,2");
  // The move is already in the own snapshot though the server has not confirmed it, so the local
  // board runs ahead here as the money does.
  ASSERT_EQ(controller.GetOwnSnapshot()->FieldCards()->size(), 1u);
  // The second card stays on the bench; two owned one-star cards mark the next offer as a merge.
  controller.OnShopCardClick(1);
  card.Id = 6;
  net.OnChessResponseCardBought.Dispatch(CardBoughtDTO{{kMe, {4, -3}, 1}, card});
  // The last command is still the buy, which shows that no move was sent for this card: the field
  // limit of one is used up by card 5.
  EXPECT_EQ(net.sent.back(), "buy 1");
  EXPECT_EQ(scene.cards.at(6).first, "slot 1,0");
  EXPECT_EQ(ui.shop[2].WillStack, (std::pair<bool, bool>{false, true}));
  EXPECT_TRUE(scene.shaking.contains(5));
  EXPECT_FALSE(scene.shaking.at(5));
}

// Two one-star cards are owned and a third copy is bought. The server answers with card 1 at two
// stars and a list of the cards used up, here card 2, so one card must be left in both the
// snapshot and the scene.
TEST_F(ChessBattleControllerTest, TheServersMergeReplacesTheCardsItTook) {
  Join();
  ChessCard one;
  one.HeroId = 1001;
  one.Stars = 1;
  for (std::int16_t id = 1; id <= 2; ++id) {
    one.Id = id;
    one.Position = FieldPos(static_cast<std::uint8_t>(id), 0);
    net.OnChessResponseCardBought.Dispatch(CardBoughtDTO{{kMe, {10, 0}, 0}, one});
  }
  ChessCard two = one;
  two.Id = 1;
  two.Stars = 2;
  net.OnCardBoughtWithUpgrade.Dispatch(CardBouhtWithUpgradeDTO{{kMe, {1, -3}, 2}, {two, {2}}});
  const ClientSnapshot& me = *controller.GetOwnSnapshot();
  EXPECT_EQ(me.Money, 1);
  // Field and bench are counted together because the first card may have been moved to the field,
  // and the test does not depend on where the merged card ends up.
  const std::size_t cards = me.FieldCards()->size() + me.ReserveCards()->size();
  EXPECT_EQ(cards, 1u);
  EXPECT_EQ(scene.cards.size(), 1u);
  EXPECT_EQ(scene.cards.at(1).second.Stars, 2);
}

// Each click changes the own view at once and the server's message then settles it. The experience
// button goes off while its purchase is pending, and the lock set by the click gives way when the
// server reports it open.
TEST_F(ChessBattleControllerTest, ExperienceRerollAndLockAreCommandsOfTheOwnBoardOnly) {
  Join();
  controller.OnExpClick();
  EXPECT_EQ(net.sent.back(), "exp");
  EXPECT_FALSE(ui.expEnabled) << "pending";
  controller.OnRerollClick();
  EXPECT_EQ(net.sent.back(), "reroll");
  // Both prices are predicted before an answer arrives: 10 - 4 for the experience, then 6 - 2 for
  // the reroll.
  EXPECT_EQ(ui.coins, 4);
  controller.OnShopLockClick();
  EXPECT_TRUE(controller.GetOwnSnapshot()->ShopIsLocked);
  net.OnShopLockChanged.Dispatch(false);
  EXPECT_FALSE(controller.GetOwnSnapshot()->ShopIsLocked);
  ExpBoughtDTO bought{kMe, {4, -4}, {2, 2, 2, 0, 2}};
  net.OnChessResponseExpBought.Dispatch(bought);
  EXPECT_FALSE(controller.ExpPending());
  EXPECT_EQ(ui.level, 2);
  EXPECT_FALSE(ui.expEnabled) << "at the top level the button stays off whatever the money";
  // Money short: nothing is sent.
  net.CoinsChanged.Dispatch(ClientMoneyDTO{kMe, {1, 0}});
  // One coin is below the reroll's 2 and the experience's 4. The count of commands is compared, as
  // the last command alone could not tell a repeated one from none.
  const std::size_t sent = net.sent.size();
  controller.OnExpClick();
  controller.OnRerollClick();
  EXPECT_EQ(net.sent.size(), sent);
}

// The grace after leaving the sell area is counted in OnSceneProcess calls, not in time: the clock
// does not move in this test. Nine calls and then a release still sell on the tenth; with ten
// calls before the release the grace is used up.
TEST_F(ChessBattleControllerTest, ACardReleasedWithinTenFramesOffTheSellAreaIsSold) {
  Join();
  ChessCard card;
  card.Id = 3;
  card.HeroId = 1001;
  card.Price = 2;
  card.Position = FieldPos(2, 0);
  net.OnChessResponseCardBought.Dispatch(CardBoughtDTO{{kMe, {10, 0}, 0}, card});
  // Builds card 4 in place by calling a lambda at once. It has another hero, so it cannot merge
  // with card 3, and it remains for the second half once card 3 is sold.
  net.OnChessResponseCardBought.Dispatch(CardBoughtDTO{{kMe, {10, 0}, 1}, ChessCard{[] {
                                                         ChessCard other;
                                                         other.Id = 4;
                                                         other.HeroId = 1002;
                                                         return other;
                                                       }()}});
  scene.touched = 4;  // id + 1 of card 3
  Press(true);
  controller.OnSellEnter();
  controller.OnSellExit();
  for (int i = 0; i < 9; ++i) controller.OnSceneProcess();
  Press(false);
  controller.OnSceneProcess();
  EXPECT_EQ(net.sent.back(), "sell 3");
  // The card's price of 2 is added to the 10 coins before the server answers, and the card leaves
  // the scene at the same time.
  EXPECT_EQ(ui.coins, 12) << "the sale's money is predicted";
  EXPECT_FALSE(scene.cards.contains(3));
  // Past the grace a release sells nothing.
  scene.touched = 5;
  Press(true);
  controller.OnSellEnter();
  controller.OnSellExit();
  for (int i = 0; i < 10; ++i) controller.OnSceneProcess();
  Press(false);
  const std::size_t sent = net.sent.size();
  controller.OnSceneProcess();
  EXPECT_EQ(net.sent.size(), sent);
}

TEST_F(ChessBattleControllerTest, PlayersAreListedByStandingWithTheUnseatedFirst) {
  RoomSnapshot room = Room(RoomState::Preparing);
  room.Clients[1].Health = 120;
  Join(room);
  // Returns the own place together with the rows. The rival's 120 health beats the own 100, so the
  // rival is listed first and the own place is 2, counted from one.
  auto [place, rows] = controller.GetUsers();
  EXPECT_EQ(place, 2);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Title, "Rival");
  EXPECT_EQ(rows[0].Place, 1);
  EXPECT_TRUE(rows[1].Own);
  EXPECT_TRUE(rows[1].IsPlaying);
}

// The icon table's portraits by their ids, counting what it was asked.
class IconTable final : public model::IProfileHelper {
 public:
  std::shared_ptr<const model::IAvatar> AvatarInfo(const std::string& avatar, bool) const override {
    // Only lookups by avatar id are counted; the other overloads leave the counter alone. It is
    // mutable because the interface's methods are const.
    ++asked;
    auto icon = std::make_shared<model::Avatar>();
    // An unknown or blank id still yields an avatar, one with an empty icon, so the test can tell
    // a resolved blank portrait from a null pointer.
    icon->icon = avatar == "icon_7" ? "portrait_seventh" : "";
    return icon;
  }
  std::shared_ptr<const model::IAvatar> AvatarInfo(const model::Player*, bool) const override {
    return nullptr;
  }
  model::PlayerInfo PlayerProfileInfo(const model::Player*, bool) const override { return {}; }
  std::map<std::string, std::shared_ptr<const model::IAvatar>> AvatarInfos(const std::vector<std::string>&,
                                                                           bool, bool) const override {
    return {};
  }
  mutable int asked = 0;
};

TEST_F(ChessBattleControllerTest, PlayersRowsCarryTheirAvatarsResolvedOnceAMatch) {
  IconTable icons;
  controller.ProfileHelper = &icons;
  model::ChessConnectData data = Ticket();
  // Set before Connect, since the players' data comes with the ticket. The own avatar stays blank,
  // so one known and one blank id are covered together.
  data.PlayToken->Users[1].Avatar = "icon_7";
  controller.Connect(data, kMe, "ws://127.0.0.1:1");
  Frames(1);
  net.OnChessResponseSnapshot.Dispatch(Room(RoomState::Preparing));
  for (int frame = 0; frame < 3; ++frame) {
    auto [place, rows] = controller.GetUsers();
    ASSERT_EQ(rows.size(), 2u);
    for (const ChessUserData& row : rows) {
      if (row.Own) {
        ASSERT_NE(row.Avatar, nullptr) << "a blank avatar is the placeholder's, never an empty frame";
        EXPECT_EQ(row.Avatar->Icon(), "");
      } else {
        ASSERT_NE(row.Avatar, nullptr);
        EXPECT_EQ(row.Avatar->Icon(), "portrait_seventh");
      }
    }
    const std::vector<ChessWaitUserData> waiting = controller.GetWaitUsers();
    const auto rival = std::ranges::find_if(waiting, [](const auto& row) { return row.Title == "Rival"; });
    ASSERT_NE(rival, waiting.end());
    ASSERT_NE(rival->Avatar, nullptr);
    EXPECT_EQ(rival->Avatar->Icon(), "portrait_seventh");
  }
  // One lookup for each of the two players. If rows asked for themselves, the two rows of GetUsers
  // would take six over the three frames, before the waiting list is even counted. The blank
  // result has to be remembered as well, or it would be asked for again.
  EXPECT_EQ(icons.asked, 2) << "every frame's rows share the portraits resolved once, the blank one's too";
}

TEST_F(ChessBattleControllerTest, ABonusConfirmedWithoutARowSendsIdZeroAtIndexMinusOne) {
  Join();
  // The round start, the bonuses and the battle result arrive in this order, and the frames after
  // them bring up the round panel and then the bonus panel.
  net.OnChessResponseRoundStart.Dispatch(PrepareRoundDTO{Room(RoomState::Preparing, 2).State, {}});
  net.OnBonusesToChoose.Dispatch(std::vector<RoundBonus>{{RoundBonusType::BonusItem, {4, 5}}});
  net.OnChessResponseBattleResult.Dispatch(BattleRoundResultDTO{1, 2, 3, 4, 1});
  Frames(2);
  EXPECT_NE(std::find(ui.log.begin(), ui.log.end(), "round panel 2 1 10"), ui.log.end());
  EXPECT_NE(std::find(ui.log.begin(), ui.log.end(), "bonus panel"), ui.log.end());
  // Confirms the panel with no row picked, and the command then carries id 0 and index -1. The
  // server must get an answer in this case too.
  ui.bonusChosen = true;
  Frames(2);
  EXPECT_EQ(net.sent.back(), "bonus 0 -1 0");
}

TEST_F(ChessBattleControllerTest, ASnapshotWhileTheBonusPickerIsOpenShowsOnePickerAndSendsTheChoiceOnce) {
  Join();
  net.OnChessResponseRoundStart.Dispatch(PrepareRoundDTO{Room(RoomState::Preparing, 2).State, {}});
  net.OnBonusesToChoose.Dispatch(std::vector<RoundBonus>{{RoundBonusType::BonusItem, {4, 5}}});
  net.OnChessResponseBattleResult.Dispatch(BattleRoundResultDTO{1, 2, 3, 4, 1});
  Frames(2);
  ASSERT_NE(std::find(ui.log.begin(), ui.log.end(), "bonus panel"), ui.log.end());
  // A reconnect during the preparation: the server sends the whole room again.
  net.OnChessResponseSnapshot.Dispatch(Room(RoomState::Preparing, 2));
  Frames(2);
  ui.bonusChosen = true;
  Frames(3);
  // Counts the command instead of looking at the last one: a second picker started by the snapshot
  // would send the same choice again, and the last entry would look right either way.
  EXPECT_EQ(std::count(net.sent.begin(), net.sent.end(), "bonus 0 -1 0"), 1)
      << ::testing::PrintToString(net.sent);
}

// Two alliance groups of two levels each; every group reports one hero on the board.
class TwoAlliances final : public config::IBattlerBonusesConfig {
 public:
  TwoAlliances() {
    // Ids 11 and 12 make group 1, and 21 and 22 group 2. They are added in rising order, so each
    // group lists its levels from the lowest id up. Only the first pair needs its type written;
    // the others follow from it.
    for (auto [id, group] : {std::pair{11, 1}, {12, 1}, {21, 2}, {22, 2}}) {
      auto entry = std::make_shared<config::BattlerBonusEntry>();
      entry->ID = id;
      entry->Group = group;
      entry->IconID = "alliance_" + std::to_string(group);
      bonuses[id] = entry;
      groups[group].push_back(id);
    }
  }
  // An id that is not in the table gives null, which the playback test uses with bonus 99.
  std::shared_ptr<const config::BattlerBonusEntry> GetBonus(std::int32_t id) const override {
    auto found = bonuses.find(id);
    return found != bonuses.end() ? found->second : nullptr;
  }
  // Points into the map, which is not changed after construction, so the pointer stays good as
  // long as the config lives.
  const std::vector<std::int32_t>* GetBonusGroup(std::int32_t group) const override {
    auto found = groups.find(group);
    return found != groups.end() ? &found->second : nullptr;
  }
  std::vector<std::int32_t> BonusGroups() const override { return {1, 2}; }
  std::int32_t CheckPossibleGroup(std::int32_t, config::BattlerCards, config::BattlerCards,
                                  std::int32_t& progress, std::int32_t& specs,
                                  const std::unordered_set<std::int32_t>*) const override {
    // Reports progress 1 for whichever group is asked, without looking at the cards. That is why
    // both groups show up as rows even on an empty board.
    progress = 1;
    specs = 0;
    return 0;
  }

  std::map<std::int32_t, std::shared_ptr<const config::BattlerBonusEntry>> bonuses;
  std::map<std::int32_t, std::vector<std::int32_t>> groups;
};

TEST_F(ChessBattleControllerTest, AnAllianceRowsTapOpensItsGroupsLevelsUntilBack) {
  TwoAlliances alliances;
  controller.BattlerBonusesConfig = &alliances;
  Join();
  net.OnChessResponseRoundStart.Dispatch(PrepareRoundDTO{Room(RoomState::Preparing, 2).State, {}});
  ASSERT_EQ(ui.alliances.size(), 2u);
  ASSERT_TRUE(ui.onAllianceClick) << "the rows report their taps";
  // The row reports its group, not a bonus id, and the menu shows the two levels the config lists
  // for group 2.
  ui.onAllianceClick(2);
  EXPECT_TRUE(ui.allianceShown);
  EXPECT_EQ(ui.allianceGroup, 2);
  EXPECT_EQ(ui.allianceEntries, 2u);
  ui.AlliancesBackClicked.Invoke();
  EXPECT_FALSE(ui.allianceShown);
  // Opening the right panel closes the menu too.
  ui.onAllianceClick(1);
  ui.RightPanelButtonClicked.Invoke();
  EXPECT_FALSE(ui.allianceShown);
}

TEST_F(ChessBattleControllerTest, ABattlesBonusesFillBothSidesAlliancesUntilThePlaybackEnds) {
  TwoAlliances alliances;
  controller.BattlerBonusesConfig = &alliances;
  controller.PlayRound = nullptr;
  scene.bonusFrames = 60;
  Join();
  // The attacker's 12 and 11 by id, the defender's 21; a removed bonus and one the config lacks
  // are left out.
  const battle_engine::RoundResult round({std::make_shared<battle_engine::BonusResult>(
      std::vector<battle_engine::BonusData>{{12, 0, battle_engine::BonusState::Added, 2},
                                            {21, 1, battle_engine::BonusState::Added, 1},
                                            {11, 0, battle_engine::BonusState::Added, 1},
                                            {22, 1, battle_engine::BonusState::Removed, 1},
                                            {99, 0, battle_engine::BonusState::Added, 1}},
      std::vector<battle_engine::BonusDelta>{})});
  generic::Json log = generic::ParseJson(R"({"rounds":[],"decks":{"first_deck":[],"second_deck":[]}})");
  // The round is turned into its JSON form and placed in the battle log, so the test takes the
  // same path as a log received from the server.
  generic::Json::Array rounds{round.ToDict()};
  log.Set("rounds", generic::Json(std::move(rounds)));
  BattleRoundDTO battle;
  battle.RoomState = Room(RoomState::Battling, 1).State;
  battle.Btl.Base.Attacker = kMe;
  battle.Btl.Base.Defender = kRival;
  battle.Btl.Battle = log;
  battle.PairBtlClientId = kRival;
  net.OnChessResponseBattle.Dispatch(battle);
  EXPECT_TRUE(ui.battleShortcut) << "the shortcut shows while the room battles";
  // Stops at the first frame that shows the rows, as they are cleared again when the playback
  // ends. The bound of 600 frames, 20 s of game time, turns a missing row into a failure instead
  // of an endless loop.
  for (int i = 0; i < 600 && ui.battleAttackers.empty(); ++i) Frames(1);
  ASSERT_EQ(ui.battleAttackers.size(), 2u);
  EXPECT_EQ(ui.battleAttackers[0].Id, 11);
  EXPECT_EQ(ui.battleAttackers[1].Id, 12);
  EXPECT_EQ(ui.battleAttackers[1].Progress, 2);
  EXPECT_EQ(ui.battleAttackers[1].Groups.size(), 2u) << "a step for each bonus of its group";
  ASSERT_EQ(ui.battleDefenders.size(), 1u);
  EXPECT_EQ(ui.battleDefenders[0].Id, 21);

  ui.AlliancesShortcutClicked.Invoke();
  EXPECT_TRUE(ui.battleMenu);
  EXPECT_EQ(ui.battleMenuRows, (std::pair<std::size_t, std::size_t>{2, 1}));
  // A bonus of either list opens the levels of its group.
  ui.BattleAllianceClicked.Invoke(21);
  EXPECT_TRUE(ui.allianceShown);
  // The tap passed bonus id 21, unlike a tap on an alliance row, which passes a group. The
  // controller has to look up the bonus to reach its group 2.
  EXPECT_EQ(ui.allianceGroup, 2);

  for (int i = 0; i < 600 && controller.BattlePlaying(); ++i) Frames(1);
  EXPECT_FALSE(controller.BattlePlaying());
  EXPECT_TRUE(ui.battleAttackers.empty());
  EXPECT_TRUE(ui.battleDefenders.empty());
  EXPECT_FALSE(ui.battleShortcut) << "the shortcut and the menu go with the playback";
  EXPECT_FALSE(ui.battleMenu);
  // The next round must not bring the shortcut back: it belongs to the battle and not to the
  // board.
  net.OnChessResponseRoundStart.Dispatch(PrepareRoundDTO{Room(RoomState::Preparing, 2).State, {}});
  EXPECT_FALSE(ui.battleShortcut);
}

TEST_F(ChessBattleControllerTest, TheOwnBattlePlaysFromTheLogAndReportsItsEnd) {
  Join();
  BattleRoundDTO battle;
  battle.RoomState = Room(RoomState::Battling, 1).State;
  battle.Btl.Base.Attacker = kMe;
  battle.Btl.Base.Defender = kRival;
  battle.Btl.Base.Winner = ArenaWinner::Attacker;
  battle.Btl.Battle =
      generic::ParseJson(R"({"rounds":[{"contents":[]}],"decks":{"first_deck":[],"second_deck":[]}})");
  battle.PairBtlClientId = kRival;
  net.OnChessResponseBattle.Dispatch(battle);
  EXPECT_TRUE(controller.BattlePlaying());
  // 200 frames are about 6.7 s, enough for the introduction, the empty round and the result to
  // pass.
  Frames(200);
  EXPECT_FALSE(controller.BattlePlaying());
  EXPECT_NE(std::find(ui.log.begin(), ui.log.end(), "versus Me Rival"), ui.log.end());
  EXPECT_NE(std::find(ui.log.begin(), ui.log.end(), "win"), ui.log.end());
  EXPECT_EQ(ui.log.back(), "wait list");
  EXPECT_EQ(net.sent.back(), "watched 0 0");
  ASSERT_TRUE(ui.waitRows);
  // The list is given to the UI as a function, so the rows are built when it is called, here after
  // the battle has ended, and not when the list was opened.
  const auto rows = ui.waitRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Icon, ChessWaitIcon::Ready) << "the player has watched his battle";
  EXPECT_TRUE(rows[1].ShowSelection);
  EXPECT_EQ(rows[1].SelectionColor, ui.CurrentPairColor()) << "this round's opponent has the pair's colour";
  EXPECT_TRUE(rows[1].OnClick) << "a battle still running can be watched";
}

TEST_F(ChessBattleControllerTest, AClosingRoundStartWhileWatchingOpensTheResults) {
  Join(Room(RoomState::Battling));
  controller.OnSpectateUserClick(kRival.ToString());
  Frames(2);
  EXPECT_EQ(controller.CurrentId(), kRival);
  EXPECT_EQ(net.sent.back(), "spectate " + kRival.ToString());
  // The board on view is the rival's now. The closing message has to open the results from there,
  // without a return to the own board first.
  EXPECT_FALSE(ui.own);
  // The closed state arrives in the same message that starts an ordinary round, so the controller
  // must look at the state before it prepares anything.
  net.OnChessResponseRoundStart.Dispatch(PrepareRoundDTO{Room(RoomState::Closed, 5).State, {}});
  EXPECT_TRUE(ui.resultsVisible);
}

TEST_F(ChessBattleControllerTest, TheOwnPlaceIsShownOnceAndAnAdministratorsStopLeaves) {
  Join();
  net.OnResponseBaseClientResult.Dispatch(BaseClientResultDTO{kRival, 1, FinishReason::Normal});
  EXPECT_FALSE(controller.ResultShown()) << "another player's result";
  // The place in the message counts from zero and the panel's from one: place 0 is shown as
  // results 1. The two rating numbers are kept under the player's id in the order they came.
  net.OnResponseRatingClientResult.Dispatch(RatingClientResultDTO{100, 112, {kMe, 0, FinishReason::Normal}});
  EXPECT_TRUE(controller.ResultShown());
  EXPECT_EQ(ui.log.back(), "results 1");
  EXPECT_EQ(controller.ClientResults().at(kMe), (std::pair<std::int16_t, std::int16_t>{100, 112}));
  // The finish reason decides here: an own result with AdminStop brings the message of a stopped
  // game, not a second results panel.
  net.OnResponseBaseClientResult.Dispatch(BaseClientResultDTO{kMe, 0, FinishReason::AdminStop});
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().TextKey, "CHESS_GAME_STOPPED");
  EXPECT_TRUE(controller.PrepareToExit());
}

TEST_F(ChessBattleControllerTest, TheBackKeyClosesTheOpenMessageFirstThenAsksToLeave) {
  // ExitView returns whether the key was used. Without a match it returns false and the key is
  // left to others.
  EXPECT_FALSE(controller.ExitView()) << "no match";
  Join();
  EXPECT_TRUE(controller.ExitView());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].TitleKey, "CHESS_EXIT_POPUP_TITLE");
  // The second press finds the question open and closes it. This counts as used, and closing it
  // does not answer the question, so the match goes on.
  EXPECT_TRUE(controller.ExitView());
  EXPECT_TRUE(ui.messages.empty()) << "the open message was closed, nothing else";
  EXPECT_TRUE(controller.Connected());
}

// Before the match answers, the back key gives the connection up; once the server has ended the match,
// it closes the notice, and with it the match; a snapshot still on its way from a match left brings
// nothing back.
TEST_F(ChessBattleControllerTest, TheBackKeyGivesUpAConnectionAndClosesTheNoticeOfAnEndedMatch) {
  controller.Connect(Ticket(), kMe, "ws://127.0.0.1:1");
  Frames(1);
  // The connection is open but no snapshot has come. There is no match to ask about yet, so the
  // key leaves directly, and the scene goes off with no message.
  EXPECT_TRUE(controller.ExitView());
  EXPECT_TRUE(controller.PrepareToExit());
  EXPECT_FALSE(scene.on);
  EXPECT_TRUE(ui.messages.empty()) << "nothing asked";
  EXPECT_FALSE(controller.ExitView()) << "the match is gone";

  Join();
  net.OnProcessorStopped.Dispatch();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(scene.on) << "the notice stands over the board";
  EXPECT_TRUE(controller.ExitView());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(scene.on) << "closing the notice left the match";
  EXPECT_FALSE(controller.ExitView());

  // A snapshot that was on its way when the player left takes nothing back.
  Join();
  controller.Exit(true);
  // The late snapshot is a valid one that holds the player, so only the fact that the match was
  // left can make the controller ignore it.
  net.OnChessResponseSnapshot.Dispatch(Room(RoomState::Preparing));
  EXPECT_FALSE(controller.Connected());
  EXPECT_FALSE(controller.ExitView()) << "no question of a match that is gone";
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ChessBattleControllerTest, ASnapshotDuringPlaybackLeavesTheBoardAndAReconnectAsksForTheWatchedBattle) {
  Join(Room(RoomState::Battling));
  BattleRoundDTO battle;
  battle.RoomState = Room(RoomState::Battling).State;
  battle.Btl.Base.Attacker = kMe;
  battle.Btl.Base.Defender = kRival;
  battle.Btl.Battle = generic::ParseJson(
      R"({"rounds":[{"contents":[]},{"contents":[{"type":5,"source_card_id":0}]}],"decks":{"first_deck":[],"second_deck":[]}})");
  net.OnChessResponseBattle.Dispatch(battle);
  // No frame has run since the battle arrived, so the playback is certainly still under way when
  // the snapshot below comes.
  ASSERT_TRUE(controller.BattlePlaying());
  // A marker card that no snapshot knows. Rebuilding the board from the snapshot would remove it,
  // so its survival shows that only figures such as the money were taken over.
  scene.cards[42] = {"field 0,0", {}};
  RoomSnapshot room = Room(RoomState::Battling);
  room.Clients[0].Money = 33;
  net.OnChessResponseSnapshot.Dispatch(room);
  EXPECT_EQ(ui.coins, 33);
  EXPECT_TRUE(scene.cards.contains(42)) << "the board is the battle's while it plays";

  // Watching the rival, the socket drops and comes back in the same phase.
  controller.OnSpectateUserClick(kRival.ToString());
  Frames(2);
  net.state = ChessNetworkingState::None;
  net.OnSocketClosed.Dispatch(1006, "gone");
  Frames(3);
  // Cleared after the socket is back, so that the count below covers the snapshot alone and not
  // the waiting list opened earlier.
  ui.log.clear();
  net.OnChessResponseSnapshot.Dispatch(room);
  // The server is asked again for the battle being watched. The phase has not changed, so the
  // player stays with the rival instead of returning to the own board.
  EXPECT_EQ(net.sent.back(), "spectate " + kRival.ToString());
  EXPECT_EQ(std::count(ui.log.begin(), ui.log.end(), "wait list"), 0) << "the waiting list is not restarted";
}

TEST_F(ChessBattleControllerTest, WithTheShopHintOnATapOpensTheOffersHintWhoseButtonBuys) {
  Join();
  controller.OnToggleShopHintClick();
  EXPECT_TRUE(controller.ShowShopHint());
  controller.OnShopCardClick(1);
  // The open hint is known by the hero's id; 0 means that no hint is open, as checked after the
  // buy.
  EXPECT_EQ(ui.hint, 1001);
  EXPECT_NE(net.sent.back(), "buy 1") << "the tap opens the hint only";
  ASSERT_TRUE(ui.hintBuy);
  ui.hintBuy();
  EXPECT_EQ(net.sent.back(), "buy 1");
  EXPECT_EQ(ui.hint, 0);
  // Switches the hint off again, so the test leaves the setting as it found it.
  controller.OnToggleShopHintClick();
}

TEST_F(ChessBattleControllerTest, AnOpenOffersBuyButtonFollowsTheMoney) {
  RoomSnapshot room = Room(RoomState::Preparing);
  room.Clients[0].Money = 2;
  Join(room);
  controller.OnToggleShopHintClick();
  controller.OnShopCardClick(1);
  ASSERT_EQ(ui.hintSlot, 1);
  EXPECT_FALSE(ui.hintCanBuy) << "two coins do not buy an offer of three";
  ClientMoneyDTO income;
  income.ClientId = kMe;
  income.Money.Money = 7;
  // The hint is already open when the money comes, so its button has to be refreshed by the
  // message: 7 covers the price of 3, and 1 below does not.
  net.CoinsChanged.Dispatch(income);
  EXPECT_TRUE(ui.hintCanBuy) << "the income makes the open offer buyable";
  EXPECT_EQ(ui.hintPrice, 3);
  income.Money.Money = 1;
  net.CoinsChanged.Dispatch(income);
  EXPECT_FALSE(ui.hintCanBuy);
  // A hint of the shop's hint button has no buy button to follow.
  controller.OnShopHintClick(2);
  // Slot -1 marks a hint without a purchase, so later changes of the money have no button to
  // update.
  EXPECT_EQ(ui.hintSlot, -1);
  controller.OnToggleShopHintClick();
}

TEST_F(ChessBattleControllerTest, ARatingMatchShowsItsStakesWhileConnectingAndAPrivateRoomDoesNot) {
  model::ChessConnectData data = Ticket();
  data.PlayToken->Users[0].ChessScore.Points = 100;
  data.PlayToken->Users[1].ChessScore.Points = 51;
  data.PlayToken->RatingsValue = std::vector<std::int32_t>{30, 10, -10};
  controller.Connect(data, kMe, "ws://127.0.0.1:1");
  ASSERT_TRUE(ui.rating);
  EXPECT_EQ(ui.rating->Own, 100);
  // (100 + 51) / 2 is 75.5, cut to 75.
  EXPECT_EQ(ui.rating->Average, 75) << "integer average";
  EXPECT_EQ(ui.rating->Ratings, (std::vector<std::int32_t>{30, 10, -10}));
  data.PlayToken->Key = "room-7";
  // Connects again without leaving first. The stakes shown for the first ticket must go away, as a
  // token with a key is for a private room, even though it still carries ratings.
  controller.Connect(data, kMe, "ws://127.0.0.1:1");
  EXPECT_FALSE(ui.rating);
}

}  // namespace
}  // namespace orvik::features::autochess
