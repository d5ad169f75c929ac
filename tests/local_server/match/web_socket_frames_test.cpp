/*
 * Checks the web socket frame reader, the server's frame writers and the opening handshake against
 * bytes and request heads built by hand. On the reading side, ClientFrame makes each frame, the +
 * defined below joins frames into a stream, and ReadAll feeds that stream to a reader and drains
 * its events. A reader keeps its state between calls, so the tests can cut a stream anywhere and
 * carry on. On the handshake side, a head goes to ReadUpgrade as one string, and the outcome, the
 * status line and the headers of the reply are compared.
 */
#include "local_server/match/web_socket_frames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orvik::local_server::match {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Kind = FrameReader::Kind;

// None of the four bytes is zero and no two are equal, so a reader that left the payload masked or
// took the wrong byte of the key would give back different data.
constexpr std::uint8_t kMask[4] = {0x37, 0xfa, 0x21, 0x3d};

// A frame as a client writes it: the first byte as given, the length in its shortest form unless
// `longForm` asks for 16 (2) or 64 bits (8), masked unless told not to be.
Bytes ClientFrame(std::uint8_t first, const Bytes& payload, bool masked = true, int longForm = 0) {
  Bytes frame{first};
  // The mask flag is the top bit of the second byte, which it shares with the 7-bit length: a
  // masked frame of 5 bytes has 0x85 there.
  const std::uint8_t maskBit = masked ? 0x80 : 0;
  const std::size_t size = payload.size();
  // Sizes up to 125 fit in the second byte, while 126 and 127 mark a 16-bit or 64-bit length after
  // it. The size is tested along with `longForm`, so asking for 16 bits on a payload over 0xffff
  // still gives 64 bits and no length is cut short.
  if (longForm == 8 || size > 0xffff) {
    frame.push_back(maskBit | 127);
    // Lengths go highest byte first: 0x10000 is written as 0 0 0 0 0 1 0 0.
    for (int shift = 56; shift >= 0; shift -= 8) frame.push_back(static_cast<std::uint8_t>(size >> shift));
  } else if (longForm == 2 || size >= 126) {
    frame.push_back(maskBit | 126);
    frame.push_back(static_cast<std::uint8_t>(size >> 8));
    frame.push_back(static_cast<std::uint8_t>(size));
  } else {
    frame.push_back(static_cast<std::uint8_t>(maskBit | size));
  }
  // The key follows the length even when the payload is empty, so an empty masked frame is 6 bytes
  // long.
  if (masked) frame.insert(frame.end(), kMask, kMask + 4);
  for (std::size_t i = 0; i < size; ++i) frame.push_back(masked ? payload[i] ^ kMask[i % 4] : payload[i]);
  return frame;
}

// The left side is taken by value, so a chain of + builds on a copy and named pieces such as
// `begun` stay as they were for the next case.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Feeds once, then asks for events until there are none. The list holds just what this call made
// ready; an unfinished frame stays in the reader for the next call.
std::vector<FrameReader::Event> ReadAll(FrameReader& reader, const Bytes& bytes) {
  reader.Feed(bytes.data(), bytes.size());
  std::vector<FrameReader::Event> events;
  while (auto event = reader.Next()) events.push_back(std::move(*event));
  return events;
}

