/*
 * Plugs the daily boss into the game: one function fills the container, the other ties two UI
 * events to the commands that open the popup and switch to the fight. The fight reaches the
 * gameplay controller through a separate registered object, whose injection hook writes the mode's
 * table entry. A later switch passes its event entry to the fight through the callback stored
 * there.
 */
#include "features/daily_boss/install.h"

#include "core/gameplay/gameplay_controller.h"
#include "features/daily_boss/daily_boss_controller.h"
#include "features/daily_boss/daily_boss_fight.h"
#include "features/daily_boss/daily_boss_popups.h"
#include "framework/container/container.h"
#include "model/events/ui_events.h"

namespace orvik::features::daily_boss {

namespace {

// Puts the fight in the gameplay controller's table of modes: no map entry, the switch's level
// setting, and the fight's event handed to the controller before it activates.
class DailyBossModeEntry final : public framework::IDependent {
 public:
  DEPENDENCY(model::IGameplayController, Gameplay);
  DEPENDENCY(DailyBossFightController, Controller);

  // The table belongs to the concrete core::GameplayController, hence the cast; if that or the
  // fight controller is absent, no mode is entered.
  void OnInjected() override {
    auto* gameplay = dynamic_cast<core::GameplayController*>(Gameplay.Get());
    DailyBossFightController* controller = Controller.Get();
    if (gameplay == nullptr || controller == nullptr) return;
    // The callback holds a bare pointer, so the fight controller must live as long as the table
    // can call it.
    gameplay->Modes().Enter(model::GameMode::DailyBoss, {controller, controller, core::MapSetting::Given,
                                                         [controller](const core::ModeSwitch& request) {
                                                           controller->SetEventEntry(request.Entry);
                                                         }});
  }
};

}  // namespace

void Install(framework::Container& container) {
  container.RegisterStandalone<model::IDailyBossController, DailyBossController>()
      .RegisterSingleton<DailyBossFightController, DailyBossFightController>()
      .RegisterStandalone<DailyBossModeEntry>();
}

void BindCommands(framework::INotifier<model::IUIEvent>& ui) {
  ui.Bind<model::UIEvents::ShowDailyBoss, ShowDailyBossPopupCommand>();
  ui.Bind<model::UIEvents::SwitchToDailyBossLocationButtonClicked, SwitchToDailyBossModeCommand>();
}

}  // namespace orvik::features::daily_boss
