#pragma once

#include <functional>

namespace orvik::framework {
class Container;
}  // namespace orvik::framework

namespace orvik::features::analytics {

// Registers the analytics hub in the game's container; `secondsPlayed` gives the application's seconds
// played in this run. The routing of `model::analytics::TrackEvent` is `InstallAnalyticsRouting`.
void Install(framework::Container& container, std::function<float()> secondsPlayed);

}  // namespace orvik::features::analytics
