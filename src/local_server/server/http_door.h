// The server's door: how one connection is read, answered and let go, within bounds that no client can
// stretch to hold what every client shares (threads, descriptors, memory).
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace orvik::local_server {

// The HTTP server with a connection's own handling: each request's line and headers, its body and its
// reply have a deadline of their own from their first byte (a read time-out alone is per read, so a
// byte now and then held a thread for ever); the headers are bounded in count and in bytes, a body in
// bytes both as sent and once decoded; and a client address holds at most so many connections at once.
class HttpDoor final : public httplib::Server {
 public:
  // The request line and headers must have come this long after their first byte.
  static constexpr std::chrono::seconds kHeaderDeadline{10};
  // The whole request, body and all, must have come this long after its first byte, and a reply been
  // taken in this long after its first byte went: the game's own request time-out.
  static constexpr std::chrono::seconds kRequestDeadline{60};
  // The most header lines of a request, and their bytes with the request line's.
  static constexpr std::size_t kMostHeaders = 100;
  static constexpr std::size_t kMostHeaderBytes = 64 * 1024;
  // The largest body, as sent and once its encoding is undone (gzip is inflated only up to it).
  static constexpr std::size_t kMostBody = 8u << 20;
  // The most bytes that the bodies being read or served hold at once, across every connection: past it a
  // body is refused with 503 and its connection closed, so that many slow bodies of the largest size do
  // not take the machine's memory.
  static constexpr std::size_t kMostBodiesHeld = 256u << 20;
  // The largest form body, which the sign-in page's form sends.
  static constexpr std::size_t kMostFormBody = 8 * 1024;
  // The most connections of one client address at once: twice the thousand players a server holds, since
  // on this machine's loopback the game and every client share one address.
  static constexpr std::size_t kMostPerAddress = 2048;
  // Connections are served on a thread each, made as they come up to `mostThreads`; past it at most
  // kMostWaiting wait for a thread, and the next are answered 503 and closed at once, so that half-sent
  // requests by the thousand use up no descriptors.
  static constexpr std::size_t kMostWaiting = 1024;
  static httplib::TaskQueue* NewConnectionThreads(std::size_t mostThreads);

  // A route's work: the request, its body whole (decoded, the route's to move away) and its form's fields
  // (a form body's, and the query's), and the reply to fill.
  using Handler = std::function<void(const httplib::Request&, std::string& body,
                                     const httplib::Params& fields, httplib::Response&)>;

  HttpDoor();
  // Adds a route of the method ("GET", "POST", "PUT", "PATCH", "DELETE") whose pattern matches the path.
  void Route(const std::string& method, const std::string& pattern, const Handler& handler);
  // After every route: a request that no route takes is answered 404 without its body being read.
  void Seal();

  // The connections that one address holds now (for the tests of the bound).
  std::size_t ConnectionsOf(const std::string& address);

 private:
  bool process_and_close_socket(socket_t sock) override;
  // Reads the body within the bounds; false, with the reply's refusal set, when it may not be taken.
  // `held` is what it counts of `_bodiesHeld`, for the caller to give back once the body is gone.
  bool ReadBody(const httplib::Request& in, const httplib::ContentReader& reader, std::string& body,
                std::size_t& held, httplib::Response& out);

  std::atomic<std::size_t> _bodiesHeld{0};
  std::mutex _addressLock;
  std::map<std::string, std::size_t> _byAddress;
};

}  // namespace orvik::local_server
