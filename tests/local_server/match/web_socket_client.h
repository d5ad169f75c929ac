// A web-socket client of the tests' own over a plain loopback socket, so that a test does what an
// outside client may: connect and never send, send and never read, or just go away.
#pragma once

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace orvik::local_server::match::testing {

class WebSocketClient {
 public:
  // Connects and upgrades; `Open()` tells whether the server took the connection. `source` is the
  // loopback address to connect from, so that a test speaks as clients of several addresses;
  // `receiveBuffer`, when set, the socket's receive buffer, so that a client that reads nothing fills
  // the way to it after a few kilobytes; `version`, the protocol version the handshake asks for;
  // `withHead`, bytes sent in the same write as the handshake's head, as frames sent before its answer.
  explicit WebSocketClient(int port, const char* source = nullptr, int receiveBuffer = 0,
                           const char* version = "13", const std::vector<std::uint8_t>& withHead = {}) {
    _fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (receiveBuffer > 0) ::setsockopt(_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    if (source != nullptr) {
      sockaddr_in from{};
      from.sin_family = AF_INET;
      ::inet_pton(AF_INET, source, &from.sin_addr);
      if (::bind(_fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval limit{5, 0};
    ::setsockopt(_fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
    std::string request =
        "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: " +
        std::string(version) + "\r\n\r\n";
    request.append(withHead.begin(), withHead.end());
    if (!SendAll(request.data(), request.size())) return;
    std::string reply;
    while (reply.find("\r\n\r\n") == std::string::npos) {
      char byte = 0;
      if (!ReadSome(&byte, 1, 5000)) return;
      reply += byte;
    }
    _open = reply.rfind("HTTP/1.1 101", 0) == 0;
    _reply = reply;
  }
  ~WebSocketClient() { Close(); }
  WebSocketClient(const WebSocketClient&) = delete;
  WebSocketClient& operator=(const WebSocketClient&) = delete;

  bool Open() const { return _open; }
  // The head of the server's answer to the handshake.
  const std::string& Reply() const { return _reply; }
  // The payloads of the pongs read so far.
  std::vector<std::vector<std::uint8_t>> pongs;

  // One binary message, masked as a client's must be; false once the server no longer takes it.
  bool Send(const std::vector<std::uint8_t>& message) { return SendFrame(0x2, true, message); }

  // One frame of any opcode (a pong 0xA, a continuation 0x0), final or not.
  bool SendFrame(int opcode, bool final, const std::vector<std::uint8_t>& message) {
    return SendBytes(Frame(static_cast<std::uint8_t>((final ? 0x80 : 0) | (opcode & 0x0f)), message));
  }
  // A frame's bytes from its first byte (the final flag, the reserved bits and the opcode) and its
  // payload, masked unless told otherwise, however the protocol would have it.
  static std::vector<std::uint8_t> Frame(std::uint8_t first, const std::vector<std::uint8_t>& message,
                                         bool masked = true) {
    std::vector<std::uint8_t> frame{first};
    const std::uint8_t maskBit = masked ? 0x80 : 0;
    if (message.size() < 126) {
      frame.push_back(static_cast<std::uint8_t>(maskBit | message.size()));
    } else if (message.size() <= 0xffff) {
      frame.push_back(maskBit | 126);
      frame.push_back(static_cast<std::uint8_t>(message.size() >> 8));
      frame.push_back(static_cast<std::uint8_t>(message.size()));
    } else {
      frame.push_back(maskBit | 127);
      for (int shift = 56; shift >= 0; shift -= 8)
        frame.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(message.size()) >> shift));
    }
    const std::uint8_t mask[4] = {0x11, 0x22, 0x33, 0x44};
    if (masked) frame.insert(frame.end(), mask, mask + 4);
    for (std::size_t i = 0; i < message.size(); ++i)
      frame.push_back(masked ? message[i] ^ mask[i % 4] : message[i]);
    return frame;
  }
  // Bytes as they stand, whatever they are.
  bool SendBytes(const std::vector<std::uint8_t>& bytes) { return SendAll(bytes.data(), bytes.size()); }

  // The next binary message; none when the server closed or nothing came in time. A close frame
  // leaves its status in `CloseCode()`.
  std::optional<std::vector<std::uint8_t>> Receive(int milliseconds = 5000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (true) {
      auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      std::uint8_t head[2];
      if (left.count() <= 0 || !ReadSome(head, 2, static_cast<int>(left.count()))) return std::nullopt;
      std::uint64_t length = head[1] & 0x7f;
      if (length >= 126) {
        std::uint8_t extended[8];
        int bytes = length == 126 ? 2 : 8;
        if (!ReadSome(extended, bytes, 5000)) return std::nullopt;
        length = 0;
        for (int i = 0; i < bytes; ++i) length = (length << 8) | extended[i];
      }
      std::vector<std::uint8_t> payload(length);
      if (length > 0 && !ReadSome(payload.data(), length, 5000)) return std::nullopt;
      int opcode = head[0] & 0x0f;
      if (opcode == 0x8) {
        _closeCode = payload.size() >= 2 ? (payload[0] << 8 | payload[1]) : 1005;
        _closed = true;
        return std::nullopt;
      }
      if (opcode == 0xA) pongs.push_back(payload);
      if (opcode == 0x2) return payload;
    }
  }

  // Sends the bytes on a socket of their own, in writes of `piece` bytes a millisecond apart when it
  // is set, and gives back everything the server answers until it closes the socket, or until nothing
  // more came within the wait.
  static std::string Exchange(int port, const std::string& bytes, int milliseconds = 3000,
                              std::size_t piece = 0) {
    WebSocketClient raw;
    raw._fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(raw._fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return {};
    if (piece == 0) piece = bytes.size();
    const int noDelay = 1;
    ::setsockopt(raw._fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
      if (at > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      raw.SendAll(bytes.data() + at, std::min(piece, bytes.size() - at));
    }
    std::string answer;
    char byte = 0;
    while (raw.ReadSome(&byte, 1, milliseconds)) answer += byte;
    return answer;
  }

  // Reads until the server closes the connection; false when it is still open after the wait.
  bool WaitClosed(int milliseconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!_closed && std::chrono::steady_clock::now() < deadline) Receive(50);
    return _closed;
  }
  int CloseCode() const { return _closeCode; }
  // Whether the server closed the connection or it failed.
  bool Closed() const { return _closed; }

  // What the server has not yet taken of what was sent.
  int Unsent() const {
    int bytes = 0;
    return ::ioctl(_fd, SIOCOUTQ, &bytes) == 0 ? bytes : -1;
  }

  void Close() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
  }

 private:
  bool SendAll(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
      ssize_t sent = ::send(_fd, bytes, size, MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes += sent;
      size -= static_cast<std::size_t>(sent);
    }
    return true;
  }
  bool ReadSome(void* data, std::size_t size, int milliseconds) {
    auto* bytes = static_cast<std::uint8_t*>(data);
    while (size > 0) {
      pollfd wait{_fd, POLLIN, 0};
      if (::poll(&wait, 1, milliseconds) <= 0) return false;
      ssize_t got = ::recv(_fd, bytes, size, 0);
      if (got <= 0) {
        _closed = true;
        if (_closeCode == 0) _closeCode = 1006;
        return false;
      }
      bytes += got;
      size -= static_cast<std::size_t>(got);
    }
    return true;
  }

  WebSocketClient() = default;

  int _fd = -1;
  bool _open = false;
  std::string _reply;
  bool _closed = false;
  int _closeCode = 0;
};

}  // namespace orvik::local_server::match::testing
