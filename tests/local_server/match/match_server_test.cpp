#include "local_server/match/match_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "generic/csv/csv.h"
#include "generic/time/clock.h"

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

}  // namespace
}  // namespace orvik::local_server::match
