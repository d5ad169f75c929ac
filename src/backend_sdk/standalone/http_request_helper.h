#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend_sdk/core/http_request.h"
#include "backend_sdk/core/http_response.h"
#include "backend_sdk/core/log.h"
#include "generic/json/json.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "platform/http/http_message.h"

namespace ostrel {

class Account;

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

  using Request = std::shared_ptr<IHttpRequest>;

  static Request HttpGet(const std::string& uri, const QueryParameters& parameters = {},
                         const QueryParameters& headers = {});
  static Request HttpPost(const std::string& uri, const orvik::generic::Json& json,
                          const QueryParameters& parameters = {}, const QueryParameters& headers = {});
  static Request HttpPatch(const std::string& uri, const orvik::generic::Json& json,
                           const QueryParameters& parameters = {}, const QueryParameters& headers = {});
  static Request HttpPut(const std::string& uri, const orvik::generic::Json& json,
                         const QueryParameters& parameters = {}, const QueryParameters& headers = {});
  static Request HttpDelete(const std::string& uri, const QueryParameters& parameters = {},
                            const QueryParameters& headers = {});
  static Request CreateRequest(const std::string& uri, HttpRequestMethod method,
                               const QueryParameters& parameters, const QueryParameters& headers,
                               std::optional<std::string> content);

  // Routines: each calls `callback` exactly once. The authenticated send obtains the account's token
  // first and, after a 401 (or a 403 for an invalid device token), obtains a new one and sends once more.
  static orvik::generic::Steps SendRequest(Request request, std::shared_ptr<Account> account,
                                           CompletionHandler callback);
  static orvik::generic::Steps SendRequestNoAuth(Request request, CompletionHandler callback);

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

  static std::string StatusName(int code) { return StatusCodeName(code); }
  static std::string DeviceInfoText();
};

// The query string appended to an address: "?" before the first pair, "&" before the others.
// The device token while the device's credentials are valid, read anew at each send.
std::optional<std::string> GetDeviceToken();
std::string AppendQuery(const std::string& uri, const QueryParameters& parameters);
std::string UrlEscape(std::string_view text);
// The JSON text with the values of token and password members replaced, for logs.
std::string RedactSecrets(std::string_view jsonText);

}  // namespace ostrel
