// The server program with a few hundred players at once, killed outright twice and started again on
// the same data folder: no reply of 500 or more, and nothing the server acknowledged is lost. Each
// player sends again the numbered request that a kill took with it, as the game does, and after every
// restart sends its last acknowledged write again under its number, which must bring the same reply,
// then checks that its gold, its heroes' levels, its chat lines and its letters are all there, the
// gold exactly (a request applied twice shows as much as one lost). Every fourth player plays an
// autochess match on the match server's socket meanwhile, buying and putting cards on the board in
// each preparation, and after every restart takes up its seat again through its queue token: the
// match must be the same room, no round behind what it had told, with every purchase it acknowledged
// and every card put on the board still there and the places it told standing; a match that ends
// must keep the place and rating it told in the player's history. The server's rounds are cut to a
// fraction of a second, so that matches begun before a kill end after it within the soak, and the
// last phase lasts until one of them has. At the end the store passes SQLite's integrity check and
// the program stops cleanly. It counts what happened, never how fast: each of the three phases lasts
// its share of GLOOMDELVER_SOAK_SECONDS (36 s in all by default) and until every player has gone once
// more through its whole sequence; GLOOMDELVER_SOAK_PLAYERS sets the players (200). Every wait ends
// within the soak's own time, inside CTest's 300 s, and a stall says what it waited for and where the
// players behind stand.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "local_server/load/load_players.h"
#include "local_server/server/database.h"
#include "model/chess/chess_rules.h"

