/*
 * Registers the bank's controllers and screen mediators in the container, then ties each bank view
 * type to the interface of its mediator. The two halves meet in that interface type, so a new
 * screen needs both a registration and an entry in the view map. For example, `BankView` leads to
 * `IBankUIMediator`, which the container resolves to `BankUIMediator`.
 */
#include "features/bank/install.h"

#include "features/bank/bank_controller.h"
#include "features/bank/bank_helper.h"
#include "features/bank/bank_mediator_helper.h"
#include "features/bank/inapps/in_app_controller.h"
#include "features/bank/inapps/in_app_restore_controller.h"
#include "features/bank/promos_controller.h"
#include "features/bank/screens/bank_ui_mediator.h"
#include "features/bank/screens/landscape_bank_mediator.h"
#include "features/bank/screens/purchase_confirmation_mediator.h"
#include "features/bank/screens/void_shards_progress_mediator.h"
#include "features/bank/server_offers/server_offers_mediator.h"
#include "framework/container/container.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::bank {

void Install(framework::Container& container) {
  container.RegisterSingleton<model::IBankHelper, BankHelper>()
      .RegisterSingleton<model::IBankMediatorHelper, BankMediatorHelper>()
      .RegisterSingleton<model::IInAppController, InAppController>()
      .RegisterSingleton<model::IPromosController, PromosController>()
      .RegisterStandalone<BankController>();
  // On platforms whose policy excludes restoring, the controller is not registered here, so its
  // handlers for the restore request and the store's restore results are not set up.
  if (InAppRestoreController::Supported()) container.RegisterStandalone<InAppRestoreController>();
  container.RegisterSingleton<IBankUIMediator, BankUIMediator>()
      .RegisterSingleton<ILandscapeBankMediator, LandscapeBankMediator>()
      .RegisterSingleton<IPurchaseConfirmationMediator, PurchaseConfirmationMediator>()
      .RegisterSingleton<heroes::IVoidShardsProgressViewMediator, VoidShardsProgressUIMediator>()
      .RegisterSingleton<IServerOffersPortraitMediator, ServerOffersPortraitMediator>();
  // The map is not registered in this function and the pointer is used unchecked, so the container
  // must already be able to supply it when `Install` runs.
  auto* mediators = container.Resolve<ui::ViewMediatorMap>();
  mediators->Add<IBankUIMediator>(model::ViewType::BankView);
  mediators->Add<ILandscapeBankMediator>(model::ViewType::LandscapeBankView);
  mediators->Add<IPurchaseConfirmationMediator>(model::ViewType::PurchaseConfirmation);
  mediators->Add<heroes::IVoidShardsProgressViewMediator>(model::ViewType::VoidShardsProgressView);
  mediators->Add<IServerOffersPortraitMediator>(model::ViewType::ServerOffersView);
}

}  // namespace orvik::features::bank
