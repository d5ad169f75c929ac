/*
 * Gathers ping durations in one process-wide list and, on Flush, reduces them to a summary that
 * goes out through StatsCollectionController. Durations stay in ticks until the event is built,
 * and only there become seconds.
 */
#include "features/analytics/request_stats_collector.h"

#include <algorithm>
#include <limits>

#include "features/analytics/stats_collection_controller.h"
#include "generic/json/json.h"

namespace orvik::features::analytics {

namespace {

// Built on first use, so a call made during static initialisation already finds the list.
std::vector<std::int64_t>& Samples() {
  static std::vector<std::int64_t> samples;
  return samples;
}

// 1,500,000 ticks become 0.15 seconds.
double Seconds(std::int64_t ticks) { return static_cast<double>(ticks) / 10'000'000.0; }

}  // namespace

void RequestStatsCollector::CollectStatistics(std::string_view, std::string_view, std::int64_t ticks) {
  Samples().push_back(ticks);
}

std::size_t RequestStatsCollector::Pending() { return Samples().size(); }

void RequestStatsCollector::Reset() { Samples().clear(); }

RequestStatsCollector::Summary RequestStatsCollector::Calculate(const std::vector<std::int64_t>& list) {
  Summary summary;
  // Starts at the largest value so that the first sample replaces it; max can start at 0 because
  // durations are not negative.
  summary.min = std::numeric_limits<std::int64_t>::max();
  // Wrapping like the 64-bit sum it stands for, without undefined overflow.
  std::uint64_t sum = 0;
  for (std::int64_t sample : list) {
    summary.max = std::max(summary.max, sample);
    summary.min = std::min(summary.min, sample);
    sum += static_cast<std::uint64_t>(sample);
  }
  const auto count = static_cast<std::int64_t>(list.size());
  // Divides by the count, so callers must rule out an empty list first, as Flush does.
  summary.average = static_cast<std::int64_t>(sum) / count;
  std::vector<std::int64_t> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t half = sorted.size() / 2;
  // For 10, 20, 40, 50 half is 2, giving (40 + 20) / 2 = 30.
  summary.median = sorted.size() % 2 == 1 ? sorted[half] : (sorted[half] + sorted[half - 1]) / 2;
  return summary;
}

void RequestStatsCollector::Flush() {
  std::vector<std::int64_t>& samples = Samples();
  if (samples.empty()) return;
  Summary summary = Calculate(samples);
  generic::Json ping = generic::Json::MakeObject();
  ping.Set("count", static_cast<std::int32_t>(samples.size()));
  ping.Set("min", Seconds(summary.min));
  ping.Set("max", Seconds(summary.max));
  ping.Set("avg", Seconds(summary.average));
  ping.Set("med", Seconds(summary.median));
  // This is the shared list itself, so it is cleared only after the count and summary have been
  // read.
  samples.clear();
  generic::Json props = generic::Json::MakeObject();
  props.Set("ping", std::move(ping));
  StatsCollectionController::TrackEvent("net_stats", std::move(props), 14);
}

}  // namespace orvik::features::analytics
