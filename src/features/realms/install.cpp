#include "features/realms/install.h"

#include "features/realms/realms_controller.h"
#include "framework/container/container.h"

namespace orvik::features::realms {

void Install(framework::Container& container) {
  container.RegisterStandalone<model::IRealmsController, RealmsController>();
}

}  // namespace orvik::features::realms
