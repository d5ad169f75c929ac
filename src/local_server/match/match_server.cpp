#include "local_server/match/match_server.h"

#include <arpa/inet.h>
#include <libwebsockets.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <cerrno>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "local_server/match/client_address.h"
#include "local_server/match/descriptor_shares.h"
#include "local_server/match/web_socket_frames.h"

namespace orvik::local_server::match {

namespace {
constexpr lws_usec_t kTickMicros = 50 * LWS_US_PER_MS;
// A web-socket handshake not done in this many seconds is dropped.
constexpr unsigned kHandshakeSeconds = 5;
// A handshake this young is a client still sending its head: a connection with no seat makes way first.
constexpr auto kYoungHandshake = std::chrono::seconds(1);
// Sockets the library may hold beyond the connection cap: its listener, its wake-up pipe, and the
// handshakes and connections that made way for newcomers until the library has closed them.
constexpr std::size_t kSpareSockets = 32;
// A queue freed of at least this much gives the memory back to the system at once.
constexpr std::size_t kTrimAfter = 256 * 1024;
constexpr std::uint16_t kCloseFull = 1013;
// A connection being closed goes at last after this many seconds, whether or not its close could be
// sent: a client that reads nothing never lets the close out, and would keep its place and its buffers.
constexpr int kCloseSeconds = 2;
}  // namespace

// A share that comes back at its rate, up to a second's worth: what a connection or an address may
// still be read or answered.
struct Share {
  double left = 0;
  std::chrono::steady_clock::time_point at;
  void Refill(double rate, std::chrono::steady_clock::time_point now) {
    const double seconds = std::chrono::duration<double>(now - at).count();
    if (seconds > 0) left = std::min(rate, left + rate * seconds);
    at = now;
  }
};

// What only the socket thread touches: the connections by id and what each has still to send.
struct MatchServer::Sockets {
  struct Pending {
    ByteBuffer bytes;
    bool correction = false;
    // A message is binary; a ping's answer is a pong.
    std::uint8_t opcode = 0x2;
  };
  // What a socket has begun to send and not yet sent.
  struct Outgoing {
    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;
  };
  struct Connection {
    lws* wsi = nullptr;
    // The client's address, counted in `perAddress` while the connection is open.
    std::string address;
    std::deque<Pending> queue;
    std::size_t queuedBytes = 0;
    // The frames the client sent, read by the server's own code: the library reads the socket only.
    FrameReader reader{MatchHub::kMaxFrame};
    // The switch of protocols that answers the handshake, sent before anything else.
    std::string upgradeReply;
    Outgoing out;
    bool closing = false;
    // The close frame is out: the socket goes at the next turn to write.
    bool closeSent = false;
    // The status to close with; 1005, the client's close of no status, is answered by a close of none.
    std::uint16_t closeCode = MatchHub::kCloseNormal;
    std::string closeReason;
    Share frames;
    Share answered;
    Share connects;
    // Not read until its shares come back.
    bool paused = false;
  };
  MatchServer* owner = nullptr;
  lws_context* context = nullptr;
  // Standard layout, so that the timer's callback finds its way back from the list entry.
  struct Tick {
    lws_sorted_usec_list_t sul;
    Sockets* self;
  } tick{};
  std::map<ConnectionId, Connection> connections;
  std::map<std::string, std::size_t> perAddress;
  // What each address's connections may still be answered together.
  std::map<std::string, Share> answeredPerAddress;
  std::set<ConnectionId> paused;
  // Sockets accepted whose handshake is not done, by descriptor: they count toward their address's
  // connections and the server's from the accept, so that one client cannot hold every socket the
  // library may with handshakes it never ends, and they hold the least: past a share the oldest of
  // them makes way for a newcomer, before any connection does. One older than the handshake's
  // deadline is gone; a descriptor taken again is another socket.
  struct Handshake {
    std::string address;
    std::chrono::steady_clock::time_point at;
    // The library's socket, once it has made it: what is closed when the handshake makes way.
    lws* wsi = nullptr;
    // What the client has sent of its handshake's head, and the refusal that answers it.
    std::string head;
    Outgoing refusal;
    bool refusalSent = false;
  };
  std::map<lws_sockfd_type, Handshake> handshakes;
  // The descriptor of each handshake's socket, to forget it when the library lets the socket go.
  std::map<lws*, lws_sockfd_type> handshakeSockets;

