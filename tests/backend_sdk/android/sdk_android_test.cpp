/*
 * Runs the Android SDK root, its account manager and its utilities against a scripted bridge that
 * stands in for the Java library. The fixture installs the bridge and a fake account manager whose
 * methods answer by firing listener callbacks. A test starts a call, steps the main thread's
 * message queue until the task is notified, then checks results, thread ids, log lines and
 * released handles. The bridge has to be set before the SDK is created and stay set until the SDK
 * is destroyed. The utilities test at the end uses no fixture and repeats that setup itself.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <variant>
#include <vector>

#include "backend_sdk/android/android_accounts.h"
#include "backend_sdk/android/sdk_android.h"
#include "backend_sdk/android/sdk_utils_android.h"
#include "backend_sdk/core/event_listener.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "platform/storage/preferences.h"
#include "platform/system/log.h"
#include "scripted_bridge.h"

namespace ostrel::android::testing {
namespace {

constexpr const char* kAccountId = "6f1c2a4e-9b7d-4c3e-8a21-0d5e6f7a8b9c";
constexpr const char* kOtherId = "11111111-2222-4333-8444-555555555555";
constexpr const char* kAuthToken = "secret-auth-token";

// An account id crosses the bridge as an object whose toString gives the text, not as a string.
// The text is captured by value because the handler runs after this function has returned.
std::shared_ptr<FakeObject> JavaUuid(const std::string& text) {
  auto uuid = MakeObject("java.util.UUID");
  uuid->On("toString", [text](const JavaArgs&) { return JavaValue(text); });
  return uuid;
}

// The getters build a new id object and a new provider on each call. Two reads therefore never
// share a Java object, and tests compare values or C++ pointers instead.
std::shared_ptr<FakeObject> JavaAccount(const std::string& id, const std::string& name) {
  auto account = MakeObject("accounts.Account");
  account->On("hasId", [](const JavaArgs&) { return JavaValue(true); })
      .On("getId", [id](const JavaArgs&) { return JavaValue(JavaRef(JavaUuid(id))); })
      .On("getAuthToken", [](const JavaArgs&) { return JavaValue(std::string(kAuthToken)); })
      .On("getName", [name](const JavaArgs&) { return JavaValue(name); })
      .On("getProviders", [](const JavaArgs&) {
        auto device = MakeObject("accounts.Provider");
        device->On("getName", [](const JavaArgs&) { return JavaValue(std::string("device")); });
        return JavaValue(std::vector<JavaRef>{device});
      });
  return account;
}

// Keeps the ids in order of arrival, so the front is the first one reported.
struct Listener final : IEventListener {
  void OnAccountIdChanged(Guid id) override { ids.push_back(id); }
  std::vector<Guid> ids;
};

class SdkAndroidTest : public ::testing::Test {
 protected:
  // Installs the bridge first, then scripts what the login needs: the account manager, the socket
  // timeout and the API token. Tests add or replace handlers before they make the call that uses
  // them.
  void SetUp() override {
    SetBridge(&bridge);
    // The lowest threshold lets Logged search everything, which the check that no auth token was
    // logged depends on.
    Log::SetThreshold(LogLevel::Verbose);
    Log::SetSink([this](LogLevel, const std::string& line) {
      // Lines can arrive from the bridge's threads while the test thread searches the list.
      std::lock_guard lock(logLock);
      log.push_back(line);
    });
    manager = MakeObject("accounts.AccountManager");
    // This id and the id inside the main account have to agree, because the kept account is reused
    // while its id holds.
    manager->On("getMainAccountId", [](const JavaArgs&) { return JavaValue(std::string(kAccountId)); })
        .On("getMainAccount",
            [](const JavaArgs&) { return JavaValue(JavaRef(JavaAccount(kAccountId, "Aldric"))); })
        .On("authenticate", [this](const JavaArgs& args) {
          // Written before the callback is fired, so the value is in place once Wait has seen the
          // task end.
          actionThread = std::this_thread::get_id();
          // The listener is the last argument of an asynchronous call. Firing on it is what ends
          // the task.
          bridge.Fire(args.back(), "onTaskSucceeded", {});
          return JavaValue();
        });
    bridge.Static("SdkMain.getAccountManager",
                  [this](const JavaArgs&) { return JavaValue(JavaRef(manager)); });
    bridge.Static("SdkMain.getSocketTimeout", [](const JavaArgs&) { return JavaValue(std::int32_t(15000)); });
    bridge.Static("SdkMain.getApiToken", [](const JavaArgs&) { return JavaValue(std::string("api")); });
  }
  // The order matters: the SDK goes while the bridge is still set, then callbacks still queued are
  // dropped, and the bridge is removed last. The log sink captures the fixture, so it has to be
  // replaced before the fixture dies.
  void TearDown() override {
    sdk.reset();
    MessageQueue::Instance().Clear();
    Log::SetSink({});
    Log::SetThreshold(LogLevel::Info);
    SetBridge(nullptr);
  }

  // Steps the main thread's queue until the task is notified.
  void Wait(const std::shared_ptr<ITask>& task) {
    bool notified = false;
    // The handler runs inside Step below, so it records the thread that pumps the queue.
    task->NotifyWhenFinished([&](ITask&) {
      notified = true;
      callbackThread = std::this_thread::get_id();
    });
    // The limit turns a lost callback into a failed assertion instead of a test that hangs.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!notified && std::chrono::steady_clock::now() < until) {
      MessageQueue::Instance().Step(0.016f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(notified);
  }

  // Matches any part of a line, so callers need not know the prefix or the full wording.
  bool Logged(const std::string& text) {
    std::lock_guard lock(logLock);
    for (const auto& line : log) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  // Creates the SDK after the test has scripted its handlers. The build number 12 is the one the
  // first test reads back.
  SdkAndroid& Started(Listener* listener = nullptr) {
    sdk = std::make_unique<SdkAndroid>();
    sdk->Init(listener, 12);
    return *sdk;
  }

  // Declared before the SDK and so destroyed after it.
  ScriptedBridge bridge;
  std::shared_ptr<FakeObject> manager;
  std::unique_ptr<SdkAndroid> sdk;
  std::thread::id actionThread, callbackThread;
  std::mutex logLock;
  std::vector<std::string> log;
};

TEST_F(SdkAndroidTest, TheRootServesTheSharedInterfaceOverTheLibrary) {
  auto device = MakeObject("common.DeviceInfo");
  device->On("getModel", [](const JavaArgs&) { return JavaValue(std::string("Pixel 9")); })
      .On("getCountry", [](const JavaArgs&) { return JavaValue(std::string("NZ")); });
  bridge.Static("SdkMain.getDeviceInfo", [device](const JavaArgs&) { return JavaValue(JavaRef(device)); });
  // Read through the shared interface, to show that callers need no Android type.
  ISdk& root = Started();
  EXPECT_EQ(root.GetPlatform(), "android");
  EXPECT_EQ(root.GetBuildNumber(), 12);
  // The token is already scripted on the bridge, so an empty answer shows that it is not fetched
  // before authentication.
  EXPECT_EQ(root.ApiToken(), "") << "no token before the login";
  EXPECT_EQ(root.GetDeviceInfo().Model(), "Pixel 9");
  EXPECT_EQ(root.GetDeviceInfo().Country(), "NZ");
  EXPECT_EQ(bridge.Count("common.DeviceInfo#getModel"), 1) << "each read asks the library";
  EXPECT_EQ(&root.GetReachabilityManager(), &root.GetReachabilityManager());
  Wait(root.Authenticate("api", "https://backend", false));
  EXPECT_EQ(root.ApiToken(), "api");
  // The bridge answers 15000, which becomes 15000 / 1000 = 15 seconds.
  EXPECT_FLOAT_EQ(root.Timeout(), 15.0f) << "the library's milliseconds, in seconds";
}

TEST_F(SdkAndroidTest, AuthenticationRunsOnTheUiThreadAndReportsOnTheMainThread) {
  Listener listener;
  SdkAndroid& root = Started(&listener);
  auto task = root.Authenticate("api", "https://backend", false);
  Wait(task);
  EXPECT_TRUE(task->Success()) << task->ErrorMessage();
  // Three threads are checked here: the library call runs on the UI thread, the Java listener is
  // called on a thread other than the test's, and the task callback arrives on the test thread
  // that steps the queue.
  EXPECT_EQ(actionThread, bridge.UiThread());
  ASSERT_EQ(bridge.listenerThreads.size(), 1u);
  EXPECT_NE(bridge.listenerThreads[0], std::this_thread::get_id());
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_FLOAT_EQ(root.Timeout(), 15.0f);

  auto main = root.GetAccountManager().MainAccount();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->Id().ToString(), kAccountId);
  EXPECT_EQ(ProviderNames(*main), std::vector<std::string>{"device"});
  // The fake builds a new Java account on each call, so equal pointers mean that the C++ object
  // was kept.
  EXPECT_EQ(root.GetAccountManager().MainAccount(), main) << "the kept account is reused while its id holds";
  ASSERT_FALSE(listener.ids.empty());
  EXPECT_EQ(listener.ids.front().ToString(), kAccountId);

  // A second call hands back the same task and does not authenticate again.
  EXPECT_EQ(root.Authenticate("api", "https://backend", false), task);
  // The first login already made this count one, so the second call did not reach the library.
  EXPECT_EQ(bridge.Count("SdkMain.authenticate"), 1);
  EXPECT_TRUE(Logged("SDK already initialized!"));
  EXPECT_FALSE(Logged(kAuthToken)) << "an auth token was logged";
}

TEST_F(SdkAndroidTest, ALinkIsConvertedOnTheLibrarysThreadWithBothAccounts) {
  manager->On("linkDeviceToAccount", [this](const JavaArgs& args) {
    // The arguments are the account id, the flag given by the test and the listener.
    EXPECT_EQ(args.size(), 3u);
    EXPECT_TRUE(std::get<bool>(args[1]));
    auto result = MakeObject("accounts.LinkResult");
    result
        ->On("getAccount",
             [](const JavaArgs&) { return JavaValue(JavaRef(JavaAccount(kAccountId, "Aldric"))); })
        .On("hasOtherAccount", [](const JavaArgs&) { return JavaValue(true); })
        .On("getOtherAccount",
            [](const JavaArgs&) { return JavaValue(JavaRef(JavaAccount(kOtherId, "Brenna"))); });
    // The result object travels as the listener's argument, and both accounts are read from it.
    bridge.Fire(args.back(), "onTaskSucceeded", {JavaRef(result)});
    return JavaValue();
  });
  SdkAndroid& root = Started();
  auto link = root.GetAccountManager().LinkDeviceToAccount(Guid::Parse(kAccountId), true);
  Wait(link);
  ASSERT_TRUE(link->Success()) << link->ErrorMessage();
  EXPECT_EQ(link->Result()->Account()->Id().ToString(), kAccountId);
  ASSERT_NE(link->Result()->OtherAccount(), nullptr);
  EXPECT_EQ(link->Result()->OtherAccount()->Name(), std::optional<std::string>("Brenna"));
  // No currency is scripted on the link result, so this value does not come from the handlers
  // above.
  EXPECT_EQ(link->Result()->PreferredCurrency(), std::optional<std::string>("USD"));
  // The second account is also filed under its own id, and the lookup gives the same object as the
  // link result.
  EXPECT_EQ(root.GetAccountManager().GetAccount(Guid::Parse(kOtherId)), link->Result()->OtherAccount());
  EXPECT_GT(bridge.released.load(), 0) << "the listener's Java arguments are released";
}

TEST_F(SdkAndroidTest, FailuresCarryTheLibrarysMessageAndEveryTaskEnds) {
  // A failure with an exception object: its toString becomes the task's error message.
  manager->On("refreshAccount", [this](const JavaArgs& args) {
    auto error = MakeObject("java.lang.Exception");
    error->On("toString", [](const JavaArgs&) { return JavaValue(std::string("No network")); });
    bridge.Fire(args.back(), "onTaskFailed", {JavaRef(error)});
    return JavaValue();
  });
  // A failure without arguments still has to end the task, with an empty message.
  manager->On("getAccountLinkToken", [this](const JavaArgs& args) {
    bridge.Fire(args.back(), "onTaskFailed", {});
    return JavaValue();
  });
  // The call throws and fires no callback, so the exception itself has to fail the task or Wait
  // would run into its limit.
  manager->On("linkAccountWithToken", [](const JavaArgs&) -> JavaValue {
    throw std::runtime_error("java.lang.IllegalStateException: not ready");
  });
  SdkAndroid& root = Started();
  auto& accounts = root.GetAccountManager();
  auto refresh = accounts.RefreshAccount(Guid::Parse(kAccountId));
  auto token = accounts.GetAccountLinkToken(Guid::Parse(kAccountId));
  auto thrown = accounts.LinkAccountWithToken(Guid::Parse(kAccountId), "code", false);
  // The fake has no handler for this one. The task fails with a fixed message instead of one from
  // the library.
  auto unsupported = accounts.LinkGameCenterToAccount(Guid::Parse(kAccountId), "gc", false);
  // The tasks have different result types, so they are waited on through their common base.
  for (const auto& task : std::vector<std::shared_ptr<ITask>>{refresh, token, thrown, unsupported})
    Wait(task);
  EXPECT_EQ(refresh->ErrorMessage(), "No network");
  EXPECT_TRUE(token->IsFailed());
  EXPECT_EQ(token->ErrorMessage(), "");
  EXPECT_TRUE(thrown->IsFailed());
  EXPECT_EQ(unsupported->ErrorMessage(), "Game Center not supported");
  // This check reports by throwing at the call, not through a failed task.
  EXPECT_THROW(accounts.CheckSocialExists("uid", "facebook"), XelException);
}

TEST_F(SdkAndroidTest, AnOauthAddressIsLoggedWithoutItsQuery) {
  std::vector<std::string> engineLines;
  // The engine log is separate from the SDK log that the fixture captures, so it needs a sink of
  // its own.
  struct Sink final : orvik::platform::LogSink {
    std::vector<std::string>* lines;
    void Write(const orvik::platform::LogMessage& message) override { lines->push_back(message.text); }
  };
  auto sink = std::make_shared<Sink>();
  sink->lines = &engineLines;
  orvik::platform::EngineLog::AddSink(sink);
  manager->On("loginOauth", [this](const JavaArgs& args) {
    auto answer = MakeObject("java.lang.String");
    answer->On("toString", [](const JavaArgs&) { return JavaValue(std::string("access_token=t|user=9")); });
    bridge.Fire(args.back(), "onTaskSucceeded", {JavaRef(answer)});
    return JavaValue();
  });
  SdkAndroid& root = Started();
  // Both addresses carry a query with a recognisable value, so a leak from either one can be found
  // in the lines.
  auto login = root.GetAccountManager().LoginOauth("https://oauth.example/authorize?client_id=1&state=s3cr3t",
                                                   "http://127.0.0.1:5000/cb?code=c0de");
  Wait(login);
  // The sink points at a local vector, so it has to be removed before that vector goes out of
  // scope.
  orvik::platform::EngineLog::RemoveSink(sink);
  EXPECT_EQ(login->Result(), "access_token=t|user=9");
  // Without this flag the test would also pass if nothing were logged at all.
  bool started = false;
  for (const auto& line : engineLines) {
    EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
    EXPECT_EQ(line.find("c0de"), std::string::npos) << line;
    started |= line.find("[Oauth] Start: https://oauth.example/authorize, http://127.0.0.1:5000/cb") !=
               std::string::npos;
  }
  EXPECT_TRUE(started);
}

// Each utility is one static call on the library's utilities class, whose handle is released even
// when the call throws; the wipe empties the engine's store before the library clears its own.
TEST(SdkUtilsAndroidTest, EachUtilityIsOneStaticCallAndTheHandleIsReleasedEvenOnAFailure) {
  ScriptedBridge bridge;
  SetBridge(&bridge);
  JavaRef activity = bridge.CurrentActivity();
  std::vector<JavaArgs> keyCalls;
  bridge.Static("common.SdkUtils.getKeyValue", [&](const JavaArgs& args) {
    keyCalls.push_back(args);
    // Any key but "uuid" answers with a Java null, which has to arrive as an empty optional.
    return std::get<std::string>(args[0]) == "uuid" ? JavaValue(std::string("stored-uuid")) : JavaValue();
  });
  bridge.Static("common.SdkUtils.checkApiAvailability",
                [&](const JavaArgs& args) { return JavaValue(std::get<std::string>(args[0]) == "gms"); });
  bridge.Static("common.SdkUtils.openFacebookPage",
                [](const JavaArgs&) -> JavaValue { throw std::runtime_error("no browser"); });
  bool storeEmptyAtLibraryClear = false;
  // The process id keeps test processes that run at the same time from sharing a preferences file.
  const auto file = std::filesystem::temp_directory_path() /
                    ("gloomdelver-android-utils-" + std::to_string(::getpid()) + ".prefs");
  orvik::platform::Preferences preferences(file);
  preferences.SetString("key", "value");
  bridge.Static("common.SdkUtils.clear", [&](const JavaArgs& args) {
    // Sampled inside the library's own clear, so it proves the order: the engine's store is
    // already empty at that moment.
    storeEmptyAtLibraryClear = preferences.Keys().empty() && ObjectOf(args[0]) == activity;
    return JavaValue(true);
  });
  // The activity is supplied by a function returning a reference, so the utilities can ask for it
  // at each call.
  SdkUtilsAndroid utils([&]() -> const JavaRef& { return activity; }, preferences);

  EXPECT_EQ(utils.GetKeyValue("uuid", std::nullopt), "stored-uuid");
  EXPECT_EQ(utils.GetKeyValue("user", std::string("p")), std::nullopt) << "a Java null is no value";
  ASSERT_EQ(keyCalls.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(keyCalls[0][1])) << "no second argument is a Java null";
  EXPECT_EQ(std::get<std::string>(keyCalls[1][1]), "p");
  // The activity follows the two values as the third argument.
  EXPECT_EQ(ObjectOf(keyCalls[1][2]), activity);
  EXPECT_TRUE(utils.CheckApiAvailability("gms"));
  EXPECT_FALSE(utils.CheckApiAvailability("bst"));
  EXPECT_THROW(utils.OpenFacebookPage("page"), std::runtime_error);
  utils.Clear();
  EXPECT_TRUE(storeEmptyAtLibraryClear);
  // Two key reads, two availability checks, one page that throws and one clear make 2 + 2 + 1 + 1
  // = 6.
  EXPECT_EQ(bridge.released.load(), 6) << "one handle a call, the failed one included";
  std::filesystem::remove(file);
  SetBridge(nullptr);
}

}  // namespace
}  // namespace ostrel::android::testing
