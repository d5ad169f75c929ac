/*
 * Hooks the PvP run into the game: services into the container, screens into the view table,
 * components into the registry and the result command onto the finished event. The run becomes
 * playable as a mode through PVPModeEntry, which does its work when its dependencies are injected.
 * InstallScreens needs the view table to be in the container already.
 */
#include "features/pvp/install.h"

#include "core/gameplay/gameplay_controller.h"
#include "core/pvp/expendable_controller.h"
#include "core/pvp/pvp_encounter_worker.h"
#include "core/pvp/pvp_helper.h"
#include "core/pvp/pvp_items_controller.h"
#include "core/pvp/pvp_loop.h"
#include "core/pvp/pvp_mechanics_controller.h"
#include "core/pvp/pvp_opponents.h"
#include "core/pvp/versus_helper.h"
#include "features/pvp/items/pvp_item_expanded_ui.h"
#include "features/pvp/items/pvp_ui.h"
#include "features/pvp/pvp_controller.h"
#include "features/pvp/pvp_result_popup.h"
#include "features/pvp/show_pvp_result_command.h"
#include "framework/container/container.h"
#include "model/events/pvp_events.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::pvp {

namespace {

// Puts the PvP run in the gameplay controller's table of modes; the switch hands it its reason.
class PVPModeEntry final : public framework::IDependent {
 public:
  DEPENDENCY(model::IGameplayController, Gameplay);
  DEPENDENCY(model::IPVPController, Controller);

  void OnInjected() override {
    auto* gameplay = dynamic_cast<core::GameplayController*>(Gameplay.Get());
    auto* controller = dynamic_cast<PVPController*>(Controller.Get());
    if (gameplay == nullptr || controller == nullptr) return;
    // The same controller fills the first two places of the row, and the callback captures it as a
    // plain pointer. It must therefore live for as long as the table may use the row.
    gameplay->Modes().Enter(model::GameMode::PVP, {controller, controller, core::MapSetting::None,
                                                   [controller](const core::ModeSwitch& request) {
                                                     controller->SetReason(request.Reason);
                                                   }});
  }
};

}  // namespace

// Services that others ask for are registered under an interface, except PVPLoop, which goes by
// its own class. The standalone ones are named by their class alone; PVPModeEntry is one of them,
// as it offers no methods to call and acts only in OnInjected.
void Install(framework::Container& container) {
  container.RegisterSingleton<model::IVersusHelper, core::VersusHelper>()
      .RegisterSingleton<model::IPVPHelper, core::PVPHelper>()
      .RegisterStandalone<core::PvpEncounterWorker>()
      .RegisterSingleton<model::IPVPOpponentsFactory, core::PVPOpponentsFactory>()
      .RegisterSingleton<model::IPVPOpponentsController, core::PVPOpponentsController>()
      .RegisterSingleton<core::PVPLoop, core::PVPLoop>()
      .RegisterSingleton<model::IExpandableController, core::ExpandableController>()
      .RegisterSingleton<model::IPVPMechanicsController, core::PVPMechanicsController>()
      .RegisterSingleton<model::IPVPController, PVPController>()
      .RegisterStandalone<core::PVPItemsController>()
      .RegisterStandalone<PVPModeEntry>();
}

void InstallScreens(framework::Container& container) {
  container.RegisterSingleton<IPVPItemExpandedUIMediator, PVPItemExpandedUIMediator>()
      .RegisterSingleton<IPVPUIMediator, PVPUIMediator>();
  // The table is used at once, so it must be resolvable before this call. Its rows name the
  // mediator interfaces registered just above.
  auto* views = container.Resolve<ui::ViewMediatorMap>();
  views->Add<IPVPUIMediator>(model::ViewType::PVPView);
  views->Add<IPVPItemExpandedUIMediator>(model::ViewType::PVPItemExpandedView);
}

void InstallComponents(platform::ComponentRegistry& registry) {
  // The result popup stands for the whole set: once it is registered, a repeated call adds
  // nothing. A component added to this list must come after the check, or it would be registered
  // twice.
  if (registry.Find(typeid(PVPResultUIPopup)) != nullptr) return;
  registry.Register<PVPResultUIPopup, ui::Popup>("PVPResultUIPopup");
  registry.Register<PVPTipsUIPopup, ui::Popup>("PVPTipsUIPopup");
  registry.Register<PVPUIView, ui::BaseView>("PVPUIView");
  registry.Register<PVPHeroInfoPanel, platform::RecyclingCell>("PVPHeroInfoPanel");
  registry.Register<PVPItemUIItem, platform::RecyclingCell>("PVPItemUIItem");
  registry.Register<PVPItemExpandedUIView, ui::BaseView>("PVPItemExpandedUIView");
  // Named without a base, as the details view fetches its rows by this very class.
  registry.Register<PVPItemAbilityUIItem>("PVPItemAbilityUIItem");
}

void BindCommands(framework::INotifier<model::IPVPEvent>& pvp) {
  pvp.Bind<model::PVPEvents::PVPFinished, ShowPVPResultPopupCommand>();
}

}  // namespace orvik::features::pvp
