/*
 * Starts a whole headless game, raises the attribution change by hand and reads back the analytics
 * events that follow. The game must have started up first, with the backend SDK ready and an
 * attribution present. Each wait steps the game until the event count reaches the expected number
 * or the limit runs out.
 */
#include "app/wrappers/conversion_data_sender.h"

#include <gtest/gtest.h>

#include "app/support/headless_game.h"
#include "app/support/recorded_events.h"
#include "app/wrappers/attribution.h"
#include "backend_sdk/sdk_main.h"
#include "model/stats/analytics.h"

namespace orvik::app {
namespace {

// The sender of the running game: the install attribution reaches the backend's tracker once for
// each change, with the time it took and whether the account is new.
TEST(ConversionDataSender, EachAttributionChangeIsSentOnceToTheBackendTracker) {
  testing::HeadlessGame game;
  game.Start();
  ASSERT_TRUE(game.RunUntil([&] { return game.StartedUp(); }, 30));
  ASSERT_FALSE(ostrel::SdkMain::IsNotReady());
  ASSERT_FALSE(AdjustWrapper::AttributionDataEmpty()) << "the desktop attribution answers at start";

  // Recording begins after startup, so the count starts at zero whatever was sent before.
  testing::RecordedEvents events;
  auto sent = [&events] {
    int count = 0;
    for (const auto& entry : events.entries) count += entry.name == ConversionDataSender::AttributionEvent;
    return count;
  };
  AdjustWrapper::AttributionChanged.Dispatch();
  ASSERT_TRUE(game.RunUntil([&] { return sent() == 1; }, 10));
  const auto* event = events.Find(ConversionDataSender::AttributionEvent);
  EXPECT_EQ(event->trackers, static_cast<std::int32_t>(model::EventTrackerType::XelEventTracker));
  ASSERT_TRUE(event->props.IsObject());
  std::vector<std::string> keys;
  for (const auto& [key, value] : event->props.AsObject()) keys.push_back(key);
  // Comparing the full list of keys also fails on an extra property.
  EXPECT_EQ(keys, (std::vector<std::string>{"delay", "is_first_launch", "plinth_delay"}));
  EXPECT_GE(event->props["delay"].AsDouble(), 0);
  EXPECT_EQ(event->props["is_first_launch"].AsBool(), ostrel::SdkMain::AccountJustCreated());
  EXPECT_GT(event->props["plinth_delay"].AsDouble(), 0);

  AdjustWrapper::AttributionChanged.Dispatch();
  ASSERT_TRUE(game.RunUntil([&] { return sent() == 2; }, 10));
  // The condition is never true, so the game runs for the full limit and a late duplicate would
  // raise the count.
  game.RunUntil([] { return false; }, 1);
  EXPECT_EQ(sent(), 2);
}

}  // namespace
}  // namespace orvik::app
