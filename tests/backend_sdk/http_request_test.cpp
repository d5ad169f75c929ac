/*
 * Exercises HTTP requests end to end against a server on the loopback, and the JSON response
 * wrappers on hand-made responses. Two tests build requests with Create and hand them to Run,
 * which sends them and pumps the client until the result is done; the server's echo and status
 * routes let a test choose what comes back. Warnings logged on the way gather in the fixture. The
 * last test goes through the SDK's shared stub and a routine runner instead, so it has to restore
 * that shared state itself.
 */
#include "backend_sdk/core/http_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "backend_sdk/core/http_response.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/standalone/device_info.h"
#include "backend_sdk/standalone/http_request_helper.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "generic/routines/routine_executor.h"
#include "platform/http/http_client.h"
#include "platform/support/loopback_server.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;
namespace platform = orvik::platform;

class HttpRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& routes = _server.Routes();
    routes.Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
      std::string seen;
      for (const char* name : {"X-Request-Id", "Accept", "X-APP-TOKEN", "X-DEVICE-TOKEN", "X-DEVICE-INFO",
                               "X-AUTH-TOKEN", "Content-Type"}) {
        // A dash stands for an absent header, which keeps it distinct from one sent with an empty
        // value.
        seen +=
            std::string(name) + "=" + (request.has_header(name) ? request.get_header_value(name) : "-") + ";";
      }
      response.set_content(seen + "q=" + request.get_param_value("q"), "text/plain");
    });
    routes.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.get_header_value("Content-Type") + ":" + request.body, "text/plain");
    });
    // The digits in the path become the status and the body parameter becomes the reply, so
    // /status/404 alone answers with no body set.
    routes.Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
      response.status = std::stoi(request.matches[1]);
      std::string body = request.get_param_value("body");
      if (!body.empty()) response.set_content(body, "application/json");
    });
    _server.Start();
    // The sink holds a pointer to this fixture, so TearDown must replace it before the fixture is
    // destroyed.
    Log::SetSink([this](LogLevel level, const std::string& line) {
      if (level == LogLevel::Warning) _warnings.push_back(line);
    });
  }
  void TearDown() override {
    Log::SetSink({});
    MessageQueue::Instance().Clear();
  }

  std::shared_ptr<HttpRequest> Create(const std::string& path, std::string_view apiToken = "app",
                                      HttpRequest::TokenSource deviceToken = {},
                                      const QueryParameters& query = {},
                                      std::optional<std::string> content = std::nullopt) {
    // Giving content, even an empty text, makes the request a POST.
    HttpRequestMethod method = content ? HttpRequestMethod::Post : HttpRequestMethod::Get;
    return HttpRequest::CreateRequest(_client, _server.Url(path), method, apiToken, std::move(deviceToken),
                                      _device, query, {}, std::move(content));
  }

  std::shared_ptr<IHttpRequestResult> Run(IHttpRequest& request) {
    auto result = request.Send();
    // The exchange moves on while the client is pumped. A wait beyond ten seconds fails the test
    // but still returns the unfinished result.
    EXPECT_TRUE(_client.PumpUntil([&] { return result->IsDone(); }, 10s));
    return result;
  }

  // Members are destroyed in reverse order, so the client goes before the server it talks to.
  orvik::platform::testing::LoopbackServer<> _server;
  platform::HttpClient _client{platform::HttpClientSettings{.logLevel = platform::HttpLogLevel::None}};
  // The four callbacks supply the parts that arrive joined by bars as Pixel|Linux|en|NZ.
  DeviceInfo _device{[] { return "Pixel"; }, [] { return "Linux"; }, [] { return "en"; },
                     [] { return "NZ"; }};
  std::vector<std::string> _warnings;
};

