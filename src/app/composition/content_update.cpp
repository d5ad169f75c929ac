/*
 * Gathers the update command's services from the main container, starts it, and answers whether it
 * is running from the command's own state.
 */
#include "app/composition/content_update.h"

#include "app/content/update_game.h"
#include "config/configure/game_initializer.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "model/events/global_events.h"

namespace orvik::app::composition {

void RunContentUpdate(framework::Container& main) {
  UpdateGameCommand::Services services;
  services.Initializer = main.Resolve<config::GameInitializer>();
  services.Executor = main.Resolve<generic::IRoutineExecutor>();
  // The callback holds the container by reference and looks the notifier up when called, so the
  // container must outlive the update.
  services.ServerFilesUpdated = [&main] {
    main.Resolve<framework::INotifier<framework::IGlobalEvent>>()
        ->Notify<model::GlobalEvents::ServerFilesUpdated>();
  };
  UpdateGameCommand::Execute(std::move(services), true);
}

bool ContentUpdateRunning() { return UpdateGameCommand::IsRunning(); }

}  // namespace orvik::app::composition
