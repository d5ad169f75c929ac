/*
 * Runs the account link tasks from end to end against a local backend server, with fakes for the
 * panel, popups, spinner and store. One process plays both devices in turn: logging a device in
 * replaces the SDK instance, the folders and the preferences, while the server and its accounts
 * stay. A test therefore takes a code while the first device is logged in, logs the second in, and
 * enters the code there. Routines are played frame by frame, and the shared argument object then
 * carries the error and the two accounts to the checks. The platform is process-wide, so a test
 * that changes it puts it back.
 */
#include "app/accounts/link/link_tasks.h"

#include <gtest/gtest.h>

#include <optional>
#include <typeindex>

#include "app/accounts/backend_login.h"
#include "app/accounts/link/link_commands.h"
#include "app/accounts/link/link_social_tasks.h"
#include "app/shell/app_host.h"
#include "app/startup/platform_tasks.h"
#include "app/support/recorded_events.h"
#include "app/support/startup_fixture.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/standalone/account.h"
#include "backend_sdk/standalone/account_manager.h"
#include "backend_sdk/standalone/credentials.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "engine/split/platform_split.h"
#include "features/accounts/web_callback_receiver.h"
#include "features/accounts/web_controller.h"
#include "model/players/link_account_panel.h"
#include "model/players/store_controllers.h"
#include "net/session/common_session_controller.h"
#include "net/session/split.h"
#include "platform/scene/world.h"
#include "platform/storage/folders.h"
#include "ui/popups/clan_message_popup.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/spinner_interface.h"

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

// Closes each message as soon as it is shown, keeping its text.
struct ClosingPopups final : ui::IPopupManager {
  bool AnyPopupVisible() const override { return false; }
  ui::Popup* OpenedPopup() const override { return nullptr; }
  void ClosePopup(std::type_index, bool, bool) override {}
  void CloseAllPopups() override {}
  void EnqueueBlocker(ui::PopupBlocker&) override {}
  // Calling OnClose inside Enqueue lets a task that waits for its message to be closed go on
  // without a player. Popups with other arguments are dropped unrecorded, so texts holds message
  // popups alone, in the order they were shown.
  void Enqueue(std::type_index, std::shared_ptr<ui::PopupArgs> args, std::function<void()>, bool) override {
    if (auto message = std::dynamic_pointer_cast<ui::MessagePopupArgs>(args)) {
      texts.push_back(message->Text);
      if (message->OnClose) message->OnClose();
    }
  }
  void Update(std::type_index, std::shared_ptr<ui::PopupArgs>) override {}
  std::vector<std::string> texts;
};

struct IdleSpinner final : ui::ISpinner {
  bool IsActive() const override { return false; }
  void AddOnClose(generic::Handler<>) override {}
  void RemoveOnClose(generic::Handler<>) override {}
  void Toggle(bool, const generic::Tracked*, float, bool, float, bool, bool) override {}
  void Reset() override {}
  void ShowText(const std::string&) override {}
  void ToggleTest(bool) override {}
  bool TestVisible() const override { return false; }
};

// A store client that gives no ticket to its first `refusals` requests, then one; it counts the tickets
// given back.
struct StoreClient final : model::ISteamController {
  bool Initialized() const override { return true; }
  std::uint64_t UserID() const override { return 76561190000000042ULL; }
  bool IsOverlayEnabled() const override { return false; }
  generic::Steps RequestAuthTicket(std::function<void(std::optional<model::SessionTicket>)> result) override {
    ++requests;
    // The count is read before it is lowered: with refusals at 1 the first request sees 1 and gets
    // nothing, the second sees 0 and gets a ticket. As requests was raised first, that ticket's
    // text is ticket-2.
    if (refusals-- > 0)
      result(std::nullopt);
    else
      result(model::SessionTicket{"ticket-" + std::to_string(requests)});
    co_return;
  }
  void CancelAuthTicket(const model::SessionTicket& ticket) override { cancelled.push_back(ticket.Text); }
  std::string UserLanguage() const override { return {}; }
  void ListenPurchase(std::shared_ptr<const ostrel::IProduct>, ostrel::IPurchaseListener*) override {}
  void StopListenPurchases() override {}
  int refusals = 0;
  int requests = 0;
  std::vector<std::string> cancelled;
};

