/*
 * Sends blocking requests to the test backend and checks both ways they can end. A good reply
 * comes back with its status, body and timings, while an error status or a failed connection comes
 * as an HttpRequestException. Both tests start a device and authenticate before the first request,
 * and the server's or client's log is read at the end to confirm what happened.
 */
#include "backend_fixture.h"
#include "backend_sdk/standalone/config.h"
#include "backend_sdk/standalone/http_request_helper.h"

namespace orvik::local_server::testing {
namespace {

using ostrel::HttpRequestException;
using ostrel::HttpRequestHelper;

TEST_F(BackendTest, BlockingRequestsReturnTheBodyOrThrowTheBackendsError) {
  StartDevice("phone");
  Wait(Authenticate());

  HttpRequestHelper::Response ping =
      HttpRequestHelper::RequestNoAuth(ostrel::Config::PingUrl(), ostrel::HttpRequestMethod::Get);
  EXPECT_EQ(ping.statusCode, 200);
  EXPECT_TRUE(generic::ParseJson(ping.data)["db_ok"].AsBool());
  const auto& t = ping.timings;
  EXPECT_LE(t.requestTime, t.mainRequestTime);
  EXPECT_LE(t.contentTime, t.getResponseTime);
  EXPECT_LE(t.readResponseTime, t.responseTime);
  EXPECT_FALSE(t.TooLong(10));
  EXPECT_NE(t.ToString().find(", cons=0/4, stream="), std::string::npos) << t.ToString();

  generic::Json batch = generic::Json::MakeObject();
  batch.Set("data", R"([{"event":"opened"}])");
  EXPECT_EQ(HttpRequestHelper::HttpPostNoAuth(ostrel::Config::StatisticUrl(), batch).statusCode, 204);

  struct Case {
    const char* name;
    generic::Json body;
    ostrel::QueryParameters headers;
    int code;
    const char* reason;
  };
  generic::Json empty = generic::Json::MakeObject();
  for (const Case& c : {
           Case{"no data", empty, {}, 400, "bad_request"},
           Case{"a wrong application token", batch, {{"X-APP-TOKEN", "forged"}}, 0, nullptr},
       }) {
    try {
      HttpRequestHelper::RequestNoAuth(ostrel::Config::StatisticUrl(), ostrel::HttpRequestMethod::Post, {},
                                       c.headers, c.body);
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const HttpRequestException& error) {
      // Code 0 marks a case that accepts either 401 or 403. The branch also keeps that case's null
      // reason from being made into a std::string, which is undefined behaviour.
      if (c.code != 0) {
        EXPECT_EQ(error.Code(), c.code) << c.name;
        EXPECT_EQ(error.Reason(), std::optional<std::string>(c.reason)) << c.name;
      } else {
        EXPECT_TRUE(error.Code() == 401 || error.Code() == 403) << c.name << ": " << error.Code();
      }
      EXPECT_FALSE(error.IsTemporary()) << c.name;
      EXPECT_NE(std::string(error.what()).find("(" + std::to_string(error.Code()) + ") "), std::string::npos);
    }
  }
  // One accepted post in the log means that neither refused case was answered with 204.
  EXPECT_EQ(_log->Count("POST /api/v2/statistics 204"), 1);
  ExpectNoSecretsLogged();
}

TEST_F(BackendTest, ABlockingRequestToAClosedPortIsAFailureNotAReply) {
  StartDevice("phone");
  Wait(Authenticate());
  // The address is copied while the server runs, so the request after the stop goes to the port it
  // had.
  std::string url = ostrel::Config::PingUrl();
  StopServer();
  EXPECT_THROW(HttpRequestHelper::RequestNoAuth(url, ostrel::HttpRequestMethod::Get), HttpRequestException);
  EXPECT_TRUE(_log->Contains("WebException while getting response. [main="));
}

}  // namespace
}  // namespace orvik::local_server::testing
