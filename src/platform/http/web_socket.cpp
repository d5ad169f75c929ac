/*
 * Runs a libwebsockets client connection with a context and service thread of its own. Send and
 * Close change the shared Impl under its lock and wake that thread, which does the writing and
 * calls the handlers. The state goes from Connecting to Open to Closed, with Closing between when
 * the owner closes it. Process-wide counters follow the sockets and messages, for AllTraffic to
 * report.
 */
#include "platform/http/web_socket.h"

#include <libwebsockets.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

namespace orvik::platform {

namespace {

std::atomic<std::size_t> gLive{0};
std::atomic<std::size_t> gConnecting{0};
std::atomic<std::size_t> gUnwritten{0};
std::atomic<std::uint64_t> gWritten{0};
std::atomic<std::uint64_t> gReceived{0};

}  // namespace

// Shared by the owner and the service thread. The lock covers the handlers and the queue; partial
// is used only in the library's callback.
struct WebSocket::Impl {
  Handlers handlers;
  std::mutex lock;
  std::deque<std::vector<std::uint8_t>> queue;
  std::vector<std::uint8_t> partial;
  std::atomic<State> state{State::Connecting};
  std::atomic<bool> stop{false};
  // 0 means no close was asked for; another value makes the next write send a close in place of a
  // message.
  std::uint16_t closeStatus = 0;
  bool closeNotified = false;
  lws_context* context = nullptr;
  lws* wsi = nullptr;
  std::thread thread;
  lws_protocols protocols[2]{};
  std::atomic<bool> connecting{true};
  std::atomic<bool> live{true};

  void Connected() {
    // The exchange lets the count drop once, however many paths come through here.
    if (connecting.exchange(false)) --gConnecting;
  }
  void Ended() {
    Connected();
    if (live.exchange(false)) --gLive;
  }

  // A close by the peer can be followed by the library's own closed event. The first report wins,
  // so the peer's code and reason are kept. The handler runs on a copy, outside the lock.
  void Closed(int code, std::string reason) {
    Handlers copy;
    {
      std::lock_guard guard(lock);
      if (closeNotified) return;
      closeNotified = true;
      copy = handlers;
    }
    state = State::Closed;
    wsi = nullptr;
    if (copy.closed && !stop) copy.closed(code, std::move(reason));
    // Live until its handler has run.
    Ended();
  }

