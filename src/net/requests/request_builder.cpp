/*
 * Turns a task's description into an HTTP request, and a finished exchange into either success or
 * a NetworkingException. BuildRequest settles the address first, then the headers, then the body,
 * because the tokens depend on the address's origin and the compression on the final headers. On
 * the way back AnswerError sorts transport failures from server answers and has ParseServerError
 * read the latter through ReadResponse. ServerRefusal later works on that exception and recognises
 * the fixed texts and status names that ParseServerError produced, so the two must change
 * together. The functions keep no state between calls.
 */
#include "net/requests/request_builder.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "generic/debug/errors.h"
#include "net/requests/headers.h"
#include "net/requests/request_compression.h"
#include "platform/storage/gzip.h"

namespace orvik::net {
namespace {

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// Ignores case, so "Text/HTML; charset=utf-8" matches the prefix "text/html" and the parameters
// after it do not matter.
bool StartsWith(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

// Scheme, host and port of an absolute address, lower-cased, or empty.
std::string Origin(std::string_view url) {
  std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  // The search starts behind "://" so that its own slashes do not end the origin; with no path,
  // end is npos and the whole address is kept.
  std::size_t end = url.find_first_of("/?#", scheme + 3);
  std::string origin(url.substr(0, end));
  for (char& c : origin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return origin;
}

// A string goes in without JSON quotes, null becomes empty text and other values keep their JSON
// form, so the number 5 gives "5".
std::string ValueText(const generic::Json& value) {
  if (const std::string* text = value.IfString()) return *text;
  if (value.IsNull()) return {};
  return generic::WriteJson(value);
}

// The standard name of a status, as one Pascal-case word, or "HttpStatusCode-N".
std::string StatusName(int status) {
  // ServerRefusal calls this too, to recognise a name that ParseServerError returned for want of a
  // message. A status outside the list, such as 418, gives "HttpStatusCode-418".
  switch (status) {
    case 400:
      return "BadRequest";
    case 401:
      return "Unauthorized";
    case 402:
      return "PaymentRequired";
    case 403:
      return "Forbidden";
    case 404:
      return "NotFound";
    case 405:
      return "MethodNotAllowed";
    case 406:
      return "NotAcceptable";
    case 408:
      return "RequestTimeout";
    case 409:
      return "Conflict";
    case 410:
      return "Gone";
    case 413:
      return "RequestEntityTooLarge";
    case 415:
      return "UnsupportedMediaType";
    case 422:
      return "UnprocessableEntity";
    case 429:
      return "TooManyRequests";
    case 500:
      return "InternalServerError";
    case 501:
      return "NotImplemented";
    case 502:
      return "BadGateway";
    case 503:
      return "ServiceUnavailable";
    case 504:
      return "GatewayTimeout";
    default:
      return "HttpStatusCode-" + std::to_string(status);
  }
}

bool ValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    // The top bits tell how many bytes follow: 0xE2 >> 4 is 14, hence 2. The value 4 marks a byte
    // that cannot lead a sequence, such as 0x80.
    std::size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 4;
    // This comes before the loop so that text[i + k] stays in range: the bytes E2 82 alone have i
    // + extra = 2 and size 2, and are refused.
    if (extra == 4 || (extra != 0 && i + extra >= text.size())) return false;
    for (std::size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
    i += extra + 1;
  }
  return true;
}

// Lower-cased with every space removed, as failure texts are compared.
std::string Squeezed(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The path of an absolute address, without its query or fragment.
std::string_view AddressPath(std::string_view url) {
  std::size_t scheme = url.find("://");
  std::size_t start = scheme == std::string_view::npos ? 0 : url.find('/', scheme + 3);
  if (start == std::string_view::npos) return "/";
  std::string_view path = url.substr(start);
  return path.substr(0, path.find_first_of("?#"));
}

// The first characters of a text, never cutting a UTF-8 sequence.
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; i < text.size() && n < count; ++n) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) >> 6) == 2) ++i;
  }
  return text.substr(0, i);
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Walks the pattern and the ids side by side: "/a/{}/b/{}" with "x y" and "7" gives
// "/a/x%20y/b/7". The number of ids must match the number of "{}" exactly, or ArgumentError is
// thrown.
std::string RequestPath(std::string_view pattern, std::initializer_list<std::string_view> ids) {
  std::string path;
  auto id = ids.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      if (id == ids.end()) throw generic::ArgumentError("ids", "Too few ids for the path.");
      // Percent-encoding turns a slash in an id into %2F but leaves dots as they are, so these ids
      // have to be refused here.
      if (id->empty() || *id == "." || *id == "..")
        throw generic::ArgumentError("ids", "An id may not be empty, \".\" or \"..\".");
      path += PercentEncode(*id++);
      ++i;
    } else {
      path += pattern[i];
    }
  }
  if (id != ids.end()) throw generic::ArgumentError("ids", "Too many ids for the path.");
  return path;
}

