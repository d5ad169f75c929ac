#include "local_server/server/http_door.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "local_server/match/descriptor_shares.h"
#include "local_server/server/client_rate.h"
#include "local_server/server/door_waiting_room.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server {

namespace {

using Clock = std::chrono::steady_clock;

// The address of a connection's other end, as text.
std::string PeerAddress(int sock) {
  sockaddr_storage peer{};
  socklen_t size = sizeof peer;
  if (::getpeername(sock, reinterpret_cast<sockaddr*>(&peer), &size) != 0) return {};
  std::array<char, INET6_ADDRSTRLEN> text{};
  if (peer.ss_family == AF_INET) {
    ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&peer)->sin_addr, text.data(), text.size());
  } else if (peer.ss_family == AF_INET6) {
    ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&peer)->sin6_addr, text.data(), text.size());
  }
  return text.data();
}

// The client a connection counts for in the shares of one address: every loopback address is this
// machine's one client (`ClientAddressOf`), as the store's rates count it, so that a stranger who sends
// from 127.0.0.2, 127.0.0.3 and on holds no more than the share that every client of the machine has.
std::string ShareAddress(int sock) { return ClientAddressOf(PeerAddress(sock)); }

int PortOf(const sockaddr_storage& address) {
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
  if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
  return 0;
}

// One connection's socket as the HTTP server reads and writes it: buffered, starting from what the
// waiting room read of it, and within the deadlines of the request being read. Once it fails it stays
// failed, and the connection ends after the request.
class DoorStream final : public httplib::Stream {
 public:
  DoorStream(int sock, const std::atomic<socket_t>& listening, std::string bytes)
      : _sock(sock), _listening(listening), _buffer(std::move(bytes)), _filled(_buffer.size()) {}

  void BeginRequest() {
    _began = Clock::now();
    _inHeaders = true;
    _writing = false;
  }
  void HeadersRead() { _inHeaders = false; }
  // Whether the request's head was never read whole: the HTTP library refused it (a request line or a
  // header line it could not read, or one past its line bound) before it reached the routes.
  bool InHead() const { return _inHeaders; }
  // The request's body was not read whole: what follows it on the connection is no request.
  void CloseAfterReply() { _closing = true; }
  // The request was refused from its head and its body left unread: once the reply has gone, the body
  // the client still sends is read and dropped up to its announced length, while it keeps coming (until
  // `kDrain` passes with nothing come) and for `kMostDrain` at most, so that a client that sends its
  // whole body before it reads gets the reply, where a close with the body unread would lose the reply
  // to the reset. Nothing of it is kept, and the connection then closes.
  void DropBodyAfterReply(std::uint64_t announced) {
    _closing = true;
    _toDrop = announced;
  }
  void DropUnreadBody() {
    if (_toDrop == 0 || _failed || !Flush()) return;
    ::shutdown(_sock, SHUT_WR);
    const auto most = Clock::now() + kMostDrain;
    auto until = std::min(Clock::now() + kDrain, most);
    std::array<char, kChunk> sink;
    // What the buffer holds past the head counts first.
    std::uint64_t dropped = _filled - _at;
    while (dropped < _toDrop && Wait(POLLIN, until)) {
      const ssize_t got = ::recv(_sock, sink.data(), sink.size(), MSG_DONTWAIT);
      if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
      if (got <= 0) break;
      dropped += static_cast<std::uint64_t>(got);
      // A body still coming is waited for again, a loaded machine's client being slow to send it.
      until = std::min(Clock::now() + kDrain, most);
    }
  }
  bool Ended() const { return _failed || _closing; }
  bool Failed() const { return _failed; }

