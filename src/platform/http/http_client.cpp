/*
 * Runs HTTP exchanges on libcurl's multi interface, driven by polling. Sending queues a transfer,
 * which goes from Waiting through Running to Done; curl's callbacks collect the answer, and the
 * client then ends the transfer or sends it on to a redirect's address. Redirects are followed
 * here and not by curl, so that the origin policy and the removal of secret headers apply at each
 * hop. The shared state has no lock, so calls on one client must not overlap. Network progress
 * needs repeated polls, and completion callbacks are run from there once the transfers have left
 * the list.
 */
#include "platform/http/http_client.h"

#include <algorithm>
#include <charconv>
#include <mutex>

#include <curl/curl.h>

#include "platform/storage/gzip.h"
#include "platform/system/log.h"

namespace orvik::platform {
namespace {

using Clock = std::chrono::steady_clock;

// Headers that carry credentials of one party: never logged, never taken along to another origin.
constexpr std::string_view kSecretHeaders[] = {"authorization", "proxy-authorization", "cookie",
                                               "x-auth-token",  "x-app-token",         "x-device-token",
                                               "x-session-id"};

// The port is filled in even when the address leaves it out, so an https address without a port
// and one that names 443 have the same origin.
struct Address {
  std::string scheme;
  std::string host;
  std::string port;
  std::string Origin() const { return scheme + "://" + host + ":" + port; }
};

// Parses an absolute http or https address; none for anything else.
std::optional<Address> ParseAddress(const std::string& url) {
  CURLU* handle = curl_url();
  if (handle == nullptr) return std::nullopt;
  std::optional<Address> address;
  if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    // These stay null until curl fills them. The chain below stops at its first failure, yet all
    // three are freed afterwards, which is harmless for a null pointer.
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    if (curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(handle, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
      // Lower case gives one key per host for the settings and the connection counts, and lets
      // origins compare equal whatever the spelling in the address.
      std::string lowerHost = host;
      std::ranges::transform(lowerHost, lowerHost.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
      });
      std::string schemeText = scheme;
      if ((schemeText == "http" || schemeText == "https") && !lowerHost.empty()) {
        address = Address{schemeText, lowerHost, port};
      }
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
  }
  curl_url_cleanup(handle);
  return address;
}

bool IsTokenChar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// A header that could end its line early would let its value write headers of its own.
std::optional<std::string> CheckHeader(const HttpHeaders::Line& line) {
  if (line.name.empty() || !std::ranges::all_of(line.name, IsTokenChar)) {
    return "Invalid header name '" + line.name + "'";
  }
  // The length is given because the set contains a zero character, which would otherwise end the
  // literal and drop out of the search.
  if (line.value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
    return "Invalid value of the header '" + line.name + "'";
  }
  return std::nullopt;
}

// Line ends are cut only at the back, since curl hands over header lines with their CR LF still
// attached.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return text;
}

bool ContainsGzip(std::string_view encoding) {
  std::string lower(encoding);
  std::ranges::transform(lower, lower.begin(),
                         [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower.find("gzip") != std::string::npos;
}

// `curl_global_init` must have finished before other curl calls. `call_once` makes clients
// constructed at the same time on several threads wait for the one that runs it.
void EnsureCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// One exchange from sending to result, across all its redirects. A redirect rewrites `request` and
// `address` in place, while `started` and `result.redirects` carry on.
struct HttpTransfer::Impl {
  enum class Phase : std::uint8_t { Waiting, Running, Done };

  HttpRequest request;
  HttpResult result;
  Phase phase = Phase::Waiting;
  bool delivered = false;
  std::function<void(const HttpResult&)> callback;
  // Not owning. It is cleared when the result is delivered or the client is destroyed, because
  // callers can hold a transfer longer than the client lives.
  HttpClient::State* client = nullptr;

  Address address;
  std::string countedHost;  // the host whose connection count this transfer holds while running
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  // Set at creation, so time spent Waiting for a free connection is taken off the time-out and
  // counted in the elapsed time.
  Clock::time_point started = Clock::now();

  std::shared_ptr<DownloadHandler> handler;
  // Points into `handler`, and only when the request brought no handler of its own; `Finish` then
  // moves the collected bytes into the result.
  MemoryDownloadHandler* memory = nullptr;
  std::unique_ptr<GzipStreamDecoder> decoder;
  Bytes decoded;
  // Set when `OnBody` stops the transfer on purpose. It lets `Ended` tell bad or refused data from
  // other write errors.
  std::string refusal;

  // The answer being read; reset for each answer, redirects included.
  HttpHeaders responseHeaders;
  int status = 0;
  std::string reason;
  bool headersDone = false;
  bool following = false;
  // Not reset between answers: bodies of followed redirects are skipped, so the handler's `Begin`
  // runs at most once per transfer.
  bool begun = false;
  std::optional<std::uint64_t> contentLength;
  curl_off_t downloadNow = 0, downloadTotal = 0, uploadNow = 0, uploadTotal = 0;

  ~Impl() {
    // The handle goes before the list, because curl keeps only a pointer to the header list and
    // doesn't copy it.
    if (easy != nullptr) curl_easy_cleanup(easy);
    curl_slist_free_all(headerList);
  }

  bool IsSecret(std::string_view name) const {
    for (auto secret : kSecretHeaders) {
      if (HttpHeaders::SameName(secret, name)) return true;
    }
    for (const auto& secret : request.secretHeaders) {
      if (HttpHeaders::SameName(secret, name)) return true;
    }
    return false;
  }

  void ResetAnswer() {
    responseHeaders.Clear();
    status = 0;
    reason.clear();
    headersDone = false;
    following = false;
    contentLength.reset();
  }

  // The one way into Done. It destroys the curl handle, so a running transfer must go through
  // `Release` first; afterwards `Release` does nothing and the host's count would stay too high.
  // No callback runs here, that is left to `Poll`. On failure the result still gets the status,
  // headers and bytes that arrived.
  void Finish(HttpResultKind kind, std::string error) {
    phase = Phase::Done;
    result.kind = kind;
    result.error = std::move(error);
    result.status = status;
    result.headers = responseHeaders;
    result.finalUrl = request.url;
    result.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
    if (memory != nullptr) result.body = std::move(memory->Data());
    if (easy != nullptr) {
      curl_easy_cleanup(easy);
      easy = nullptr;
    }
    curl_slist_free_all(headerList);
    headerList = nullptr;
  }

  void BeginBody() {
    if (begun) return;
    begun = true;
    handler->Begin(contentLength);
  }

  // curl calls this once per header line. A status line starts a new answer: "HTTP/1.1 404 Not
  // Found" gives `rest` "404 Not Found", from which come status 404 and reason "Not Found". An
  // answer without a reason text leaves `reason` empty. Returning less than the full length would
  // make curl stop the transfer.
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* self = static_cast<Impl*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
      self->ResetAnswer();
      std::string_view rest =
          line.substr(line.find(' ') == std::string_view::npos ? line.size() : line.find(' ') + 1);
      std::from_chars(rest.data(), rest.data() + rest.size(), self->status);
      std::size_t space = rest.find(' ');
      self->reason = space == std::string_view::npos ? "" : std::string(Trim(rest.substr(space + 1)));
      return size * count;
    }
    if (Trim(line).empty()) {
      // Interim answers (100 Continue) are followed by the real one.
      if (self->status >= 100 && self->status < 200) return size * count;
      self->headersDone = true;
      // Settled at the end of the headers because the body depends on it: a redirect to be
      // followed gets no decoder and its bytes are dropped. Under `Refuse` a 3xx is read like any
      // other answer, and `Ended` reports it.
      self->following = self->request.redirects != RedirectPolicy::Refuse && self->status >= 300 &&
                        self->status < 400 && self->responseHeaders.Has("location");
      if (auto length = self->responseHeaders.Get("content-length")) {
        std::uint64_t value = 0;
        auto [ptr, error] = std::from_chars(length->data(), length->data() + length->size(), value);
        // A length that doesn't parse counts as unknown, which leaves the download progress at 0
        // until the transfer is done.
        if (error == std::errc{}) self->contentLength = value;
      }
      if (!self->following && self->request.decodeGzip &&
          ContainsGzip(self->responseHeaders.GetOr("content-encoding", ""))) {
        self->decoder = std::make_unique<GzipStreamDecoder>(self->request.maxResponseBytes);
      }
      return size * count;
    }
    std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
      self->responseHeaders.Add(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return size * count;
  }

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* self = static_cast<Impl*>(user);
    std::size_t length = size * count;
    if (self->following) return length;  // a redirect's own body is of no use
    // Counted before decoding, since Content-Length also gives the compressed size; the progress
    // would otherwise run past its end on gzip bodies.
    self->result.bytesReceived += length;
    self->BeginBody();
    ByteView chunk(reinterpret_cast<const std::uint8_t*>(data), length);
    if (self->decoder) {
      self->decoded.clear();
      if (Status status = self->decoder->Feed(chunk, self->decoded); !status) {
        self->refusal = status.ErrorText();
        return CURL_WRITEFUNC_ERROR;
      }
      chunk = self->decoded;
      // The decoder can take in bytes without producing any, for instance while it reads the gzip
      // header, so there may be nothing to pass on yet.
      if (chunk.empty()) return length;
    }
    if (!self->handler->Receive(chunk)) {
      self->refusal = self->handler->RefusalReason();
      // curl ends the transfer with `CURLE_WRITE_ERROR`, and `Ended` then reports the reason
      // stored above.
      return CURL_WRITEFUNC_ERROR;
    }
    return length;
  }

  static int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t uploadTotal,
                        curl_off_t uploadNow) {
    auto* self = static_cast<Impl*>(user);
    self->downloadTotal = downloadTotal;
    self->downloadNow = downloadNow;
    self->uploadTotal = uploadTotal;
    self->uploadNow = uploadNow;
    return 0;
  }
};

