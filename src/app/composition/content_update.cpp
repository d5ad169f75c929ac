#include "app/composition/content_update.h"

#include "framework/core/logger.h"

namespace orvik::app::composition {

// Until the content update command is built, new content is taken at the next start.
void RunContentUpdate(framework::Container&) {
  framework::Logger::LogWarning("[ClickerFacade] the server announced new content");
}

bool ContentUpdateRunning() { return false; }

}  // namespace orvik::app::composition
