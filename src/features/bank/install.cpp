#include "features/bank/install.h"

#include "features/bank/bank_helper.h"
#include "features/bank/bank_mediator_helper.h"
#include "framework/container/container.h"

namespace orvik::features::bank {

void Install(framework::Container& container) {
  container.RegisterSingleton<model::IBankHelper, BankHelper>()
      .RegisterSingleton<model::IBankMediatorHelper, BankMediatorHelper>();
}

}  // namespace orvik::features::bank