// What the client and its transfers share. `settings` points at the client's own copy, so a
// changed log level also applies to transfers already sent.
struct HttpClient::State {
  CURLM* multi = nullptr;
  HttpClientSettings* settings = nullptr;
  std::vector<std::shared_ptr<HttpTransfer>> transfers;  // not yet delivered, in the order sent
  std::map<std::string, HostSettings, std::less<>> hosts;
  // Running transfers per host. An entry is removed when its count falls to 0, so a missing host
  // means none.
  std::map<std::string, int, std::less<>> running;

  // The first match is taken whole and nothing is merged: a host entry that leaves its time-out at
  // 0 falls back to the client's settings, not to the "*" entry.
  HostSettings For(const std::string& host) const {
    if (auto found = hosts.find(host); found != hosts.end()) return found->second;
    if (auto any = hosts.find("*"); any != hosts.end()) return any->second;
    return HostSettings{};
  }

  // Sets every option anew, for the first request and for each redirect, so nothing of the last
  // hop stays on the handle. The handle must not be in the multi handle at this point. False means
  // that curl gave no handle.
  bool Configure(HttpTransfer::Impl& t) {
    if (t.easy == nullptr) t.easy = curl_easy_init();
    if (t.easy == nullptr) return false;
    curl_easy_reset(t.easy);
    CURL* easy = t.easy;
    HostSettings host = For(t.address.host);
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t.started);
    // Zero or less means not set. With 0 in the request, 5000 ms for the host and 30000 ms in the
    // client's settings, 5000 ms applies.
    std::chrono::milliseconds timeout = t.request.timeout.count() > 0 ? t.request.timeout
                                        : host.timeout.count() > 0    ? host.timeout
                                                                      : settings->timeout;
    std::chrono::milliseconds connect = t.request.connectTimeout.count() > 0 ? t.request.connectTimeout
                                        : host.connectTimeout.count() > 0    ? host.connectTimeout
                                                                             : settings->connectTimeout;
    // Redirects share the one time-out of the exchange.
    long remaining = std::max<long>(1, static_cast<long>((timeout - elapsed).count()));

