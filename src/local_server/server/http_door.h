// The server's door: how one connection is read, answered and let go, within bounds that no client can
// stretch to hold what every client shares (threads, descriptors, memory).
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace orvik::local_server {

class DoorWaitingRoom;

// The HTTP server with a connection's own handling: a connection waits for each request's line and
// headers in the door's waiting room, which watches every such connection over epoll on one thread,
// and holds a thread only once they have come whole, bounded in count and in bytes within a deadline
// from their first byte; the body and the reply have a deadline of their own (a read time-out alone is
// per read, so a byte now and then held a thread for ever); a body is bounded in bytes both as sent and
// once decoded; and the door and each client address hold at most so many connections at once.
class HttpDoor final : public httplib::Server {
 public:
  // The request line and headers must have come this long after their first byte.
  static constexpr std::chrono::seconds kHeaderDeadline{10};
  // The whole request, body and all, must have come this long after its first byte, and a reply been
  // taken in this long after its first byte went: the game's own request time-out.
  static constexpr std::chrono::seconds kRequestDeadline{60};
  // The most header lines of a request, and their bytes with the request line's: past either the
  // request is answered 431 and its connection closed.
  static constexpr std::size_t kMostHeaders = 100;
  static constexpr std::size_t kMostHeaderBytes = 64 * 1024;
  // The largest body, as sent and once its encoding is undone (gzip is inflated only up to it).
  static constexpr std::size_t kMostBody = 8u << 20;
  // The most bytes that the bodies being read or served hold at once, across every connection: past it a
  // body is refused with 503 and its connection closed, so that many slow bodies of the largest size, or
  // many slow readers of the largest replies (a bundle of megabytes), do not take the machine's memory.
  static constexpr std::size_t kMostBodiesHeld = 256u << 20;
  // The shares of it that the replies made and not yet sent hold: those of the routes whose replies grow
  // with what players have written (a full mailbox's list, 10 to 21 MB) count against their reader's (his
  // token's) share, every other reply against its client address's. Past its share a reply is refused
  // 503 and its connection closed, and only its reader's or address's: a stranger who asks for many of
  // the largest and never reads them holds his share, not the door's whole bound, and another player's
  // replies are still held for him to read. Every loopback client is one address (`ClientAddressOf`), so
  // the address's share leaves the door's last quarter to the readers' own shares.
  static constexpr std::size_t kMostHeldOfAReader = 48u << 20;
  static constexpr std::size_t kMostHeldOfAnAddress = kMostBodiesHeld / 4 * 3;
  // The largest form body, which the sign-in page's form sends.
  static constexpr std::size_t kMostFormBody = 8 * 1024;
  // The most connections of one client address at once: twice the thousand players a server holds, since
  // on this machine's loopback the game and every client share one address; and never more than half
  // of what the door holds (`MostConnections`).
  static constexpr std::size_t kMostPerAddress = 2048;
  // Requests whose headers have come are served on a thread each, made as they come up to
  // `mostThreads`; past it at most kMostWaiting wait for a thread, and the next are answered 503 and
  // closed at once.
  static constexpr std::size_t kMostWaiting = 1024;
  // How long a thread that has answered a request waits for the next one's headers on its connection
  // before the connection goes back to the waiting room: a client that sends as soon as it is
  // answered is served on without a hand-over.
  static constexpr std::chrono::milliseconds kLinger{2};

  // The door's own connection handling, as the HTTP server's task queue: connections are taken on the
  // listener's thread into the waiting room, and served on threads of the door's own.
  httplib::TaskQueue* NewConnectionThreads(std::size_t mostThreads);

  // The most connections the door holds at once, waiting or served: its share of the process's
  // descriptors (`match::DescriptorShares::Http`) as they stood when the door was made; past it a new
  // connection is answered 503 and closed at once.
  std::size_t MostConnections() const { return _mostConnections; }
  std::size_t MostPerAddress() const { return _mostPerAddress; }
  // The threads the door has made to serve requests (for the tests of the waiting room).
  std::size_t ThreadsMade();

  // A route's work: the request, its body whole (decoded, the route's to move away) and its form's fields
  // (a form body's, and the query's), and the reply to fill.
  using Handler = std::function<void(const httplib::Request&, std::string& body,
                                     const httplib::Params& fields, httplib::Response&)>;

  // What may refuse a request from its head before its body is read: false, with the refusal in the
  // reply, leaves the body unread and closes the connection once the reply has gone.
  using Admit = std::function<bool(const httplib::Request&, httplib::Response&)>;

  HttpDoor();
  ~HttpDoor() override;
  // Adds a route of the method ("GET", "POST", "PUT", "PATCH", "DELETE") whose pattern matches the path,
  // its body at most `mostBody` bytes once decoded (0: `kMostBody`), a gzip body inflated only up to it.
  // `byReader`: the route's replies are held against their reader's share (`kMostHeldOfAReader`), the
  // route answering only a signed-in reader; else against the client address's.
  void Route(const std::string& method, const std::string& pattern, const Handler& handler,
             const Admit& admit = {}, std::size_t mostBody = 0, bool byReader = false);
  // After every route: a request that no route takes is answered 404 without its body being read.
  void Seal();
  // The names besides the loopback ones that a request's `Host` may give (`match::NamesThisServer`);
  // before the door listens. A request naming any other is refused 421 from its head, and one of
  // HTTP/1.1 naming none 400.
  void ServeHosts(std::vector<std::string> names) { _moreHosts = std::move(names); }

  // The bytes of replies made and not yet sent that the reader of this token holds now, of a route
  // whose replies count against their reader's share: a reader who holds half his share already is
  // refused the next before it is made, which would only be refused once made.
  std::size_t RepliesHeldOfReader(const std::string& token);

  // The connections that one address holds now (for the tests of the bound).
  std::size_t ConnectionsOf(const std::string& address);

 private:
  class Threads;
  class Admitting;

  // Takes a connection on the listener's thread: admitted within the bounds, into the waiting room.
  bool process_and_close_socket(socket_t sock) override;
  // Serves the requests of a connection whose head has come, on a thread of the door's.
  void Serve(DoorWaitingRoom& room, std::string address, int sock, std::string bytes, std::size_t left);
  void Release(const std::string& address);
  void StopServing();
  // Reads the body within the bounds; false, with the reply's refusal set, when it may not be taken.
  // `held` is what it counts of `_bodiesHeld`, for the caller to give back once the body is gone.
  bool ReadBody(const httplib::Request& in, const httplib::ContentReader& reader, std::size_t mostBody,
                std::string& body, std::size_t& held, httplib::Response& out);
  // Counts the reply's body among the bodies held while it is sent, and in its reader's or its address's
  // share, or refuses it with 503 past either; `GiveBackReply` once it has gone.
  void HoldReply(const httplib::Request& in, bool byReader, httplib::Response& out);
  void GiveBackReply();

  // A request whose body is being read: its client's address, since when, and its stream's cut.
  struct BodyRead {
    std::string address;
    std::chrono::steady_clock::time_point since;
    std::atomic<bool>* cut = nullptr;
  };
  // Cuts the request of `address` (of any address when null) whose body has been read for longest and
  // is not cut yet; false when there is none. The caller holds `_addressLock`.
  bool CutLongestBody(const std::string* address);

  std::vector<std::string> _moreHosts;
  std::atomic<std::size_t> _bodiesHeld{0};
  std::map<const void*, BodyRead> _bodiesRead;
  // The bytes of replies held by each share: "reader " and a token's hash, or "address " and an address.
  std::mutex _sharesLock;
  std::map<std::string, std::size_t> _repliesHeld;
  const std::size_t _mostConnections;
  const std::size_t _mostPerAddress;
  std::mutex _addressLock;
  std::map<std::string, std::size_t> _byAddress;
  std::size_t _held = 0;
  std::size_t _mostThreads = 0;
  // The room is stopped before the threads, and they are gone before it is.
  std::unique_ptr<DoorWaitingRoom> _room;
  std::unique_ptr<Threads> _threads;
};

}  // namespace orvik::local_server
