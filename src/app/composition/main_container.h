#pragma once

namespace orvik::framework {
class Container;
class IApplication;
}  // namespace orvik::framework

namespace orvik::app::composition {

// Fills the main container after the framework's own services, in the order the game relies on: the
// application as routine executor, the configs, the event families, the profiles, the networking and
// session services, the start-up's error handler, and last the game context's container.
void RegisterMainContainer(framework::Container& main, framework::IApplication& app);

}  // namespace orvik::app::composition
