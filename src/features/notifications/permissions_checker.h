// Asks the player once, at a quiet moment after some play, whether the game may post notifications:
// first with the game's own popup, and only after its yes with the device's question.
#pragma once

#include <functional>
#include <memory>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/routine_executor.h"
#include "model/events/event_groups.h"
#include "ui/popups/popup.h"

namespace orvik::model {
class IGameplayController;
class ILocalNotificationsController;
class IProgressProfile;
class ITutorialController;
struct StopArgs;
struct WarpData;
}  // namespace orvik::model
namespace orvik::net {
class IOnlineController;
}
namespace orvik::ui {
class IPopupManager;
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::notifications {

class NotificationsRequestUIPopupArgs final : public ui::PopupArgs {
 public:
  std::function<void()> OnOk;
  std::function<void()> OnBack;
};

// Explains the notifications before the device asks: yes asks the device, back switches them off.
class NotificationsRequestUIPopup final : public ui::PopupOf<NotificationsRequestUIPopupArgs> {
 public:
  void OnOkButtonClick();
  void OnBackClick();

  static void Describe(platform::Fields<NotificationsRequestUIPopup>& f);

 protected:
  void OnShow(std::shared_ptr<NotificationsRequestUIPopupArgs> args) override;

 private:
  std::function<void()> _onOk;
  std::function<void()> _onBack;
};

class NotificationsPermissionsChecker final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::ISettingsEvent>, SettingsNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(framework::INotifier<model::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(model::ITutorialController, TutorialController);
  DEPENDENCY(model::ILocalNotificationsController, LocalNotificationsController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(ui::IScreenManager, ScreenManager);

  // The device's preference: 1 once the question went to the device or the device had put it before.
  static constexpr const char* RequestedKey = "NOTIFICATIONS_REQUESTED";

  static bool RequestedStatus();
  static void SetRequestedStatus(std::int32_t value);
  static bool IsSupported();

  void OnInjected() override;
  void OnDispose() override;

  void TryToAskForPermissions();
  void AskForPermissions();
  void DeclinePermissionsRequest();
  void OnNotificationsSettingChanged(bool enabled);

  bool Asking() const { return _routine != nullptr; }

 private:
  void Please(bool subscribe);
  void OnGameStopped(model::StopArgs args);
  void OnNewLevelReached(std::int32_t level);
  void OnTimeWarpFinished(std::shared_ptr<const model::WarpData> warp);
  bool Quiet() const;
  generic::Steps PopupRoutine();

  std::shared_ptr<generic::IRoutine> _routine;
};

}  // namespace orvik::features::notifications