std::string ParamsToQueryString(const std::vector<std::string>& items) {
  if (items.empty()) return {};
  std::string query = "?";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) query += '&';
    const std::string& item = items[i];
    // Looking from index 1 means a leading "=" is no separator: "=x" is encoded whole as "%3Dx".
    // Otherwise the part up to the first "=" is copied unencoded, so "b=x=y" becomes "b=x%3Dy".
    std::size_t eq = item.size() > 1 ? item.find('=', 1) : std::string::npos;
    if (eq != std::string::npos)
      query += item.substr(0, eq + 1) + PercentEncode(std::string_view(item).substr(eq + 1));
    else
      query += PercentEncode(item);
  }
  return query;
}

std::vector<std::string> QueryItems(const generic::Json& params) {
  std::vector<std::string> items;
  if (const auto* object = params.IfObject())
    for (const auto& [key, value] : *object) items.push_back(key + "=" + ValueText(value));
  return items;
}

// 11 becomes 8 while 10 stays 10, and the 4 seconds of an immediate flush are kept whole.
int ClientTimeoutSeconds(int timeout) { return timeout > 10 ? timeout - 3 : timeout; }

std::string RequestAddress(const NetworkingParams& params, std::string_view shortUrl) {
  if (StartsWith(shortUrl, "http")) return std::string(shortUrl);
  std::string path(shortUrl);
  if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
  return params.BackendUrl.value_or("") + "/api" + path;
}

std::optional<platform::HttpRequest> BuildRequest(const NetworkingParams& params, const RequestSpec& spec,
                                                  const Credentials& credentials, bool immediate,
                                                  std::string_view cid, bool writeBody) {
  platform::HttpRequest request;
  switch (spec.Method) {
    case HttpMethod::GET:
      request.method = platform::HttpMethod::Get;
      break;
    case HttpMethod::POST:
      request.method = platform::HttpMethod::Post;
      break;
    case HttpMethod::PUT:
      request.method = platform::HttpMethod::Put;
      break;
    case HttpMethod::DELETE:
      request.method = platform::HttpMethod::Delete;
      break;
    default:
      return std::nullopt;
  }
  request.url = RequestAddress(params, spec.ShortUrl);
  // Without a BackendUrl a short path yields just "/api/time", which has no origin, so no request
  // is built and RequestStep fails the task.
  if (Origin(request.url).empty()) return std::nullopt;

  // A GET carries its data in the address. A ready body counts as one item, so only its first "="
  // can remain a separator and the rest is encoded.
  if (spec.Method == HttpMethod::GET)
    request.url +=
        spec.Body ? ParamsToQueryString({*spec.Body}) : ParamsToQueryString(QueryItems(spec.Params));

  int timeout = GetTimeout(immediate);
  request.timeout = std::chrono::seconds(ClientTimeoutSeconds(timeout));
  // Tokens must never follow a redirect to another host.
  request.redirects = platform::RedirectPolicy::SameOrigin;
  request.maxResponseBytes = MaxAnswerBytes;
  request.secretHeaders = {headers::AuthToken, headers::DeviceToken, headers::SessionId};

  auto& h = request.headers;
  h.Set(headers::Version, params.BuildVersion.value_or(""));
  h.Set(headers::Platform, NetworkingParams::PlatformValue);
  h.Set(headers::RequestCId, cid);
  h.Set(headers::Accept, spec.IsBinary ? "application/octet-stream" : "application/json");
  h.Set(headers::ContentEncoding, "gzip");
  h.Set(headers::ContentType, "gzip/json");
  // These may replace the headers set above, such as Content-Encoding, which decides below whether
  // the body is zipped. Whatever is set after this line wins over a custom header of the same
  // name.
  for (const CustomHeader& custom : spec.Headers) h.Set(custom.Header, custom.Value);

  // The player's tokens go only to the game server itself, never to an absolute address elsewhere.
  bool ownServer = params.BackendUrl && Origin(request.url) == Origin(*params.BackendUrl);
  if (!spec.IgnoreAuthentication && ownServer) {
    h.Set(headers::AuthToken, IsBlank(credentials.AuthToken) ? "UNKNOWN" : credentials.AuthToken);
    h.Set(headers::DeviceToken, IsBlank(credentials.DeviceToken) ? "UNKNOWN" : credentials.DeviceToken);
    h.Set(headers::SessionId, params.SessionId);
  }
  h.Set(headers::TaskId, std::to_string(spec.RequestNumber));

  if (writeBody) {
    std::string body = GetParams(spec);
    if (!IsBlank(body))
      request.body = IsRequestCompressed(request) ? CompressTextGZip(body) : platform::ToBytes(body);
  }
  return request;
}