  // Whether a socket accepted from the address may go on to its handshake. Past the address's share,
  // or the server's, the handshake of that share that has waited longest makes way for it, and with
  // none the connection of it that has waited longest without a seat, as one that has not taken its
  // seat holds its place only until its deadline: so sockets that never end their handshake or never
  // take a seat, from the address that every client of this machine shares, turn no player away.
  // Before either, an address's unfinished handshakes hold no more than their share: past it the
  // oldest of them makes way, so that sockets that dribble their heads never reach a connection.
  bool Admit(lws_sockfd_type fd, const std::string& address) {
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(handshakes, [&](const auto& entry) {
      if (now - entry.second.at <= std::chrono::seconds(kHandshakeSeconds + 1)) return false;
      handshakeSockets.erase(entry.second.wsi);
      return true;
    });
    Forget(fd);
    std::size_t handshaking = 0;
    for (const auto& [other, handshake] : handshakes) handshaking += handshake.address == address ? 1 : 0;
    if (handshaking >= HandshakeShare() && !HangUpOldest(address)) return false;
    handshaking = 0;
    for (const auto& [other, handshake] : handshakes) handshaking += handshake.address == address ? 1 : 0;
    const std::size_t held = Open(&address) + handshaking;
    if (held >= owner->_limits.maxConnectionsPerAddress && !GiveWay(&address)) return false;
    if (Open(nullptr) + handshakes.size() >= cap && !GiveWay(nullptr)) return false;
    handshakes[fd] = {address, now};
    return true;
  }
  // What one address's unfinished handshakes may hold together: half of what the address may hold,
  // and of the server's sockets, so that the rest is left to connections that ended theirs.
  std::size_t HandshakeShare() const {
    return std::max<std::size_t>(std::min(owner->_limits.maxConnectionsPerAddress, cap) / 2, 1);
  }
  // Past the address's share of handshakes, the oldest of them is hung up on for the newcomer, and
  // never a connection: an honest client sends its whole head in one write, while one that dribbles
  // its head is older than it at once. A handshake whose whole head already waits in its socket is
  // passed over: the library accepts every socket waiting before it reads any, so that a player's
  // socket accepted in a burst of a stranger's is unread yet, and would be the oldest once the burst
  // passed the share. False when none of them may be closed.
  bool HangUpOldest(const std::string& address) {
    std::vector<lws_sockfd_type> passed;
    for (;;) {
      auto oldest = handshakes.end();
      for (auto it = handshakes.begin(); it != handshakes.end(); ++it) {
        if (it->second.wsi == nullptr || it->second.address != address ||
            std::find(passed.begin(), passed.end(), it->first) != passed.end())
          continue;
        if (oldest == handshakes.end() || it->second.at < oldest->second.at) oldest = it;
      }
      if (oldest == handshakes.end()) return false;
      if (!HeadWaiting(oldest->first, oldest->second)) {
        Close(oldest);
        return true;
      }
      passed.push_back(oldest->first);
    }
  }
  // Whether the rest of the handshake's head has come and waits in its socket, unread.
  static bool HeadWaiting(lws_sockfd_type fd, const Handshake& handshake) {
    char bytes[kMaxHandshakeHead + 4];
    const std::size_t kept = std::min<std::size_t>(handshake.head.size(), 3);
    std::copy(handshake.head.end() - static_cast<std::ptrdiff_t>(kept), handshake.head.end(), bytes);
    const ssize_t got = ::recv(fd, bytes + kept, kMaxHandshakeHead, MSG_PEEK | MSG_DONTWAIT);
    if (got <= 0) return false;
    return std::string_view(bytes, kept + static_cast<std::size_t>(got)).find("\r\n\r\n") !=
           std::string_view::npos;
  }
  // Closes the handshake at the library's next pass, out of the callback of the socket that takes its
  // place.
  void Close(std::map<lws_sockfd_type, Handshake>::iterator handshake) {
    lws_set_timeout(handshake->second.wsi, PENDING_TIMEOUT_ESTABLISH_WITH_SERVER, LWS_TO_KILL_ASYNC);
    Forget(handshake->first);
  }
  // Forgets the handshake of the descriptor, if there is one.
  void Forget(lws_sockfd_type fd) {
    auto found = handshakes.find(fd);
    if (found == handshakes.end()) return;
    handshakeSockets.erase(found->second.wsi);
    handshakes.erase(found);
  }
  // Closes the oldest handshake of the address (of any, when it is null), or with none the connection
  // that has waited longest without a seat; false when there is neither. A handshake younger than
  // `kYoungHandshake` is a client still sending its head, as a player reconnecting does: a connection
  // that ended its handshake and took no seat makes way before it, so that sockets renewed again and
  // again without a seat do not hang up on every player's handshake as the oldest.
  //
  // A socket that has sent nothing of its head yet makes way first, however young: a player sends his
  // head as soon as he is connected, and sockets that never send a byte, opened again as fast as they
  // are hung up on, are every one of them young, so that they made way for none and the player
  // between his handshake and his seat was closed for each of them. One that has been sending its
  // head for longer than `kYoungHandshake` goes before those: a player's socket accepted and not yet
  // read has sent nothing the server has seen either, and was hung up on as the one silent socket
  // among sockets that dribble their heads a byte at a time. Whichever is chosen, one whose whole
  // head already waits unread in its socket is passed over for the next, as it is done at the next
  // read.
  bool GiveWay(const std::string* address) {
    std::vector<lws_sockfd_type> passed;
    for (;;) {
      auto oldest = handshakes.end();
      auto oldestSilent = handshakes.end();
      for (auto it = handshakes.begin(); it != handshakes.end(); ++it) {
        if (it->second.wsi == nullptr || (address != nullptr && it->second.address != *address) ||
            std::find(passed.begin(), passed.end(), it->first) != passed.end())
          continue;
        if (oldest == handshakes.end() || it->second.at < oldest->second.at) oldest = it;
        if (it->second.head.empty() &&
            (oldestSilent == handshakes.end() || it->second.at < oldestSilent->second.at))
          oldestSilent = it;
      }
      if (oldest == handshakes.end()) return MakeWay(address, 0);
      const bool young = std::chrono::steady_clock::now() - oldest->second.at < kYoungHandshake;
      if (young && oldestSilent != handshakes.end()) {
        oldest = oldestSilent;
      } else if (young && MakeWay(address, 0)) {
        return true;
      }
      if (!HeadWaiting(oldest->first, oldest->second)) {
        Close(oldest);
        return true;
      }
      passed.push_back(oldest->first);
    }
  }
  // The connections open and not being closed, of the address or, when it is null, of every address.
  std::size_t Open(const std::string* address) const {
    std::size_t open = 0;
    for (const auto& [id, connection] : connections)
      open += !connection.closing && (address == nullptr || connection.address == *address) ? 1 : 0;
    return open;
  }
  // Closes the connection of the address (of any, when it is null) other than `except` that has waited
  // longest without taking a seat; false when there is none.
  bool MakeWay(const std::string* address, ConnectionId except) {
    for (auto& [id, connection] : connections) {
      if (id == except || connection.closing || (address != nullptr && connection.address != *address))
        continue;
      if (owner->_hub.Seated(id)) continue;
      StartClosing(connection, kCloseFull, "Another connection took the place of this one");
      return true;
    }
    return false;
  }
  ConnectionId nextId = 1;
  std::size_t cap = 0;
  lws_protocols protocols[2]{};

