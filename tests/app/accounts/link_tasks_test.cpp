#include "app/accounts/link/link_tasks.h"

#include <gtest/gtest.h>

#include "app/accounts/backend_login.h"
#include "app/accounts/link/link_commands.h"
#include "app/accounts/link/link_social_tasks.h"
#include "app/support/recorded_events.h"
#include "app/support/startup_fixture.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/standalone/account.h"
#include "backend_sdk/standalone/account_manager.h"
#include "backend_sdk/standalone/credentials.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "model/players/link_account_panel.h"
#include "platform/storage/folders.h"

namespace orvik::app::testing {
namespace {

using model::LinkTaskError;

// The link panel as the code link reaches it: the errors it was told of.
struct FakePanel final : model::ILinkAccountMediator {
  void Update() override { ++updates; }
  void OnLinkByCodeError(LinkTaskError error) override { errors.push_back(error); }
  std::vector<LinkTaskError> errors;
  int updates = 0;
};

// Two devices against one local server, whose clock the test moves, so that a code can run out.
class LinkTasksTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    local_server::ServerSettings settings;
    settings.dataFolder = _root / "server";
    settings.contentFolder = _root / "content";
    settings.appToken = "test-app-token";
    settings.clock = &_serverClock;
    local_server::RouteTable routes;
    local_server::backend::InstallBackend(routes);
    local_server::game::InstallGame(routes);
    _server = std::make_unique<local_server::LocalServer>(settings, std::move(routes));
    _port = _server->Start();
  }
  void TearDown() override {
    _runner.StopAll();
    ostrel::SdkStub::ResetInstance();
    _folders.reset();
    StartupTest::TearDown();
  }
  // A device of its own, logged in to the backend; its main account's id.
  ostrel::Guid LogInDevice(const std::string& name) {
    ostrel::SdkStub::ResetInstance();
    _folders.reset();
    _folders = std::make_unique<platform::ScopedFolders>(platform::Folders::UnderRoot(_root / name));
    _devicePrefs = std::make_unique<platform::Preferences>(_root / name / "sdk.txt");
    auto& sdk = ostrel::SdkStub::Instance();
    sdk.SetHttpClient(&_http);
    sdk.SetPreferences(_devicePrefs.get());
    sdk.Init(nullptr, 7);
    XELSettings settings;
    settings.Url = BaseUrl();
    settings.ApiToken = "test-app-token";
    EXPECT_TRUE(Run(XelAuthTask::RunStatic(&settings, &_handler)));
    return Main()->Id();
  }
  bool Run(generic::Steps body) {
    auto routine = _runner.StartRoutine(std::move(body));
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (double played = 0; !routine->IsFinished(); played += FrameSeconds) {
      if (played >= 20 && std::chrono::steady_clock::now() > until) break;
      ostrel::MessageQueue::Instance().Step(static_cast<float>(FrameSeconds));
      Frame();
    }
    return routine->IsFinished();
  }
  std::shared_ptr<ostrel::Account> Main() {
    return ostrel::SdkStub::Instance().GetAccountManager().MainDeviceAccount();
  }
  // A code made on the device logged in now.
  std::string Code() {
    auto code = ostrel::SdkStub::Instance().GetAccountManager().GetAccountLinkToken(Main()->Id());
    EXPECT_TRUE(Run([](auto task) -> generic::Steps {
      while (!task->Finished()) co_yield generic::NextFrame();
    }(code)));
    EXPECT_TRUE(code->Success()) << code->ErrorMessage();
    return code->Success() ? code->Result()->Token().value_or("") : std::string();
  }
  std::shared_ptr<LinkArguments> LinkWith(const std::string& code) {
    auto args = std::make_shared<LinkArguments>();
    args->LinkData = code;
    LinkTokenTask task;
    task.LinkAccountMediator = &panel;
    EXPECT_TRUE(Run(task.Run(args)));
    return args;
  }

  generic::VirtualClock _serverClock{generic::DateTime(2026, 3, 1, 12, 0)};
  std::unique_ptr<platform::ScopedFolders> _folders;
  std::unique_ptr<platform::Preferences> _devicePrefs;
  FakePanel panel;
};

