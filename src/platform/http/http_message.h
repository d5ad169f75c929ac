#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/outcome.h"

namespace orvik::platform {

enum class HttpMethod : std::uint8_t { Get, Post, Put, Delete, Patch, Head };
std::string_view HttpMethodName(HttpMethod method);

// Header lines in the order given; names compare without regard to letter case.
class HttpHeaders {
 public:
  struct Line {
    std::string name;
    std::string value;
  };

  // The first value of a header, or none.
  std::optional<std::string_view> Get(std::string_view name) const;
  std::string_view GetOr(std::string_view name, std::string_view fallback) const;
  bool Has(std::string_view name) const { return Get(name).has_value(); }
  // Replaces every line of that name with one.
  void Set(std::string_view name, std::string_view value);
  void Add(std::string_view name, std::string_view value);
  void Remove(std::string_view name);

  const std::vector<Line>& Lines() const { return _lines; }
  bool Empty() const { return _lines.empty(); }
  void Clear() { _lines.clear(); }

  static bool SameName(std::string_view a, std::string_view b);

 private:
  std::vector<Line> _lines;
};

// Takes a response body as it arrives. A handler that refuses a chunk fails the transfer with a data
// error; Begin is told the length the server announced, when it did.
class DownloadHandler {
 public:
  virtual ~DownloadHandler() = default;
  virtual void Begin(std::optional<std::uint64_t> contentLength) { (void)contentLength; }
  virtual bool Receive(ByteView chunk) = 0;
  virtual void End() {}
  // Why the last chunk was refused, for the transfer's error text.
  virtual std::string RefusalReason() const { return "The download handler refused the data"; }
};

// Keeps the body in memory, up to a cap.
class MemoryDownloadHandler final : public DownloadHandler {
 public:
  explicit MemoryDownloadHandler(std::size_t maxBytes) : _maxBytes(maxBytes) {}
  bool Receive(ByteView chunk) override;
  std::string RefusalReason() const override;
  Bytes& Data() { return _data; }

 private:
  std::size_t _maxBytes;
  Bytes _data;
};

// What to do when a server answers with a redirect.
enum class RedirectPolicy : std::uint8_t {
  Refuse,      // end with the redirect answer as a protocol error
  SameOrigin,  // follow only to the same scheme, host and port
  Any,         // follow anywhere over http or https; secret headers are dropped on leaving the origin
};

// One HTTP exchange to make.
struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  HttpHeaders headers;  // a header with an empty value is not sent, and suppresses the client's own
  Bytes body;           // sent for every method but GET and HEAD

  std::chrono::milliseconds timeout{0};         // the whole exchange; 0 takes the host's or client's
  std::chrono::milliseconds connectTimeout{0};  // 0 takes the host's or client's
  RedirectPolicy redirects = RedirectPolicy::SameOrigin;
  int maxRedirects = 8;
  // Headers whose values are never logged nor sent to another origin (besides the usual ones:
  // authorization, cookie and the token headers of our servers).
  std::vector<std::string> secretHeaders;

  // Ask for a gzip answer and decode it on arrival; the decoded size counts against maxResponseBytes.
  bool decodeGzip = false;
  // The most body bytes kept in memory when there is no download handler.
  std::size_t maxResponseBytes = 64u << 20;
  // Where the body goes; none keeps it in memory, in the result.
  std::shared_ptr<DownloadHandler> downloadHandler;
};

enum class HttpResultKind : std::uint8_t {
  InProgress,
  Success,              // an answer with a status below 400
  ConnectionError,      // no usable answer: address, connection, certificate, time-out, cut transfer
  ProtocolError,        // an answer with status 400 or above, or a refused redirect
  DataProcessingError,  // the body was refused: too large, damaged gzip, or the download handler
  Aborted,              // the caller aborted it
};
std::string_view HttpResultKindName(HttpResultKind kind);

// How an exchange ended.
struct HttpResult {
  HttpResultKind kind = HttpResultKind::InProgress;
  int status = 0;  // the last answer's status; 0 when none came
  HttpHeaders headers;
  std::string error;  // empty on success
  Bytes body;         // kept only without a download handler
  std::uint64_t bytesReceived = 0;
  std::string finalUrl;                // where the answer came from, after redirects
  std::vector<std::string> redirects;  // each address that was followed, in order
  std::chrono::milliseconds elapsed{0};

  bool Succeeded() const { return kind == HttpResultKind::Success; }
  std::string_view BodyText() const { return AsText(body); }
};

}  // namespace orvik::platform
