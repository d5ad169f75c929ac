/*
 * Picks the payment type and the platform name for purchases, then launches the store's
 * initialization as a routine of its own. RunStatic takes the session's type, lets
 * ChoosePaymentType replace it, and turns the result into a name through PaymentPlatform. A
 * missing or blank name, or a missing executor, ends it quietly with no store started.
 */
#include "app/startup/purchases_task.h"

#include "app/bootstrap/bootstrap_config.h"
#include "app/content/game_content.h"
#include "app/shell/base_application.h"
#include "engine/split/platform_split.h"
#include "features/accounts/xel_linker.h"
#include "features/bank/inapps/in_app_controller.h"
#include "generic/enums/enums.h"
#include "generic/routines/routine_executor.h"
#include "net/session/clicker_session_controller.h"
#include "net/session/split.h"

namespace orvik::app {

using model::PaymentType;

bool InitPurchasesTask::IsSupported() { return net::Split::PurchasingSupported(); }

generic::Steps InitPurchasesTask::Run(std::shared_ptr<TaskArguments>) {
  co_yield RunStatic(ClickerSessionController, RoutineExecutor);
}

PaymentType InitPurchasesTask::ChoosePaymentType(PaymentType session, int overridePaymentType) {
  // These three numbers keep the session's type. Any other number counts only if it names a member
  // of PaymentType, so an unknown one also falls back to the session's type.
  if (overridePaymentType == -1 || overridePaymentType == 0 || overridePaymentType == 1) return session;
  auto forced = static_cast<PaymentType>(overridePaymentType);
  return generic::IsNamedEnumValue(forced) ? forced : session;
}

std::optional<std::string> InitPurchasesTask::PaymentPlatform(PaymentType type) {
  return features::accounts::xel_platform_extensions::ToXelPayment(
      engine::SplitBase::CurrentPlatform(), engine::SplitBase::CurrentWebPlatform(), type);
}

// Off the web the session's type is the one to use; on the web it would first be matched to the
// portal's payment methods, and the web portal is not in the game.
generic::Steps InitPurchasesTask::RunStatic(net::IClickerSessionController* sessionController,
                                            generic::IRoutineExecutor* routineExecutor) {
  if (!IsSupported()) co_return;
  // Sent before the checks below, so it counts attempts and not stores that were started.
  TrackEvent("purchasing_initialize");
  PaymentType session = sessionController ? sessionController->BasePaymentType() : PaymentType::Default;
  PaymentType type = ChoosePaymentType(session, BaseApplication::OverridePaymentType);
  std::optional<std::string> platform = PaymentPlatform(type);
  // A name made only of blanks, such as a single space, counts as no name.
  if (!platform || platform->find_first_not_of(" \t\r\n") == std::string::npos) co_return;
  if (routineExecutor == nullptr) co_return;
  // Set before the routine is started, so the value is in place from its first step. It is the
  // panel's raw number, not the type chosen above.
  features::bank::InAppController::OverridePaymentType =
      static_cast<model::PaymentType>(BaseApplication::OverridePaymentType);
  routineExecutor->StartRoutine(features::bank::InAppController::InitializeAsync(
      GameBootstrapConfig().XEL.GoogleIapKey.value_or(""), *platform,
      features::accounts::XELLinker::PreferredCurrency()));
}

}  // namespace orvik::app