  // Waits until what is unread holds the next request's whole head, at most until `until`; false when
  // it does not by then, or when the head is past its bounds or the connection ended.
  bool HeadArrived(Clock::time_point until) {
    DoorWaitingRoom::HeadScan scan;
    while (true) {
      switch (scan.Next(std::string_view(_buffer).substr(_at, _filled - _at))) {
        case DoorWaitingRoom::Head::Whole:
          return true;
        case DoorWaitingRoom::Head::TooLarge:
          return false;
        case DoorWaitingRoom::Head::Partial:
          break;
      }
      if (_failed || _listening.load() == INVALID_SOCKET) return false;
      // What is unread moves to the front, and more is read after it.
      _buffer.erase(0, _at);
      _filled -= _at;
      _at = 0;
      scan = {};
      _buffer.resize(_filled + kChunk);
      const ssize_t got = ::recv(_sock, _buffer.data() + _filled, kChunk, MSG_DONTWAIT);
      if (got > 0) {
        _filled += static_cast<std::size_t>(got);
        _buffer.resize(_filled);
        continue;
      }
      _buffer.resize(_filled);
      if (got < 0 && errno == EINTR) continue;
      if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
        _failed = true;
        return false;
      }
      if (Clock::now() >= until || !Wait(POLLIN, until)) return false;
    }
  }
  // What has come and was not read, for the waiting room.
  std::string TakeUnread() {
    std::string unread = _buffer.substr(_at, _filled - _at);
    _at = _filled = 0;
    return unread;
  }

  bool is_readable() const override {
    if (_at < _filled) return true;
    // What was written goes out before the wait, as in a read.
    return const_cast<DoorStream*>(this)->Flush() && Wait(POLLIN, ReadDeadline());
  }
  bool is_writable() const override { return !_failed; }

  ssize_t read(char* into, size_t size) override {
    if (_at == _filled) {
      if (_failed) return -1;
      const ssize_t got = Fill();
      if (got <= 0) return got;
    }
    // The head was bounded in the waiting room before a thread read it.
    const std::size_t count = std::min(size, _filled - _at);
    std::memcpy(into, _buffer.data() + _at, count);
    _at += count;
    return static_cast<ssize_t>(count);
  }

  // A reply's status line, headers and body are written one after another: they are gathered here and
  // sent together once the reply is whole (or when a read must wait for the client), so that a reply
  // goes out in one send rather than one for its headers and one for its body. Past kMostGathered,
  // what is gathered goes out at once and a large body is sent as it comes.
  ssize_t write(const char* from, size_t size) override {
    if (_failed) return -1;
    if (!_writing) {
      _writing = true;
      _writeBegan = Clock::now();
    }
    if (_out.size() + size <= kMostGathered) {
      _out.append(from, size);
      return static_cast<ssize_t>(size);
    }
    if (!Flush()) return -1;
    return Send(from, size);
  }

  // Sends what is gathered; false when the connection failed.
  bool Flush() {
    std::size_t sent = 0;
    while (sent < _out.size()) {
      const ssize_t got = Send(_out.data() + sent, _out.size() - sent);
      if (got < 0) {
        _out.clear();
        return false;
      }
      sent += static_cast<std::size_t>(got);
    }
    _out.clear();
    return !_failed;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    ip = PeerAddress(_sock);
    port = ::getpeername(_sock, reinterpret_cast<sockaddr*>(&address), &size) == 0 ? PortOf(address) : 0;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    ip.clear();
    port = 0;
    if (::getsockname(_sock, reinterpret_cast<sockaddr*>(&address), &size) != 0) return;
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (address.ss_family == AF_INET)
      ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&address)->sin_addr, text.data(), text.size());
    else if (address.ss_family == AF_INET6)
      ::inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&address)->sin6_addr, text.data(), text.size());
    ip = text.data();
    port = PortOf(address);
  }
  socket_t socket() const override { return _sock; }

  // Set by the door to cut the request whose body it waits for, so that a newcomer takes its place:
  // the next wait for the client ends the request, failed.
  std::atomic<bool> cut{false};

 private:
  Clock::time_point ReadDeadline() const {
    return _began + (_inHeaders ? std::chrono::duration_cast<Clock::duration>(HttpDoor::kHeaderDeadline)
                                : std::chrono::duration_cast<Clock::duration>(HttpDoor::kRequestDeadline));
  }

  // Waits until the socket is ready for `events`, the deadline passes or the server stops.
  bool Wait(short events, Clock::time_point deadline) const {
    while (_listening.load() != INVALID_SOCKET && !cut.load()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      pollfd ready{_sock, events, 0};
      // A look at whether the server stops at least every fifth of a second.
      const int found = ::poll(&ready, 1, static_cast<int>(std::min<long long>(left, 200)));
      if (found > 0) return true;  // an error or a hang-up too: the read or write tells which
      if (found < 0 && errno != EINTR) return false;
    }
    return false;
  }

  // Never blocked in the send itself: a reader that takes nothing is waited for only until the deadline.
  ssize_t Send(const char* from, size_t size) {
    while (true) {
      const ssize_t sent = ::send(_sock, from, size, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (sent >= 0) return sent;
      if (errno == EINTR) continue;
      if ((errno != EAGAIN && errno != EWOULDBLOCK) ||
          !Wait(POLLOUT, _writeBegan + HttpDoor::kRequestDeadline)) {
        _failed = true;
        return -1;
      }
    }
  }

  // Reads what the socket holds without waiting: the count read (0 when the client has closed, -1 when
  // the connection failed), nothing when it holds nothing yet.
  std::optional<ssize_t> Take() {
    while (true) {
      _buffer.resize(std::max(_buffer.size(), kChunk));
      const ssize_t got = ::recv(_sock, _buffer.data(), _buffer.size(), MSG_DONTWAIT);
      if (got > 0) {
        _at = 0;
        _filled = static_cast<std::size_t>(got);
        return got;
      }
      if (got < 0 && errno == EINTR) continue;
      if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return std::nullopt;
      _failed = true;
      return got;
    }
  }

  ssize_t Fill() {
    // A client that waits for something written (an interim reply) before it sends more is not kept
    // waiting for it.
    if (!Flush()) return -1;
    // What has come already is taken without a wait, within the same deadline.
    if (Clock::now() < ReadDeadline() && _listening.load() != INVALID_SOCKET) {
      if (const auto got = Take()) return *got;
    }
    if (!Wait(POLLIN, ReadDeadline())) {
      _failed = true;
      return -1;
    }
    _buffer.resize(std::max(_buffer.size(), kChunk));
    while (true) {
      const ssize_t got = ::recv(_sock, _buffer.data(), _buffer.size(), 0);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        _failed = true;
        return got;
      }
      _at = 0;
      _filled = static_cast<std::size_t>(got);
      return got;
    }
  }

  const int _sock;
  const std::atomic<socket_t>& _listening;
  static constexpr std::size_t kChunk = 16 * 1024;
  std::string _buffer;
  std::size_t _at = 0;
  std::size_t _filled = 0;
  Clock::time_point _began = Clock::now();
  bool _inHeaders = true;
  bool _writing = false;
  Clock::time_point _writeBegan;
  bool _failed = false;
  bool _closing = false;
  std::uint64_t _toDrop = 0;
  static constexpr std::chrono::seconds kDrain{2};
  static constexpr std::chrono::seconds kMostDrain{10};
  // What is written and not yet sent.
  static constexpr std::size_t kMostGathered = 16 * 1024;
  std::string _out;
};

