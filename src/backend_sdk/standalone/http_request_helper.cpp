#include "backend_sdk/standalone/http_request_helper.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <semaphore>

#include "backend_sdk/core/http_codes.h"
#include "backend_sdk/core/url_helper.h"
#include "backend_sdk/standalone/account.h"
#include "backend_sdk/standalone/account_manager.h"
#include "backend_sdk/standalone/config.h"
#include "backend_sdk/standalone/credentials.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "generic/routines/instructions.h"
#include "generic/time/clock.h"
#include "platform/http/http_client.h"
#include "platform/storage/atomic_file.h"

namespace ostrel {

using orvik::generic::Json;
using orvik::generic::NextFrame;
using orvik::generic::Steps;
namespace platform = orvik::platform;

namespace {

// The most that one frame adds to a request's wait for its reply.
constexpr std::chrono::milliseconds kLongestFrameWait{1000};

constexpr const char* kSecretHeaders[] = {"X-APP-TOKEN", "X-AUTH-TOKEN", "X-DEVICE-TOKEN", "Authorization"};

bool IsSecretKey(std::string_view key) {
  std::string lower(key);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // A purchase's store record and signature are as private as a token.
  return lower.find("token") != std::string::npos || lower.find("pass") != std::string::npos ||
         lower.find("ticket") != std::string::npos || lower.find("secret") != std::string::npos ||
         lower.find("signature") != std::string::npos || lower.find("raw_data") != std::string::npos ||
         lower.find("receipt") != std::string::npos;
}

void Redact(Json& value) {
  if (auto* object = value.IfObject()) {
    for (auto& [key, member] : *object) {
      if (IsSecretKey(key) && !member.IsNull()) {
        member = Json("***");
      } else {
        Redact(member);
      }
    }
  } else if (auto* array = value.IfArray()) {
    for (auto& item : *array) Redact(item);
  }
}

// The scheme, host and port of an address, lower-cased, with the default port filled in.
std::string OriginOf(const std::string& url) {
  std::size_t scheme = url.find("://");
  if (scheme == std::string::npos) return {};
  std::string lower = url;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  std::size_t end = lower.find_first_of("/?#", scheme + 3);
  std::string origin = lower.substr(0, end);
  std::string authority = origin.substr(scheme + 3);
  if (authority.find('@') != std::string::npos) return {};
  if (authority.find(':') == std::string::npos) {
    origin += lower.compare(0, scheme, "https") == 0 ? ":443" : ":80";
  }
  return origin;
}

std::counting_semaphore<HttpRequestHelper::ReqLimit>& RequestLimit() {
  static std::counting_semaphore<HttpRequestHelper::ReqLimit> limit(HttpRequestHelper::ReqLimit);
  return limit;
}

std::atomic<int>& InFlight() {
  static std::atomic<int> count{0};
  return count;
}

orvik::generic::DateTime Now() {
  static const orvik::generic::SystemClock clock;
  return clock.UtcNow();
}

// The request of the blocking path with the standard headers; the SDK's tokens go only to the
// backend's own origin, never to a file host elsewhere.
platform::HttpRequest BlockingRequest(const std::string& url, HttpRequestMethod method,
                                      const QueryParameters& headers,
                                      const std::optional<std::string>& body) {
  SdkStub& sdk = SdkStub::Instance();
  platform::HttpRequest request;
  request.method = PlatformMethod(method);
  request.url = url;
  request.timeout = std::chrono::milliseconds(static_cast<std::int64_t>(sdk.Timeout() * 1000.0f));
  request.headers.Set("Accept", "application/json");
  request.headers.Set("X-Request-Id", Guid::Random().ToString());
  bool ownOrigin = !OriginOf(url).empty() && OriginOf(url) == OriginOf(Config::MainUrl());
  if (ownOrigin) {
    request.headers.Set("X-APP-TOKEN", sdk.ApiToken());
    if (auto token = sdk.DeviceTokenText()) request.headers.Set("X-DEVICE-TOKEN", *token);
  }
  request.headers.Set("X-DEVICE-INFO", HttpRequestHelper::DeviceInfoText());
  const std::string& language = sdk.GetDeviceInfo().Language();
  if (!language.empty()) request.headers.Set("Accept-Language", language);
  for (const auto& [name, value] : headers) request.headers.Set(name, value);
  if (body) {
    request.headers.Set("Content-Type", "application/json");
    request.body = platform::ToBytes(*body);
  }
  for (const char* name : kSecretHeaders) request.secretHeaders.emplace_back(name);
  return request;
}

// Sends on the calling thread while holding one of the process's permits.
platform::HttpResult SendBlocking(platform::HttpRequest request, HttpRequestHelper::Timings& timings) {
  timings.mainRequestTime = Now();
  timings.connections = InFlight().load();
  timings.contentStream = timings.contentWrite = timings.contentTime = timings.mainRequestTime;
  RequestLimit().acquire();
  ++InFlight();
  platform::HttpResult result;
  try {
    result = platform::HttpClient::SendBlocking(std::move(request));
  } catch (...) {
    --InFlight();
    RequestLimit().release();
    throw;
  }
  --InFlight();
  RequestLimit().release();
  timings.getResponseTime = Now();
  if (result.status == 0) {
    Log::Error("[HttpRequestHelper] WebException while getting response. " + timings.ToString() + " " +
               result.error + ".");
    throw HttpRequestException(result.error.empty() ? std::string("Connection failed") : result.error);
  }
  return result;
}

void Fail(const IHttpRequest& request, const HttpRequestHelper::CompletionHandler& callback,
          std::string error, std::optional<std::string> reason = {}, std::optional<int> status = {},
          platform::HttpHeaders headers = {}) {
  Log::Error("Request " + request.Id() + " to '" + request.Url() + "': failed: " + error);
  callback(
      HttpResponse::Failed(request.Id(), std::move(error), std::move(reason), status, std::move(headers)));
}

enum class SendOutcome { Delivered, AuthFailed };

// Sends one attempt and polls it once a frame until it is done or the SDK's time-out has passed.
Steps SendOnce(std::shared_ptr<IHttpRequest> request, std::optional<std::string> authToken, bool mayRetryAuth,
               std::shared_ptr<SendOutcome> outcome, std::shared_ptr<HttpResponse> reply) {
  if (authToken) request->SetAuthToken(*authToken);
  std::shared_ptr<IHttpRequestResult> result = request->Send();
  if (Log::CheckThreshold(LogLevel::Debug))
    Log::Debug(request->ToString(Log::CheckThreshold(LogLevel::Verbose)));
  SdkStub& sdk = SdkStub::Instance();
  auto limit = std::chrono::milliseconds(static_cast<std::int64_t>(sdk.Timeout() * 1000.0f));
  *outcome = SendOutcome::Delivered;
  // Transfers move on once a frame, so a frame that stalls (loading on a busy machine) holds the
  // exchange still however quickly the server answers. Such a frame counts toward the time-out for at
  // most kLongestFrameWait: the time-out is the server's time to answer, not the game's.
  auto waited = std::chrono::steady_clock::duration::zero();
  auto last = std::chrono::steady_clock::now();
  while (!result->IsDone()) {
    auto now = std::chrono::steady_clock::now();
    waited += std::min<std::chrono::steady_clock::duration>(now - last, kLongestFrameWait);
    last = now;
    if (waited >= limit) {
      request->Dispose();
      reply->success = false;
      reply->error = "Request Timed Out";
      co_return;
    }
    co_yield NextFrame();
  }
  if (result->IsError()) {
    reply->success = false;
    reply->error = result->Error().value_or("Connection failed");
    co_return;
  }
  if (Log::CheckThreshold(LogLevel::Debug))
    Log::Debug(result->ToString(Log::CheckThreshold(LogLevel::Verbose)));
  int status = result->StatusCode();
  reply->statusCode = status;
  reply->headers = result->Headers();
  if (http_status::IsError(status)) {
    std::string error = result->Error().value_or("");
    std::optional<std::string> reason = result->Reason();
    if (mayRetryAuth) {
      std::string lower = error;
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](unsigned char c) { return std::tolower(c); });
      if (status == 401 || (status == 403 && lower.find("invalid device token") != std::string::npos)) {
        reply->error = error;
        *outcome = SendOutcome::AuthFailed;
        co_return;
      }
    }
    reply->success = false;
    reply->error = HttpRequestHelper::FormatBackendError(error, reason, status);
    reply->reason = reason;
    co_return;
  }
  reply->success = true;
  reply->data = result->Data();
}

