/*
 * Pins the exact text that the standalone backend code produces and accepts: credential pairs,
 * unsent chat records, error messages, query strings, redacted log bodies and response wrappers.
 * The tests feed literal input to text functions and compare the results, so they need no server
 * and no message queue. Table rows carry their input into the failure output.
 */
#include <gtest/gtest.h>

#include "backend_sdk/standalone/chat_unsent.h"
#include "backend_sdk/standalone/credentials.h"
#include "backend_sdk/standalone/http_request_helper.h"

namespace ostrel {
namespace {

using orvik::generic::Json;
using orvik::generic::WriteJson;

// A bar separates the pairs. A piece with no equals sign is dropped, so "bare|code=x" sets only
// code, while "a=b=c" gives a the value "b=c".
TEST(OauthCredentialsTest, PairsSplitAtTheirFirstEqualsSign) {
  struct Case {
    const char* par;
    const char* params;
  };
  for (const Case& c : {
           Case{"access_token=abc|user=7", R"({"access_token":"abc","user":"7"})"},
           Case{"bare|code=x", R"({"code":"x"})"},
           // Base64 padding stays in the value.
           Case{"sig=YWJj==|a=b=c", R"({"sig":"YWJj==","a":"b=c"})"},
           Case{"", "{}"},
       }) {
    Json params = Json::MakeObject();
    OauthCredentials(std::string(c.par)).SetupCredentialsInRequestParams(params);
    EXPECT_EQ(WriteJson(params), c.params) << c.par;
  }
}

TEST(ChatUnsentTest, RecordsKeepTheLifetimeBeforeTheSeparator) {
  EXPECT_EQ(ChatUnsent::RecordText("hello", 3600), "3600|\xCB\x87hello");
  EXPECT_EQ(ChatUnsent::RecordText("hello", std::nullopt), "|\xCB\x87hello");
  struct Case {
    std::string text;
    std::optional<std::string> message;
    std::optional<int> expiresIn;
  };
  // Parsing cuts at the first separator, so a message may contain the separator itself. A lifetime
  // that is no number ("abc") makes the whole text the message, with no lifetime. The literals
  // break off after \x87 where a or b follows, because a hex escape swallows any hex digits behind
  // it.
  for (const Case& c : {
           Case{"3600|\xCB\x87hello", "hello", 3600},
           Case{"|\xCB\x87hello", "hello", std::nullopt},
           Case{"-5|\xCB\x87"
                "a|\xCB\x87"
                "b",
                "a|\xCB\x87"
                "b",
                -5},
           Case{"no separator", "no separator", std::nullopt},
           Case{"abc|\xCB\x87hello", "abc|\xCB\x87hello", std::nullopt},
       }) {
    auto record = ChatUnsent::ParseRecord(c.text);
    EXPECT_EQ(record.message, c.message) << c.text;
    EXPECT_EQ(record.expiresIn, c.expiresIn) << c.text;
  }
}

TEST(TransportTextTest, BackendErrorsAndQueries) {
  EXPECT_EQ(HttpRequestHelper::FormatBackendError("Not here", std::string("gone"), 404),
            "(XELBackend:404/gone) Not here");
  EXPECT_EQ(HttpRequestHelper::FormatBackendError("InternalServerError", std::nullopt, 500),
            "(XELBackend:500) InternalServerError");
  // A reason that is present but empty still writes its slash; only an absent one leaves the slash
  // out.
  EXPECT_EQ(HttpRequestHelper::FormatBackendError("x", std::string(), 400), "(XELBackend:400/) x");
  auto [message, reason] =
      HttpRequestHelper::GetErrorMessage(409, R"({"error":{"message":"taken","reason":"collision"}})");
  EXPECT_EQ(message, "(409) taken");
  EXPECT_EQ(reason, std::optional<std::string>("collision"));
  // A body that is not JSON becomes the message as it stands.
  EXPECT_EQ(HttpRequestHelper::GetErrorMessage(500, "oops").first, "(500) oops");
  // Repeated names are kept in order. Names go in unescaped and values escaped: "2 3" becomes
  // 2%203.
  EXPECT_EQ(AppendQuery("http://h/a", {{"ids[]", "1"}, {"ids[]", "2 3"}, {"locale", "en&x"}}),
            "http://h/a?ids[]=1&ids[]=2%203&locale=en%26x");
}

TEST(TransportTextTest, SecretsAreLeftOutOfLoggedBodies) {
  std::string logged = RedactSecrets(
      R"({"device_data":"id","device_token":"pw","nested":{"authentication_token":"t","name":"n"},"pass":null})");
  EXPECT_EQ(
      logged,
      R"({"device_data":"id","device_token":"***","nested":{"authentication_token":"***","name":"n"},"pass":null})");
  // Text that can't be parsed can't be searched for secrets, so only its length is logged.
  EXPECT_EQ(RedactSecrets("not json with a token"), "<21 bytes>");
  // An object under a secret name is replaced whole, not searched; a null, as for pass above,
  // stays null.
  EXPECT_EQ(RedactSecrets(R"({"order_id":"o-1","raw_data":"{}","signature":"s","purchase_receipt":{"a":1}})"),
            R"({"order_id":"o-1","raw_data":"***","signature":"***","purchase_receipt":"***"})");
}

TEST(TransportTextTest, UnreadableBodiesAreFailures) {
  struct Case {
    const char* body;
    bool object;
    const char* error;
  };
  for (const Case& c :
       {Case{"", true, "Data is empty"}, Case{"[1]", true, "Data is not a dictionary"},
        Case{"{", true, "JSON parsing failed: "}, Case{"{}", false, "Data is not an array"}}) {
    HttpResponse response;
    // The transport reports success here, so the failure has to come from the wrapper that reads
    // the body.
    response.success = true;
    response.data = orvik::platform::ToBytes(c.body);
    std::string error = c.object ? HttpDictionaryResponse(response).error : HttpArrayResponse(response).error;
    bool success = c.object ? HttpDictionaryResponse(response).success : HttpArrayResponse(response).success;
    EXPECT_FALSE(success) << c.body;
    // Compares only the start, since the parser's own detail follows "JSON parsing failed: ".
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.body << ": " << error;
  }
}

}  // namespace
}  // namespace ostrel