TEST(FrameReader, RefusesWhatBreaksTheProtocolAndTakesNothingItCarried) {
  // Five bytes are far inside the bound of 100, and all are below 0x80 and so valid UTF-8: neither
  // size nor encoding can be the reason a case carrying them is refused.
  const Bytes carried{0x02, 0x10, 0, 0, 0};
  const Bytes begun = ClientFrame(0x02, {1, 2});  // a binary message's first fragment
  struct Case {
    const char* what;
    Bytes bytes;
    std::uint16_t code;
  };
  // In a first byte, 0x80 marks the last fragment, 0x70 covers the reserved bits and the low four
  // bits are the opcode: 0 continuation, 1 text, 2 binary, 8 close, 9 ping, 0xA pong. A close's
  // status is two bytes, highest first, so {0x03, 0xe7} is 999. The two cases written as raw bytes
  // announce a huge 64-bit length and carry almost nothing, so the refusal has to come from the
  // header.
  const Case cases[] = {
      {"unmasked", ClientFrame(0x82, carried, false), kCloseProtocolError},
      {"unmasked ping", ClientFrame(0x89, {}, false), kCloseProtocolError},
      {"first reserved bit", ClientFrame(0x82 | 0x40, carried), kCloseProtocolError},
      {"second reserved bit", ClientFrame(0x82 | 0x20, carried), kCloseProtocolError},
      {"third reserved bit", ClientFrame(0x82 | 0x10, carried), kCloseProtocolError},
      {"data opcode 3", ClientFrame(0x83, carried), kCloseProtocolError},
      {"data opcode 7", ClientFrame(0x87, carried), kCloseProtocolError},
      {"control opcode B", ClientFrame(0x8B, carried), kCloseProtocolError},
      {"control opcode F", ClientFrame(0x8F, carried), kCloseProtocolError},
      {"ping of 126 bytes", ClientFrame(0x89, Bytes(126, 'p')), kCloseProtocolError},
      {"ping of 5 bytes in the 16-bit form", ClientFrame(0x89, Bytes(5, 'p'), true, 2), kCloseProtocolError},
      {"fragmented ping", ClientFrame(0x09, {1}), kCloseProtocolError},
      {"fragmented close", ClientFrame(0x08, {0x03, 0xe8}), kCloseProtocolError},
      {"continuation with no message", ClientFrame(0x80, carried), kCloseProtocolError},
      {"binary inside a message", begun + ClientFrame(0x82, carried), kCloseProtocolError},
      {"text inside a message", begun + ClientFrame(0x01, carried), kCloseProtocolError},
      {"close of one byte", ClientFrame(0x88, {0x03}), kCloseProtocolError},
      {"close 999", ClientFrame(0x88, {0x03, 0xe7}), kCloseProtocolError},
      {"close 1004", ClientFrame(0x88, {0x03, 0xec}), kCloseProtocolError},
      {"close 1005", ClientFrame(0x88, {0x03, 0xed}), kCloseProtocolError},
      {"close 1006", ClientFrame(0x88, {0x03, 0xee}), kCloseProtocolError},
      {"close 1015", ClientFrame(0x88, {0x03, 0xf7}), kCloseProtocolError},
      {"close 2999", ClientFrame(0x88, {0x0b, 0xb7}), kCloseProtocolError},
      {"close 5000", ClientFrame(0x88, {0x13, 0x88}), kCloseProtocolError},
      {"64-bit length with its top bit", Bytes{0x82, 0xff, 0x80, 0, 0, 0, 0, 0, 0, 0}, kCloseProtocolError},
      {"text not UTF-8", ClientFrame(0x81, {'a', 0xC3, 0x28}), kCloseNotText},
      {"text of an overlong form", ClientFrame(0x81, {0xC0, 0xAF}), kCloseNotText},
      {"text of a surrogate", ClientFrame(0x81, {0xED, 0xA0, 0x80}), kCloseNotText},
      {"text past U+10FFFF", ClientFrame(0x81, {0xF4, 0x90, 0x80, 0x80}), kCloseNotText},
      {"text cut inside a character", ClientFrame(0x01, {'a'}) + ClientFrame(0x80, {0xE2, 0x82}),
       kCloseNotText},
      {"close whose reason is not UTF-8", ClientFrame(0x88, {0x03, 0xe8, 0xFF}), kCloseNotText},
      {"message past the bound", ClientFrame(0x82, Bytes(101, 'x')), kCloseTooBig},
      {"fragments past the bound", ClientFrame(0x02, Bytes(60, 'x')) + ClientFrame(0x80, Bytes(41, 'x')),
       kCloseTooBig},
      {"largest 64-bit length", Bytes{0x82, 0xff, 0x7f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},
       kCloseTooBig},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // Each case needs a new reader, because a fault is final. The size cases pass the bound by
    // one: 101 bytes in a single frame, or 60 + 41 = 101 over two fragments.
    FrameReader reader(100);
    // Whatever follows the fault is never read.
    const auto events = ReadAll(reader, test.bytes + ClientFrame(0x82, carried));
    std::size_t faults = 0;
    for (const auto& event : events) {
      // Other events may come before the fault: the cases that open with a good first fragment
      // report it as a Fragment. A finished message may not appear.
      EXPECT_NE(event.kind, Kind::Message) << "nothing of the message is taken";
      if (event.kind == Kind::Fault) {
        ++faults;
        EXPECT_EQ(event.code, test.code);
      }
    }
    // Exactly one fault, neither missed nor repeated. The assertion also stops the test before
    // `back()` could be called on an empty list.
    ASSERT_EQ(faults, 1u);
    EXPECT_EQ(events.back().kind, Kind::Fault);
    EXPECT_TRUE(reader.Failed());
    // A failed reader must hold nothing, though some cases had fed it a good fragment and all of
    // them a whole frame after the fault.
    EXPECT_EQ(reader.Kept(), 0u);
  }
}

