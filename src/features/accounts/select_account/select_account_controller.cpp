/*
 * Runs the choice between two accounts as one coroutine. Show pauses the game, fetches the best
 * profile of the other account and then of the main one, turns both into card data with Summary
 * and opens the popup. Results pass between the coroutines and the popup's callback through shared
 * optionals, which Show polls frame by frame. Both the failed and the completed path undo the
 * pause and the spinner that Show put on.
 */
#include "features/accounts/select_account/select_account_controller.h"

#include <memory>
#include <utility>

#include "backend_sdk/core/accounts.h"
#include "backend_sdk/sdk_main.h"
#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/realms/realms_config.h"
#include "features/accounts/select_account/select_account_popup.h"
#include "framework/core/application.h"
#include "localization/localization.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/networking/networking_exception.h"
#include "model/players/profile_helper.h"
#include "net/features/profile_requests.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::accounts {

namespace {

using BestProfile = std::pair<model::Player, std::int32_t>;

// The best profile of an account; a failure is the caller's to report, not the request controller's.
generic::Steps Fetch(net::IRequestController* requests, ostrel::Guid id,
                     std::shared_ptr<std::optional<BestProfile>> found,
                     std::shared_ptr<std::optional<model::NetworkingException>> failure) {
  auto task = net::profile_requests::GetAccountBestProfile(id);
  // The empty handler only keeps the error from being reported elsewhere; the exception is read
  // from the task below.
  task->AddErrorHandler(
      generic::Handler<const model::NetworkingException&>::Closure([](const model::NetworkingException&) {}));
  net::Send(task, *requests, net::RequestSpinner::None, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  // Success without a result counts as a failure too. Each run therefore fills exactly one of
  // found and failure, which Show relies on when it dereferences the profiles.
  if (task->Success() && task->Result) {
    *found = *task->Result;
  } else {
    *failure = task->Exception.value_or(model::NetworkingException("The account's profile did not come"));
  }
}

}  // namespace

SelectAccountData SelectAccountController::Summary(const model::Player& player, std::int32_t profiles) const {
  SelectAccountData data;
  data.PlayerInfo = ProfileHelper->PlayerProfileInfo(&player, false);
  data.Player = player;
  // Without a VIP status, a config or a matching entry, the name and icon stay unset and the card
  // hides its VIP group.
  if (player.VipStatus >= 1 && BankConfig) {
    if (auto vip = BankConfig->GetVipAccountEntry(player.VipStatus)) {
      data.VipName = vip->NameID;
      data.VipIcon = vip->IconID;
    }
  }
  if (RealmsConfig)
    if (auto realm = RealmsConfig->FindConfig(player.RealmId))
      data.RealmName = localization::Localization::Shared().Get(realm->NameKey);
  data.AccountCount = profiles;
  return data;
}

// Each stop and each resume passes this as the owner, so every Pause(true) needs its Pause(false).
// IsShown follows the pause and is thus already true while the profiles are being fetched.
void SelectAccountController::Pause(bool paused) {
  if (paused) {
    Application->Stop(this);
    GameplayController->ToggleInteraction(false, this);
  } else {
    Application->Resume(this);
    GameplayController->ToggleInteraction(true, this);
  }
  _shown = paused;
}

generic::Steps SelectAccountController::Show(ostrel::AccountPtr other, std::function<void(bool)> result,
                                             std::function<void(const model::NetworkingException&)> error,
                                             std::function<void()> onShown) {
  generic::Ref<SelectAccountController> self(this);
  Pause(true);
  Spinner->Toggle(true, this);
  auto otherProfile = std::make_shared<std::optional<BestProfile>>();
  auto currentProfile = std::make_shared<std::optional<BestProfile>>();
  auto failure = std::make_shared<std::optional<model::NetworkingException>>();
  if (other)
    co_yield Fetch(RequestController.Get(), other->Id(), otherProfile, failure);
  else
    *failure = model::NetworkingException("No other account");
  // The second fetch is skipped once the first has failed, so the first error is the one reported.
  if (!*failure) {
    auto main = ostrel::SdkMain::Accounts().MainAccount();
    if (main)
      co_yield Fetch(RequestController.Get(), main->Id(), currentProfile, failure);
    else
      *failure = model::NetworkingException("No main account");
  }
  // The controller may have gone while the fetches ran; after this point members are used again.
  if (!self.Get()) co_return;
  Spinner->Toggle(false, this);
  if (*failure) {
    // The error is reported while the game is still paused.
    if (error) error(**failure);
    Pause(false);
    co_return;
  }
  auto args = std::make_shared<SelectAccountPopupArgs>();
  args->CurrentAccount = Summary((*currentProfile)->first, (*currentProfile)->second);
  args->OtherAccount = Summary((*otherProfile)->first, (*otherProfile)->second);
  // Three states: empty while the player has not confirmed, true to keep the current account,
  // false to take the other. The wait below tests for presence, so false ends it as well.
  auto choice = std::make_shared<std::optional<bool>>();
  ui::ISpinner* spinner = Spinner;
  // The callback only stores the answer and puts the spinner on; the coroutine picks it up on a
  // later frame. It holds its own copies of choice and self, so it stays valid if the controller
  // goes first.
  args->Result = [choice, spinner, self](bool keepCurrent) {
    *choice = keepCurrent;
    if (SelectAccountController* c = self.Get()) spinner->Toggle(true, c);
  };
  PopupManager->ShowPopup<SelectAccountPopup>(args, {}, true);
  if (onShown) onShown();
  while (!*choice) co_yield generic::NextFrame();
  if (!self.Get()) co_return;
  // Runs with the spinner on and the game still paused; only afterwards are both released and the
  // popup closed.
  if (result) result(**choice);
  Spinner->Toggle(false, this);
  Pause(false);
  PopupManager->ClosePopup<SelectAccountPopup>(true, false);
}

}  // namespace orvik::features::accounts
