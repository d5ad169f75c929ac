/*
 * Drives the backend login and the account refresh as coroutines that start an SDK task and yield
 * until it finishes. The login repeats until one attempt succeeds and then opens the analytics
 * session; the refresh makes one attempt, and ends at once when the SDK is not initialized or no
 * main account exists.
 */
#include "app/accounts/backend_login.h"

#include "app/bootstrap/bootstrap_settings.h"
#include "app/wrappers/attribution.h"
#include "backend_sdk/core/accounts.h"
#include "backend_sdk/core/event_tracking.h"
#include "backend_sdk/core/props.h"
#include "backend_sdk/core/task.h"
#include "backend_sdk/sdk_main.h"
#include "model/networking/error_handler.h"
#include "platform/system/log.h"

namespace orvik::app {

generic::Steps XelAuthTask::RunStatic(const XELSettings* settings, model::IErrorHandler* handler) {
  using ostrel::SdkMain;
  if (SdkMain::Authenticated()) co_return;
  SdkMain::SetTimeout(Timeout);
  while (true) {
    auto task = SdkMain::Authenticate(settings->ApiToken.value_or(""), settings->Url.value_or(""), false);
    while (!task->Finished()) co_yield generic::Wait::Seconds(PollSeconds);
    if (task->Success()) {
      SdkMain::Events().StartSession(ostrel::Props());
      AccountIdToPluginsProvider::TryAssign(std::nullopt);
      co_return;
    }
    platform::LogWarning("[XelAuthTask] " + task->ErrorMessage());
    // ShowError is waited for, so it paces the next attempt; without a handler the pause is
    // PollSeconds, 0.05 seconds.
    if (handler) {
      co_yield handler->ShowError(std::nullopt, std::nullopt);
    } else {
      co_yield generic::Wait::Seconds(PollSeconds);
    }
  }
}

generic::Steps RefreshXelAccountTask::RunStatic() {
  if (!ostrel::SdkMain::Initialized()) co_return;
  ostrel::IAccountManager& accounts = ostrel::SdkMain::Accounts();
  auto main = accounts.MainAccount();
  if (!main) co_return;
  auto task = accounts.RefreshAccount(main->Id());
  while (!task->Finished()) co_yield generic::NextFrame();
}

}  // namespace orvik::app
