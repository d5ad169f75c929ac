#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game_fixture.h"
#include "generic/json/json.h"
#include "local_server/server/database.h"

namespace orvik::local_server::testing {

// A reply as an outside client reads it: the status and the body as sent.
struct OutsideReply {
  int status = 0;  // 0 when nothing came back
  std::string body;
  // The status line and headers as they came, for a client of its own address; empty otherwise.
  std::string headers;

  // The body as JSON; null when it is not.
  generic::Json Json() const {
    try {
      return generic::ParseJson(body);
    } catch (const std::exception&) {
      return generic::Json();
    }
  }
};

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Plain HTTP to the server on loopback, written by hand as an attacker would: no gzip, no client
// library, only the headers a test names.
class OutsideClient {
 public:
  // `from`, when given, is the loopback address (127.0.0.2 and on) the client's connections come from,
  // so that a test tells clients apart as the server does, by their address.
  explicit OutsideClient(std::string baseUrl, std::string from = "")
      : _baseUrl(std::move(baseUrl)), _from(std::move(from)) {}

  // How long a reply may take to come before the request counts as unanswered (status 0): ten seconds,
  // longer for a test whose point is what many slow requests together hold, not how soon each is served.
  OutsideClient& WaitingUpTo(int seconds) {
    _readSeconds = seconds;
    return *this;
  }

  OutsideReply Send(const std::string& method, const std::string& path, const std::string& body = "",
                    const HeaderList& headers = {}) const {
    if (!_from.empty()) return SendFrom(method, path, body, headers);
    httplib::Client client(_baseUrl);
    client.set_read_timeout(_readSeconds, 0);
    httplib::Headers sent;
    for (const auto& [name, value] : headers) sent.emplace(name, value);
    httplib::Request request;
    request.method = method;
    request.path = path;
    request.headers = sent;
    request.body = body;
    if (!body.empty()) request.set_header("Content-Type", "application/json");
    auto result = client.send(request);
    if (!result) return {};
    return {result->status, result->body};
  }
  OutsideReply Get(const std::string& path, const HeaderList& headers = {}) const {
    return Send("GET", path, "", headers);
  }
  OutsideReply Post(const std::string& path, const std::string& body, const HeaderList& headers = {}) const {
    return Send("POST", path, body, headers);
  }
  // Sends only the head of a request that announces a body of `bodyBytes` (JSON) and none of it, and
  // reads what comes back within a few seconds: a reply is a refusal made before the body was read,
  // and none (status 0) a server that waits for the body.
  OutsideReply SendHead(const std::string& method, const std::string& path, std::size_t bodyBytes,
                        const HeaderList& headers = {}) const {
    std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (const auto& [name, value] : headers) request += name + ": " + value + "\r\n";
    request += "Content-Type: application/json\r\nContent-Length: " + std::to_string(bodyBytes) + "\r\n\r\n";
    return Exchange(request, 3);
  }
  // Sends the whole request before it reads, as most clients do, through a send buffer of a few
  // kilobytes, so that little of the body is in flight, as on a network: a server that closes with the
  // body unread resets the connection while it is still sent, and the reply is lost.
  OutsideReply SendWholeFirst(const std::string& method, const std::string& path, const std::string& body,
                              const HeaderList& headers) const {
    std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (const auto& [name, value] : headers) request += name + ": " + value + "\r\n";
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    return Exchange(request, 10, 16 << 10);
  }

 private:
  // The request written out by hand on a socket bound to `_from`, its body JSON unless a header names
  // another type; one request a connection.
  OutsideReply SendFrom(const std::string& method, const std::string& path, const std::string& body,
                        const HeaderList& headers) const {
    std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    bool typed = false;
    for (const auto& [name, value] : headers) {
      request += name + ": " + value + "\r\n";
      typed = typed || name == "Content-Type";
    }
    if (!body.empty() && !typed) request += "Content-Type: application/json\r\n";
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    return Exchange(request, _readSeconds);
  }