// Two devices against one local server, whose clock the test moves, so that a code can run out.
class LinkTasksTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    local_server::ServerSettings settings;
    settings.dataFolder = _root / "server";
    settings.contentFolder = _root / "content";
    // The same text LogInDevice passes to the SDK as its ApiToken; change both together.
    settings.appToken = "test-app-token";
    // The fake store below stands in for the store that would vouch for its tickets.
    settings.trustStoreTickets = true;
    settings.clock = &_serverClock;
    local_server::RouteTable routes;
    local_server::backend::InstallBackend(routes);
    local_server::game::InstallGame(routes);
    _server = std::make_unique<local_server::LocalServer>(settings, std::move(routes));
    _port = _server->Start();
  }
  void TearDown() override {
    // Routines stop first, since they may still be using the SDK. The SDK instance goes next,
    // while the preferences it was given by raw pointer still exist, and the base cleans up last.
    _runner.StopAll();
    ostrel::SdkStub::ResetInstance();
    _folders.reset();
    StartupTest::TearDown();
  }
  // A device of its own, logged in to the backend; its main account's id.
  ostrel::Guid LogInDevice(const std::string& name) {
    // The old SDK instance was given a raw pointer to _devicePrefs, so it is dropped before that
    // object is replaced below.
    ostrel::SdkStub::ResetInstance();
    // Ends the old folder scope before the next begins. Assigning the new one directly would build
    // it first and destroy the old one afterwards, the wrong order for scopes that follow each
    // other.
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
  // Plays frames until the routine ends; false means it ran out of time. Giving up takes both 20
  // played seconds and 20 seconds of real time: a fast machine may play far more than 20 seconds
  // while it waits for the server, and a slow one still gets its full 20 played seconds. The
  // message queue is stepped by the same frame length before each frame.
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
    // The task is passed as a parameter, not captured, so the coroutine keeps its own copy of the
    // handle for as long as it runs.
    EXPECT_TRUE(Run([](auto task) -> generic::Steps {
      while (!task->Finished()) co_yield generic::NextFrame();
    }(code)));
    EXPECT_TRUE(code->Success()) << code->ErrorMessage();
    return code->Success() ? code->Result()->Token().value_or("") : std::string();
  }
  // Enters the code on whichever device is logged in now and returns the arguments the task filled
  // in. The panel belongs to the fixture, so its errors add up over several calls unless a test
  // clears them.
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
  // Both logins share one server, so distinct ids show that the two folders really made two
  // devices; with equal ids the checks on Account and OtherAccount would prove nothing.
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
  // The order makes the two codes differ: this one is made at 12:00 and is 11 minutes old when it
  // is entered, past its life, while own is made at 12:11 and is still good. Made before the clock
  // moved, own would be just as old and could not test the refusal of the same account.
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
      // The blank code is recorded under link_code, the expired and the own one under
      // link_code_failed. The nonsense code is Invalid too, but its null text keeps it from
      // getting here.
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
  // Sources with no authorize page give an empty address rather than one that leads nowhere.
  for (model::Source none : {model::Source::Undefined, model::Source::Steam, model::Source::Device})
    EXPECT_EQ(LinkOauthCommand::AuthorizeUrl(none), "") << generic::EnumToString(none);
}

