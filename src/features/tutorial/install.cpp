#include "features/tutorial/install.h"

#include "features/tutorial/tutorial_controller.h"
#include "framework/container/container.h"

namespace orvik::features::tutorial {

void Install(framework::Container& container) {
  container.RegisterSingleton<model::ITutorialController, TutorialController>();
}

}  // namespace orvik::features::tutorial
