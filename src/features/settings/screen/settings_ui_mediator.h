// The settings screen's behaviour: it sets the switch rows from the settings in force, turns taps into
// the settings commands' events, switches the language, and opens the screens its rows lead to.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "features/settings/screen/settings_ui_view.h"
#include "generic/routines/steps.h"
#include "model/bank/promos_controller.h"
#include "model/settings/settings_ui.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IGlobalConfig;
class IRealmsConfig;
}  // namespace orvik::config
namespace orvik::framework {
template <class T>
class INotifier;
}
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IChatController;
class IGameSettings;
class ILocalNotificationsController;
class IPromosController;
class IUserProfile;

struct IGameplayEvent;
struct ISettingsEvent;
struct IUIEvent;
}  // namespace orvik::model
namespace orvik::ui {
class IPopupManager;
class IScreenFade;
}  // namespace orvik::ui

namespace orvik::features::settings {

class SettingsUIMediator final : public ui::BaseMediator<SettingsUIView>, public model::ISettingsUIMediator {
 public:
  static constexpr float LanguageFadeSeconds = 0.4F;
  // Taps on the version text that switch the performance monitor.
  static constexpr int OverlayTaps = 5;
  // Shows the performance monitor when it is hidden and hides it when shown; the application sets it.
  static void SetOverlaySwitch(std::function<void()> toggle);

  DEPENDENCY(framework::INotifier<model::ISettingsEvent>, SettingsNotifier);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IGameSettings, GameSettings);
  DEPENDENCY(model::IChatController, ChatController);
  DEPENDENCY(model::ILocalNotificationsController, LocalNotifications);
  DEPENDENCY(model::IPromosController, PromosController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(ui::IScreenFade, ScreenFade);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(ui::IPopupManager, PopupManager);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void OnLanguageUpdated(std::string language) override;

  const std::string& SelectedLanguage() const { return _selectedLanguage; }

  // What each platform shows.
  static bool PromoShown();
  static bool DeleteShown(std::int32_t deleteAccountMin);
  static bool QualityShown();

 private:
  void Please(bool subscribe);
  void SetupAllTexts();
  void UpdateButtonStates();
  void OnNotificationSettingsChanged(bool enabled);

  void OnSound();
  void OnNotifications();
  void OnNumbersFormat();
  void OnOrientation();
  void OnPublic();
  void OnTranslate();
  void OnFacebook();
  void OnDiscord();
  void OnRules();
  void OnSupport();
  void OnLanguage();
  void OnQuality();
  void OnQualityApply(int level);
  void OnResolution();
  void OnBlacklist();
  void OnServerList();
  void OnLink();
  void OnDelete();
  void OnPromoCode(std::string code);
  void OnPromoResult(model::PromoUseResult result);
  void OnLanguageCancel();
  void OnLanguageOk();
  void OnLanguageChosen(std::string language);
  void OnVersionTap();
  generic::Steps SwitchLanguage(std::string language);

  std::string _selectedLanguage;
  int _versionTaps = 0;
};

}  // namespace orvik::features::settings