// After an account choice on a desktop store the store's own identity follows the main account: a
// ticket is asked for again after a refusal, and the ticket is given back once the link holds.
TEST_F(LinkTasksTest, TheForceLinkOfAStoreAsksAgainForATicketAndLinksTheStoresUser) {
  const ostrel::Guid first = LogInDevice("first");
  const std::string code = Code();
  LogInDevice("second");
  auto args = LinkWith(code);
  ASSERT_TRUE(args->OtherAccount);
  ClosingPopups popups;
  IdleSpinner spinner;
  StoreClient store;
  // One refusal covers the whole path: a request that fails, one message, a second request that
  // gets ticket-2, the link, and that ticket handed back.
  store.refusals = 1;
  LinkForceTask task;
  task.PopupManager = &popups;
  task.Spinner = &spinner;
  task.SteamController = &store;
  // Before the platform is changed, the task's support must be the opposite of CanSelfLogin,
  // whichever way that answers.
  EXPECT_TRUE(task.Supported() == !net::Split::CanSelfLogin());
  engine::SplitBase::SetPlatform(engine::Platform::Steam);
  EXPECT_TRUE(task.Supported()) << "a store edition cannot sign in by itself";
  RecordedEvents events;
  const bool ran = Run(task.Run(args));
  // Put back before the assertion, because a failed ASSERT leaves the test at once and the Steam
  // platform would stay set for the tests after it.
  engine::SplitBase::SetPlatform(engine::Platform::SelfStandalone);
  ASSERT_TRUE(ran);
  EXPECT_EQ(args->Error, LinkTaskError::None);
  EXPECT_EQ(store.requests, 2);
  EXPECT_EQ(popups.texts.size(), 1u) << "the refused ticket is told once";
  EXPECT_EQ(store.cancelled, std::vector<std::string>{"ticket-2"});
  EXPECT_FALSE(args->Ticket);
  EXPECT_NE(events.Find("link_force_finished"), nullptr);
  EXPECT_NE(first, Main()->Id()) << "the force link moves no device";
  // The store's user now opens the second device's account.
  auto again = ostrel::SdkStub::Instance().GetAccountManager().LinkSteamToAccount(
      first, std::to_string(store.UserID()), "ticket-3", false);
  ASSERT_TRUE(Run([](auto t) -> generic::Steps {
    while (!t->Finished()) co_yield generic::NextFrame();
  }(again)));
  ASSERT_TRUE(again->Success()) << again->ErrorMessage();
  ASSERT_TRUE(again->Result()->OtherAccount());
  EXPECT_EQ(again->Result()->OtherAccount()->Id(), Main()->Id());
}

// On the web the portal's start-up waits for the backend's main account and sets the portal up for
// it, once; every other edition has no portal to start.
TEST_F(LinkTasksTest, TheWebPortalStartsForTheBackendsMainAccountOnlyOnTheWeb) {
  features::accounts::WebPortal& portal = features::accounts::WebPortal::Process();
  platform::World world;
  world.CreateScene("Web");
  AppHost::Current().world = &world;
  // Undoes the process-wide settings on each way out, including a failed ASSERT. It is declared
  // after world and so destroyed before it, which clears the host's pointer while the world still
  // exists.
  struct Restore {
    ~Restore() {
      AppHost::Current().world = nullptr;
      net::CommonDataProfile::WebProviderName().reset();
      net::CommonDataProfile::WebPlatformId().reset();
      engine::SplitBase::SetWebPlatform(engine::WebPlatform::Undefined);
      engine::SplitBase::SetPlatform(engine::Platform::SelfStandalone);
    }
  } restore;
  // No device is logged in yet in this test, so on the desktop edition the routine has to end
  // without waiting for a main account.
  ASSERT_TRUE(Run(WebPlatformTask::TaskRun()));
  EXPECT_EQ(world.FindByName(features::accounts::WebCallbackReceiver::Name), nullptr)
      << "the desktop edition sets no portal up";

  engine::SplitBase::SetPlatform(engine::Platform::Web);
  const ostrel::Guid id = LogInDevice("first");
  ASSERT_TRUE(Run(WebPlatformTask::TaskRun()));
  ASSERT_TRUE(portal.Initialized());
  EXPECT_NE(world.FindByName(features::accounts::WebCallbackReceiver::Name), nullptr);
  EXPECT_EQ(portal.ProviderData(), (model::WebProviderData{{"provider_name", "standalone"}}));
  EXPECT_EQ(net::CommonDataProfile::WebProviderName(), "standalone");
  EXPECT_EQ(engine::SplitBase::CurrentWebPlatform(), engine::WebPlatform::Standalone);
  EXPECT_NE(id, ostrel::Guid());

  // A marker: a run that set the portal up again would write standalone over it, as the first web
  // run did.
  net::CommonDataProfile::SetWebProvider("unchanged");
  ASSERT_TRUE(Run(WebPlatformTask::TaskRun()));
  EXPECT_EQ(net::CommonDataProfile::WebProviderName(), "unchanged") << "a second run ends at once";
}

