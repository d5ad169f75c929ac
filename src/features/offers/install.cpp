/*
 * Connects the offers feature to the component registry, the container and the offers notifier
 * through three separate entry points.
 */
#include "features/offers/install.h"

#include "features/offers/offers_controller.h"
#include "features/offers/offers_helper.h"
#include "features/offers/offers_ui_mediator.h"
#include "features/offers/offers_ui_view.h"
#include "framework/container/container.h"
#include "model/events/offers_events.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::offers {

void InstallComponents(platform::ComponentRegistry& registry) {
  // `OffersUIView` stands for the whole set: once it is registered, a repeated call adds nothing.
  if (registry.Find(typeid(OffersUIView)) != nullptr) return;
  registry.Register<OffersUIView, ui::BaseView>("OffersUIView");
  registry.Register<OffersGoldPopup>("OffersGoldPopup");
  // The four popups below name `OfferPanel` as their second type, as they share its fields and
  // buttons.
  registry.Register<OfferPanel>("OfferPanel");
  registry.Register<OffersBonusPopup, OfferPanel>("OffersBonusPopup");
  registry.Register<OffersBonusCompletePopup, OfferPanel>("OffersBonusCompletePopup");
  registry.Register<OffersBankPopup, OfferPanel>("OffersBankPopup");
  registry.Register<OffersCompletePopup, OfferPanel>("OffersCompletePopup");
}

void Install(framework::Container& container) {
  container.RegisterSingleton<model::IOffersHelper, OffersHelper>()
      .RegisterStandalone<model::IOffersController, OffersController>()
      .RegisterSingleton<model::IOffersUIMediator, OffersUIMediator>();
  // The view-to-mediator map is resolved here, so it must already be registered in the container
  // when this runs.
  container.Resolve<ui::ViewMediatorMap>()->Add<model::IOffersUIMediator>(model::ViewType::OffersView);
}

void BindCommands(framework::INotifier<model::IOffersEvent>& offers) {
  // The command is bound by type; nothing is opened until the event is raised.
  offers.Bind<model::OffersEvents::OfflineGoldOfferGenerated, ShowOfflineGoldPopupCommand>();
}

}  // namespace orvik::features::offers
