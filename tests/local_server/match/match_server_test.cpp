#include "local_server/match/match_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "generic/csv/csv.h"
#include "generic/time/clock.h"
#include "model/chess/record_codec.h"
#include "web_socket_client.h"

namespace orvik::local_server::match {
namespace {

using namespace model::chess;

// A client that we did not write speaks to the match server over a real socket.
TEST(MatchServer, AForeignClientConnectsDecodesAndSurvivesSpoiledFrames) {
  const char* root = std::getenv("ORVIK_SOURCE_DIR");
  ASSERT_NE(root, nullptr) << "ORVIK_SOURCE_DIR names the checkout";
  std::filesystem::path script = std::filesystem::path(root) / "tests/local_server/match/match_client.py";

  RoundMoneyAndDmgConfigTbl table;
  table.LoadData(
      generic::CsvUtils::LoadTable(std::string("round;gold;win;add_damage;draw_damage\n1;1;1;1;1\n"), false));
  table.Process();
  SimpleMoneyGiver giver(table);
  auto content = std::make_shared<MatchContent>();
  content->heroes = {{1001, Tier::One}, {1003, Tier::Two}};
  content->money = &giver;
  content->damage = &table;

  // The clock stands still: the room waits in its first round while the script plays.
  generic::VirtualClock clock(DateTime(2026, 12, 30, 7, 0));
  MatchHub hub(clock);
  MatchServer server(hub, 0);
  int port = server.Start();
  ASSERT_GT(port, 0);
  Guid player = Guid::Parse("0a0b0c0d-0e0f-1011-1213-141516171819");
  MatchTicket ticket = hub.OpenRoom({player}, {}, 5, content).at(0);

  // Debian's interpreter, which the packages of the script are installed for.
  std::string command = "/usr/bin/python3 " + script.string() + " " + server.Address() + " " +
                        ticket.connectSecret.ToString() + " " + player.ToString();
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  server.Stop();
}

// A room of one player and seven bots behind a real server on loopback, the room's clock stepped by
// the test and the room's inputs journaled in a folder of the test's own.
class MatchServerTest : public ::testing::Test {
 protected:
  MatchServerTest() {
    std::string rows = "round;gold;win;add_damage;draw_damage\n";
    for (int round = 1; round <= 40; ++round) rows += std::to_string(round) + ";3;1;5;5\n";
    table.LoadData(generic::CsvUtils::LoadTable(rows, false));
    table.Process();
    content->heroes = {{1001, Tier::One}, {1003, Tier::Two}};
    content->money = &giver;
    content->damage = &table;
    journal = std::filesystem::temp_directory_path() / ("match-journal-" + Guid::Random().ToString());
  }
  ~MatchServerTest() override { std::filesystem::remove_all(journal); }

  void StartServer() {
    server.reset();
    hub = std::make_unique<MatchHub>(clock);
    hub->KeepJournal(journal);
    server = std::make_unique<MatchServer>(*hub, 0);
    port = server->Start();
  }
  // What a killed server leaves: nothing but what it wrote as it went.
  void KillServer() {
    server.reset();
    hub.reset();
  }

  // Reads messages, lists unfolded, until one of the type comes.
  static std::optional<ByteBuffer> Expect(testing::WebSocketClient& client, ChessResponseType wanted) {
    while (auto message = client.Receive()) {
      auto frame = ParseFrame(*message, SIZE_MAX);
      if (!frame) continue;
      std::optional<ByteBuffer> found;
      ForEachResponse(static_cast<ChessResponseType>(frame->type), frame->payload, {.maxElements = 65536},
                      [&](ChessResponseType type, ByteSpan payload) {
                        if (type == wanted && !found) found = ByteBuffer(payload.begin(), payload.end());
                      });
      if (found) return found;
    }
    return std::nullopt;
  }
  // Waits, with a bound, for the server's loop to get somewhere.
  static bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
  }

