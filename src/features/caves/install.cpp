/*
 * Registers CavesController as the implementation behind model::ICavesController, so other code
 * can depend on the interface alone.
 */
#include "features/caves/install.h"

#include "features/caves/caves_controller.h"
#include "framework/container/container.h"

namespace orvik::features::caves {

void Install(framework::Container& container) {
  container.RegisterStandalone<model::ICavesController, CavesController>();
}

}  // namespace orvik::features::caves