// The stream of the connection that this thread serves.
thread_local DoorStream* tStream = nullptr;
// What the reply this thread is sending counts of the bodies held, given back once it has gone.
thread_local std::size_t tReplyHeld = 0;
// The share that reply is counted in.
thread_local std::string tReplyShare;

void Refuse(httplib::Response& out, int status, const std::string& message, const std::string& reason) {
  const ServerResponse error = ServerResponse::Error(status, message, reason);
  out.status = status;
  out.set_content(error.body, error.contentType.c_str());
  out.set_header("Connection", "close");
  if (tStream != nullptr) tStream->CloseAfterReply();
}

// Refuses a request from its head alone, its body unread: the body the client still sends is dropped
// after the reply, as for the refusals a route makes from the head. One sent in chunks announces no
// length and is dropped for the drain's time alone.
void RefuseUnread(const httplib::Request& in, httplib::Response& out, int status, const std::string& message,
                  const std::string& reason) {
  Refuse(out, status, message, reason);
  if (tStream == nullptr) return;
  const bool chunked = in.has_header("Transfer-Encoding");
  tStream->DropBodyAfterReply(chunked ? std::numeric_limits<std::uint64_t>::max()
                                      : in.get_header_value<std::uint64_t>("Content-Length"));
}

// Whether the text is a Content-Length's value as the protocol writes it: digits alone.
bool PlainLength(std::string_view value) {
  return !value.empty() && value.size() <= 19 &&
         std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; });
}

std::string Lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The share of held replies that a reader's token names, kept as its hash.
std::string ReaderShare(const std::string& token) {
  return "reader " + std::to_string(std::hash<std::string>{}(token));
}