std::string GetParams(const RequestSpec& spec) {
  if (spec.Method == HttpMethod::GET) return {};
  // A ready body wins over Params, even when it is empty. An empty parameter object sends no body
  // rather than "{}".
  if (spec.Body) return *spec.Body;
  if (const auto* object = spec.Params.IfObject(); object && !object->empty())
    return generic::WriteJson(spec.Params);
  return {};
}

bool IsRequestCompressed(const platform::HttpRequest& request) {
  return request.headers.GetOr(headers::ContentEncoding, "").find("gzip") != std::string_view::npos;
}

generic::Steps WriteParamsRoutine(platform::HttpRequest* request, std::string text) {
  if (request->method == platform::HttpMethod::Get || IsBlank(text)) co_return;
  if (IsRequestCompressed(*request)) {
    co_yield CompressTextGZip(std::move(text), &request->body);
  } else {
    request->body = platform::ToBytes(text);
    co_yield generic::NextFrame();
  }
}

std::optional<platform::Bytes> ReadResponse(const platform::HttpResult& result) {
  if (result.body.empty()) return std::nullopt;
  // Bodies without the gzip mark are returned as they came, whatever their headers say; the length
  // test spares LooksGzipped a body shorter than three bytes.
  if (result.body.size() >= 3 && platform::LooksGzipped(result.body)) {
    return DecompressGZip(result.body, MaxAnswerBytes);
  }
  return result.body;
}

// Tries the readings from the outside in: bytes, content type, encoding, JSON, then the "error"
// member. A step that cannot go on returns a fixed text or the body itself.
// {"error":{"message":"Full"}} gives "Full", and the same with an object as message gives
// "json_data" with that object in data.
std::string ParseServerError(const platform::HttpResult& result, std::optional<generic::Json>& data) {
  data.reset();
  auto bytes = ReadResponse(result);
  if (!bytes) return "Null response";
  auto contentType = result.headers.Get("content-type");
  if (!contentType) return "Null content type";
  if (StartsWith(*contentType, "text/html") || StartsWith(*contentType, "text/plain"))
    return "Text content type";
  std::string text(platform::AsText(*bytes));
  if (!ValidUtf8(text)) return "Non UTF8";
  // Reached by a gzip stream that unpacks to nothing, since a body of no bytes has ended above.
  if (text.empty()) return "Empty string";
  generic::Json json;
  try {
    json = generic::ParseJson(text);
  } catch (const generic::JsonError&) {
    return text;
  }
  if (!json.IsObject()) return text;
  const generic::Json* error = json.Find("error");
  if (!error) {
    // Without an "error" member the whole object goes to data, while the returned text stays the
    // raw body.
    data = std::move(json);
    return text;
  }
  if (const std::string* message = error->IfString()) return *message;
  if (!error->IsObject()) return text;
  const generic::Json* message = error->Find("message");
  // An error object without a message gives only the status name, so {"error":{}} under 409 reads
  // "Conflict".
  if (!message) return StatusName(result.status);
  if (const std::string* textMessage = message->IfString()) return *textMessage;
  if (message->IsObject()) {
    data = *message;
    return "json_data";
  }
  return text;
}

