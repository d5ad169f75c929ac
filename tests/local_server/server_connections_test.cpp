// The server answers a client whose frame loop lags: a connection opened in one frame and written to
// several seconds later still gets its reply.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "generic/json/json.h"
#include "local_server/server/local_server.h"
#include "platform/http/http_client.h"

namespace orvik::local_server {
namespace {

TEST(LocalServerConnections, ARequestSentLongAfterTheConnectionOpenedIsAnswered) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("gloomdelver-connections-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  ServerSettings settings;
  settings.dataFolder = folder;
  RouteTable routes;
  routes.Add("GET", "/ping", [](const ServerRequest&, RouteContext&) {
    generic::Json body = generic::Json::MakeObject();
    body.Set("pong", generic::Json(true));
    return ServerResponse::Json(body);
  });
  LocalServer server(settings, std::move(routes));
  const int port = server.Start();

  const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  // Longer than a connection was once given to send its request: the client's frame was stalled.
  std::this_thread::sleep_for(std::chrono::milliseconds(6500));
  const std::string request = "GET /ping HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  ASSERT_EQ(::send(sock, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));

  std::string reply;
  char buffer[4096];
  for (ssize_t n; (n = ::recv(sock, buffer, sizeof buffer, 0)) > 0;)
    reply.append(buffer, static_cast<std::size_t>(n));
  ::close(sock);
  server.Stop();
  std::filesystem::remove_all(folder);

  EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
  EXPECT_NE(reply.find(R"({"pong":true})"), std::string::npos) << reply;
}

// The game's client moves its transfers on once a frame: many connections opened in one frame, whose
// requests go out only after a long one, are all answered.
TEST(LocalServerConnections, ManyConnectionsOpenedBeforeALongFrameAreAllAnswered) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("gloomdelver-frames-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  ServerSettings settings;
  settings.dataFolder = folder;
  RouteTable routes;
  routes.Add("GET", "/file/(\\d+)", [](const ServerRequest& request, RouteContext&) {
    ServerResponse response;
    response.contentType = "text/plain";
    response.body = "file " + request.matches[0];
    return response;
  });
  LocalServer server(settings, std::move(routes));
  server.Start();

  platform::HttpClient http;
  platform::HostSettings wide;
  wide.maxConnections = 24;
  http.SetHostSettings("*", wide);
  std::vector<std::shared_ptr<platform::HttpTransfer>> transfers;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 24; ++i) {
      platform::HttpRequest request;
      request.url = server.BaseUrl() + "/file/" + std::to_string(round * 100 + i);
      transfers.push_back(http.Send(std::move(request)));
    }
    http.Poll();  // the connections open
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    ASSERT_TRUE(http.PumpUntil(
        [&] {
          for (const auto& t : transfers)
            if (!t->IsDone()) return false;
          return true;
        },
        std::chrono::seconds(60)));
  }
  int failed = 0;
  for (const auto& t : transfers) {
    if (t->Result().Succeeded()) continue;
    ++failed;
    ADD_FAILURE() << t->Request().url << ": " << t->Result().error;
  }
  EXPECT_EQ(failed, 0);
  server.Stop();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace orvik::local_server