void Deliver(IHttpRequest& request, const HttpRequestHelper::CompletionHandler& callback,
             HttpResponse& reply) {
  request.Dispose();
  if (!reply.success) {
    Fail(request, callback, reply.error, reply.reason, reply.statusCode, reply.headers);
    return;
  }
  callback(HttpResponse::Successful(request.Id(), std::move(reply.data), reply.statusCode,
                                    std::move(reply.headers)));
}

}  // namespace

std::string HttpStatus::ToString() const { return HttpRequestHelper::StatusName(code) + ":" + description; }

std::string HttpRequestHelper::DeviceInfoText() { return SdkStub::Instance().GetDeviceInfo().HeaderText(); }

std::string UrlEscape(std::string_view text) { return UrlHelper::Escape(text); }

std::string AppendQuery(const std::string& uri, const QueryParameters& parameters) {
  return UrlHelper::AddParametersToUrl(uri, parameters);
}

std::string RedactSecrets(std::string_view jsonText) {
  if (jsonText.empty()) return {};
  try {
    Json value = orvik::generic::ParseJson(jsonText);
    Redact(value);
    return orvik::generic::WriteJson(value);
  } catch (const std::exception&) {
    return "<" + std::to_string(jsonText.size()) + " bytes>";
  }
}

std::optional<std::string> GetDeviceToken() { return SdkStub::Instance().DeviceTokenText(); }

