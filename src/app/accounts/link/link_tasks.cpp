/*
 * Takes an account-link attempt from a typed code through the choice of account to the decision
 * whether the session starts again. The steps talk through the shared LinkArguments: the code step
 * fills Account and OtherAccount, the selection turns the player's answer into SwitchAccount, and
 * the device move and the forced link act on these, so the selection has to run before them. An
 * Error left by an earlier step makes the selection, the device move and the forced link return at
 * once, and the last step turns it into Stopped.
 */
#include "app/accounts/link/link_tasks.h"

#include <utility>

#include <fmt/format.h>

#include "app/shell/app_host.h"
#include "app/startup/continue_game_command.h"
#include "backend_sdk/core/accounts.h"
#include "backend_sdk/sdk_main.h"
#include "engine/split/platform_split.h"
#include "features/accounts/web_controller.h"
#include "features/accounts/xel_linker.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "model/events/global_events.h"
#include "model/events/request_events.h"
#include "model/networking/ban_data.h"
#include "model/networking/networking_exception.h"
#include "model/players/link_account_panel.h"
#include "model/players/player_records.h"
#include "model/players/select_account_controller.h"
#include "model/players/store_controllers.h"
#include "model/players/user_profile.h"
#include "model/stats/analytics.h"
#include "model/ui/view_type.h"
#include "net/session/split.h"
#include "ui/client/networking_helper.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::app {

using features::accounts::XELLinker;
using model::LinkTaskError;

namespace {

bool Blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// Gives a default Guid while there is no main account, so callers need no null check.
ostrel::Guid MainId() {
  auto account = ostrel::SdkMain::Accounts().MainAccount();
  return account ? account->Id() : ostrel::Guid();
}

// The product analytics' tracker.
constexpr std::int32_t ProductTrackers = 64;

void TrackProduct(std::string_view name, const char* key, const std::string& value) {
  generic::Json props = generic::Json::MakeObject();
  props.Set(key, value);
  model::analytics::TrackEvent(name, props, ProductTrackers);
}

}  // namespace

// Gives no verdict and does not cancel the task: after a timeout it may still be running, so
// callers test Finished before they read a result. The task is taken by value, which keeps it
// alive between frames. A null task costs one frame and no more.
generic::Steps WaitForBackend(std::shared_ptr<ostrel::ITask> task, double seconds) {
  const double until = generic::RoutineClock().UnscaledTime() + seconds;
  while (task && !task->Finished() && generic::RoutineClock().UnscaledTime() < until)
    co_yield generic::NextFrame();
  co_yield generic::NextFrame();
}

generic::Steps LinkTokenTask::Run(std::shared_ptr<LinkArguments> args) {
  if (Blank(args->LinkData)) {
    args->Error = LinkTaskError::Invalid;
    if (LinkAccountMediator) LinkAccountMediator->OnLinkByCodeError(args->Error);
    TrackEvent("link_code", "blank");
    co_return;
  }
  XELLinker::LinkTask task = XELLinker::LinkAccountWithToken(MainId(), args->LinkData, false);
  co_yield WaitForBackend(task, Timeout);
  // Finished comes first because the wait may have ended by timeout; the result is read only after
  // success is known.
  const bool answered =
      task && task->Finished() && task->Success() && task->Result() && task->Result()->Account();
  if (answered) {
    ostrel::AccountPtr account = task->Result()->Account();
    ostrel::AccountPtr other = task->Result()->OtherAccount();
    // No other account means the link went through without a conflict, and a different one leads
    // to the selection step. If both carry the same id there is nothing to choose between, and the
    // attempt ends as Forbidden.
    if (!other || other->Id() != account->Id()) {
      TrackEvent("link_code_finished");
      args->Account = std::move(account);
      args->OtherAccount = std::move(other);
    } else {
      TrackEvent("link_code_failed", "same account");
      args->Error = LinkTaskError::Forbidden;
    }
  } else {
    // A task that did not finish in time is judged by its message as a failed one is.
    const std::string message = task ? task->ErrorMessage() : std::string();
    if (message.empty()) {
      args->Error = LinkTaskError::Invalid;
      TrackEvent("link_code_failed", "unknown");
    } else if (message.find("410") != std::string::npos) {
      // The code is looked for anywhere in the message: "error 410" gives Expired, while "error
      // 404" gives Invalid and is tracked with its own text.
      args->Error = LinkTaskError::Expired;
      TrackEvent("link_code_failed", "expired");
    } else {
      args->Error = LinkTaskError::Invalid;
      TrackEvent("link_code_failed", message);
    }
  }
  // The mediator hears of a failure and the link view stays open; the view is hidden only after
  // success.
  if (args->Error != LinkTaskError::None) {
    if (LinkAccountMediator) LinkAccountMediator->OnLinkByCodeError(args->Error);
  } else if (ScreenManager && ScreenManager->ViewActive(model::ViewType::LinkAccount)) {
    ScreenManager->HideView(model::ViewType::LinkAccount);
  }
}

