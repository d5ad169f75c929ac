#include "net/requests/request_builder.h"

#include <gtest/gtest.h>

#include "generic/debug/errors.h"
#include "net/requests/headers.h"
#include "platform/storage/gzip.h"

namespace orvik::net {
namespace {

using generic::Json;

NetworkingParams Params() {
  NetworkingParams params;
  params.OnBootstrapLoaded("https://game.example//", "512");
  params.OnSessionStarted("sess-42");
  return params;
}

RequestSpec Spec(HttpMethod method, std::string path, Json params = {}) {
  RequestSpec spec;
  spec.Method = method;
  spec.ShortUrl = std::move(path);
  spec.Params = std::move(params);
  spec.RequestNumber = 7;
  return spec;
}

platform::HttpRequest Build(const RequestSpec& spec, Credentials credentials = {"tok", "dev"}) {
  auto request = BuildRequest(Params(), spec, credentials, false, "cid");
  EXPECT_TRUE(request.has_value());
  return request.value_or(platform::HttpRequest{});
}

TEST(RequestBuilderTest, GetParametersGoIntoTheEncodedQuery) {
  Json params;
  params.Set("a", 1);
  params.Set("b", "x y");
  EXPECT_EQ(Build(Spec(HttpMethod::GET, "heroes", params)).url,
            "https://game.example/api/heroes?a=1&b=x%20y");
  EXPECT_EQ(Build(Spec(HttpMethod::GET, "/heroes", Json::MakeObject())).url,
            "https://game.example/api/heroes");
  EXPECT_EQ(ParamsToQueryString({"=a b", "k=v=w"}), "?%3Da%20b&k=v%3Dw");
}

TEST(RequestBuilderTest, IdsInPathsAreEncodedAndCannotClimb) {
  EXPECT_EQ(RequestPath("clans/{}/members/{}", {"a b/c", "9"}), "clans/a%20b%2Fc/members/9");
  for (std::string_view bad : {"", ".", ".."})
    EXPECT_THROW((void)RequestPath("clans/{}", {bad}), generic::ArgumentError) << bad;
  EXPECT_THROW((void)RequestPath("clans/{}/{}", {"1"}), generic::ArgumentError);
}

TEST(RequestBuilderTest, TimeoutsLeaveThreeSecondsAboveTen) {
  EXPECT_EQ(ClientTimeoutSeconds(10), 10);
  EXPECT_EQ(ClientTimeoutSeconds(11), 8);
  EXPECT_EQ(ClientTimeoutSeconds(60), 57);
  EXPECT_EQ(Build(Spec(HttpMethod::GET, "x")).timeout, std::chrono::seconds(57));
  auto immediate = BuildRequest(Params(), Spec(HttpMethod::GET, "x"), {}, true, "cid");
  EXPECT_EQ(immediate->timeout, std::chrono::seconds(4));
}

TEST(RequestBuilderTest, HeadersInTheirOrderWithCredentialsOnlyForOurServer) {
  RequestSpec spec = Spec(HttpMethod::GET, "x");
  spec.Headers = {{"accept", "text/csv"}};
  auto request = Build(spec, {" ", ""});
  std::vector<std::string> names;
  for (const auto& line : request.headers.Lines()) names.push_back(line.name);
  EXPECT_EQ(names, (std::vector<std::string>{"x-client-version", "x-client-platform", "x-request-cid",
                                             "content-encoding", "content-type", "accept", "x-auth-token",
                                             "x-device-token", "x-session-id", "x-request-counter"}));
  EXPECT_EQ(request.headers.GetOr("accept", ""), "text/csv");
  EXPECT_EQ(request.headers.GetOr("x-auth-token", ""), "UNKNOWN");
  EXPECT_EQ(request.headers.GetOr("x-device-token", ""), "UNKNOWN");
  EXPECT_EQ(request.headers.GetOr("x-session-id", ""), "sess-42");
  EXPECT_EQ(request.headers.GetOr("x-client-version", ""), "512");
  EXPECT_EQ(request.redirects, platform::RedirectPolicy::SameOrigin);

  spec.IgnoreAuthentication = true;
  auto anonymous = Build(spec);
  EXPECT_FALSE(anonymous.headers.Has("x-auth-token"));
  EXPECT_FALSE(anonymous.headers.Has("x-session-id"));
  EXPECT_EQ(anonymous.headers.GetOr("x-request-counter", ""), "7");

  auto elsewhere = Build(Spec(HttpMethod::GET, "https://cdn.example/file"));
  EXPECT_EQ(elsewhere.url, "https://cdn.example/file");
  EXPECT_FALSE(elsewhere.headers.Has("x-auth-token"));
  EXPECT_FALSE(elsewhere.headers.Has("x-device-token"));
}

TEST(RequestBuilderTest, BodiesAreGzipJsonAndAbsentWhenEmpty) {
  EXPECT_TRUE(Build(Spec(HttpMethod::POST, "x", Json::MakeObject())).body.empty());
  auto empty = Build(Spec(HttpMethod::POST, "x"));
  EXPECT_EQ(empty.headers.GetOr("content-type", ""), "gzip/json");
  Json params;
  params.Set("level", 12);
  auto request = Build(Spec(HttpMethod::PUT, "x", params));
  ASSERT_GE(request.body.size(), 2u);
  EXPECT_EQ(request.body[0], 0x1F);
  EXPECT_EQ(request.body[1], 0x8B);
  auto plain = platform::GzipDecompress(request.body, 1024);
  EXPECT_EQ(platform::AsText(*plain), R"({"level":12})");
  RequestSpec ready = Spec(HttpMethod::DELETE, "x");
  ready.Body = "[1,2]";
  EXPECT_EQ(platform::AsText(*platform::GzipDecompress(Build(ready).body, 1024)), "[1,2]");
}

TEST(RequestBuilderTest, MethodsWithoutARequestFormBuildNothing) {
  EXPECT_FALSE(BuildRequest(Params(), Spec(HttpMethod::PATCH, "x"), {}, false, "c"));
  EXPECT_FALSE(BuildRequest(Params(), Spec(HttpMethod::UNKNOWN, "x"), {}, false, "c"));
}

platform::HttpResult Answer(int status, std::string contentType, std::string body) {
  platform::HttpResult result;
  result.kind = status >= 400 ? platform::HttpResultKind::ProtocolError : platform::HttpResultKind::Success;
  result.status = status;
  if (!contentType.empty()) result.headers.Set("content-type", contentType);
  result.body = platform::ToBytes(body);
  return result;
}

TEST(RequestBuilderTest, ServerErrorBodiesAreRead) {
  struct Case {
    int status;
    std::string contentType, body, message;
    bool hasData;
  };
  const Case cases[] = {
      {400, "application/json", R"({"error":{"code":5}})", "BadRequest", false},
      {440, "application/json", R"({"error":{"code":5}})", "HttpStatusCode-440", false},
      {400, "application/json", R"({"reason":1})", R"({"reason":1})", true},
      {451, "application/json", R"({"error":{"message":{"reason":2}}})", "json_data", true},
      {490, "application/json", R"({"error":"locked"})", "locked", false},
      {491, "application/json", R"({"error":{"message":"gone"}})", "gone", false},
      {503, "text/html; charset=utf-8", "<html></html>", "Text content type", false},
      {500, "", "x", "Null content type", false},
      {500, "application/json", "", "Null response", false},
      {500, "application/json", "\xC3", "Non UTF8", false},
      {500, "application/json", "[1]", "[1]", false},
  };
  for (const Case& c : cases) {
    std::optional<Json> data;
    EXPECT_EQ(ParseServerError(Answer(c.status, c.contentType, c.body), data), c.message) << c.body;
    EXPECT_EQ(data.has_value(), c.hasData) << c.body;
  }
}

// Only words the server wrote itself for a refusal count as its explanation; the reader's fixed texts,
// status names and bodies taken as they came do not, nor do answers other than 4xx.
TEST(RequestBuilderTest, OnlyTheServersOwnWordsExplainARefusal) {
  struct Case {
    int status;
    std::string contentType, body;
    std::optional<std::string> words;
  };
  const Case cases[] = {
      {409, "application/json", R"({"error":"The hero of card 7 is not the player's to send"})",
       "The hero of card 7 is not the player's to send"},
      {403, "application/json", R"({"error":{"message":"Not yours"}})", "Not yours"},
      {409, "application/json", R"({"error":{"code":5}})", std::nullopt},
      {409, "application/json", R"({"reason":1})", std::nullopt},
      {409, "application/json", R"({"error":{"message":{"reason":2}}})", std::nullopt},
      {409, "text/plain", "refused", std::nullopt},
      {409, "application/json", "", std::nullopt},
      {409, "application/json", "[1]", std::nullopt},
      {409, "application/json", R"({"error":"  "})", std::nullopt},
      {500, "application/json", R"({"error":"The store is down"})", std::nullopt},
  };
  for (const Case& c : cases) {
    auto error = AnswerError(Params(), HttpMethod::POST, "u", Answer(c.status, c.contentType, c.body));
    ASSERT_TRUE(error.has_value()) << c.body;
    EXPECT_EQ(ServerRefusal(*error), c.words) << c.status << " " << c.body;
  }
  EXPECT_EQ(ServerRefusal(NetworkingException("Connection refused", HttpMethod::POST, "u", 0)), std::nullopt);
}

TEST(RequestBuilderTest, AnswersAreClassified) {
  NetworkingParams params = Params();
  struct Case {
    int status;
    std::string contentType;
    bool fails;
  };
  const Case cases[] = {{200, "application/json; charset=utf-8", false},
                        {200, "text/plain", false},
                        {204, "", false},
                        {202, "application/json", true},
                        {200, "text/html", true},
                        {200, "", true},
                        {400, "application/json", true}};
  for (const Case& c : cases) {
    auto error = AnswerError(params, HttpMethod::GET, "u", Answer(c.status, c.contentType, "{}"));
    EXPECT_EQ(error.has_value(), c.fails) << c.status << " " << c.contentType;
  }
  auto html = AnswerError(params, HttpMethod::GET, "u", Answer(200, "text/html", "<p>"));
  EXPECT_EQ(html->ServerErrorMessage, "Text content type");
  EXPECT_EQ(html->StatusCode, 200);

  platform::HttpResult aborted;
  aborted.kind = platform::HttpResultKind::Aborted;
  auto abort = AnswerError(params, HttpMethod::POST, "u", aborted);
  EXPECT_EQ(abort->StatusCode, 444);
  EXPECT_STREQ(abort->what(), "Connection aborted by client");
}

TEST(RequestBuilderTest, SilentTransportFailuresAreDescribed) {
  NetworkingParams params = Params();
  platform::HttpResult silent;
  silent.kind = platform::HttpResultKind::ConnectionError;
  auto empty = AnswerError(params, HttpMethod::GET, "u", silent);
  EXPECT_STREQ(empty->what(), "Empty error. State=ConnectionError, ResponceCode=0");

  // A client that only says "unknown error" is replaced by what is known of the exchange.
  platform::HttpResult unknown = Answer(503, "text/html", "<html><body>gateway down</body></html>");
  unknown.kind = platform::HttpResultKind::ConnectionError;
  unknown.error = "Unknown Error";
  unknown.elapsed = std::chrono::milliseconds(1250);
  auto described =
      AnswerError(params, HttpMethod::PUT, "https://game.example/api/s/sess-42?x=1", unknown, 60);
  EXPECT_STREQ(described->what(),
               "url: /api/s/***\nmeth: PUT\nstate: ConnectionError\ntmtt: 00:01:00\nmils: 1250\n"
               "respc: 503\ndnbs: 38\ndht16: <html><body>gate");
  unknown.body.clear();
  EXPECT_NE(RequestData("u", HttpMethod::GET, 4, unknown)
                .find("tmtt: 00:00:04\nmils: 1250\nrespc: 503\n"
                      "dnbs: 0\ndht16: n-a"),
            std::string::npos);
}

TEST(RequestBuilderTest, TheSessionIsMaskedInErrorTexts) {
  NetworkingParams params = Params();
  auto error = AnswerError(params, HttpMethod::GET, "https://game.example/api/s/sess-42",
                           Answer(400, "application/json", R"({"error":"session sess-42 expired"})"));
  EXPECT_EQ(error->ServerErrorMessage, "session *** expired");
  EXPECT_EQ(error->Url, "https://game.example/api/s/***");
  EXPECT_EQ(WriteJson(error->ToDictionary()).find("sess-42"), std::string::npos);
}

TEST(RequestBuilderTest, UnzippedAnswersKeepTheirCap) {
  platform::HttpResult result = Answer(200, "application/json", "");
  result.body = {0x1F, 0x8B};
  EXPECT_EQ(ReadResponse(result)->size(), 2u);
  std::string huge(MaxAnswerBytes + 1, ' ');
  result.body = platform::GzipCompress(platform::AsBytes(huge));
  EXPECT_FALSE(ReadResponse(result));
}

}  // namespace
}  // namespace orvik::net