TEST_F(LinkTasksTest, TheForceLinkOfAPlatformWithoutALinkCallEndsTheAttemptAfterItsMessage) {
  LogInDevice("first");
  const std::string code = Code();
  LogInDevice("second");
  auto args = LinkWith(code);
  ClosingPopups popups;
  IdleSpinner spinner;
  StoreClient store;
  LinkForceTask task;
  task.PopupManager = &popups;
  task.Spinner = &spinner;
  task.SteamController = &store;
  engine::SplitBase::SetPlatform(engine::Platform::Kartridge);
  const bool ran = Run(task.Run(args));
  engine::SplitBase::SetPlatform(engine::Platform::SelfStandalone);
  ASSERT_TRUE(ran) << "it does not wait forever for a link it cannot ask for";
  EXPECT_EQ(popups.texts, std::vector<std::string>{"Link failed. Platform: Kartridge"});
  EXPECT_EQ(args->Error, LinkTaskError::Invalid);
  // With refusals at 0 the fake would have given a ticket to the first request, so zero requests
  // means the task never turned to the store.
  EXPECT_EQ(store.requests, 0);
}

TEST(LinkCommandsTest, EachPressedSourceGetsItsCommandAndTheOthersNone) {
  struct Case {
    model::Source source;
    std::optional<std::type_index> command;
  };
  const Case cases[] = {
      {model::Source::Fb, typeid(LinkFacebookCommand)},
      {model::Source::Apple, typeid(LinkAppleCommand)},
      {model::Source::Huawei, typeid(LinkHuaweiCommand)},
      {model::Source::GameCenter, typeid(LinkGameServiceCommand)},
      {model::Source::PlayGames, typeid(LinkGameServiceCommand)},
      {model::Source::Vk, typeid(LinkOauthCommand)},
      {model::Source::Discord, typeid(LinkOauthCommand)},
      {model::Source::Google, std::nullopt},
      {model::Source::Steam, std::nullopt},
      {model::Source::Undefined, std::nullopt},
  };
  for (const Case& c : cases) {
    auto command = MakeLinkCommand(c.source);
    std::optional<std::type_index> made;
    // On a polymorphic base, typeid of the dereferenced pointer gives the type of the object made,
    // not LinkBaseCommand. For a null pointer it would throw std::bad_typeid, hence the check,
    // which leaves made empty when there is no command.
    if (const LinkBaseCommand* object = command.get()) made = std::type_index(typeid(*object));
    EXPECT_EQ(made, c.command) << generic::EnumToString(c.source);
  }
}

// The provider steps of other editions are skipped here: an Apple sign-in that this edition lacks
// ends as failed, with the one error.
TEST_F(LinkTasksTest, TheAppleSignInThisEditionLacksEndsTheAttemptWithOneError) {
  LogInDevice("first");
  ClosingPopups popups;
  IdleSpinner spinner;
  LinkAppleTask task;
  task.PopupManager = &popups;
  task.Spinner = &spinner;
  EXPECT_FALSE(task.Supported());
  auto args = std::make_shared<LinkArguments>();
  // Run even though Supported is false, to show what the task does when it is started anyway: the
  // popup gets a text key, while Error keeps the plain reason.
  ASSERT_TRUE(Run(task.Run(args)));
  EXPECT_EQ(args->Error, LinkTaskError::Invalid);
  EXPECT_EQ(popups.texts, std::vector<std::string>{"POPUP_AUTH_FAILED"});
  EXPECT_EQ(task.Error(), "Login not supported");
}

TEST(LinkOauthTaskTest, TheAnswersQueryBecomesTheTokenPairsInTheirOrder) {
  struct Case {
    const char* answer;
    const char* token;
  };
  // Parts split at & are joined with |, each kept whole: b==2 keeps its second equals sign. Bare
  // text is taken as the token itself, so abc123 becomes access_token=abc123. An error answer or
  // an empty query gives an empty text.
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