generic::Steps SelectAccountTask::Run(std::shared_ptr<LinkArguments> args) {
  if (args->Error != LinkTaskError::None || !args->OtherAccount) co_return;
  const bool spinning = Spinner->IsActive();
  TrackEvent("link_select_stated");
  // Unset until the player answers. The reads below use value_or(true), so a view that ends with
  // neither answer nor failure counts as keeping the current account.
  auto keep = std::make_shared<std::optional<bool>>();
  auto failure = std::make_shared<std::optional<model::NetworkingException>>();
  std::function<void()> shown;
  if (spinning) {
    // The callback holds plain pointers. The owner stays valid during the wait because this
    // routine keeps its own reference to the arguments.
    ui::ISpinner* spinner = Spinner;
    const generic::Tracked* owner = args.get();
    shown = [spinner, owner] { spinner->Toggle(false, owner); };
  }
  co_yield SelectAccountController->Show(
      args->OtherAccount, [keep](bool current) { *keep = current; },
      [failure](const model::NetworkingException& error) { *failure = error; }, std::move(shown));
  if (*failure) {
    TrackEvent("link_select_failed", Blank((*failure)->Message()) ? "unknown" : (*failure)->Message());
    // Status 451 is the one told apart as a ban and gets its own popup below; any other failure
    // becomes Invalid and goes to the networking notifier.
    args->Error = (*failure)->StatusCode == 451 ? LinkTaskError::Banned : LinkTaskError::Invalid;
  } else {
    // The parts are joined without a separator, so the event reads "link_select_finishedold" or
    // "link_select_finishednew".
    TrackEvent(std::string("link_select_finished") + (keep->value_or(true) ? "old" : "new"));
    if (!keep->value_or(true)) {
      // The later steps depend on this flag: without it the device is not moved and the session
      // check stops the attempt.
      args->SwitchAccount = true;
      GlobalNotifier->Notify<model::GlobalEvents::GameStopped>(model::StopArgs{"SelectAccount", false});
    }
    if (spinning) Spinner->Toggle(true, args.get(), 1.0F, false, 0, false, false);
  }
  if (args->Error == LinkTaskError::Banned) {
    GlobalNotifier->Notify<model::GlobalEvents::GameStopped>(model::StopArgs{"SelectAccountBanned", false});
    // The failure is certainly set here: the step returns at entry if an error was already
    // present, so Banned can only come from the branch above. The server's data may still be
    // absent, which is passed on as null.
    const generic::Json* data = (*failure)->ServerErrorData ? &*(*failure)->ServerErrorData : nullptr;
    const model::BanData ban = ui::NetworkingHelper::ParseBanData(data);
    const bool deleted =
        ban.Reason == model::BanReason::AccDeleted || ban.Reason == model::BanReason::PrepareToDelete;
    auto popup = std::make_shared<ui::MessagePopupArgs>();
    popup->Title = Text("POPUP_ACC_LINK_DENIED_HEADER");
    popup->Text = "\n\n\n" +
                  Text(deleted ? "POPUP_ACC_LINK_DENIED_DELETED_TEXT" : "POPUP_ACC_LINK_DENIED_BAN_TEXT") +
                  "\n\n\n";
    // Copied to a local so that the callback does not capture this task. The routine does not wait
    // for the popup, which may be closed after the task is gone.
    framework::IGlobalContainer* container = GlobalContainer;
    popup->OnClose = [container] {
      auto reconnect = std::make_shared<ContinueGameCommand>();
      container->BuildUp(*reconnect);
      reconnect->Execute(container);
    };
    PopupManager->ShowPopup<ui::MessagePopup>(popup);
  } else if (args->Error == LinkTaskError::Invalid) {
    NetworkingNotifier->Notify<model::RequestEvents::NetworkingError>(
        std::make_shared<const model::NetworkingException>(**failure));
  }
}

generic::Steps LinkDeviceTask::Run(std::shared_ptr<LinkArguments> args) {
  if (args->Error != LinkTaskError::None || !args->SwitchAccount || !args->OtherAccount) co_return;
  // The single way out is a successful move; each failure shows a message, and closing it starts
  // the next try with a new backend task. The wait inside has no time limit, unlike the other
  // backend waits here.
  while (true) {
    TrackEvent("link_device_started");
    const std::string oldId = args->Account ? args->Account->Id().ToString() : std::string();
    const ostrel::Guid otherId = args->OtherAccount->Id();
    XELLinker::LinkTask task = XELLinker::LinkDeviceToAccount(otherId, true);
    if (UserProfile && UserProfile->Data().Newbie) TrackProduct("nb_relink", "new_id", otherId.ToString());
    while (task && !task->Finished()) co_yield generic::NextFrame();
    // A successful answer is not enough: the main account must by now be the chosen one, or the
    // try counts as failed.
    const bool moved =
        task && task->Success() && task->Result() && task->Result()->Account() && MainId() == otherId;
    if (moved) {
      TrackEvent("link_device_finished");
      TrackProduct("relinked", "old_id", oldId);
      co_return;
    }
    TrackEvent("link_device_failed", task ? TaskError(task.get()) : "unknown");
    co_yield ShowMessage(args, Text("POPUP_AUTH_FAILED"));
  }
}

