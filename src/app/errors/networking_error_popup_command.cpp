/*
 * Supplies the real popups, commands and events behind the failure handling. Execute fills a set
 * of callbacks and hands them over with the exception; some run before it returns, others when a
 * popup closes much later, which decides what each may capture. A ban is the one case with state
 * of its own: the record and the closed flag are kept in the command, and a routine redraws the
 * notice from them every frame until its button is pressed.
 */
#include "app/errors/networking_error_popup_command.h"

#include "app/errors/client_update_commands.h"
#include "app/errors/networking_error_flow.h"
#include "app/shell/app_host.h"
#include "app/startup/continue_game_command.h"
#include "app/wrappers/store_links.h"
#include "framework/container/factory_container.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/steps.h"
#include "localization/localization.h"
#include "model/events/global_events.h"
#include "model/events/networking_events.h"
#include "model/networking/networking_exception.h"
#include "model/time/date_time_provider.h"
#include "platform/system/log.h"
#include "ui/client/loader_interface.h"
#include "ui/client/networking_helper.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {

namespace {

std::shared_ptr<ui::MessagePopupArgs> Message(std::string title, std::string text, std::string button) {
  auto args = std::make_shared<ui::MessagePopupArgs>();
  args->Title = std::move(title);
  args->Text = std::move(text);
  args->ButtonTitle = std::move(button);
  return args;
}

}  // namespace

void ShowNetworkingErrorPopupCommand::Execute(std::shared_ptr<const model::NetworkingException> exception) {
  auto& texts = localization::Localization::Shared();
  NetworkingErrorActions actions;
  // Capturing `this` works here because the flow calls StopGame before Execute returns; the same
  // holds for ShowBan and UpdateInProgress below.
  actions.StopGame = [this](const model::StopArgs& args) {
    GlobalNotifier->Notify<model::GlobalEvents::GameStopped>(args);
  };
  // The command lives only for this call; what runs later holds the services, not the command.
  auto* popups = PopupManager.Get();
  auto* container = GlobalContainer.Get();
  // Passed on as the closing callback of both popups, so it captures plain pointers by value and
  // nothing that belongs to the command.
  auto continueGame = [popups, container] {
    popups->CloseAllPopups();
    auto reconnect = std::make_shared<ContinueGameCommand>();
    container->BuildUp(*reconnect);
    reconnect->Execute(container);
  };
  actions.ContinueGame = continueGame;
  actions.ShowMessage = [popups, &texts](const std::string& title, const std::string& text,
                                         const std::string& button, std::function<void()> onClosed) {
    // Whatever is open is closed first, so the error message does not stack on top of the popups
    // of the stopped game.
    popups->CloseAllPopups();
    popups->ShowPopup<ui::MessagePopup>(Message(texts.Get(title), texts.Get(text), texts.Get(button)),
                                        std::move(onClosed));
  };
  actions.ShowRefusal = [popups, &texts](const std::string& words, std::function<void()> onClosed) {
    // The server's reason is written for the log, where support reads it; the player gets the game's text.
    platform::LogWarning("[NetworkingError] The server refused a request: " + words);
    popups->CloseAllPopups();
    popups->ShowPopup<ui::MessagePopup>(
        Message(texts.Get("POPUP_ERROR_TITLE"), texts.Get("POPUP_SERVER_REFUSED"), texts.Get("RECONNECT")),
        std::move(onClosed));
  };
  // A failure without error data is passed on as a null pointer rather than as an empty record.
  actions.ParseBan = [](const model::NetworkingException& failure) {
    return ui::NetworkingHelper::ParseBanData(failure.ServerErrorData ? &*failure.ServerErrorData : nullptr);
  };
  actions.ShowBan = [this](const model::BanData& ban) { ShowBan(ban); };
  actions.ShowAccountDeleted = [container](const model::BanData& ban) {
    // ShowAccountDeletedCommand::Execute starts a routine through its injected RoutineExecutor at
    // once, so BuildUp has to come before it. The routine is started through Retained, since this
    // shared pointer goes away when the lambda returns.
    auto command = std::make_shared<ShowAccountDeletedCommand>();
    container->BuildUp(*command);
    command->Execute(ban);
  };
  actions.ShowUpdateClient = [container](const model::NetworkingException& failure) {
    auto command = std::make_shared<ShowUpdateClientCommand>();
    container->BuildUp(*command);
    // The routine reads the exception in later steps, after the reference given here may have
    // ended, so it gets a shared copy.
    command->Execute(std::make_shared<const model::NetworkingException>(failure));
  };
  // Status 521 only raises an event here; unlike 490 it does not start the update screen itself.
  actions.UpdateInProgress = [this](const model::NetworkingException& failure) {
    NetworkingNotifier->Notify<model::NetworkingEvents::UpdateInProgress>(
        std::make_shared<const model::NetworkingException>(failure));
  };
  // A null exception is passed through as null, and the flow handles it as an unknown failure.
  HandleNetworkingError(exception.get(), actions);
}

