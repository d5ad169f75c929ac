/*
 * Turns the raw bytes of a web-socket connection into handshake answers and frame events, and
 * builds the frames that go back. ReadUpgrade judges the HTTP head and, when it accepts it, tells
 * how many bytes the head took. What follows goes to FrameReader: Feed appends bytes, and Next
 * takes one frame at a time, joining fragments into messages, until it gives nothing. The reader
 * keeps its place, its half-built message and its failure between calls, so one reader belongs to
 * one connection. Nothing here touches a socket.
 */
#include "local_server/match/web_socket_frames.h"

#include <libwebsockets.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "local_server/match/client_address.h"

namespace orvik::local_server::match {

namespace {

constexpr std::string_view kAcceptGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
// Bounds both directions: Next refuses a longer control frame, and CloseFrame cuts its reason to
// fit.
constexpr std::size_t kMaxControlPayload = 125;

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The cast matters: std::tolower is undefined for a negative char, which bytes above
           // 0x7F can be. The sizes are compared first because std::equal reads as much of b as a
           // holds.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Whether the bytes are UTF-8 as the protocol asks of a text message and a close's reason: no
// overlong form, no surrogate, nothing past U+10FFFF, no sequence cut short.
bool WellFormedUtf8(const std::uint8_t* bytes, std::size_t size) {
  for (std::size_t i = 0; i < size;) {
    const std::uint8_t lead = bytes[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // the bounds of the second byte
    // 0xC0 and 0xC1 fall through to the refusal, since they could only begin an overlong form.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      // The second byte alone settles these cases: E0 80 80 would be an overlong zero, and ED A0
      // 80 the surrogate U+D800.
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      // F4 90 80 80 would be U+110000, one past the last code point.
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // The length is tested first, so the second byte is read only when the whole sequence lies
    // inside the buffer.
    if (i + length > size || bytes[i + 1] < low || bytes[i + 1] > high) return false;
    for (std::size_t k = 2; k < length; ++k)
      if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF) return false;
    i += length;
  }
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Whether a comma-separated list holds the token, in any case.
bool HoldsToken(std::string_view list, std::string_view token) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    // With no comma left, substr takes the whole rest, so the last item is compared too:
    // "keep-alive, Upgrade" matches on its second item.
    if (SameLetters(Trimmed(list.substr(0, comma)), token)) return true;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

// A key is 16 bytes in base64: 22 letters of its alphabet and two of padding.
bool KeyOfSixteenBytes(std::string_view key) {
  // The size test comes first, since substr(22) throws on a shorter key.
  if (key.size() != 24 || key.substr(22) != "==") return false;
  return std::all_of(key.begin(), key.begin() + 22, [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '/';
  });
}

// Whether an `Origin` names a page of this machine: one of this server's names with any port (a page
// another local server serves is the machine's own), the scheme and path dropped. A web page
// elsewhere, "null" among them, is none: a browser sends its page's origin with every socket it opens,
// and the name it reaches the server by is 127.0.0.1 as the game's is, so the `Host` alone lets any page
// the player opens speak to the match server.
bool OriginOfThisMachine(std::string_view origin, std::span<const std::string> moreHosts) {
  for (std::string_view scheme : {"http://", "https://", "ws://", "wss://"}) {
    if (origin.size() > scheme.size() && SameLetters(origin.substr(0, scheme.size()), scheme)) {
      origin.remove_prefix(scheme.size());
      break;
    }
  }
  origin = origin.substr(0, origin.find('/'));
  const std::size_t close = origin.rfind(']');
  const std::size_t colon = origin.rfind(':');
  // A colon counts as the port's only after any closing bracket: "[::1]:8080" loses ":8080", while
  // "[::1]" is left whole.
  if (colon != std::string_view::npos && (close == std::string_view::npos || colon > close)) {
    const std::string_view digits = origin.substr(colon + 1);
    if (digits.empty() || digits.size() > 5 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    origin = origin.substr(0, colon);
  }
  return !origin.empty() && NamesThisServer(origin, 0, moreHosts);
}

// `extra` is put in as it stands, so each header line in it must bring its own line ending.
Upgrade Refuse(std::string_view status, std::string_view extra = {}) {
  Upgrade upgrade;
  upgrade.outcome = Upgrade::Outcome::Refused;
  upgrade.reply = "HTTP/1.1 " + std::string(status) + "\r\n" + std::string(extra) +
                  "Connection: close\r\nContent-Length: 0\r\n\r\n";
  return upgrade;
}

// A close status that a peer may send: the protocol's own that mean something on the wire, and those
// left to applications and libraries. 1004 to 1006 and 1015 are never sent, the rest are unassigned.
bool SendableCloseCode(std::uint16_t code) {
  return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014) || (code >= 3000 && code <= 4999);
}

}  // namespace

std::string AcceptFor(std::string_view key) {
  std::string joined = std::string(key) + std::string(kAcceptGuid);
  std::array<unsigned char, 20> digest{};
  lws_SHA1(reinterpret_cast<const unsigned char*>(joined.data()), joined.size(), digest.data());
  // Twenty bytes make 28 letters of base64 and a terminating zero, which fit in 40.
  char encoded[40] = {};
  lws_b64_encode_string(reinterpret_cast<const char*>(digest.data()), static_cast<int>(digest.size()),
                        encoded, sizeof encoded);
  return encoded;
}

// Keeps no state: the caller passes everything received so far each time, and gets a default
// Upgrade while the blank line has not come.
Upgrade ReadUpgrade(std::string_view received, int port, std::span<const std::string> moreHosts) {
  const std::size_t end = received.find("\r\n\r\n");
  if (end == std::string_view::npos) {
    // At this size without a blank line, the head could only end past the limit, so waiting is
    // pointless. A head of exactly the limit is still taken.
    if (received.size() >= kMaxHandshakeHead) return Refuse("431 Request Header Fields Too Large");
    return {};
  }
  if (end + 4 > kMaxHandshakeHead) return Refuse("431 Request Header Fields Too Large");
  // Keeps the last header's own line ending, so each search for one in the loop below succeeds and
  // `next` is never npos.
  std::string_view head = received.substr(0, end + 2);

  const std::size_t lineEnd = head.find("\r\n");
  const std::string_view requestLine = head.substr(0, lineEnd);
  head.remove_prefix(lineEnd + 2);
  const std::size_t firstSpace = requestLine.find(' ');
  const std::size_t lastSpace = requestLine.rfind(' ');
  if (firstSpace == std::string_view::npos || lastSpace == firstSpace) return Refuse("400 Bad Request");
  const std::string_view method = requestLine.substr(0, firstSpace);
  const std::string_view target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
  const std::string_view version = requestLine.substr(lastSpace + 1);
  // The target runs from the first space to the last, so "GET /a b HTTP/1.1" gives "/a b" and is
  // refused for its inner space.
  if (version != "HTTP/1.1" || target.empty() || target.front() != '/' ||
      target.find(' ') != std::string_view::npos)
    return Refuse("400 Bad Request");
  if (method != "GET") return Refuse("405 Method Not Allowed", "Allow: GET\r\n");

  bool host = false;
  int origins = 0;
  bool upgrade = false;
  bool connection = false;
  int keys = 0;
  int versions = 0;
  std::string_view key;
  std::string_view wsVersion;
  while (!head.empty()) {
    const std::size_t next = head.find("\r\n");
    const std::string_view line = head.substr(0, next);
    head.remove_prefix(next + 2);
    const std::size_t colon = line.find(':');
    // A header's name has no space before its colon; a folded line is no longer HTTP's.
    if (colon == std::string_view::npos || colon == 0 || line.front() == ' ' || line.front() == '\t' ||
        line.substr(0, colon).find_first_of(" \t") != std::string_view::npos)
      return Refuse("400 Bad Request");
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = Trimmed(line.substr(colon + 1));
    if (SameLetters(name, "Host")) {
      if (host) return Refuse("400 Bad Request");
      if (!NamesThisServer(value, port, moreHosts)) return Refuse("421 Misdirected Request");
      host = true;
    } else if (SameLetters(name, "Origin")) {
      if (++origins > 1) return Refuse("400 Bad Request");
      if (!OriginOfThisMachine(value, moreHosts)) return Refuse("403 Forbidden");
    } else if (SameLetters(name, "Upgrade")) {
      // Upgrade and Connection are lists that may be spread over several lines, so a match on any
      // line is enough.
      upgrade = upgrade || HoldsToken(value, "websocket");
    } else if (SameLetters(name, "Connection")) {
      connection = connection || HoldsToken(value, "Upgrade");
    } else if (SameLetters(name, "Sec-WebSocket-Key")) {
      // Repeats are counted here and refused after the loop, so which of two keys was kept never
      // matters.
      ++keys;
      key = value;
    } else if (SameLetters(name, "Sec-WebSocket-Version")) {
      ++versions;
      wsVersion = value;
    }
  }
  if (!host || !upgrade || !connection || keys != 1 || !KeyOfSixteenBytes(key))
    return Refuse("400 Bad Request");
  // Tested last, so a client is told the supported version only when the rest of its handshake
  // holds.
  if (versions != 1 || wsVersion != "13")
    return Refuse("426 Upgrade Required", "Sec-WebSocket-Version: 13\r\n");

  Upgrade upgraded;
  upgraded.outcome = Upgrade::Outcome::Upgraded;
  // Counts the blank line too: bytes received beyond it already belong to the first frames.
  upgraded.headBytes = end + 4;
  upgraded.reply =
      "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: "
      "Upgrade\r\nSec-WebSocket-Accept: " +
      AcceptFor(key) + "\r\n\r\n";
  return upgraded;
}

void FrameReader::Feed(const std::uint8_t* bytes, std::size_t size) {
  if (_failed || size == 0) return;
  // What was taken goes before the buffer grows, so that it holds no more than a frame and a read.
  if (_at > 0 && (_at == _kept.size() || _at >= 64 * 1024)) {
    // Erasing shifts what remains, so it waits until everything is taken or 64 KB have been
    // passed, rather than running for each small frame.
    _kept.erase(_kept.begin(), _kept.begin() + static_cast<std::ptrdiff_t>(_at));
    _at = 0;
  }
  _kept.insert(_kept.end(), bytes, bytes + size);
}

std::optional<FrameReader::Event> FrameReader::Fail(std::uint16_t code) {
  _failed = true;
  // Swapping with an empty vector gives the memory back, which clear() would not. The fault is
  // told once; afterwards Feed ignores bytes and Next gives nothing.
  std::vector<std::uint8_t>().swap(_kept);
  std::vector<std::uint8_t>().swap(_message);
  _at = 0;
  Event fault;
  fault.kind = Kind::Fault;
  fault.code = code;
  return fault;
}

// Until the whole frame is there, nothing is consumed and the header is read afresh on each call,
// so no state may change before `_at` moves, except by failing. One Feed can bring several frames:
// call until it gives nothing.
std::optional<FrameReader::Event> FrameReader::Next() {
  if (_failed) return std::nullopt;
  const std::uint8_t* at = _kept.data() + _at;
  const std::size_t kept = _kept.size() - _at;
  if (kept < 2) return std::nullopt;

  // Whatever the header can tell is judged as soon as it has come, before any payload is kept.
  const bool final = (at[0] & 0x80) != 0;
  const std::uint8_t opcode = at[0] & 0x0f;
  const bool masked = (at[1] & 0x80) != 0;
  const std::uint8_t shortLength = at[1] & 0x7f;
  const bool control = (opcode & 0x08) != 0;
  // The reserved bits belong to extensions, and the handshake's reply agrees to none.
  if ((at[0] & 0x70) != 0) return Fail(kCloseProtocolError);
  if (opcode > 0x2 && opcode < 0x8) return Fail(kCloseProtocolError);
  if (opcode > 0xA) return Fail(kCloseProtocolError);
  if (!masked) return Fail(kCloseProtocolError);
  // The short lengths 126 and 127 announce a longer field, so this also refuses control frames
  // that use one.
  if (control && (!final || shortLength > kMaxControlPayload)) return Fail(kCloseProtocolError);
  if (opcode == 0x0 && !_inMessage) return Fail(kCloseProtocolError);
  // Control frames pass both of these tests, so a ping may arrive between two fragments without
  // disturbing the message.
  if ((opcode == 0x1 || opcode == 0x2) && _inMessage) return Fail(kCloseProtocolError);

  std::size_t header = 2;
  std::uint64_t length = shortLength;
  if (shortLength == 126) {
    header += 2;
    if (kept < header) return std::nullopt;
    // Most significant byte first: 0x01 0x00 is 256.
    length = static_cast<std::uint64_t>(at[2]) << 8 | at[3];
  } else if (shortLength == 127) {
    header += 8;
    if (kept < header) return std::nullopt;
    length = 0;
    for (int i = 0; i < 8; ++i) length = length << 8 | at[2 + i];
    // The most significant bit of a 64-bit length is always clear.
    if ((length >> 63) != 0) return Fail(kCloseProtocolError);
  }
  // Counts the fragments already held: with a limit of 100 and 60 held, 40 more pass and 41 do
  // not. The min keeps the unsigned subtraction from wrapping. It also bounds the allocation
  // below.
  if (!control && length > _maxMessage - std::min(_maxMessage, _message.size())) return Fail(kCloseTooBig);
  header += 4;
  // Subtracting the header from `kept`, once it is known to fit, avoids a sum that could overflow.
  if (kept < header || kept - header < length) return std::nullopt;

  const std::uint8_t* mask = at + header - 4;
  const std::uint8_t* payload = at + header;
  const auto size = static_cast<std::size_t>(length);
  std::vector<std::uint8_t> unmasked(size);
  // The four mask bytes repeat from the start of each frame's payload: byte 4 uses mask[0] again.
  for (std::size_t i = 0; i < size; ++i) unmasked[i] = payload[i] ^ mask[i % 4];
  _at += header + size;

  Event event;
  if (control) {
    if (opcode == 0x9) {
      event.kind = Kind::Ping;
    } else if (opcode == 0xA) {
      event.kind = Kind::Pong;
    } else {
      event.kind = Kind::Close;
      if (size == 1) return Fail(kCloseProtocolError);
      // Stands for a close without a status. It cannot be confused with a sent one, as
      // SendableCloseCode refuses 1005.
      event.code = 1005;
      if (size >= 2) {
        // 0x03 0xE8 gives 1000. These two bytes also stay at the front of the event's payload,
        // before the reason.
        event.code = static_cast<std::uint16_t>(unmasked[0] << 8 | unmasked[1]);
        if (!SendableCloseCode(event.code)) return Fail(kCloseProtocolError);
        if (!WellFormedUtf8(unmasked.data() + 2, size - 2)) return Fail(kCloseNotText);
      }
    }
    event.payload = std::move(unmasked);
    return event;
  }
  // A continuation keeps the kind set by the message's first frame.
  if (opcode != 0x0) {
    _inMessage = true;
    _messageBinary = opcode == 0x2;
  }
  if (_message.empty()) {
    _message = std::move(unmasked);
  } else {
    _message.insert(_message.end(), unmasked.begin(), unmasked.end());
  }
  event.binary = _messageBinary;
  if (!final) {
    event.kind = Kind::Fragment;
    return event;
  }
  // Checked on the joined message, because a fragment may end in the middle of a character.
  if (!_messageBinary && !WellFormedUtf8(_message.data(), _message.size())) return Fail(kCloseNotText);
  event.kind = Kind::Message;
  event.payload = std::move(_message);
  // A moved-from vector has no promised content, and the next message's size check and joining
  // need it empty.
  _message.clear();
  _inMessage = false;
  return event;
}

// The final bit is always set and no mask is written, as the protocol wants from a server. Ten
// bytes is the longest header: two, and eight of length.
std::vector<std::uint8_t> ServerFrame(std::uint8_t opcode, const std::uint8_t* payload, std::size_t size) {
  std::vector<std::uint8_t> frame;
  frame.reserve(10 + size);
  frame.push_back(static_cast<std::uint8_t>(0x80 | (opcode & 0x0f)));
  if (size < 126) {
    frame.push_back(static_cast<std::uint8_t>(size));
  } else if (size <= 0xffff) {
    frame.push_back(126);
    // A payload of 200 bytes is written as 126, 0x00, 0xC8.
    frame.push_back(static_cast<std::uint8_t>(size >> 8));
    frame.push_back(static_cast<std::uint8_t>(size));
  } else {
    frame.push_back(127);
    for (int shift = 56; shift >= 0; shift -= 8)
      frame.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(size) >> shift));
  }
  if (size > 0) frame.insert(frame.end(), payload, payload + size);
  return frame;
}

std::vector<std::uint8_t> CloseFrame(std::uint16_t code, std::string_view reason) {
  std::vector<std::uint8_t> payload{static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code)};
  // Two bytes go to the status, leaving 123 for the reason.
  reason = reason.substr(0, kMaxControlPayload - 2);
  payload.insert(payload.end(), reason.begin(), reason.end());
  return ServerFrame(0x8, payload.data(), payload.size());
}

}  // namespace orvik::local_server::match
