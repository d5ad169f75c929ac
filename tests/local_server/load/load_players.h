#pragma once

// Simulated players for the server program, shared by the load benchmark and the soak test: the
// program run as a child process, a client of many kept-alive connections on non-blocking sockets
// and epoll, and a player that signs in with a device account as the game does and then plays a
// session's sequence against its own account, checking every reply and keeping what the server
// acknowledged, so that a restart can be checked against it.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "config/heroes/heroes_config.h"
#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "local_server/game/fight_bounds.h"
#include "local_server/game/game_data.h"
#include "local_server/load/match_players.h"
#include "model/formulas/hero_prices.h"
#include "model/formulas/progress_bounds.h"
#include "model/networking/chess_queue_records.h"
#include "model/session/clicker_session_data.h"
#include "platform/storage/gzip.h"

extern char** environ;

namespace orvik::local_server::load {

using Clock = std::chrono::steady_clock;

// ---------------------------------------------------------------------------------------------------
// The server program

// The built server program: GLOOMDELVER_SERVER_PROGRAM, else the first "gloomdelver-server" in the
// folders above this program (the build folder holds both), else the working folder's.
inline std::filesystem::path FindServerProgram() {
  if (const char* named = std::getenv("GLOOMDELVER_SERVER_PROGRAM")) return named;
  std::error_code error;
  auto self = std::filesystem::canonical("/proc/self/exe", error);
  if (!error) {
    for (auto folder = self.parent_path(); !folder.empty(); folder = folder.parent_path()) {
      if (std::filesystem::exists(folder / "gloomdelver-server")) return folder / "gloomdelver-server";
      if (folder == folder.root_path()) break;
    }
  }
  return std::filesystem::current_path() / "gloomdelver-server";
}

// The game's plain tables: the content folder beside the server program links to the checkout's.
inline std::filesystem::path FindTables(const std::filesystem::path& program) {
  if (const char* source = std::getenv("ORVIK_SOURCE_DIR"))
    return std::filesystem::path(source) / "content" / "tables";
  return program.parent_path() / "content" / "tables";
}

inline std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One run of the server program on a free loopback port, its output in a log file.
class ServerProcess {
 public:
  ServerProcess() = default;
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  ~ServerProcess() { Kill(); }