  void Count(std::ptrdiff_t bytes) { owner->_queuedBytes += static_cast<std::size_t>(bytes); }

  // Whether the connection has spent a share: its own messages, answers or connects, or, answered
  // more than twice of late, its address's answers.
  bool OutOfShare(Connection& connection, std::chrono::steady_clock::time_point now) {
    const MatchServerLimits& limits = owner->_limits;
    connection.frames.Refill(limits.framesPerSecond, now);
    connection.answered.Refill(limits.answeredPerSecond, now);
    connection.connects.Refill(limits.connectsPerSecond, now);
    Share& address = answeredPerAddress[connection.address];
    address.Refill(limits.answeredPerAddress, now);
    const bool light = connection.answered.left > limits.answeredPerSecond - 2;
    return connection.frames.left < 1 || connection.answered.left < 1 || connection.connects.left < 1 ||
           (address.left < 1 && !light);
  }

  // Counts a message read against the connection's shares, and stops reading its socket once one is
  // spent: what it sends then waits unread, in its own buffers, rather than being read and refused.
  void Heard(ConnectionId id, Connection& connection, MatchHub::Heard heard) {
    const auto now = std::chrono::steady_clock::now();
    const MatchServerLimits& limits = owner->_limits;
    connection.frames.Refill(limits.framesPerSecond, now);
    connection.frames.left -= 1;
    if (heard == MatchHub::Heard::Answered) {
      connection.answered.Refill(limits.answeredPerSecond, now);
      connection.answered.left -= 1;
      Share& address = answeredPerAddress[connection.address];
      address.Refill(limits.answeredPerAddress, now);
      address.left -= 1;
    }
    if (heard == MatchHub::Heard::Connected) {
      connection.connects.Refill(limits.connectsPerSecond, now);
      connection.connects.left -= 1;
    }
    if (connection.paused || !OutOfShare(connection, now)) return;
    connection.paused = true;
    paused.insert(id);
    lws_rx_flow_control(connection.wsi, LWS_RXFLOW_REASON_APPLIES_DISABLE | LWS_RXFLOW_REASON_USER_BOOL);
  }

