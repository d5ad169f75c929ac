/*
 * Tests browser sign-in over a loopback listener: reading values out of the returned address,
 * decoding them, and the life of the waiting routine. The routine tests step the sign-in by hand;
 * its first step opens the browser address, from which the test takes the port and state. An HTTP
 * client then plays the browser, or the wait is stopped or replaced. The outcome arrives through a
 * callback, and a direct connection shows whether the port was freed.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>

#include "backend_sdk/standalone/oauth_loopback.h"
#include "generic/routines/routine.h"

namespace ostrel {
namespace {

using orvik::generic::Routine;

TEST(OauthLinkerTest, ParseResponseTakesOneValueWithItsCaseOrNone) {
  // Code and the lower-case key still match, while the value keeps its mixed case.
  const std::string back = "http://127.0.0.1:5000/?Code=AbC12&state=5000xYz";
  struct Case {
    std::string address, key;
    std::optional<std::string> value;
  } cases[] = {
      {back, "code", "AbC12"},
      {back, "state", "5000xYz"},
      {back, "token", std::nullopt},
      {"", "code", std::nullopt},
      {"http://127.0.0.1:5000/?code=AbC&ERROR=denied", "code", std::nullopt},
      {"http://127.0.0.1:5000/?code=AbC&state=eRrOr1", "code", std::nullopt},
  };
  // The last two cases give none because error, in any letter case, occurs in the address, even
  // inside the state value.
  for (const Case& c : cases) EXPECT_EQ(OauthLinker::ParseResponse(c.address, c.key), c.value) << c.address;
}

TEST(OauthLinkerTest, AQueryValueIsDecodedAsTheBrowserEncodedIt) {
  struct Case {
    std::string encoded, decoded;
  } cases[] = {{"ya29.a0%2Fb%2Bc%3D%3D", "ya29.a0/b+c=="},
               {"a+b", "a b"},
               {"100%", "100%"},
               {"%4", "%4"},
               {"%zz1", "%zz1"},
               {"", ""}};
  // A plus becomes a space, and a percent sign without two hex digits after it stays as it stands.
  for (const Case& c : cases) EXPECT_EQ(OauthLinker::DecodeQueryValue(c.encoded), c.decoded) << c.encoded;
}

// A sign-in run by hand, a frame a step, with the browser held by the test.
class OauthRoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BrowserOpener() = [this](const std::string& uri) { opened = uri; };
  }
  void TearDown() override {
    // Ends a wait left open by a test that returned early, so its listener does not reach the next
    // one.
    OauthLinker::StopOauth("test over");
    BrowserOpener() = {};
  }
  struct Run {
    std::shared_ptr<Routine> routine;
    // Shared with the routine's callback, so it stays valid for both; it is empty until the
    // sign-in ends.
    std::shared_ptr<std::optional<std::pair<bool, std::string>>> ended =
        std::make_shared<std::optional<std::pair<bool, std::string>>>();
  };
  Run Start(const std::string& addState = "s3cret") {
    Run run;
    auto ended = run.ended;
    run.routine = Routine::Make(OauthLinker::OauthRoutine(
        "http://provider/authorize?client_id=1", "<p>done</p>", addState,
        [ended](bool success, const std::string& text) { *ended = std::make_pair(success, text); }));
    run.routine->MoveNext();
    return run;
  }
  static std::string Query(const std::string& uri, const std::string& key) {
    const std::size_t at = uri.find(key + "=");
    if (at == std::string::npos) return {};
    const std::size_t end = uri.find('&', at);
    return uri.substr(at + key.size() + 1,
                      end == std::string::npos ? std::string::npos : end - at - key.size() - 1);
  }
  int Port() const {
    // The redirect address is itself a query value and so percent-encoded; after decoding, stoi
    // reads the port and stops at the first character that is no digit.
    const std::string redirect = httplib::detail::decode_url(Query(opened, "redirect_uri"), false);
    return std::stoi(redirect.substr(std::string("http://127.0.0.1:").size()));
  }
  // Something accepts connections on the loopback at `port`.
  static bool Listening(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool connected = ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return connected;
  }
  std::string opened;
};

TEST_F(OauthRoutineTest, TheBrowsersReturnWithTheStateHandsBackItsAddress) {
  Run run = Start();
  ASSERT_TRUE(OauthLinker::Waiting());
  const int port = Port();
  // The state sent out is the port followed by the caller's text, such as 5000s3cret for port
  // 5000.
  EXPECT_EQ(Query(opened, "state"), std::to_string(port) + "s3cret");
  httplib::Client browser("127.0.0.1", port);
  auto answer = browser.Get("/?access_token=T0k&state=" + std::to_string(port) + "s3cret");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->body, "<p>done</p>");
  while (run.routine->MoveNext()) {
  }
  ASSERT_TRUE(run.ended->has_value());
  EXPECT_TRUE((*run.ended)->first);
  EXPECT_EQ(OauthLinker::ParseResponse((*run.ended)->second, "access_token"), "T0k");
  EXPECT_FALSE(OauthLinker::Waiting());
  EXPECT_FALSE(Listening(port)) << "the listener kept its port";
}

TEST_F(OauthRoutineTest, AnAnswerWithAnotherStateIsNoAnswer) {
  Run run = Start();
  httplib::Client browser("127.0.0.1", Port());
  // The browser still gets an answer to a wrong state; the refusal shows in the routine's outcome.
  ASSERT_TRUE(browser.Get("/?access_token=T0k&state=forged"));
  while (run.routine->MoveNext()) {
  }
  ASSERT_TRUE(run.ended->has_value());
  EXPECT_EQ(**run.ended, std::make_pair(false, std::string("No context")));
}

TEST_F(OauthRoutineTest, StoppingTheWaitEndsItAtOnceAndFreesThePort) {
  Run run = Start();
  const int port = Port();
  ASSERT_TRUE(run.routine->MoveNext()) << "the sign-in waits for the browser";
  EXPECT_FALSE(run.ended->has_value());
  // The port is freed inside this call, and by the next step the callback has run, with No context
  // and not the text given here.
  OauthLinker::StopOauth("given up");
  EXPECT_FALSE(OauthLinker::Waiting());
  EXPECT_FALSE(Listening(port)) << "the listener kept its port";
  EXPECT_FALSE(run.routine->MoveNext());
  ASSERT_TRUE(run.ended->has_value());
  EXPECT_EQ(**run.ended, std::make_pair(false, std::string("No context")));
}

TEST_F(OauthRoutineTest, ASecondSignInLeavesOnlyItsOwnListener) {
  Run first = Start("one");
  // Read now, because the second Start overwrites the opened address.
  const int firstPort = Port();
  Run second = Start("two");
  const int secondPort = Port();
  // Starting the second sign-in ended the first, which has reported it by its next step.
  EXPECT_FALSE(first.routine->MoveNext());
  ASSERT_TRUE(first.ended->has_value());
  EXPECT_EQ(**first.ended, std::make_pair(false, std::string("No context")));
  EXPECT_FALSE(Listening(firstPort)) << "the first listener is still open";
  EXPECT_TRUE(second.routine->MoveNext()) << "the second sign-in still waits";
  EXPECT_TRUE(OauthLinker::Waiting());
  EXPECT_TRUE(Listening(secondPort));
}

}  // namespace
}  // namespace ostrel
