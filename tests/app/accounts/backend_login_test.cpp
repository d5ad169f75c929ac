/*
 * Runs the login task against a local test server, first with a token the server refuses and then
 * with one it accepts. The fixture gives each test a new SDK instance and its own device folders,
 * and its Run method plays frames until the task ends or time is up.
 */
#include "app/accounts/backend_login.h"

#include <gtest/gtest.h>

#include "app/bootstrap/bootstrap_settings.h"
#include "app/support/startup_fixture.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/standalone/account_manager.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "platform/storage/folders.h"

namespace orvik::app::testing {
namespace {

class BackendLoginTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    StartServer();
    ostrel::SdkStub::ResetInstance();
    _folders = std::make_unique<platform::ScopedFolders>(platform::Folders::UnderRoot(_root / "device"));
    auto& sdk = ostrel::SdkStub::Instance();
    sdk.SetHttpClient(&_http);
    sdk.SetPreferences(_prefs.get());
    sdk.Init(nullptr, 7);
  }
  void TearDown() override {
    // Routines stop first, so none is still running when the SDK instance and the folders it uses
    // go away.
    _runner.StopAll();
    ostrel::SdkStub::ResetInstance();
    _folders.reset();
    StartupTest::TearDown();
  }
  bool Run(generic::Steps body) {
    auto routine = _runner.StartRoutine(std::move(body));
    // Bounded in wall time and in the frames' time alike, so that a loaded machine is not a failure.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (double played = 0; !routine->IsFinished(); played += FrameSeconds) {
      if (played >= 20 && std::chrono::steady_clock::now() > until) break;
      // The SDK's queue has to be stepped along with the frames, or its messages would not be
      // delivered while the routine waits.
      ostrel::MessageQueue::Instance().Step(static_cast<float>(FrameSeconds));
      Frame();
    }
    return routine->IsFinished();
  }

  std::unique_ptr<platform::ScopedFolders> _folders;
};

TEST_F(BackendLoginTest, AFailedLoginShowsTheErrorEachTimeUntilTheBackendAccepts) {
  XELSettings settings;
  settings.Url = BaseUrl();
  settings.ApiToken = "not-the-token";
  // The task holds a pointer to the settings, so a token changed here counts for the next attempt.
  // Attempts one and two fail, the second error swaps the token, and attempt three succeeds with
  // two errors shown.
  _handler.onOk = [&] {
    if (_handler.shown.size() == 2) settings.ApiToken = "test-app-token";
  };
  ASSERT_TRUE(Run(XelAuthTask::RunStatic(&settings, &_handler)));
  EXPECT_EQ(_handler.shown.size(), 2u);
  EXPECT_TRUE(ostrel::SdkStub::Instance().Authenticated());

  // Already logged in: nothing more happens.
  ASSERT_TRUE(Run(XelAuthTask::RunStatic(&settings, &_handler)));
  EXPECT_EQ(_handler.shown.size(), 2u);

  ASSERT_TRUE(Run(RefreshXelAccountTask::RunStatic()));
  EXPECT_NE(ostrel::SdkStub::Instance().GetAccountManager().MainAccount(), nullptr);
}

}  // namespace
}  // namespace orvik::app::testing