    curl_easy_setopt(easy, CURLOPT_URL, t.request.url.c_str());
    // `Poll` reads this pointer back to find the transfer that a finished handle belongs to.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // curl must stop at each redirect, so that `FollowRedirect` can check the address and strip
    // headers before anything goes to it.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings->caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, settings->caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, settings->userAgent.c_str());
    // Of 10000 ms, a first hop that took 9000 leaves 1000 for the next. Once the time is used up
    // the value is 1 and not 0, because curl takes 0 as no time-out at all.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, remaining);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connect.count()));
    curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, static_cast<long>(host.idleTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpTransfer::Impl::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::Impl::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::Impl::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
    // curl calls the progress function only when this is off.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

    const HttpMethod method = t.request.method;
    const bool withBody = method == HttpMethod::Post || method == HttpMethod::Put ||
                          method == HttpMethod::Patch ||
                          (method == HttpMethod::Delete && !t.request.body.empty());
    if (method == HttpMethod::Head) {
      curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (method == HttpMethod::Get) {
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
      // This changes only the verb; the body, if there is one, comes from the options below. curl
      // copies the string, so a temporary will do.
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, std::string(HttpMethodName(method)).c_str());
    }
    if (withBody) {
      // The size is stated because the body may contain zero bytes. curl doesn't copy the body, so
      // `request.body` must stay unchanged while the transfer runs. An empty body is passed as ""
      // because `data()` may be null, which curl would take as no body given here.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                       t.request.body.empty() ? "" : reinterpret_cast<const char*>(t.request.body.data()));
    }

    curl_slist_free_all(t.headerList);
    // A name with nothing after the colon removes curl's own header. Larger uploads then don't
    // wait for a 100 Continue before the body is sent.
    t.headerList = curl_slist_append(nullptr, "Expect:");
    for (const auto& line : t.request.headers.Lines()) {
      std::string text = line.name + (line.value.empty() ? ":" : ": " + line.value);
      t.headerList = curl_slist_append(t.headerList, text.c_str());
    }
    // Asked for with a plain header, not curl's own encoding option, so curl leaves the body
    // compressed and `OnBody` decodes it.
    if (t.request.decodeGzip && !t.request.headers.Has("accept-encoding")) {
      t.headerList = curl_slist_append(t.headerList, "Accept-Encoding: gzip");
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headerList);
    return true;
  }