// Every frame the protocol allows, each split at every byte, is read as it is whole: a fragmented
// message with a ping between its fragments, text in UTF-8, an empty pong, a close with and without a status,
// and the 16- and 64-bit lengths.
TEST(FrameReader, ReadsFramesSplitAtEveryByte) {
  // Text of two, three and four bytes a character.
  const Bytes kText{'o', 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x8E, 0xB2};
  // Nine frames, 357 bytes in all. The binary message is 3 + 1 + 200 = 204 bytes over three
  // fragments. Its one-byte fragment uses the 64-bit length and the 70-byte frame the 16-bit one,
  // so data frames may use a longer form than they need, which a ping may not. The first close
  // does not end the reading: the second is still reported.
  const Bytes stream = ClientFrame(0x02, {1, 2, 3}) + ClientFrame(0x89, {'h', 'i'}) +
                       ClientFrame(0x00, {4}, true, 8) + ClientFrame(0x80, Bytes(200, 5)) +
                       ClientFrame(0x81, kText) + ClientFrame(0x8A, {}) +
                       ClientFrame(0x82, Bytes(70, 6), true, 2) + ClientFrame(0x88, {}) +
                       ClientFrame(0x88, {0x0f, 0xa0, 'b', 'y', 'e'});
  auto check = [&kText](const std::vector<FrameReader::Event>& events) {
    // Guards the indexing below. Inside a lambda it leaves only the lambda, so the remaining
    // splits still run.
    ASSERT_EQ(events.size(), 9u);
    EXPECT_EQ(events[0].kind, Kind::Fragment);
    EXPECT_EQ(events[1].kind, Kind::Ping);
    EXPECT_EQ(events[1].payload, (Bytes{'h', 'i'}));
    EXPECT_EQ(events[2].kind, Kind::Fragment);
    EXPECT_EQ(events[3].kind, Kind::Message);
    // The type comes from the first fragment, since the frame that completes the message has
    // opcode 0.
    EXPECT_TRUE(events[3].binary);
    EXPECT_EQ(events[3].payload, (Bytes{1, 2, 3, 4} + Bytes(200, 5)));
    EXPECT_EQ(events[4].kind, Kind::Message);
    EXPECT_FALSE(events[4].binary);
    EXPECT_EQ(events[4].payload, kText);
    EXPECT_EQ(events[5].kind, Kind::Pong);
    EXPECT_TRUE(events[5].payload.empty());
    EXPECT_EQ(events[6].payload, Bytes(70, 6));
    EXPECT_EQ(events[7].kind, Kind::Close);
    // A close with no status is reported as 1005, a code that is refused when a client sends it.
    // In the last frame 0x0fa0 is 4000.
    EXPECT_EQ(events[7].code, 1005);
    EXPECT_EQ(events[8].kind, Kind::Close);
    EXPECT_EQ(events[8].code, 4000);
  };
  {
    FrameReader whole(1000);
    check(ReadAll(whole, stream));
  }
  // Runs from 1 to 356, so both parts hold at least one byte and the cut falls in turn inside
  // every length, key and payload, and inside the characters of the text.
  for (std::size_t split = 1; split < stream.size(); ++split) {
    SCOPED_TRACE(split);
    FrameReader reader(1000);
    auto events = ReadAll(reader, Bytes(stream.begin(), stream.begin() + split));
    auto rest = ReadAll(reader, Bytes(stream.begin() + split, stream.end()));
    events.insert(events.end(), rest.begin(), rest.end());
    check(events);
  }
  // Byte by byte.
  FrameReader reader(1000);
  std::vector<FrameReader::Event> events;
  for (std::uint8_t byte : stream) {
    auto some = ReadAll(reader, {byte});
    events.insert(events.end(), some.begin(), some.end());
  }
  check(events);
  // Once the last frame is complete, nothing of the stream may remain in the reader.
  EXPECT_EQ(reader.Kept(), 0u);
}

