/*
 * Ties the device's backend account to a store or web identity, and separately reminds players
 * whose account has no login provider. The linking task waits for the SDK, then repeats its
 * attempt until a shared flag turns true; when an attempt reports another account, it stays in a
 * second loop that moves the device there. The coroutines hand results back through shared
 * pointers, so a routine that ends with its flag still false asks its caller to retry. The
 * reminder task polls the account's providers, counts its checks in local data and shows a popup
 * at chosen counts.
 */
#include "app/accounts/link_account_task.h"

#include <charconv>

#include "app/local_data_helper.h"
#include "backend_sdk/core/accounts.h"
#include "backend_sdk/sdk_main.h"
#include "engine/split/platform_split.h"
#include "features/accounts/login_sources.h"
#include "features/accounts/xel_linker.h"
#include "framework/events/notifier.h"
#include "generic/routines/wait.h"
#include "localization/localization.h"
#include "model/events/ui_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/networking/error_handler.h"
#include "net/session/split.h"
#include "ui/client/loader_interface.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::app {

using engine::Platform;
using engine::SplitBase;
using features::accounts::XELLinker;

namespace {

// An empty text is blank too, since the search then finds nothing and returns npos.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

std::string TicketText(const std::optional<model::SessionTicket>& ticket) {
  return ticket ? ticket->Text : "";
}

// The store link of this platform: the games client's own on its edition, the store's otherwise.
XELLinker::LinkTask LinkStore(ostrel::Guid accountId, const std::string& steamId, const std::string& ticket,
                              bool force) {
  if (SplitBase::CurrentPlatform() == Platform::MailRuGames)
    return XELLinker::LinkMailRuGamesToAccount(accountId, steamId, ticket, force);
  return XELLinker::LinkSteamToAccount(accountId, steamId, ticket, force);
}

// With a null handler this ends without yielding a dialog, so the caller goes straight on to its
// return or retry.
generic::Steps ShowError(model::IErrorHandler* handler) {
  if (handler) co_yield handler->ShowError(std::nullopt, std::nullopt);
}

}  // namespace

// The account id is read once, after the SDK is ready, and reused by each attempt. The wait is
// needed because the main account is asked for right after it.
generic::Steps LinkAccountTask::Run(std::shared_ptr<TaskArguments>) {
  TrackEvent("link_account_started");
  if (ostrel::SdkMain::IsNotReady()) {
    Loader->ToggleSpinner(true);
    while (ostrel::SdkMain::IsNotReady()) co_yield generic::NextFrame();
  }
  // Runs even when the SDK was ready from the start and the spinner was never turned on here.
  Loader->ToggleSpinner(false);
  TrackEvent("link_account_sdk_is_ready");
  auto account = ostrel::SdkMain::Accounts().MainAccount();
  // Without a main account, the attempts go out with a default-constructed id.
  const ostrel::Guid id = account ? account->Id() : ostrel::Guid();
  if (net::Split::CanSelfLogin()) {
    TrackEvent("link_account_self_break");
    co_return;
  }
  // Link reports through this flag because a coroutine of steps yields no value to its caller. A
  // failed attempt leaves it false, and the loop then calls Link again from the top.
  auto linked = std::make_shared<bool>(false);
  while (!*linked) co_yield Link(id, linked, SteamController, WebController, ErrorHandler);
  TrackEvent("link_account_finished");
}

