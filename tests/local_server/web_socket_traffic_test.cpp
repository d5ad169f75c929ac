#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "generic/time/clock.h"
#include "local_server/match/match_hub.h"
#include "local_server/match/match_server.h"
#include "platform/http/web_socket.h"

namespace orvik::local_server {
namespace {

bool Within(const std::function<bool()>& done, std::chrono::seconds bound = std::chrono::seconds(10)) {
  const auto until = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A test that waits for the match connection's traffic to settle finds what a socket's open and close
// set going handed over: the socket counts as connecting until its opened handler has run, and as live
// until its closed handler has.
TEST(WebSocketTraffic, ASocketCountsAsConnectingAndLiveUntilItsHandlersHaveRun) {
  generic::VirtualClock clock(generic::DateTime(2026, 4, 6, 12, 0));
  match::MatchHub hub(clock);
  match::MatchServer server(hub, 0);
  ASSERT_GT(server.Start(), 0);
  std::atomic<bool> opening{false}, opened{false}, closing{false}, closed{false};
  platform::WebSocket::Handlers handlers;
  handlers.opened = [&] {
    opening = true;
    while (!opened) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  handlers.closed = [&](int, std::string) {
    closing = true;
    while (!closed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  const platform::WebSocket::Traffic before = platform::WebSocket::AllTraffic();
  auto socket = std::make_unique<platform::WebSocket>(server.Address(), handlers);
  ASSERT_TRUE(Within([&] { return opening.load(); })) << "the socket opens";
  EXPECT_EQ(platform::WebSocket::AllTraffic().connecting, before.connecting + 1)
      << "counted as open while its opened handler still runs";
  opened = true;
  EXPECT_TRUE(Within([&] { return platform::WebSocket::AllTraffic().connecting == before.connecting; }));

  server.Stop();
  ASSERT_TRUE(Within([&] { return closing.load(); })) << "the socket hears the server go";
  EXPECT_EQ(platform::WebSocket::AllTraffic().live, before.live + 1)
      << "counted as closed while its closed handler still runs";
  closed = true;
  EXPECT_TRUE(Within([&] { return platform::WebSocket::AllTraffic().live == before.live; }));
  socket.reset();
}

}  // namespace
}  // namespace orvik::local_server
