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

#include "generic/json/json.h"
#include "local_server/server/local_server.h"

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

}  // namespace
}  // namespace orvik::local_server