TEST(FrameReader, TakesTheLargestLengthsWithinTheBound) {
  // 0xffff is the largest length 16 bits can hold, and it equals the bound here: a message exactly
  // as long as the bound is taken.
  FrameReader sixteen(0xffff);
  auto events = ReadAll(sixteen, ClientFrame(0x82, Bytes(0xffff, 9)));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].payload.size(), 0xffffu);
  // The 64-bit form of the bound itself, and one past it refused from the header alone.
  FrameReader sixtyFour(0x10000);
  events = ReadAll(sixtyFour, ClientFrame(0x82, Bytes(0x10000, 9)));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].payload.size(), 0x10000u);
  // The same reader goes on after its first message. This header announces 0x10001 bytes, one over
  // the bound of 0x10000, and neither key nor payload follows, so a reader that waited for them
  // would report nothing.
  events = ReadAll(sixtyFour, Bytes{0x82, 0xff, 0, 0, 0, 0, 0, 0x01, 0, 0x01});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, Kind::Fault);
  EXPECT_EQ(events[0].code, kCloseTooBig);
}

TEST(ServerFrames, AreUnmaskedInTheShortestLength) {
  // The caller gives the bare opcode and the writer adds the final bit, 0x2 becoming 0x82. A null
  // payload is allowed when its size is 0.
  EXPECT_EQ(ServerFrame(0x2, nullptr, 0), (Bytes{0x82, 0x00}));
  const Bytes payload(300, 1);
  const Bytes frame = ServerFrame(0x2, payload.data(), payload.size());
  // 300 is 0x012c. The second byte is a plain 126, without the mask bit.
  EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 4), (Bytes{0x82, 126, 0x01, 0x2c}));
  EXPECT_EQ(frame.size(), 4 + 300u);
  const Bytes big(0x10000, 1);
  const Bytes bigFrame = ServerFrame(0x2, big.data(), big.size());
  EXPECT_EQ(Bytes(bigFrame.begin(), bigFrame.begin() + 10), (Bytes{0x82, 127, 0, 0, 0, 0, 0, 0x01, 0, 0}));
  EXPECT_EQ(bigFrame.size(), 10 + 0x10000u);
  // The 125 bytes are 2 of status, 1002 being 0x03ea, and 123 of reason; two more bytes are the
  // frame's header.
  const Bytes close = CloseFrame(1002, std::string(300, 'r'));
  EXPECT_EQ(close.size(), 2 + 125u) << "a close's reason is cut to what a control frame holds";
  EXPECT_EQ(Bytes(close.begin(), close.begin() + 4), (Bytes{0x88, 125, 0x03, 0xea}));
}

// No socket is opened on this port; it is what ReadUpgrade compares a Host's port with. The tests
// below spell 8611 out in their host names, so the two must change together.
constexpr int kPort = 8611;

// Each line passed in must end with its own CRLF; the one added here is the blank line that ends
// the head.
std::string Head(const std::string& lines) {
  return "GET /match HTTP/1.1\r\nHost: 127.0.0.1\r\n" + lines + "\r\n";
}
// All that a handshake needs besides the request line and Host. Tests append one line to it to
// spoil or extend an otherwise good request.
const std::string kGood =
    "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
    "Sec-WebSocket-Version: 13\r\n";

