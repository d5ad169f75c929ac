#include "local_server/match/match_server.h"

#include <libwebsockets.h>

#include <deque>
#include <map>
#include <stdexcept>

namespace orvik::local_server::match {

namespace {
constexpr lws_usec_t kTickMicros = 50 * LWS_US_PER_MS;
}

// What only the socket thread touches: the connections by id and what each has still to send.
struct MatchServer::Sockets {
  struct Connection {
    lws* wsi = nullptr;
    std::deque<ByteBuffer> queue;
    ByteBuffer partial;
    bool oversized = false;
    bool closing = false;
  };
  MatchServer* owner = nullptr;
  lws_context* context = nullptr;
  // Standard layout, so that the timer's callback finds its way back from the list entry.
  struct Tick {
    lws_sorted_usec_list_t sul;
    Sockets* self;
  } tick{};
  std::map<ConnectionId, Connection> connections;
  ConnectionId nextId = 1;
  lws_protocols protocols[2]{};

  void Flush() {
    MatchHub& hub = owner->_hub;
    for (auto& [id, frame] : hub.TakeOutgoing()) {
      if (auto found = connections.find(id); found != connections.end()) {
        found->second.queue.push_back(std::move(frame));
        lws_callback_on_writable(found->second.wsi);
      }
    }
    for (ConnectionId id : hub.TakeClosing()) {
      if (auto found = connections.find(id); found != connections.end()) {
        found->second.closing = true;
        lws_callback_on_writable(found->second.wsi);
      }
    }
  }

  static void OnTick(lws_sorted_usec_list_t* sul) {
    Sockets* self = lws_container_of(sul, Tick, sul)->self;
    self->owner->_hub.Advance();
    self->Flush();
    lws_sul_schedule(self->context, 0, &self->tick.sul, &Sockets::OnTick, kTickMicros);
  }

  static int Callback(lws* wsi, lws_callback_reasons reason, void* user, void* in, size_t len) {
    auto* self = static_cast<Sockets*>(lws_context_user(lws_get_context(wsi)));
    auto* id = static_cast<ConnectionId*>(user);
    switch (reason) {
      case LWS_CALLBACK_ESTABLISHED: {
        *id = self->nextId++;
        self->connections[*id].wsi = wsi;
        self->owner->_hub.Opened(*id);
        break;
      }
      case LWS_CALLBACK_RECEIVE: {
        auto found = self->connections.find(*id);
        if (found == self->connections.end()) break;
        Connection& connection = found->second;
        const auto* bytes = static_cast<const std::uint8_t*>(in);
        // A message past the frame cap is dropped whole, without being kept.
        if (connection.partial.size() + len > MatchHub::kMaxFrame) {
          connection.oversized = true;
          connection.partial.clear();
        } else if (!connection.oversized) {
          connection.partial.insert(connection.partial.end(), bytes, bytes + len);
        }
        if (lws_is_final_fragment(wsi) && lws_remaining_packet_payload(wsi) == 0) {
          if (!connection.oversized && lws_frame_is_binary(wsi))
            self->owner->_hub.Received(*id, connection.partial);
          connection.partial.clear();
          connection.oversized = false;
          self->Flush();
        }
        break;
      }
      case LWS_CALLBACK_SERVER_WRITEABLE: {
        auto found = self->connections.find(*id);
        if (found == self->connections.end()) break;
        Connection& connection = found->second;
        if (!connection.queue.empty()) {
          ByteBuffer& frame = connection.queue.front();
          std::vector<unsigned char> buffer(LWS_PRE + frame.size());
          std::copy(frame.begin(), frame.end(), buffer.begin() + LWS_PRE);
          int written = lws_write(wsi, buffer.data() + LWS_PRE, frame.size(), LWS_WRITE_BINARY);
          if (written < static_cast<int>(frame.size())) return -1;
          connection.queue.pop_front();
          if (!connection.queue.empty() || connection.closing) lws_callback_on_writable(wsi);
        } else if (connection.closing) {
          lws_close_reason(wsi, LWS_CLOSE_STATUS_NORMAL, nullptr, 0);
          return -1;
        }
        break;
      }
      case LWS_CALLBACK_CLOSED: {
        if (self->connections.erase(*id) > 0) {
          self->owner->_hub.Closed(*id);
          self->Flush();
        }
        break;
      }
      default:
        break;
    }
    return 0;
  }
};

MatchServer::MatchServer(MatchHub& hub, int port) : _hub(hub), _port(port) {}

MatchServer::~MatchServer() { Stop(); }

int MatchServer::Start() {
  if (_sockets) return _port;
  lws_set_log_level(LLL_ERR, nullptr);
  _sockets = std::make_unique<Sockets>();
  _sockets->owner = this;
  _sockets->protocols[0] = {
      "gloomdelver-match", &Sockets::Callback, sizeof(ConnectionId), MatchHub::kMaxFrame + 16, 0, nullptr, 0};
  _sockets->protocols[1] = {nullptr, nullptr, 0, 0, 0, nullptr, 0};
  lws_context_creation_info info{};
  info.port = _port;
  info.iface = "127.0.0.1";
  info.protocols = _sockets->protocols;
  info.user = _sockets.get();
  info.options = LWS_SERVER_OPTION_DISABLE_IPV6;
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
    if (lws_service(_sockets->context, 0) < 0) break;
  }
}

void MatchServer::Stop() {
  if (!_sockets) return;
  _stop = true;
  lws_cancel_service(_sockets->context);
  if (_thread.joinable()) _thread.join();
  lws_context_destroy(_sockets->context);
  _sockets.reset();
}

}  // namespace orvik::local_server::match