namespace orvik::local_server::testing {
namespace {

using namespace load;

int EnvCount(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

// The soak's own time, which ends within CTest's 300 s: the phases take theirs, and every wait for the
// players or the server takes what is left of it, so that a stall fails the soak with a message where
// it stalled rather than being cut off by CTest with none. Once one wait has stalled, the later ones
// are not waited for; each says so.
class SoakTime {
 public:
  // Time for the stop, the store's checks and the report after the last wait.
  static constexpr std::chrono::seconds Closing{30};

  explicit SoakTime(Clock::duration limit) : _start(Clock::now()), _end(_start + limit - Closing) {}
  // The waits' share for the default soak of 36 s, a longer one given as much more.
  static Clock::duration For(int seconds) {
    return std::chrono::seconds(270) + std::chrono::seconds(std::max(0, seconds - 36));
  }

  Clock::duration Left() const { return std::max(Clock::duration::zero(), _end - Clock::now()); }
  bool Stalled() const { return !_stalled.empty(); }

  // Waits, as long as it must but no longer than the soak's time, until `done` holds. A stall names
  // `what` was waited for, the seconds it took, and what `behind` tells of what did not come.
  template <class Done, class Behind>
  ::testing::AssertionResult Await(const std::string& what, Done done, Behind behind) {
    if (!_stalled.empty())
      return ::testing::AssertionFailure()
             << what << ": not waited for, the soak's time ran out waiting for " << _stalled;
    const auto from = Clock::now();
    while (!done()) {
      if (Clock::now() >= _end) {
        _stalled = what;
        return ::testing::AssertionFailure()
               << what << ": stalled for " << Seconds(Clock::now() - from) << " s, at "
               << Seconds(Clock::now() - _start) << " s of the soak; " << behind();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ::testing::AssertionSuccess();
  }

 private:
  static long long Seconds(Clock::duration span) {
    return std::chrono::duration_cast<std::chrono::seconds>(span).count();
  }
  Clock::time_point _start, _end;
  std::string _stalled;
};

// The players that `lagging` finds behind: how many, and where the first few stand.
template <class Lagging>
std::string Behind(const std::vector<std::unique_ptr<Player>>& players, Lagging lagging) {
  std::string first;
  std::size_t count = 0;
  for (const auto& player : players) {
    if (!lagging(*player)) continue;
    if (++count <= 5) first += (count > 1 ? "; " : "") + player->Where();
  }
  return std::to_string(count) + " of " + std::to_string(players.size()) + " players behind" +
         (count > 0 ? ": " + first + (count > 5 ? "; ..." : "") : std::string());
}

TEST(SoakTime, AStalledWaitEndsWithinTheSoaksTimeAndSaysWhatItWaitedFor) {
  // A soak of a second and a half has half a second to wait in after its closing's share.
  SoakTime time(SoakTime::Closing + std::chrono::milliseconds(500));
  int polls = 0;
  EXPECT_TRUE(time.Await("a first round", [&] { return ++polls >= 3; }, [] { return std::string(); }));
  const auto from = Clock::now();
  const ::testing::AssertionResult stalled = time.Await(
      "every player plays its sequence", [] { return false; }, [] { return std::string("7 behind"); });
  const auto took = Clock::now() - from;
  EXPECT_FALSE(stalled);
  EXPECT_LT(took, std::chrono::seconds(5)) << "the wait ends with the soak's time";
  const std::string told = stalled.message();
  EXPECT_NE(told.find("every player plays its sequence: stalled for"), std::string::npos) << told;
  EXPECT_NE(told.find("7 behind"), std::string::npos) << told;
  // What follows is not waited for, and says why.
  const ::testing::AssertionResult after =
      time.Await("a last check", [] { return false; }, [] { return std::string(); });
  EXPECT_FALSE(after);
  EXPECT_NE(std::string(after.message()).find("ran out waiting for every player plays its sequence"),
            std::string::npos)
      << after.message();
  EXPECT_TRUE(time.Stalled());
  EXPECT_EQ(time.Left(), Clock::duration::zero());
}

TEST(ServerSoak, PlayersKeepEverythingAcknowledgedAcrossTwoKills) {
  const int seconds = EnvCount("GLOOMDELVER_SOAK_SECONDS", 36);
  const int count = EnvCount("GLOOMDELVER_SOAK_PLAYERS", 200);
  const auto program = FindServerProgram();
  ASSERT_TRUE(std::filesystem::exists(program)) << program;
  const auto root =
      std::filesystem::temp_directory_path() / ("gloomdelver-soak-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  const auto log = root / "server.log";
  const std::vector<std::string> arguments{"--match-port", "0", "--data", (root / "data").string()};
  // Rounds of a fraction of a second, the operator's setting, so that matches end within the soak and
  // across its kills: a match of the default 55 s rounds would not leave its first rounds.
  const std::vector<std::string> environment{"GLOOMDELVER_APP_TOKEN=soak-app-token",
                                             "GLOOMDELVER_MATCH_PREPARE_SECONDS=0.5",
                                             "GLOOMDELVER_MATCH_BATTLE_SECONDS=0.3"};

  SoakTime time(SoakTime::For(seconds));
  auto startWait = [&] {
    return std::min(std::chrono::seconds(120), std::chrono::duration_cast<std::chrono::seconds>(time.Left()));
  };
  ServerProcess server;
  const int port = server.Start(program, arguments, environment, log, startWait());
  ASSERT_GT(port, 0) << ReadFileText(log);

  World world("soak-app-token", count, FindTables(program));
  world.matchPort = server.MatchPort();
  ASSERT_GT(world.matchPort.load(), 0) << ReadFileText(log);
  std::vector<std::unique_ptr<MatchSeatPlayer>> seats;
  std::vector<std::unique_ptr<Player>> players;
  std::vector<Client*> clients;
  for (int i = 0; i < count; ++i) {
    // Every fourth takes a seat in autochess matches too; half of those say they are ready once they
    // have acted, so that the kills come in preparations and in battles.
    MatchSeatPlayer* seat = nullptr;
    if (i % 4 == 0) {
      seats.push_back(std::make_unique<MatchSeatPlayer>(world.matchPort, i % 8 == 0));
      seat = seats.back().get();
    }
    players.push_back(std::make_unique<Player>(world, i, true, seat));
    clients.push_back(players.back().get());
  }
  std::atomic<bool> matchesStop{false};
  std::vector<std::thread> matches;
  for (auto& seat : seats)
    matches.emplace_back([&matchesStop, seat = seat.get()] { seat->Run(matchesStop); });
  DriveOptions options;
  options.threads = 2;
  options.lostIsError = false;
  Driver driver(port, options);
  Stats stats;
  // The players wait once signed in, while those with a seat are raised to where the game opens
  // autochess to them, as the progress its reports cannot reach in the soak's time.
  world.hold = true;
  std::thread drive([&] { stats = driver.Drive(clients, std::nullopt, nullptr); });
  if (time.Await(
          "every player signed in", [&] { return world.signedIn.load() >= count; },
          [&] {
            return std::to_string(world.signedIn.load()) + " of " + std::to_string(count) + " signed in";
          })) {
    Database db(root / "data" / "server.sqlite");
    for (int i = 0; i < count; i += 4) {
      db.Prepare(
            "UPDATE game_progress SET max_reached_level = MAX(max_reached_level, ?) WHERE account_uid = ?")
          .Bind(1, model::chess::ChessConstants::LobbyLevel)
          .Bind(2, players[static_cast<std::size_t>(i)]->Account())
          .Run();
    }
  }
  world.hold = false;

  auto acknowledged = [&] {
    std::int64_t sum = 0;
    for (const auto& player : players) sum += player->Acknowledged();
    return sum;
  };
  // Every player has checked its state since the latest restart.
  auto allChecked = [&](std::int64_t rounds) {
    const std::string what = rounds < 3
                                 ? "every player checking its state after restart " + std::to_string(rounds)
                                 : std::string("every player's last check of its state");
    return time.Await(
        what,
        [&] {
          for (const auto& player : players)
            if (player->Checks() < rounds) return false;
          return true;
        },
        [&] { return Behind(players, [&](const Player& player) { return player.Checks() < rounds; }); });
  };

  // A phase lasts its share of the time and until every player has gone through its whole sequence
  // once more, so that what is checked does not hang on the server's speed.
  std::int64_t cycles = 0;
  auto playPhase = [&](int share) {
    std::this_thread::sleep_for(std::chrono::seconds(share));
    cycles += 1;
    const ::testing::AssertionResult played = time.Await(
        "every player playing its sequence in phase " + std::to_string(cycles),
        [&] {
          for (const auto& player : players)
            if (player->Cycles() < cycles) return false;
          return true;
        },
        [&] { return Behind(players, [&](const Player& player) { return player.Cycles() < cycles; }); });
    EXPECT_TRUE(played);
  };
  std::int64_t before = 0;
  bool running = true;
  for (int kill = 1; kill <= 2 && running; ++kill) {
    playPhase(seconds / 3);
    // The kill comes while the players are sending: the server dies under their requests.
    server.Kill();
    world.matchPort = 0;
    const std::int64_t phase = acknowledged() - before;
    EXPECT_GT(phase, 0) << "writes acknowledged before kill " << kill;
    before += phase;
    server.SkipLog(log);
    const int again = server.Start(program, arguments, environment, log, startWait());
    if (again <= 0) {
      ADD_FAILURE() << "the server did not start again after kill " << kill << ":\n" << ReadFileText(log);
      running = false;
      break;
    }
    driver.SetPort(again);
    world.matchPort = server.MatchPort();
    world.Restarted();
    EXPECT_TRUE(allChecked(kill));
  }
  if (running) {
    playPhase(seconds - 2 * (seconds / 3));
    EXPECT_GT(acknowledged() - before, 0) << "writes acknowledged after the last restart";
    // Until a match that a kill went through has ended and its place and rating were found as it told
    // them: a loaded machine plays the rounds more slowly.
    const ::testing::AssertionResult ended = time.Await(
        "a match killed midway ending with its place and rating",
        [&] {
          for (const auto& player : players)
            if (player->ResultsAcrossKill() > 0) return true;
          return false;
        },
        [&] {
          std::int64_t resumed = 0, over = 0, rounds = 0, results = 0;
          for (const auto& seat : seats) {
            resumed += seat->Resumed() ? 1 : 0;
            over += seat->Over() ? 1 : 0;
            rounds += seat->Rounds();
          }
          for (const auto& player : players) results += player->ResultsChecked();
          return std::to_string(seats.size()) + " seats, " + std::to_string(resumed) +
                 " in a match a restart opened again, " + std::to_string(over) + " told their match's end, " +
                 std::to_string(rounds) + " rounds played, " + std::to_string(results) +
                 " results found in the history, none across a kill";
        });
    EXPECT_TRUE(ended);
    // A last check of everyone's state, with no kill before it.
    world.Restarted();
    EXPECT_TRUE(allChecked(3));
  }
  // A server that stalled or did not come back is killed first: the players' requests in flight then
  // fail at once, and the players stop within the soak's time.
  const bool whole = running && !time.Stalled();
  if (!whole) server.Kill();
  driver.Stop();
  drive.join();
  matchesStop = true;
  for (auto& thread : matches) thread.join();
  if (!whole) {
    ADD_FAILURE() << "the soak stopped short; the server's log is kept in " << log;
    return;
  }
  // A clean stop, which in a sanitized build also finds no leak.
  EXPECT_EQ(server.Stop(), 0) << ReadFileText(log).substr(0, 4000);

  EXPECT_EQ(stats.serverErrors, 0);
  EXPECT_EQ(stats.Errors(), 0);
  for (const auto& text : stats.errorTexts) ADD_FAILURE() << text;
  // The kills took requests with them, and those were sent again.
  EXPECT_GT(stats.lost, 0);
  std::int64_t lines = 0, letters = 0;
  {
    Database db(root / "data" / "server.sqlite");
    auto check = db.Prepare("PRAGMA integrity_check");
    ASSERT_TRUE(check.Step());
    EXPECT_EQ(check.Text(0), "ok");
    // What the players were told was kept is in the store, read apart from the server.
    for (const auto& player : players) {
      for (const auto& uid : player->Lines()) {
        auto line = db.Prepare("SELECT 1 FROM chat_messages WHERE uid = ? AND account_uid = ?");
        line.Bind(1, uid).Bind(2, player->Account());
        EXPECT_TRUE(line.Step()) << uid;
        ++lines;
      }
      for (const auto& id : player->Letters()) {
        auto letter = db.Prepare("SELECT 1 FROM world_letters WHERE id = ?");
        letter.Bind(1, id);
        EXPECT_TRUE(letter.Step()) << id;
        ++letters;
      }
    }
  }
  EXPECT_GT(lines, 0);
  EXPECT_GT(letters, 0);
  std::int64_t matchChecks = 0, results = 0, resultsAcrossKill = 0;
  for (const auto& player : players) {
    matchChecks += player->MatchChecks();
    results += player->ResultsChecked();
    resultsAcrossKill += player->ResultsAcrossKill();
  }
  EXPECT_GT(matchChecks, 0) << "matches found standing after a restart";
  std::int64_t purchases = 0, moves = 0, rounds = 0, resumes = 0, restored = 0, places = 0;
  for (const auto& seat : seats) {
    purchases += seat->Purchases();
    moves += seat->Moves();
    rounds += seat->Rounds();
    resumes += seat->Resumes();
    restored += seat->Restored();
    places += seat->PlacesChecked();
    for (const auto& fault : seat->Faults()) ADD_FAILURE() << "match: " << fault;
  }
  EXPECT_GT(purchases, 0) << "cards bought in the matches";
  EXPECT_GT(moves, 0) << "cards put on the board";
  EXPECT_GT(restored, 0) << "seats taken up again after a restart and found as the match had told";
  EXPECT_GT(resultsAcrossKill, 0) << "matches killed midway that ended with the place and rating they told";
  std::printf(
      "soak: %d players, %lld writes acknowledged, %lld chat lines, %lld letters, %lld match checks, %lld "
      "requests sent again; matches: %lld cards bought, %lld put on the board, %lld rounds, %lld seats "
      "taken up again (%lld after a restart), %lld places checked, %lld ended with their place and rating "
      "(%lld across a kill)\n",
      count, static_cast<long long>(acknowledged()), static_cast<long long>(lines),
      static_cast<long long>(letters), static_cast<long long>(matchChecks),
      static_cast<long long>(stats.lost), static_cast<long long>(purchases), static_cast<long long>(moves),
      static_cast<long long>(rounds), static_cast<long long>(resumes), static_cast<long long>(restored),
      static_cast<long long>(places), static_cast<long long>(results),
      static_cast<long long>(resultsAcrossKill));
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace orvik::local_server::testing
