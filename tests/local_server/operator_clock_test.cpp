// The operator's clock, tried as an outside suite would: the server program running, its operator
// moves its clock across a day's end; without the token, or backward, it does not move.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "generic/json/json.h"
#include "generic/time/clock.h"
#include "generic/time/date_time.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/load/load_players.h"
#include "local_server/server/local_server.h"

namespace orvik::local_server {
namespace {

using generic::DateTime;
using generic::TimeSpan;

// The status stays 0 when the connection fails or the reply doesn't begin as HTTP/1.1, so a failed
// exchange can't pass for any status the tests expect.
struct Answer {
  int status = 0;
  std::string body;
};

// One request on a connection of its own, as any HTTP client sends it.
Answer Exchange(int port, const std::string& method, const std::string& path, const std::string& headers,
                const std::string& body) {
  Answer answer;
  const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(static_cast<std::uint16_t>(port));
  server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Ten seconds bounds each receive, not the whole exchange. A server that goes silent makes recv
  // return -1, which ends the loop below instead of hanging the test.
  const timeval limit{10, 0};
  ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  if (::connect(sock, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0) {
    // The caller's headers are pasted in as they are, so each must bring its own line ending.
    // "Connection: close" matters to the reading below, which goes on until the server closes its
    // side.
    const std::string request =
        method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headers +
        "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
        body;
    ::send(sock, request.data(), request.size(), MSG_NOSIGNAL);
    std::string reply;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(sock, buffer, sizeof buffer, 0)) > 0;)
      reply.append(buffer, static_cast<std::size_t>(n));
    // "HTTP/1.1 " is nine characters long, so the three digits of the code start at index 9:
    // "HTTP/1.1 403 ..." gives 403. With position 0, rfind matches at the start of the reply only.
    if (reply.rfind("HTTP/1.1 ", 0) == 0) answer.status = std::stoi(reply.substr(9, 3));
    if (const auto at = reply.find("\r\n\r\n"); at != std::string::npos) answer.body = reply.substr(at + 4);
  }
  ::close(sock);
  return answer;
}

// The server's time, as its public time route tells it.
std::optional<DateTime> ServerTime(int port) {
  const Answer answer = Exchange(port, "GET", "/api/time", "", "");
  if (answer.status != 200) return std::nullopt;
  const generic::Json reply = generic::ParseJson(answer.body);
  const std::string* text = reply["time"].IfString();
  return text != nullptr ? DateTime::TryParse(*text) : std::nullopt;
}

// An empty token leaves the header out altogether rather than sending it with no value, which is
// how the "no token" case is made.
Answer Move(int port, const std::string& token, const std::string& body) {
  return Exchange(port, "POST", "/api/operator/clock",
                  token.empty() ? "" : "X-Operator-Token: " + token + "\r\n", body);
}

TEST(OperatorClock, TheOperatorMovesTheRunningProgramsClockAcrossADaysEndAndNobodyElseMovesIt) {
  const auto program = load::FindServerProgram();
  ASSERT_TRUE(std::filesystem::exists(program)) << program;
  const auto root =
      std::filesystem::temp_directory_path() / ("gloomdelver-operator-clock-" + std::to_string(::getpid()));
  // A process id can come round again, so a folder left by an earlier run is cleared before the
  // server opens its data there.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  load::ServerProcess server;
  const int port = server.Start(
      program, {"--data", (root / "data").string()},
      {"GLOOMDELVER_APP_TOKEN=clock-app", "GLOOMDELVER_OPERATOR_TOKEN=clock-operator"}, root / "server.log");
  ASSERT_GT(port, 0) << load::ReadFileText(root / "server.log");
  const std::optional<DateTime> before = ServerTime(port);
  ASSERT_TRUE(before);

  // The 403 rows carry a well-formed step of one day, so only the token can be what refuses them.
  // The 400 rows carry the right token, so only the body can. The wrong token differs from the
  // right one in the case of its last letter alone.
  struct Refused {
    const char* what;
    std::string token;
    std::string body;
    int status;
  };
  for (const Refused& refused : {
           Refused{"no token", "", R"({"forward_seconds": 86400})", 403},
           Refused{"a wrong token", "clock-operatoR", R"({"forward_seconds": 86400})", 403},
           Refused{"the application's token", "clock-app", R"({"forward_seconds": 86400})", 403},
           Refused{"backward", "clock-operator", R"({"forward_seconds": -86400})", 400},
           Refused{"not whole seconds", "clock-operator", R"({"forward_seconds": 1.5})", 400},
           Refused{"as text", "clock-operator", R"({"forward_seconds": "86400"})", 400},
           Refused{"past a year", "clock-operator", R"({"forward_seconds": 9223372036854775807})", 400},
           Refused{"nothing", "clock-operator", R"({})", 400},
       }) {
    EXPECT_EQ(Move(port, refused.token, refused.body).status, refused.status) << refused.what;
  }
  const std::optional<DateTime> still = ServerTime(port);
  ASSERT_TRUE(still);
  // The clock runs on between the two readings, so they are not compared for equality. A day let
  // through by one of the rows would show as 86400 seconds, far over the minute allowed.
  EXPECT_LT(*still - *before, TimeSpan::FromMinutes(1)) << "a refused move moved the clock";

  // To a second past the next day's end.
  const TimeSpan toMidnight = before->Date().AddDays(1) - *still;
  // The division drops the fraction of a second, and the one added carries the step over midnight.
  // With 3600.4 seconds left it gives 3601, which lands 0.6 seconds into the next day.
  const std::int64_t seconds = toMidnight.Ticks() / TimeSpan::TicksPerSecond + 1;
  const Answer moved =
      Move(port, "clock-operator", R"({"forward_seconds": )" + std::to_string(seconds) + "}");
  ASSERT_EQ(moved.status, 200) << moved.body;
  const std::optional<DateTime> after = ServerTime(port);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->Date(), before->Date().AddDays(1)) << "the next day on the server";
  // At least, not exactly: the time the requests themselves took is added to the step.
  EXPECT_GE(*after - *still, TimeSpan::FromSeconds(static_cast<double>(seconds)));
  // The server is stopped before its data folder is removed from under it.
  server.Kill();
  std::filesystem::remove_all(root);
}

