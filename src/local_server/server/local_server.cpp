#include "local_server/server/local_server.h"

#include "local_server/server/logged_text.h"

#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <vector>

#include "generic/time/clock.h"
#include "local_server/match/match_server.h"
#include "local_server/server/client_rate.h"
#include "local_server/server/database.h"
#include "local_server/server/http_door.h"
#include "local_server/server/log_checkpoints.h"
#include "local_server/server/logged_text.h"
#include "local_server/server/shared_answers.h"
#include "platform/system/log.h"

namespace orvik::local_server {

namespace {

// How many requests a kept-alive connection may carry before the server closes it: many, so that a
// player's connection is not made again every few requests, yet a bound, so that connections queued
// past the threads' bound get their turn.
constexpr std::size_t kRequestsPerConnection = 1000;
// Reading connections to the store: about as many as the cores that can run reads at once. A read
// beyond them waits for one to be free.
constexpr std::size_t kMostReaders = 32;

// The store holds what only its players may read: private rooms' keys, sessions, the queue's seats.
// It is made readable and writable by the server's own user alone, as the match journals are, and a
// store kept from before, made under a looser mask, is narrowed to it with its log and shared memory
// (SQLite gives those the store's own mode when it makes them).
void KeepStoreToItsOwner(const std::filesystem::path& store) {
  const int made = ::open(store.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (made >= 0) {
    ::close(made);
    return;
  }
  for (const char* suffix : {"", "-wal", "-shm"}) {
    // Only a file of the server's own, never what a link in the folder points at.
    const std::string file = store.string() + suffix;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat status{};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
        (status.st_mode & (S_IRWXG | S_IRWXO)) != 0 &&
        ::fchmod(fd, status.st_mode & ~(S_IRWXG | S_IRWXO) & 07777) != 0)
      platform::LogWarning("[LocalServer] Can't keep " + file + " to its owner alone");
    ::close(fd);
  }
}

// The statements of every request's transaction, prepared once a connection.
const StatementText kBeginRead("BEGIN");
const StatementText kBeginWrites("BEGIN IMMEDIATE");
const StatementText kSavepoint("SAVEPOINT request");
const StatementText kRollBackRequest("ROLLBACK TO request");
const StatementText kRelease("RELEASE request");
const StatementText kCommit("COMMIT");
const StatementText kRollBack("ROLLBACK");

// The request as a route sees it, but for its body.
ServerRequest RequestOf(const httplib::Request& in, const httplib::Params& fields) {
  ServerRequest request;
  request.method = in.method;
  request.path = in.path;
  for (std::size_t i = 1; i < in.matches.size(); ++i) request.matches.push_back(in.matches[i].str());
  for (const auto& [key, value] : fields) request.query.emplace_back(key, value);
  for (const auto& [key, value] : in.headers) {
    std::string lower = key;
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    request.headers.emplace(lower, value);
  }
  // The links a reply gives out name the address the connection came to, never the client's "Host":
  // the server listens on loopback alone, and a host a client writes would, through a proxy that
  // keeps replies, reach the links it gives to others.
  const bool six = in.local_addr.find(':') != std::string::npos;
  request.host = (six ? "[" + in.local_addr + "]" : in.local_addr) + ":" + std::to_string(in.local_port);
  request.address = ClientAddressOf(in.remote_addr);
  request.sentBytes = in.get_header_value<std::uint64_t>("Content-Length");
  return request;
}

void Answer(const ServerResponse& response, httplib::Response& out) {
  out.status = response.status;
  for (const auto& [name, value] : response.headers) out.set_header(name, value);
  if (response.status == 204) return;
  if (!response.sharedBody || response.sharedBody->empty()) {
    out.set_content(response.body, response.contentType.c_str());
    return;
  }
  // Sent from the one copy: a reader that never reads holds a reference to it, not a copy of it.
  std::shared_ptr<const std::string> shared = response.sharedBody;
  out.set_content_provider(shared->size(), response.contentType,
                           [shared](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                             constexpr std::size_t kPiece = 64 << 10;
                             return sink.write(shared->data() + offset, std::min(length, kPiece));
                           });
}

}  // namespace

// The reading connections, opened as reads need them, each lent to one read at a time.
struct LocalServer::Readers {
  explicit Readers(std::filesystem::path store) : file(std::move(store)) {}

