#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generic/json/json.h"
#include "generic/routines/steps.h"
#include "model/networking/networking_exception.h"
#include "model/networking/networking_params.h"
#include "net/requests/request_vocabulary.h"
#include "platform/http/http_message.h"

namespace orvik::net {

using model::NetworkingException;
using model::NetworkingParams;

// An extra header of one task; set after the standard ones, so it replaces one of the same name.
struct CustomHeader {
  std::string Header;
  std::string Value;
};

// The largest answer kept, before and after unzipping.
inline constexpr std::size_t MaxAnswerBytes = 32u << 20;

// Every character outside A-Z, a-z, 0-9 and "-._~" as %XX of its UTF-8 bytes.
std::string PercentEncode(std::string_view text);
// A path with each "{}" replaced by the next id, percent-encoded. An empty id, "." or ".." would move
// the path elsewhere on the server and throws ArgumentError.
std::string RequestPath(std::string_view pattern, std::initializer_list<std::string_view> ids);
// "?a=1&b=x%20y" from items "a=1" and "b=x y"; empty for no items.
std::string ParamsToQueryString(const std::vector<std::string>& items);
// The GET items "key=value" of a parameter object, in its order.
std::vector<std::string> QueryItems(const generic::Json& params);

// What the transport needs of a task to build its request.
struct RequestSpec {
  HttpMethod Method = HttpMethod::GET;
  std::string ShortUrl;
  generic::Json Params;
  std::optional<std::string> Body;
  std::vector<CustomHeader> Headers;
  bool IsBinary = false;
  bool IgnoreAuthentication = false;
  std::int64_t RequestNumber = 0;
};

// The tokens the request factory reads from the account SDK for each request.
struct Credentials {
  std::string AuthToken;
  std::string DeviceToken;
};

// The transport's time-out in seconds for a task's time-out: three seconds less above ten.
int ClientTimeoutSeconds(int timeout);
// A game request's time-out in seconds: the short one while everything is flushed before a pause.
inline int GetTimeout(bool immediate) { return immediate ? 4 : NetworkingParams::RequestTimeout; }

// The absolute address of a task: kept when it begins with "http", else under the server's "/api".
std::string RequestAddress(const NetworkingParams& params, std::string_view shortUrl);

// Builds the HTTP request of one attempt: address, standard headers, custom headers, credentials (only
// towards the game server's own origin) and, unless the caller writes it later, the gzip body. None for
// a method with no request form or an address that does not parse.
std::optional<platform::HttpRequest> BuildRequest(const NetworkingParams& params, const RequestSpec& spec,
                                                  const Credentials& credentials, bool immediate,
                                                  std::string_view cid, bool writeBody = true);

// The text a task sends as its body: its ready body, or its parameters as one JSON object; empty for a
// GET or nothing to send.
std::string GetParams(const RequestSpec& spec);
// The request's content encoding asks for gzip: always, unless a custom header changed it.
bool IsRequestCompressed(const platform::HttpRequest& request);
// Writes a body text into a built request: gzip-compressed on a worker thread when the request is
// compressed, and nothing for a GET or a blank text. The request must outlive the routine.
generic::Steps WriteParamsRoutine(platform::HttpRequest* request, std::string text);

// The answer's bytes, unzipped when they begin with the gzip magic; none when empty, damaged or too large.
std::optional<platform::Bytes> ReadResponse(const platform::HttpResult& result);

// The server's error text of a failed answer, and its error object when it sent one.
std::string ParseServerError(const platform::HttpResult& result, std::optional<generic::Json>& data);

// The server's own words for a refusal: the message of an answered 4xx failure as the server wrote it;
// none when the reader fell back to one of its fixed texts, a status name or the body as it came.
std::optional<std::string> ServerRefusal(const NetworkingException& failure);

// A diagnostic of an exchange, one line each: the address path, the method, the state, the time-out,
// the milliseconds it took and, when an answer came, its status, length and first 16 characters.
std::string RequestData(std::string_view address, HttpMethod method, int timeoutSeconds,
                        const platform::HttpResult& result);

// The failure of a finished exchange, or none when the answer counts as good: a transport failure, any
// status of 400 or above, 202, or a success without a JSON or plain-text body (204 aside). A transport
// failure that says no more than "unknown error" is described by its RequestData instead.
std::optional<NetworkingException> AnswerError(const NetworkingParams& params, HttpMethod method,
                                               std::string_view address, const platform::HttpResult& result,
                                               int timeoutSeconds = NetworkingParams::RequestTimeout);

}  // namespace orvik::net
