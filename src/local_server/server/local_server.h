#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "local_server/server/costly_replies.h"
#include "local_server/server/route_table.h"
#include "local_server/server/write_turns.h"

namespace orvik::local_server {

namespace match {
class MatchHub;
}
class LogCheckpoints;
class HttpDoor;

// The stand-in server: the routes of a route table over HTTP on the loopback address only, each
// request in one SQLite transaction of its own. Reads run side by side, each on a reading connection
// of its own; writes one at a time, on the one writing connection.
class LocalServer {
 public:
  LocalServer(ServerSettings settings, RouteTable routes);
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  // Opens the database, runs the schemas and starts listening; gives the port.
  int Start();
  // Blocks until Stop from another thread (the program's main loop).
  void Wait();
  void Stop();
  // Asks the listener to end, without waiting; safe from a signal handler's thread of control.
  void RequestStop();

  // How long the kernel holds a new connection for its first byte before the server takes it: the game's
  // own request timeout (the request's deadlines from there are `HttpDoor`'s).
  static constexpr std::chrono::seconds kRequestTimeout{60};
  // A request holds a thread while it is served: the threads are made as requests come, up to this
  // bound far above the players one server holds (`HttpDoor::NewConnectionThreads`).
  static constexpr std::size_t kMostHttpThreads = 4096;
  // A request that takes longer is logged at every level.
  static constexpr std::chrono::milliseconds kSlowRequest{500};
  // How long writes that come together may keep their shared commit open: a write that takes the
  // writer after that commits the group first and begins the next, so that a slow write holds back
  // only the writes before it within the bound, never a whole group.
  static constexpr std::chrono::microseconds kGroupBound{2000};

  int Port() const { return _port; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }
  // The autochess match server's web-socket address, empty when none runs.
  std::string MatchAddress() const;
  match::MatchServer* Match() { return _match.get(); }
  const ServerSettings& Settings() const { return _settings; }
  // The writes waiting for their turn of the writer now.
  std::size_t WritesWaiting() { return _turns.Waiting(); }
  // The turns of the routes whose replies grow with what was written (`RouteTable::Route::costly`).
  CostlyReplies& Costly() { return _costly; }

 private:
  struct Readers;

  // `turn`, a costly reply's, is given back once the reply is made on a reading connection, or before
  // the request waits for the writer: the writer makes one reply at a time of its own accord.
  ServerResponse Handle(const RouteTable::Route& route, const ServerRequest& request,
                        std::optional<CostlyReplies::Turn>& turn);
  // A read on a reading connection; none when it tried to change the store and must run as a write.
  std::optional<ServerResponse> Read(const RouteTable::Route& route, const ServerRequest& request,
                                     std::optional<CostlyReplies::Turn>& turn);
  // What the route's checks of the head refuse of a request before its body is read, on a reading
  // connection; none lets the body be read. A check that fails, or would change the store, refuses
  // nothing: the route decides once the body has come.
  std::optional<ServerResponse> CheckHead(const RouteTable::Route& route, const ServerRequest& head);
  // The same of the route's checks of the body, once it is read, before a write waits for the writer.
  std::optional<ServerResponse> CheckBody(const RouteTable::Route& route, const ServerRequest& request);
  // One check on a reading connection, as `CheckHead` runs them.
  std::optional<ServerResponse> RunCheck(const HeadCheck& check, const ServerRequest& request);
  // The handler's work on the writing connection, in a savepoint of the open group's transaction,
  // once it is the turn of the request's client.
  ServerResponse Write(const RouteHandler& handler, const ServerRequest& request);
  // The client a write takes its turn of the writer as: its account where the routes tell it, with
  // whether it is fresh; its address otherwise, of standing.
  RouteTable::WriterClient TurnOf(const ServerRequest& request);
  // Commits the open group and answers its writes; under the write lock.
  void CommitGroup();
  // Logs a request served as the settings' level asks, and counts it.
  void Logged(const std::string& method, const std::string& path, int status,
              std::chrono::steady_clock::duration took);

  ServerSettings _settings;
  RouteTable _routes;
  std::unique_ptr<generic::IClock> _ownClock;
  std::unique_ptr<generic::ForwardClock> _operatorClock;
  std::unique_ptr<Database> _db;  // the one connection that writes
  std::unique_ptr<LogCheckpoints> _checkpoints;
  std::unique_ptr<Readers> _readers;
  std::unique_ptr<HttpDoor> _http;
  std::unique_ptr<world::ServerDraws> _draws;
  std::unique_ptr<match::MatchHub> _matchHub;
  std::unique_ptr<match::MatchServer> _match;
  std::thread _thread;
  // Set by the listening thread when it returns, so that Stop need not wait for a listen that failed.
  std::atomic<bool> _listenEnded{false};
  // The writes of a group share one transaction and one commit: each runs alone in its turn of the
  // writer, in a savepoint of its own, and is answered once the group's commit is done.
  struct WriteGroup;
  WriteTurns _turns;
  std::shared_ptr<WriteGroup> _group;  // the group whose transaction is open, if any; held by the turn
  int _port = 0;
  // The requests served, and those that failed, since the last count was logged.
  std::atomic<std::int64_t> _served{0};
  std::atomic<std::int64_t> _failed{0};
  std::atomic<std::int64_t> _readsWritten{0};  // reads that had to run again as writes
  std::atomic<std::int64_t> _writes{0};        // writes committed
  std::atomic<std::int64_t> _commits{0};       // the commits they took
  // Every commit since the start, counted once it is made, and the answers kept of the store's states.
  std::atomic<std::int64_t> _storeVersion{0};
  std::unique_ptr<SharedAnswers> _answers;
  CostlyReplies _costly;
  std::mutex _countLock;
  std::chrono::steady_clock::time_point _countedAt;
};

}  // namespace orvik::local_server
