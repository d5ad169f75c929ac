// A client web socket of binary messages over libwebsockets, served on a thread of its own: its
// handlers run on that thread, so whoever owns it hands them to the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace orvik::platform {

class WebSocket {
 public:
  enum class State : std::uint8_t { Connecting, Open, Closing, Closed };

  struct Handlers {
    std::function<void()> opened;
    std::function<void(std::vector<std::uint8_t>)> binary;
    // The close status (1006 when the connection was lost or never made) and the reason text.
    std::function<void(int, std::string)> closed;
  };

  // Starts connecting to a "ws://host:port/path" address at once; an address it cannot read closes
  // it at once with 1006.
  WebSocket(const std::string& url, Handlers handlers);
  ~WebSocket();
  WebSocket(const WebSocket&) = delete;
  WebSocket& operator=(const WebSocket&) = delete;

  State GetState() const;
  // Queues one binary message; dropped unless the socket is open.
  void Send(std::span<const std::uint8_t> message);
  // Closes with the status (1000 a normal close) and no reason; no handler runs after this returns.
  void Close(std::uint16_t status = 1000);

  // What every socket of the process has under way, for a test that waits until both ends have
  // read everything: sockets not yet closed and those still connecting, messages queued and not yet
  // written, and whole messages written and handed to their handlers since the process began.
  struct Traffic {
    std::size_t live = 0;
    std::size_t connecting = 0;
    std::size_t unwritten = 0;
    std::uint64_t written = 0;
    std::uint64_t received = 0;
  };
  static Traffic AllTraffic();

  struct Impl;

 private:
  std::shared_ptr<Impl> _impl;
};

}  // namespace orvik::platform