TEST_F(HttpRequestTest, TheStandardHeadersGoOutAndEmptyOnesAreLeftOut) {
  auto request = Create("/echo", "", [] { return std::optional<std::string>(); }, {{"q", "a b&c"}});
  auto first = Run(*request);
  std::string text(platform::AsText(first->Data()));
  EXPECT_NE(text.find("Accept=application/json;"), std::string::npos) << text;
  EXPECT_NE(text.find("X-APP-TOKEN=-;"), std::string::npos) << "an empty application token is not sent";
  EXPECT_NE(text.find("X-DEVICE-TOKEN=-;"), std::string::npos) << "no device token yet";
  EXPECT_NE(text.find("X-DEVICE-INFO=Pixel|Linux|en|NZ;"), std::string::npos) << text;
  EXPECT_NE(text.find("q=a b&c"), std::string::npos) << "the query value is escaped on the way";
  EXPECT_NE(text.find("X-Request-Id=" + request->Id() + ";"), std::string::npos);

  // A second send is a new exchange of the same request, with the token read anew.
  int asked = 0;
  // The source counts its calls, so dev-2 in the second reply shows that a send asks for the token
  // again instead of reusing dev-1.
  auto tokened = Create("/echo", "app",
                        [&asked] { return std::optional<std::string>("dev-" + std::to_string(++asked)); });
  tokened->SetAuthToken("auth-secret");
  Run(*tokened);
  auto again = Run(*tokened);
  text = std::string(platform::AsText(again->Data()));
  EXPECT_NE(text.find("X-Request-Id=" + tokened->Id() + ";"), std::string::npos);
  EXPECT_NE(text.find("X-DEVICE-TOKEN=dev-2;"), std::string::npos) << text;
  EXPECT_NE(text.find("X-AUTH-TOKEN=auth-secret;"), std::string::npos);

  std::string described = tokened->ToString(true);
  // Searching backwards from position 0 can match at the start alone, which makes this a prefix
  // check.
  EXPECT_EQ(described.rfind("GET request " + tokened->Id() + " to '", 0), 0u) << described;
  EXPECT_EQ(described.find("auth-secret"), std::string::npos) << described;
  EXPECT_EQ(described.find("dev-2"), std::string::npos) << described;
  EXPECT_NE(described.find("    X-AUTH-TOKEN: ***\n"), std::string::npos) << described;
  EXPECT_NE(described.find("  No upload data"), std::string::npos);

  // Content makes this a POST, and that route answers with the content type, a colon and the body;
  // the body itself is 7 bytes long.
  auto posted = Create("/echo", "app", {}, {}, std::string(R"({"a":1})"));
  auto reply = Run(*posted);
  EXPECT_EQ(platform::AsText(reply->Data()), R"(application/json:{"a":1})");
  EXPECT_NE(posted->ToString(true).find("<7 bytes of raw data>"), std::string::npos);
}

TEST_F(HttpRequestTest, ErrorAndReasonComeFromTheBackendsErrorBlock) {
  struct Case {
    const char* path;
    std::optional<std::string> error;
    std::optional<std::string> reason;
    bool warns;
  };
  // An error object supplies message and reason separately, and a plain text error counts as the
  // message. Without an error block, a body that reads as JSON falls back to the status name in
  // silence, while an unreadable one does so with a warning. A 404 with no body gives neither
  // text, yet a 200 with none gives OK.
  const Case cases[] = {
      {R"(/status/404?body={"error":{"message":"m","reason":"r"}})", "m", "r", false},
      {R"(/status/404?body={"error":"m"})", "m", std::nullopt, false},
      {R"(/status/404?body={"error":{"reason":"r"}})", std::nullopt, "r", false},
      {"/status/404?body=not%20json", "NotFound", std::nullopt, true},
      {"/status/404", std::nullopt, std::nullopt, false},
      {R"(/status/500?body={"other":1})", "InternalServerError", std::nullopt, false},
      {"/status/200", "OK", std::nullopt, false},
  };
  for (const Case& c : cases) {
    // Warnings from the case before would otherwise count for this one.
    _warnings.clear();
    auto request = Create(c.path);
    auto result = Run(*request);
    EXPECT_FALSE(result->IsError()) << c.path << ": an error status is not a transport error";
    EXPECT_EQ(result->Error(), c.error) << c.path;
    EXPECT_EQ(result->Reason(), c.reason) << c.path;
    EXPECT_EQ(!_warnings.empty(), c.warns) << c.path;
  }

  // Nothing listens on the port of a stopped server.
  std::string closed = _server.Url("/echo");
  _server.Stop();
  auto request = HttpRequest::CreateRequest(_client, closed, HttpRequestMethod::Get, "app", {}, _device);
  auto result = Run(*request);
  EXPECT_TRUE(result->IsError());
  ASSERT_TRUE(result->Error().has_value());
  EXPECT_FALSE(result->Error()->empty());
  EXPECT_EQ(result->StatusCode(), 0);
}