  class Lease {
   public:
    Lease(Readers& readers, std::unique_ptr<Database> db) : _readers(readers), _db(std::move(db)) {}
    ~Lease() { _readers.Give(std::move(_db)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Database& operator*() const { return *_db; }

   private:
    Readers& _readers;
    std::unique_ptr<Database> _db;
  };

  Lease Take() {
    std::unique_lock lock(mutex);
    free.wait(lock, [this] { return !idle.empty() || opened < kMostReaders; });
    if (!idle.empty()) {
      std::unique_ptr<Database> db = std::move(idle.back());
      idle.pop_back();
      return Lease(*this, std::move(db));
    }
    ++opened;
    lock.unlock();
    try {
      return Lease(*this, std::make_unique<Database>(file, DatabaseUse::Reads));
    } catch (...) {
      lock.lock();
      --opened;
      free.notify_one();
      throw;
    }
  }

  void Give(std::unique_ptr<Database> db) {
    std::lock_guard lock(mutex);
    idle.push_back(std::move(db));
    free.notify_one();
  }

  const std::filesystem::path file;
  std::mutex mutex;
  std::condition_variable free;
  std::vector<std::unique_ptr<Database>> idle;
  std::size_t opened = 0;
};

LocalServer::LocalServer(ServerSettings settings, RouteTable routes)
    : _settings(std::move(settings)), _routes(std::move(routes)) {
  if (_settings.clock == nullptr) {
    // The system's clock, which the operator may move forward; a clock given is the caller's to move.
    _ownClock = std::make_unique<generic::SystemClock>();
    _operatorClock = std::make_unique<generic::ForwardClock>(*_ownClock);
    _settings.clock = _operatorClock.get();
    _settings.operatorClock = _operatorClock.get();
  }
  _draws = std::make_unique<world::ServerDraws>(_settings.drawSeed);
}

LocalServer::~LocalServer() { Stop(); }

int LocalServer::Start() {
  std::filesystem::create_directories(_settings.dataFolder);
  KeepStoreToItsOwner(_settings.dataFolder / "server.sqlite");
  _db = std::make_unique<Database>(_settings.dataFolder / "server.sqlite");
  // An older store is brought to today's form whole or not at all.
  try {
    _db->Exec("BEGIN IMMEDIATE");
    for (const auto& schema : _routes.Schemas()) _db->Exec(schema);
    const generic::DateTime now = _settings.clock->UtcNow();
    for (const auto& migration : _routes.Migrations()) migration(*_db, now);
    RouteContext context{*_db, *_settings.clock, _settings};
    context.draws = _draws.get();
    for (const auto& work : _routes.StartWorks()) work(context);
    _db->Exec("COMMIT");
  } catch (...) {
    // SQLite ends the transaction itself after some failures (a full disk among them), and a rollback
    // of none would fail in its turn and take the place of the error that says what went wrong.
    if (_db->InTransaction()) {
      try {
        _db->Exec("ROLLBACK");
      } catch (const DatabaseError&) {
        // The first failure is the one reported; closing the store drops what was left unfinished.
      }
    }
    _db.reset();
    throw;
  }
  // The writer's commits only append to the log; copying it back into the store is another thread's.
  _checkpoints =
      std::make_unique<LogCheckpoints>(_settings.dataFolder / "server.sqlite", *_db,
                                       _settings.mostLogPages.value_or(LogCheckpoints::kMostLogPages));

  if (_settings.matchPort && !_match) {
    match::MatchTimings timings;
    if (_settings.matchPrepare) timings.prepare = *_settings.matchPrepare;
    if (_settings.matchBattle) timings.battle = *_settings.matchBattle;
    _matchHub = std::make_unique<match::MatchHub>(*_settings.clock, timings, _settings.dealSeed);
    // The rooms' inputs, so that a restart resumes the matches where they stood.
    _matchHub->KeepJournal(_settings.dataFolder / "matches");
    // A match's journal outlives its results until the store's commit of them is on the disk.
    LogCheckpoints* syncs = _checkpoints.get();
    _matchHub->FollowStoreSyncs({.begun = [syncs] { return syncs->Begun(); },
                                 .durable = [syncs] { return syncs->Durable(); },
                                 .ask = [syncs] { syncs->Ask(); }});
    _match = std::make_unique<match::MatchServer>(*_matchHub, *_settings.matchPort);
    _match->ServeHosts(_settings.hostNames);
    _match->Start();
  }

  _readers = std::make_unique<Readers>(_settings.dataFolder / "server.sqlite");
  _answers = std::make_unique<SharedAnswers>();

  _http = std::make_unique<HttpDoor>();
  _http->ServeHosts(_settings.hostNames);
  // A request holds a thread while it is served, and a connection between requests none: a fixed pool
  // of a few dozen served that many players and left the rest waiting.
  _http->new_task_queue = [door = _http.get()] { return door->NewConnectionThreads(kMostHttpThreads); };
  _http->set_keep_alive_max_count(kRequestsPerConnection);
  // Short, so that stopping does not wait long for idle kept-alive connections.
  _http->set_keep_alive_timeout(1);
  // The game's client moves its transfers on once a frame, so on a busy machine a request can follow its
  // connection by seconds, while the HTTP server gives a new connection only the short keep-alive wait
  // for its first request. So a connection is taken from the listener only once its request has
  // arrived, the kernel holding it meanwhile as long as the client itself would wait; and the queue of
  // such connections is made deep enough for a game's many at once, or the kernel takes the overflow
  // without waiting for its request. The port is this server's alone: no second listener may share it.
  auto listener = std::make_shared<int>(-1);
  _http->set_socket_options([listener](socket_t sock) {
    *listener = sock;
    const int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
#ifdef TCP_DEFER_ACCEPT
    const int seconds = static_cast<int>(kRequestTimeout.count());
    ::setsockopt(sock, IPPROTO_TCP, TCP_DEFER_ACCEPT, &seconds, sizeof seconds);
#endif
  });
  // A request's reads and a reply's writes wait only until their deadlines (`HttpDoor`), whatever these say.
  // A reply goes out in more than one write; without this each waits for the client's delayed ack.
  _http->set_tcp_nodelay(true);
  for (const auto& route : _routes.Routes()) {
    const RouteTable::Route* held = &route;
    auto handler = [this, held](const httplib::Request& in, std::string& body, const httplib::Params& fields,
                                httplib::Response& out) {
      ServerRequest request = RequestOf(in, fields);
      request.body = std::move(body);
      // A write's body is parsed here, beside the other requests, not in its turn of the writer.
      request.ParseBodyAhead();
      const auto began = std::chrono::steady_clock::now();
      // What its checks of the body refuse is answered from a reading connection, never the writer.
      std::optional<ServerResponse> refused;
      if (!held->bodyChecks.empty()) refused = CheckBody(*held, request);
      // A reply that grows with what was written waits for its turn before it holds a reading
      // connection or any of its making's memory, and gives it back once it is made (`Handle`).
      std::optional<CostlyReplies::Turn> turn =
          !refused && held->costly
              ? _costly.Take(request.address, request.Header("x-auth-token").value_or(""))
              : std::nullopt;
      if (!refused && held->costly && !turn)
        refused = ServerResponse::Error(503, "The server is making as many replies as it may", "busy");
      // A reader whose replies not yet read hold half his share of the door is refused before the next
      // is made: made, it would be refused for his share all the same.
      if (!refused && turn &&
          _http->RepliesHeldOfReader(request.Header("x-auth-token").value_or("")) >=
              HttpDoor::kMostHeldOfAReader / 2)
        refused = ServerResponse::Error(503, "The server holds as many replies as it may", "busy");
      ServerResponse response = refused ? *std::move(refused) : Handle(*held, request, turn);
      turn.reset();
      Answer(response, out);
      Logged(in.method, in.path, response.status, std::chrono::steady_clock::now() - began);
    };
    HttpDoor::Admit admit;
    if (route.mostBody > 0 || !route.headChecks.empty()) {
      admit = [this, held](const httplib::Request& in, httplib::Response& out) {
        const auto began = std::chrono::steady_clock::now();
        const ServerRequest head = RequestOf(in, in.params);
        std::optional<ServerResponse> refusal;
        if (held->mostBody > 0 && head.sentBytes > held->mostBody)
          refusal = ServerResponse::Error(413, "The request is too large", "too_large");
        else
          refusal = CheckHead(*held, head);
        if (!refusal) return true;
        Answer(*refusal, out);
        Logged(in.method, in.path, refusal->status, std::chrono::steady_clock::now() - began);
        return false;
      };
    }
    _http->Route(route.method, route.pattern, handler, admit, static_cast<std::size_t>(route.mostBody),
                 route.costly);
  }
  _http->Seal();
  // Loopback only: the stand-in serves this machine's client and nothing else.
  _port = _settings.port > 0 ? (_http->bind_to_port("127.0.0.1", _settings.port) ? _settings.port : -1)
                             : _http->bind_to_any_port("127.0.0.1");
  if (_port <= 0) throw std::runtime_error("The local server can't listen on 127.0.0.1");
  // Listening again on a listening socket only deepens its queue.
  if (*listener >= 0) ::listen(*listener, SOMAXCONN);
  _listenEnded = false;
  _countedAt = std::chrono::steady_clock::now();
  _thread = std::thread([this] {
    _http->listen_after_bind();
    _listenEnded = true;
  });
  return _port;
}

void LocalServer::Wait() {
  if (_thread.joinable()) _thread.join();
}

void LocalServer::RequestStop() {
  if (_http) _http->stop();
}

void LocalServer::Stop() {
  // A stop that comes before the thread has begun listening is ignored by the HTTP server, which
  // would then listen for ever and the join would hang: wait for the listen to begin (or end) first.
  if (_http && _thread.joinable()) {
    while (!_http->is_running() && !_listenEnded) std::this_thread::yield();
  }
  if (_http) _http->stop();
  if (_thread.joinable()) _thread.join();
  _http.reset();
  if (_match) _match->Stop();
  _match.reset();
  _matchHub.reset();
  _readers.reset();
  _checkpoints.reset();
  _db.reset();
}

void LocalServer::Logged(const std::string& method, const std::string& path, int status,
                         std::chrono::steady_clock::duration took) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
  // Requests are logged by method, path and status alone: bodies and headers carry secrets.
  const auto line = [&] {
    return "[LocalServer] " + method + " " + LoggedText(path) + " " + std::to_string(status) + " (" +
           std::to_string(ms) + " ms)";
  };
  if (status >= 500)
    platform::LogError(line());
  else if (took >= kSlowRequest)
    platform::LogWarning(line() + ": slow");
  else if (_settings.requestLog == RequestLog::Requests)
    platform::LogInfo(line());
  _served.fetch_add(1, std::memory_order_relaxed);
  if (status >= 500) _failed.fetch_add(1, std::memory_order_relaxed);
  // Once a minute, a count of what was served since the last: what the default level says of traffic.
  const auto now = std::chrono::steady_clock::now();
  std::unique_lock lock(_countLock, std::try_to_lock);
  if (!lock.owns_lock() || now - _countedAt < std::chrono::minutes(1)) return;
  const std::int64_t served = _served.exchange(0);
  const std::int64_t failed = _failed.exchange(0);
  const std::int64_t readsWritten = _readsWritten.exchange(0);
  const std::int64_t writes = _writes.exchange(0);
  const std::int64_t commits = _commits.exchange(0);
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - _countedAt).count();
  _countedAt = now;
  platform::LogInfo("[LocalServer] " + std::to_string(served) + " requests in " + std::to_string(seconds) +
                    " s, " + std::to_string(failed) + " failed, " + std::to_string(readsWritten) +
                    " reads run again as writes, " + std::to_string(writes) + " writes in " +
                    std::to_string(commits) + " commits");
}

std::string LocalServer::MatchAddress() const { return _match ? _match->Address() : std::string(); }

ServerResponse LocalServer::Handle(const RouteTable::Route& route, const ServerRequest& request,
                                   std::optional<CostlyReplies::Turn>& turn) {
  if (route.reads) {
    if (auto response = Read(route, request, turn)) return *std::move(response);
    _readsWritten.fetch_add(1, std::memory_order_relaxed);
  }
  // Waiting for the writer holds no turn: a list whose read moved a mark waited for its commit with
  // one of the few turns of every player on the machine, and their lists queued behind it.
  turn.reset();
  return Write(route.handler, request);
}

std::optional<ServerResponse> LocalServer::Read(const RouteTable::Route& route, const ServerRequest& request,
                                                std::optional<CostlyReplies::Turn>& turn) {
  std::vector<std::function<void(Database&)>> afterRead;
  std::optional<ServerResponse> response;
  {
    Readers::Lease reader = _readers->Take();
    Database& db = *reader;
    db.ClearRefusedWrite();
    RouteContext context{db, *_settings.clock, _settings, _match.get()};
    context.draws = _draws.get();
    context.clientAddress = request.address;
    context.afterRead = &afterRead;
    // Counted before the view begins, so that the view holds at least every commit counted.
    context.answers = _answers.get();
    context.storeVersion = _storeVersion.load(std::memory_order_acquire);
    try {
      // Deferred: the read's view of the store is the last commit before its first statement, and
      // holds no lock that a writer would wait for.
      db.Prepare(kBeginRead).Run();
      response = route.handler(request, context);
    } catch (const RouteError& error) {
      response = ServerResponse::Error(error);
    } catch (const std::exception& e) {
      if (!db.RefusedWrite()) {
        platform::LogError(std::string("[LocalServer] ") + request.method + " " + request.path + ": " +
                           e.what());
        response = ServerResponse::Error(500, "Internal error", "internal");
      }
    }
    try {
      db.Prepare(kRollBack).Run();
    } catch (const std::exception&) {
    }
    // A read that tried to change something is run again from its start as a write, where it sees
    // the latest commit and whatever it finds due is done once, by whichever request comes first.
    if (db.RefusedWrite()) return std::nullopt;
  }
  turn.reset();
  if (afterRead.empty() || !response || response->status >= 400) return response;
  // What the read asked to change once it had read goes to the writer, and the read is answered
  // once that is committed.
  return Write(
      [&](const ServerRequest&, RouteContext& writing) {
        for (const auto& change : afterRead) change(writing.db);
        return *std::move(response);
      },
      request);
}

std::optional<ServerResponse> LocalServer::CheckHead(const RouteTable::Route& route,
                                                     const ServerRequest& head) {
  for (const auto& check : route.headChecks) {
    if (head.sentBytes < check.from) continue;
    if (auto refusal = RunCheck(check.check, head)) return refusal;
  }
  return std::nullopt;
}

std::optional<ServerResponse> LocalServer::CheckBody(const RouteTable::Route& route,
                                                     const ServerRequest& request) {
  for (const HeadCheck& check : route.bodyChecks) {
    if (auto refusal = RunCheck(check, request)) return refusal;
  }
  return std::nullopt;
}

std::optional<ServerResponse> LocalServer::RunCheck(const HeadCheck& check, const ServerRequest& request) {
  std::optional<ServerResponse> refusal;
  Readers::Lease reader = _readers->Take();
  Database& db = *reader;
  db.ClearRefusedWrite();
  // A check changes nothing: what it would leave to the writer is dropped with the read.
  std::vector<std::function<void(Database&)>> afterRead;
  RouteContext context{db, *_settings.clock, _settings, _match.get()};
  context.draws = _draws.get();
  context.clientAddress = request.address;
  context.afterRead = &afterRead;
  try {
    db.Prepare(kBeginRead).Run();
    refusal = check(request, context);
  } catch (const RouteError& error) {
    refusal = ServerResponse::Error(error);
  } catch (const std::exception&) {
    refusal.reset();
  }
  try {
    db.Prepare(kRollBack).Run();
  } catch (const std::exception&) {
  }
  if (db.RefusedWrite()) refusal.reset();
  return refusal;
}

// The writes that share a transaction: the last of them to run commits it for all.
struct LocalServer::WriteGroup {
  std::chrono::steady_clock::time_point opened;
  int members = 0;  // written in the writer's turn
  std::mutex lock;
  std::condition_variable done;
  bool ended = false;
  bool committed = false;

