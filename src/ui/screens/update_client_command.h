#pragma once

#include <functional>
#include <string>

#include "framework/commands/base_command.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"

namespace orvik::engine {
class IGameCamera;
}
namespace orvik::framework {
class IFactoryContainer;
template <class>
class INotifier;
}  // namespace orvik::framework
namespace orvik::generic {
class IRoutineExecutor;
}

namespace orvik::ui {

class IScreenFade;

// Moves the player to a newer client: the store page of the platform, or, on the self-distributed
// Android package, a stopped and darkened game that hands over to the self-update.
class UpdateClientCommand final : public framework::Command<std::string> {
 public:
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(framework::INotifier<model::IGlobalEvent>, GlobalEvents);
  DEPENDENCY(IScreenFade, ScreenFade);
  // The game camera belongs to the game context, which may not be running.
  DEPENDENCY(framework::IFactoryContainer, Services);

  // What the shell provides: the store page's opening and the self-update of a version.
  struct Actions {
    std::function<void()> openStoreLink;
    std::function<void(const std::string& version)> selfUpdate;
  };
  static void SetActions(Actions actions);

  void Execute(std::string version) override;

 private:
  generic::Steps ApkUpdate(std::string version);
};

}  // namespace orvik::ui