TEST_F(HttpRequestTest, JsonWrappersFailOnBadBodiesWhileAdaptersFollowTheExchange) {
  // The exchange succeeded with 200 but carries no bytes, so the wrapper turns it into a failure
  // of its own.
  HttpResponse empty = HttpResponse::Successful("id", {}, 200, {});
  HttpDictionaryResponse dictionary(empty);
  EXPECT_FALSE(dictionary.success);
  EXPECT_EQ(dictionary.error, "Data is empty");
  EXPECT_EQ(HttpArrayResponse(HttpResponse::Successful("id", platform::ToBytes("{}"), 200, {})).error,
            "Data is not an array");

  // A successful exchange takes the success path even when its body does not read.
  auto task = std::make_shared<AsyncTaskVoid>();
  bool called = false;
  // Adapter returns a callable that takes the raw response, wraps it for the handler and completes
  // the task.
  HttpDictionaryResponse::Adapter(task, [&called](HttpDictionaryResponse& reply) {
    called = true;
    EXPECT_FALSE(reply.success);
  })(empty);
  EXPECT_TRUE(called);
  EXPECT_TRUE(task->Success());

  auto failed = std::make_shared<AsyncTaskVoid>();
  // A failed response skips the handler and passes its error text to the task.
  HttpArrayResponse::Adapter(failed, [](HttpArrayResponse&) { ADD_FAILURE() << "not on a failure"; })(
      HttpResponse::Failed("id", "(XELBackend:404) gone", std::nullopt, 404, {}));
  EXPECT_TRUE(failed->IsFailed());
  EXPECT_EQ(failed->ErrorMessage(), "(XELBackend:404) gone");

  auto typed = std::make_shared<AsyncTask<int>>();
  HttpDictionaryResponse::Adapter<int>(typed, [](HttpDictionaryResponse& reply) {
    return static_cast<int>(reply.dictionary["n"].AsInt());
  })(HttpResponse::Successful("id", platform::ToBytes(R"({"n":7})"), 200, {}));
  EXPECT_EQ(typed->Result(), 7);
  EXPECT_TRUE(typed->Success());
}

// Transfers move on once a frame, so a long frame leaves the reply unread however quickly it came. The
// time-out is the server's time to answer: one stalled frame longer than it must not fail the request.
TEST_F(HttpRequestTest, AFrameThatStallsPastTheTimeOutDoesNotFailARequestTheServerAnswers) {
  SdkStub& sdk = SdkStub::Instance();
  float timeout = sdk.Timeout();
  // The stub is shared by the process, so its client and time-out are put back below, before the
  // first ASSERT, which would leave the test early on failure.
  sdk.SetHttpClient(&_client);
  sdk.SetTimeout(1.5f);
  std::optional<HttpResponse> reply;
  orvik::generic::RoutineRunner runner;
  runner.StartRoutine(
      HttpRequestHelper::SendRequestNoAuth(HttpRequestHelper::HttpGet(_server.Url("/status/200")),
                                           [&reply](const HttpResponse& r) { reply = r; }));
  runner.Step();  // sends
  // Nothing polls the client for 3 seconds, twice the 1.5 second time-out, so the reply waits
  // unread.
  std::this_thread::sleep_for(3s);
  auto until = std::chrono::steady_clock::now() + 10s;
  while (!reply && std::chrono::steady_clock::now() < until) {
    _client.Poll();
    runner.Step();
  }
  sdk.SetTimeout(timeout);
  sdk.SetHttpClient(nullptr);
  ASSERT_TRUE(reply.has_value());
  EXPECT_TRUE(reply->success) << reply->error;
  EXPECT_EQ(reply->statusCode, 200);
}

}  // namespace
}  // namespace ostrel
