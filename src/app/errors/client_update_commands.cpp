#include "app/errors/client_update_commands.h"

#include "app/startup/continue_game_command.h"
#include "engine/rendering/game_camera.h"
#include "framework/container/factory_container.h"
#include "framework/core/facade.h"
#include "generic/routines/routine_executor.h"
#include "model/networking/networking_exception.h"
#include "net/session/online_controller.h"
#include "ui/client/loader_interface.h"
#include "ui/screens/screen_manager.h"

namespace orvik::app {

namespace {

// The camera belongs to the game context, which may not be running yet.
engine::IGameCamera* Camera(framework::IFactoryContainer* services) {
  return services ? services->TryResolve<engine::IGameCamera>() : nullptr;
}

// Puts the loader over the game, unless it is up already (as during start-up), in which case the
// notice goes over it with no animation and the camera and screens are left as they are.
generic::Steps CoverGame(ui::ILoadingPanel& loader, framework::IFactoryContainer* services) {
  if (loader.IsShown()) co_return;
  loader.ResetLoader();
  loader.Toggle(true);
  if (auto* camera = Camera(services)) camera->Toggle(false);
  ui::ScreenManager::Toggle(false);
  co_yield loader.Show(2.0F);
}

}  // namespace

void ShowUpdateClientCommand::Execute(std::shared_ptr<const model::NetworkingException> exception) {
  RoutineExecutor->StartRoutine(Retained(Routine(std::move(exception))));
}

generic::Steps ShowUpdateClientCommand::Routine(std::shared_ptr<const model::NetworkingException> exception) {
  co_yield CoverGame(*Loader, GlobalContainer.Get());
  co_yield GameUpdateWaiter->Show(exception ? *exception : model::NetworkingException("update required"));
  auto reconnect = std::make_shared<ContinueGameCommand>();
  CommandRunner->ExecuteCommand<framework::IGlobalContainer*>(*reconnect, GlobalContainer.Get());
  while (!OnlineController->Connected()) co_yield generic::NextFrame();
  co_yield Loader->Hide();
  Loader->Toggle(false);
  if (auto* camera = Camera(GlobalContainer.Get())) camera->Toggle(true);
  ui::ScreenManager::Toggle(true);
}

void ShowAccountDeletedCommand::Execute(model::BanData ban) {
  RoutineExecutor->StartRoutine(Retained(Routine(std::move(ban))));
}

generic::Steps ShowAccountDeletedCommand::Routine(model::BanData ban) {
  co_yield CoverGame(*Loader, Services.Get());
  AccountDeletedPopup->Show(ban);
}

}  // namespace orvik::app
