/*
 * Binds the rating-boss services, screen and components to the game in three separate steps. The
 * controllers and the damage loop go into the container, together with a standalone entry that
 * puts the fight's controller in the gameplay controller's table of modes once its dependencies
 * are injected. The screen's mediator is registered and mapped to its view type, and the view's
 * component types are registered by name.
 */
#include "features/rating_boss/install.h"

#include "core/gameplay/gameplay_controller.h"
#include "features/rating_boss/rating_boss_controller.h"
#include "features/rating_boss/rating_boss_fight.h"
#include "features/rating_boss/rating_boss_ui.h"
#include "framework/container/container.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::rating_boss {

namespace {

// Puts the rating boss's fight in the gameplay controller's table of modes, on the level setting that
// the switch gives.
class RatingBossModeEntry final : public framework::IDependent {
 public:
  DEPENDENCY(model::IGameplayController, Gameplay);
  DEPENDENCY(model::IRatingBossClickerController, Controller);

  void OnInjected() override {
    // Both services arrive as interfaces, while the mode table and this entry work on the concrete
    // classes. If either cast gives null, the mode is simply not entered and the game goes on
    // without it.
    auto* gameplay = dynamic_cast<core::GameplayController*>(Gameplay.Get());
    auto* controller = dynamic_cast<RatingBossClickerController*>(Controller.Get());
    if (gameplay == nullptr || controller == nullptr) return;
    gameplay->Modes().Enter(model::GameMode::RatingBoss,
                            {controller, controller, core::MapSetting::Given, nullptr});
  }
};

}  // namespace

void Install(framework::Container& container) {
  container.RegisterStandalone<model::IRatingBossController, RatingBossController>()
      .RegisterSingleton<RatingBossOpponentController, RatingBossOpponentController>()
      .RegisterSingleton<RatingBossLoop, RatingBossLoop>()
      .RegisterSingleton<RatingBossMechanicsController, RatingBossMechanicsController>()
      .RegisterSingleton<model::IRatingBossClickerController, RatingBossClickerController>()
      .RegisterStandalone<RatingBossModeEntry>();
}

void InstallScreens(framework::Container& container) {
  container.RegisterSingleton<model::IRatingBossUIMediator, RatingBossUIMediator>();
  // Ties the view type to the mediator interface registered just above.
  container.Resolve<ui::ViewMediatorMap>()->Add<model::IRatingBossUIMediator>(
      model::ViewType::RatingBossView);
}

void InstallComponents(platform::ComponentRegistry& registry) {
  // The view is the first type registered below, so its presence marks the whole set as done and a
  // second call on the same registry changes nothing.
  if (registry.Find(typeid(RatingBossUIView)) != nullptr) return;
  registry.Register<RatingBossUIView, ui::BaseView>("RatingBossUIView");
  // Bases come before the types that name them: the popup base, then the common fields, then the
  // popups built on those.
  registry.Register<RatingBossPopupBase>("RatingBossPopupBase");
  registry.Register<RatingBossCommonFields, RatingBossPopupBase>("RatingBossCommonFields");
  registry.Register<RatingBossChooseBossPopup, RatingBossCommonFields>("RatingBossChooseBossPopup");
  registry.Register<RatingBossActivePopup, RatingBossCommonFields>("RatingBossActivePopup");
  registry.Register<RatingBossDefeatedPopup, RatingBossCommonFields>("RatingBossDefeatedPopup");
  registry.Register<RatingBossFailedPopup, RatingBossPopupBase>("RatingBossFailedPopup");
  registry.Register<RatingBossListUiItem>("RatingBossListUiItem");
  registry.Register<RatingBossHeroesRoot>("RatingBossHeroesRoot");
}

}  // namespace orvik::features::rating_boss
