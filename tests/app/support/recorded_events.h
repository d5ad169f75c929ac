/*
 * Registers itself as the analytics sink for its own lifetime and stores what arrives in sending
 * order, for a test to query afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "generic/json/json.h"
#include "model/stats/analytics.h"

namespace orvik::app::testing {

// Keeps every analytics event sent while it is installed.
class RecordedEvents final : public model::IAnalyticsSink {
 public:
  struct Entry {
    std::string name;
    generic::Json props;
    std::int32_t trackers;
  };

  RecordedEvents() { model::analytics::SetSink(this); }
  ~RecordedEvents() override { model::analytics::SetSink(nullptr); }

  void TrackEvent(std::string_view name, const generic::Json& props, std::int32_t trackers) override {
    // The name is copied, since the entry outlives the call and a view need not.
    entries.push_back({std::string(name), props, trackers});
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(entry.name);
    return names;
  }
  // Gives the earliest entry when a name was sent twice, null when none was; the pointer is into
  // `entries`, so a later event can invalidate it.
  const Entry* Find(std::string_view name) const {
    for (const auto& entry : entries)
      if (entry.name == name) return &entry;
    return nullptr;
  }

  std::vector<Entry> entries;
};

}  // namespace orvik::app::testing