  // If the setup fails, the transfer is Done without having been counted, and the next `Poll`
  // delivers it like any other.
  void Start(const std::shared_ptr<HttpTransfer>& transfer) {
    HttpTransfer::Impl& t = *transfer->_impl;
    if (!Configure(t)) {
      t.Finish(HttpResultKind::ConnectionError, "Can't start a transfer to '" + t.request.url + "'");
      return;
    }
    if (settings->logLevel >= HttpLogLevel::Verbose) {
      std::string text =
          "[HttpClient] " + std::string(HttpMethodName(t.request.method)) + " " + t.request.url;
      for (const auto& line : t.request.headers.Lines()) {
        text += "\n  " + line.name + ": " + (t.IsSecret(line.name) ? "(hidden)" : line.value);
      }
      LogInfo(std::move(text));
    }
    t.phase = HttpTransfer::Impl::Phase::Running;
    t.countedHost = t.address.host;
    ++running[t.countedHost];
    curl_multi_add_handle(multi, t.easy);
  }

  // Takes a running transfer off curl and gives back its connection count. The phase stays
  // Running, so the caller must then finish the transfer or start it again; a second call in
  // between would count down twice.
  void Release(HttpTransfer::Impl& t) {
    if (t.phase != HttpTransfer::Impl::Phase::Running) return;
    if (t.easy != nullptr) curl_multi_remove_handle(multi, t.easy);
    if (auto found = running.find(t.countedHost); found != running.end() && --found->second <= 0)
      running.erase(found);
  }

  // Goes in the order sent, but a full host holds up only its own transfers: with a limit of 2,
  // two running to one host and a third waiting, a transfer to another host behind them still
  // starts. A limit below 1 counts as 1, so that no host is blocked for good.
  void StartWaiting() {
    for (const auto& transfer : transfers) {
      HttpTransfer::Impl& t = *transfer->_impl;
      if (t.phase != HttpTransfer::Impl::Phase::Waiting) continue;
      auto count = running.find(t.address.host);
      if (count != running.end() && count->second >= std::max(1, For(t.address.host).maxConnections))
        continue;
      Start(transfer);
    }
  }

