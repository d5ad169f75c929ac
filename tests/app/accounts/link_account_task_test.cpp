/*
 * Checks how a device account gets tied to a store identity, using a fake store client, a local
 * server and the SDK. The fixture can log in several devices one after another, each with its own
 * folder and preferences, while the fake store and the task stay the same throughout a test. That
 * is how two devices come to share one store identity. A last test covers the link reminder, which
 * needs neither a login nor the store.
 */
#include "app/accounts/link_account_task.h"

#include <gtest/gtest.h>

#include "app/accounts/backend_login.h"
#include "app/bootstrap/bootstrap_settings.h"
#include "app/composition/quiet_loader.h"
#include "app/local_data_helper.h"
#include "app/support/recorded_events.h"
#include "app/support/startup_fixture.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/standalone/account.h"
#include "backend_sdk/standalone/account_manager.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "engine/split/platform_split.h"
#include "platform/storage/folders.h"

namespace orvik::app::testing {
namespace {

// A store client that is signed in as one user and hands out numbered tickets, refusing the first
// `refusals` requests.
class FakeSteam final : public model::ISteamController {
 public:
  bool Initialized() const override { return true; }
  std::uint64_t UserID() const override { return 76561198000000042ULL; }
  bool IsOverlayEnabled() const override { return true; }
  generic::Steps RequestAuthTicket(std::function<void(std::optional<model::SessionTicket>)> result) override {
    // The answer comes a frame after the request, so the task has to wait for it as for a real
    // asynchronous reply.
    co_yield generic::NextFrame();
    // A refusal does not advance the ticket number. With one ticket issued and one refusal set,
    // the next request gets nothing and the one after it gets "ticket-2".
    if (refusals > 0) {
      --refusals;
      result(std::nullopt);
      co_return;
    }
    result(model::SessionTicket{"ticket-" + std::to_string(++issued)});
  }
  // Keeps the texts in order of return, so a test can compare them with the tickets handed out.
  void CancelAuthTicket(const model::SessionTicket& ticket) override { returned.push_back(ticket.Text); }
  std::string UserLanguage() const override { return "english"; }
  void ListenPurchase(std::shared_ptr<const ostrel::IProduct>, ostrel::IPurchaseListener*) override {}
  void StopListenPurchases() override {}

  int refusals = 0;
  int issued = 0;
  std::vector<std::string> returned;
};

class LinkAccountTaskTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    // The fake store below stands in for the store that would vouch for its tickets.
    _trustStoreTickets = true;
    StartServer();
  }
  void TearDown() override {
    _runner.StopAll();
    // The platform and the user id source are static and outlive the fixture, so they are put back
    // for the tests that follow.
    engine::SplitBase::SetPlatform(engine::Platform::SelfStandalone);
    LocalDataHelper::UserIdSource = nullptr;
    ostrel::SdkStub::ResetInstance();
    _folders.reset();
    StartupTest::TearDown();
  }
  // A device of its own, logged in to the backend.
  void LogInDevice(const std::string& name) {
    // The SDK holds a plain pointer to the preferences, so its instance goes before they are
    // replaced. The old folders are also released before the new ones are made; otherwise the old
    // object would be destroyed after its successor had been set up.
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
    ASSERT_TRUE(Run(XelAuthTask::RunStatic(&settings, &_handler)));
  }
  bool Run(generic::Steps body) {
    auto routine = _runner.StartRoutine(std::move(body));
    // Bounded in wall time and in the frames' time alike, so that a loaded machine is not a failure.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (double played = 0; !routine->IsFinished(); played += FrameSeconds) {
      if (played >= 20 && std::chrono::steady_clock::now() > until) break;
      ostrel::MessageQueue::Instance().Step(static_cast<float>(FrameSeconds));
      Frame();
    }
    return routine->IsFinished();
  }
  // Asks the current SDK instance, so the answer changes with each LogInDevice.
  std::shared_ptr<ostrel::Account> Main() {
    return ostrel::SdkStub::Instance().GetAccountManager().MainDeviceAccount();
  }
  // An ordinary function, not a coroutine: the task is wired at the call, before its first step
  // runs. All it points to are fixture members, which outlive the routine.
  generic::Steps RunTask() {
    task.SteamController = &steam;
    task.WebController = nullptr;
    task.ErrorHandler = &_handler;
    task.Loader = &loader;
    return task.Run(std::make_shared<TaskArguments>());
  }

  std::unique_ptr<platform::ScopedFolders> _folders;
  std::unique_ptr<platform::Preferences> _devicePrefs;
  FakeSteam steam;
  composition::QuietLoader loader;
  LinkAccountTask task;
};