  // Starts the program and waits for it to say where it listens; gives the port, 0 when it did not.
  int Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
            const std::vector<std::string>& environment, const std::filesystem::path& log,
            std::chrono::seconds wait = std::chrono::seconds(120)) {
    // Both servers on ports of the system's choosing, so that programs started side by side (the suites
    // run in parallel) never meet on the match server's default port; the arguments may name another.
    std::vector<std::string> args{program.string(), "--port", "0", "--match-port", "0"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) env.emplace_back(*entry);
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (_pid <= 0) return 0;
    // The whole line: the match server's address follows the HTTP server's.
    const std::regex listening(
        R"(listening on http://127\.0\.0\.1:([0-9]+), matches on (ws://127\.0\.0\.1:([0-9]+))?\n)");
    const auto until = Clock::now() + wait;
    // The log is appended to across restarts: only what this run wrote counts.
    while (Clock::now() < until) {
      std::string said = ReadFileText(log);
      std::smatch found;
      std::string tail = said.substr(std::min(said.size(), _logOffset));
      if (std::regex_search(tail, found, listening)) {
        _port = std::stoi(found[1].str());
        _matchPort = found[3].matched ? std::stoi(found[3].str()) : 0;
        _logOffset = said.size();
        return _port;
      }
      int status = 0;
      if (::waitpid(_pid, &status, WNOHANG) == _pid) {
        _pid = -1;
        return 0;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
  }

  // Killed outright, as a crash or a power cut of the process would end it.
  void Kill() {
    if (_pid <= 0) return;
    ::kill(_pid, SIGKILL);
    ::waitpid(_pid, nullptr, 0);
    _pid = -1;
  }

  // Asked to stop, as Ctrl-C does; gives the exit status (0 for a clean stop), -1 when it had to be
  // killed after the wait.
  int Stop(std::chrono::seconds wait = std::chrono::seconds(60)) {
    if (_pid <= 0) return -1;
    ::kill(_pid, SIGTERM);
    const auto until = Clock::now() + wait;
    while (Clock::now() < until) {
      int status = 0;
      if (::waitpid(_pid, &status, WNOHANG) == _pid) {
        _pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Kill();
    return -1;
  }

  pid_t Pid() const { return _pid; }
  int Port() const { return _port; }
  // The match server's port, 0 when none runs.
  int MatchPort() const { return _matchPort; }
  // Marks where the log stands, so that the next start reads only its own lines.
  void SkipLog(const std::filesystem::path& log) { _logOffset = ReadFileText(log).size(); }

  // The process's resident memory now and at its peak, in kB, from /proc.
  std::pair<long, long> ResidentKb() const {
    long now = 0, peak = 0;
    std::ifstream status("/proc/" + std::to_string(_pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("VmRSS:", 0) == 0) now = std::atol(line.c_str() + 6);
      if (line.rfind("VmHWM:", 0) == 0) peak = std::atol(line.c_str() + 6);
    }
    return {now, peak};
  }

 private:
  pid_t _pid = -1;
  int _port = 0;
  int _matchPort = 0;
  std::size_t _logOffset = 0;
};

// ---------------------------------------------------------------------------------------------------
// Requests, replies and what was measured

enum class Kind { SignIn, Read, Write, Ping, Check };
inline constexpr int kKinds = 5;
inline const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::SignIn:
      return "sign-in";
    case Kind::Read:
      return "read";
    case Kind::Write:
      return "write";
    case Kind::Ping:
      return "ping";
    case Kind::Check:
      return "check";
  }
  return "?";
}

struct Request {
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // JSON; sent gzipped with the game's headers when `gzip`
  bool gzip = false;
  Kind kind = Kind::Read;
};

struct Reply {
  int status = 0;
  std::string body;
};

// Counts and latencies of one kind of request.
struct KindStats {
  std::int64_t answered = 0;
  std::int64_t errors = 0;
  std::vector<std::uint32_t> micros;  // latency of every answered request

  void Merge(const KindStats& other) {
    answered += other.answered;
    errors += other.errors;
    micros.insert(micros.end(), other.micros.begin(), other.micros.end());
  }
  // The latency at a fraction (0.5, 0.99) in milliseconds.
  double PercentileMs(double fraction) {
    if (micros.empty()) return 0;
    std::sort(micros.begin(), micros.end());
    std::size_t at = std::min(micros.size() - 1, static_cast<std::size_t>(fraction * micros.size()));
    return micros[at] / 1000.0;
  }
};

struct Stats {
  KindStats kinds[kKinds];
  // Requests that a failed connection took with it, and how many times they were sent again; replies
  // with status 500 or more; connections the server closed on a kept-alive reuse, where the request
  // went again at once.
  std::int64_t lost = 0;
  std::int64_t resent = 0;
  std::int64_t serverErrors = 0;
  std::int64_t staleReuses = 0;
  std::int64_t connects = 0;
  std::vector<std::string> errorTexts;  // the first few, for the report

  KindStats& Of(Kind kind) { return kinds[static_cast<int>(kind)]; }
  std::int64_t Errors() const {
    std::int64_t sum = 0;
    for (const auto& kind : kinds) sum += kind.errors;
    return sum;
  }
  void Error(Kind kind, std::string text) {
    ++Of(kind).errors;
    if (errorTexts.size() < 12) errorTexts.push_back(std::move(text));
  }
  void Merge(const Stats& other) {
    for (int i = 0; i < kKinds; ++i) kinds[i].Merge(other.kinds[i]);
    lost += other.lost;
    resent += other.resent;
    serverErrors += other.serverErrors;
    staleReuses += other.staleReuses;
    connects += other.connects;
    for (const auto& text : other.errorTexts)
      if (errorTexts.size() < 12) errorTexts.push_back(text);
  }
};

// What a player's check of a reply finds: nothing, or the fault.
using Verdict = std::optional<std::string>;

// A simulated client: it names its next request and judges the reply. It is driven by one thread.
class Client {
 public:
  virtual ~Client() = default;
  // The next request; none to wait `Delay()` and ask again.
  virtual std::optional<Request> Next(Clock::time_point now) = 0;
  virtual Verdict Answered(const Request& request, const Reply& reply, Stats& stats) = 0;
  virtual std::chrono::milliseconds Delay() const { return std::chrono::milliseconds(20); }
};

// ---------------------------------------------------------------------------------------------------
// The client side: kept-alive connections on non-blocking sockets, one a client, a thread of epoll
// for a share of the clients.

struct DriveOptions {
  int threads = 4;
  // A request whose connection failed (the server was killed, or refused it) is sent again after
  // this wait, on a new connection, until it is answered: the game's own retry of a numbered request.
  // Counted in `Stats::lost`; as an error too unless `lostIsError` is off.
  std::chrono::milliseconds retryWait{100};
  bool lostIsError = true;
  // A request unanswered for this long has failed.
  std::chrono::seconds timeout{60};
};

class Driver {
 public:
  explicit Driver(int port, DriveOptions options = {}) : _port(port), _options(options) {}

  // Where the server now listens, for connections made after the call.
  void SetPort(int port) { _port = port; }
  void Stop() { _stop = true; }

  // Drives the clients until `Stop` (or `seconds` have passed, when given), then lets the requests
  // in flight finish; gives what was measured and the processor time the client side took.
  Stats Drive(const std::vector<Client*>& clients, std::optional<double> seconds, double* clientCpuSeconds) {
    _stop = false;
    const int threads = std::max(1, std::min<int>(_options.threads, static_cast<int>(clients.size())));
    std::vector<Stats> stats(threads);
    std::vector<std::thread> workers;
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    for (int t = 0; t < threads; ++t) {
      std::vector<Client*> share;
      for (std::size_t i = t; i < clients.size(); i += threads) share.push_back(clients[i]);
      workers.emplace_back([this, share, &stats, t] { Loop(share, stats[t]); });
    }
    if (seconds) {
      const auto until = Clock::now() + std::chrono::duration<double>(*seconds);
      while (!_stop && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      _stop = true;
    }
    for (auto& worker : workers) worker.join();
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    if (clientCpuSeconds) {
      auto sec = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
      *clientCpuSeconds =
          sec(after.ru_utime) - sec(before.ru_utime) + sec(after.ru_stime) - sec(before.ru_stime);
    }
    Stats total;
    for (const auto& each : stats) total.Merge(each);
    return total;
  }

 private:
  struct Slot {
    Client* client = nullptr;
    int fd = -1;
    bool connecting = false;
    bool watchingOut = false;
    bool lost = false;  // the request has been sent again
    int servedOnConnection = 0;
    std::optional<Request> request;
    std::string out;
    std::size_t written = 0;
    std::string in;
    Clock::time_point sentAt;
  };

  static std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }

  std::string Encode(const Request& request) const {
    std::string body = request.body;
    // The host without its port: a request encoded before a restart is sent again to the port the server
    // comes back on, which the server refuses to see named otherwise.
    std::string text = request.method + " " + request.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const auto& [name, value] : request.headers) text += name + ": " + value + "\r\n";
    if (!body.empty()) {
      if (request.gzip) {
        auto packed = platform::GzipCompress(platform::AsBytes(body));
        body.assign(reinterpret_cast<const char*>(packed.data()), packed.size());
        text += "content-encoding: gzip\r\ncontent-type: gzip/json\r\n";
      } else {
        text += "content-type: application/json\r\n";
      }
    }
    if (!body.empty() || request.method != "GET")
      text += "content-length: " + std::to_string(body.size()) + "\r\n";
    text += "\r\n";
    text += body;
    return text;
  }

  // A whole reply at the start of `in`: its status, body and whether the server closes the
  // connection after it; none while more is to come. A reply that cannot be read gives status -1.
  static std::optional<std::pair<Reply, bool>> Parse(std::string& in) {
    std::size_t end = in.find("\r\n\r\n");
    if (end == std::string::npos) return std::nullopt;
    Reply reply;
    if (in.compare(0, 9, "HTTP/1.1 ") != 0 && in.compare(0, 9, "HTTP/1.0 ") != 0) {
      reply.status = -1;
      return std::make_pair(reply, true);
    }
    reply.status = std::atoi(in.c_str() + 9);
    std::size_t length = 0;
    bool close = in.compare(0, 9, "HTTP/1.0 ") == 0;
    std::size_t line = in.find("\r\n") + 2;
    while (line < end) {
      std::size_t next = in.find("\r\n", line);
      std::string header = Lower(in.substr(line, next - line));
      if (header.rfind("content-length:", 0) == 0) length = std::strtoul(header.c_str() + 15, nullptr, 10);
      if (header.rfind("connection:", 0) == 0) close = header.find("close") != std::string::npos;
      if (header.rfind("transfer-encoding:", 0) == 0) {
        reply.status = -1;
        return std::make_pair(reply, true);
      }
      line = next + 2;
    }
    if (in.size() < end + 4 + length) return std::nullopt;
    reply.body = in.substr(end + 4, length);
    in.erase(0, end + 4 + length);
    return std::make_pair(reply, close);
  }

  void Loop(const std::vector<Client*>& share, Stats& stats) {
    int epoll = ::epoll_create1(0);
    std::vector<Slot> slots(share.size());
    for (std::size_t i = 0; i < share.size(); ++i) slots[i].client = share[i];
    using Wake = std::pair<Clock::time_point, std::size_t>;
    std::priority_queue<Wake, std::vector<Wake>, std::greater<>> timers;
    std::deque<std::size_t> ready;
    for (std::size_t i = 0; i < slots.size(); ++i) ready.push_back(i);
    std::size_t inFlight = 0;
    auto lastScan = Clock::now();

    auto closeSlot = [&](Slot& slot) {
      if (slot.fd >= 0) {
        ::epoll_ctl(epoll, EPOLL_CTL_DEL, slot.fd, nullptr);
        ::close(slot.fd);
      }
      slot.fd = -1;
      slot.connecting = false;
      slot.watchingOut = false;
      slot.servedOnConnection = 0;
      slot.in.clear();
    };
    auto connectSlot = [&](std::size_t index) -> bool {
      Slot& slot = slots[index];
      slot.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      if (slot.fd < 0) return false;
      const int yes = 1;
      ::setsockopt(slot.fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(static_cast<std::uint16_t>(_port.load()));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      ++stats.connects;
      int result = ::connect(slot.fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
      if (result != 0 && errno != EINPROGRESS) return false;
      slot.connecting = result != 0;
      epoll_event event{};
      event.events = EPOLLIN | EPOLLRDHUP | (slot.connecting ? EPOLLOUT : 0u);
      event.data.u64 = index;
      ::epoll_ctl(epoll, EPOLL_CTL_ADD, slot.fd, &event);
      slot.watchingOut = slot.connecting;
      return true;
    };
    // Writability is watched only while a connection is being made or a request is half written,
    // or every wait would wake for every idle socket.
    auto watchOut = [&](std::size_t index, bool want) {
      Slot& slot = slots[index];
      if (slot.fd < 0 || slot.watchingOut == want) return;
      epoll_event event{};
      event.events = EPOLLIN | EPOLLRDHUP | (want ? EPOLLOUT : 0u);
      event.data.u64 = index;
      ::epoll_ctl(epoll, EPOLL_CTL_MOD, slot.fd, &event);
      slot.watchingOut = want;
    };
    std::function<void(std::size_t)> send;
    // The connection failed under the request: sent again after a wait, as a fault unless the server
    // merely closed a kept-alive connection before reading it.
    auto fail = [&](std::size_t index, const std::string& why) {
      Slot& slot = slots[index];
      const bool stale = slot.servedOnConnection > 0 && slot.in.empty() && why != "timed out";
      closeSlot(slot);
      if (stale) {
        ++stats.staleReuses;
        slot.written = 0;
        send(index);
        return;
      }
      ++stats.resent;
      if (!slot.lost) ++stats.lost;
      slot.lost = true;
      if (_options.lostIsError)
        stats.Error(slot.request->kind, slot.request->method + " " + slot.request->path + ": " + why);
      slot.written = 0;
      timers.emplace(Clock::now() + _options.retryWait, index);
    };
    send = [&](std::size_t index) {
      Slot& slot = slots[index];
      if (slot.fd < 0 && !connectSlot(index)) {
        closeSlot(slot);
        fail(index, "can't connect");
        return;
      }
      if (slot.connecting) return;
      while (slot.written < slot.out.size()) {
        ssize_t sent =
            ::send(slot.fd, slot.out.data() + slot.written, slot.out.size() - slot.written, MSG_NOSIGNAL);
        if (sent > 0) {
          slot.written += static_cast<std::size_t>(sent);
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
          watchOut(index, true);
          return;
        } else {
          fail(index, std::string("send: ") + std::strerror(errno));
          return;
        }
      }
      watchOut(index, false);
    };
    auto deliver = [&](std::size_t index, Reply reply, bool close) {
      Slot& slot = slots[index];
      const Request& request = *slot.request;
      auto micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - slot.sentAt).count();
      KindStats& kind = stats.Of(request.kind);
      ++kind.answered;
      kind.micros.push_back(static_cast<std::uint32_t>(std::min<std::int64_t>(micros, UINT32_MAX)));
      if (reply.status >= 500) ++stats.serverErrors;
      if (Verdict fault = slot.client->Answered(request, reply, stats)) {
        stats.Error(request.kind, request.method + " " + request.path + " " + std::to_string(reply.status) +
                                      ": " + *fault + " " + reply.body.substr(0, 160));
      }
      ++slot.servedOnConnection;
      slot.request.reset();
      slot.lost = false;
      --inFlight;
      if (close) closeSlot(slot);
      ready.push_back(index);
    };

    while (true) {
      const auto now = Clock::now();
      while (!timers.empty() && timers.top().first <= now) {
        std::size_t index = timers.top().second;
        timers.pop();
        Slot& slot = slots[index];
        if (slot.request) {
          slot.sentAt = Clock::now();
          send(index);
        } else {
          ready.push_back(index);
        }
      }
      while (!ready.empty()) {
        std::size_t index = ready.front();
        ready.pop_front();
        if (_stop) continue;
        Slot& slot = slots[index];
        std::optional<Request> request = slot.client->Next(Clock::now());
        if (!request) {
          timers.emplace(Clock::now() + slot.client->Delay(), index);
          continue;
        }
        slot.request = std::move(request);
        slot.out = Encode(*slot.request);
        slot.written = 0;
        slot.sentAt = Clock::now();
        ++inFlight;
        send(index);
      }
      if (_stop && inFlight == 0) break;
      // A stopped run gives up on requests that wait for a server that is gone.
      if (_stop && ready.empty()) {
        bool anySending = false;
        for (auto& slot : slots) anySending |= slot.request && slot.fd >= 0;
        if (!anySending) break;
      }
      int wait = 50;
      if (!timers.empty()) {
        auto until =
            std::chrono::duration_cast<std::chrono::milliseconds>(timers.top().first - Clock::now()).count();
        wait = static_cast<int>(std::clamp<std::int64_t>(until, 0, 50));
      }
      epoll_event events[256];
      int count = ::epoll_wait(epoll, events, 256, wait);
      for (int e = 0; e < count; ++e) {
        std::size_t index = events[e].data.u64;
        Slot& slot = slots[index];
        if (slot.fd < 0) continue;
        if (slot.connecting && (events[e].events & (EPOLLOUT | EPOLLERR | EPOLLHUP))) {
          int error = 0;
          socklen_t size = sizeof error;
          ::getsockopt(slot.fd, SOL_SOCKET, SO_ERROR, &error, &size);
          if (error != 0) {
            fail(index, std::string("connect: ") + std::strerror(error));
            continue;
          }
          slot.connecting = false;
        }
        if (!slot.request) {
          // An idle kept-alive connection the server closed: opened again for the next request.
          if (events[e].events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) closeSlot(slot);
          continue;
        }
        if (slot.written < slot.out.size()) send(index);
        if (slot.fd < 0 || !slot.request) continue;
        if (events[e].events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) {
          char buffer[16384];
          bool closed = false;
          while (true) {
            ssize_t got = ::recv(slot.fd, buffer, sizeof buffer, 0);
            if (got > 0) {
              slot.in.append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0) {
              closed = true;
              break;
            } else {
              if (errno != EAGAIN && errno != EWOULDBLOCK) closed = true;
              break;
            }
          }
          if (auto parsed = Parse(slot.in)) {
            if (parsed->first.status < 0) {
              fail(index, "unreadable reply");
            } else {
              deliver(index, std::move(parsed->first), parsed->second || closed);
            }
          } else if (closed) {
            fail(index, slot.in.empty() ? "connection closed" : "reply cut short");
          }
        }
      }
      // Requests that waited too long, looked for a few times a second.
      if (Clock::now() - lastScan > std::chrono::milliseconds(200)) {
        lastScan = Clock::now();
        const auto late = lastScan - _options.timeout;
        for (std::size_t i = 0; i < slots.size(); ++i) {
          if (slots[i].request && slots[i].fd >= 0 && slots[i].sentAt < late) fail(i, "timed out");
        }
      }
    }
    for (auto& slot : slots) closeSlot(slot);
    ::close(epoll);
  }

  std::atomic<int> _port;
  DriveOptions _options;
  std::atomic<bool> _stop{false};
};

// ---------------------------------------------------------------------------------------------------
// The player

// What a player does with its session: the whole sequence, an authenticated read alone, or pings.
enum class Mix { Session, ProfileRead, Ping };

// What the players share: the application token, who is signed in (for letters), and how many
// times the server has been started again, so that each checks what it was told after a restart.
struct World {
  // `tables` are the game's tables, from which the players price their heroes as the server does.
  World(std::string token, std::size_t count, const std::filesystem::path& tables)
      : appToken(std::move(token)),
        players(count),
        data(game::GameData::Load(tables, std::nullopt)),
        accounts(count) {}
  std::string appToken;
  const std::size_t players;
  std::shared_ptr<const game::GameData> data;
  // The gold a hero's levels cost a player without price reductions: the server's own price.
  generic::Quad HeroCost(int hero, int from, int to) const {
    auto entry = data->Heroes().GetHeroEntry(hero);
    return model::hero_prices::CostForUpgrade(entry.get(), from, to,
                                              generic::Quad(model::hero_prices::PriceMultiplier(0)));
  }
  std::atomic<int> restarts{0};
  // Where the match server listens now; it moves with every restart.
  std::atomic<int> matchPort{0};
  // Players wait after signing in while this holds; how many have signed in.
  std::atomic<bool> hold{false};
  std::atomic<int> signedIn{0};
  // How many have checked their state since the latest restart: those done wait for the rest, so
  // that a round of checks ends however slow the server is.
  std::atomic<int> checked{0};
  void Restarted() {
    checked = 0;
    ++restarts;
  }
  // The account of each player, once signed in, by index.
  std::vector<std::string> accounts;
  std::mutex lock;
  // The account of the player after this one, in a ring.
  std::string NextAccount(std::size_t index) {
    std::lock_guard guard(lock);
    return accounts[(index + 1) % accounts.size()];
  }
  void SetAccount(std::size_t index, const std::string& account) {
    std::lock_guard guard(lock);
    accounts.at(index) = account;
  }
};

// One player on a device of its own: registers the device, logs in, starts a session, and plays
// its sequence: progress reports (each adding gold and a level), a hero hired and levelled, chat
// read and (from level 20, at most a line every 1.5 s) posted, the mail list, a market search and
// the card league's scores, with a letter now and then to the next player. Every request carries
// the next request number; a lost one is sent again with the same number, and what the server
// acknowledged is kept. After a restart the player sends its last write again under its number, which
// must bring the same reply and change nothing, then reads its state in a new session and finds
// everything acknowledged there. A player with a match seat queues for an autochess match, plays it
// over the match server's socket (match_players.h), and once it has ended finds its place and
// rating in its history as the match told them, then queues again.
class Player final : public Client {
 public:
  static constexpr std::int64_t kReportGold = 1'000'000;
  static constexpr std::int64_t kReportLevels = 10;
  // The highest level the players climb to, past the common channel's 20: what a new player's taps
  // clear in a few seconds of the time the server lets its reports' kills take.
  static constexpr std::int64_t kTopLevel = 21;
  static constexpr int kHeroCap = 200;  // the first rarity's
  static constexpr std::size_t kMaxLetters = 12;
  static constexpr const char* kChannel = "REALM_1_GLOBAL";

  // `match`: the player also takes a seat in autochess matches, played there, which must stand across
  // restarts.
  Player(World& world, std::size_t index, bool letters, MatchSeatPlayer* match = nullptr)
      : _world(world), _index(index), _letters(letters), _matches(match != nullptr), _seat(match) {
    _seenRestarts = world.restarts.load();
  }

  Mix mix = Mix::Session;

  bool SignedIn() const { return _step > Step::Session; }
  // Safe to read while the players run.
  std::int64_t Acknowledged() const { return _acknowledgedWrites; }
  std::int64_t Checks() const { return _checks; }
  // How many times the player has gone through its whole sequence.
  std::int64_t Cycles() const { return _cycles; }
  const std::set<std::string>& Lines() const { return _lines; }
  const std::set<std::string>& Letters() const { return _sentLetters; }
  const std::string& Account() const { return _account; }
  // The checks that found the player's match standing after a restart, or ended with its results.
  std::int64_t MatchChecks() const { return _matchChecks; }
  // Ended matches whose place and rating the history kept as the match told them, and how many of
  // those the server had been killed and restarted in the middle of.
  std::int64_t ResultsChecked() const { return _resultsChecked; }
  std::int64_t ResultsAcrossKill() const { return _resultsAcrossKill; }
  const std::map<int, int>& HeroLevels() const { return _heroes; }
  // Where the player stands, for a stall's report; safe to read while the players run.
  std::string Where() const {
    static constexpr const char* kSteps[] = {"registering",
                                             "logging in",
                                             "starting its session",
                                             "playing",
                                             "sending its last write again",
                                             "reading its session again",
                                             "checking its chat lines",
                                             "checking its letters",
                                             "checking its match",
                                             "checking its match history",
                                             "reading its match's results"};
    const Step step = _step;
    std::string where = "player " + std::to_string(_index) + " " + kSteps[static_cast<int>(step)];
    if (step == Step::Play && _waitingForOthers) where += ", waiting for the others' checks";
    return where + " (" + std::to_string(_cycles.load()) + " sequences, " + std::to_string(_checks.load()) +
           " checks)";
  }

  std::int64_t ReportLevels() const { return _level < kTopLevel ? kReportLevels : 0; }
  // A report's kills: a kill a level, and at the top level one kill of it.
  std::int64_t ReportKills() const { return std::max<std::int64_t>(ReportLevels(), 1); }
  // The seconds of play the next report's kills take at the least, twice the server's bound of a new
  // player's taps: the game sends a report only once its kills are made.
  double ReportSeconds() const {
    const std::int64_t levels = ReportLevels();
    const std::int64_t kills = ReportKills();
    const generic::Quad hitPoints =
        model::progress_bounds::LeastReportHitPoints(_level, _level + levels, kills);
    const double byTaps =
        static_cast<double>(hitPoints / generic::Quad(local_server::game::fights::kTapsPerSecond *
                                                      local_server::game::fights::kDamageMargin));
    return 2 * std::max(byTaps, static_cast<double>(kills) / model::progress_bounds::MaxKillsPerSecond);
  }

  std::optional<Request> Next(Clock::time_point now) override {
    switch (_step) {
      case Step::Register:
        return Backend("POST", "/api/v2/profile/register", "{}", Kind::SignIn);
      case Step::Login: {
        generic::Json body = generic::Json::MakeObject();
        body.Set("device_data", _device);
        body.Set("device_token", _deviceSecret);
        return Backend("POST", "/api/v2/profile", generic::WriteJson(body), Kind::SignIn);
      }
      case Step::Session:
        return Game("POST", "/api/session", R"({"meta":{"bundle_id":"load"}})", Kind::SignIn, false);
      case Step::Replay: {
        Request again = *_lastWrite;
        again.kind = Kind::Check;
        return again;
      }
      case Step::Verify:
        return Game("POST", "/api/session", R"({"meta":{"bundle_id":"load"}})", Kind::Check, false);
      case Step::VerifyLines: {
        std::string path = std::string("/api/v2/chats/") + kChannel + "/messages?limit=50";
        int taken = 0;
        for (auto it = _lines.lower_bound(_checkFrom); it != _lines.end() && taken < 20; ++it, ++taken)
          path += "&ids%5B%5D=" + *it;
        Request request = Backend("GET", path, "", Kind::Check);
        request.headers.emplace_back("x-auth-token", _token);
        return request;
      }
      case Step::VerifyLetters:
        return Game("GET", "/api/profile/messages", "", Kind::Check);
      case Step::VerifyMatch:
        return Game("GET", "/api/autochess/queue_tokens/" + _match->Id, "", Kind::Check);
      case Step::VerifyMatchHistory:
      case Step::MatchResults:
        return Game("GET", "/api/autochess/room_users?user_id=" + _account + "&count=-25", "", Kind::Check);
      case Step::Play:
        break;
    }
    if (_world.hold) return std::nullopt;
    _waitingForOthers =
        _checkedRound == _world.restarts.load() && _world.checked.load() < static_cast<int>(_world.players);
    if (_waitingForOthers) return std::nullopt;
    if (_world.restarts.load() != _seenRestarts) {
      _seenRestarts = _world.restarts.load();
      // The last write of this session goes again under its number, as after a lost reply, before
      // the state is read in a new session.
      _step = _lastWrite && _lastWriteSession == _session ? Step::Replay : Step::Verify;
      return Next(now);
    }
    if (mix == Mix::Ping) return Request{"GET", "/api/ping", {}, "", false, Kind::Ping};
    if (mix == Mix::ProfileRead) return Game("GET", "/api/profile", "", Kind::Read);
    for (int tries = 0; tries < 16; ++tries) {
      const std::int64_t action = _cycle++ % 9;
      _cycles = _cycle / 9;
      switch (action) {
        case 0: {
          // A report of ten levels once the player's play has had the time to make its kills, up to
          // the levels that a player's first taps clear in a few seconds of the server's bound of the
          // time; from there a report of a kill of the top level, once its time has passed. (The
          // gold-mob touches' gold comes only while the gold-per-click ability runs, which these
          // players never start.)
          const std::int64_t levels = ReportLevels();
          if (!_playFrom) _playFrom = now;
          if (now < *_playFrom + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(_played + ReportSeconds())))
            continue;
          std::string body = R"({"begin":)" + std::to_string(_level) + R"(,"begp":0,"end":)" +
                             std::to_string(_level + levels) + R"(,"endp":1,"gold":)" + GoldText() +
                             R"(,"mobs":)" + std::to_string(ReportKills()) + R"(,"bosses":0})";
          return Game("PUT", "/api/clicker/progress", body, Kind::Write);
        }
        case 1:
          return Game("GET", "/api/profile", "", Kind::Read);
        case 2: {
          // The first hero is hired, then levelled a level a batch at the server's price; at its cap
          // the next is hired.
          const bool hire = _heroes.empty() || _heroes[_hero] >= kHeroCap;
          _hiring = _heroes.empty() ? _hero : hire ? _hero + 1 : _hero;
          const int from = hire ? 0 : _heroes[_hero];
          _cost = _world.HeroCost(_hiring, from, from + 1);
          if (_cost <= generic::Quad::Zero || _gold < _cost) continue;
          if (hire) {
            return Game("POST", "/api/profile/heroes/" + std::to_string(_hiring),
                        R"({"gold":)" + GoldArray(_cost) + "}", Kind::Write);
          }
          generic::Json body = generic::Json::MakeObject();
          body.Set("data", "{\"" + std::to_string(_hero) + "\":[" + std::to_string(from + 1) + "]}");
          body.Set("gold", generic::ParseJson(GoldArray(_cost)));
          return Game("POST", "/api/profile/heroes/upgrade_levels", generic::WriteJson(body), Kind::Write);
        }
        case 3: {
          Request request =
              Backend("GET", std::string("/api/v2/chats/") + kChannel + "/messages?limit=20", "", Kind::Read);
          request.headers.emplace_back("x-auth-token", _token);
          return request;
        }
        case 4: {
          // The common channel opens at level 20 and takes a line a second from each player.
          // Counted from the last line's reply: the server spaces lines by when it stored them, which
          // a slow reply puts later than when they were sent.
          if (_level < 20 || (_lastLine && now - *_lastLine < std::chrono::milliseconds(1500))) continue;
          _lineUid = NewUid();
          generic::Json body = generic::Json::MakeObject();
          body.Set("chat_id", kChannel);
          body.Set("message", "Onwards, delvers " + std::to_string(_index));
          body.Set("uid", _lineUid);
          return Game("POST", "/api/chat_messages", generic::WriteJson(body), Kind::Write);
        }
        case 5:
          return Game("GET", "/api/profile/messages", "", Kind::Read);
        case 6: {
          if (!_letters || _sentLetters.size() >= kMaxLetters) continue;
          const std::string to = _world.NextAccount(_index);
          if (to.empty() || to == _account) continue;
          generic::Json body = generic::Json::MakeObject();
          body.Set("recipient_id", to);
          body.Set("body", "A letter from the deep, number " + std::to_string(_counter + 1));
          return Game("POST", "/api/profile/messages", generic::WriteJson(body), Kind::Write);
        }
        case 7:
          return Game("GET", "/api/auction_house/lots/?count=-20", "", Kind::Read);
        case 8:
          if (_matches && !_match && !_matchTaken) {
            _matchTaken = true;
            return Game("POST", "/api/autochess/queue_tokens", "{}", Kind::Write);
          }
          if (_match && _seat->Over()) {
            // The match told its end: its results must be in the history as it told them.
            _step = Step::MatchResults;
            return Next(now);
          }
          return Game("GET", "/api/battler/scores", "", Kind::Read);
      }
    }
    return Game("GET", "/api/profile", "", Kind::Read);
  }

  Verdict Answered(const Request& request, const Reply& reply, Stats&) override {
    const bool ok = reply.status >= 200 && reply.status < 300;
    switch (_step) {
      case Step::Register: {
        if (reply.status != 201) return "the device was not registered";
        auto json = Parsed(reply);
        if (!json || !(*json)["uid"].IfString() || !(*json)["token"].IfString())
          return "no device in the reply";
        _device = (*json)["uid"].AsString();
        _deviceSecret = (*json)["token"].AsString();
        _step = Step::Login;
        return std::nullopt;
      }
      case Step::Login: {
        if (reply.status != 200) return "the login was refused";
        auto json = Parsed(reply);
        if (!json || !(*json)["authentication_token"].IfString()) return "no token in the reply";
        _token = (*json)["authentication_token"].AsString();
        _account = (*json)["uid"].AsString();
        _step = Step::Session;
        return std::nullopt;
      }
      case Step::Session:
      case Step::Verify: {
        if (reply.status != 200) return "the session did not start";
        auto json = Parsed(reply);
        if (!json || !(*json)["session_id"].IfString()) return "no session in the reply";
        _session = (*json)["session_id"].AsString();
        Verdict verdict;
        if (_step == Step::Verify) {
          ++_checks;
          verdict = CheckSession(*json);
          _checkFrom.clear();
          _step = _lines.empty() ? Step::VerifyLetters : Step::VerifyLines;
        } else {
          _step = Step::Play;
          // Letters may come to the player once it has a player of the game's.
          _world.SetAccount(_index, _account);
          ++_world.signedIn;
        }
        return verdict;
      }
      case Step::Replay:
        _step = Step::Verify;
        if (reply.status != _lastWriteReply.status || reply.body != _lastWriteReply.body)
          return "a write sent again under its number was answered anew";
        return std::nullopt;
      case Step::VerifyLines: {
        if (reply.status != 200) return "the chat was not read";
        auto json = Parsed(reply);
        std::set<std::string> found;
        if (json && json->IsArray())
          for (const auto& line : json->AsArray())
            if (const std::string* id = line["id"].IfString()) found.insert(*id);
        Verdict verdict;
        int taken = 0;
        auto it = _lines.lower_bound(_checkFrom);
        for (; it != _lines.end() && taken < 20; ++it, ++taken) {
          if (!found.count(*it) && !verdict) verdict = "an acknowledged chat line is gone: " + *it;
        }
        if (it == _lines.end()) {
          _step = Step::VerifyLetters;
        } else {
          _checkFrom = *it;
        }
        return verdict;
      }
      case Step::VerifyLetters: {
        if (reply.status != 200) return "the mail was not read";
        auto json = Parsed(reply);
        std::set<std::string> found;
        if (json)
          for (const auto& letter : (*json)["sent"].AsArray())
            if (const std::string* id = letter["id"].IfString()) found.insert(*id);
        if (_match) {
          _step = Step::VerifyMatch;
        } else {
          Checked();
        }
        for (const auto& id : _sentLetters)
          if (!found.count(id)) return "an acknowledged letter is gone: " + id;
        return std::nullopt;
      }
      case Step::VerifyMatch: {
        // The match stands with its room and its players, never as a new one; or it has ended.
        if (reply.status == 404) {
          _step = Step::VerifyMatchHistory;
          return std::nullopt;
        }
        Checked();
        if (reply.status != 200) return "the match was not read";
        auto json = Parsed(reply);
        auto token = json ? model::ChessQueueToken::Parse(*json) : std::nullopt;
        if (!token) return "the match's token does not parse";
        if (token->RoomId != _match->RoomId) return "the match was opened anew in room " + token->RoomId;
        if (Players(*token) != Players(*_match)) return "the match's players changed";
        ++_matchChecks;
        // The room was opened again under new seat secrets: the seat takes it up with the new one.
        if (_seat) _seat->Seat(*token, _account);
        return std::nullopt;
      }
      case Step::VerifyMatchHistory:
      case Step::MatchResults: {
        const bool afterRestart = _step == Step::VerifyMatchHistory;
        if (afterRestart) {
          Checked();
        } else {
          _step = Step::Play;
        }
        if (reply.status != 200) return "the match history was not read";
        auto json = Parsed(reply);
        const generic::Json* row = nullptr;
        if (json)
          for (const auto& each : (*json)["room_users"].AsArray())
            if (const std::string* room = each["room"]["id"].IfString(); room && *room == _match->RoomId)
              row = &each;
        // Told its end, the match is settled by the history's read; after a restart it may still be
        // running elsewhere in the history, and its token gone with the room it had.
        if (row == nullptr || (!afterRestart && !Finished(*row))) {
          return afterRestart ? Verdict("the match's token is gone and the match is not in the history")
                              : std::nullopt;
        }
        ++_matchChecks;
        Verdict verdict = CheckResults(*row);
        _match.reset();
        if (_seat) _seat->Leave();
        _matchTaken = false;
        return verdict;
      }
      case Step::Play:
        break;
    }
    if (!ok) return "not expected";
    if (request.kind != Kind::Write) return std::nullopt;
    ++_acknowledgedWrites;
    _lastWrite = request;
    _lastWriteReply = reply;
    _lastWriteSession = _session;
    // What the server acknowledged, as it must show it after any restart.
    if (request.path == "/api/clicker/progress") {
      _gold = _gold + generic::Quad(kReportGold);
      _played += ReportSeconds();
      _level += ReportLevels();
    } else if (request.path == "/api/profile/heroes/upgrade_levels") {
      _gold = _gold - _cost;
      ++_heroes[_hero];
    } else if (request.path.rfind("/api/profile/heroes/", 0) == 0) {
      _gold = _gold - _cost;
      _hero = _hiring;
      _heroes[_hero] = 1;
    } else if (request.path == "/api/autochess/queue_tokens") {
      auto json = Parsed(reply);
      _match = json ? model::ChessQueueToken::Parse(*json) : std::nullopt;
      if (!_match || _match->RoomId.empty()) return "the match has no room";
      if (_seat) _seat->Seat(*_match, _account);
    } else if (request.path == "/api/chat_messages") {
      _lines.insert(_lineUid);
      _lastLine = Clock::now();
    } else if (request.path == "/api/profile/messages") {
      auto json = Parsed(reply);
      const std::string* id = json ? (*json)["message"]["id"].IfString() : nullptr;
      if (!id) return "the letter has no id";
      _sentLetters.insert(*id);
    }
    return std::nullopt;
  }

 private:
  enum class Step {
    Register,
    Login,
    Session,
    Play,
    Replay,
    Verify,
    VerifyLines,
    VerifyLetters,
    VerifyMatch,
    VerifyMatchHistory,
    MatchResults
  };

  static std::string GoldArray(generic::Quad amount) {
    auto bits = generic::SerializeQuad(amount);
    return "[" + std::to_string(bits[0]) + "," + std::to_string(bits[1]) + "]";
  }
  static const std::string& GoldText() {
    static const std::string text = generic::WriteJson(generic::Quad(kReportGold).ToDict());
    return text;
  }
  std::string NewUid() {
    // A line's uid is a GUID of the player's own: its index and its count of lines.
    char text[40];
    std::snprintf(text, sizeof text, "%08x-0000-4000-8000-%012llx", static_cast<unsigned>(_index),
                  static_cast<unsigned long long>(++_lineCount));
    return text;
  }
  static std::optional<generic::Json> Parsed(const Reply& reply) {
    try {
      return generic::ParseJson(reply.body);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

  Request Backend(const std::string& method, const std::string& path, const std::string& body,
                  Kind kind) const {
    Request request{method, path,  {{"x-app-token", _world.appToken}, {"accept", "application/json"}},
                    body,   false, kind};
    if (!_device.empty()) request.headers.emplace_back("x-device-token", _device);
    return request;
  }

  // A request of the game's, numbered as the game numbers them.
  Request Game(const std::string& method, const std::string& path, const std::string& body, Kind kind,
               bool session = true) {
    Request request{method, path, {}, body, true, kind};
    request.headers = {{"x-client-platform", "android"},
                       {"accept", "application/json"},
                       {"x-auth-token", _token},
                       {"x-device-token", _device},
                       {"x-request-counter", std::to_string(++_counter)}};
    if (session) request.headers.emplace_back("x-session-id", _session);
    return request;
  }

  void Checked() {
    _step = Step::Play;
    _checkedRound = _seenRestarts;
    ++_world.checked;
  }
  static std::vector<std::string> Players(const model::ChessQueueToken& token) {
    std::vector<std::string> ids;
    for (const auto& user : token.Users) ids.push_back(user.ID);
    return ids;
  }

  static bool Finished(const generic::Json& row) {
    const std::string* state = row["room"]["state"].IfString();
    return state != nullptr && *state == "finished";
  }
  // A finished match's row of the history against what the match told the player: the place (from 0
  // in the history), and the rating it moved by, as the ticket gave it for that place, never below 0.
  Verdict CheckResults(const generic::Json& row) {
    if (!Finished(row) || !_seat) return std::nullopt;
    const std::optional<int> place = _seat->ToldPlace();
    if (!place) return std::nullopt;
    const std::int64_t* held = row["position"].IfInt();
    const std::int64_t position = held ? *held : -1;
    if (position != *place - 1)
      return "the match told place " + std::to_string(*place) + " and the history keeps " +
             std::to_string(position + 1);
    const std::vector<std::int32_t> changes = _seat->RatingChanges();
    if (changes.size() < static_cast<std::size_t>(*place)) return std::nullopt;
    const std::int64_t* was = row["rating"].IfInt();
    const std::int64_t* is = row["new_rating"].IfInt();
    if (!was || !is) return "the history keeps no rating for the match";
    const std::int64_t before = *was, after = *is;
    if (after != std::max<std::int64_t>(0, before + changes[static_cast<std::size_t>(*place - 1)]))
      return "the rating went from " + std::to_string(before) + " to " + std::to_string(after) +
             " for place " + std::to_string(*place);
    ++_resultsChecked;
    if (_seat->Resumed()) ++_resultsAcrossKill;
    return std::nullopt;
  }

  Verdict CheckSession(const generic::Json& reply) {
    std::unique_ptr<model::ClickerSessionData> session;
    try {
      session = model::ClickerSessionData::Parse(reply);
    } catch (const std::exception& error) {
      return std::string("the session does not parse: ") + error.what();
    }
    if (!session) return "the session is no object";
    // The gold of the time away is the server's to add; everything acknowledged is there besides.
    const generic::Quad kept = session->Gold.Gold - session->Gold.Offline;
    Verdict verdict;
    if (!(kept == _gold))
      verdict = "the gold is " + kept.ToString() + " where " + _gold.ToString() + " was acknowledged";
    _gold = _gold + session->Gold.Offline;
    for (const auto& [hero, level] : _heroes) {
      const int held = session->Save && session->Save->Heroes ? session->Save->Heroes->HeroLevel(hero) : -1;
      if (held != level && !verdict)
        verdict = "hero " + std::to_string(hero) + " is at level " + std::to_string(held) + " where " +
                  std::to_string(level) + " was acknowledged";
    }
    return verdict;
  }

  World& _world;
  std::size_t _index;
  bool _letters;
  bool _matches;
  MatchSeatPlayer* _seat;
  bool _matchTaken = false;
  std::optional<model::ChessQueueToken> _match;
  std::atomic<std::int64_t> _matchChecks{0}, _resultsChecked{0}, _resultsAcrossKill{0};
  // Written by the driver's thread, read by the test's for a stall's report.
  std::atomic<Step> _step{Step::Register};
  std::atomic<bool> _waitingForOthers{false};
  int _seenRestarts = 0;
  int _checkedRound = -1;
  std::string _device, _deviceSecret, _token, _account, _session;
  std::int64_t _counter = 0;
  std::int64_t _cycle = 0;
  std::int64_t _level = 1;
  // When the player's play began, and the seconds of it that its acknowledged reports' kills took.
  std::optional<Clock::time_point> _playFrom;
  double _played = 0;
  generic::Quad _gold = generic::Quad::Zero;
  generic::Quad _cost = generic::Quad::Zero;  // of the hero request in flight
  int _hero = 2;
  int _hiring = 2;
  std::map<int, int> _heroes;
  std::optional<Clock::time_point> _lastLine;
  std::string _lineUid;
  std::uint64_t _lineCount = 0;
  std::set<std::string> _lines;
  std::string _checkFrom;
  std::set<std::string> _sentLetters;
  std::optional<Request> _lastWrite;
  Reply _lastWriteReply;
  std::string _lastWriteSession;
  std::atomic<std::int64_t> _acknowledgedWrites{0};
  std::atomic<std::int64_t> _checks{0};
  std::atomic<std::int64_t> _cycles{0};
};

}  // namespace orvik::local_server::load