// Whether a list of codings, lowered, takes gzip: it names gzip with a weight above nothing, since
// "q=0" (or "0.000") is the client's refusal of it.
bool GzipAccepted(std::string_view list) {
  const auto trimmed = [](std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
  };
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    const std::size_t semi = item.find(';');
    const std::string_view coding = trimmed(item.substr(0, semi));
    if (coding != "gzip" && coding != "x-gzip") continue;
    bool refused = false;
    std::string_view rest = semi == std::string_view::npos ? std::string_view() : item.substr(semi + 1);
    while (!rest.empty()) {
      const std::size_t next = rest.find(';');
      std::string_view param = trimmed(rest.substr(0, next));
      rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
      if (param.size() < 2 || param[0] != 'q' || trimmed(param.substr(1)).front() != '=') continue;
      param = trimmed(trimmed(param.substr(1)).substr(1));
      refused = !param.empty() && std::ranges::all_of(param, [](char c) { return c == '0' || c == '.'; });
    }
    return !refused;
  }
  return false;
}

// A reply is compressed with gzip or not at all, as the game's client asks: the library's brotli runs at
// its highest quality, and took any client that listed it, one that refused it with "q=0" too, at some
// hundred times gzip's cost (the content list of 125 KB: 0.8 ms plain, 2.5 ms gzip, 100 ms brotli;
// eight connections with no account asking for it held six cores of the server).
void OnlyGzipAccepted(httplib::Request& in) {
  auto [from, to] = in.headers.equal_range("Accept-Encoding");
  bool gzip = false;
  for (auto it = from; it != to; ++it) gzip = gzip || GzipAccepted(Lowered(it->second));
  in.headers.erase(from, to);
  if (gzip) in.headers.emplace("Accept-Encoding", "gzip");
}

// Whether the transfer codings named, joined as one list, end in "chunked", which header names and
// values write in any case.
bool EndsChunked(const httplib::Request& in) {
  std::string codings;
  auto [from, to] = in.headers.equal_range("Transfer-Encoding");
  for (auto it = from; it != to; ++it) codings += "," + Lowered(it->second);
  const std::size_t last = codings.find_last_not_of(" \t,");
  if (last == std::string::npos) return false;
  const std::size_t start = codings.find_last_of(", \t", last);
  return codings.substr(start + 1, last - start) == "chunked";
}

// A refusal of a request whose head a proxy or client before this server could read otherwise than it
// does: where its body ends, or which host it names. What follows the head on the connection is then
// no request both would agree on, so the rest of it is dropped and the connection closes.
struct FramingFault {
  int status = 400;
  const char* message = "";
  const char* reason = "bad_request";
};
// Whether the header's name is a token, as the protocol writes one: a name with a space before its
// colon, or a line folded onto the one before it, is read by some proxies as the name without it.
bool TokenName(std::string_view name) {
  static constexpr std::string_view kMarks = "!#$%&'*+-.^_`|~";
  return !name.empty() && std::ranges::all_of(name, [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           kMarks.find(c) != std::string_view::npos;
  });
}

std::optional<FramingFault> FramingFaultOf(const httplib::Request& in) {
  for (const auto& header : in.headers)
    if (!TokenName(header.first)) return FramingFault{400, "A header's name is a token", "bad_request"};
  const std::size_t lengths = in.headers.count("Content-Length");
  const std::size_t encodings = in.headers.count("Transfer-Encoding");
  if (lengths > 1) return FramingFault{400, "A request announces one length", "bad_request"};
  if (lengths == 1 && !PlainLength(in.get_header_value("Content-Length")))
    return FramingFault{400, "A length is written in digits", "bad_request"};
  if (in.headers.count("Host") > 1) return FramingFault{400, "A request names one host", "bad_request"};
  // Only the methods that take a body have it read; another's body would be read as the next request.
  const bool takesBody =
      in.method == "POST" || in.method == "PUT" || in.method == "PATCH" || in.method == "DELETE";
  if (!takesBody && (encodings > 0 || in.get_header_value<std::uint64_t>("Content-Length") > 0))
    return FramingFault{400, "This request takes no body", "bad_request"};
  // An encoding beside a length is refused as an encoding is: the connection ends either way.
  if (encodings > 0 && EndsChunked(in))
    return FramingFault{411, "A body is sent with its length", "length_required"};
  if (encodings > 0) return FramingFault{501, "No transfer coding is taken", "not_implemented"};
  return std::nullopt;
}

