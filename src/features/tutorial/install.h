#pragma once

namespace orvik::framework {
class Container;
}  // namespace orvik::framework

namespace orvik::features::tutorial {

// Registers the tutorial controller; the tutorial screen's mediator is registered with the screen.
void Install(framework::Container& container);

}  // namespace orvik::features::tutorial
