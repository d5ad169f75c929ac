/*
 * Builds backend requests, sends them through the client and reads the outcome from the transfer
 * the client returns. CreateRequest puts the headers and body on an HttpRequest; Send copies them
 * into a fresh platform request and returns an HttpRequestResult that shares the transfer. Results
 * are polled: until IsDone, the getters return neutral values such as status 0 and an empty body.
 * The HttpRequest controls the exchange, so sending again, Dispose or its destruction aborts a
 * transfer still running; keep it alive until the result is done.
 */
#include "backend_sdk/core/http_request.h"

#include <exception>

#include "backend_sdk/core/device_info.h"
#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/http_codes.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/url_helper.h"
#include "generic/json/json.h"
#include "platform/http/http_client.h"

namespace ostrel {

using orvik::generic::Json;
namespace platform = orvik::platform;

namespace {

// HeaderLines masks the values of these names, for requests and replies alike. A new header that
// carries a token has to be added here, or ToString will print its value.
bool IsSecretHeader(std::string_view name) {
  for (std::string_view secret : {HttpRequest::AppTokenHeader, HttpRequest::UserHeader,
                                  HttpRequest::DeviceTokenHeader, std::string_view("Authorization")}) {
    if (platform::HttpHeaders::SameName(secret, name)) return true;
  }
  return false;
}

std::string HeaderLines(const platform::HttpHeaders& headers) {
  std::string text;
  for (const auto& line : headers.Lines()) {
    text += "    " + line.name + ": " + (IsSecretHeader(line.name) ? std::string("***") : line.value) + "\n";
  }
  return text;
}

// The backend's error block of a reply body: an object, or a text as its message. None when the
// body is not JSON, is not an object, or has no usable "error"; an absent body has an empty one.
std::optional<Json> ErrorBlock(const platform::Bytes& body) {
  // The empty object differs from none in Error(): with it a 404 without a body gets no text,
  // whereas none makes the text "NotFound".
  if (body.empty()) return Json::MakeObject();
  Json parsed;
  try {
    parsed = orvik::generic::ParseJson(platform::AsText(body));
  } catch (const std::exception&) {
    Log::Warning("Request error data failed to be parsed as json");
    return std::nullopt;
  }
  // Only an object is searched, so a body that is an array or a bare value ends as none.
  const Json* error = parsed.IsObject() ? parsed.Find("error") : nullptr;
  if (error == nullptr) return std::nullopt;
  if (error->IsObject()) return *error;
  if (error->IsString()) {
    Json block = Json::MakeObject();
    // A plain text takes the shape of the object form: {"error": "busy"} is read as {"message":
    // "busy"}, and callers need to know one form only.
    block.Set("message", *error);
    return block;
  }
  return std::nullopt;
}

std::optional<std::string> TextMember(const Json& block, std::string_view name) {
  // A member of another kind, such as a number, counts as absent.
  if (const Json* member = block.Find(name); member != nullptr && member->IsString())
    return member->AsString();
  return std::nullopt;
}

// The getters return references, so the empty answer given before a transfer is done must outlive
// the call; NoHeaders serves the same need.
const platform::Bytes& NoBytes() {
  static const platform::Bytes empty;
  return empty;
}

const platform::HttpHeaders& NoHeaders() {
  static const platform::HttpHeaders empty;
  return empty;
}

}  // namespace

platform::HttpMethod PlatformMethod(HttpRequestMethod method) {
  switch (method) {
    case HttpRequestMethod::Get:
      return platform::HttpMethod::Get;
    case HttpRequestMethod::Post:
      return platform::HttpMethod::Post;
    case HttpRequestMethod::Delete:
      return platform::HttpMethod::Delete;
    case HttpRequestMethod::Patch:
      return platform::HttpMethod::Patch;
    case HttpRequestMethod::Put:
      return platform::HttpMethod::Put;
  }
  // Reached only by a value outside the enumeration, for instance one cast from a number.
  return platform::HttpMethod::Get;
}

std::string_view MethodName(HttpRequestMethod method) {
  switch (method) {
    case HttpRequestMethod::Get:
      return "GET";
    case HttpRequestMethod::Post:
      return "POST";
    case HttpRequestMethod::Delete:
      return "DELETE";
    case HttpRequestMethod::Patch:
      return "PATCH";
    case HttpRequestMethod::Put:
      return "PUT";
  }
  return "GET";
}

std::string StatusCodeName(int code) {
  static const std::pair<int, const char*> kNames[] = {
      {100, "Continue"},
      {101, "SwitchingProtocols"},
      {200, "OK"},
      {201, "Created"},
      {202, "Accepted"},
      {204, "NoContent"},
      {206, "PartialContent"},
      {301, "MovedPermanently"},
      {302, "Found"},
      {304, "NotModified"},
      {307, "TemporaryRedirect"},
      {400, "BadRequest"},
      {401, "Unauthorized"},
      {402, "PaymentRequired"},
      {403, "Forbidden"},
      {404, "NotFound"},
      {405, "MethodNotAllowed"},
      {408, "RequestTimeout"},
      {409, "Conflict"},
      {410, "Gone"},
      {413, "RequestEntityTooLarge"},
      {422, "UnprocessableEntity"},
      {429, "TooManyRequests"},
      {500, "InternalServerError"},
      {501, "NotImplemented"},
      {502, "BadGateway"},
      {503, "ServiceUnavailable"},
      {504, "GatewayTimeout"},
  };
  for (const auto& [value, name] : kNames) {
    if (value == code) return name;
  }
  // A code without an entry is written as its number: 418 gives "418".
  return std::to_string(code);
}

std::shared_ptr<HttpRequest> HttpRequest::CreateRequest(platform::HttpClient& client, const std::string& uri,
                                                        HttpRequestMethod method, std::string_view apiToken,
                                                        TokenSource deviceToken, IDeviceInfo& deviceInfo,
                                                        const QueryParameters& parameters,
                                                        const QueryParameters& headers,
                                                        std::optional<std::string> content) {
  auto request = std::make_shared<HttpRequest>(client, method, UrlHelper::AddParametersToUrl(uri, parameters),
                                               std::move(deviceToken));
  request->SetHeader("Accept", "application/json");
  // SetHeader ignores empty values, so an empty application token leaves this header out.
  request->SetHeader(AppTokenHeader, apiToken);
  // The four parts have fixed places; an empty one still leaves its bar, as in "model||en|US".
  request->SetHeader(DeviceInfoHeader, deviceInfo.Model() + "|" + deviceInfo.OS() + "|" +
                                           deviceInfo.Language() + "|" + deviceInfo.Country());
  for (const auto& [name, value] : headers) request->SetHeader(name, value);
  // Content that is present but empty still sets the content type, though Send then leaves the
  // body out.
  if (content) request->SetContent("application/json", *content);
  return request;
}

HttpRequest::HttpRequest(platform::HttpClient& client, HttpRequestMethod method, std::string uri,
                         TokenSource token)
    : _client(client),
      _id(Guid::Random().ToString()),
      _method(method),
      _uri(std::move(uri)),
      _token(std::move(token)) {
  // The id is made once for the object, so repeated sends carry the same one.
  SetHeader("X-Request-Id", _id);
}

HttpRequest::~HttpRequest() { Dispose(); }

void HttpRequest::SetHeader(std::string_view name, std::string_view value) {
  // An empty value therefore can't clear a header: SetAuthToken("") keeps the token set before.
  if (value.empty()) return;
  _headers.Set(name, value);
}

void HttpRequest::SetContent(std::string_view contentType, std::string_view content) {
  SetHeader("Content-Type", contentType);
  _data = platform::ToBytes(content);
}

std::shared_ptr<IHttpRequestResult> HttpRequest::Send() {
  // The earlier exchange must end before `_request` is replaced, since afterwards nothing here
  // could abort it.
  Dispose();
  platform::HttpRequest request;
  request.method = PlatformMethod(_method);
  request.url = _uri;
  if (_data && !_data->empty()) request.body = *_data;
  if (_token) {
    // The source is asked at each send, so a token that changed since the last send is picked up
    // without rebuilding the request.
    if (std::optional<std::string> token = _token()) SetHeader(DeviceTokenHeader, *token);
  }
  for (const auto& line : _headers.Lines()) {
    // Headers() gives out the map itself, so an empty value can get in without passing SetHeader;
    // such a line is logged and left out.
    if (line.value.empty()) {
      Log::Error("Null header: " + line.name);
      continue;
    }
    request.headers.Add(line.name, line.value);
  }
  // The tokens never follow a redirect to another host.
  request.redirects = platform::RedirectPolicy::SameOrigin;
  for (std::string_view name : {AppTokenHeader, UserHeader, DeviceTokenHeader}) {
    request.secretHeaders.emplace_back(name);
  }
  // The transfer is shared with the result below, which keeps it readable after this object lets
  // go.
  _request = _client.Send(std::move(request));
  return std::make_shared<HttpRequestResult>(_request);
}

void HttpRequest::Dispose() {
  // A finished transfer is not aborted, and the reset drops only this object's share, so results
  // already handed out keep their data.
  if (_request && !_request->IsDone()) _request->Abort();
  _request.reset();
}

std::string HttpRequest::ToString(bool verbose) const {
  // There is a transfer only between Send and Dispose; outside that time this text is the whole
  // answer, even with `verbose`.
  if (!_request) return "Request is null";
  std::string text = std::string(MethodName(_method)) + " request " + _id + " to '" + _uri + "'";
  if (!verbose) return text;
  // Prints the headers of the request as sent, not `_headers`, which may have been changed since.
  text += "\n  Headers:\n" + HeaderLines(_request->Request().headers);
  const platform::Bytes& body = _request->Request().body;
  text += body.empty() ? std::string("  No upload data")
                       : "  Upload Content:\n<" + std::to_string(body.size()) + " bytes of raw data>";
  return text;
}

HttpRequestResult::HttpRequestResult(std::shared_ptr<platform::HttpTransfer> request)
    : _request(std::move(request)) {}

std::string HttpRequestResult::Id() const {
  if (!_request) return {};
  // Read from the header the HttpRequest constructor set, so it matches the id of the request that
  // was sent.
  return std::string(_request->Request().headers.GetOr("X-Request-Id", ""));
}

bool HttpRequestResult::IsDone() const { return _request && _request->IsDone(); }

bool HttpRequestResult::IsError() const {
  if (!IsDone()) return false;
  const platform::HttpResult& result = _request->Result();
  switch (result.kind) {
    case platform::HttpResultKind::ConnectionError:
    case platform::HttpResultKind::Aborted:
    case platform::HttpResultKind::DataProcessingError:
      return true;
    case platform::HttpResultKind::ProtocolError:
      // With a real status such as 404 this is false, and Error() goes on to read the reply's
      // body.
      return result.status == 0;  // a refused redirect: no answer to read
    default:
      return false;
  }
}

int HttpRequestResult::StatusCode() const { return IsDone() ? _request->Result().status : 0; }

const platform::Bytes& HttpRequestResult::Data() const {
  return IsDone() ? _request->Result().body : NoBytes();
}

const platform::HttpHeaders& HttpRequestResult::Headers() const {
  return IsDone() ? _request->Result().headers : NoHeaders();
}

const std::optional<std::string>& HttpRequestResult::Error() {
  // The text is worked out once and kept. Before the transfer is done nothing is stored, so a
  // later call can still find it.
  if (_error || !IsDone()) return _error;
  const platform::HttpResult& result = _request->Result();
  if (IsError()) {
    _error = result.error.empty() ? std::string("Connection failed") : result.error;
  } else if (http_status::IsError(result.status)) {
    // For a 404, {"error": {"message": "No user"}} gives "No user", an error block without a
    // message gives no text, and a body that is not JSON gives "NotFound".
    if (std::optional<Json> block = ErrorBlock(result.body)) {
      _error = TextMember(*block, "message");
    } else {
      _error = StatusCodeName(result.status);
    }
  } else {
    // A success has a text too: 200 gives "OK", so a value here does not by itself mean failure.
    _error = StatusCodeName(result.status);
  }
  return _error;
}

const std::optional<std::string>& HttpRequestResult::Reason() {
  if (_reason || !IsDone()) return _reason;
  // A transport failure carries no body worth reading.
  if (IsError()) return _reason;
  // The status is not looked at, so a 200 reply with an error block gives its reason too. When
  // none is found nothing is stored, and the next call parses the body again.
  if (std::optional<Json> block = ErrorBlock(_request->Result().body)) _reason = TextMember(*block, "reason");
  return _reason;
}

std::string HttpRequestResult::ToString(bool verbose) {
  std::string text =
      "Response " + Id() + ": " + std::to_string(StatusCode()) + " (" + Error().value_or("") + ")";
  if (!verbose || !_request) return text;
  text += "\n" + _request->Request().url + "\n  Headers:\n" + HeaderLines(Headers());
  if (!Data().empty()) text += "  Content:\n<" + std::to_string(Data().size()) + " bytes of raw data>";
  return text;
}

}  // namespace ostrel