// A request whose `Host` is missing (HTTP/1.1 asks for one) or names another than this server: what a web
// page in the player's browser sends when its owner has pointed its own name at 127.0.0.1.
std::optional<FramingFault> HostFaultOf(const httplib::Request& in, std::span<const std::string> moreHosts) {
  if (!in.has_header("Host")) {
    if (in.version == "HTTP/1.0") return std::nullopt;
    return FramingFault{400, "A request names its host", "bad_request"};
  }
  if (!match::NamesThisServer(in.get_header_value("Host"), in.local_port, moreHosts))
    return FramingFault{421, "This server does not serve that host", "misdirected_request"};
  return std::nullopt;
}

void RefuseFraming(const FramingFault& fault, httplib::Response& out) {
  Refuse(out, fault.status, fault.message, fault.reason);
  if (tStream != nullptr) tStream->DropBodyAfterReply(std::numeric_limits<std::uint64_t>::max());
}

}  // namespace

// The threads that serve requests whose heads have come: made as they are needed, one a request being
// served, up to a bound far above the players one server holds; past it a request waits for one, and
// past the waiting bound it is turned away. Threads are kept once made, waiting for the next request.
class HttpDoor::Threads final {
 public:
  explicit Threads(std::size_t most) : _most(most) {}
  ~Threads() { Stop(); }

  // False when the request can neither be served nor wait.
  bool Take(std::function<void()> job) {
    std::lock_guard lock(_lock);
    if (_stopping) return false;
    if (_threads.size() >= _most && _jobs.size() >= _idle + HttpDoor::kMostWaiting) return false;
    _jobs.push_back(std::move(job));
    if (_idle >= _jobs.size() || _threads.size() >= _most) {
      _wake.notify_one();
      return true;
    }
    _threads.emplace_back([this] { Work(); });
    return true;
  }

  void Stop() {
    {
      std::lock_guard lock(_lock);
      _stopping = true;
    }
    _wake.notify_all();
    for (auto& thread : _threads) thread.join();
    _threads.clear();
  }

  std::size_t Made() {
    std::lock_guard lock(_lock);
    return _threads.size();
  }

 private:
  void Work() {
    std::unique_lock lock(_lock);
    while (true) {
      ++_idle;
      _wake.wait(lock, [this] { return !_jobs.empty() || _stopping; });
      --_idle;
      if (_jobs.empty()) return;  // stopping, with nothing left to serve
      std::function<void()> job = std::move(_jobs.front());
      _jobs.pop_front();
      lock.unlock();
      job();
      lock.lock();
    }
  }

  const std::size_t _most;
  std::mutex _lock;
  std::condition_variable _wake;
  std::deque<std::function<void()>> _jobs;
  std::vector<std::thread> _threads;
  std::size_t _idle = 0;
  bool _stopping = false;
};

// The HTTP server's task queue: the listener's connections are taken at once, on its own thread, into
// the door's waiting room; once the listener ends, the door stops serving.
class HttpDoor::Admitting final : public httplib::TaskQueue {
 public:
  explicit Admitting(HttpDoor& door) : _door(door) {}
  void enqueue(std::function<void()> job) override { job(); }
  void shutdown() override { _door.StopServing(); }

 private:
  HttpDoor& _door;
};

HttpDoor::HttpDoor()
    : _mostConnections(std::max<std::size_t>(match::DescriptorShares::Http(), 2)),
      _mostPerAddress(std::min(kMostPerAddress, _mostConnections / 2)) {
  set_payload_max_length(kMostBody);
  // A head whose body's end or host could be read two ways is refused before anything reads it.
  set_pre_routing_handler([this](const httplib::Request& in, httplib::Response& out) {
    std::optional<FramingFault> fault = FramingFaultOf(in);
    if (!fault) fault = HostFaultOf(in, _moreHosts);
    if (!fault) return HandlerResponse::Unhandled;
    RefuseFraming(*fault, out);
    return HandlerResponse::Handled;
  });
  // A body past the bound is refused before the client is asked to send it.
  set_expect_100_continue_handler([this](const httplib::Request& in, httplib::Response& out) {
    std::optional<FramingFault> fault = FramingFaultOf(in);
    if (!fault) fault = HostFaultOf(in, _moreHosts);
    if (fault) {
      RefuseFraming(*fault, out);
      return fault->status;
    }
    if (in.get_header_value<std::uint64_t>("Content-Length") <= kMostBody) return 100;
    Refuse(out, 413, "The request is too large", "too_large");
    return 413;
  });
}