HttpRequestHelper::Request HttpRequestHelper::CreateRequest(const std::string& uri, HttpRequestMethod method,
                                                            const QueryParameters& parameters,
                                                            const QueryParameters& headers,
                                                            std::optional<std::string> content) {
  SdkStub& sdk = SdkStub::Instance();
  std::shared_ptr<HttpRequest> request =
      HttpRequest::CreateRequest(sdk.Client(), uri, method, sdk.ApiToken(), &GetDeviceToken,
                                 sdk.GetDeviceInfo(), parameters, headers, std::move(content));
  request->SetHeader("Accept-Language", sdk.GetDeviceInfo().Language());
  return request;
}

HttpRequestHelper::Request HttpRequestHelper::HttpGet(const std::string& uri,
                                                      const QueryParameters& parameters,
                                                      const QueryParameters& headers) {
  return CreateRequest(uri, HttpRequestMethod::Get, parameters, headers, std::nullopt);
}

HttpRequestHelper::Request HttpRequestHelper::HttpPost(const std::string& uri, const Json& json,
                                                       const QueryParameters& parameters,
                                                       const QueryParameters& headers) {
  return CreateRequest(uri, HttpRequestMethod::Post, parameters, headers, orvik::generic::WriteJson(json));
}

HttpRequestHelper::Request HttpRequestHelper::HttpPatch(const std::string& uri, const Json& json,
                                                        const QueryParameters& parameters,
                                                        const QueryParameters& headers) {
  return CreateRequest(uri, HttpRequestMethod::Patch, parameters, headers, orvik::generic::WriteJson(json));
}

HttpRequestHelper::Request HttpRequestHelper::HttpPut(const std::string& uri, const Json& json,
                                                      const QueryParameters& parameters,
                                                      const QueryParameters& headers) {
  return CreateRequest(uri, HttpRequestMethod::Put, parameters, headers, orvik::generic::WriteJson(json));
}

HttpRequestHelper::Request HttpRequestHelper::HttpDelete(const std::string& uri,
                                                         const QueryParameters& parameters,
                                                         const QueryParameters& headers) {
  return CreateRequest(uri, HttpRequestMethod::Delete, parameters, headers, std::nullopt);
}

Steps HttpRequestHelper::SendRequest(Request request, std::shared_ptr<Account> account,
                                     CompletionHandler callback) {
  if (!account) {
    Fail(*request, callback, "Account not found");
    co_return;
  }
  int attemptsLeft = 1;
  while (true) {
    SdkStub::Instance().SdkGuard();
    auto token = std::make_shared<std::optional<std::string>>();
    auto error = std::make_shared<std::string>();
    co_yield SdkStub::Instance().GetAccountManager().ObtainAuthToken(
        account, [token, error](std::optional<std::string> t, std::string e) {
          *token = std::move(t);
          *error = std::move(e);
        });
    if (!*token) {
      Fail(*request, callback, *error);
      co_return;
    }
    auto outcome = std::make_shared<SendOutcome>(SendOutcome::Delivered);
    auto reply = std::make_shared<HttpResponse>();
    co_yield SendOnce(request, **token, attemptsLeft > 0, outcome, reply);
    if (*outcome == SendOutcome::AuthFailed) {
      Log::Info("Authentication failed: " + reply->error);
      if (account->AuthToken() == **token) account->ResetAuthToken();
      if (reply->statusCode == 403 && account->Credentials()) account->Credentials()->Invalidate();
      --attemptsLeft;
      continue;
    }
    Deliver(*request, callback, *reply);
    co_return;
  }
}

Steps HttpRequestHelper::SendRequestNoAuth(Request request, CompletionHandler callback) {
  auto outcome = std::make_shared<SendOutcome>(SendOutcome::Delivered);
  auto reply = std::make_shared<HttpResponse>();
  co_yield SendOnce(request, std::nullopt, false, outcome, reply);
  Deliver(*request, callback, *reply);
}

