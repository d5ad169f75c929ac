#pragma once

#include <cstdint>
#include <string_view>

#include "generic/enums/enums.h"
#include "generic/json/json.h"

namespace orvik::model {

// The trackers an analytics event goes to, as the bits of a mask; 1 selects every tracker.
ORVIK_ENUM(EventTrackerType, std::int32_t, None = 0, All = 1, DevelopmentEventTracker = 2,
           XelEventTracker = 4, WebEventTracker = 8, FacebookEventTracker = 16, AppsflyerEventTracker = 32,
           AmplitudeEventTracker = 64, FirebaseEventTracker = 128, AdjustEventTracker = 256)

// Where the game's analytics events go: the analytics hub registers itself here, and until one does
// the events go nowhere.
class IAnalyticsSink {
 public:
  virtual ~IAnalyticsSink() = default;
  // `props` is an object, possibly empty; `trackers` a mask of EventTrackerType bits.
  virtual void TrackEvent(std::string_view name, const generic::Json& props, std::int32_t trackers) = 0;
};

namespace analytics {

// The development, backend and web trackers: the mask of the start-up's own events.
inline constexpr std::int32_t ShellTrackers = 14;
// The backend, web and product-analytics trackers.
inline constexpr std::int32_t PlayerTrackers = 76;

// Installs the sink (null removes it); the caller keeps it alive while it is installed.
void SetSink(IAnalyticsSink* sink);
IAnalyticsSink* Sink();
void TrackEvent(std::string_view name, const generic::Json& props, std::int32_t trackers);

// The start-up's own form of an event of its progress, for features that report one; the start-up
// installs it, and until then such events go nowhere.
void SetStartupEventSink(void (*sink)(std::string_view state));
void TrackStartupEvent(std::string_view state);

}  // namespace analytics

}  // namespace orvik::model