// No store platform is set here, so the task stops after its third event without asking for a
// ticket.
TEST_F(LinkAccountTaskTest, WherePlayersSignInThemselvesItOnlyReportsItsSteps) {
  LogInDevice("device");
  RecordedEvents events;
  ASSERT_TRUE(Run(RunTask()));
  EXPECT_EQ(events.Names(), (std::vector<std::string>{"link_account_started", "link_account_sdk_is_ready",
                                                      "link_account_self_break"}));
  EXPECT_EQ(steam.issued, 0);
  EXPECT_EQ(LinkHintTask::AccountLinked(), std::optional<bool>(false)) << "a device alone is not a link";
}

// The store identity already belongs to the account of another device: this device moves to it with a
// forced device link, then links the store again with a new ticket; each ticket goes back after use.
TEST_F(LinkAccountTaskTest, OnTheStoreAnIdentityOfAnotherAccountMovesTheDeviceToThatAccount) {
  engine::SplitBase::SetPlatform(engine::Platform::Steam);
  LogInDevice("first");
  ASSERT_TRUE(Run(RunTask()));
  // The id is copied now because the next LogInDevice replaces the SDK instance it comes from.
  const ostrel::Guid first = Main()->Id();
  EXPECT_EQ(steam.returned, (std::vector<std::string>{"ticket-1"}));

  LogInDevice("second");
  ASSERT_NE(Main()->Id(), first);
  steam.refusals = 1;
  // Created after the first device is done, so it records the second device's run alone.
  RecordedEvents events;
  ASSERT_TRUE(Run(RunTask()));
  EXPECT_EQ(Main()->Id(), first) << "the store's account is this device's main account now";
  EXPECT_EQ(_handler.shown.size(), 1u) << "the refused ticket showed the error once";
  // The list spans both devices: the first used ticket 1. For the second, the refused request used
  // no number, ticket 2 met the existing account and ticket 3 made the link after the move.
  EXPECT_EQ(steam.returned, (std::vector<std::string>{"ticket-1", "ticket-2", "ticket-3"}));
  EXPECT_NE(events.Find("link_account_finished"), nullptr);
  EXPECT_EQ(LinkHintTask::AccountLinked(), std::optional<bool>(true));
}

TEST_F(LinkAccountTaskTest, TheReminderShowsAtTheThirdTenthAndTwentiethCheckOnly) {
  LocalDataHelper::UserIdSource = [] { return std::string("11111111-2222-3333-4444-555555555555"); };
  // A folder of its own lets the counter start from nothing, so the loop's numbers match the
  // stored count.
  _folders = std::make_unique<platform::ScopedFolders>(platform::Folders::UnderRoot(_root / "hint"));
  LinkHintTask hint;
  std::vector<int> shownAt;
  // Runs on to 25 to show that the reminder stays away after the twentieth check.
  for (int check = 1; check <= 25; ++check)
    if (hint.CheckHint()) shownAt.push_back(check);
  EXPECT_EQ(shownAt, (std::vector<int>{3, 10, 20}));

  // Replaces the count of 25 with text. Read as 0, it becomes 1 with this check, which is not one
  // of the three showing counts, so the hint stays hidden and "1" is stored.
  LocalDataHelper::Save(LinkHintTask::CounterKey, "not a number");
  EXPECT_FALSE(hint.CheckHint());
  EXPECT_EQ(LocalDataHelper::Load(LinkHintTask::CounterKey), "1") << "unreadable text counts as 0";
}

}  // namespace
}  // namespace orvik::app::testing