bool LinkForceTask::Supported() const { return !net::Split::CanSelfLogin(); }

generic::Steps LinkForceTask::RequestTicket(std::shared_ptr<LinkArguments> args) {
  TrackEvent("link_steam_force_ticket", {}, "started");
  // Cleared first, since the loop ends as soon as a ticket is present and a leftover one would
  // pass for the new one.
  args->Ticket.reset();
  while (true) {
    // The callback shares ownership of the arguments, so a late answer still has somewhere to
    // write.
    co_yield SteamController->RequestAuthTicket(
        [args](std::optional<model::SessionTicket> ticket) { args->Ticket = std::move(ticket); });
    if (args->Ticket) break;
    TrackEvent("link_steam_force_ticket", "null ticket", "error");
    co_yield ShowMessage(args, Text("POPUP_AUTH_FAILED"));
  }
  TrackEvent("link_steam_force_ticket", {}, "finished");
}

// Runs whenever another account turned up, whichever of the two the player kept, because
// SwitchAccount is not tested here. The store platforms get their ticket before the loop, and that
// one ticket serves every try.
generic::Steps LinkForceTask::Run(std::shared_ptr<LinkArguments> args) {
  if (args->Error != LinkTaskError::None || !args->OtherAccount) co_return;
  const engine::Platform platform = engine::SplitBase::CurrentPlatform();
  const std::string name = generic::EnumToString(platform);
  const bool store = platform == engine::Platform::Steam || platform == engine::Platform::MailRuGames;
  if (store) {
    co_yield RequestTicket(args);
  } else if (platform != engine::Platform::Web) {
    // A platform without a link call of its own: the attempt ends here as failed, after the message.
    co_yield ShowMessage(args, "Link failed. Platform: " + name);
    args->Error = LinkTaskError::Invalid;
    co_return;
  }
  while (true) {
    TrackEvent("link_force_request", {}, name);
    // Read anew for each try, so the request and the check of its answer use the same id even if
    // the main account changed between tries.
    const ostrel::Guid id = MainId();
    XELLinker::LinkTask task;
    if (platform == engine::Platform::Web) {
      task = XELLinker::LinkWebPlatfomToAccount(id, WebController->ProviderData(), true);
    } else {
      const std::string user = std::to_string(SteamController->UserID());
      const std::string ticket = args->Ticket ? args->Ticket->Text : std::string();
      task = platform == engine::Platform::Steam
                 ? XELLinker::LinkSteamToAccount(id, user, ticket, true)
                 : XELLinker::LinkMailRuGamesToAccount(id, user, ticket, true);
    }
    co_yield WaitForBackend(task, Timeout);
    const ostrel::AccountPtr linked =
        task && task->Finished() && task->Success() && task->Result() ? task->Result()->Account() : nullptr;
    // The answer must name the account that was asked for. If A was sent and B comes back, the try
    // fails although the task succeeded.
    if (linked && linked->Id() == id) {
      TrackEvent("link_force_finished", {}, name);
      // The portal now speaks for the account the identity was moved to.
      if (platform == engine::Platform::Web && AppHost::Current().world != nullptr)
        features::accounts::WebPortal::Process().Initialize(*AppHost::Current().world, id.ToString());
      // The ticket is held through failed tries, as the next one sends it again, and is given back
      // to the store's client once the link holds.
      if (store && args->Ticket) {
        SteamController->CancelAuthTicket(*args->Ticket);
        args->Ticket.reset();
      }
      co_return;
    }
    // A timeout or a mismatched id can leave no message, so one is built from the two ids, with a
    // default Guid where no account came back.
    std::string message = task ? task->ErrorMessage() : std::string();
    if (Blank(message))
      message = fmt::format("[LinkForceWebTask] Main account ID {0} is not task result ID {1}", id.ToString(),
                            linked ? linked->Id().ToString() : ostrel::Guid().ToString());
    TrackEvent("link_force_failed", message, name);
    co_yield ShowMessage(args, Text("POPUP_AUTH_FAILED"));
  }
}

generic::Steps LinkCheckSessionTask::Run(std::shared_ptr<LinkArguments> args) {
  // For example, no error with SwitchAccount set gives false and the attempt goes on; an error, or
  // keeping the current account, gives true.
  args->Stopped = args->Error != LinkTaskError::None || !args->SwitchAccount;
  co_return;
}

}  // namespace orvik::app
