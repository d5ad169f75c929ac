// The entry point's steps that reach the servers before the game exists: the bootstrap configuration,
// then the backend login, each retried behind the handler, and the content download under the
// onboarding game.
#include "app/composition/entry_steps.h"

#include <memory>
#include <string>

#include "app/accounts/account_groups.h"
#include "app/accounts/backend_login.h"
#include "app/accounts/onboarding_handover.h"
#include "app/bootstrap/bootstrap_config.h"
#include "app/bootstrap/bootstrap_task.h"
#include "app/content/game_content.h"
#include "app/content/resource_loader.h"
#include "app/startup/onboarding_tasks.h"
#include "app/wrappers/attribution.h"
#include "backend_sdk/core/task.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/settings/build_settings.h"
#include "framework/core/logger.h"
#include "model/networking/error_handler.h"
#include "platform/storage/preferences.h"
#include "ui/sound/sound_controller.h"

namespace orvik::app::composition {

generic::Steps BootstrapStep(model::IErrorHandler* handler) {
  co_yield BootstrapTask::RunStatic(GameBootstrapServices(), handler);
}

generic::Steps BackendLoginStep(model::IErrorHandler* handler) {
  co_yield XelAuthTask::RunStatic(&GameBootstrapConfig().XEL, handler);
}

generic::Steps DetectTutorialStep() {
  AccountGroupSelector::Init(nullptr, &platform::Preferences::Shared());
  co_yield DetectTutorialTask::CheckRoutine();
  // The onboarding game of the player's group is the one shown.
  ShowTutorialTask::AccountGroupId = AccountGroupSelector::AccountGroupId();
}

bool SkipTutorial() { return DetectTutorialTask::SkipTutorial; }

// The entry point's own pass stops at its first error; the start-up task then redoes it behind the
// error popup.
generic::Steps LoadResourcesUnderOnboarding() {
  co_yield GameResources().RunStatic(nullptr, true, nullptr);
  // The onboarding game plays the game's sounds once their pack has come.
  if (auto* sound = ui::SoundController::Instance()) co_yield sound->LoadFromBundles();
}

}  // namespace orvik::app::composition
