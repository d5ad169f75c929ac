// How long the game server takes to answer the periodic ping, reported as one summary event.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace orvik::features::analytics {

class RequestStatsCollector {
 public:
  struct Summary {
    std::int64_t min = 0;
    std::int64_t max = 0;
    std::int64_t average = 0;
    std::int64_t median = 0;
  };

  // Keeps the duration of one successful ping, in ticks of 100 ns; the path and method are not used.
  static void CollectStatistics(std::string_view path, std::string_view method, std::int64_t ticks);
  // The statistics of a list that is not empty; the average and an even median are whole ticks.
  static Summary Calculate(const std::vector<std::int64_t>& list);
  // Sends "net_stats" with the samples kept since the last report and starts a new period; nothing
  // without samples.
  static void Flush();
  static std::size_t Pending();
  // Drops the samples not yet reported, which belong to the game that measured them.
  static void Reset();
};

}  // namespace orvik::features::analytics