// Picks the identity by platform, links it without force, then looks at the other account that the
// result may carry. It returns with `result` false only when that first link fails; past that
// point it loops here until the move succeeds.
generic::Steps LinkAccountTask::Link(ostrel::Guid accountId, std::shared_ptr<bool> result,
                                     model::ISteamController* steam, model::IWebController* web,
                                     model::IErrorHandler* handler) {
  const Platform platform = SplitBase::CurrentPlatform();
  const bool steamBased = SplitBase::IsSteamBased(platform);
  XELLinker::LinkTask task;
  std::optional<model::SessionTicket> ticket;
  if (platform == Platform::Web && web) {
    while (!web->Initialized()) co_yield generic::NextFrame();
    // Provider data is read only after the controller reports itself initialized, hence the wait
    // before it.
    task = XELLinker::LinkWebPlatfomToAccount(accountId, web->ProviderData(), false);
  } else if (steamBased && steam) {
    while (!steam->Initialized()) co_yield generic::NextFrame();
    auto box = std::make_shared<std::optional<model::SessionTicket>>();
    // The box is filled once this step ends, because the request routine has no exit without a
    // ticket.
    co_yield RequestSteamTicket(box, steam, handler);
    ticket = *box;
    task = LinkStore(accountId, std::to_string(steam->UserID()), TicketText(ticket), false);
  } else {
    *result = true;
    // A platform that matches neither branch, or whose controller is null, has nothing to link.
    // The flag has to be true by now, or Run's loop would call Link again without end.
    co_return;
  }
  co_yield features::accounts::xel_extensions::Wait(task);
  if (!task || !task->Success()) {
    co_yield ShowError(handler);
    co_return;
  }
  if (steamBased && ticket) steam->CancelAuthTicket(*ticket);
  ostrel::AccountPtr other = task->Result()->OtherAccount();
  // No other account means that nothing has to move, and the device stays with `accountId`.
  if (!other) {
    *result = true;
    co_return;
  }
  const ostrel::Guid otherId = other->Id();
  // Retries stay inside this loop so that a failed move repeats with `otherId`. Returning to Run
  // instead would start over with the first link and the old account id.
  while (!*result) {
    if (steamBased)
      co_yield LinkOtherSteam(otherId, result, steam, handler);
    else
      co_yield LinkOther(otherId, result, handler);
  }
}

generic::Steps LinkAccountTask::RequestSteamTicket(
    std::shared_ptr<std::optional<model::SessionTicket>> result, model::ISteamController* t,
    model::IErrorHandler* p) {
  while (true) {
    // Each attempt gets its own slot, so a late answer to an earlier request cannot fill the
    // current one. The callback shares ownership, which keeps the slot alive for as long as the
    // callback exists.
    auto received = std::make_shared<std::optional<model::SessionTicket>>();
    co_yield t->RequestAuthTicket(
        [received](std::optional<model::SessionTicket> ticket) { *received = std::move(ticket); });
    if (*received) {
      *result = std::move(*received);
      co_return;
    }
    co_yield ShowError(p);
  }
}

// One attempt: on failure it shows the error and leaves `result` false, and Link's loop calls it
// again.
generic::Steps LinkAccountTask::LinkOther(ostrel::Guid otherId, std::shared_ptr<bool> result,
                                          model::IErrorHandler* handler) {
  auto task = XELLinker::LinkDeviceToAccount(otherId, true);
  co_yield features::accounts::xel_extensions::Wait(task);
  if (task && task->Success()) {
    *result = true;
    co_return;
  }
  co_yield ShowError(handler);
}

// The device goes first and the store identity second, both with force. A failure at either step
// leaves `result` false, so the next attempt repeats both, even when the device link had already
// succeeded.
generic::Steps LinkAccountTask::LinkOtherSteam(ostrel::Guid otherId, std::shared_ptr<bool> result,
                                               model::ISteamController* steam,
                                               model::IErrorHandler* handler) {
  const std::string steamId = std::to_string(steam->UserID());
  auto device = XELLinker::LinkDeviceToAccount(otherId, true);
  co_yield features::accounts::xel_extensions::Wait(device);
  // Ends before a ticket is requested, as the store link makes sense only once the device is on
  // the other account.
  if (!device || !device->Success()) {
    co_yield ShowError(handler);
    co_return;
  }
  auto box = std::make_shared<std::optional<model::SessionTicket>>();
  co_yield RequestSteamTicket(box, steam, handler);
  auto task = LinkStore(otherId, steamId, TicketText(*box), true);
  co_yield features::accounts::xel_extensions::Wait(task);
  // The ticket is cancelled after the link task has finished with it, and before the result is
  // examined, so success and failure both release it.
  if (*box) steam->CancelAuthTicket(**box);
  if (task && task->Success()) {
    *result = true;
    co_return;
  }
  co_yield ShowError(handler);
}

