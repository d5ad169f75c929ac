#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/http/http_message.h"

namespace orvik::platform {
class HttpClient;
class HttpTransfer;
}  // namespace orvik::platform

namespace ostrel {

class IDeviceInfo;

enum class HttpRequestMethod : std::uint8_t { Get = 0, Post = 1, Delete = 2, Patch = 3, Put = 4 };
std::string_view MethodName(HttpRequestMethod method);
orvik::platform::HttpMethod PlatformMethod(HttpRequestMethod method);

// Name and value pairs in the order given; a name may repeat ("ids[]").
using QueryParameters = std::vector<std::pair<std::string, std::string>>;

// One send of a backend request, watched until it is done.
class IHttpRequestResult {
 public:
  virtual ~IHttpRequestResult() = default;
  virtual bool IsDone() const = 0;
  // The exchange never got an answer (address, connection, time-out, abort); an error status is not
  // an error here.
  virtual bool IsError() const = 0;
  virtual int StatusCode() const = 0;
  virtual const orvik::platform::Bytes& Data() const = 0;
  // The transport's error text, the backend's message for an error status, or the status's name.
  virtual const std::optional<std::string>& Error() = 0;
  // The backend's machine-readable reason, when its error block has one.
  virtual const std::optional<std::string>& Reason() = 0;
  virtual const orvik::platform::HttpHeaders& Headers() const = 0;
  virtual std::string ToString(bool verbose) = 0;
};

// A backend request with the SDK's headers; it may be sent any number of times.
class IHttpRequest {
 public:
  virtual ~IHttpRequest() = default;
  virtual const std::string& Id() const = 0;
  virtual const std::string& Url() const = 0;
  virtual HttpRequestMethod Method() const = 0;
  virtual orvik::platform::HttpHeaders& Headers() = 0;
  // An empty value leaves the headers as they are.
  virtual void SetHeader(std::string_view name, std::string_view value) = 0;
  // Starts a new exchange, replacing the one of any earlier send.
  virtual std::shared_ptr<IHttpRequestResult> Send() = 0;
  virtual void SetAuthToken(std::string_view authToken) = 0;
  // Method, id and address; with `verbose` the headers and the body's size. Token values never show.
  virtual std::string ToString(bool verbose) const = 0;
  // Ends the exchange in flight, if any.
  virtual void Dispose() = 0;
};

// The request over the game's HTTP client.
class HttpRequest final : public IHttpRequest {
 public:
  using TokenSource = std::function<std::optional<std::string>()>;

  static constexpr std::string_view AppTokenHeader = "X-APP-TOKEN";
  static constexpr std::string_view UserHeader = "X-AUTH-TOKEN";
  static constexpr std::string_view DeviceTokenHeader = "X-DEVICE-TOKEN";
  static constexpr std::string_view DeviceInfoHeader = "X-DEVICE-INFO";

  // The request with the standard headers: its id, "Accept", the application token, the device's
  // description, then `headers` and, with `content`, a JSON body. `deviceToken` is read at each send.
  static std::shared_ptr<HttpRequest> CreateRequest(orvik::platform::HttpClient& client,
                                                    const std::string& uri, HttpRequestMethod method,
                                                    std::string_view apiToken, TokenSource deviceToken,
                                                    IDeviceInfo& deviceInfo,
                                                    const QueryParameters& parameters = {},
                                                    const QueryParameters& headers = {},
                                                    std::optional<std::string> content = std::nullopt);

  HttpRequest(orvik::platform::HttpClient& client, HttpRequestMethod method, std::string uri,
              TokenSource token);
  ~HttpRequest() override;

  const std::string& Id() const override { return _id; }
  const std::string& Url() const override { return _uri; }
  HttpRequestMethod Method() const override { return _method; }
  orvik::platform::HttpHeaders& Headers() override { return _headers; }
  void SetHeader(std::string_view name, std::string_view value) override;
  void SetContent(std::string_view contentType, std::string_view content);
  void SetAuthToken(std::string_view authToken) override { SetHeader(UserHeader, authToken); }
  std::shared_ptr<IHttpRequestResult> Send() override;
  std::string ToString(bool verbose) const override;
  const std::optional<orvik::platform::Bytes>& Data() const { return _data; }
  void Dispose() override;

 private:
  orvik::platform::HttpClient& _client;
  std::string _id;
  HttpRequestMethod _method;
  std::string _uri;
  std::optional<orvik::platform::Bytes> _data;
  std::shared_ptr<orvik::platform::HttpTransfer> _request;
  orvik::platform::HttpHeaders _headers;
  TokenSource _token;
};

// The outcome of one send, read from the exchange it watches.
class HttpRequestResult final : public IHttpRequestResult {
 public:
  explicit HttpRequestResult(std::shared_ptr<orvik::platform::HttpTransfer> request);

  std::string Id() const;
  bool IsDone() const override;
  bool IsError() const override;
  int StatusCode() const override;
  const orvik::platform::Bytes& Data() const override;
  const std::optional<std::string>& Error() override;
  const std::optional<std::string>& Reason() override;
  const orvik::platform::HttpHeaders& Headers() const override;
  std::string ToString(bool verbose) override;

 private:
  std::shared_ptr<orvik::platform::HttpTransfer> _request;
  std::optional<std::string> _error;
  std::optional<std::string> _reason;
};

// The name of a status code ("OK", "NotFound"), or its number when it has none.
std::string StatusCodeName(int code);

}  // namespace ostrel