HttpDoor::~HttpDoor() { StopServing(); }

httplib::TaskQueue* HttpDoor::NewConnectionThreads(std::size_t mostThreads) {
  {
    std::lock_guard lock(_addressLock);
    _mostThreads = mostThreads;
  }
  _threads = std::make_unique<Threads>(mostThreads);
  _room = std::make_unique<DoorWaitingRoom>(
      [this](DoorWaitingRoom::Connection& connection) {
        DoorWaitingRoom& room = *_room;
        return _threads->Take([this, &room, address = connection.address, sock = connection.sock,
                               bytes = std::move(connection.bytes),
                               left = connection.requestsLeft]() mutable {
          Serve(room, std::move(address), sock, std::move(bytes), left);
        });
      },
      [this](const DoorWaitingRoom::Connection& connection) { Release(connection.address); });
  return new Admitting(*this);
}

void HttpDoor::StopServing() {
  if (_room) _room->Stop();
  if (_threads) _threads->Stop();
}

std::size_t HttpDoor::ThreadsMade() { return _threads ? _threads->Made() : 0; }

std::size_t HttpDoor::ConnectionsOf(const std::string& address) {
  std::lock_guard lock(_addressLock);
  auto found = _byAddress.find(address);
  return found == _byAddress.end() ? 0 : found->second;
}

bool HttpDoor::CutLongestBody(const std::string* address) {
  auto longest = _bodiesRead.end();
  for (auto at = _bodiesRead.begin(); at != _bodiesRead.end(); ++at) {
    if ((address != nullptr && at->second.address != *address) || at->second.cut->load()) continue;
    if (longest == _bodiesRead.end() || at->second.since < longest->second.since) longest = at;
  }
  if (longest == _bodiesRead.end()) return false;
  longest->second.cut->store(true);
  return true;
}

void HttpDoor::Release(const std::string& address) {
  std::lock_guard lock(_addressLock);
  --_held;
  if (auto found = _byAddress.find(address); found != _byAddress.end() && --found->second == 0)
    _byAddress.erase(found);
}

bool HttpDoor::ReadBody(const httplib::Request& in, const httplib::ContentReader& reader,
                        std::size_t mostBody, std::string& body, std::size_t& held, httplib::Response& out) {
  if (mostBody == 0 || mostBody > kMostBody) mostBody = kMostBody;
  // No route takes a multipart body, and a chunked one is what no client of this server sends: each
  // would be decoded by rules of its own before the bounds below could see it.
  if (in.is_multipart_form_data()) {
    RefuseUnread(in, out, 415, "A multipart body is not taken", "unsupported_media_type");
    return false;
  }
  if (in.has_header("Transfer-Encoding")) {
    RefuseUnread(in, out, 411, "A body is sent with its length", "length_required");
    return false;
  }
  if (in.get_header_value<std::uint64_t>("Content-Length") > kMostBody) {
    RefuseUnread(in, out, 413, "The request is too large", "too_large");
    return false;
  }
  // A request that announces neither a length nor an encoding has no body: it is taken as empty at once,
  // where reading it to the connection's end held it, unanswered, until its deadline.
  if (!in.has_header("Content-Length") && !in.has_header("Transfer-Encoding")) return true;
  bool tooLarge = false;
  bool busy = false;
  // While its body comes, the request may be cut to make way for a newcomer once the door is full.
  struct Reading {
    HttpDoor& door;
    DoorStream* stream;
    Reading(HttpDoor& door, DoorStream* stream) : door(door), stream(stream) {
      if (stream == nullptr) return;
      std::lock_guard lock(door._addressLock);
      door._bodiesRead[stream] = {ShareAddress(stream->socket()), Clock::now(), &stream->cut};
    }
    ~Reading() {
      if (stream == nullptr) return;
      std::lock_guard lock(door._addressLock);
      door._bodiesRead.erase(stream);
    }
  } reading(*this, tStream);
  // An encoded body is decoded as it comes, and refused as soon as what it decodes to passes the bound.
  const bool read = reader([&](const char* data, std::size_t size) {
    if (size > mostBody - body.size()) {
      tooLarge = true;
      return false;
    }
    if (_bodiesHeld.fetch_add(size) + size > kMostBodiesHeld) {
      _bodiesHeld.fetch_sub(size);
      busy = true;
      return false;
    }
    held += size;
    body.append(data, size);
    return true;
  });
  if (tooLarge) {
    Refuse(out, 413, "The request is too large", "too_large");
    return false;
  }
  if (busy) {
    Refuse(out, 503, "The server holds as many bodies as it may", "busy");
    return false;
  }
  if (!read) {
    Refuse(out, 400, "The body could not be read", "bad_request");
    return false;
  }
  if (in.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0 &&
      body.size() > kMostFormBody) {
    Refuse(out, 413, "The form is too large", "too_large");
    return false;
  }
  return true;
}

