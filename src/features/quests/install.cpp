#include "features/quests/install.h"

#include "features/quests/quests_controller.h"
#include "features/quests/quests_subscriber.h"
#include "framework/container/container.h"

namespace orvik::features::quests {

void Install(framework::Container& container) {
  container.RegisterStandalone<model::IQuestsController, QuestsController>().RegisterStandalone<QuestsSubscriber>();
}

}  // namespace orvik::features::quests