std::optional<std::string> ServerRefusal(const NetworkingException& failure) {
  if (failure.StatusCode < 400 || failure.StatusCode >= 500) return std::nullopt;
  // Data is set when the reader returned the raw body or "json_data", neither of which is a
  // sentence of the server's.
  if (!failure.ServerErrorMessage || failure.ServerErrorData) return std::nullopt;
  const std::string& message = *failure.ServerErrorMessage;
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  const auto first = std::find_if_not(message.begin(), message.end(), blank);
  // A first visible "{" or "[" marks a raw JSON body. The test skips leading blanks, but the
  // message is returned with them.
  if (first == message.end() || *first == '{' || *first == '[') return std::nullopt;
  // Must match the literals in ParseServerError letter for letter; one that differs would be
  // passed on as the server's own words.
  static constexpr std::string_view fixedTexts[] = {"Null response", "Null content type", "Text content type",
                                                    "Non UTF8",      "Empty string",      "json_data"};
  if (std::ranges::find(fixedTexts, std::string_view(message)) != std::end(fixedTexts)) return std::nullopt;
  if (message == StatusName(failure.StatusCode)) return std::nullopt;
  return message;
}

std::string RequestData(std::string_view address, HttpMethod method, int timeoutSeconds,
                        const platform::HttpResult& result) {
  // A negative time-out counts as 0, and 3661 seconds print as 01:01:01.
  int timeout = std::max(timeoutSeconds, 0);
  std::string text =
      fmt::format("url: {}\nmeth: {}\nstate: {}\ntmtt: {:02}:{:02}:{:02}\nmils: {}", AddressPath(address),
                  model::Serialize(method), platform::HttpResultKindName(result.kind), timeout / 3600,
                  timeout / 60 % 60, timeout % 60, result.elapsed.count());
  if (result.status != 0) {
    std::string_view head = FirstCharacters(result.BodyText(), 16);
    text += fmt::format("\nrespc: {}\ndnbs: {}\ndht16: {}", result.status, result.body.size(),
                        head.empty() ? std::string_view("n-a") : head);
  }
  return text;
}

std::optional<NetworkingException> AnswerError(const NetworkingParams& params, HttpMethod method,
                                               std::string_view address, const platform::HttpResult& result,
                                               int timeoutSeconds) {
  using Kind = platform::HttpResultKind;
  std::string url = params.MaskSession(std::string(address));
  // A protocol error with a status is an answer from the server and is read further down; without
  // a status it counts as a transport failure.
  bool transportFailure = result.kind == Kind::ConnectionError || result.kind == Kind::Aborted ||
                          result.kind == Kind::DataProcessingError || result.kind == Kind::InProgress ||
                          (result.kind == Kind::ProtocolError && result.status == 0);
  if (transportFailure) {
    // GoesOnFrom lists 444 among the statuses the game does not go on from, and 0 falls outside
    // its range of 400 to 599, so neither counts as a refusal.
    int status = result.kind == Kind::Aborted ? 444 : 0;
    std::string message = result.kind == Kind::Aborted ? "Connection aborted by client" : result.error;
    if (message.empty())
      message = fmt::format("Empty error. State={0}, ResponceCode={1}",
                            platform::HttpResultKindName(result.kind), status != 0 ? status : result.status);
    if (Squeezed(message) == "unknownerror") message = RequestData(address, method, timeoutSeconds, result);
    return NetworkingException(params.MaskSession(message), method, url, status);
  }
  std::string_view contentType = result.headers.GetOr("content-type", "");
  // A 200 with an HTML page, or with no content type, falls through and becomes an error just as a
  // 500 does; 202 does so with any content type.
  if (result.status < 400 && result.status != 202) {
    if (result.status == 204) return std::nullopt;
    if (StartsWith(contentType, "application/json") || StartsWith(contentType, "text/plain"))
      return std::nullopt;
  }
  NetworkingException error("Request failed with server error message:", method, url, result.status);
  std::optional<generic::Json> data;
  error.ServerErrorMessage = params.MaskSession(ParseServerError(result, data));
  error.ServerErrorData = std::move(data);
  return error;
}

}  // namespace orvik::net
