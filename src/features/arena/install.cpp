#include "features/arena/install.h"

#include "core/gameplay/gameplay_controller.h"
#include "features/arena/arena_switch_command.h"
#include "features/arena/clan_arena_controller.h"
#include "features/arena/pending_chests_controller.h"
#include "framework/container/container.h"

namespace orvik::features::arena {

namespace {

// Puts the arena's fight in the gameplay controller's table of modes, on the setting the switch gives.
class ArenaModeEntry final : public framework::IDependent {
 public:
  DEPENDENCY(model::IGameplayController, Gameplay);
  DEPENDENCY(ClanArenaController, Controller);

  void OnInjected() override {
    auto* gameplay = dynamic_cast<core::GameplayController*>(Gameplay.Get());
    ClanArenaController* controller = Controller.Get();
    if (gameplay == nullptr || controller == nullptr) return;
    gameplay->Modes().Enter(model::GameMode::Arena,
                            {controller, controller, core::MapSetting::Given, nullptr});
  }
};

}  // namespace

void Install(framework::Container& container) {
  container.RegisterStandalone<model::IPendingChestsController, PendingChestsController>()
      .RegisterSingleton<ClanArenaController, ClanArenaController>()
      .RegisterStandalone<ArenaModeEntry>();
}

void BindCommands(framework::INotifier<model::IUIEvent>& ui) {
  ui.Bind<model::UIEvents::SwitchToArenaButtonClicked, SwitchToArenaModeCommand>();
}

}  // namespace orvik::features::arena
