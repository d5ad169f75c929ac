// Requests to the server over loopback as an outside client sends them, for the benchmarks that
// measure what one client's traffic costs another's.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "generic/json/json.h"

namespace orvik::local_server::bench_client {

using Clock = std::chrono::steady_clock;

// NewPlayer sends this as x-app-token, so a server that is to take its requests needs the same
// text in its appToken setting.
inline constexpr const char* kAppToken = "bench-app-token";

// Unset, non-numeric, zero and negative values all give the fallback, since atof returns 0 for
// text it can't read. With a fallback of 10, "2.5" gives 2.5 and "0" gives 10, so a setting where
// zero has a meaning can't be read through here.
inline double EnvNumber(const char* name, double fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && std::atof(text) > 0 ? std::atof(text) : fallback;
}

// A status of 0 means no HTTP/1.1 answer came back: the socket, bind or connect failed, or nothing
// was received.
struct Reply {
  int status = 0;
  std::string body;
};

// One request on a connection of its own from the loopback address `from`.
inline Reply Send(int port, const std::string& from, const std::string& method, const std::string& path,
                  const std::string& body, const std::vector<std::pair<std::string, std::string>>& headers) {
  // Closing the connection after the reply marks its end, so the receive loop can read to the end
  // of the stream without parsing a length.
  std::string request = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
  for (const auto& [name, value] : headers) request += name + ": " + value + "\r\n";
  if (!body.empty()) request += "Content-Type: application/json\r\n";
  request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  if (sock < 0) return {};
  // The port stays zero, so the system picks a free one and only the source address is fixed.
  sockaddr_in local{};
  local.sin_family = AF_INET;
  ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(static_cast<std::uint16_t>(port));
  server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The 20 seconds bound each recv, not the whole exchange. A recv that times out ends the loop,
  // and whatever arrived before it is still parsed.
  const timeval limit{20, 0};
  ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  std::string answer;
  if (::bind(sock, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
      ::connect(sock, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0) {
    std::size_t sent = 0;
    while (sent < request.size()) {
      // One call may take part of the request, hence the loop. MSG_NOSIGNAL turns a connection
      // closed by the peer into an error return, where SIGPIPE would end the process.
      const ssize_t got = ::send(sock, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
      if (got <= 0) break;
      sent += static_cast<std::size_t>(got);
    }
    char buffer[4096];
    for (ssize_t n; (n = ::recv(sock, buffer, sizeof buffer, 0)) > 0;)
      answer.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(sock);
  Reply reply;
  // The prefix is nine characters long, so the code starts at offset 9: "HTTP/1.1 200 OK" gives
  // 200.
  if (answer.rfind("HTTP/1.1 ", 0) != 0) return reply;
  reply.status = std::stoi(answer.substr(9, 3));
  if (const std::size_t end = answer.find("\r\n\r\n"); end != std::string::npos)
    reply.body = answer.substr(end + 4);
  return reply;
}

struct Player {
  std::string token;
  std::string session;
  std::vector<std::pair<std::string, std::string>> Headers() const {
    return {{"x-auth-token", token}, {"x-session-id", session}};
  }
};

// Three requests that must run in this order: registering yields the uid and token that signing in
// sends, and signing in yields the authentication token that opens the session.
inline Player NewPlayer(int port, const std::string& from) {
  const std::vector<std::pair<std::string, std::string>> app{{"x-app-token", kAppToken}};
  const generic::Json device =
      generic::ParseJson(Send(port, from, "POST", "/api/v2/profile/register", "{}", app).body);
  generic::Json login = generic::Json::MakeObject();
  login.Set("device_data", *device["uid"].IfString());
  login.Set("device_token", *device["token"].IfString());
  const generic::Json signedIn =
      generic::ParseJson(Send(port, from, "POST", "/api/v2/profile", generic::WriteJson(login), app).body);
  Player player;
  player.token = *signedIn["authentication_token"].IfString();
  const generic::Json session =
      generic::ParseJson(Send(port, from, "POST", "/api/session", R"({"meta":{"bundle_id":"bench"}})",
                              {{"x-auth-token", player.token}})
                             .body);
  player.session = *session["session_id"].IfString();
  return player;
}

// Takes a copy, so sorting leaves the caller's samples in their order. `at` runs from 0 to 1 and
// the index is cut down to a whole number: 30 samples at 0.5 give 14.5, so index 14, the 15th
// smallest. No samples give 0.
inline double Percentile(std::vector<double> values, double at) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(at * static_cast<double>(values.size() - 1))];
}

}  // namespace orvik::local_server::bench_client