  // Reads again the sockets whose shares came back.
  void Resume() {
    if (paused.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    for (auto it = paused.begin(); it != paused.end();) {
      auto found = connections.find(*it);
      if (found == connections.end()) {
        it = paused.erase(it);
        continue;
      }
      Connection& connection = found->second;
      if (OutOfShare(connection, now)) {
        ++it;
        continue;
      }
      connection.paused = false;
      resumed.push_back(*it);
      it = paused.erase(it);
    }
    // What each kept unread is taken first; its socket is read again once that is all taken.
    for (ConnectionId id : resumed) {
      auto found = connections.find(id);
      if (found == connections.end()) continue;
      Read(id, found->second);
      if (!found->second.paused)
        lws_rx_flow_control(found->second.wsi,
                            LWS_RXFLOW_REASON_APPLIES_ENABLE | LWS_RXFLOW_REASON_USER_BOOL);
    }
    resumed.clear();
  }
  std::vector<ConnectionId> resumed;

  // Sends the close once what goes before it is out, and closes the socket at the deadline anyway.
  static void StartClosing(Connection& connection, std::uint16_t code, std::string reason) {
    connection.closing = true;
    connection.closeCode = code;
    connection.closeReason = std::move(reason);
    lws_callback_on_writable(connection.wsi);
    lws_set_timeout(connection.wsi, PENDING_TIMEOUT_CLOSE_SEND, kCloseSeconds);
  }

  // Drops what the connection still had to send, and closes it once its close can go.
  void Drop(Connection& connection, std::uint16_t code, std::string reason) {
    const std::size_t freed = connection.queuedBytes;
    Count(-static_cast<std::ptrdiff_t>(freed));
    std::deque<Pending>().swap(connection.queue);
    connection.queuedBytes = 0;
    StartClosing(connection, code, std::move(reason));
    if (freed >= kTrimAfter) malloc_trim(0);
  }

  void Queue(Connection& connection, ByteBuffer bytes, bool correction, std::uint8_t opcode = 0x2) {
    // A refusal's correction carries the seat's whole state, so one still unsent says nothing the
    // new one does not: a client that refuses to read holds one, however many it provokes.
    if (correction) {
      for (auto it = connection.queue.rbegin(); it != connection.queue.rend(); ++it) {
        if (!it->correction) continue;
        connection.queuedBytes -= it->bytes.size();
        Count(-static_cast<std::ptrdiff_t>(it->bytes.size()));
        connection.queue.erase(std::next(it).base());
        break;
      }
    }
    connection.queuedBytes += bytes.size();
    Count(static_cast<std::ptrdiff_t>(bytes.size()));
    connection.queue.push_back({std::move(bytes), correction, opcode});
    const MatchServerLimits& limits = owner->_limits;
    if (connection.queuedBytes > limits.maxQueuedBytes || connection.queue.size() > limits.maxQueuedFrames) {
      Drop(connection, MatchHub::kClosePolicy, "The client reads too slowly");
      return;
    }
    lws_callback_on_writable(connection.wsi);
  }

  void Flush() {
    MatchHub& hub = owner->_hub;
    for (MatchHub::Frame& frame : hub.TakeFrames()) {
      auto found = connections.find(frame.connection);
      if (found == connections.end() || found->second.closing) continue;
      Queue(found->second, std::move(frame.bytes), frame.correction);
    }
    for (MatchHub::Close& close : hub.TakeCloses()) {
      if (auto found = connections.find(close.connection);
          found != connections.end() && !found->second.closing) {
        StartClosing(found->second, close.code, std::move(close.reason));
      }
    }
  }

  static void OnTick(lws_sorted_usec_list_t* sul) {
    Sockets* self = lws_container_of(sul, Tick, sul)->self;
    self->owner->_hub.Advance();
    self->Flush();
    self->Resume();
    lws_sul_schedule(self->context, 0, &self->tick.sul, &Sockets::OnTick, kTickMicros);
  }

  // Takes what the client sent, frame by frame, until its shares are spent or it is being closed:
  // what its reader keeps past that waits there, as what it sends meanwhile waits in its socket.
  void Read(ConnectionId id, Connection& connection) {
    MatchHub& hub = owner->_hub;
    while (!connection.paused) {
      std::optional<FrameReader::Event> event = connection.reader.Next();
      if (!event) break;
      if (connection.closing) {
        // A connection being closed hears nothing more; its messages are counted as read.
        if (event->kind == FrameReader::Kind::Message) ++owner->_read;
        continue;
      }
      switch (event->kind) {
        case FrameReader::Kind::Fragment:
        case FrameReader::Kind::Pong:
          // Each fragment and each pong counts against the connection's share of frames, as a whole
          // message does: the server sends no ping, so a pong answers nothing, and a message sent in
          // endless empty fragments never ends.
          Heard(id, connection, MatchHub::Heard::Nothing);
          ++owner->_read;
          break;
        case FrameReader::Kind::Ping:
          Queue(connection, std::move(event->payload), false, 0xA);
          Heard(id, connection, MatchHub::Heard::Answered);
          ++owner->_read;
          break;
        case FrameReader::Kind::Message: {
          // The game speaks in binary messages only; a text message is read and dropped.
          MatchHub::Heard heard = MatchHub::Heard::Nothing;
          if (event->binary) heard = hub.Received(id, event->payload);
          Heard(id, connection, heard);
          ++owner->_read;
          Flush();
          break;
        }
        case FrameReader::Kind::Close:
          Drop(connection, event->code, "");
          break;
        case FrameReader::Kind::Fault:
          Drop(connection, event->code,
               event->code == kCloseTooBig ? "The message is too big" : "The frame breaks the protocol");
          break;
      }
    }
  }

  // The handshake is done: the connection is the hub's from now on, unless it is past a share.
  void Establish(lws* wsi, ConnectionId& id, std::string reply) {
    id = nextId++;
    Connection& connection = connections[id];
    connection.wsi = wsi;
    connection.upgradeReply = std::move(reply);
    lws_callback_on_writable(wsi);
    if (auto handshake = handshakes.find(lws_get_socket_fd(wsi)); handshake != handshakes.end()) {
      connection.address = handshake->second.address;
      Forget(handshake->first);
    } else {
      char address[64] = {};
      if (lws_get_peer_simple(wsi, address, sizeof address) != nullptr)
        connection.address = ClientAddressOf(address);
    }
    const std::size_t fromAddress = ++perAddress[connection.address];
    const auto now = std::chrono::steady_clock::now();
    const MatchServerLimits& limits = owner->_limits;
    connection.frames = {limits.framesPerSecond, now};
    connection.answered = {limits.answeredPerSecond, now};
    connection.connects = {limits.connectsPerSecond, now};
    if (fromAddress == 1) answeredPerAddress[connection.address] = {limits.answeredPerAddress, now};
    owner->_connectionCount = connections.size();
    // Past a share, the connection of it that has waited longest without a seat makes way; with
    // none, the newcomer is told so and closed, and the hub never hears of it.
    if (Open(nullptr) > cap && !MakeWay(nullptr, id)) {
      StartClosing(connection, kCloseFull, "The match server is full");
      return;
    }
    if (Open(&connection.address) > limits.maxConnectionsPerAddress && !MakeWay(&connection.address, id)) {
      StartClosing(connection, kCloseFull, "Too many connections from one address");
      return;
    }
    owner->_hub.Opened(id);
  }

  // Reads what the client sent of its handshake; false when the socket is to go at once.
  bool Handshaking(lws* wsi, ConnectionId& id, const char* bytes, std::size_t size) {
    auto socket = handshakeSockets.find(wsi);
    if (socket == handshakeSockets.end()) return false;
    Handshake& handshake = handshakes.at(socket->second);
    // A refused handshake is read no further.
    if (handshake.refusalSent || !handshake.refusal.bytes.empty()) return true;
    handshake.head.append(bytes, size);
    Upgrade upgrade = ReadUpgrade(handshake.head, owner->_port, owner->_moreHosts);
    if (upgrade.outcome == Upgrade::Outcome::Incomplete) return true;
    if (upgrade.outcome == Upgrade::Outcome::Refused) {
      Begin(handshake.refusal, upgrade.reply);
      std::string().swap(handshake.head);
      lws_rx_flow_control(wsi, LWS_RXFLOW_REASON_APPLIES_DISABLE | LWS_RXFLOW_REASON_USER_BOOL);
      lws_callback_on_writable(wsi);
      lws_set_timeout(wsi, PENDING_TIMEOUT_CLOSE_SEND, kCloseSeconds);
      return true;
    }
    // What came after the head is the first of the client's frames.
    std::string rest = handshake.head.substr(upgrade.headBytes);
    lws_set_timeout(wsi, NO_PENDING_TIMEOUT, 0);
    Establish(wsi, id, std::move(upgrade.reply));
    Connection& connection = connections.at(id);
    connection.reader.Feed(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size());
    Read(id, connection);
    return true;
  }

  // Sends what the connection has begun to send, as much as the socket takes now, straight to the
  // socket: the library would keep the rest itself, without bound, and read nothing more of a socket
  // while it keeps any, so that a client that reads nothing would hold what it sent unread as well.
  // False when the socket failed.
  static bool SendSome(lws* wsi, Outgoing& out) {
    while (out.at < out.bytes.size()) {
      const ssize_t sent = ::send(lws_get_socket_fd(wsi), out.bytes.data() + out.at,
                                  out.bytes.size() - out.at, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
      if (sent <= 0) return false;
      out.at += static_cast<std::size_t>(sent);
    }
    if (out.at < out.bytes.size()) {
      lws_callback_on_writable(wsi);
    } else {
      std::vector<std::uint8_t>().swap(out.bytes);
      out.at = 0;
    }
    return true;
  }
  static void Begin(Outgoing& out, std::string_view text) {
    out.bytes.assign(text.begin(), text.end());
    out.at = 0;
  }

  // Writes the next thing the connection has to send; false when the socket is to go.
  bool Writable(lws* wsi, Connection& connection) {
    Outgoing& out = connection.out;
    if (!out.bytes.empty()) {
      if (!SendSome(wsi, out)) return false;
      if (!out.bytes.empty()) return true;
    }
    if (connection.closeSent) return false;
    if (!connection.upgradeReply.empty()) {
      Begin(out, connection.upgradeReply);
      std::string().swap(connection.upgradeReply);
    } else if (!connection.queue.empty()) {
      Pending pending = std::move(connection.queue.front());
      connection.queue.pop_front();
      connection.queuedBytes -= pending.bytes.size();
      Count(-static_cast<std::ptrdiff_t>(pending.bytes.size()));
      out.bytes = ServerFrame(pending.opcode, pending.bytes.data(), pending.bytes.size());
      if (pending.opcode == 0x2) ++owner->_written;
    } else if (connection.closing) {
      out.bytes = connection.closeCode == 1005 ? ServerFrame(0x8, nullptr, 0)
                                               : CloseFrame(connection.closeCode, connection.closeReason);
      // The socket goes once the close is out.
      connection.closeSent = true;
    } else {
      return true;
    }
    if (!SendSome(wsi, out)) return false;
    if (out.bytes.empty() && (!connection.queue.empty() || connection.closing)) lws_callback_on_writable(wsi);
    return true;
  }

  static int Callback(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t len) {
    auto* self = static_cast<Sockets*>(lws_context_user(lws_get_context(wsi)));
    if (reason == LWS_CALLBACK_FILTER_NETWORK_CONNECTION) {
      // Past its address's share a socket is hung up on at once, before its handshake.
      const auto* accepted = static_cast<const lws_filter_network_conn_args*>(user);
      char address[INET_ADDRSTRLEN] = {};
      if (accepted->cli_addr.ss_family == AF_INET) {
        const auto* peer = reinterpret_cast<const sockaddr_in*>(&accepted->cli_addr);
        ::inet_ntop(AF_INET, &peer->sin_addr, address, sizeof address);
      }
      return self->Admit(accepted->accept_fd, ClientAddressOf(address)) ? 0 : 1;
    }
    if (reason == LWS_CALLBACK_RAW_ADOPT) {
      const lws_sockfd_type fd = lws_get_socket_fd(wsi);
      auto handshake = self->handshakes.find(fd);
      if (handshake == self->handshakes.end()) return -1;
      handshake->second.wsi = wsi;
      self->handshakeSockets[wsi] = fd;
      // A handshake not done by its deadline is dropped.
      lws_set_timeout(wsi, PENDING_TIMEOUT_HTTP_CONTENT, static_cast<int>(kHandshakeSeconds));
      return 0;
    }
    if (reason == LWS_CALLBACK_WSI_DESTROY) {
      // A socket that went before its handshake was done leaves no place held.
      if (auto socket = self->handshakeSockets.find(wsi); socket != self->handshakeSockets.end())
        self->Forget(socket->second);
      return 0;
    }
    auto* id = static_cast<ConnectionId*>(user);
    if (id == nullptr && reason != LWS_CALLBACK_EVENT_WAIT_CANCELLED) return 0;
    switch (reason) {
      case LWS_CALLBACK_RAW_RX: {
        if (*id == 0) return self->Handshaking(wsi, *id, static_cast<const char*>(in), len) ? 0 : -1;
        auto found = self->connections.find(*id);
        if (found == self->connections.end()) break;
        Connection& connection = found->second;
        connection.reader.Feed(static_cast<const std::uint8_t*>(in), len);
        self->Read(*id, connection);
        break;
      }
      case LWS_CALLBACK_RAW_WRITEABLE: {
        if (*id == 0) {
          auto socket = self->handshakeSockets.find(wsi);
          if (socket == self->handshakeSockets.end()) return -1;
          Handshake& handshake = self->handshakes.at(socket->second);
          if (handshake.refusal.bytes.empty()) return handshake.refusalSent ? -1 : 0;
          handshake.refusalSent = true;
          // Closed once the refusal is all out.
          if (!SendSome(wsi, handshake.refusal)) return -1;
          return handshake.refusal.bytes.empty() ? -1 : 0;
        }
        auto found = self->connections.find(*id);
        if (found == self->connections.end()) break;
        if (!self->Writable(wsi, found->second)) return -1;
        break;
      }
      case LWS_CALLBACK_RAW_CLOSE: {
        auto found = self->connections.find(*id);
        if (found == self->connections.end()) break;
        const std::size_t freed = found->second.queuedBytes;
        self->Count(-static_cast<std::ptrdiff_t>(freed));
        if (auto counted = self->perAddress.find(found->second.address);
            counted != self->perAddress.end() && --counted->second == 0) {
          self->answeredPerAddress.erase(counted->first);
          self->perAddress.erase(counted);
        }
        self->paused.erase(*id);
        self->connections.erase(found);
        self->owner->_connectionCount = self->connections.size();
        // What a slow reader left behind goes back to the system, not only to the allocator.
        if (freed >= kTrimAfter) malloc_trim(0);
        self->owner->_hub.Closed(*id);
        self->Flush();
        break;
      }
      case LWS_CALLBACK_EVENT_WAIT_CANCELLED:
        if (self->owner->_passWanted.exchange(false)) {
          self->owner->_hub.Advance();
          self->Flush();
          self->Resume();
        }
        break;
      default:
        break;
    }
    return 0;
  }
};

MatchServer::MatchServer(MatchHub& hub, int port, MatchServerLimits limits)
    : _hub(hub), _port(port), _limits(limits) {}

std::size_t MatchServer::ConnectionCap() const {
  // The match server's share of the process's descriptors, whatever the HTTP door holds of its own.
  return std::max<std::size_t>(std::min(_limits.maxConnections, DescriptorShares::MatchConnections()), 1);
}

MatchServer::~MatchServer() { Stop(); }

int MatchServer::Start() {
  if (_sockets) return _port;
  lws_set_log_level(LLL_ERR, nullptr);
  _sockets = std::make_unique<Sockets>();
  _sockets->owner = this;
  _sockets->cap = ConnectionCap();
  _sockets->protocols[0] = {"gloomdelver-match", &Sockets::Callback, sizeof(ConnectionId), 0, 0, nullptr, 0};
  _sockets->protocols[1] = {nullptr, nullptr, 0, 0, 0, nullptr, 0};
  lws_context_creation_info info{};
  info.port = _port;
  info.iface = "127.0.0.1";
  info.protocols = _sockets->protocols;
  info.user = _sockets.get();
  // The library only accepts and reads the sockets: the handshake and the frames are read by the
  // server's own code, which refuses a client's frame that breaks the protocol (one sent unmasked
  // among them), where the library's reader would unmask it and tell nothing.
  info.options = LWS_SERVER_OPTION_DISABLE_IPV6 | LWS_SERVER_OPTION_ADOPT_APPLY_LISTEN_ACCEPT_CONFIG;
  info.listen_accept_role = "raw-skt";
  info.listen_accept_protocol = "gloomdelver-match";
  info.timeout_secs = kHandshakeSeconds;
  // The game proves its connection alive with pings of its own, and the hub closes a socket that takes
  // no seat; the library's own idle timer would be put back in its sorted list at every frame that
  // proves a connection alive, a walk of every connection held, so that a stranger's sockets sending
  // empty control frames (which the library answers without telling the server) would cost every
  // seated player. The policy keeps no such timer.
  static constexpr lws_retry_bo_t kNoIdleTimer{};
  info.retry_and_idle_policy = &kNoIdleTimer;
  // The library holds no more sockets than the cap and its spares, whatever the process may open.
  info.fd_limit_per_thread = static_cast<unsigned>(_sockets->cap + kSpareSockets);
  _sockets->context = lws_create_context(&info);
  if (_sockets->context == nullptr) {
    _sockets.reset();
    throw std::runtime_error("The match server cannot listen on port " + std::to_string(_port));
  }
  lws_vhost* vhost = lws_get_vhost_by_name(_sockets->context, "default");
  if (vhost != nullptr) _port = lws_get_vhost_listen_port(vhost);
  _sockets->tick.self = _sockets.get();
  lws_sul_schedule(_sockets->context, 0, &_sockets->tick.sul, &Sockets::OnTick, kTickMicros);
  _stop = false;
  _thread = std::thread([this] { Run(); });
  return _port;
}

void MatchServer::Run() {
  while (!_stop) {
    {
      std::unique_lock lock(_holdLock);
      if (_held) {
        _parked = true;
        _holdChanged.notify_all();
        _holdChanged.wait(lock, [this] { return !_held || _stop; });
        _parked = false;
        continue;
      }
    }
    if (lws_service(_sockets->context, 0) < 0) break;
  }
  std::lock_guard lock(_holdLock);
  _parked = true;
  _holdChanged.notify_all();
}

void MatchServer::PassNow() {
  if (!_sockets) return;
  _passWanted = true;
  lws_cancel_service(_sockets->context);
}

void MatchServer::Hold(bool held) {
  if (!_sockets) return;
  std::unique_lock lock(_holdLock);
  _held = held;
  _holdChanged.notify_all();
  if (!held) return;
  // The loop sees the hold once its wait for the sockets ends, which the cancel brings at once.
  lws_cancel_service(_sockets->context);
  _holdChanged.wait(lock, [this] { return _parked || _stop; });
}

void MatchServer::Stop() {
  if (!_sockets) return;
  {
    std::lock_guard lock(_holdLock);
    _stop = true;
  }
  _holdChanged.notify_all();
  lws_cancel_service(_sockets->context);
  if (_thread.joinable()) _thread.join();
  lws_context_destroy(_sockets->context);
  _sockets.reset();
  _connectionCount = 0;
  _queuedBytes = 0;
}

}  // namespace orvik::local_server::match
