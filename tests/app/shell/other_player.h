#pragma once
// Another player of the same server, signed in with a session of his own beside a running game: he
// calls the server's routes as his own game would, over HTTP, while the game under test plays.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>

#include "app/shell/game_runtime.h"
#include "app/support/headless_game.h"
#include "generic/json/json.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/server/database.h"
#include "local_server/server/local_server.h"
#include "local_server/server/route_table.h"
#include "platform/http/http_client.h"
#include "platform/storage/gzip.h"

namespace orvik::app::testing {

class OtherPlayer {
 public:
  // Signs the account in on the game's own server, with a fresh token and session.
  void SignIn(HeadlessGame& game, local_server::Database& db, const std::string& accountUid) {
    _game = &game;
    account = accountUid;
    local_server::RouteContext context{db, game.ServerClock(), game.Runtime().Server()->Settings()};
    _token = local_server::backend::IssueToken(context, account);
    _session.clear();
    const platform::HttpResult started =
        Send(platform::HttpMethod::Post, "/api/session", R"({"meta":{"bundle_id":"test"}})");
    EXPECT_EQ(started.status, 200) << started.BodyText();
    _session = generic::ParseJson(std::string(started.BodyText()))["session_id"].AsString();
  }
  platform::HttpResult Send(platform::HttpMethod method, const std::string& path,
                            const std::string& body = "") {
    platform::HttpRequest request;
    request.method = method;
    request.url = _game->Runtime().Server()->BaseUrl() + path;
    request.headers.Set("x-auth-token", _token);
    if (!_session.empty()) {
      request.headers.Set("x-session-id", _session);
      request.headers.Set("x-request-counter", std::to_string(++_counter));
    }
    if (!body.empty()) {
      request.headers.Set("content-encoding", "gzip");
      request.headers.Set("content-type", "gzip/json");
      request.body = platform::GzipCompress(platform::AsBytes(body));
    }
    auto transfer = _http.Send(std::move(request));
    _http.PumpUntil([&] { return transfer->IsDone(); }, std::chrono::seconds(10));
    EXPECT_TRUE(transfer->IsDone()) << path;
    return transfer->Result();
  }
  // The reply of a route that must answer 200, read.
  generic::Json Ok(platform::HttpMethod method, const std::string& path, const std::string& body = "") {
    const platform::HttpResult result = Send(method, path, body);
    EXPECT_EQ(result.status, 200) << path << ": " << result.BodyText();
    return result.status == 200 ? generic::ParseJson(std::string(result.BodyText())) : generic::Json();
  }

  std::string account;

 private:
  HeadlessGame* _game = nullptr;
  std::string _token;
  std::string _session;
  platform::HttpClient _http;
  int _counter = 0;
};

}  // namespace orvik::app::testing
