/*
 * Takes analytics events to their services or keeps them until the service is ready. The base
 * tracker queues events while IsInitialized is false and sends the queue ahead of the next event
 * once it is true; nothing here sends the queue at the moment of readiness itself. Port trackers
 * look up a shared AnalyticsPort by their type, convert the event to the form the service takes
 * and call the port's send. XelEventTracker goes to the SDK instead and sends its queue as one
 * batch.
 */
#include "features/analytics/event_trackers.h"

#include <array>
#include <mutex>

#include "backend_sdk/core/event_tracking.h"
#include "backend_sdk/sdk_main.h"
#include "engine/split/platform_split.h"
#include "generic/numbers/double_text.h"
#include "model/time/analytics_keys.h"

namespace orvik::features::analytics {

using generic::Json;
using model::EventTrackerType;

// An unsupported service drops the event at once, so its queue stays empty. Otherwise order is
// kept: with A and B held back and C arriving when the service is ready, the pushes are A, B, C.
void BaseEventTracker::TrackEvent(const std::string& eventName, const Json& props) {
  if (!IsSupported()) return;
  if (!IsInitialized()) {
    HoldBack(eventName, props);
    return;
  }
  for (const TrackedEvent& held : TakeEvents()) Push(held.first, held.second);
  Push(eventName, props);
}

// Goes through the virtual TrackEvent, so a screen is held back and sent like other events.
void BaseEventTracker::TrackScreen(const std::string& screenName) {
  if (!IsSupported()) return;
  Json props = Json::MakeObject();
  props.Set(PropScreenKey, screenName);
  TrackEvent(TrackScreenKey, props);
}

void BaseEventTracker::HoldBack(const std::string& eventName, const Json& props) {
  // Makes room before adding, so the queue stays within MaxHeldBack: the 501st event pushes out
  // the first.
  if (_events.size() >= MaxHeldBack) _events.pop_front();
  _events.emplace_back(eventName, props);
}

std::deque<TrackedEvent> BaseEventTracker::TakeEvents() {
  std::deque<TrackedEvent> taken;
  // The swap leaves the tracker's queue empty before a push is made, so the caller walks a list
  // that a new HoldBack cannot change.
  taken.swap(_events);
  return taken;
}

namespace {

// Gives the index into Ports::ports, or 3 for a type that has no port. The array's size and the
// tests in Set and Get rely on the same 3, so a new port type must change them together.
constexpr std::size_t PortSlot(EventTrackerType type) {
  switch (type) {
    case EventTrackerType::AmplitudeEventTracker:
      return 0;
    case EventTrackerType::FirebaseEventTracker:
      return 1;
    case EventTrackerType::AdjustEventTracker:
      return 2;
    default:
      return 3;
  }
}

struct Ports {
  std::mutex lock;
  std::array<std::optional<AnalyticsPort>, 3> ports;
};

// Built on first use, which lets a port be set even while other static objects are still being
// constructed.
Ports& SharedPorts() {
  static Ports ports;
  return ports;
}

}  // namespace

// Passing nullopt takes the service away again; a type without a slot is ignored.
void AnalyticsPorts::Set(EventTrackerType type, std::optional<AnalyticsPort> port) {
  std::size_t slot = PortSlot(type);
  if (slot >= 3) return;
  Ports& shared = SharedPorts();
  std::lock_guard guard(shared.lock);
  shared.ports[slot] = std::move(port);
}

const AnalyticsPort* AnalyticsPorts::Get(EventTrackerType type) {
  std::size_t slot = PortSlot(type);
  if (slot >= 3) return nullptr;
  Ports& shared = SharedPorts();
  std::lock_guard guard(shared.lock);
  const auto& port = shared.ports[slot];
  // A port without a send function counts as absent, so PortEventTracker::Push can call send
  // without testing it.
  return port && port->send ? &*port : nullptr;
}

// Ready once the backend login has given the SDK the backend's address and token: before it, a batch
// would go to the build's fixed address, which the game's server need not be at, and without the
// application's token, and be refused and dropped.
bool XelEventTracker::IsInitialized() const { return !ostrel::SdkMain::IsNotReady(); }

// Replaces the base version so that the queue goes out in one call: with three events held back,
// the next one makes a batch of four, oldest first. With nothing held back the event goes alone.
void XelEventTracker::TrackEvent(const std::string& eventName, const Json& props) {
  if (!IsInitialized()) {
    HoldBack(eventName, props);
    return;
  }
  if (Events().empty()) {
    Push(eventName, props);
    return;
  }
  std::vector<TrackedEvent> list;
  for (TrackedEvent& held : TakeEvents()) list.push_back(std::move(held));
  list.emplace_back(eventName, props);
  PushMany(list);
}

void XelEventTracker::Push(const std::string& eventName, const Json& props) {
  // Tests readiness again because Push can be called directly; such an event is dropped, not held
  // back. An empty name is dropped too.
  if (!IsInitialized() || eventName.empty()) return;
  ostrel::SdkMain::Events().TrackCustom(eventName, props);
}

void XelEventTracker::PushMany(const std::vector<TrackedEvent>& list) {
  if (!IsInitialized() || list.empty()) return;
  ostrel::SdkMain::Events().TrackCustom(list);
}

// On the web the base class queues events up to its cap, since IsInitialized stays false;
// elsewhere, and in the editor, they are dropped.
bool WebEventTracker::IsSupported() const {
  return engine::SplitBase::CurrentPlatform() == engine::Platform::Web && !engine::SplitBase::IsEditor();
}

bool PortEventTracker::IsSupported() const { return AnalyticsPorts::Get(TrackerType()) != nullptr; }

bool PortEventTracker::IsInitialized() const {
  const AnalyticsPort* port = AnalyticsPorts::Get(TrackerType());
  // A port that gives no ready function is taken as ready from the start.
  return port != nullptr && (!port->ready || port->ready());
}

void PortEventTracker::Push(const std::string& eventName, const Json& props) {
  const AnalyticsPort* port = AnalyticsPorts::Get(TrackerType());
  if (port == nullptr) return;
  // Conversion happens here and not when the event is held back, so events that Convert refuses
  // still take up places in the queue.
  if (auto converted = Convert(eventName, props)) port->send(converted->first, converted->second);
}

std::optional<std::pair<std::string, Json>> AmplitudeEventTracker::Convert(const std::string& eventName,
                                                                           const Json& props) const {
  return std::pair{eventName, props};
}

// Keeps a key whose value has no fitting type instead of leaving it out. For example {"ok": true,
// "name": "", "list": [1]} becomes {"ok": "True", "name": "empty", "list": "unparsed"}; null is
// "unparsed" as well.
Json FirebaseEventTracker::Parameters(const Json& props) {
  Json parameters = Json::MakeObject();
  const Json::Object* entries = props.IfObject();
  if (entries == nullptr) return parameters;
  for (const auto& [key, value] : *entries) {
    switch (value.Kind()) {
      case generic::JsonKind::String:
        parameters.Set(key, value.AsString().empty() ? Json("empty") : value);
        break;
      case generic::JsonKind::Int:
        parameters.Set(key, value);
        break;
      // A value above the signed range turns negative: 18446744073709551615 arrives as -1.
      case generic::JsonKind::UInt:
        // A 64-bit parameter is signed; the bits are kept as they are.
        parameters.Set(key, static_cast<std::int64_t>(value.AsUInt()));
        break;
      case generic::JsonKind::Double:
        parameters.Set(key, value);
        break;
      case generic::JsonKind::Bool:
        parameters.Set(key, value.AsBool() ? "True" : "False");
        break;
      default:
        parameters.Set(key, "unparsed");
        break;
    }
  }
  return parameters;
}

std::optional<std::pair<std::string, Json>> FirebaseEventTracker::Convert(const std::string& eventName,
                                                                          const Json& props) const {
  return std::pair{eventName, Parameters(props)};
}

std::optional<std::string> AdjustEventTracker::GetTokenForKey(std::string_view key) {
  // The std::less<> comparison lets find take the string_view without building a string.
  static const std::map<std::string, std::string, std::less<>> tokens = {
      {model::client_consts::stat_event_names::NbFirstPurchase, "t7pz4n"},
      {model::client_consts::stat_event_names::NbFirstDarkRitual, "m2xq8d"},
      {model::client_consts::stat_event_names::NbGameStarted, "r5jv0c"},
      {model::client_consts::stat_event_names::TutorialCompleted, "b9ks3e"},
  };
  auto found = tokens.find(key);
  if (found == tokens.end()) return std::nullopt;
  return found->second;
}

std::optional<std::pair<std::string, Json>> AdjustEventTracker::Convert(const std::string& eventName,
                                                                        const Json& props) const {
  auto token = GetTokenForKey(eventName);
  // The name is the filter: an event without a token makes Push send nothing.
  if (!token) return std::nullopt;
  return std::pair{*token, props_extensions::MakeStringDict(props)};
}

namespace props_extensions {

namespace {

// Null becomes an empty text, while arrays and objects are written out as JSON text, so nested
// data survives in one string.
std::string TextOf(const Json& value) {
  switch (value.Kind()) {
    case generic::JsonKind::Null:
      return std::string();
    case generic::JsonKind::Bool:
      return value.AsBool() ? "True" : "False";
    case generic::JsonKind::Int:
      return std::to_string(value.AsInt());
    case generic::JsonKind::UInt:
      return std::to_string(value.AsUInt());
    case generic::JsonKind::Double:
      return generic::FormatDouble(value.AsDouble());
    case generic::JsonKind::String:
      return value.AsString();
    default:
      return generic::WriteJson(value);
  }
}

}  // namespace

// For example {"level": 7, "ok": false, "tab": null} gives "7", "False" and "".
Json MakeStringDict(const Json& props) {
  Json texts = Json::MakeObject();
  if (const Json::Object* entries = props.IfObject()) {
    for (const auto& [key, value] : *entries) texts.Set(key, TextOf(value));
  }
  return texts;
}

Json MakeCopy(const Json& props) { return props.IsObject() ? props : Json::MakeObject(); }

}  // namespace props_extensions

}  // namespace orvik::features::analytics