  // Sends the bytes on a connection of its own from `_from` (127.0.0.1 when none) and reads the reply
  // until the server closes, or nothing has come for `seconds`.
  OutsideReply Exchange(const std::string& request, int seconds, int sendBuffer = 0) const {
    const int port = std::stoi(_baseUrl.substr(_baseUrl.rfind(':') + 1));
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0) return {};
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, _from.empty() ? "127.0.0.1" : _from.c_str(), &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const timeval limit{seconds, 0};
    ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    if (sendBuffer > 0) ::setsockopt(sock, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
    std::string answer;
    if (::bind(sock, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
        ::connect(sock, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0 &&
        ::send(sock, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
      char buffer[4096];
      for (ssize_t n; (n = ::recv(sock, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(sock);
    OutsideReply reply;
    if (answer.rfind("HTTP/1.1 ", 0) != 0) return reply;
    reply.status = std::stoi(answer.substr(9, 3));
    const std::size_t end = answer.find("\r\n\r\n");
    if (end != std::string::npos) reply.body = answer.substr(end + 4);
    reply.headers = answer.substr(0, end);
    return reply;
  }

  std::string _baseUrl;
  std::string _from;
  int _readSeconds = 10;
};

// Every row of every table of the store but the counts of game writes, each as one line of quoted values in a
// stable order: two snapshots are equal exactly when nothing stored changed.
using StoreSnapshot = std::map<std::string, std::vector<std::string>>;

inline StoreSnapshot SnapshotOf(Database& db) {
  std::vector<std::string> tables;
  auto names = db.Prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
  while (names.Step()) tables.push_back(names.Text(0));
  StoreSnapshot snapshot;
  for (const std::string& table : tables) {
    std::string row = "''";
    auto columns = db.Prepare("SELECT name FROM pragma_table_info(?)");
    columns.Bind(1, table);
    while (columns.Step()) row += " || '|' || quote(\"" + columns.Text(0) + "\")";
    std::vector<std::string>& rows = snapshot[table];
    // Every game write counts towards its address's share, taken or refused, as it counts towards its
    // account's rate in memory: no record of what the request did.
    const bool counts = table == "client_rates" || table == "address_shares";
    auto select = db.Prepare("SELECT " + row + " FROM \"" + table + "\"" +
                             (counts ? " WHERE what <> 'game_writes_address'" : ""));
    while (select.Step()) rows.push_back(select.Text(0));
    std::sort(rows.begin(), rows.end());
  }
  return snapshot;
}

// The tables whose rows differ between two snapshots, with a row that only one of them holds.
inline std::string StoreDifference(const StoreSnapshot& before, const StoreSnapshot& after) {
  std::string text;
  auto rowsOf = [](const StoreSnapshot& snapshot, const std::string& table) {
    auto found = snapshot.find(table);
    return found == snapshot.end() ? std::vector<std::string>() : found->second;
  };
  std::vector<std::string> tables;
  for (const auto& [table, rows] : before) tables.push_back(table);
  for (const auto& [table, rows] : after)
    if (!before.contains(table)) tables.push_back(table);
  for (const std::string& table : tables) {
    auto was = rowsOf(before, table);
    auto is = rowsOf(after, table);
    if (was == is) continue;
    std::vector<std::string> added;
    std::vector<std::string> removed;
    std::set_difference(is.begin(), is.end(), was.begin(), was.end(), std::back_inserter(added));
    std::set_difference(was.begin(), was.end(), is.begin(), is.end(), std::back_inserter(removed));
    text += table + ":";
    if (!added.empty()) text += " added " + added.front().substr(0, 200);
    if (!removed.empty()) text += " removed " + removed.front().substr(0, 200);
    text += "\n";
  }
  return text;
}

// The whole server (backend and game) on loopback, attacked from outside: players are made through
// the routes, as a device makes its own, and every refused attack is checked against a snapshot of
// the store taken before it.
class AttackTest : public GameServerTest {
 protected:
  static constexpr const char* kAppToken = "test-app-token";

  // A device's credentials, as the registration hands them out.
  struct Device {
    std::string uid;
    std::string password;
  };
  // A player signed in through its device: what the game holds after its login.
  struct SignedIn {
    Device device;
    std::string account;
    std::string token;
    Player AsPlayer() const { return Player{account, token}; }
  };

  OutsideClient Client(const std::string& from = "") const { return OutsideClient(_server->BaseUrl(), from); }

  // The backend's headers: the application's token and, when given, the auth token.
  static HeaderList Backend(const std::string& authToken = "") {
    HeaderList headers{{"x-app-token", kAppToken}};
    if (!authToken.empty()) headers.emplace_back("x-auth-token", authToken);
    return headers;
  }
  // The game's headers: the auth token and, when given, the session.
  static HeaderList Game(const std::string& authToken, const std::string& session = "") {
    HeaderList headers{{"x-auth-token", authToken}};
    if (!session.empty()) headers.emplace_back("x-session-id", session);
    return headers;
  }

  // Registers a device asking for the account id `wantedUid` (none when empty), as the client does.
  Device RegisterDevice(const std::string& wantedUid = "") {
    generic::Json body = generic::Json::MakeObject();
    if (!wantedUid.empty()) body.Set("uid", wantedUid);
    OutsideReply reply = Client().Post("/api/v2/profile/register", generic::WriteJson(body), Backend());
    EXPECT_EQ(reply.status, 201) << reply.body;
    const generic::Json json = reply.Json();
    Device device;
    if (const auto* uid = json["uid"].IfString()) device.uid = *uid;
    if (const auto* token = json["token"].IfString()) device.password = *token;
    return device;
  }

  // Signs the device in with its credentials; the account and token are empty when it is refused.
  SignedIn SignIn(const Device& device) {
    generic::Json body = generic::Json::MakeObject();
    body.Set("device_data", device.uid);
    body.Set("device_token", device.password);
    OutsideReply reply = Client().Post("/api/v2/profile", generic::WriteJson(body), Backend());
    EXPECT_EQ(reply.status, 200) << reply.body;
    const generic::Json json = reply.Json();
    SignedIn signedIn{device, {}, {}};
    if (const auto* uid = json["uid"].IfString()) signedIn.account = *uid;
    if (const auto* token = json["authentication_token"].IfString()) signedIn.token = *token;
    return signedIn;
  }

  // A new device registered and signed in.
  SignedIn NewDevicePlayer(const std::string& wantedUid = "") { return SignIn(RegisterDevice(wantedUid)); }

  // Opens the player's game session and gives its id.
  std::string OpenSession(const std::string& authToken) {
    OutsideReply reply = Client().Post("/api/session", R"({"meta":{"bundle_id":"test"}})", Game(authToken));
    EXPECT_EQ(reply.status, 200) << reply.body;
    const generic::Json json = reply.Json();
    const auto* id = json["session_id"].IfString();
    return id ? *id : std::string();
  }

  // Opens the player's game session, the player raised as far as the game opens autochess to him.
  std::string OpenChessSession(const SignedIn& player) {
    std::string session = OpenSession(player.token);
    ReachAutochess(player.account);
    return session;
  }

  StoreSnapshot Snapshot() { return SnapshotOf(*_direct); }
  // Fails, naming the tables, when the store differs from the snapshot.
  void ExpectStoreUnchanged(const StoreSnapshot& before, const std::string& what = "") {
    EXPECT_EQ(StoreDifference(before, Snapshot()), "") << what;
  }
  // Fails when the store differs from the snapshot in more than the client shares' counts: what a
  // refusal counts against its client's share is no record of the request.
  void ExpectOnlyCounted(const StoreSnapshot& before, const std::string& what = "") {
    std::istringstream lines(StoreDifference(before, Snapshot()));
    for (std::string line; std::getline(lines, line);)
      EXPECT_TRUE(line.rfind("client_rates: ", 0) == 0 || line.rfind("address_shares: ", 0) == 0)
          << what << ": " << line;
  }
};

}  // namespace orvik::local_server::testing
