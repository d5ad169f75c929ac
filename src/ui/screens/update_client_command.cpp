/*
 * Sends the player to an update by one of two ways, chosen by platform. Elsewhere than on
 * standalone Android the store action is called and the command ends; there a routine stops the
 * game, darkens the screen and then hands over to the self-update. Both actions come from
 * SetActions, and one that was not set is skipped.
 */
#include "ui/screens/update_client_command.h"

#include "engine/rendering/game_camera.h"
#include "engine/split/platform_split.h"
#include "framework/container/factory_container.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "model/events/event_args.h"
#include "model/events/global_events.h"
#include "ui/screens/screen_fade_interface.h"
#include "ui/screens/screen_manager.h"

namespace orvik::ui {

namespace {

UpdateClientCommand::Actions& TheActions() {
  static UpdateClientCommand::Actions actions;
  return actions;
}

}  // namespace

void UpdateClientCommand::SetActions(Actions actions) { TheActions() = std::move(actions); }

void UpdateClientCommand::Execute(std::string version) {
  if (engine::SplitBase::CurrentPlatform() != engine::Platform::AndroidStandalone) {
    // The store page of the platform, where it has one.
    if (TheActions().openStoreLink) TheActions().openStoreLink();
    return;
  }
  RoutineExecutor->StartRoutine(Retained(ApkUpdate(std::move(version))));
}

// The version is taken by value, so the coroutine's frame owns it after Execute has returned.
generic::Steps UpdateClientCommand::ApkUpdate(std::string version) {
  GlobalEvents->Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  // The camera and the screens are switched off only after this yield, behind the fade.
  co_yield ScreenFade->FadeInOnTopOfWindows(false);
  if (auto* camera = Services ? Services->TryResolve<engine::IGameCamera>() : nullptr) camera->Toggle(false);
  ScreenManager::Toggle(false);
  if (TheActions().selfUpdate) TheActions().selfUpdate(version);
}

}  // namespace orvik::ui
