// The game context's registrations, in the game's order. Controllers whose feature is not built yet
// are left out until it comes.
#include "app/composition/game_container.h"

#include "app/composition/factory_provider.h"
#include "app/shell/network_hosts.h"
#include "generic/routines/routine_executor.h"
#include "generic/time/clock.h"
#include "net/requests/request_controller.h"
#include "net/session/online_controller.h"
#include "net/sync/validation_controller.h"
#include "platform/storage/preferences.h"

namespace orvik::app::composition {

ClickerContainer::ClickerContainer() {
  RegisterMade<net::IValidationController, net::ValidationController>(
      *this, [](framework::IFactoryContainer& c) {
        return std::make_unique<net::ValidationController>(*c.Resolve<net::IRequestController>(),
                                                           *c.Resolve<generic::IRoutineExecutor>(),
                                                           *c.Resolve<net::IValidationHost>());
      });
  RegisterMade<net::IOnlineController, net::OnlineController>(
      *this,
      [](framework::IFactoryContainer& c) {
        return std::make_unique<net::OnlineController>(*c.Resolve<net::IValidationController>(),
                                                       platform::Preferences::Shared());
      },
      true);
}

}  // namespace orvik::app::composition
