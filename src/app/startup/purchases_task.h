#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/startup/initialization_task.h"
#include "model/session/session_enums.h"

namespace orvik::generic {
class IRoutineExecutor;
}

namespace orvik::net {
class IClickerSessionController;
}

namespace orvik::app {

// Starts in-app purchasing beside the start-up, for the payment platform of this build, without
// waiting for it; platforms without purchases skip it.
class InitPurchasesTask final : public InitializationTask {
 public:
  DEPENDENCY(net::IClickerSessionController, ClickerSessionController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);

  static bool IsSupported();
  bool Supported() const override { return IsSupported(); }
  TaskType Type() const override { return TaskType::InitPurchases; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;

  // Ends in the step it starts in; the store's routine runs on `routineExecutor`.
  static generic::Steps RunStatic(net::IClickerSessionController* sessionController,
                                  generic::IRoutineExecutor* routineExecutor);
  // The session's payment type, unless the developer panel forces one of the web providers
  // (Xsolla, Cloudpayments, Robokassa); the store path and its second path can't be forced.
  static model::PaymentType ChoosePaymentType(model::PaymentType session, int overridePaymentType);
  // The payment platform's name for the store, none when it has none.
  static std::optional<std::string> PaymentPlatform(model::PaymentType type);
};

}  // namespace orvik::app
