#pragma once

namespace orvik::framework {
class Container;
}  // namespace orvik::framework

namespace orvik::features::analytics {

// Registers the analytics hub in the game's container. The routing of `model::analytics::TrackEvent`,
// which serves the whole process, is `InstallAnalyticsRouting`.
void Install(framework::Container& container);

}  // namespace orvik::features::analytics
