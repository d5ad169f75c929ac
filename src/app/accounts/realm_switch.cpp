/*
 * Registers a callback with the server list that builds a create or continue command and runs it
 * on the global container.
 */
#include "app/accounts/realm_switch.h"

#include <memory>

#include "app/startup/continue_game_command.h"
#include "features/settings/server_list/server_list_mediator.h"
#include "framework/container/factory_container.h"

namespace orvik::app {

void InstallRealmSwitch(framework::IGlobalContainer& container) {
  framework::IGlobalContainer* global = &container;
  // The callback keeps a pointer to the container, which must therefore outlive the registration.
  features::settings::ServerListMediator::SetSessionRestarter([global](bool createNew) {
    std::shared_ptr<InitializeCommand> command;
    if (createNew) {
      command = std::make_shared<CreateGameCommand>();
    } else {
      command = std::make_shared<ContinueGameCommand>();
    }
    // Build-up comes before Execute so that the command has its dependencies when it runs.
    global->BuildUp(*command);
    command->Execute(global);
  });
}

}  // namespace orvik::app
