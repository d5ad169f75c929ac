/*
 * Tests the static wrappers for crash reports, product analytics and attribution, and the account
 * group chosen from the attribution's campaign. Fakes take the place of the SDKs behind the ports
 * and record what reaches them. The wrappers keep their state between tests, so the fixture resets
 * each one and takes its port away. Time comes from a manual clock stepped together with the
 * routine runner, so a ten-second wait costs no real time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/accounts/account_groups.h"
#include "app/wrappers/attribution.h"
#include "app/wrappers/crash_reports.h"
#include "app/wrappers/firebase_user_id_provider.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "generic/time/clock.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/players/player_records.h"
#include "model/players/user_profile.h"
#include "platform/storage/preferences.h"

namespace orvik::app {
namespace {

using generic::Json;

class FakeSuite final : public IAnalyticsSuitePort {
 public:
  std::map<std::string, std::string> keys;
  std::string crashUser, analyticsUser;
  bool ServicesAvailable() const override { return true; }
  // The answer comes within the call, so the suite can be ready as soon as CheckAndInit returns.
  void CheckDependencies(std::function<void(bool)> answer) override { answer(true); }
  void Start() override {}
  void SetCustomKey(std::string_view key, std::string_view value) override { keys[std::string(key)] = value; }
  void SetCrashUserId(std::string_view id) override { crashUser = id; }
  void SetAnalyticsUserId(std::string_view id) override { analyticsUser = id; }
  void LogAdImpression(const Json&) override {}
};

// Writes each call as one line of text in a single list, so a test can compare the order across
// different kinds of call.
class FakeAnalytics final : public IProductAnalyticsPort {
 public:
  std::vector<std::string> calls;
  void Start(const std::string&, const std::string& user) override { calls.push_back("start " + user); }
  void SetUserId(const std::string& id) override { calls.push_back("user " + id); }
  void SetGroup(const std::string& type, const std::string& name) override {
    calls.push_back("group " + type + "=" + name);
  }
  void SetUserProperties(const Json& props) override {
    calls.push_back("props " + generic::WriteJson(props));
  }
  void LogEvent(const std::string& name, const Json* props) override {
    // A null pointer adds nothing, while an empty object would add {}, so the two can be told
    // apart in the list.
    calls.push_back("event " + name + (props ? " " + generic::WriteJson(*props) : ""));
  }
  void UploadEvents() override { calls.push_back("upload"); }
};

// An attribution SDK whose answer the test gives when it likes.
class FakeAttribution final : public IAttributionPort {
 public:
  std::function<void(const Json*)> report;
  void Start(const std::string&, const std::string&, std::function<void(const Json*)> onAttribution,
             std::function<void()>) override {
    // The callback is only stored, so `report` is empty until the SDK is started and must not be
    // called before that.
    report = std::move(onAttribution);
  }
  void AddGlobalPartnerParameter(const std::string&, const std::string&) override {}
  void TrackEvent(const std::string&, const std::map<std::string, std::string>&,
                  std::optional<std::pair<double, std::string>>) override {}
  void AdRevenue(const std::string&, double, const std::string&, const std::string&, const std::string&,
                 const std::string&) override {}
  void SetPushToken(const std::string&) override {}
  void AskIdfa(std::function<void(std::string)>) override {}
  void AskAdId(std::function<void(std::string)>) override {}
  void AskAttribution(std::function<void(const Json*)>) override {}
};

class WrappersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    generic::SetRoutineClock(&_clock);
    // The process id keeps test processes running side by side from sharing one preferences file.
    _prefsFile = std::filesystem::temp_directory_path() /
                 ("gloomdelver-wrappers-" + std::to_string(::getpid()) + ".txt");
    _prefs = std::make_unique<platform::Preferences>(_prefsFile);
    AmplitudeWrapper::SetPort(&_analytics);
  }
  void TearDown() override {
    // Routines are stopped before the state they may be waiting on is reset.
    _runner.StopAll();
    AccountGroupSelector::Reset();
    AdjustWrapper::Reset();
    AdjustWrapper::SetPort(nullptr);
    AmplitudeWrapper::Reset();
    AmplitudeWrapper::SetPort(nullptr);
    FirebaseWrapper::Reset();
    FirebaseWrapper::SetPort(nullptr);
    CrashReportMetadata::Reset();
    // The clock is a member of the fixture, so the global pointer to it must not outlast the test.
    generic::SetRoutineClock(nullptr);
    std::filesystem::remove(_prefsFile);
  }
  // Moves the clock first and then steps the runner, so routines see the new time. Seconds(11)
  // makes 22 steps of half a second.
  void Seconds(double seconds) {
    for (double t = 0; t < seconds; t += 0.5) {
      _clock.Advance(0.5);
      _runner.Step();
    }
  }
  // A new player's choice once the attribution answers with `campaign`, or never when none.
  int GroupFor(const std::optional<std::string>& campaign) {
    // The fake lives only for this call, which is why the port is cleared before returning.
    FakeAttribution attribution;
    AdjustWrapper::SetPort(&attribution);
    AccountGroupSelector::Init(&_runner, _prefs.get());
    // Selection begins before the SDK starts, so it is already waiting when the attribution
    // arrives.
    AccountGroupSelector::SelectGroup();
    AdjustWrapper::InitSdk("token", "id", false);
    // An empty campaign is still reported as an answer; only nullopt leaves the selector without
    // one.
    if (campaign) {
      Json raw = Json::MakeObject();
      raw.Set("campaign", *campaign);
      attribution.report(&raw);
    }
    // Eleven seconds is past the ten-second limit, so a group has been settled even without an
    // answer.
    Seconds(11);
    // The group is read before the reset below discards it.
    int group = AccountGroupSelector::AccountGroupId();
    AccountGroupSelector::Reset();
    AdjustWrapper::Reset();
    AdjustWrapper::SetPort(nullptr);
    // Without this the stored group would be found by the next call, and no new choice would be
    // made.
    _prefs->DeleteAll();
    return group;
  }

  generic::ManualRoutineClock _clock;
  generic::RoutineRunner _runner;
  std::filesystem::path _prefsFile;
  std::unique_ptr<platform::Preferences> _prefs;
  FakeAnalytics _analytics;
};

TEST_F(WrappersTest, CrashKeysReachTheReporterOnlyOnceTheSuiteIsReady) {
  CrashlyticsWrapper::SetCustomKey("config_load", "start");  // the desktop build has no suite
  FakeSuite suite;
  FirebaseWrapper::SetPort(&suite);
  // The port is set but the suite has not been started, so the key is dropped.
  CrashlyticsWrapper::SetCustomKey("config_load", "early");
  EXPECT_TRUE(suite.keys.empty());
  FirebaseWrapper::CheckAndInit();
  ASSERT_TRUE(FirebaseWrapper::IsReady());

  CrashlyticsWrapper::OnRequestResponse(204, "text/plain");
  // Still empty: a 204 sets no keys, and "early" was not held back for delivery after the start.
  EXPECT_TRUE(suite.keys.empty());
  CrashlyticsWrapper::OnRequestResponse(404, "text/html");
  EXPECT_EQ(suite.keys["resp_code"], "NotFound");
  EXPECT_EQ(suite.keys["resp_content_type"], "text/html");
  // A status without a name is written as its number, and a missing content type as the word null.
  CrashlyticsWrapper::OnRequestResponse(599, std::nullopt);
  EXPECT_EQ(suite.keys["resp_code"], "599");
  EXPECT_EQ(suite.keys["resp_content_type"], "null");
  CrashlyticsWrapper::OnRequestProcessed(R"({"ok":1})", "http://a/x");
  EXPECT_EQ(suite.keys.count("req"), 0u);
  // The address is recorded for an empty body but not for the JSON body above.
  CrashlyticsWrapper::OnRequestProcessed("", "http://a/x");
  EXPECT_EQ(suite.keys["req"], "http://a/x");
}

// Each login names the game-server user in the program's crash report, and in the suite's crash
// reports and analytics while the suite runs.
TEST_F(WrappersTest, EachLoginGivesTheUserIdToTheCrashReportAndToTheSuiteOnlyWhileItRuns) {
  FakeSuite suite;
  FirebaseWrapper::SetPort(&suite);
  framework::Notifier<model::INetworkingEvent> networkingEvents;
  auto* networking = &networkingEvents;
  framework::Container container;
  container.RegisterInstance<framework::INotifier<model::INetworkingEvent>>(networkingEvents)
      .RegisterSingleton<model::IUserProfile, model::UserProfile>()
      .RegisterStandalone<FirebaseUserIdProvider>();
  // Nothing in this test asks for the provider, so it has to be activated here to hear the logins.
  container.ActivateStandalones();
  auto login = [&](const std::string& id) {
    model::Player player;
    player.ID = id;
    // The player data goes first, so the profile can hold the new id by the time Authenticated is
    // raised.
    networking->Notify<model::NetworkingSessionEvents::ApplySessionData<model::Player>>(player);
    networking->Notify<model::NetworkingEvents::Authenticated>();
  };

  login("u-1");
  EXPECT_EQ(CrashReportMetadata::Get("user_id"), "u-1");
  // The suite's port is set but not started, so only the program's own crash report has the id.
  EXPECT_EQ(suite.crashUser, "");
  EXPECT_EQ(suite.analyticsUser, "");

  FirebaseWrapper::CheckAndInit();
  ASSERT_TRUE(FirebaseWrapper::IsReady());
  login("u-2");
  EXPECT_EQ(CrashReportMetadata::Get("user_id"), "u-2");
  EXPECT_EQ(suite.crashUser, "u-2");
  EXPECT_EQ(suite.analyticsUser, "u-2");
  // The new id replaces u-1 rather than being added beside it.
  EXPECT_EQ(CrashReportMetadata::Describe(), "user_id=u-2");

  container.Dispose();
  login("u-3");
  EXPECT_EQ(CrashReportMetadata::Get("user_id"), "u-2") << "a disposed provider listens no more";
}

TEST_F(WrappersTest, ProductAnalyticsKeepsGroupsAndNumbersSetBeforeItsStartAndDropsTheRest) {
  // Everything up to Init is set before the start. The later value of a group wins, so only
  // account_group=0 is delivered, and the number is kept while the text property and the event are
  // lost.
  AmplitudeWrapper::SetGroup("account_group", "1");
  AmplitudeWrapper::SetGroup("account_group", "0");
  AmplitudeWrapper::SetUserProperty("account_group_id", 0);
  AmplitudeWrapper::SetUserProperty("name", std::string("lost"));
  AmplitudeWrapper::LogEvent("lost");
  AmplitudeStats::SetNewbieDayOfWeek(
      generic::VirtualClock(generic::DateTime(2026, 1, 10, 23, 59)));  // Saturday
  AmplitudeWrapper::Init("key", "player", true);
  // A second Init does nothing: the calls hold a single start, and it names "player".
  AmplitudeWrapper::Init("key", "other", false);
  // The empty object reaches the port as a null pointer, hence "event plain" with no {} after it.
  AmplitudeWrapper::LogEvent("plain", Json::MakeObject());
  // The device snapshot follows the cached values; what it holds depends on the machine.
  ASSERT_EQ(_analytics.calls.size(), 8u);
  // Start, two groups and the number properties take places 0 to 3, so the snapshot is at 4. It is
  // taken out so that the other seven calls can be compared exactly.
  const std::string snapshot = _analytics.calls[4];
  _analytics.calls.erase(_analytics.calls.begin() + 4);
  EXPECT_EQ(_analytics.calls,
            (std::vector<std::string>{"start player", "group account_group=0", "group nb_weekday_group_id=6",
                                      R"(props {"account_group_id":0})", "event nb_player_created", "upload",
                                      "event plain"}));
  for (const char* key : {"[Device] Screen", "[Device] Window", "[Device] GPU", "[Device] CPU",
                          "[Device] RAM", "[Device] Quality Level", "[Device] SoC"})
    EXPECT_NE(snapshot.find(key), std::string::npos) << key;
  EXPECT_NE(snapshot.find(" cores]"), std::string::npos) << snapshot;
}

TEST_F(WrappersTest, AccountGroupsFollowTheCampaignUnderTest) {
  // Either group is a valid choice, so the test repeats it and accepts both.
  for (int i = 0; i < 8; ++i) {
    int group = GroupFor("spring_Q3WTB_video");
    EXPECT_TRUE(group == 100 || group == 101) << group;
  }
  // The last letter of the tag is missing, so this campaign is not the one under test and falls to
  // group 0.
  EXPECT_EQ(GroupFor("spring_q3wt"), 0);
  EXPECT_EQ(GroupFor(""), 0);
  EXPECT_EQ(GroupFor(std::nullopt), 0);  // no answer within ten seconds
}

TEST_F(WrappersTest, AStoredGroupIsKeptAndALateAttributionChangesNothing) {
  // With 101 stored, the group is known at once, without an attribution and without a call to
  // analytics.
  _prefs->SetInt(AccountGroupSelector::PrefsKey, 101);
  AccountGroupSelector::Init(&_runner, _prefs.get());
  AccountGroupSelector::SelectGroup();
  EXPECT_EQ(AccountGroupSelector::AccountGroupId(), 101);
  EXPECT_TRUE(_analytics.calls.empty());
  AccountGroupSelector::Reset();
  _prefs->DeleteAll();

  FakeAttribution attribution;
  AdjustWrapper::SetPort(&attribution);
  AccountGroupSelector::Init(&_runner, _prefs.get());
  AccountGroupSelector::SelectGroup();
  AdjustWrapper::InitSdk("token", "id", false);
  // The wait runs out with no answer, so group 0 is chosen and stored.
  Seconds(11);
  EXPECT_EQ(AccountGroupSelector::AccountGroupId(), 0);
  Json raw = Json::MakeObject();
  raw.Set("campaign", "q3wtb");
  // This campaign would have led to 100 or 101 had it come in time.
  attribution.report(&raw);
  EXPECT_EQ(AccountGroupSelector::AccountGroupId(), 0);
  // The default of -1 tells a stored 0 from nothing stored.
  EXPECT_EQ(_prefs->GetInt(AccountGroupSelector::PrefsKey, -1), 0);
}

TEST_F(WrappersTest, TheDesktopAttributionAnswersAtOnceWithNoCampaign) {
  // No runner is given, so the selection here has to come from the attribution's answer and not
  // from a timed wait.
  AccountGroupSelector::Init(nullptr, _prefs.get());
  AccountGroupSelector::SelectGroup();
  EXPECT_FALSE(AccountGroupSelector::Selected());
  // No port is set, so the desktop's own answer is used, and it is there when this call returns.
  AdjustWrapper::InitSdk("token", "id", false);
  ASSERT_TRUE(AdjustWrapper::Attribution().has_value());
  EXPECT_EQ(AdjustWrapper::Attribution()->Campaign, "");
  EXPECT_EQ(AccountGroupSelector::AccountGroupId(), 0);
}

}  // namespace
}  // namespace orvik::app