TEST_F(LinkTasksTest, ACodeFromAnotherDeviceNamesItsAccountAsTheOtherOne) {
  const ostrel::Guid first = LogInDevice("first");
  const std::string code = Code();
  const ostrel::Guid second = LogInDevice("second");
  ASSERT_NE(first, second);
  RecordedEvents events;
  auto args = LinkWith(code);
  EXPECT_EQ(args->Error, LinkTaskError::None);
  ASSERT_TRUE(args->Account && args->OtherAccount);
  EXPECT_EQ(args->Account->Id(), second);
  EXPECT_EQ(args->OtherAccount->Id(), first);
  EXPECT_NE(events.Find("link_code_finished"), nullptr);
  EXPECT_TRUE(panel.errors.empty());
  EXPECT_EQ(Main()->Id(), second) << "the code alone moves nothing";
}

// Each failure ends the attempt with its error, which the panel shows; only a code the backend knows
// and that has not run out links.
TEST_F(LinkTasksTest, ABlankWrongExpiredOrOwnCodeEndsWithItsError) {
  LogInDevice("first");
  const std::string late = Code();
  _serverClock.Advance(generic::TimeSpan::FromMinutes(11));
  const std::string own = Code();
  struct Case {
    std::string code;
    LinkTaskError error;
    const char* recorded;
  };
  const Case cases[] = {
      {" \t", LinkTaskError::Invalid, "blank"},
      {"nonsense", LinkTaskError::Invalid, nullptr},
      {late, LinkTaskError::Expired, "expired"},
      {own, LinkTaskError::Forbidden, "same account"},
  };
  for (const Case& c : cases) {
    panel.errors.clear();
    RecordedEvents events;
    auto args = LinkWith(c.code);
    EXPECT_EQ(args->Error, c.error) << c.code;
    EXPECT_EQ(panel.errors, std::vector<LinkTaskError>{c.error}) << c.code;
    EXPECT_EQ(events.Find("link_code_finished"), nullptr) << c.code;
    if (c.recorded) {
      const auto* failed = events.Find(c.error == LinkTaskError::Invalid ? "link_code" : "link_code_failed");
      ASSERT_NE(failed, nullptr) << c.code;
      EXPECT_EQ(failed->props["error_message"].AsString(), c.recorded) << c.code;
    }
  }
  EXPECT_TRUE(Main()->Credentials() && Main()->Credentials()->IsValid())
      << "linking the account to itself kept its own sign-in";
}

TEST_F(LinkTasksTest, EachOauthSourceSignsInAtItsOwnAuthorizePage) {
  LogInDevice("first");
  const std::string base = BaseUrl();
  EXPECT_EQ(LinkOauthCommand::AuthorizeUrl(model::Source::Vk),
            base + "/oauth/vkontakte/authorize?display=page&scope=offline&client_id=&response_type=token");
  EXPECT_EQ(LinkOauthCommand::AuthorizeUrl(model::Source::Discord),
            base + "/oauth/discord/api/oauth2/authorize?scope=identify&client_id=&response_type=token");
  EXPECT_EQ(LinkOauthCommand::AuthorizeUrl(model::Source::Fb),
            base + "/oauth/facebook/v13.0/dialog/oauth?client_id=&response_type=token");
  for (model::Source none : {model::Source::Undefined, model::Source::Steam, model::Source::Device})
    EXPECT_EQ(LinkOauthCommand::AuthorizeUrl(none), "") << generic::EnumToString(none);
}

TEST(LinkOauthTaskTest, TheAnswersQueryBecomesTheTokenPairsInTheirOrder) {
  struct Case {
    const char* answer;
    const char* token;
  };
  const Case cases[] = {
      {"http://127.0.0.1/?access_token=abc&expires_in=60", "access_token=abc|expires_in=60"},
      {"?a=1&b==2", "a=1|b==2"},
      {"abc123", "access_token=abc123"},
      {"http://127.0.0.1/?error=access_denied", ""},
      {"", ""},
      {"?", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LinkOauthTask::TokenOf(c.answer), c.token) << c.answer;
}

}  // namespace
}  // namespace orvik::app::testing
