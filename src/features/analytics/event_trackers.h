// The trackers at the end of the analytics road: each hands an event to one analytics service, and
// holds events back while its service is not ready yet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generic/json/json.h"
#include "model/stats/analytics.h"

namespace orvik::features::analytics {

// One held-back event: its name and its own copy of the properties.
using TrackedEvent = std::pair<std::string, generic::Json>;

class BaseEventTracker {
 public:
  static constexpr const char* TrackScreenKey = "TrackScreen";
  static constexpr const char* PropScreenKey = "screen";
  // The most events one tracker holds back; past it the oldest are dropped, so a service that never
  // becomes ready cannot make the queue grow without end.
  static constexpr std::size_t MaxHeldBack = 500;

  virtual ~BaseEventTracker() = default;

  virtual model::EventTrackerType TrackerType() const = 0;
  // The service is ready now.
  virtual bool IsInitialized() const = 0;
  // The service exists on this platform.
  virtual bool IsSupported() const = 0;
  // Sends one event now.
  virtual void Push(const std::string& eventName, const generic::Json& props) = 0;
  // Sends the event, after the held-back ones, when the service is ready; holds it back otherwise.
  virtual void TrackEvent(const std::string& eventName, const generic::Json& props);
  void TrackScreen(const std::string& screenName);

  void Clear() { _events.clear(); }
  const std::deque<TrackedEvent>& Events() const { return _events; }

 protected:
  // Queues a copy of the properties, so that a caller who changes its bag later changes nothing here.
  void HoldBack(const std::string& eventName, const generic::Json& props);
  std::deque<TrackedEvent> TakeEvents();

 private:
  std::deque<TrackedEvent> _events;
};

// An outside analytics service as the trackers see it: whether it exists and is ready, and how an
// event reaches it. The platform layer sets the ports it has; a service without one does not exist.
struct AnalyticsPort {
  std::function<bool()> ready;
  std::function<void(const std::string&, const generic::Json&)> send;
};

// The outside services' ports, one a tracker type; empty on desktop.
struct AnalyticsPorts {
  static void Set(model::EventTrackerType type, std::optional<AnalyticsPort> port);
  static const AnalyticsPort* Get(model::EventTrackerType type);
};

// The backend's own statistics: events held back go out together in one call once the SDK is ready.
class XelEventTracker final : public BaseEventTracker {
 public:
  model::EventTrackerType TrackerType() const override { return model::EventTrackerType::XelEventTracker; }
  bool IsInitialized() const override;
  bool IsSupported() const override { return true; }
  void Push(const std::string& eventName, const generic::Json& props) override;
  void TrackEvent(const std::string& eventName, const generic::Json& props) override;
  void PushMany(const std::vector<TrackedEvent>& list);
};

// The web portal: it exists only on the web platform and has no sending path.
class WebEventTracker final : public BaseEventTracker {
 public:
  model::EventTrackerType TrackerType() const override { return model::EventTrackerType::WebEventTracker; }
  bool IsInitialized() const override { return false; }
  bool IsSupported() const override;
  void Push(const std::string&, const generic::Json&) override {}
};

// A tracker over one outside service's port.
class PortEventTracker : public BaseEventTracker {
 public:
  bool IsInitialized() const override;
  bool IsSupported() const override;
  void Push(const std::string& eventName, const generic::Json& props) override;

 protected:
  // What the service is sent for an event; none drops it.
  virtual std::optional<std::pair<std::string, generic::Json>> Convert(const std::string& eventName,
                                                                       const generic::Json& props) const = 0;
};

// The product-analytics service: the event with its properties as they are.
class AmplitudeEventTracker final : public PortEventTracker {
 public:
  model::EventTrackerType TrackerType() const override {
    return model::EventTrackerType::AmplitudeEventTracker;
  }

 protected:
  std::optional<std::pair<std::string, generic::Json>> Convert(const std::string& eventName,
                                                               const generic::Json& props) const override;
};

// The second install-attribution service, which this game does not use: it never sends.
class AppsflyerEventTracker final : public BaseEventTracker {
 public:
  model::EventTrackerType TrackerType() const override {
    return model::EventTrackerType::AppsflyerEventTracker;
  }
  bool IsInitialized() const override { return false; }
  bool IsSupported() const override { return false; }
  void Push(const std::string&, const generic::Json&) override {}
};

// The analytics suite: each property becomes a named parameter of a type the suite takes.
class FirebaseEventTracker final : public PortEventTracker {
 public:
  model::EventTrackerType TrackerType() const override {
    return model::EventTrackerType::FirebaseEventTracker;
  }
  // The parameters of a bag, in the bag's order: texts, 64-bit integers and doubles.
  static generic::Json Parameters(const generic::Json& props);

 protected:
  std::optional<std::pair<std::string, generic::Json>> Convert(const std::string& eventName,
                                                               const generic::Json& props) const override;
};

// The install-attribution service: only the mapped events go, as their tokens with text parameters.
class AdjustEventTracker final : public PortEventTracker {
 public:
  model::EventTrackerType TrackerType() const override { return model::EventTrackerType::AdjustEventTracker; }
  // The token of an event name; none for the names the service is not told.
  static std::optional<std::string> GetTokenForKey(std::string_view key);

 protected:
  std::optional<std::pair<std::string, generic::Json>> Convert(const std::string& eventName,
                                                               const generic::Json& props) const override;
};

namespace props_extensions {
// The bag with every value in its text form; an empty object for a bag that is none.
generic::Json MakeStringDict(const generic::Json& props);
// A copy of the bag; an empty object for a bag that is none.
generic::Json MakeCopy(const generic::Json& props);
}  // namespace props_extensions

}  // namespace orvik::features::analytics