bool LinkHintTask::Supported() const { return net::Split::CanSelfLogin() || SplitBase::IsEditor(); }

// A provider whose name maps to Undefined counts as no login. For example, a list of Device and
// one unrecognised name gives false, and one more provider that maps to any other source gives
// true.
std::optional<bool> LinkHintTask::AccountLinked() {
  if (ostrel::SdkMain::IsNotReady()) return std::nullopt;
  auto account = ostrel::SdkMain::Accounts().MainAccount();
  if (!account) return std::nullopt;
  auto providers = account->Providers();
  if (!providers || providers->empty()) return std::nullopt;
  for (const auto& provider : *providers) {
    model::Source source = features::accounts::source_extensions::ToSource(provider->Name());
    if (source != model::Source::Undefined && source != model::Source::Device) return true;
  }
  return false;
}

std::string LinkHintTask::GetTag() {
  switch (SplitBase::CurrentPlatform()) {
    case Platform::Apple:
      return IosKey;
    case Platform::GPlay:
      return GPlayKey;
    case Platform::Huawei:
      return HuaweiKey;
    default:
      return Key;
  }
}

// The close callback keeps references to `screen` and `notifier`, so both must outlive the popup.
// It opens the settings first and notifies second, because the linking screen is reached from
// there.
void LinkHintTask::ShowHint(ui::IPopupManager& popup, ui::IScreenManager& screen,
                            framework::INotifier<model::IUIEvent>& notifier) {
  auto args = std::make_shared<ui::InfoPopupArgs>();
  args->AvatarIconName = "UI_hero02";
  args->Info = localization::Localization::Shared().Get(GetTag());
  args->OnCloseCallback = [&screen, &notifier] {
    screen.OpenPanelByView(model::ViewType::SettingsView, {}, true, true);
    notifier.Notify<model::UIEvents::ShowLinkAccountView>();
  };
  popup.ShowPopup<ui::InfoPopup>(args, {}, false);
}

// Each call advances the stored counter, even when the answer is false, so call it once per check
// and not as a plain query.
bool LinkHintTask::CheckHint() const {
  const std::string stored = LocalDataHelper::Load(CounterKey);
  int count = 0;
  if (!stored.empty()) {
    auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), count);
    // The whole text must be a number. With "7x" parsing stops at the x, the count falls back to 0
    // and this check becomes number 1; a value too large for int ends the same way.
    if (error != std::errc() || end != stored.data() + stored.size()) count = 0;
  }
  ++count;
  LocalDataHelper::Save(CounterKey, std::to_string(count));
  // In the editor the reminder is due at checks 5, 10, 15 and so on; elsewhere at 3, 10 and 20 and
  // never after.
  if (SplitBase::IsEditor()) return count % 5 == 0;
  return count == 3 || count == 10 || count == 20;
}

// The order keeps the counter honest: accounts already linked leave before CheckHint, so only
// checks of unlinked accounts are counted.
generic::Steps LinkHintTask::Run(std::shared_ptr<TaskArguments>) {
  if (IsBlank(GetTag())) co_return;
  while (!AccountLinked()) co_yield generic::NextFrame();
  if (*AccountLinked()) co_return;
  co_yield generic::Wait::Seconds(2.0F);
  if (!CheckHint()) co_return;
  // The refresh is made only when a reminder is due. The providers are then read again, as the
  // account may have gained a login that the local copy did not show.
  if (auto account = ostrel::SdkMain::Accounts().MainAccount())
    co_yield features::accounts::xel_extensions::Wait(
        ostrel::SdkMain::Accounts().RefreshAccount(account->Id()));
  auto linked = AccountLinked();
  if (!linked || *linked) co_return;
  // All three conditions must hold in the same frame: gameplay enabled, no popup visible and the
  // offers view not active. Otherwise the reminder would cover something else.
  while (!GameplayController->Enabled() || PopupManager->AnyPopupVisible() ||
         ScreenManager->ViewActive(model::ViewType::OffersView))
    co_yield generic::NextFrame();
  ShowHint(*PopupManager, *ScreenManager, *UINotifier);
}

}  // namespace orvik::app
