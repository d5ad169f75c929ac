/*
 * Opens a loopback socket and serves it on a thread of its own until one usable request has come
 * or Stop is called. Start makes the socket and hands it to the object, whose thread runs Serve.
 * Serve stores the address under the lock and then raises the done flag, which other threads read
 * without the lock.
 */
#include "platform/http/loopback_listener.h"

#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvik::platform {
namespace {

constexpr std::size_t kMaxRequestHead = 64 * 1024;

// Polls in slices of 50 ms so that a stop is noticed soon. False means a stop or a failed poll; an
// interrupted poll is tried again.
bool WaitReadable(int socket, const std::atomic<bool>& stopping) {
  while (!stopping.load()) {
    pollfd watched{socket, POLLIN, 0};
    int ready = ::poll(&watched, 1, 50);
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
  return false;
}

}  // namespace

Outcome<std::unique_ptr<LoopbackListener>> LoopbackListener::Start(std::string answerPage) {
  int listening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listening < 0) return Error{std::string("Can't open a loopback listener: ") + std::strerror(errno)};
  // The port stays zero, which lets the system choose one; getsockname then writes the chosen port
  // back into this address.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listening, 4) != 0 ||
      ::getsockname(listening, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // Copied before close, which may overwrite errno.
    std::string why = std::strerror(errno);
    ::close(listening);
    return Error{"Can't open a loopback listener: " + why};
  }
  return std::make_unique<LoopbackListener>(Passkey{}, listening, ntohs(address.sin_port),
                                            std::move(answerPage));
}

// The thread is the last member declared, so Serve starts with the others already constructed.
LoopbackListener::LoopbackListener(Passkey, int socket, int port, std::string answerPage)
    : _socket(socket), _port(port), _answer(std::move(answerPage)), _thread([this] { Serve(); }) {}

// The thread must have ended before the socket is closed, since it still polls and accepts on it.
LoopbackListener::~LoopbackListener() {
  Stop();
  if (_thread.joinable()) _thread.join();
  ::close(_socket);
}

void LoopbackListener::Stop() { _stopping.store(true); }

// Stays empty when the wait ended through Stop with no request, even though IsDone is then true.
std::optional<std::string> LoopbackListener::RequestUrl() const {
  std::lock_guard guard(_lock);
  return _url;
}

void LoopbackListener::Serve() {
  // The first connection that sends a request line ends the wait, whatever its path.
  while (WaitReadable(_socket, _stopping)) {
    int client = ::accept4(_socket, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxRequestHead &&
           WaitReadable(client, _stopping)) {
      ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      head.append(buffer, static_cast<std::size_t>(got));
    }
    std::string line = head.substr(0, head.find("\r\n"));
    // For "GET /cb?x=7 HTTP/1.1" the spaces are at 3 and 11, so the target is the 7 characters
    // from 4. A line without two spaces, or a target not starting with a slash, is dropped and the
    // wait goes on.
    std::size_t first = line.find(' ');
    std::size_t second = first == std::string::npos ? std::string::npos : line.find(' ', first + 1);
    if (second == std::string::npos || line.compare(first + 1, 1, "/") != 0) {
      ::close(client);
      continue;
    }
    std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                         std::to_string(_answer.size()) + "\r\nConnection: close\r\n\r\n" + _answer;
    // One send may take only part of the answer. MSG_NOSIGNAL turns a closed browser connection
    // into an error instead of a SIGPIPE; the address is kept even then.
    for (std::size_t sent = 0; sent < answer.size();) {
      ssize_t put = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
      if (put <= 0) break;
      sent += static_cast<std::size_t>(put);
    }
    ::close(client);
    {
      std::lock_guard guard(_lock);
      _url = "http://127.0.0.1:" + std::to_string(_port) + line.substr(first + 1, second - first - 1);
    }
    break;
  }
  // Release order pairs with the acquire in IsDone.
  _done.store(true, std::memory_order_release);
}

}  // namespace orvik::platform
