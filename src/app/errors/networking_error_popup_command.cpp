#include "app/errors/networking_error_popup_command.h"

#include "app/errors/client_update_commands.h"
#include "app/errors/networking_error_flow.h"
#include "app/startup/continue_game_command.h"
#include "framework/container/factory_container.h"
#include "framework/events/notifier.h"
#include "localization/localization.h"
#include "model/events/global_events.h"
#include "model/events/networking_events.h"
#include "model/networking/networking_exception.h"
#include "model/time/date_time_provider.h"
#include "ui/client/loader_interface.h"
#include "ui/client/networking_helper.h"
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
  actions.StopGame = [this](const model::StopArgs& args) {
    GlobalNotifier->Notify<model::GlobalEvents::GameStopped>(args);
  };
  // The command lives only for this call; what runs later holds the services, not the command.
  auto* popups = PopupManager.Get();
  auto* container = GlobalContainer.Get();
  auto continueGame = [popups, container] {
    popups->CloseAllPopups();
    auto reconnect = std::make_shared<ContinueGameCommand>();
    container->BuildUp(*reconnect);
    reconnect->Execute(container);
  };
  actions.ContinueGame = continueGame;
  actions.ShowMessage = [popups, &texts](const std::string& title, const std::string& text,
                                         const std::string& button, std::function<void()> onClosed) {
    popups->CloseAllPopups();
    popups->ShowPopup<ui::MessagePopup>(Message(texts.Get(title), texts.Get(text), texts.Get(button)),
                                        std::move(onClosed));
  };
  actions.ParseBan = [](const model::NetworkingException& failure) {
    return ui::NetworkingHelper::ParseBanData(failure.ServerErrorData ? &*failure.ServerErrorData : nullptr);
  };
  // The ban notice: its reason and, while the ban lasts, the time left; its button reconnects.
  actions.ShowBan = [this, popups, continueGame](const model::BanData& ban) {
    auto now = DateTimeProvider->OnlineSyncTime();
    auto [title, text] = ui::NetworkingHelper::BanLocalization(ban, now);
    auto [enabled, button] = ui::NetworkingHelper::BanButtons(ban, now);
    popups->ShowPopup<ui::MessagePopup>(
        Message(title, text, button),
        enabled ? std::function<void()>(continueGame) : std::function<void()>());
  };
  actions.ShowAccountDeleted = [container](const model::BanData& ban) {
    auto command = std::make_shared<ShowAccountDeletedCommand>();
    container->BuildUp(*command);
    command->Execute(ban);
  };
  actions.ShowUpdateClient = [container](const model::NetworkingException& failure) {
    auto command = std::make_shared<ShowUpdateClientCommand>();
    container->BuildUp(*command);
    command->Execute(std::make_shared<const model::NetworkingException>(failure));
  };
  actions.UpdateInProgress = [this](const model::NetworkingException& failure) {
    NetworkingNotifier->Notify<model::NetworkingEvents::UpdateInProgress>(
        std::make_shared<const model::NetworkingException>(failure));
  };
  HandleNetworkingError(exception.get(), actions);
}

}  // namespace orvik::app
