/*
 * Sends events through StatsCollectionController and checks which trackers get them, with which
 * properties, and what is held back until a service is ready. The fixture puts a recording port in
 * place of each outside service, so an event goes from a test through the routing and a tracker
 * into the sent map. The backend tracker has no such port; its queue is read through Trackers().
 * The controller's queues, the ports and the sink are static state, so SetUp and TearDown both
 * clear the queues, and TearDown also removes the ports and the sink. Most of the routing works
 * without a hub; tests that need profiles or game notifiers call Inject first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend_sdk/standalone/sdk_stub.h"
#include "engine/telemetry/tele.h"
#include "features/analytics/event_trackers.h"
#include "features/analytics/request_stats_collector.h"
#include "features/analytics/stats_collection_controller.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "model/events/battler_events.h"
#include "model/events/chess_events.h"
#include "model/events/ui_events.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/stats/analytics.h"

namespace orvik::features::analytics {
namespace {

using generic::Json;
using model::EventTrackerType;

struct Sent {
  std::string name;
  Json props;
};

// Ports for the three outside services that record what reaches them; the readiness can be switched.
class AnalyticsHubTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The queues are static and outlive a test, so leftovers are cleared before the new ports
    // could receive them.
    StatsCollectionController::ClearEvents();
    for (EventTrackerType type :
         {EventTrackerType::AmplitudeEventTracker, EventTrackerType::FirebaseEventTracker,
          EventTrackerType::AdjustEventTracker}) {
      // The first function reads the ready member at every call, so a test changes the answer by
      // assigning to it. The type is captured by value because the loop variable is gone by the
      // time the port is used.
      AnalyticsPorts::Set(type, AnalyticsPort{[this] { return ready; },
                                              [this, type](const std::string& name, const Json& props) {
                                                sent[type].push_back({name, props});
                                              }});
    }
    // From here on model::analytics::TrackEvent also ends in the ports set above, even with no
    // hub.
    InstallAnalyticsRouting();
  }
  // The ports captured this fixture, so they are removed before it goes. The seconds source is
  // static as well and would otherwise carry over into the next test.
  void TearDown() override {
    for (EventTrackerType type :
         {EventTrackerType::AmplitudeEventTracker, EventTrackerType::FirebaseEventTracker,
          EventTrackerType::AdjustEventTracker})
      AnalyticsPorts::Set(type, std::nullopt);
    model::analytics::SetSink(nullptr);
    // The hub is null in tests that never called Inject and in the one that resets it.
    if (hub) hub->OnDispose();
    StatsCollectionController::ClearEvents();
    StatsCollectionController::SetSecondsPlayedSource({});
  }

  // Kept out of SetUp so that tests can watch events with no hub present. Each pointer is set
  // before OnInjected, which is where the hub starts its work with them.
  void Inject() {
    hub = std::make_unique<StatsCollectionController>();
    user.NetworkingNotifier = &networking;
    hub->UserProfile = &user;
    hub->PlayerProfile = &player;
    hub->UINotifier = &uiEvents;
    hub->BattlerNotifier = &battlerEvents;
    hub->ChessNotifier = &chessEvents;
    hub->Services = &container;
    hub->OnInjected();
  }
  std::vector<std::string> Names(EventTrackerType type) {
    std::vector<std::string> names;
    for (const Sent& event : sent[type]) names.push_back(event.name);
    return names;
  }

  bool ready = true;
  // Indexing a missing type adds an empty list, after which sent.empty() is false. The tests that
  // expect an empty map therefore check it before they look up a tracker.
  std::map<EventTrackerType, std::vector<Sent>> sent;
  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::IUIEvent> uiEvents;
  framework::Notifier<model::IBattlerEvent> battlerEvents;
  framework::Notifier<model::IChessEvent> chessEvents;
  framework::Container container;
  model::UserProfile user;
  model::PlayerProfile player;
  // Declared last so that it is destroyed before the notifiers, profiles and container it points
  // to.
  std::unique_ptr<StatsCollectionController> hub;
};

// Mask 1 reaches the three outside services and 0 none of them. 174 is 160 | 14, and since 14
// reaches none of the three, the result is that of 160 alone. 256 | 64 joins two single choices.
TEST_F(AnalyticsHubTest, MasksSelectTheTrackersInsideThem) {
  struct Case {
    std::int32_t mask;
    bool amplitude, firebase, adjust;
  } cases[] = {{1, true, true, true},        {0, false, false, false},  {14, false, false, false},
               {64, true, false, false},     {160, false, true, false}, {174, false, true, false},
               {256 | 64, true, false, true}};
  for (const Case& c : cases) {
    // Starts each mask from nothing, so the sizes below count this event only.
    sent.clear();
    // A mapped name, so that the attribution tracker sends what it is given.
    StatsCollectionController::TrackEvent("nb_first_purchase", Json::MakeObject(), c.mask);
    EXPECT_EQ(sent[EventTrackerType::AmplitudeEventTracker].size(), c.amplitude ? 1U : 0U) << c.mask;
    EXPECT_EQ(sent[EventTrackerType::FirebaseEventTracker].size(), c.firebase ? 1U : 0U) << c.mask;
    EXPECT_EQ(sent[EventTrackerType::AdjustEventTracker].size(), c.adjust ? 1U : 0U) << c.mask;
  }
}

TEST_F(AnalyticsHubTest, CommonPropertiesOnlyOnceAHubIsInjected) {
  // Without a hub the event still goes out, but no common properties are added to it.
  model::analytics::TrackEvent("early", Json(), 64);
  ASSERT_EQ(sent[EventTrackerType::AmplitudeEventTracker].size(), 1U);
  EXPECT_FALSE(sent[EventTrackerType::AmplitudeEventTracker][0].props.Contains("realm"));

  Inject();
  Json props = Json::MakeObject();
  // The caller's own realm must lose to the hub's value, while value, which is no common property,
  // must come through.
  props.Set("realm", "stale");
  props.Set("value", 3);
  model::analytics::TrackEvent("later", props, 64);
  const Json& later = sent[EventTrackerType::AmplitudeEventTracker][1].props;
  EXPECT_EQ(later["realm"], Json("0"));
  EXPECT_EQ(later["account_first"], Json("True"));
  EXPECT_EQ(later["value"], Json(3));
  EXPECT_FALSE(later.Contains("time_played"));  // no save restored yet
  // The count catches anything else that slips in: only realm, account_first and value may be
  // there.
  EXPECT_EQ(later.AsObject().size(), 3U);

  player.SecsPlayedAtRestore = 10;
  player.TotalSecondsPlayed = 100;
  StatsCollectionController::SetSecondsPlayedSource([] { return 25.0F; });
  model::analytics::TrackEvent("played", Json(), 64);
  // The total of 100 less the 10 at restore, plus 25 from the source, gives 115.
  EXPECT_EQ(sent[EventTrackerType::AmplitudeEventTracker][2].props["time_played"], Json(115.0F));

  // A disposed hub's profiles are not read again.
  hub->OnDispose();
  EXPECT_EQ(StatsCollectionController::Instance(), nullptr);
  model::analytics::TrackEvent("after", Json(), 64);
  // Disposal stops the common properties and not the sending: the event arrives, without realm.
  EXPECT_FALSE(sent[EventTrackerType::AmplitudeEventTracker][3].props.Contains("realm"));
  // Emptied here so that TearDown does not dispose the same hub a second time.
  hub.reset();
}

TEST_F(AnalyticsHubTest, HeldBackEventsKeepTheirOwnPropertiesAndAreBounded) {
  ready = false;
  Json props = Json::MakeObject();
  props.Set("step", 1);
  // Mask 64 puts this in the Amplitude queue alone, which the flood of fillers with mask 128 must
  // leave untouched.
  StatsCollectionController::TrackEvent("first", props, 64);
  props.Set("step", 2);  // the caller reuses its bag
  for (std::size_t i = 0; i < BaseEventTracker::MaxHeldBack + 5; ++i)
    StatsCollectionController::TrackEvent("filler", Json(), 128);
  EXPECT_TRUE(sent.empty());
  ready = true;
  // This event goes to both services. What was held goes out ahead of it, oldest first, so
  // Amplitude sees first and then now.
  StatsCollectionController::TrackEvent("now", props, 64 | 128);
  auto amplitude = sent[EventTrackerType::AmplitudeEventTracker];
  ASSERT_EQ(amplitude.size(), 2U);
  EXPECT_EQ(amplitude[0].name, "first");
  // Still 1 although the bag was changed to 2 after the call, so a held event must have its own
  // copy of the properties.
  EXPECT_EQ(amplitude[0].props["step"], Json(1));
  EXPECT_EQ(amplitude[1].props["step"], Json(2));
  // The oldest of the suite's queue went: at most the bound and the new event.
  EXPECT_EQ(sent[EventTrackerType::FirebaseEventTracker].size(), BaseEventTracker::MaxHeldBack + 1);
}

TEST_F(AnalyticsHubTest, UnsupportedTrackersHoldNothing) {
  AnalyticsPorts::Set(EventTrackerType::FirebaseEventTracker, std::nullopt);
  // Mask 1 offers the event to each tracker. Firebase has no port at all, which differs from a
  // port that is not ready: the event is dropped and not queued.
  StatsCollectionController::TrackEvent("dropped", Json(), 1);
  for (BaseEventTracker* tracker : StatsCollectionController::Trackers()) {
    // The backend tracker is left out because it queues events while its SDK is not ready.
    if (tracker->TrackerType() != EventTrackerType::XelEventTracker) EXPECT_TRUE(tracker->Events().empty());
  }
}

TEST_F(AnalyticsHubTest, TheBackendTrackerWaitsForTheSdk) {
  // A fresh SDK instance is not ready, so events for the backend stay in the queue where they can
  // be counted.
  ostrel::SdkStub::ResetInstance();
  StatsCollectionController::TrackEvent("a", Json(), 4);
  StatsCollectionController::TrackEvent("b", Json(), 14);
  BaseEventTracker* xel = StatsCollectionController::Trackers()[0];
  // The tests take the backend tracker from index 0; this assertion stops the test if the order
  // changes.
  ASSERT_EQ(xel->TrackerType(), EventTrackerType::XelEventTracker);
  ASSERT_EQ(xel->Events().size(), 2U);
  EXPECT_EQ(xel->Events()[1].first, "b");
}

TEST_F(AnalyticsHubTest, AttributionSendsMappedTokensWithTextParameters) {
  Json props = Json::MakeObject();
  props.Set("ts", "12.5");
  props.Set("count", 3);
  StatsCollectionController::TrackEvent("nb_1_dark_ritual", props, 256);
  // This name has no token, so nothing is sent for it and the list below holds one entry.
  StatsCollectionController::TrackEvent("level_up", props, 256);
  auto adjust = sent[EventTrackerType::AdjustEventTracker];
  ASSERT_EQ(adjust.size(), 1U);
  // The port gets the token in place of the event name, and the number 3 arrives as the text "3".
  EXPECT_EQ(adjust[0].name, "m2xq8d");
  EXPECT_EQ(adjust[0].props["count"], Json("3"));
  EXPECT_EQ(AdjustEventTracker::GetTokenForKey("tutorial_complete"), "b9ks3e");
  // The lookup is case-sensitive, and a key that is not found gives no value rather than an empty
  // token.
  EXPECT_EQ(AdjustEventTracker::GetTokenForKey("TUTORIAL_COMPLETE"), std::nullopt);
}

// Numbers stay numbers, and a bool becomes text. An empty string is replaced by the word empty,
// and objects and nulls by unparsed, so no key is lost. A null bag gives an object with no
// entries.
TEST(FirebaseParameters, EachValueBecomesATypeTheSuiteTakes) {
  Json props = Json::MakeObject();
  props.Set("value", std::int64_t{5});
  props.Set("message", "");
  props.Set("pending", true);
  // 0.5 is exact in both float and double, so widening it cannot upset the comparison below.
  props.Set("price", 0.5F);
  props.Set("nested", Json::MakeObject());
  props.Set("none", Json());
  Json parameters = FirebaseEventTracker::Parameters(props);
  EXPECT_EQ(parameters["value"], Json(5));
  EXPECT_EQ(parameters["message"], Json("empty"));
  EXPECT_EQ(parameters["pending"], Json("True"));
  EXPECT_EQ(parameters["price"], Json(0.5));
  EXPECT_EQ(parameters["nested"], Json("unparsed"));
  EXPECT_EQ(parameters["none"], Json("unparsed"));
  EXPECT_EQ(FirebaseEventTracker::Parameters(Json()).AsObject().size(), 0U);
}

// Each phase makes two events, so two calls leave four in the queue. The state is checked on the
// second event of each pair; the first event of the second phase has none, so Undefined does not
// leak over from the phase before.
TEST_F(AnalyticsHubTest, LoadingPhasesShareTheirBag) {
  StatsCollectionController::OnLoadingPhase(LoadingPhase::Undefined);
  StatsCollectionController::OnLoadingPhase(LoadingPhase::MainScene);
  // Mask 14 reaches none of the outside services; the backend tracker holds them back.
  EXPECT_TRUE(sent.empty());
  const auto& held = StatsCollectionController::Trackers()[0]->Events();
  ASSERT_EQ(held.size(), 4U);
  EXPECT_EQ(held[0].first, "");
  EXPECT_EQ(held[1].first, "loading_main");
  EXPECT_EQ(held[1].second["state"], Json("Undefined"));
  EXPECT_EQ(held[2].first, "loading_main_scene");
  EXPECT_FALSE(held[2].second.Contains("state"));
  EXPECT_EQ(held[3].second["state"], Json("main_scene"));
  EXPECT_TRUE(held[3].second.Contains("total_system_memory"));
}

TEST(SupportId, NotAvailableWithoutTheBackend) {
  ostrel::SdkStub::ResetInstance();
  EXPECT_EQ(StatsCollectionController::SupportID(), "N/A");
  EXPECT_EQ(StatsCollectionController::ShortSupportID(), "N/A");
}

// Average and median use whole-number division: for {1, 2} both are 3 / 2 = 1. The samples may
// come unsorted, and an even count takes the mean of the middle two: {4, 1, 9, 2} sorts to 1, 2,
// 4, 9, giving (2 + 4) / 2 = 3, while the average is 16 / 4 = 4.
TEST(RequestStats, SummaryOfThePings) {
  struct Case {
    std::vector<std::int64_t> samples;
    std::int64_t min, max, average, median;
  } cases[] = {{{1'500'000}, 1'500'000, 1'500'000, 1'500'000, 1'500'000},
               {{30'000'000, 10'000'000, 20'000'000}, 10'000'000, 30'000'000, 20'000'000, 20'000'000},
               {{1, 2}, 1, 2, 1, 1},
               {{4, 1, 9, 2}, 1, 9, 4, 3}};
  for (const Case& c : cases) {
    auto summary = RequestStatsCollector::Calculate(c.samples);
    EXPECT_EQ(summary.min, c.min);
    EXPECT_EQ(summary.max, c.max);
    EXPECT_EQ(summary.average, c.average);
    EXPECT_EQ(summary.median, c.median);
  }
}

TEST_F(AnalyticsHubTest, NetStatsReportsOncePerPeriod) {
  RequestStatsCollector::Flush();  // nothing kept from elsewhere
  sent.clear();
  // The flush above may itself have queued a report, so the queues are cleared after it and not
  // before.
  StatsCollectionController::ClearEvents();
  RequestStatsCollector::CollectStatistics("ping", "GET", 1'500'000);
  RequestStatsCollector::Flush();
  // Nothing was collected since the last flush, so this one must add no second report.
  RequestStatsCollector::Flush();
  const auto& held = StatsCollectionController::Trackers()[0]->Events();
  ASSERT_EQ(held.size(), 1U);
  EXPECT_EQ(held[0].first, "net_stats");
  const Json& ping = held[0].second["ping"];
  EXPECT_EQ(ping["count"], Json(1));
  // With one sample the four figures are equal. The report divides by ten million: 1500000 becomes
  // 0.15.
  for (const char* key : {"min", "max", "avg", "med"}) EXPECT_DOUBLE_EQ(ping[key].AsDouble(), 0.15) << key;
  EXPECT_EQ(RequestStatsCollector::Pending(), 0U);
}

// Undefined has no portrait place, but in landscape with both flags off it falls back to clicker.
// A screen such as BankView has no landscape place, and the result is then empty.
TEST(TelemetryLocations, ScreensGiveTheirPlaces) {
  using model::ViewType;
  EXPECT_EQ(StatsCollectionController::PortraitLocation(ViewType::HeroesView), "heroes");
  EXPECT_EQ(StatsCollectionController::PortraitLocation(ViewType::GameHUDView), "clicker");
  EXPECT_EQ(StatsCollectionController::PortraitLocation(ViewType::Undefined), std::nullopt);
  EXPECT_EQ(StatsCollectionController::LandscapeLocation(ViewType::GameHUDView, false, true),
            "clicker_heroes");
  EXPECT_EQ(StatsCollectionController::LandscapeLocation(ViewType::HeroesView, true, true),
            "clicker_heroes_worldmap");
  EXPECT_EQ(StatsCollectionController::LandscapeLocation(ViewType::Undefined, false, false), "clicker");
  EXPECT_EQ(StatsCollectionController::LandscapeLocation(ViewType::BankView, true, false), std::nullopt);
}

class TelemetryListener : public generic::Tracked {
 public:
  void OnLocation(std::string location) { seen.push_back(location); }
  std::vector<std::string> seen;
};

TEST_F(AnalyticsHubTest, BattlesAndMatchesReachTheTelemetry) {
  Inject();
  TelemetryListener listener;
  // With nobody subscribed the call reports false.
  EXPECT_FALSE(StatsCollectionController::SetTeleLocation("nobody"));
  engine::Tele::OnSetLocation().Please(true, &listener, &TelemetryListener::OnLocation);
  battlerEvents.Notify<model::BattlerEvents::BattleInit>(model::BattlerBattleType::ClanMine);
  // An undefined battle type has no location, so it must leave no entry between mine and chess.
  battlerEvents.Notify<model::BattlerEvents::BattleInit>(model::BattlerBattleType::Undefined);
  chessEvents.Notify<model::ChessEvents::StartChess>(std::string("token"));
  // The listener is a local variable, so it is unsubscribed before it goes out of scope.
  engine::Tele::OnSetLocation().Please(false, &listener, &TelemetryListener::OnLocation);
  EXPECT_EQ(listener.seen, (std::vector<std::string>{"mine", "chess"}));
}

}  // namespace
}  // namespace orvik::features::analytics