  // Decides what an ended transfer of one answer means: done, or on to the redirect's address.
  void Ended(const std::shared_ptr<HttpTransfer>& transfer, CURLcode code) {
    HttpTransfer::Impl& t = *transfer->_impl;
    // Comes first, because both ways on need the handle out of curl: finishing destroys it and a
    // redirect configures it again.
    Release(t);
    std::string detail = t.errorBuffer[0] != '\0' ? t.errorBuffer : curl_easy_strerror(code);
    if (code == CURLE_OK && t.following) {
      FollowRedirect(transfer);
      return;
    }
    if (code == CURLE_OK) {
      t.BeginBody();  // an empty body is still a body
      // curl knows nothing of the gzip stream and reports success even when it stops early. The
      // check comes before the status, so a 404 with a damaged body ends as a data error.
      if (t.decoder && !t.decoder->Finished()) {
        t.Finish(HttpResultKind::DataProcessingError, "Damaged gzip data: the stream is cut short");
      } else if (t.status >= 300 && t.status < 400 && t.responseHeaders.Has("location")) {
        // Only `Refuse` leads here; under the other policies such an answer has `following` set
        // and has already gone on above.
        t.Finish(HttpResultKind::ProtocolError, "Redirect to '" +
                                                    std::string(*t.responseHeaders.Get("location")) +
                                                    "' refused: this request follows no redirects");
      } else if (t.status >= 400) {
        // An error status still has a complete body, so the handler is ended as on success; the
        // result's error then reads like "HTTP 404 Not Found".
        t.handler->End();
        t.Finish(HttpResultKind::ProtocolError,
                 "HTTP " + std::to_string(t.status) + (t.reason.empty() ? "" : " " + t.reason));
      } else {
        t.handler->End();
        t.Finish(HttpResultKind::Success, {});
      }
    } else if (code == CURLE_WRITE_ERROR && !t.refusal.empty()) {
      t.Finish(HttpResultKind::DataProcessingError, t.refusal);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      t.Finish(HttpResultKind::ConnectionError, "Request timeout: " + detail);
    } else if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE ||
               code == CURLE_SSL_CERTPROBLEM) {
      t.Finish(HttpResultKind::ConnectionError,
               "Certificate check failed for '" + t.address.host + "': " + detail);
    } else {
      t.Finish(HttpResultKind::ConnectionError, detail);
    }
    Log(t);
  }

  // Sends the same transfer on to the next address, or finishes it with the reason for refusing.
  // `Ended` has already released it, so refusing needs no further clean-up.
  void FollowRedirect(const std::shared_ptr<HttpTransfer>& transfer) {
    HttpTransfer::Impl& t = *transfer->_impl;
    char* next = nullptr;
    // curl resolves a relative Location against the current address; the bare header is the
    // fallback. The text is copied because it belongs to the handle, which is reset below.
    curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &next);
    std::string target = next != nullptr ? next : std::string(t.responseHeaders.GetOr("location", ""));
    auto refuse = [&](std::string why) {
      t.Finish(HttpResultKind::ProtocolError, "Redirect to '" + target + "' refused: " + why);
      Log(t);
    };
    // With a limit of 3, three hops are recorded and the fourth is refused; with 0 the first
    // already is.
    if (static_cast<int>(t.result.redirects.size()) >= t.request.maxRedirects) {
      return refuse("more than " + std::to_string(t.request.maxRedirects) + " redirects");
    }
    auto address = ParseAddress(target);
    if (!address) return refuse("only http and https addresses are followed");
    // Measured against the hop before, not the first address. Scheme and port count too, so going
    // from http to https on one host leaves the origin.
    const bool leavesOrigin = address->Origin() != t.address.Origin();
    if (leavesOrigin && t.request.redirects == RedirectPolicy::SameOrigin) {
      return refuse("it leaves " + t.address.Origin());
    }
    // The headers are removed from the request itself, so a later hop back to the first origin
    // goes without them as well.
    if (leavesOrigin) {
      auto lines = t.request.headers.Lines();
      for (const auto& line : lines) {
        if (t.IsSecret(line.name)) t.request.headers.Remove(line.name);
      }
    }
    // As browsers do: 303 always, and 301 or 302 after a POST, go on as a GET without the body.
    if ((t.status == 303 && t.request.method != HttpMethod::Head) ||
        ((t.status == 301 || t.status == 302) && t.request.method == HttpMethod::Post)) {
      // Other cases keep method and body: a PUT answered with 302 stays a PUT, and a POST answered
      // with 307 is posted again.
      t.request.method = HttpMethod::Get;
      t.request.body.clear();
    }
    t.result.redirects.push_back(target);
    t.request.url = target;
    t.address = *address;
    // Without this, a failure to reach the next host would be reported with the redirect's status
    // and headers.
    t.ResetAnswer();
    t.errorBuffer[0] = '\0';
    if (!Configure(t)) {
      t.Finish(HttpResultKind::ConnectionError, "Can't start a transfer to '" + target + "'");
      return;
    }
    // The phase is still Running, so the new host is counted here as `Start` would do, to match
    // the next `Release`.
    t.countedHost = t.address.host;
    ++running[t.countedHost];
    curl_multi_add_handle(multi, t.easy);
  }

  void Log(const HttpTransfer::Impl& t) const {
    const HttpResult& r = t.result;
    std::string what = "[HttpClient] " + std::string(HttpMethodName(t.request.method)) + " " + t.request.url;
    if (!r.Succeeded() && r.kind != HttpResultKind::Aborted && settings->logLevel >= HttpLogLevel::Errors) {
      LogWarning(what + " failed: " + r.error);
    } else if (settings->logLevel >= HttpLogLevel::Requests) {
      LogInfo(what + " -> " + std::to_string(r.status) + " in " + std::to_string(r.elapsed.count()) + " ms");
    }
  }
};

