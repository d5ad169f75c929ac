#pragma once

namespace orvik::framework {
class Container;
}

namespace orvik::app::composition {

// Starts the content update after the server announced other content than the device has.
void RunContentUpdate(framework::Container& main);
// Whether a content update is running.
bool ContentUpdateRunning();

}  // namespace orvik::app::composition
