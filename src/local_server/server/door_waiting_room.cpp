/*
 * Parks sockets until a request head is complete, then passes them to `_serve`, closing those that
 * end, overrun their deadline or cannot be taken. `Wait` reads first on the caller's thread and
 * adds to `_watched` only what is still incomplete; from there `Run` reads whatever epoll reports
 * and sweeps the deadlines. `_watched` and `_stopping` are shared under `_lock`, and whoever takes
 * an entry out of the map under it must close or hand on that socket. `Stop` has to join `Run`
 * before the epoll and wake descriptors are closed.
 */
#include "local_server/server/door_waiting_room.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <vector>

#include "local_server/server/http_door.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server {

namespace {

// How long a connection answered 431 is read and dropped before it is closed: closed with what the
// client still sends unread, the reply would be lost to the reset.
constexpr std::chrono::seconds kDrain{2};

// One attempt that never blocks: what the socket's buffer will not take is dropped, so a client
// that does not read cannot hold up the calling thread. MSG_NOSIGNAL keeps a peer that has gone
// from raising SIGPIPE.
void SendNow(int sock, const std::string& bytes) {
  [[maybe_unused]] const ssize_t sent = ::send(sock, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

std::string Reply(int status, const char* line, const std::string& message, const std::string& reason) {
  const ServerResponse error = ServerResponse::Error(status, message, reason);
  return "HTTP/1.1 " + std::to_string(status) + " " + line + "\r\nContent-Type: " + error.contentType +
         "\r\nContent-Length: " + std::to_string(error.body.size()) + "\r\nConnection: close\r\n\r\n" +
         error.body;
}

}  // namespace

// Expects the same growing buffer on each call, as `at` and `lines` carry over. For "GET /
// HTTP/1.1\r\nHost: a\r\n\r\n" the line end at 15 makes `lines` 1 and moves `at` to 16; the one at
// 24 makes it 2 and, with "\r\n" behind it, gives Whole.
DoorWaitingRoom::Head DoorWaitingRoom::HeadScan::Next(std::string_view bytes) {
  while (at < bytes.size()) {
    const std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) {
      at = bytes.size();
      break;
    }
    // What follows the line's end tells whether the head ends here: it is looked at once it has come.
    if (end + 1 >= bytes.size() || (bytes[end + 1] == '\r' && end + 2 >= bytes.size())) {
      // Stays on the line end, not past it, and leaves it uncounted, so that the next call finds
      // it again and counts it once.
      at = end;
      break;
    }
    ++lines;
    const bool blank = bytes[end + 1] == '\n' || (bytes[end + 1] == '\r' && bytes[end + 2] == '\n');
    // The request line and at most `kMostHeaders` header lines.
    if (lines > HttpDoor::kMostHeaders + 1) return Head::TooLarge;
    // Only the bytes up to the last header's line end count here, so body bytes that came along do
    // not make a head too large.
    if (blank) return end + 1 > HttpDoor::kMostHeaderBytes ? Head::TooLarge : Head::Whole;
    at = end + 1;
  }
  return bytes.size() > HttpDoor::kMostHeaderBytes ? Head::TooLarge : Head::Partial;
}

DoorWaitingRoom::DoorWaitingRoom(std::function<bool(Connection&)> serve,
                                 std::function<void(const Connection&)> closed)
    : _serve(std::move(serve)), _closed(std::move(closed)) {
  _epoll = ::epoll_create1(EPOLL_CLOEXEC);
  _wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (_epoll < 0 || _wake < 0) throw std::runtime_error("The door cannot watch its connections");
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.fd = _wake;
  ::epoll_ctl(_epoll, EPOLL_CTL_ADD, _wake, &event);
  // Started last, since `Run` uses both descriptors at once.
  _thread = std::thread([this] { Run(); });
}

DoorWaitingRoom::~DoorWaitingRoom() {
  Stop();
  ::close(_wake);
  ::close(_epoll);
}

std::size_t DoorWaitingRoom::Waiting() {
  std::lock_guard lock(_lock);
  return _watched.size();
}

bool DoorWaitingRoom::Wait(Connection& connection, std::chrono::milliseconds idle) {
  Watched watched;
  {
    std::lock_guard lock(_lock);
    if (_stopping) return false;
    watched.connection = std::move(connection);
    watched.since = Clock::now();
    watched.deadline = watched.since + idle;
    watched.begun = !watched.connection.bytes.empty();
    if (watched.begun) watched.deadline = Clock::now() + HttpDoor::kHeaderDeadline;
  }
  // What has come already is read at once: a kept-alive client has often sent its next request.
  const Head head = watched.scan.Next(watched.connection.bytes);
  if (head == Head::TooLarge) TooLarge(watched);
  // A whole head skips the read, leaving later bytes in the socket. One just answered 431 is read
  // here too, but only to be dropped.
  const Read read = head == Head::Whole ? Read::Whole : ReadFrom(watched);
  if (read == Read::Closed) {
    Close(watched.connection);
    return true;
  }
  if (read == Read::Whole) {
    HandOn(watched.connection);
    return true;
  }
  std::lock_guard lock(_lock);
  // `Stop` may have run while the lock was free and did not see this connection, so it is closed
  // here; true still tells the caller that it was taken. `_closed` runs under `_lock` on this path
  // and the next, so it must not call back into the room.
  if (_stopping) {
    Close(watched.connection);
    return true;
  }
  // Without EPOLLET the watch is level-triggered: bytes that came since the read above are still
  // reported. The lock is held until the map has the entry, so `Run` cannot look up the socket too
  // early.
  epoll_event event{};
  event.events = EPOLLIN | EPOLLRDHUP;
  event.data.fd = watched.connection.sock;
  if (::epoll_ctl(_epoll, EPOLL_CTL_ADD, watched.connection.sock, &event) != 0) {
    Close(watched.connection);
    return true;
  }
  const int sock = watched.connection.sock;
  _watched.emplace(sock, std::move(watched));
  return true;
}

DoorWaitingRoom::Read DoorWaitingRoom::ReadFrom(Watched& watched) {
  std::array<char, 16 * 1024> buffer;
  Connection& connection = watched.connection;
  // A few reads a look, so that one client that sends without end does not hold the room's thread.
  for (int reads = 0; reads < 8; ++reads) {
    // Eight reads of 16 KiB take at most 128 KiB a look; what is left is reported again by the
    // next epoll_wait.
    const ssize_t got = ::recv(connection.sock, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Read::Watching;
    if (got <= 0) return Read::Closed;
    if (watched.draining) continue;
    if (!watched.begun) {
      // The header deadline runs from the request's first byte.
      watched.begun = true;
      // Set once for each request, so a client that sends a byte at a time does not push its
      // deadline back.
      watched.deadline = Clock::now() + HttpDoor::kHeaderDeadline;
    }
    connection.bytes.append(buffer.data(), static_cast<std::size_t>(got));
    switch (watched.scan.Next(connection.bytes)) {
      case Head::Whole:
        return Read::Whole;
      case Head::TooLarge:
        TooLarge(watched);
        break;
      case Head::Partial:
        break;
    }
  }
  return Read::Watching;
}

void DoorWaitingRoom::TooLarge(Watched& watched) {
  SendNow(watched.connection.sock, Reply(431, "Request Header Fields Too Large",
                                         "The request's headers are past their bounds", "headers_too_large"));
  ::shutdown(watched.connection.sock, SHUT_WR);
  // From here `ReadFrom` no longer scans, which matters because `scan.at` still points into the
  // bytes cleared below. Later bytes do not extend the drain's deadline.
  watched.draining = true;
  watched.connection.bytes.clear();
  watched.connection.bytes.shrink_to_fit();
  watched.deadline = Clock::now() + kDrain;
}

void DoorWaitingRoom::HandOn(Connection& connection) {
  if (_serve(connection)) return;
  SendNow(connection.sock, Reply(503, "Service Unavailable", "The server is busy", "busy"));
  Close(connection);
}

void DoorWaitingRoom::Close(const Connection& connection) {
  ::shutdown(connection.sock, SHUT_RDWR);
  ::close(connection.sock);
  // The descriptor is already closed, and its number may be in use again, so `_closed` must not
  // read or write through it.
  _closed(connection);
}

void DoorWaitingRoom::Run() {
  std::array<epoll_event, 256> events;
  auto lastSweep = Clock::now();
  while (true) {
    // A look at the deadlines at least every tenth of a second.
    const int found = ::epoll_wait(_epoll, events.data(), static_cast<int>(events.size()), 100);
    // Filled under the lock and dealt with after it is released, so that `_serve` and `_closed`
    // may call `Wait` from this loop.
    std::vector<Connection> whole;
    std::vector<Connection> ended;
    {
      std::lock_guard lock(_lock);
      if (_stopping) return;
      for (int i = 0; i < found; ++i) {
        const int sock = events[static_cast<std::size_t>(i)].data.fd;
        if (sock == _wake) continue;
        auto watched = _watched.find(sock);
        // `CloseLongestWaiting` may have taken the connection out between epoll_wait and the lock.
        if (watched == _watched.end()) continue;
        const Read read = ReadFrom(watched->second);
        // A connection that leaves the room is taken off epoll first: one handed on stays open,
        // and its traffic would otherwise go on waking this loop.
        if (read == Read::Watching) continue;
        ::epoll_ctl(_epoll, EPOLL_CTL_DEL, sock, nullptr);
        (read == Read::Whole ? whole : ended).push_back(std::move(watched->second.connection));
        _watched.erase(watched);
      }
      const auto now = Clock::now();
      // Walks the whole map at most once per 100 ms, however often traffic wakes the loop, so a
      // cut comes slightly after its deadline.
      if (now - lastSweep >= std::chrono::milliseconds(100)) {
        lastSweep = now;
        for (auto at = _watched.begin(); at != _watched.end();) {
          if (now < at->second.deadline) {
            ++at;
            continue;
          }
          // Cut at its deadline, with no answer: a client this slow is no player's.
          ::epoll_ctl(_epoll, EPOLL_CTL_DEL, at->first, nullptr);
          ended.push_back(std::move(at->second.connection));
          at = _watched.erase(at);
        }
      }
    }
    for (Connection& connection : ended) Close(connection);
    for (Connection& connection : whole) HandOn(connection);
  }
}

bool DoorWaitingRoom::CloseLongestWaiting(const std::string* address) {
  Connection closing;
  {
    std::lock_guard lock(_lock);
    if (_stopping) return false;
    auto longest = _watched.end();
    for (auto at = _watched.begin(); at != _watched.end(); ++at) {
      if (address != nullptr && at->second.connection.address != *address) continue;
      // Compares entry times, not deadlines, so bytes received do not make a connection count as
      // newer.
      if (longest == _watched.end() || at->second.since < longest->second.since) longest = at;
    }
    if (longest == _watched.end()) return false;
    ::epoll_ctl(_epoll, EPOLL_CTL_DEL, longest->first, nullptr);
    closing = std::move(longest->second.connection);
    _watched.erase(longest);
  }
  Close(closing);
  return true;
}

void DoorWaitingRoom::Stop() {
  std::map<int, Watched> watched;
  {
    std::lock_guard lock(_lock);
    if (_stopping) return;
    _stopping = true;
    watched = std::exchange(_watched, {});
  }
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t wrote = ::write(_wake, &one, sizeof one);
  // A thread cannot join itself, so `Stop` must not be called from a callback that runs on the
  // room's thread.
  if (_thread.joinable()) _thread.join();
  for (auto& [sock, each] : watched) Close(each.connection);
}

}  // namespace orvik::local_server