// Constructor and destructor are defined here because `Impl` is complete only in this file, and
// destroying the `unique_ptr` needs the full type.
HttpTransfer::HttpTransfer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
HttpTransfer::~HttpTransfer() = default;

bool HttpTransfer::IsDone() const { return _impl->phase == Impl::Phase::Done; }
const HttpResult& HttpTransfer::Result() const { return _impl->result; }
const HttpRequest& HttpTransfer::Request() const { return _impl->request; }
std::uint64_t HttpTransfer::BytesReceived() const { return _impl->result.bytesReceived; }
std::optional<std::uint64_t> HttpTransfer::ContentLength() const { return _impl->contentLength; }

float HttpTransfer::DownloadProgress() const {
  if (IsDone()) return 1.0f;
  // An unknown or zero length gives 0 instead of a division by zero, and the progress then jumps
  // to 1 when the transfer is done.
  if (_impl->following || !_impl->contentLength || *_impl->contentLength == 0) return 0.0f;
  return std::min(
      1.0f, static_cast<float>(_impl->result.bytesReceived) / static_cast<float>(*_impl->contentLength));
}

float HttpTransfer::UploadProgress() const {
  if (IsDone()) return 1.0f;
  if (_impl->uploadTotal <= 0) return 0.0f;
  return static_cast<float>(_impl->uploadNow) / static_cast<float>(_impl->uploadTotal);
}

void HttpTransfer::OnComplete(std::function<void(const HttpResult&)> callback) {
  // A delivered result is handed over at once. One that is done but not delivered, such as a
  // malformed address, waits for the next `Poll` like a running one. A later callback replaces one
  // that hasn't run.
  if (IsDone() && _impl->delivered) {
    if (callback) callback(_impl->result);
    return;
  }
  _impl->callback = std::move(callback);
}

void HttpTransfer::Abort() {
  if (IsDone()) return;
  // Must come before `Finish`, which frees the handle. The transfer stays in the client's list,
  // and the next `Poll` delivers the Aborted result.
  if (_impl->client != nullptr) _impl->client->Release(*_impl);
  _impl->Finish(HttpResultKind::Aborted, "Request aborted");
}

HttpClient::HttpClient(HttpClientSettings settings)
    : _settings(std::move(settings)), _state(std::make_unique<State>()) {
  EnsureCurl();
  _state->multi = curl_multi_init();
  _state->settings = &_settings;
  curl_multi_setopt(_state->multi, CURLMOPT_MAX_TOTAL_CONNECTIONS,
                    static_cast<long>(_settings.maxTotalConnections));
}

HttpClient::~HttpClient() {
  // Each handle has to leave the multi handle before that is cleaned up. Unfinished transfers end
  // as Aborted, but no callbacks run from here.
  for (const auto& transfer : _state->transfers) {
    HttpTransfer::Impl& t = *transfer->_impl;
    _state->Release(t);
    if (t.phase != HttpTransfer::Impl::Phase::Done) t.Finish(HttpResultKind::Aborted, "Request aborted");
    t.client = nullptr;
  }
  _state->transfers.clear();
  curl_multi_cleanup(_state->multi);
}

// Bad input is reported through the transfer, never by a null return: it comes back already Done,
// with the error in its result.
std::shared_ptr<HttpTransfer> HttpClient::Send(HttpRequest request) {
  auto impl = std::make_unique<HttpTransfer::Impl>();
  impl->request = std::move(request);
  impl->client = _state.get();
  impl->handler = impl->request.downloadHandler;
  if (!impl->handler) {
    auto memory = std::make_shared<MemoryDownloadHandler>(impl->request.maxResponseBytes);
    impl->memory = memory.get();
    impl->handler = std::move(memory);
  }
  auto transfer = std::make_shared<HttpTransfer>(std::move(impl));
  HttpTransfer::Impl& t = *transfer->_impl;
  // Listed before the checks, so that a transfer that fails them still has its callback run by
  // `Poll`.
  _state->transfers.push_back(transfer);

  auto address = ParseAddress(t.request.url);
  if (!address) {
    t.Finish(HttpResultKind::ConnectionError,
             "Malformed address '" + t.request.url + "': only http and https are used");
    return transfer;
  }
  t.address = *address;
  for (const auto& line : t.request.headers.Lines()) {
    if (auto problem = CheckHeader(line)) {
      t.Finish(HttpResultKind::ConnectionError, *problem + " in a request to '" + t.request.url + "'");
      return transfer;
    }
  }
  _state->StartWaiting();
  return transfer;
}

