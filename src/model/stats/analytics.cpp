/*
 * Keeps two process-wide sinks, one for events and one for startup states, and forwards to them;
 * what is tracked before a sink is set is dropped, not queued.
 */
#include "model/stats/analytics.h"

#include <atomic>

namespace orvik::model::analytics {

namespace {
std::atomic<IAnalyticsSink*> gSink{nullptr};
std::atomic<void (*)(std::string_view)> gStartupSink{nullptr};
}  // namespace

void SetSink(IAnalyticsSink* sink) { gSink.store(sink); }

IAnalyticsSink* Sink() { return gSink.load(); }

void TrackEvent(std::string_view name, const generic::Json& props, std::int32_t trackers) {
  // One load serves both the check and the call, so a concurrent SetSink(nullptr) cannot come
  // between them. The sink is not owned and must outlive calls in progress.
  if (IAnalyticsSink* sink = gSink.load()) sink->TrackEvent(name, props, trackers);
}

void SetStartupEventSink(void (*sink)(std::string_view state)) { gStartupSink.store(sink); }

void TrackStartupEvent(std::string_view state) {
  if (auto* sink = gStartupSink.load()) sink(state);
}

}  // namespace orvik::model::analytics
