#pragma once

namespace orvik::framework {
class Container;
}  // namespace orvik::framework

namespace orvik::features::statistics {

// Registers the statistics controller; the statistics profile is the main container's.
void Install(framework::Container& container);

}  // namespace orvik::features::statistics