  RoundMoneyAndDmgConfigTbl table;
  SimpleMoneyGiver giver{table};
  std::shared_ptr<MatchContent> content = std::make_shared<MatchContent>();
  generic::VirtualClock clock{DateTime(2026, 12, 30, 9, 0)};
  std::filesystem::path journal;
  std::unique_ptr<MatchHub> hub;
  std::unique_ptr<MatchServer> server;
  int port = 0;
  Guid player = Guid::Parse("0a0b0c0d-0e0f-1011-1213-141516171819");
};

TEST_F(MatchServerTest, AServerKilledMidMatchResumesWhatItsPlayersWereTold) {
  StartServer();
  MatchTicket ticket = hub->OpenRoom({player}, {}, 5, content).at(0);
  CardBoughtDTO bought;
  {
    testing::WebSocketClient client(port);
    ASSERT_TRUE(client.Open());
    client.Send(EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.connectSecret)));
    ASSERT_TRUE(Expect(client, ChessResponseType::Snapshot));
    client.Send(EncodeFrame(ChessClientCommandType::BuyCard, BuyCardPayload(0)));
    auto answer = Expect(client, ChessResponseType::CardBought);
    ASSERT_TRUE(answer) << "the purchase is acknowledged";
    bought = Unpack<CardBoughtDTO>(*answer);
  }
  // Rounds go by, the bots buying and fighting, until the server is killed.
  clock.Advance(TimeSpan::FromMinutes(4));
  ASSERT_TRUE(WaitFor([&] { return hub->Snapshot(ticket.roomId)->State.Round >= 4; }));
  const RoomSnapshot before = *hub->Snapshot(ticket.roomId);
  KillServer();

  // Down for ten minutes; the room opens again from its seed, as the game server reopens a lost one.
  clock.Advance(TimeSpan::FromMinutes(10));
  StartServer();
  EXPECT_TRUE(hub->OpenRoom({player}, {}, 6, content, true).empty()) << "a room never journaled stays shut";
  std::vector<MatchTicket> again = hub->OpenRoom({player}, {}, 5, content, true);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].roomId, ticket.roomId);
  testing::WebSocketClient client(port);
  ASSERT_TRUE(client.Open());
  EXPECT_FALSE(
      client.Send(EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(ticket.connectSecret))) &&
      Expect(client, ChessResponseType::Snapshot))
      << "the old secret is not a seat's any more";
  testing::WebSocketClient seated(port);
  seated.Send(EncodeFrame(ChessClientCommandType::Connect, ConnectPayload(again[0].connectSecret)));
  auto answer = Expect(seated, ChessResponseType::Snapshot);
  ASSERT_TRUE(answer);
  const RoomSnapshot after = Unpack<RoomSnapshot>(*answer);
  // The same match where it stood, not a new one at round 0.
  EXPECT_EQ(after.State.Round, before.State.Round);
  EXPECT_EQ(after.State.State, before.State.State);
  EXPECT_GT(after.State.NextStepTime, clock.UtcNow()) << "the step under way keeps its time left";
  ASSERT_EQ(after.Clients.size(), before.Clients.size());
  for (std::size_t i = 0; i < after.Clients.size(); ++i) {
    const ClientSnapshot& was = before.Clients[i];
    const ClientSnapshot& is = after.Clients[i];
    EXPECT_EQ(is.Id, was.Id);
    EXPECT_EQ(is.Health, was.Health);
    EXPECT_EQ(is.Money, was.Money);
    EXPECT_EQ(is.Position, was.Position) << "places given stand";
    ASSERT_TRUE(is.Cards && was.Cards);
    EXPECT_EQ(is.Cards->Field.size() + is.Cards->Reserve.size(),
              was.Cards->Field.size() + was.Cards->Reserve.size());
    if (is.Id != player) continue;
    bool kept = false;
    for (const auto* cards : {&is.Cards->Field, &is.Cards->Reserve})
      for (const ChessCard& card : *cards) kept = kept || card.Id == bought.Card->Id;
    EXPECT_TRUE(kept) << "the acknowledged purchase is the player's still";
  }
}

}  // namespace
}  // namespace orvik::local_server::match
