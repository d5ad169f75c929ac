#include "features/bank/install.h"

#include "features/bank/bank_controller.h"
#include "features/bank/bank_helper.h"
#include "features/bank/bank_mediator_helper.h"
#include "features/bank/inapps/in_app_controller.h"
#include "features/bank/inapps/in_app_restore_controller.h"
#include "framework/container/container.h"

namespace orvik::features::bank {

void Install(framework::Container& container) {
  container.RegisterSingleton<model::IBankHelper, BankHelper>()
      .RegisterSingleton<model::IBankMediatorHelper, BankMediatorHelper>()
      .RegisterSingleton<model::IInAppController, InAppController>()
      .RegisterStandalone<BankController>();
  if (InAppRestoreController::Supported()) container.RegisterStandalone<InAppRestoreController>();
}

}  // namespace orvik::features::bank