void HttpClient::Poll() {
  State& state = *_state;
  // Fills places freed since the last poll, for instance by an abort.
  state.StartWaiting();
  int stillRunning = 0;
  curl_multi_perform(state.multi, &stillRunning);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(state.multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    HttpTransfer::Impl* ended = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &ended);
    // Copied before `Ended` runs, because curl's message is no longer valid once the handle is
    // removed from the multi handle.
    CURLcode code = message->data.result;
    for (const auto& transfer : state.transfers) {
      if (transfer->_impl.get() == ended) {
        state.Ended(transfer, code);
        break;
      }
    }
  }
  // Transfers that just ended may have freed connections, so waiting ones take them now and not a
  // poll later.
  state.StartWaiting();

  // Callbacks run last: they may send more requests, or poll again.
  std::vector<std::shared_ptr<HttpTransfer>> done;
  // Finished transfers leave the list before any callback runs, so a nested poll can't deliver
  // them again and a new request can't disturb this walk.
  std::erase_if(state.transfers, [&](const std::shared_ptr<HttpTransfer>& transfer) {
    if (!transfer->IsDone()) return false;
    done.push_back(transfer);
    return true;
  });
  for (const auto& transfer : done) {
    HttpTransfer::Impl& t = *transfer->_impl;
    if (t.delivered) continue;
    t.delivered = true;
    t.client = nullptr;
    // Moved out of the transfer, so the callback and what it captured are released once it has
    // run.
    if (auto callback = std::move(t.callback)) callback(t.result);
  }
}

bool HttpClient::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // Polls before looking at the deadline, so even a time-out of 0 gets one round.
    Poll();
    if (done()) return true;
    auto now = Clock::now();
    if (now >= deadline) return false;
    // curl wakes early on network activity; the 20 ms cap bounds the sleep, so a condition that
    // changes elsewhere is noticed soon. With under a millisecond left the wait rounds down to 0
    // and is raised to 1, which avoids spinning.
    auto wait = std::min<std::chrono::milliseconds>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now), std::chrono::milliseconds(20));
    curl_multi_poll(_state->multi, nullptr, 0, static_cast<int>(std::max<std::int64_t>(1, wait.count())),
                    nullptr);
  }
}

void HttpClient::SetHostSettings(const std::string& host, HostSettings settings) {
  // Transfers look their host up in lower case, so the name must be given that way. "*" stands for
  // hosts without an entry of their own.
  _state->hosts[host] = settings;
}
HostSettings HttpClient::SettingsFor(const std::string& host) const { return _state->For(host); }
void HttpClient::SetLogLevel(HttpLogLevel level) { _settings.logLevel = level; }

// Waiting transfers count as well as running ones; those done but not yet delivered don't.
std::size_t HttpClient::ActiveCount() const {
  return static_cast<std::size_t>(std::ranges::count_if(
      _state->transfers, [](const std::shared_ptr<HttpTransfer>& transfer) { return !transfer->IsDone(); }));
}

void HttpClient::AbortAll() {
  auto transfers = _state->transfers;
  // Callbacks don't run here but in the next `Poll`. Transfers already done keep their results.
  for (const auto& transfer : transfers) transfer->Abort();
}

// Polls a client of its own on the calling thread, which blocks until the transfer is done. The
// result is returned by value, because client and transfer end with this call.
HttpResult HttpClient::SendBlocking(HttpRequest request, HttpClientSettings settings) {
  HttpClient client(std::move(settings));
  auto transfer = client.Send(std::move(request));
  // The exchange's own time-out bounds the wait.
  client.PumpUntil([&] { return transfer->IsDone(); }, std::chrono::hours(24));
  return transfer->Result();
}

}  // namespace orvik::platform
