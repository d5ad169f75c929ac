/*
 * Registers the notification services in the containers and the permission popup in the component
 * registry. The scheduling controller is one object under two keys: the interface key owns the
 * registration, and the alias resolves that key and casts the result.
 */
#include "features/notifications/install.h"

#include "features/notifications/local_notifications_controller.h"
#include "features/notifications/notification_texts.h"
#include "features/notifications/permissions_checker.h"
#include "framework/container/container.h"
#include "platform/templates/component_registry.h"

namespace orvik::features::notifications {

namespace {

// The controller's second key: the same object as under the model's interface.
class ControllerAlias final : public framework::IObjectProvider<LocalNotificationsController> {
 public:
  LocalNotificationsController* GetObject(framework::IFactoryContainer& container) override {
    // The unchecked cast holds only while Install binds the interface to
    // LocalNotificationsController; binding another class there would make this undefined
    // behaviour.
    return static_cast<LocalNotificationsController*>(
        container.Resolve<model::ILocalNotificationsController>());
  }
  // The alias keeps no object of its own, so it has nothing to release.
  void Dispose() override {}
};

}  // namespace

void Install(framework::Container& main) {
  main.RegisterSingleton<ILocalNotificationsLocalization, LocalNotificationsLocalization>()
      .RegisterSingleton<ILocalNotificationsFactory, LocalNotificationsFactory>()
      .RegisterSingleton<model::ILocalNotificationsController, LocalNotificationsController>()
      .RegisterProvider<LocalNotificationsController, LocalNotificationsController>(
          std::make_unique<ControllerAlias>());
}

void InstallPermissionsChecker(framework::Container& game) {
  game.RegisterStandalone<NotificationsPermissionsChecker>();
}

void InstallComponents(platform::ComponentRegistry& registry) {
  // A repeated call finds the popup registered and adds nothing.
  if (registry.Find(typeid(NotificationsRequestUIPopup)) != nullptr) return;
  registry.Register<NotificationsRequestUIPopup, ui::Popup>("NotificationsRequestUIPopup");
}

}  // namespace orvik::features::notifications