std::string HttpRequestHelper::FormatBackendError(const std::string& error,
                                                  const std::optional<std::string>& reason, int code) {
  return "(XELBackend:" + std::to_string(code) + (reason ? "/" + *reason : std::string()) + ") " + error;
}

std::pair<std::string, std::optional<std::string>> HttpRequestHelper::GetErrorMessage(int code,
                                                                                      std::string_view body) {
  std::string prefix = "(" + std::to_string(code) + ") ";
  try {
    Json json = orvik::generic::ParseJson(body);
    if (const Json* block = json.Find("error")) {
      if (block->IsObject()) {
        const Json& message = (*block)["message"];
        const Json& reason = (*block)["reason"];
        return {prefix + (message.IsString() ? message.AsString() : std::string()),
                reason.IsString() ? std::optional<std::string>(reason.AsString()) : std::nullopt};
      }
      if (block->IsString()) return {prefix + block->AsString(), std::nullopt};
    }
  } catch (const std::exception&) {
  }
  return {prefix + std::string(body), std::nullopt};
}

HttpStatus HttpRequestHelper::SaveResponseToFile(const std::string& uri, const std::string& fileName) {
  Timings timings;
  timings.requestTime = Now();
  platform::HttpRequest request = BlockingRequest(uri, HttpRequestMethod::Get, {}, std::nullopt);
  // Secret headers never follow a redirect to another origin, so any redirect may be followed.
  request.redirects = platform::RedirectPolicy::Any;
  platform::HttpResult result = SendBlocking(std::move(request), timings);
  HttpStatus status{result.status, StatusName(result.status)};
  if (result.status == 200) {
    platform::Status written = platform::WriteFileAtomically(fileName, result.body);
    if (!written) throw HttpRequestException(written.ErrorText());
    Log::Debug("Content from: " + result.finalUrl + "\nSaved to: " + fileName);
  }
  return status;
}

HttpRequestHelper::Response HttpRequestHelper::RequestNoAuth(const std::string& uri, HttpRequestMethod method,
                                                             const QueryParameters& parameters,
                                                             const QueryParameters& headers,
                                                             const Json& json) {
  Response response;
  response.timings.requestTime = Now();
  std::optional<std::string> body;
  if (!json.IsNull()) body = orvik::generic::WriteJson(json);
  std::string url = AppendQuery(uri, parameters);
  platform::HttpRequest request = BlockingRequest(url, method, headers, body);
  if (Log::CheckThreshold(LogLevel::Debug)) {
    Log::Debug(std::string(MethodName(method)) + " request to URL: " + url +
               (body ? "\n  Content: " + RedactSecrets(*body) : std::string("\n !no-content!")));
  }
  platform::HttpResult result = SendBlocking(std::move(request), response.timings);
  response.data = std::string(result.BodyText());
  response.timings.readResponseTime = Now();
  if (Log::CheckThreshold(LogLevel::Verbose)) Log::Verbose("Response:\n" + RedactSecrets(response.data));
  if (result.status >= 400 && result.status <= 599) {
    auto [message, reason] = GetErrorMessage(result.status, response.data);
    throw HttpRequestException(message, result.status, reason);
  }
  response.statusCode = result.status;
  response.headers = result.headers;
  response.timings.responseTime = Now();
  return response;
}

HttpRequestHelper::Response HttpRequestHelper::HttpPostNoAuth(const std::string& url, const Json& json) {
  return RequestNoAuth(url, HttpRequestMethod::Post, {}, {}, json);
}

bool HttpRequestHelper::Timings::TooLong(double timeoutSeconds) const {
  return (responseTime - requestTime).TotalSeconds() * 2.0 > timeoutSeconds;
}

std::string HttpRequestHelper::Timings::ToString() const {
  auto span = [](orvik::generic::DateTime from, orvik::generic::DateTime to) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7f", (to - from).TotalSeconds());
    std::string out = text;
    // Plain decimal form: no trailing zeros, no bare point.
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
    return out;
  };
  return "[main=" + span(requestTime, mainRequestTime) + ", cons=" + std::to_string(connections) + "/" +
         std::to_string(ReqLimit) + ", stream=" + span(mainRequestTime, contentStream) +
         ", write=" + span(contentStream, contentWrite) + ", content=" + span(mainRequestTime, contentTime) +
         ", get=" + span(contentTime, getResponseTime) + ", read=" + span(getResponseTime, readResponseTime) +
         ", fin=" + span(readResponseTime, responseTime) + ", total=" + span(requestTime, responseTime) + "]";
}

}  // namespace ostrel