  void End(bool commit) {
    {
      std::lock_guard hold(lock);
      ended = true;
      committed = commit;
    }
    done.notify_all();
  }
  // Whether the group's commit was made, once it has ended.
  bool Committed() {
    std::unique_lock hold(lock);
    done.wait(hold, [this] { return ended; });
    return committed;
  }
};

namespace {

// The most writes that share one commit: each waits for those after it, so a few.
constexpr int kMostInGroup = 8;

}  // namespace

void LocalServer::CommitGroup() {
  std::shared_ptr<WriteGroup> group = std::move(_group);
  _group.reset();
  bool committed = false;
  try {
    _db->Prepare(kCommit).Run();
    committed = true;
    _writes.fetch_add(group->members, std::memory_order_relaxed);
    _commits.fetch_add(1, std::memory_order_relaxed);
    _storeVersion.fetch_add(1, std::memory_order_release);
  } catch (const std::exception& e) {
    platform::LogError(std::string("[LocalServer] A commit of ") + std::to_string(group->members) +
                       " writes failed: " + e.what());
    try {
      if (_db->InTransaction()) _db->Prepare(kRollBack).Run();
    } catch (const std::exception&) {
    }
  }
  group->End(committed);
}

RouteTable::WriterClient LocalServer::TurnOf(const ServerRequest& request) {
  RouteTable::WriterClient client;
  if (const RouteTable::TurnOf& turnOf = _routes.TurnOfWrites()) {
    Readers::Lease reader = _readers->Take();
    Database& db = *reader;
    RouteContext context{db, *_settings.clock, _settings, _match.get()};
    context.clientAddress = request.address;
    try {
      db.Prepare(kBeginRead).Run();
      client = turnOf(request, context);
    } catch (const std::exception&) {
      client = {};
    }
    try {
      db.Prepare(kRollBack).Run();
    } catch (const std::exception&) {
    }
  }
  if (!client.account.empty()) return {"account " + client.account, client.fresh};
  return {"address " + request.address, false};
}

ServerResponse LocalServer::Write(const RouteHandler& handler, const ServerRequest& request) {
  const RouteTable::WriterClient client = TurnOf(request);
  WriteTurns::Turn lock = _turns.Take(client.account, client.fresh);
  RouteContext context{*_db, *_settings.clock, _settings, _match.get()};
  context.draws = _draws.get();
  context.clientAddress = request.address;
  const auto logged = [&](const char* what) {
    platform::LogError(std::string("[LocalServer] ") + request.method + " " + request.path + ": " + what);
  };
  const auto internal = [] { return ServerResponse::Error(500, "Internal error", "internal"); };
  // A group whose commit has waited past the bound is committed before this write, which begins the
  // next: the writes in it are answered now rather than after this one and those behind it.
  if (_group && std::chrono::steady_clock::now() - _group->opened >= kGroupBound) CommitGroup();
  if (!_group) {
    try {
      _db->Prepare(kBeginWrites).Run();
    } catch (const std::exception& e) {
      logged(e.what());
      return internal();
    }
    _group = std::make_shared<WriteGroup>();
    _group->opened = std::chrono::steady_clock::now();
  }
  std::shared_ptr<WriteGroup> group = _group;
  // The request's own changes, which a refusal takes back without touching the group's others.
  ServerResponse response;
  bool failed = false;
  try {
    _db->Prepare(kSavepoint).Run();
    try {
      response = handler(request, context);
    } catch (const RouteError& error) {
      response = ServerResponse::Error(error);
    } catch (const std::exception& e) {
      logged(e.what());
      response = internal();
    }
    if (response.status >= 400 && !response.keepsWrites) _db->Prepare(kRollBackRequest).Run();
    _db->Prepare(kRelease).Run();
  } catch (const std::exception& e) {
    logged(e.what());
    failed = true;
  }
  // Some failures (a full disk, an error of the file) end the whole transaction: the group's writes
  // are gone with it, and none of them may be answered as done.
  if (failed || !_db->InTransaction()) {
    try {
      if (_db->InTransaction()) _db->Prepare(kRollBack).Run();
    } catch (const std::exception&) {
    }
    _group.reset();
    lock.Release();
    group->End(false);
    return internal();
  }
  ++group->members;
  if (_turns.Waiting() > 0 && group->members < kMostInGroup &&
      std::chrono::steady_clock::now() - group->opened < kGroupBound) {
    // Another write is waiting for its turn: it joins this transaction, and this one is answered
    // once the group has been committed.
    lock.Release();
    return group->Committed() ? response : internal();
  }
  CommitGroup();
  lock.Release();
  return group->Committed() ? response : internal();
}

}  // namespace orvik::local_server