void HttpDoor::Route(const std::string& method, const std::string& pattern, const Handler& handler,
                     const Admit& admit, std::size_t mostBody, bool byReader) {
  if (method == "GET") {
    Get(pattern, [this, handler, byReader](const httplib::Request& in, httplib::Response& out) {
      std::string none;
      handler(in, none, in.params, out);
      HoldReply(in, byReader, out);
    });
    return;
  }
  HandlerWithContentReader reading = [this, handler, admit, mostBody, byReader](
                                         const httplib::Request& in, httplib::Response& out,
                                         const httplib::ContentReader& reader) {
    // A request that its head already refuses costs nothing of its body: what follows the head on the
    // connection is then no request, so the connection ends with the reply.
    if (admit && !admit(in, out)) {
      out.set_header("Connection", "close");
      if (tStream != nullptr)
        tStream->DropBodyAfterReply(in.get_header_value<std::uint64_t>("Content-Length"));
      return;
    }
    std::string body;
    std::size_t held = 0;
    struct GiveBack {
      std::atomic<std::size_t>& total;
      std::size_t& held;
      ~GiveBack() { total.fetch_sub(held); }
    } giveBack{_bodiesHeld, held};
    if (!ReadBody(in, reader, mostBody, body, held, out)) return;
    httplib::Params fields = in.params;
    if (in.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
      httplib::detail::parse_query_text(body, fields);
    handler(in, body, fields, out);
    HoldReply(in, byReader, out);
  };
  if (method == "POST") {
    Post(pattern, std::move(reading));
  } else if (method == "PUT") {
    Put(pattern, std::move(reading));
  } else if (method == "PATCH") {
    Patch(pattern, std::move(reading));
  } else if (method == "DELETE") {
    Delete(pattern, std::move(reading));
  }
}

void HttpDoor::HoldReply(const httplib::Request& in, bool byReader, httplib::Response& out) {
  const std::size_t size = out.body.size();
  if (size == 0) return;
  // A route that answers signed-in readers only counts its reader by his token: one without a token
  // has been refused, in a reply too small to hold anything of note, and counts with its address.
  const std::string token = byReader ? in.get_header_value("x-auth-token") : std::string();
  const std::string address =
      tStream != nullptr ? ShareAddress(tStream->socket()) : ClientAddressOf(in.remote_addr);
  std::string share = token.empty() ? "address " + address : ReaderShare(token);
  const std::size_t most = token.empty() ? kMostHeldOfAnAddress : kMostHeldOfAReader;
  {
    std::lock_guard lock(_sharesLock);
    std::size_t& held = _repliesHeld[share];
    if (held + size > most || _bodiesHeld.fetch_add(size) + size > kMostBodiesHeld) {
      if (held + size <= most) _bodiesHeld.fetch_sub(size);
      if (held == 0) _repliesHeld.erase(share);
      Refuse(out, 503, "The server holds as many replies as it may", "busy");
      return;
    }
    held += size;
  }
  tReplyHeld += size;
  tReplyShare = std::move(share);
}

std::size_t HttpDoor::RepliesHeldOfReader(const std::string& token) {
  if (token.empty()) return 0;
  std::lock_guard lock(_sharesLock);
  auto found = _repliesHeld.find(ReaderShare(token));
  return found == _repliesHeld.end() ? 0 : found->second;
}

void HttpDoor::GiveBackReply() {
  if (tReplyHeld == 0) return;
  _bodiesHeld.fetch_sub(tReplyHeld);
  {
    std::lock_guard lock(_sharesLock);
    if (auto found = _repliesHeld.find(tReplyShare); found != _repliesHeld.end()) {
      found->second -= std::min(found->second, tReplyHeld);
      if (found->second == 0) _repliesHeld.erase(found);
    }
  }
  tReplyHeld = 0;
  tReplyShare.clear();
}

void HttpDoor::Seal() {
  // Without these, a body to a path of no route would be read whole, and decoded whole, before the 404.
  HandlerWithContentReader none = [](const httplib::Request&, httplib::Response& out,
                                     const httplib::ContentReader&) {
    Refuse(out, 404, "No such route", "not_found");
  };
  Post(".*", none);
  Put(".*", none);
  Patch(".*", none);
  Delete(".*", none);
}

bool HttpDoor::process_and_close_socket(socket_t sock) {
  std::string address = ShareAddress(sock);
  bool admitted = false;
  bool addressFull = false;
  // Past a bound, the connection of the full share that has waited longest for its head makes way, once.
  for (int tries = 0; _room && !admitted && tries < 2; ++tries) {
    {
      std::lock_guard lock(_addressLock);
      std::size_t& held = _byAddress[address];
      if (held < _mostPerAddress && _held < _mostConnections) {
        ++held;
        ++_held;
        admitted = true;
      } else {
        addressFull = held >= _mostPerAddress;
        if (held == 0) _byAddress.erase(address);
      }
    }
    if (!admitted && (tries > 0 || !_room->CloseLongestWaiting(addressFull ? &address : nullptr))) break;
  }
  // Else the request of the full share whose body has come for longest is cut, and the newcomer taken
  // in its place, which the cut request leaves within a fifth of a second.
  if (_room && !admitted) {
    std::lock_guard lock(_addressLock);
    if (CutLongestBody(addressFull ? &address : nullptr)) {
      ++_byAddress[address];
      ++_held;
      admitted = true;
    }
  }
  if (!admitted) {
    static constexpr char kBusy[] =
        "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    [[maybe_unused]] const ssize_t sent = ::send(sock, kBusy, sizeof kBusy - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return false;
  }
  DoorWaitingRoom::Connection connection{sock, std::move(address), {}, keep_alive_max_count_};
  if (!_room->Wait(connection, std::chrono::seconds(keep_alive_timeout_sec_))) {
    ::close(sock);
    Release(connection.address);
    return false;
  }
  return true;
}

void HttpDoor::Serve(DoorWaitingRoom& room, std::string address, int sock, std::string bytes,
                     std::size_t left) {
  bool keep = false;
  {
    DoorStream stream(sock, svr_sock_, std::move(bytes));
    tStream = &stream;
    while (left > 0) {
      --left;
      stream.BeginRequest();
      bool closed = false;
      // A range of a reply is not served: no client of this server asks for one, and the library
      // answered one past a shared body's end from beyond its copy, and many at once each from the whole
      // body. The reply is sent whole, as a server may answer any range.
      const bool served = process_request(stream, left == 0, closed, [&stream](httplib::Request& in) {
        stream.HeadersRead();
        in.ranges.clear();
        OnlyGzipAccepted(in);
      });
      // A head the library could not read is refused as a framing fault is: where it ends is no place
      // that a proxy before this server would agree on, so what follows it is dropped, never served as
      // the connection's next request (before, the lines after it and its body were each served so).
      if (stream.InHead()) stream.DropBodyAfterReply(std::numeric_limits<std::uint64_t>::max());
      // The reply's body has gone to the connection, or with it, by now.
      GiveBackReply();
      if (!stream.Flush() || !served || closed || stream.Ended() || left == 0) break;
      // The next request is served here when its head comes at once; else the connection waits for it
      // in the room, holding no thread.
      if (stream.HeadArrived(Clock::now() + kLinger)) continue;
      keep = !stream.Failed();
      break;
    }
    tStream = nullptr;
    stream.DropUnreadBody();
    if (keep) {
      DoorWaitingRoom::Connection waiting{sock, std::move(address), stream.TakeUnread(), left};
      if (room.Wait(waiting, std::chrono::seconds(keep_alive_timeout_sec_))) return;
      address = std::move(waiting.address);
    }
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  Release(address);
}

}  // namespace orvik::local_server
