// The web-socket protocol as the match server speaks it, read and written by its own code: the
// upgrade of a client's handshake, the frames a client sends (masked, as a client's must be), and the
// frames the server sends back (unmasked, as a server's are). No extension is ever agreed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::local_server::match {

// The close statuses the protocol gives a connection failed for what the peer sent.
inline constexpr std::uint16_t kCloseProtocolError = 1002;
inline constexpr std::uint16_t kCloseNotText = 1007;
inline constexpr std::uint16_t kCloseTooBig = 1009;

// What becomes of a client's handshake, read up to the blank line that ends its head.
struct Upgrade {
  enum class Outcome : std::uint8_t {
    // The head has not ended yet: wait for more of it.
    Incomplete,
    // Upgraded: `reply` is the switch of protocols, and the connection speaks frames after the head.
    Upgraded,
    // Refused: `reply` is the HTTP answer, and the connection is closed once it is sent.
    Refused,
  };
  Outcome outcome = Outcome::Incomplete;
  std::string reply;
  // The bytes of the head, its blank line included: what follows them is the first of the frames.
  std::size_t headBytes = 0;
};

// The largest head a handshake may send; one that has not ended within it is refused.
inline constexpr std::size_t kMaxHandshakeHead = 8 * 1024;

// Reads what has come of a handshake so far: a GET of HTTP/1.1 with `Upgrade: websocket`, a
// `Connection` holding the `Upgrade` token, a `Host`, a `Sec-WebSocket-Key` of 16 bytes in base64 and
// `Sec-WebSocket-Version: 13`. Another version is refused 426 with the version the server speaks;
// a `Host` that names another than this server on `port` (`NamesThisServer`) 421; an `Origin` of a
// page that is not this machine's (a name of this server with any port, or none sent, as the game
// sends none or its own) 403; anything else with the status that says why.
Upgrade ReadUpgrade(std::string_view received, int port, std::span<const std::string> moreHosts = {});

// The `Sec-WebSocket-Accept` that answers a key.
std::string AcceptFor(std::string_view key);

// Reads the frames of one client's connection from bytes come in any split, and gives them back whole:
// data messages reassembled from their fragments, control frames as they come (between a message's
// fragments too), and the first fault in what the client sent, after which it reads nothing more.
class FrameReader {
 public:
  enum class Kind : std::uint8_t {
    // A whole message, text or binary.
    Message,
    // A data frame that does not end its message: nothing to act on, but read all the same.
    Fragment,
    Ping,
    Pong,
    // The client's close: `code` is its status, 1005 when it gave none, and `payload` what to echo.
    Close,
    // The connection is to be failed with `code`; nothing the frame carried was taken.
    Fault,
  };
  struct Event {
    Kind kind = Kind::Message;
    bool binary = false;
    std::vector<std::uint8_t> payload;
    std::uint16_t code = 0;
  };

  // `maxMessage` bounds a whole message, all its fragments together.
  explicit FrameReader(std::size_t maxMessage) : _maxMessage(maxMessage) {}

  // Keeps bytes read from the socket until `Next` has taken them.
  void Feed(const std::uint8_t* bytes, std::size_t size);
  // The next event that the bytes kept make whole; none until more come, or once a fault was given.
  std::optional<Event> Next();
  // Bytes kept and not yet taken.
  std::size_t Kept() const { return _kept.size() - _at; }
  bool Failed() const { return _failed; }

 private:
  std::optional<Event> Fail(std::uint16_t code);

  std::size_t _maxMessage;
  std::vector<std::uint8_t> _kept;
  std::size_t _at = 0;
  // The fragments of the message under way.
  std::vector<std::uint8_t> _message;
  bool _inMessage = false;
  bool _messageBinary = false;
  bool _failed = false;
};

// A frame the server sends: final, unmasked, of the opcode (0x1 text, 0x2 binary, 0x8 close, 0x9 ping,
// 0xA pong).
std::vector<std::uint8_t> ServerFrame(std::uint8_t opcode, const std::uint8_t* payload, std::size_t size);
// A close frame of the status and the reason, cut to what a control frame holds.
std::vector<std::uint8_t> CloseFrame(std::uint16_t code, std::string_view reason);

}  // namespace orvik::local_server::match
