#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/log.h"
#include "generic/json/json.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "platform/http/http_message.h"

namespace ostrel {

class Account;

enum class HttpRequestMethod : std::uint8_t { Get = 0, Post = 1, Delete = 2, Patch = 3, Put = 4 };

// Name and value pairs in the order given; a name may repeat ("ids[]").
using QueryParameters = std::vector<std::pair<std::string, std::string>>;

// One backend request as built, before and between its sends.
struct BackendRequest {
  Guid id = Guid::Random();
  HttpRequestMethod method = HttpRequestMethod::Get;
  std::string url;  // with the query string
  orvik::platform::HttpHeaders headers;
  std::optional<std::string> body;

  // Method, id and address; with `verbose`, the headers and the body, their secrets left out.
  std::string Describe(bool verbose) const;
};

// A backend reply as the SDK's callers see it.
struct HttpResponse {
  Guid id;
  bool success = false;
  std::string error;
  std::optional<std::string> reason;
  std::optional<int> statusCode;
  orvik::platform::HttpHeaders headers;
  orvik::platform::Bytes data;

  std::string_view Text() const { return orvik::platform::AsText(data); }
  bool HasHeader(std::string_view name) const { return headers.Has(name); }
};

// A reply body read as one JSON value of the expected kind, or the reason it could not be.
struct JsonReply {
  bool success = false;
  std::string error;
  orvik::generic::Json value;
  const HttpResponse* response = nullptr;
};
JsonReply ReadDictionary(const HttpResponse& response);
JsonReply ReadArray(const HttpResponse& response);

// A blocking reply's status.
struct HttpStatus {
  int code = 0;
  std::string description;
  std::string ToString() const;
};

// A failure of the blocking path; temporary unless the status is a 4xx.
class HttpRequestException : public XelException {
 public:
  explicit HttpRequestException(const std::string& message, int code = 0,
                                std::optional<std::string> reason = {})
      : XelException(message), _code(code), _reason(std::move(reason)) {}
  int Code() const { return _code; }
  const std::optional<std::string>& Reason() const { return _reason; }
  bool IsTemporary() const { return _code < 400 || _code > 499; }

 private:
  int _code;
  std::optional<std::string> _reason;
};

// The standalone client's transport: builds backend requests with the standard headers, sends them as
// an account or without a token, and downloads files on other threads.
class HttpRequestHelper {
 public:
  using CompletionHandler = std::function<void(const HttpResponse&)>;

  // When each stage of one blocking request was reached, for the timing line of slow or failed ones.
  struct Timings {
    orvik::generic::DateTime requestTime;      // the operation started
    orvik::generic::DateTime mainRequestTime;  // the request was configured
    int connections = 0;                       // blocking requests in flight at that moment
    orvik::generic::DateTime contentStream;
    orvik::generic::DateTime contentWrite;
    orvik::generic::DateTime contentTime;      // the body was handed over
    orvik::generic::DateTime getResponseTime;  // the answer (or the failure) arrived
    orvik::generic::DateTime readResponseTime;
    orvik::generic::DateTime responseTime;  // the reply record was made

    // More than half of `timeoutSeconds` passed between the start and the reply.
    bool TooLong(double timeoutSeconds) const;
    // "[main=..., cons=N/4, stream=..., write=..., content=..., get=..., read=..., fin=..., total=...]".
    std::string ToString() const;
  };

  // A blocking reply: the body as text, the status, the headers and the timings.
  struct Response {
    std::string data;
    int statusCode = 0;
    orvik::platform::HttpHeaders headers;
    Timings timings;
  };

  // The blocking requests in flight at once, across the process.
  static constexpr int ReqLimit = 4;

  static BackendRequest HttpGet(const std::string& uri, const QueryParameters& parameters = {},
                                const QueryParameters& headers = {});
  static BackendRequest HttpPost(const std::string& uri, const orvik::generic::Json& json,
                                 const QueryParameters& parameters = {}, const QueryParameters& headers = {});
  static BackendRequest HttpPatch(const std::string& uri, const orvik::generic::Json& json,
                                  const QueryParameters& parameters = {},
                                  const QueryParameters& headers = {});
  static BackendRequest HttpPut(const std::string& uri, const orvik::generic::Json& json,
                                const QueryParameters& parameters = {}, const QueryParameters& headers = {});
  static BackendRequest HttpDelete(const std::string& uri, const QueryParameters& parameters = {},
                                   const QueryParameters& headers = {});
  static BackendRequest CreateRequest(const std::string& uri, HttpRequestMethod method,
                                      const QueryParameters& parameters, const QueryParameters& headers,
                                      std::optional<std::string> content);

  // Routines: each calls `callback` exactly once. The authenticated send obtains the account's token
  // first and, after a 401 (or a 403 for an invalid device token), obtains a new one and sends once more.
  static orvik::generic::Steps SendRequest(BackendRequest request, std::shared_ptr<Account> account,
                                           CompletionHandler callback);
  static orvik::generic::Steps SendRequestNoAuth(BackendRequest request, CompletionHandler callback);

  // "(XELBackend:<code>[/<reason>]) <error>".
  static std::string FormatBackendError(const std::string& error, const std::optional<std::string>& reason,
                                        int code);
  // The message and reason of an error body: "(<code>) " and the error block's message, or the body.
  static std::pair<std::string, std::optional<std::string>> GetErrorMessage(int code, std::string_view body);

  // Blocking GET of `uri` into `fileName` (any thread): on 200 the body replaces the file as one step;
  // any other status leaves it untouched. The SDK's tokens go only to the backend's own origin.
  static HttpStatus SaveResponseToFile(const std::string& uri, const std::string& fileName);

  // Blocking JSON request without an auth token (any thread). A connection failure, or a status from
  // 400 to 599, throws HttpRequestException with the backend's message, status and reason.
  static Response RequestNoAuth(const std::string& uri, HttpRequestMethod method,
                                const QueryParameters& parameters = {}, const QueryParameters& headers = {},
                                const orvik::generic::Json& json = {});
  static Response HttpPostNoAuth(const std::string& url, const orvik::generic::Json& json);

  static std::string StatusName(int code);
  static std::string DeviceInfoText();
};

// The query string appended to an address: "?" before the first pair, "&" before the others.
std::string AppendQuery(const std::string& uri, const QueryParameters& parameters);
std::string UrlEscape(std::string_view text);
// The JSON text with the values of token and password members replaced, for logs.
std::string RedactSecrets(std::string_view jsonText);

}  // namespace ostrel