  // Each context serves one socket, so its user pointer finds the Impl. Returning nonzero tells
  // the library to drop the connection.
  static int Callback(lws* wsi, lws_callback_reasons reason, void*, void* in, size_t len) {
    auto* self = static_cast<Impl*>(lws_context_user(lws_get_context(wsi)));
    if (self == nullptr) return 0;
    switch (reason) {
      case LWS_CALLBACK_CLIENT_ESTABLISHED: {
        // Set before the handler runs, so that the handler can already call Send.
        self->state = State::Open;
        Handlers copy;
        {
          std::lock_guard guard(self->lock);
          copy = self->handlers;
        }
        if (copy.opened && !self->stop) copy.opened();
        // Counted as connecting until its handler has run, as a message counts as received once handed
        // to its handler: a test that waits for the traffic then finds the handler's work handed over.
        self->Connected();
        lws_callback_on_writable(wsi);
        break;
      }
      case LWS_CALLBACK_CLIENT_RECEIVE: {
        const auto* bytes = static_cast<const std::uint8_t*>(in);
        self->partial.insert(self->partial.end(), bytes, bytes + len);
        // A message can come in several fragments, and a fragment in several calls; it is whole
        // only when both tests hold.
        if (lws_is_final_fragment(wsi) && lws_remaining_packet_payload(wsi) == 0) {
          std::vector<std::uint8_t> message = std::move(self->partial);
          self->partial.clear();
          Handlers copy;
          {
            std::lock_guard guard(self->lock);
            copy = self->handlers;
          }
          // A text message is not handed over, but still counts as received.
          if (copy.binary && !self->stop && lws_frame_is_binary(wsi)) copy.binary(std::move(message));
          ++gReceived;
        }
        break;
      }
      case LWS_CALLBACK_CLIENT_WRITEABLE: {
        std::vector<std::uint8_t> message;
        bool more = false;
        std::uint16_t status = 0;
        {
          std::lock_guard guard(self->lock);
          status = self->closeStatus;
          // Takes one message per callback and asks for another while some remain: three queued
          // messages take three callbacks. A requested close goes ahead of them.
          if (!self->queue.empty() && status == 0) {
            message = std::move(self->queue.front());
            self->queue.pop_front();
            --gUnwritten;
            more = !self->queue.empty();
          }
        }
        if (status != 0) {
          lws_close_reason(wsi, static_cast<lws_close_status>(status), nullptr, 0);
          return -1;
        }
        if (!message.empty()) {
          // The library writes the frame header into the LWS_PRE bytes before the payload, so that
          // room must be there.
          std::vector<unsigned char> buffer(LWS_PRE + message.size());
          std::copy(message.begin(), message.end(), buffer.begin() + LWS_PRE);
          if (lws_write(wsi, buffer.data() + LWS_PRE, message.size(), LWS_WRITE_BINARY) <
              static_cast<int>(message.size())) {
            return -1;
          }
          ++gWritten;
        }
        if (more) lws_callback_on_writable(wsi);
        break;
      }
      case LWS_CALLBACK_WS_PEER_INITIATED_CLOSE: {
        if (len >= 2) {
          const auto* bytes = static_cast<const std::uint8_t*>(in);
          // The status comes high byte first: 0x03 0xE8 gives 3 * 256 + 232 = 1000. The rest is
          // the reason text.
          int code = (bytes[0] << 8) | bytes[1];
          self->Closed(code, std::string(reinterpret_cast<const char*>(bytes + 2), len - 2));
        }
        break;
      }
      case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
        self->Closed(1006, in != nullptr ? std::string(static_cast<const char*>(in)) : std::string());
        break;
      case LWS_CALLBACK_CLIENT_CLOSED:
        // 1006 stands for a connection that ended without a close status.
        self->Closed(self->closeStatus != 0 ? self->closeStatus : 1006, std::string());
        break;
      case LWS_CALLBACK_EVENT_WAIT_CANCELLED:
        // Another thread queued a message or a close: ask for a write on the socket's own thread.
        if (self->wsi != nullptr) lws_callback_on_writable(self->wsi);
        break;
      default:
        break;
    }
    return 0;
  }
};

WebSocket::WebSocket(const std::string& url, Handlers handlers) : _impl(std::make_shared<Impl>()) {
  Impl& impl = *_impl;
  // Counted before anything can fail, because the failure path below takes both counts down again
  // through Closed.
  ++gLive;
  ++gConnecting;
  impl.handlers = std::move(handlers);
  lws_set_log_level(LLL_ERR, nullptr);
  impl.protocols[0] = {"gloomdelver-match", &Impl::Callback, 0, 64 * 1024, 0, nullptr, 0};
  impl.protocols[1] = {nullptr, nullptr, 0, 0, 0, nullptr, 0};
  lws_context_creation_info info{};
  info.port = CONTEXT_PORT_NO_LISTEN;
  info.protocols = impl.protocols;
  info.user = &impl;
  impl.context = lws_create_context(&info);

  // The parser writes into its input and returns pointers into it, so this copy must outlive the
  // connect call.
  std::string copy = url;
  const char* scheme = nullptr;
  const char* host = nullptr;
  const char* path = nullptr;
  int port = 0;
  bool parsed = impl.context != nullptr && lws_parse_uri(copy.data(), &scheme, &host, &port, &path) == 0 &&
                std::string_view(scheme) == "ws";
  if (parsed) {
    // The parser strips the leading slash from the path.
    std::string fullPath = std::string("/") + path;
    lws_client_connect_info connect{};
    connect.context = impl.context;
    connect.address = host;
    connect.port = port;
    connect.path = fullPath.c_str();
    connect.host = host;
    connect.origin = host;
    connect.protocol = nullptr;
    connect.pwsi = &impl.wsi;
    // A failed connect may already have run the error callback inside this call; the state is then
    // Closed and the failure has been reported.
    parsed = lws_client_connect_via_info(&connect) != nullptr || impl.state == State::Closed;
  }
  if (!parsed) {
    // Here the closed handler runs on the constructing thread, before the constructor returns.
    impl.Closed(1006, "The address is not a web-socket address");
    return;
  }
  // The thread holds its own share of the Impl, which therefore lives as long as the loop.
  impl.thread = std::thread([impl = _impl] {
    while (!impl->stop && impl->state != State::Closed) lws_service(impl->context, 0);
  });
}

WebSocket::~WebSocket() { Close(1000); }

WebSocket::State WebSocket::GetState() const { return _impl->state; }

// Copies the message and returns without waiting for the write. Outside the Open state, which
// includes still connecting, the message is dropped.
void WebSocket::Send(std::span<const std::uint8_t> message) {
  if (_impl->state != State::Open) return;
  {
    std::lock_guard guard(_impl->lock);
    _impl->queue.emplace_back(message.begin(), message.end());
    ++gUnwritten;
  }
  // This is the library call that other threads may make; it raises the wait-cancelled event,
  // where the write is requested.
  lws_cancel_service(_impl->context);
}

// Blocks the caller: up to about a second (200 waits of 5 ms) for the closing, then until the
// thread ends. A repeated call finds no context and returns.
void WebSocket::Close(std::uint16_t status) {
  Impl& impl = *_impl;
  if (impl.context == nullptr) return;
  bool open = impl.state == State::Open || impl.state == State::Connecting;
  {
    std::lock_guard guard(impl.lock);
    impl.closeStatus = status == 0 ? 1000 : status;
    // Callbacks that copy the handlers from here on find them empty, so the owner is not called.
    impl.handlers = {};
    // Done under the same lock as the pop in the write callback, so no message is subtracted
    // twice.
    gUnwritten -= impl.queue.size();
    impl.queue.clear();
  }
  if (open && impl.thread.joinable()) {
    impl.state = State::Closing;
    lws_cancel_service(impl.context);
    // The close frame goes out on the socket's thread, which ends once the socket has closed.
    for (int i = 0; i < 200 && impl.state != State::Closed; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Ends the loop even when the peer never completed the close. The join comes before the destroy
  // because the thread is still using the context.
  impl.stop = true;
  lws_cancel_service(impl.context);
  if (impl.thread.joinable()) impl.thread.join();
  lws_context_destroy(impl.context);
  impl.context = nullptr;
  impl.state = State::Closed;
  impl.Ended();
}

// Each counter is read on its own, so the figures are not one snapshot while sockets are busy.
WebSocket::Traffic WebSocket::AllTraffic() {
  return {.live = gLive,
          .connecting = gConnecting,
          .unwritten = gUnwritten,
          .written = gWritten,
          .received = gReceived};
}

}  // namespace orvik::platform