TEST(Upgrade, AnswersTheProtocolsOwnKeyAndAnyCaseOfTheTokens) {
  // The key and its answer are the protocol's published example pair, so the result is held
  // against a value worked out elsewhere.
  EXPECT_EQ(AcceptFor("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
  const std::string head = Head(
      "upgrade: WebSocket\r\nconnection: keep-alive, UPGRADE\r\nsec-websocket-key: "
      "dGhlIHNhbXBsZSBub25jZQ==\r\n"
      "SEC-WEBSOCKET-VERSION: 13\r\n");
  // The two extra bytes are the start of a client's frame that arrived together with the head.
  // `headBytes` must leave them out, so that the caller knows where the frames begin.
  Upgrade upgrade = ReadUpgrade(head + "\x82\x80", kPort);
  ASSERT_EQ(upgrade.outcome, Upgrade::Outcome::Upgraded);
  EXPECT_EQ(upgrade.headBytes, head.size()) << "what follows the head is the frames'";
  EXPECT_NE(upgrade.reply.find("HTTP/1.1 101 "), std::string::npos);
  EXPECT_NE(upgrade.reply.find("\r\nSec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"),
            std::string::npos);
  // A head not yet ended waits, up to its bound.
  EXPECT_EQ(ReadUpgrade(head.substr(0, head.size() - 1), kPort).outcome, Upgrade::Outcome::Incomplete);
  // This head is complete, but the value of X-Long alone is as long as the bound, so the whole is
  // over it.
  EXPECT_EQ(ReadUpgrade(Head(kGood + "X-Long: " + std::string(kMaxHandshakeHead, 'a') + "\r\n"), kPort)
                .reply.substr(0, 12),
            "HTTP/1.1 431");
  // Without its blank line this head would otherwise count as incomplete. Past the bound it has to
  // be refused, or a head that never ends could be waited on forever.
  EXPECT_EQ(ReadUpgrade("GET / HTTP/1.1\r\n" + std::string(kMaxHandshakeHead, 'a'), kPort).outcome,
            Upgrade::Outcome::Refused);
}

// The names the game reaches the server by, with or without its port, and the operator's own, in
// either case; the operator's name on another port is refused as any name is.
TEST(Upgrade, TakesTheHostsTheGameReachesTheServerBy) {
  const std::vector<std::string> operators = {"gloom.test"};
  for (const std::string host : {"127.0.0.1", "127.0.0.1:8611", "localhost", "LocalHost:8611", "[::1]",
                                 "[::1]:8611", "gloom.test", "GLOOM.test:8611"}) {
    const std::string head = "GET /match HTTP/1.1\r\nHost: " + host + "\r\n" + kGood + "\r\n";
    EXPECT_EQ(ReadUpgrade(head, kPort, operators).outcome, Upgrade::Outcome::Upgraded) << host;
  }
  // A port may be left out, but one that is given has to be the server's own: 80 is not 8611.
  const std::string elsewhere = "GET /match HTTP/1.1\r\nHost: gloom.test:80\r\n" + kGood + "\r\n";
  EXPECT_EQ(ReadUpgrade(elsewhere, kPort, operators).reply.substr(0, 12), "HTTP/1.1 421");
  const std::string unnamed = "GET /match HTTP/1.1\r\nHost: gloom.test\r\n" + kGood + "\r\n";
  EXPECT_EQ(ReadUpgrade(unnamed, kPort).reply.substr(0, 12), "HTTP/1.1 421") << "no operator's name";
}

// A browser names its page's origin in every socket it opens, and reaches the server by 127.0.0.1 as the
// game does: a page the player opens elsewhere is refused, the game (which names its own host, with
// or without a scheme) and a page of this machine are not.
TEST(Upgrade, TakesOnlyAnOriginOfThisMachine) {
  const std::vector<std::string> operators = {"gloom.test"};
  // An origin's port is not compared with the server's: 8610, 443 and 3000 all pass. The scheme
  // may be missing, and a closing slash does no harm.
  for (const std::string origin : {"127.0.0.1", "http://127.0.0.1", "http://localhost:8610",
                                   "https://[::1]:443", "ws://LOCALHOST/", "http://gloom.test:3000"}) {
    EXPECT_EQ(ReadUpgrade(Head(kGood + "Origin: " + origin + "\r\n"), kPort, operators).outcome,
              Upgrade::Outcome::Upgraded)
        << origin;
  }
  for (const std::string origin : {"http://evil.example", "null", "", "http://127.0.0.1.evil.example",
                                   "http://localhost:http", "file://", "http://evil.example/127.0.0.1"}) {
    const Upgrade upgrade = ReadUpgrade(Head(kGood + "Origin: " + origin + "\r\n"), kPort, operators);
    ASSERT_EQ(upgrade.outcome, Upgrade::Outcome::Refused) << origin;
    EXPECT_EQ(upgrade.reply.substr(0, 12), "HTTP/1.1 403") << origin;
  }
  // The first origin would pass by itself. The repeated header makes the request malformed, hence
  // 400 and not the 403 of a foreign origin.
  EXPECT_EQ(ReadUpgrade(Head(kGood + "Origin: 127.0.0.1\r\nOrigin: http://evil.example\r\n"), kPort)
                .reply.substr(0, 12),
            "HTTP/1.1 400")
      << "two origins";
}

TEST(Upgrade, RefusesAnyOtherHandshakeWithItsStatus) {
  struct Case {
    const char* what;
    std::string head;
    const char* status;
  };
  // Kept apart from kGood so that a case can leave out or replace one of the other headers and
  // still send a good key.
  const std::string key = "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n";
  const std::string noVersion = "Upgrade: websocket\r\nConnection: Upgrade\r\n" + key;
  const Case cases[] = {
      {"POST", "POST / HTTP/1.1\r\nHost: a\r\n" + kGood + "\r\n", "405"},
      {"HTTP/1.0", "GET / HTTP/1.0\r\nHost: a\r\n" + kGood + "\r\n", "400"},
      {"no target", "GET HTTP/1.1\r\nHost: a\r\n" + kGood + "\r\n", "400"},
      {"no host", "GET / HTTP/1.1\r\n" + kGood + "\r\n", "400"},
      {"a web page's own name", "GET / HTTP/1.1\r\nHost: rebound.example:8611\r\n" + kGood + "\r\n", "421"},
      {"loopback on another port", "GET / HTTP/1.1\r\nHost: 127.0.0.1:8610\r\n" + kGood + "\r\n", "421"},
      {"a name within loopback's", "GET / HTTP/1.1\r\nHost: localhost.example\r\n" + kGood + "\r\n", "421"},
      {"no upgrade", Head("Connection: Upgrade\r\n" + key + "Sec-WebSocket-Version: 13\r\n"), "400"},
      {"upgrade to another",
       Head("Upgrade: h2c\r\nConnection: Upgrade\r\n" + key + "Sec-WebSocket-Version: 13\r\n"), "400"},
      {"connection without the token",
       Head("Upgrade: websocket\r\nConnection: keep-alive\r\n" + key + "Sec-WebSocket-Version: 13\r\n"),
       "400"},
      {"connection of a longer token",
       Head("Upgrade: websocket\r\nConnection: Upgrades\r\n" + key + "Sec-WebSocket-Version: 13\r\n"), "400"},
      {"no key", Head("Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"), "400"},
      {"key of 15 bytes",
       Head("Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25j\r\n"
            "Sec-WebSocket-Version: 13\r\n"),
       "400"},
      {"key outside base64",
       Head("Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub2*jZQ==\r\n"
            "Sec-WebSocket-Version: 13\r\n"),
       "400"},
      {"two keys", Head(kGood + key), "400"},
      {"a line with no colon", Head(kGood + "Nonsense\r\n"), "400"},
      {"a folded line", Head(kGood + " folded: yes\r\n"), "400"},
      {"no version", Head(noVersion), "426"},
      {"version 8", Head(noVersion + "Sec-WebSocket-Version: 8\r\n"), "426"},
      {"versions 13 and 8", Head(noVersion + "Sec-WebSocket-Version: 13, 8\r\n"), "426"},
      {"version 13 twice", Head(noVersion + "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Version: 13\r\n"),
       "426"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    Upgrade upgrade = ReadUpgrade(test.head, kPort);
    ASSERT_EQ(upgrade.outcome, Upgrade::Outcome::Refused);
    // Twelve characters are "HTTP/1.1 " and the three digits of the status.
    EXPECT_EQ(upgrade.reply.substr(0, 12), std::string("HTTP/1.1 ") + test.status);
    EXPECT_NE(upgrade.reply.find("Connection: close\r\n"), std::string::npos);
    // A refusal over the version must also name the version the server speaks, so that the client
    // can tell what to offer.
    if (std::string(test.status) == "426") {
      EXPECT_NE(upgrade.reply.find("\r\nSec-WebSocket-Version: 13\r\n"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace orvik::local_server::match
