#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/startup/initialization_task.h"
#include "backend_sdk/core/guid.h"
#include "model/players/store_controllers.h"

namespace orvik::framework {
template <class G>
class INotifier;
}
namespace orvik::model {
class IErrorHandler;
class IGameplayController;
struct IUIEvent;
}  // namespace orvik::model
namespace orvik::ui {
class ILoader;
class IPopupManager;
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::app {

// Links this device's backend account to the identity that the store or the portal gives, and moves
// the device to the account that already holds that identity; on platforms where the player signs in
// by themselves it does nothing.
class LinkAccountTask final : public InitializationTask {
 public:
  DEPENDENCY(model::ISteamController, SteamController);
  DEPENDENCY(model::IWebController, WebController);
  DEPENDENCY(model::IErrorHandler, ErrorHandler);
  DEPENDENCY(ui::ILoader, Loader);

  bool Supported() const override { return true; }
  TaskType Type() const override { return TaskType::LinkAccount; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;

  // One attempt to link `accountId` on this platform; `result` becomes true once linking is done.
  static generic::Steps Link(ostrel::Guid accountId, std::shared_ptr<bool> result,
                             model::ISteamController* steam, model::IWebController* web,
                             model::IErrorHandler* handler);
  // Asks for a ticket until one comes, showing the error after each refusal.
  static generic::Steps RequestSteamTicket(std::shared_ptr<std::optional<model::SessionTicket>> result,
                                           model::ISteamController* t, model::IErrorHandler* p);
  // Makes the other account this device's main account.
  static generic::Steps LinkOther(ostrel::Guid otherId, std::shared_ptr<bool> result,
                                  model::IErrorHandler* handler);
  // The same, then the store identity linked to it with a fresh ticket.
  static generic::Steps LinkOtherSteam(ostrel::Guid otherId, std::shared_ptr<bool> result,
                                       model::ISteamController* steam, model::IErrorHandler* handler);
};

// Reminds players who sign in by themselves that their progress is linked to no login provider, and
// leads them to the linking screen. No start-up list runs it; the HUD's link button uses its parts.
class LinkHintTask final : public InitializationTask {
 public:
  static constexpr const char* CounterKey = "link_std_counter";
  static constexpr const char* IosKey = "SETTINGS_ACCOUNT_LINK_REMIND_IOS";
  static constexpr const char* GPlayKey = "SETTINGS_ACCOUNT_LINK_REMIND_ANDROID";
  static constexpr const char* HuaweiKey = "SETTINGS_ACCOUNT_LINK_REMIND_HUAWEI";
  static constexpr const char* Key = "SETTINGS_ACCOUNT_LINK_REMIND";

  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(ui::IScreenManager, ScreenManager);

  bool Supported() const override;
  TaskType Type() const override { return TaskType::LinkHint; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;

  // None while the backend account is unknown or names no provider; else whether one of its providers
  // is a login source other than the device.
  static std::optional<bool> AccountLinked();
  // The reminder's text key for this platform.
  static std::string GetTag();
  // The reminder popup; its close opens the settings with the linking screen.
  static void ShowHint(ui::IPopupManager& popup, ui::IScreenManager& screen,
                       framework::INotifier<model::IUIEvent>& notifier);

  std::optional<bool> CheckLinks() const { return AccountLinked(); }
  // Counts this check in the user's local data; true at the checks on which the reminder shows.
  bool CheckHint() const;
};

}  // namespace orvik::app