void ShowNetworkingErrorPopupCommand::ShowBan(const model::BanData& ban) {
  // The record is copied because the refresh routine reads it on later frames, when the caller's
  // reference may be gone. The flag is cleared before the routine starts: left true from an
  // earlier notice, it would end the refresh loop before its first pass.
  _banData = ban;
  _popupClosed = false;
  PopupManager->ShowPopup<ui::InfoPopup>(GetPopupArgs(_banData));
  // The refresh keeps this command, and so its ban record, alive while the notice is open.
  RoutineExecutor->StartRoutine(Retained(UpdatePopup()));
}

// The same steps as the continueGame lambda in Execute, for the ban notice's button, which reaches
// them through a locked pointer to the command and so can use its members.
void ShowNetworkingErrorPopupCommand::ContinueGame() {
  PopupManager->CloseAllPopups();
  auto reconnect = std::make_shared<ContinueGameCommand>();
  GlobalContainer->BuildUp(*reconnect);
  reconnect->Execute(GlobalContainer.Get());
}

std::shared_ptr<ui::InfoPopupArgs> ShowNetworkingErrorPopupCommand::GetPopupArgs(const model::BanData& data) {
  // One reading of the clock serves both the text and the button, so the time left and the
  // button's state in a single redraw cannot disagree.
  auto now = DateTimeProvider->OnlineSyncTime();
  auto [title, text] = ui::NetworkingHelper::BanLocalization(data, now);
  auto [enabled, button] = ui::NetworkingHelper::BanButtons(data, now);
  auto args = std::make_shared<ui::InfoPopupArgs>();
  args->Title = std::move(title);
  args->Info = std::move(text);
  args->AvatarIconName = ui::NetworkingHelper::BanIcon(data);
  args->ButtonTitle = std::move(button);
  args->ButtonDisabled = !enabled;
  // For this reason the button opens the store link and leaves _popupClosed false, so the notice
  // goes on being refreshed and no reconnect is started. For other reasons the button ends the
  // refresh and reconnects.
  const bool brokenBuild = data.Reason == model::BanReason::Brokenapk;
  if (brokenBuild) {
    args->ButtonClicked = [] { NetworkingUtils::OpenAppLink(); };
  } else {
    // The notice may outlive the command when its refresh is stopped; then the button does nothing.
    std::weak_ptr<BaseCommand> weak = weak_from_this();
    args->ButtonClicked = [weak] {
      auto self = std::static_pointer_cast<ShowNetworkingErrorPopupCommand>(weak.lock());
      if (!self) return;
      // Set before the popups are closed, so that the refresh loop stops at its next check instead
      // of updating a notice that has been closed.
      self->_popupClosed = true;
      self->ContinueGame();
    };
  }
  args->SkipClose = brokenBuild;
  args->BackButton = false;
  args->BackClicked = [] { QuitApplication(); };
  args->TryCloseLocked = true;
  args->ShowTerms = true;
  return args;
}

// Tests the flag once a frame, before the redraw. The arguments are rebuilt in full each time,
// button callback included, so a change in GetPopupArgs shows both in the first display and in
// every refresh.
generic::Steps ShowNetworkingErrorPopupCommand::UpdatePopup() {
  while (!_popupClosed) {
    PopupManager->UpdatePopup<ui::InfoPopup>(GetPopupArgs(_banData));
    co_yield generic::NextFrame();
  }
}

}  // namespace orvik::app