// Year after year the clock went on until the calendar ran out, after which every request failed
// until a restart. A step that would take it past what it holds, with room left for the ends of
// weeks and seasons counted from it, is refused and moves nothing, and the server answers on.
TEST(OperatorClock, AStepPastTheCalendarsEndIsRefusedAndTheServerAnswersOn) {
  const auto program = load::FindServerProgram();
  ASSERT_TRUE(std::filesystem::exists(program)) << program;
  const auto root = std::filesystem::temp_directory_path() /
                    ("gloomdelver-operator-clock-end-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  load::ServerProcess server;
  const int port = server.Start(program, {"--data", (root / "data").string()},
                                {"GLOOMDELVER_OPERATOR_TOKEN=clock-operator"}, root / "server.log");
  ASSERT_GT(port, 0) << load::ReadFileText(root / "server.log");
  // 366 days, 31622400 seconds, is a step the server still accepts, so the refusal that ends the
  // loop comes from where the clock stands and not from the step's length.
  const std::string aYear = R"({"forward_seconds": )" + std::to_string(366 * 24 * 3600) + "}";
  Answer last;
  // Counts accepted steps only, while the loop leaves the first answer other than 200 in `last`.
  // The bound of 9000 ends a run that is never refused. From 2027, for instance, reaching 9900
  // takes about 7860 steps of 366 days, between the 7000 asked for below and that bound.
  int steps = 0;
  while (steps < 9000 && (last = Move(port, "clock-operator", aYear)).status == 200) ++steps;
  EXPECT_EQ(last.status, 400) << last.body;
  EXPECT_GT(steps, 7000) << "thousands of years are there to cross";
  const std::optional<DateTime> at = ServerTime(port);
  ASSERT_TRUE(at) << "the server answers on";
  EXPECT_GT(at->Year(), 9900);
  EXPECT_EQ(Move(port, "clock-operator", aYear).status, 400);
  const std::optional<DateTime> still = ServerTime(port);
  ASSERT_TRUE(still);
  EXPECT_LT(*still - *at, TimeSpan::FromMinutes(1)) << "a refused step moved the clock";
  // The refusals leave no lasting state behind: a shorter step from the same place is still taken.
  EXPECT_EQ(Move(port, "clock-operator", R"({"forward_seconds": 60})").status, 200) << "a minute is room";
  EXPECT_TRUE(ServerTime(port));
  server.Kill();
  std::filesystem::remove_all(root);
}

// A server given a clock of its caller's, as every in-process test is, or given no operator's token,
// offers no operator's clock.
TEST(OperatorClock, AServerWithAGivenClockOrNoOperatorOffersNone) {
  // The first pass gives both a clock and a token, so the given clock alone must keep the route
  // away. The second gives neither, and the request still sends a token.
  for (const bool givenClock : {true, false}) {
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("gloomdelver-operator-clock-" + std::to_string(::getpid()) + (givenClock ? "-given" : "-none"));
    std::filesystem::remove_all(folder);
    // Declared outside the server's scope because the settings keep a pointer to it. The hour
    // asked for below would bring it exactly to midnight, so a move would change its date too.
    generic::VirtualClock clock(DateTime(2027, 1, 4, 23, 0));
    ServerSettings settings;
    settings.dataFolder = folder;
    if (givenClock) {
      settings.clock = &clock;
      settings.operatorToken = "clock-operator";
    }
    // Built anew in each pass, since the server takes the table over by move.
    RouteTable routes;
    backend::InstallBackend(routes);
    {
      // The inner scope destroys the server before the clock is checked and the folder removed.
      LocalServer server(settings, std::move(routes));
      const int port = server.Start();
      // 404 rather than the 403 of a refused token: the route isn't there at all.
      EXPECT_EQ(Move(port, "clock-operator", R"({"forward_seconds": 3600})").status, 404) << givenClock;
    }
    EXPECT_EQ(clock.UtcNow(), DateTime(2027, 1, 4, 23, 0));
    std::filesystem::remove_all(folder);
  }
}

}  // namespace
}  // namespace orvik::local_server
