#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generic/routines/instructions.h"
#include "platform/http/http_message.h"

namespace orvik::platform {

class HttpClient;

// Settings that apply to every request to one host.
struct HostSettings {
  int maxConnections = 6;                 // transfers at once; more wait their turn
  std::chrono::seconds idleTimeout{118};  // a kept-alive connection idle longer is not reused
  std::chrono::milliseconds timeout{0};   // 0 takes the client's
  std::chrono::milliseconds connectTimeout{0};
};

enum class HttpLogLevel : std::uint8_t { None, Errors, Requests, Verbose };

struct HttpClientSettings {
  int maxTotalConnections = 30;
  std::chrono::milliseconds timeout{60000};
  std::chrono::milliseconds connectTimeout{15000};
  std::string userAgent = "Gloomdelver";
  // Trusted certificates in PEM form, in place of the system's; empty uses the system's. Server
  // certificates are always checked: chain, host name and dates.
  std::filesystem::path caFile;
  HttpLogLevel logLevel = HttpLogLevel::Errors;
};

// One exchange in flight or finished, shared by the client and whoever sent it. A routine may yield it
// to wait for its end.
class HttpTransfer final : public generic::IAsyncOperation {
 public:
  struct Impl;
  explicit HttpTransfer(std::unique_ptr<Impl> impl);
  ~HttpTransfer() override;
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  bool IsDone() const override;
  // How it ended; kind InProgress until it is done.
  const HttpResult& Result() const;
  const HttpRequest& Request() const;

  std::uint64_t BytesReceived() const;
  std::optional<std::uint64_t> ContentLength() const;
  // 0 to 1; 0 while the length is unknown, 1 once done.
  float DownloadProgress() const;
  float UploadProgress() const;

  // Called once, on the thread that polls the client, when the transfer ends; at once when it has.
  void OnComplete(std::function<void(const HttpResult&)> callback);
  // Ends it with kind Aborted; its completion callback runs at the next poll.
  void Abort();

 private:
  friend class HttpClient;
  std::unique_ptr<Impl> _impl;
};

// The game's HTTP client: transfers run inside Poll, which the frame loop calls once a frame on the
// main thread, or inside PumpUntil when a caller must wait (a flush before pausing). Certificates are
// checked and redirects follow each request's policy. Use it from one thread only; SendBlocking serves
// other threads.
class HttpClient {
 public:
  explicit HttpClient(HttpClientSettings settings = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a transfer. A malformed address or header ends it at once with a connection error.
  std::shared_ptr<HttpTransfer> Send(HttpRequest request);
  // Moves every transfer on, without waiting, and runs the callbacks of those that ended.
  void Poll();
  // Polls until `done` is true, waiting for network activity in between; false after `timeout`.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

  // "*" applies to every host without settings of its own.
  void SetHostSettings(const std::string& host, HostSettings settings);
  HostSettings SettingsFor(const std::string& host) const;
  void SetLogLevel(HttpLogLevel level);
  const HttpClientSettings& Settings() const { return _settings; }

  // Transfers started or waiting for a connection, not yet ended.
  std::size_t ActiveCount() const;
  void AbortAll();

  // Runs one exchange to its end on the calling thread, with a client of its own; any thread.
  static HttpResult SendBlocking(HttpRequest request, HttpClientSettings settings = {});

  struct State;

 private:
  HttpClientSettings _settings;
  std::unique_ptr<State> _state;
};

}  // namespace orvik::platform
